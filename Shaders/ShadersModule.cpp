#include "Shaders/ShadersModule.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

void Shaders_Startup_t(CExceptionContext &, CResourceFile *prfModule) {
  // Declared once per process; a later load only applies what was assigned
  // since.
  if (modFindModule("Shaders") == nullptr) {
    mdDeclareModule("Shaders");
    shaRegisterShaderSources();
  } else {
    cvarApplyPendingAssignments();
  }
  shaFillShadersModuleFile(prfModule);
}
