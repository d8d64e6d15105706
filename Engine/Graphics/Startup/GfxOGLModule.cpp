#include "Engine/Graphics/Startup/GfxOGLModule.h"

// The module declares nothing of its own.
void GfxOGL_Startup_t(CExceptionContext &, CResourceFile *) {}

CGfxDevice *gfxStartupAPI(void) { return nullptr; }
