// A persisted Lua state from outside (a world file or a saved game): any
// bytes are read over the permanents of a world state without a crash, and
// whatever the reader accepts can be used: its coroutines are resumed and
// its functions called (each run stopped after a budget of instructions),
// and it can be persisted again.
//
// The file layer runs, so that the world state loads its scheduler script as
// in the program. Seeds: states this entry point persists itself when
// VIMO_FUZZ_SEEDS names a folder (scripts/fuzz-seeds.py), and the streams the
// script binding's tests persist, written by
//   VIMO_FUZZ_SEEDS=build-fuzz/seeds build/ScriptLuaTests

#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Persistence/LuaPermanents.h"
#include "ScriptLua/Persistence/LuaPersist.h"
#include "lauxlib.h"

namespace {

void FuzzBudget(lua_State *L, lua_Debug *) { luaL_error(L, "budget"); }

// Runs what the root holds: resumes threads and calls functions. The values
// are taken first, since what runs may change the root.
void FuzzUse(lua_State *L, int iRoot) {
  if (!lua_istable(L, iRoot) || !lua_checkstack(L, 8)) return;
  lua_newtable(L);
  const int iValues = lua_gettop(L);
  int ctValues = 0;
  lua_pushnil(L);
  while (lua_next(L, iRoot)) lua_rawseti(L, iValues, ++ctValues);
  for (int i = 1; i <= ctValues; i++) {
    lua_rawgeti(L, iValues, i);
    if (lua_type(L, -1) == LUA_TTHREAD) {
      lua_State *L1 = lua_tothread(L, -1);
      lua_sethook(L1, FuzzBudget, LUA_MASKCOUNT, 2000);
      if ((lua_status(L1) == LUA_YIELD || (lua_status(L1) == 0 && lua_gettop(L1) > 0)) && lua_checkstack(L1, 1)) {
        lua_pushnumber(L1, 1);
        lua_resume(L1, 1);
      }
    } else if (lua_type(L, -1) == LUA_TFUNCTION) {
      lua_sethook(L, FuzzBudget, LUA_MASKCOUNT, 2000);
      lua_pushvalue(L, -1);
      lua_pcall(L, 0, 0, 0);
      lua_sethook(L, nullptr, 0, 0);
    }
    lua_settop(L, iValues);
  }
  lua_settop(L, iValues - 1);
}

void FuzzStartLua(void) {
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  fuzzQuietLog();
  filStartup();
  sltDeclareScriptLua();
}

// Values a world script's state holds: of each kind, shared and cyclic
// tables, functions with upvalues. (Waiting coroutines come with the saved
// levels of SavedGameWorldFuzz.) Each chunk returns the root.
const char *const _astrFuzzSeedChunks[] = {
  "return {1, 2.5, 'text', true, {x = {y = 'deep'}}}",
  "local up = 7\nreturn {f = function(a) return a + up end, g = function() up = up + 1 return up end}",
  "local t = {}\nt.self = t\nreturn {t, t, {t}}",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  FuzzStartLua();
  INDEX iSeed = 0;
  for (const char *strChunk : _astrFuzzSeedChunks) {
    CTestLuaInterface tli(SENV_WORLD);
    lua_State *L = tli->lsi_pState;
    lua_settop(L, 0);
    lua_pushcfunction(L, scrLuaPersist);
    scrPushPersistTable(L);
    FUZZ_CHECK(luaL_loadstring(L, strChunk) == 0 && lua_pcall(L, 0, 1, 0) == 0);
    FUZZ_CHECK(lua_pcall(L, 2, 1, 0) == 0);
    size_t ct = 0;
    const char *pch = lua_tolstring(L, -1, &ct);
    fuzzWriteSeed("LuaUnpersistFuzz", "state" + std::to_string(iSeed++), std::string(pch, ct));
    lua_settop(L, 0);
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  FuzzStartLua();
  // A fresh world state for each input, since running what was read may
  // change the state's globals.
  CTestLuaInterface tli(SENV_WORLD);
  lua_State *L = tli->lsi_pState;
  lua_settop(L, 0);
  lua_pushcfunction(L, scrLuaUnpersist);
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_NOTPERSISTEDOBJECTS);
  lua_pushlstring(L, reinterpret_cast<const char *>(pubData), ctBytes);
  if (lua_pcall(L, 2, 1, 0) == 0) {
    FuzzUse(L, 1);
    // What was read persists again.
    lua_pushcfunction(L, scrLuaPersist);
    scrPushPersistTable(L);
    lua_pushvalue(L, 1);
    lua_pcall(L, 2, 1, 0);
  } else {
    FUZZ_CHECK(lua_isstring(L, -1));
  }
  lua_settop(L, 0);
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}
