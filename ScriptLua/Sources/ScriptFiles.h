#pragma once
// Script files the program runs by name: the scheduler script (and other
// sources under "Sources/") in a Lua state, and configuration scripts in the
// console interface.

#include "Engine/Base/Types.h"
struct lua_State;

// Runs "Sources/" + name in the state; FALSE when it cannot be read (logged),
// does not compile or fails (the Lua error message is then on the stack).
BOOL scrDoFile(lua_State *L, const char *strName);
// Runs a text file in the console interface with the RunChunk flags; FALSE
// without a console interface, when the file cannot be read (logged) or the
// run fails. Logs "Processing file %1" first. The program may name any
// path it reads; the script-callable forms run only scripts below "Content/"
// and in the user's data folder (filCheckScriptSourcePath).
BOOL scrExecuteFile(const char *strFileName, INDEX iFlags);
// The same for a file that a script or the console names: run only from
// "Content/" and the user's data folder (a refusal is logged).
BOOL scrExecuteUserScript(const char *strFileName);
// The same for a file of the disk (a system path), read from the disk itself
// and never through the file systems, so that no archive stands in for it.
BOOL scrExecuteDiskFile(const char *strSystemPath, INDEX iFlags);
