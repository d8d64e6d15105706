#include "ScriptLua/ScriptLuaModule.h"

// The module has no declarations of its own yet.
void ScriptLua_Startup_t(CExceptionContext &, CResourceFile *) {}

CScriptInterface *scrCreateInterface(void) { return nullptr; }
