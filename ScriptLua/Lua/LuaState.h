#pragma once
// Lua states as the engine makes them: memory from the engine heap under a
// ceiling, the base (with coroutine), table and string libraries only,
// `print` into the log, and `dofile` and `loadfile` that read scripts below
// "Content/" and in the user's data folder through the file systems (the
// interfaces' states add a work budget, ScriptLua/Lua/LuaBudget.h). Lua
// errors raised from engine code unwind C++ frames (the library is compiled
// as C++), so code that raises may hold strings and other objects with
// destructors.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "lua.h"

// The most memory one Lua state may hold, in MiB; a request past it (or one
// the heap cannot serve) fails, and Lua raises "not enough memory" in the
// script that asked.
extern INDEX scr_iMaxLuaMemoryMB;

// A new state as above; closed with scrCloseLuaState.
lua_State *scrNewLuaState(void);
void scrCloseLuaState(lua_State *L);
// Bytes the state's allocator holds now.
size_t scrGetLuaMemoryUsed(lua_State *L);
// The most bytes one state may hold (scr_iMaxLuaMemoryMB).
size_t scrGetLuaMemoryCeiling(void);
// The state's work budget (ScriptLua/Lua/LuaBudget.h).
struct SScriptBudget;
SScriptBudget *scrGetBudget(lua_State *L);

// Slots allocated for the state's stack now (named by the overflow messages).
INDEX scrGetLuaStackSlots(lua_State *L);
// Room for ct more values; when the stack cannot grow (32767 slots in one C
// call), logs "Error: lua stack overflow! ..." at error level and gives FALSE.
BOOL scrMakeRoomOrLog(lua_State *L, INDEX ct);
// The same, but raises "Lua stack overflow! ..." as a Lua error.
void scrMakeRoomOrRaise(lua_State *L, INDEX ct);

// Raises a Lua error whose message is the text, verbatim.
[[noreturn]] void scrRaise(lua_State *L, const CString &strMessage);
template<class... Args> [[noreturn]] void scrRaiseF(lua_State *L, const char *strTemplate, const Args &...args) {
  scrRaise(L, CString::PrintF(strTemplate, args...));
}

// `print` of the engine: each argument through `tostring`, " " between them,
// "\n" after, each piece cut to 2047 characters, logged at information level.
int scrLuaPrint(lua_State *L);
