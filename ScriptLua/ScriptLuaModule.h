#pragma once
// Entry points of the module "ScriptLua", the script binding, as the static
// module registry knows them.

class CExceptionContext;
class CResourceFile;
class CScriptInterface;

// Declares the module, applies the pending console-variable assignments,
// registers the embedded scheduler source and the script-source file type.
void ScriptLua_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// A new, stopped Lua script interface, owned by the caller.
CScriptInterface *scrCreateInterface(void);
