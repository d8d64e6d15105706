#include "Engine/Graphics/GfxD3DModule.h"

// The module has no declarations of its own yet.
void GfxD3D_Startup_t(CExceptionContext &, CResourceFile *) {}

CGfxDevice *gfxStartupAPI(void) { return nullptr; }
