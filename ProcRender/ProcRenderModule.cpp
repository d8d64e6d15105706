#include "ProcRender/ProcRenderModule.h"

// The module declares nothing and adds no beacon; it keeps no record in a
// loaded-module list, so its clean-up has nothing to remove.
void ProcRender_Startup_t(CExceptionContext &, CResourceFile *) {}
void ProcRender_Cleanup(void) {}
