#include "ScriptLua/Binding/LuaMemberCache.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "lua.h"

namespace {

// What the class table holds per member name: the look-up's result, a null
// global record when the class has no such member function.
struct SLuaPreparedMember {
  ULONG pm_ulGeneration;
  CDeclaredGlobal *pm_pdgGlobal;
  CDataType *pm_pdtFunction;
};

// The table at the key of the table at iTable, made empty when missing; left
// on the stack.
void PushSubtable(lua_State *L, int iTable) {
  lua_pushvalue(L, -1);
  lua_rawget(L, iTable);
  if (lua_istable(L, -1)) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  lua_newtable(L);
  lua_insert(L, -2);
  lua_pushvalue(L, -2);
  lua_rawset(L, iTable);
}

}  // namespace

void scrPushMemberCaches(lua_State *L) {
  lua_newtable(L);
  lua_newtable(L);
}

BOOL scrFindPreparedMember(lua_State *L, int iClasses, CDataType *pdtClass, int iKey, SMemberFunction &mf) {
  const ULONG ulGeneration = mdGetDeclarationGeneration();
  lua_pushlightuserdata(L, pdtClass);
  PushSubtable(L, iClasses);
  lua_pushvalue(L, iKey);
  lua_rawget(L, -2);
  SLuaPreparedMember *ppm =
    lua_type(L, -1) == LUA_TUSERDATA ? static_cast<SLuaPreparedMember *>(lua_touserdata(L, -1)) : nullptr;
  if (ppm == nullptr || ppm->pm_ulGeneration != ulGeneration) {
    lua_pop(L, 1);
    SMemberFunction mfFound;
    scrFindMemberFunction(pdtClass, lua_tostring(L, iKey), mfFound);
    ppm = static_cast<SLuaPreparedMember *>(lua_newuserdata(L, sizeof(SLuaPreparedMember)));
    *ppm = SLuaPreparedMember{ulGeneration, mfFound.mf_pdgGlobal, mfFound.mf_pdtFunction};
    lua_pushvalue(L, iKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  mf.mf_pdgGlobal = ppm->pm_pdgGlobal;
  mf.mf_pdtFunction = ppm->pm_pdtFunction;
  lua_pop(L, 2);
  return mf.mf_pdgGlobal != nullptr;
}

// The environment of a userdata is whatever table was current when it was
// made (a sandbox's, say): only a table with the mark is a bound table.
static BOOL PushBoundTable(lua_State *L, int iMark, int iUserdata) {
  lua_getfenv(L, iUserdata);
  if (!lua_getmetatable(L, -1)) {
    lua_pop(L, 1);
    return FALSE;
  }
  const BOOL bMarked = lua_rawequal(L, -1, iMark);
  lua_pop(L, bMarked ? 1 : 2);
  return bMarked;
}

BOOL scrPushBoundMember(lua_State *L, int iMark, int iUserdata, int iKey) {
  if (!PushBoundTable(L, iMark, iUserdata)) return FALSE;
  lua_pushvalue(L, iKey);
  lua_rawget(L, -2);
  const SLuaMemberFunction *plmf =
    lua_type(L, -1) == LUA_TUSERDATA ? static_cast<const SLuaMemberFunction *>(lua_touserdata(L, -1)) : nullptr;
  if (plmf == nullptr || plmf->mf_ulGeneration != mdGetDeclarationGeneration()) {
    lua_pop(L, 2);
    return FALSE;
  }
  lua_remove(L, -2);
  return TRUE;
}

void scrKeepBoundMember(lua_State *L, int iMark, int iUserdata, int iKey) {
  if (!PushBoundTable(L, iMark, iUserdata)) {
    lua_newtable(L);
    lua_pushvalue(L, iMark);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_setfenv(L, iUserdata);
  }
  lua_pushvalue(L, iKey);
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}
