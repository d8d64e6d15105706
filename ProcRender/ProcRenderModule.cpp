#include "ProcRender/ProcRenderModule.h"

// The module has no declarations or beacon of its own yet, and no record in
// a loaded-module list to remove.
void ProcRender_Startup_t(CExceptionContext &, CResourceFile *) {}
void ProcRender_Cleanup(void) {}
