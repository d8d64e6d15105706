#pragma once
// Entry points of the module "Input", as the static module registry knows
// them.

class CExceptionContext;
class CResourceFile;

// Declares the module and adds its beacon ("Beacon", resource ID 1000).
void Input_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
