#pragma once
// Entry points of the module "ProcRender", procedural rendering, as the
// static module registry knows them.

class CExceptionContext;
class CResourceFile;

// Declares the module (after the shader module it builds on) and adds its
// beacon.
void ProcRender_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// Removes the module's loaded-module record.
void ProcRender_Cleanup(void);
