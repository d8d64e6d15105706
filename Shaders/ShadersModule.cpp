#include "Shaders/ShadersModule.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

void Shaders_Startup_t(CExceptionContext &, CResourceFile *prfModule) {
  // Declared once per process; a later load only applies what was assigned
  // since.
  if (modFindModule("Shaders") == nullptr) {
    mdDeclareModule("Shaders");
  } else {
    cvarApplyPendingAssignments();
  }
  shaFillShadersModuleFile(prfModule);
}

// Shaders of the set that draw nothing own no GPU programs: their services
// start nothing and release nothing.
static SVC_REGISTER(WaterShader,       "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
static SVC_REGISTER(TerrainShader,     "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
static SVC_REGISTER(SpecularShader,    "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
static SVC_REGISTER(ShadeShader,       "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
static SVC_REGISTER(ReflectionShader,  "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
static SVC_REGISTER(PolyBumpShader,    "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
static SVC_REGISTER(BlendLayersShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
static SVC_REGISTER(BitmapShader,      "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
static SVC_REGISTER(BillBoardShader,   "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, nullptr, nullptr);
