#pragma once
// Entry points of the module "ScriptLua", the script binding, as the static
// module registry knows them.

class CExceptionContext;
class CResourceFile;
class CScriptInterface;

// Declares the module and registers its embedded scheduler source.
void ScriptLua_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// A new script interface, owned by the caller; null while the script binding
// is not part of the program.
CScriptInterface *scrCreateInterface(void);
