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

// The key under which a member table holds its object table: a light
// userdata no script can make.
const char _chMemberTableOwner = 0;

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

// Pushes the member table of the object table at iObject, or nothing and
// FALSE while the object has none (its metatable is still the shared one).
BOOL PushMemberTable(lua_State *L, int iObject) {
  if (!lua_getmetatable(L, iObject)) return FALSE;
  if (!lua_getmetatable(L, -1)) {
    lua_pop(L, 1);
    return FALSE;
  }
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_OBJECTBOUND);
  const BOOL bOwn = lua_rawequal(L, -1, -2);
  lua_pop(L, 2);
  if (bOwn) {
    lua_pushstring(L, "__index");
    lua_rawget(L, -2);
    lua_remove(L, -2);
    // A script may have taken it away; then a new one is made.
    if (lua_istable(L, -1)) return TRUE;
  }
  lua_pop(L, 1);
  return FALSE;
}

}  // namespace

void scrPushMemberCaches(lua_State *L) {
  lua_newtable(L);
  lua_setfield(L, LUA_REGISTRYINDEX, SCR_MT_OBJECTBOUND);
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

void scrKeepObjectMember(lua_State *L, int iObject, int iKey, int iValue, int iMembersMeta, int iNewIndex) {
  if (!PushMemberTable(L, iObject)) {
    lua_createtable(L, 0, 4);
    const int iMembers = lua_gettop(L);
    lua_pushlightuserdata(L, const_cast<char *>(&_chMemberTableOwner));
    lua_pushvalue(L, iObject);
    lua_rawset(L, iMembers);
    lua_pushvalue(L, iMembersMeta);
    lua_setmetatable(L, iMembers);
    // The object's own metatable: the shared one's write refusal, the
    // member table for reads.
    lua_createtable(L, 0, 2);
    lua_pushstring(L, "__index");
    lua_pushvalue(L, iMembers);
    lua_rawset(L, -3);
    lua_pushstring(L, "__newindex");
    lua_pushvalue(L, iNewIndex);
    lua_rawset(L, -3);
    lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_OBJECTBOUND);
    lua_setmetatable(L, -2);
    lua_setmetatable(L, iObject);
  }
  lua_pushvalue(L, iKey);
  lua_pushvalue(L, iValue);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

BOOL scrMemberTableToObject(lua_State *L, int iMembers) {
  if (lua_istable(L, iMembers)) {
    lua_pushlightuserdata(L, const_cast<char *>(&_chMemberTableOwner));
    lua_rawget(L, iMembers);
  } else {
    lua_pushnil(L);
  }
  lua_replace(L, iMembers);
  return lua_istable(L, iMembers);
}
