#include "ProcRender/ProcRenderModule.h"
#include "ProcRender/ProcRenderSources.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

void ProcRender_Startup_t(CExceptionContext &, CResourceFile *) {
  // The texts first and whether or not the module was declared already (its
  // declaration may have come another way): declaring starts the module's
  // services in groups that run, and its shader services read them.
  prcRegisterProcRenderSources();
  // Declared once per process.
  if (modFindModule("ProcRender") != nullptr) return;
  mdDeclareModule("ProcRender");
}

// The module keeps no record in a loaded-module list, so its clean-up has
// nothing to remove.
void ProcRender_Cleanup(void) {}
