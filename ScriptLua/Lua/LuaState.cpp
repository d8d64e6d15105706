/*
 * Creates and closes the Lua states that scripts run on, with an allocator that holds each state
 * to a memory ceiling and with the engine's own print, dofile and loadfile. A small record is made
 * before the state and given to Lua as the allocator's user data, which is how the memory count
 * and the work budget are found again from a lua_State. The record has to outlive lua_close, since
 * closing still frees blocks through the allocator.
 */
#include "ScriptLua/Lua/LuaState.h"
#include "ScriptLua/Lua/LuaBudget.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/FileSystems/ScriptPaths.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "lauxlib.h"
#include "lualib.h"
#include "lstate.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <string>

INDEX scr_iMaxLuaMemoryMB = 256;

namespace {

constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
constexpr SDeclRecord _adrLuaState[] = {
  MD_GLOBAL(scr_iMaxLuaMemoryMB, "INDEX").Flags(ulCvar),
};

// What one state keeps beside it: what its allocator counts, and its work
// budget (the allocator's user data, so every thread of the state finds it).
struct SLuaMemory {
  size_t lm_ctUsed = 0;
  SScriptBudget lm_sb;
};

// Lua uses this one function to allocate (null block), resize and free (new size 0). A null result
// for a nonzero size means out of memory to Lua, and the count is then left as it was.
void *EngineAllocator(void *pvUserData, void *pvBlock, size_t ctOld, size_t ctNew) {
  SLuaMemory &lm = *static_cast<SLuaMemory *>(pvUserData);
  if (ctNew == 0) {
    memFree(pvBlock);
    lm.lm_ctUsed -= pvBlock != nullptr ? ctOld : 0;
    return nullptr;
  }
  const size_t ctOldHeld = pvBlock != nullptr ? ctOld : 0;
  const size_t ctCeiling = scrGetLuaMemoryCeiling();
  // With 100 bytes used, growing a block from 40 to 60 gives 100 - 40 + 60 = 120 to compare.
  // Shrinking skips the test, because Lua 5.1 assumes it cannot fail, and use may stand above a
  // ceiling that was lowered meanwhile.
  if (ctNew > ctOldHeld && lm.lm_ctUsed - ctOldHeld + ctNew > ctCeiling) return nullptr;
  void *pvNew = memTryReallocate(pvBlock, ctNew);
  if (pvNew == nullptr) return nullptr;
  lm.lm_ctUsed = lm.lm_ctUsed - ctOldHeld + ctNew;
  return pvNew;
}

void OpenLibrary(lua_State *L, lua_CFunction pfOpen, const char *strName) {
  // Library openers expect to be called by Lua with their name as the argument, not directly as C
  // functions.
  lua_pushcfunction(L, pfOpen);
  lua_pushstring(L, strName);
  lua_call(L, 1, 0);
}

// Loads a script file as a chunk named "@<path>"; FALSE with the message on
// the stack when the file is not one scripts may run (below "Content/" or in
// the user's data folder), cannot be read or does not compile.
BOOL LoadContentFile(lua_State *L, const char *strPath) {
  if (!filCheckScriptSourcePath(strPath)) {
    lua_pushfstring(L, "cannot open %s: only scripts below Content/ and in the user's data folder may be read", strPath);
    return FALSE;
  }
  CString strText;
  {
    CExceptionContext ec;
    strText.LoadFromFile_t(ec, strPath, "rU", FRK_SCRIPT);
    if (ec.HasException()) {
      lua_pushstring(L, ec.GetText());
      return FALSE;
    }
  }
  // The leading "@" marks the chunk name as a file name to Lua; LogWhere tests for the same
  // character.
  const CString strName = CString("@") + strPath;
  // Success leaves the compiled function on the stack and failure the message, so callers find
  // exactly one new value either way.
  return luaL_loadbuffer(L, strText.ConstData(), (size_t)strText.Length(), strName.ConstData()) == 0;
}

int EngineLoadFile(lua_State *L) {
  const char *strPath = luaL_checkstring(L, 1);
  if (LoadContentFile(L, strPath)) return 1;
  lua_pushnil(L);
  // Moves the nil below the message, giving the usual Lua pair of nil and message.
  lua_insert(L, -2);
  return 2;
}

int EngineDoFile(lua_State *L) {
  const char *strPath = luaL_checkstring(L, 1);
  const int iBase = lua_gettop(L);
  if (!LoadContentFile(L, strPath)) lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  // The function is gone after the call, so what stands above the base is its results: base 1 and
  // top 4 mean 3 results.
  return lua_gettop(L) - iBase;
}

}  // namespace

MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/LuaState", _adrLuaState);

lua_State *scrNewLuaState(void) {
  SLuaMemory *plm = new SLuaMemory;
  lua_State *L = lua_newstate(EngineAllocator, plm);
  if (L == nullptr) {
    delete plm;
    return nullptr;
  }
  lua_gc(L, LUA_GCSTOP, 0);
  OpenLibrary(L, luaopen_base, "");
  OpenLibrary(L, luaopen_table, LUA_TABLIBNAME);
  OpenLibrary(L, luaopen_string, LUA_STRLIBNAME);
  lua_gc(L, LUA_GCRESTART, 0);
  // These registrations must follow luaopen_base, which sets globals of the same names and would
  // overwrite them.
  lua_register(L, "print", scrLuaPrint);
  lua_register(L, "dofile", EngineDoFile);
  lua_register(L, "loadfile", EngineLoadFile);
  lua_settop(L, 0);
  return L;
}

void scrCloseLuaState(lua_State *L) {
  if (L == nullptr) return;
  void *pvUserData = nullptr;
  // Fetched first, because the state cannot be asked once it is closed.
  lua_getallocf(L, &pvUserData);
  // The finalizers that closing runs get a fresh count.
  scrBeginScriptStep(L);
  lua_close(L);
  delete static_cast<SLuaMemory *>(pvUserData);
}

size_t scrGetLuaMemoryUsed(lua_State *L) {
  void *pvUserData = nullptr;
  lua_getallocf(L, &pvUserData);
  return static_cast<SLuaMemory *>(pvUserData)->lm_ctUsed;
}

// Megabytes to bytes: 256 << 20 is 268435456. Zero or a negative setting gives 0, and the
// allocator then refuses every growth. The variable is read on each call, so a change also reaches
// running states.
size_t scrGetLuaMemoryCeiling(void) { return (size_t)(scr_iMaxLuaMemoryMB > 0 ? scr_iMaxLuaMemoryMB : 0) << 20; }

SScriptBudget *scrGetBudget(lua_State *L) {
  void *pvUserData = nullptr;
  lua_getallocf(L, &pvUserData);
  // The pointer stays valid until scrCloseLuaState deletes the record, so a CScriptRun must end
  // before that.
  return &static_cast<SLuaMemory *>(pvUserData)->lm_sb;
}

INDEX scrGetLuaStackSlots(lua_State *L) { return (INDEX)L->stacksize; }

BOOL scrMakeRoomOrLog(lua_State *L, INDEX ct) {
  if (lua_checkstack(L, ct)) return TRUE;
  conError("Error: lua stack overflow! Stack size exceeds %1 stack slots.\n", scrGetLuaStackSlots(L));
  return FALSE;
}

void scrMakeRoomOrRaise(lua_State *L, INDEX ct) {
  if (!lua_checkstack(L, ct)) {
    scrRaiseF(L, "Lua stack overflow! Stack size exceeds %1 stack slots.\n", scrGetLuaStackSlots(L));
  }
}

void scrRaise(lua_State *L, const CString &strMessage) {
  lua_pushlstring(L, strMessage.ConstData(), (size_t)strMessage.Length());
  // Our own string goes before the error unwinds past this frame.
  lua_error(L);
  __builtin_unreachable();
}

int scrLuaPrint(lua_State *L) {
  // The limit is per argument, not per line: three long arguments give at most 3 * 2047 bytes plus
  // two spaces and the line break.
  static constexpr size_t ctMaxPiece = 2047;
  const int ctArguments = lua_gettop(L);
  CString strLine;
  // Stays above the arguments during the loop. Each pass calls a copy and pops the result, so
  // index -1 is this function again.
  lua_getglobal(L, "tostring");
  for (int i = 1; i <= ctArguments; i++) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    size_t ct = 0;
    const char *str = lua_tolstring(L, -1, &ct);
    if (str == nullptr) return luaL_error(L, LUA_QL("tostring") " must return a string to " LUA_QL("print"));
    if (i > 1) strLine += " ";
    // Only the piece kept is copied (a script may print a huge string).
    strLine += CString(std::string(str, ct < ctMaxPiece ? ct : ctMaxPiece).c_str());
    lua_pop(L, 1);
  }
  strLine += "\n";
  conLogText(LL_INFO, strLine.ConstData(), strLine.Length());
  return 0;
}
