/*
 * Answers each request to run a script file with FALSE and does not look at the path.
 */
#include "ScriptLua/ScriptFileRun.h"

BOOL scrRunScriptFile(const char *) { return FALSE; }
