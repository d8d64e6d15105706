#pragma once
// Entry points of the module "GfxOGL", the hardware graphics device of this
// platform (API 1), as the static module registry knows them. The module
// lives in Engine/Graphics/DeviceOGL.

class CExceptionContext;
class CGfxDevice;
class CResourceFile;

// Declares the module (its console variables and device events) once, and
// applies pending console-variable assignments.
void GfxOGL_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// A new GL device, owned by the caller, not yet initialised; the module's
// "gfxStartupAPI" entry.
CGfxDevice *oglCreateDeviceObject(void);
