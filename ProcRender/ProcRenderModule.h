#pragma once
// Entry points of the module "ProcRender", procedural rendering, as the
// static module registry knows them.

class CExceptionContext;
class CResourceFile;

// Declares the module (after the shader module it builds on): its types,
// its services and its program texts.
void ProcRender_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// Nothing to remove: the module keeps no loaded-module record.
void ProcRender_Cleanup(void);
