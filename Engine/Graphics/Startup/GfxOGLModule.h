#pragma once
// Entry points of the module "GfxOGL", the hardware graphics device of this
// platform (API 1), as the static module registry knows them.

class CExceptionContext;
class CGfxDevice;
class CResourceFile;

// Declares the module.
void GfxOGL_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// A new hardware device, owned by the caller, not yet initialised. Null
// while the OpenGL device is not linked into the program; the start-up then
// fails with "GfxAPI error: ".
CGfxDevice *gfxStartupAPI(void);
