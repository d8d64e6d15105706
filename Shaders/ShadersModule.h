#pragma once
// Entry points of the module "Shaders", the standard shader classes, as the
// static module registry knows them.

class CExceptionContext;
class CResourceFile;

// Declares the module and registers the standard shader classes.
void Shaders_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
