#include "ProcRender/ProcRenderModule.h"
#include "ProcRender/ProcRenderSources.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

void ProcRender_Startup_t(CExceptionContext &, CResourceFile *) {
  // Declared once per process.
  if (modFindModule("ProcRender") != nullptr) return;
  mdDeclareModule("ProcRender");
  prcRegisterProcRenderSources();
}

// The module keeps no record in a loaded-module list, so its clean-up has
// nothing to remove.
void ProcRender_Cleanup(void) {}
