#pragma once
// Entry points of the module "GfxD3D", the hardware graphics device, as the
// static module registry knows them.

class CExceptionContext;
class CGfxDevice;
class CResourceFile;

// Declares the module and its types.
void GfxD3D_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// A new hardware graphics device, owned by the caller; null while the device
// is not part of the program.
CGfxDevice *gfxStartupAPI(void);
