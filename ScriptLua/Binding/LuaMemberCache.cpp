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
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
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

BOOL scrPushBoundMember(lua_State *L, int iBound, int iUserdata, int iKey) {
  lua_pushvalue(L, iUserdata);
  lua_rawget(L, iBound);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return FALSE;
  }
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

void scrKeepBoundMember(lua_State *L, int iBound, int iUserdata, int iKey) {
  lua_pushvalue(L, iUserdata);
  PushSubtable(L, iBound);
  lua_pushvalue(L, iKey);
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}
