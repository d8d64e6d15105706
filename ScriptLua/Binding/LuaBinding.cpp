// Object tables, resources, function calls and the metatables of objects.
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Binding/LuaArgStack.h"
#include "ScriptLua/Binding/LuaBindingTypes.h"
#include "ScriptLua/Binding/LuaMath.h"
#include "ScriptLua/Binding/LuaMemberCache.h"
#include "ScriptLua/Binding/LuaReferenceTable.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Lua/LuaState.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "lauxlib.h"
#include <cstring>

namespace {

// Calls the record with the object at argument position 0 already resolved
// (null: read from the stack as usual); ctRoom values may be pushed without
// asking the state for room; iFirst is the Lua index of position 0.
int CallFunctionRecord(lua_State *L, CDeclaredGlobal *pdg, const CMetaPointer &mpSelf, INDEX ctRoom, int iFirst = 2);
// What a metamethod may push of its LUA_MINSTACK free slots without asking.
constexpr INDEX LUA_METAMETHOD_ROOM = LUA_MINSTACK / 2;

// ---- small helpers ----

void *NewUserdata(lua_State *L, size_t ct, const char *strMetatable) {
  // The block comes uninitialised from Lua, so callers fill it right after the call. A null
  // metatable name leaves the userdata without a metatable and therefore without a __gc.
  void *pv = lua_newuserdata(L, ct);
  if (strMetatable != nullptr) {
    lua_getfield(L, LUA_REGISTRYINDEX, strMetatable);
    lua_setmetatable(L, -2);
  }
  return pv;
}

// Compares the value's metatable by identity with the registry entry of that name. A value without
// a metatable pushes nothing, so the early return leaves the stack level; otherwise both tables
// are popped.
BOOL HasMetatable(lua_State *L, int iIndex, const char *strMetatable) {
  scrMakeRoomOrRaise(L, 2);
  if (!lua_getmetatable(L, iIndex)) return FALSE;
  lua_getfield(L, LUA_REGISTRYINDEX, strMetatable);
  const BOOL b = lua_rawequal(L, -1, -2);
  lua_pop(L, 2);
  return b;
}

// The object userdata of the object table at an absolute index, read with
// the key at iKey (an upvalue of the hot metamethods, so that the key's text
// is not hashed on every call); pushed, nil when it is not there.
SLuaObjectUserdata *PushObjectUserdata(lua_State *L, int iTable, int iKey) {
  if (!lua_istable(L, iTable)) {
    lua_pushnil(L);
    return nullptr;
  }
  lua_pushvalue(L, iKey);
  lua_rawget(L, iTable);
  return lua_type(L, -1) == LUA_TUSERDATA ? static_cast<SLuaObjectUserdata *>(lua_touserdata(L, -1)) : nullptr;
}

// The object userdata of an object table, or null.
SLuaObjectUserdata *ObjectUserdata(lua_State *L, int iIndex) {
  if (!lua_istable(L, iIndex)) return nullptr;
  scrMakeRoomOrRaise(L, 2);
  lua_pushstring(L, SCR_OBJECT_USERDATA);
  // The pushed key moves relative indices by one: a table given as -1 is now at -2. Absolute
  // indices and pseudo-indices (at or below LUA_REGISTRYINDEX) stay as they are. The get is raw
  // because __index itself depends on this userdata.
  lua_rawget(L, iIndex < 0 && iIndex > LUA_REGISTRYINDEX ? iIndex - 1 : iIndex);
  SLuaObjectUserdata *pou = lua_type(L, -1) == LUA_TUSERDATA ? static_cast<SLuaObjectUserdata *>(lua_touserdata(L, -1)) : nullptr;
  // The pointer outlives the pop because the object table still holds the userdata; it is good as
  // long as that table is reachable and keeps the entry.
  lua_pop(L, 1);
  return pou;
}

// A new member function userdata bound to the object.
SLuaMemberFunction *NewBoundMember(lua_State *L, ULONG ulHandle, CDataType *pdt, CDeclaredGlobal *pdg, int iMetatable) {
  SLuaMemberFunction *plmf = static_cast<SLuaMemberFunction *>(lua_newuserdata(L, sizeof(SLuaMemberFunction)));
  *plmf = SLuaMemberFunction{ulHandle, pdt, pdg, mdGetDeclarationGeneration()};
  // The new userdata is already on the stack here, so iMetatable has to be an absolute index; a
  // relative one would now point one slot too high.
  lua_pushvalue(L, iMetatable);
  lua_setmetatable(L, -2);
  return plmf;
}

// Null when the state has no interface or no scheduler; scrPushObject then makes a fresh table on
// each call instead of finding the earlier one.
CLuaReferenceTable *ReferenceTable(lua_State *L) {
  CLuaScriptInterface *plsi = scrGetLuaInterface(L);
  if (plsi == nullptr || plsi->lsi_plschScheduler == nullptr) return nullptr;
  return plsi->lsi_plschScheduler->lsch_plrtReferenceTable;
}

// Creates an object table for the object and leaves it on the stack.
void NewObjectTable(lua_State *L, ULONG ulHandle, CDataType *pdt, BOOL bOwnedByLua) {
  lua_newtable(L);
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_OBJECTACCESS);
  lua_setmetatable(L, -2);
  lua_pushstring(L, SCR_OBJECT_USERDATA);
  SLuaObjectUserdata *pou = static_cast<SLuaObjectUserdata *>(
    NewUserdata(L, sizeof(SLuaObjectUserdata), bOwnedByLua ? SCR_MT_GCOBJECTDELETE : nullptr));
  // With bOwnedByLua the userdata already carries ObjectGarbage as its __gc, so both fields are
  // filled before the next call into Lua.
  pou->ou_ulHandle = ulHandle;
  pou->ou_pdtType = pdt;
  // A raw set, since the metatable is already in place: a normal set of this missing key would
  // call ObjectNewIndex, which needs the very userdata being stored.
  lua_rawset(L, -3);
}

// ---- metamethods of objects ----

// Upvalues of the object look-ups.
#define OBJUP_USERDATAKEY lua_upvalueindex(1)  // the text SCR_OBJECT_USERDATA
#define OBJUP_CLASSES     lua_upvalueindex(2)  // class table (LuaMemberCache.h)
#define OBJUP_MEMBERSMETA lua_upvalueindex(3)  // metatable of member tables
#define OBJUP_NEWINDEX    lua_upvalueindex(4)  // ObjectNewIndex

// Upvalues of a member function bound to an object.
#define MEMUP_TABLE    lua_upvalueindex(1)  // the object table it was taken from
#define MEMUP_FUNCTION lua_upvalueindex(2)  // an SLuaMemberFunction
#define MEMUP_NAME     lua_upvalueindex(3)  // the member's name

// A 'self' that is not the table the member was taken from: it must name the
// same object.
void CheckForeignSelf(lua_State *L, const SLuaMemberFunction *plmf) {
  // A call written obj.Func(5) arrives with 5 as its first argument and has no object userdata;
  // obj.Func(other) fails the second test. A second table for the same object passes, because
  // handle and type are compared and not the tables.
  const SLuaObjectUserdata *pou = ObjectUserdata(L, 1);
  if (pou == nullptr) {
    scrRaise(L, "Error in member function call! 'self' parameter is not properly set. Did you type '.' instead of ':'?");
  }
  if (pou->ou_ulHandle != plmf->mf_ulHandle || pou->ou_pdtType != plmf->mf_pdtType) {
    scrRaise(L, "Error in member function call! 'self' parameter is not properly set! You should use ':' instead of '.' when calling member functions!");
  }
}

// The member's function found again under declarations made since it was
// bound; raises when the class no longer has it.
void RefreshBoundMember(lua_State *L, SLuaMemberFunction *plmf) {
  const ULONG ulGeneration = mdGetDeclarationGeneration();
  const char *strName = lua_tostring(L, MEMUP_NAME);
  SMemberFunction mf;
  // A FALSE from the permission test raises here like a missing name, whereas IndexObject answers
  // it with nil: at this point the script is already calling the function.
  if (!scrFindMemberFunction(plmf->mf_pdtType, strName, mf) || !scrTestCallPermission(L, mf)) {
    scrRaiseF(L, "'%1' is not a valid function or event for objects of type '%2'\n", strName, plmf->mf_pdtType->GetName());
  }
  // The record is updated in place, in the userdata the closure holds as an upvalue. A function
  // kept in a member table or a script's local therefore stays usable, and its next calls skip
  // this look-up until declarations change again.
  plmf->mf_pdgFunction = mf.mf_pdgGlobal;
  plmf->mf_ulGeneration = ulGeneration;
}

// A member function bound to an object, called with 'self' and then the
// arguments: one C call, the object checked as 'self' at a glance.
int BoundMemberCall(lua_State *L) {
  SLuaMemberFunction *plmf = static_cast<SLuaMemberFunction *>(lua_touserdata(L, MEMUP_FUNCTION));
  // The usual obj:Func() passes on table identity alone; handle and type are compared when 'self'
  // is some other value.
  if (!lua_rawequal(L, 1, MEMUP_TABLE)) CheckForeignSelf(L, plmf);
  if (plmf->mf_ulGeneration != mdGetDeclarationGeneration()) RefreshBoundMember(L, plmf);
  // The handle is resolved on each call, since the object may have been deleted after the function
  // was bound.
  void *pvObject = hndObjectFromHandle(plmf->mf_ulHandle);
  if (pvObject == nullptr) scrRaise(L, "Attempted function call on a deleted object.\n");
  // This closure is called directly and not through __call, so no callee lies at index 1: 'self'
  // is there and the arguments start at 2, hence an iFirst of 1.
  return CallFunctionRecord(L, plmf->mf_pdgFunction, CMetaPointer(plmf->mf_pdtType, pvObject), LUA_METAMETHOD_ROOM, 1);
}

// Pushes the member function bound to the object table at 1 (its object
// userdata pou, the name at 2).
void PushBoundMember(lua_State *L, const SLuaObjectUserdata *pou, CDeclaredGlobal *pdg) {
  // The three pushes follow the order of MEMUP_TABLE, MEMUP_FUNCTION and MEMUP_NAME, by which
  // BoundMemberCall reads them. The first upvalue also keeps the object table alive for as long as
  // a script holds the function.
  lua_pushvalue(L, 1);
  SLuaMemberFunction *plmf = static_cast<SLuaMemberFunction *>(lua_newuserdata(L, sizeof(SLuaMemberFunction)));
  *plmf = SLuaMemberFunction{pou->ou_ulHandle, pou->ou_pdtType, pdg, mdGetDeclarationGeneration()};
  lua_pushvalue(L, 2);
  lua_pushcclosure(L, BoundMemberCall, 3);
}

// The look-up of a member of the object table at 1 that its member table
// does not hold yet (the object's first, or a name not bound to it).
int IndexObject(lua_State *L) {
  const int iKeyType = lua_type(L, 2);
  if (iKeyType != LUA_TSTRING && iKeyType != LUA_TNUMBER) scrRaise(L, "Invalid member indexed.\n");
  // A C function has LUA_MINSTACK free slots: room for what is pushed here.
  lua_settop(L, 2);
  SLuaObjectUserdata *pou = PushObjectUserdata(L, 1, OBJUP_USERDATAKEY);
  if (pou == nullptr) {
    CODEGUARD_CHECK(TRUE);
    return 0;
  }
  if (hndObjectFromHandle(pou->ou_ulHandle) == nullptr) scrRaise(L, "Attempted function call on a deleted object.\n");
  // Names with the obsolete prefix take the full look-up, which warns, and
  // are not kept, so that it warns every time.
  const BOOL bCached = iKeyType == LUA_TSTRING && strncmp(lua_tostring(L, 2), "mac", 3) != 0;
  // For a number key lua_tostring turns the value at 2 into a string in place, so iKeyType has to
  // be taken before this.
  const CString strKey = lua_tostring(L, 2);
  SMemberFunction mf;
  const BOOL bFound = bCached ? scrFindPreparedMember(L, OBJUP_CLASSES, pou->ou_pdtType, 2, mf)
                              : scrFindMemberFunction(pou->ou_pdtType, strKey.ConstData(), mf);
  if (bFound) {
    // A refused function that did not raise reads as nil. Nothing is kept in that case, so the
    // next access tests the permission again.
    if (!scrTestCallPermission(L, mf)) {
      lua_pushnil(L);
      return 1;
    }
    PushBoundMember(L, pou, mf.mf_pdgGlobal);
    // The closure on top is both the result and the value that is kept, so a later read of this
    // name can be answered by the object's member table without coming here.
    if (bCached) scrKeepObjectMember(L, 1, 2, lua_gettop(L), OBJUP_MEMBERSMETA, OBJUP_NEWINDEX);
    return 1;
  }
  // Functions are looked up first, so a function hides an event of the same name. An event access
  // calls the script function CustomEvent(object, name); its result is not kept, so each access
  // makes a new call.
  if (scrHasEvent(pou->ou_pdtType, strKey.ConstData())) {
    scrMakeRoomOrRaise(L, 4);
    lua_getglobal(L, "CustomEvent");
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    if (lua_istable(L, -1)) {
      lua_pushboolean(L, 0);
      lua_setfield(L, -2, "isValid");
    }
    return 1;
  }
  scrRaiseF(L, "'%1' is not a valid function or event for objects of type '%2'\n", strKey, pou->ou_pdtType->GetName());
}

// __index of the shared object metatable: called with the object table.
int ObjectIndex(lua_State *L) { return IndexObject(L); }

// __index of a member table: called with the member table, whose object
// table takes its place.
int MemberTableIndex(lua_State *L) {
  // Puts the object table at 1, where IndexObject expects it, with the key still at 2. If that is
  // not possible the script reads nil.
  if (!scrMemberTableToObject(L, 1)) return 0;
  return IndexObject(L);
}

// Lua calls this when the table has no raw value under the key, so a script's own field comes here
// on its first write and later writes go straight to the table. Names of C++ data members,
// functions and events are refused, so that an assignment does not hide them.
int ObjectNewIndex(lua_State *L) {
  const int iKeyType = lua_type(L, 2);
  if (iKeyType != LUA_TSTRING && iKeyType != LUA_TNUMBER) scrRaise(L, "Attempted to write to an invalid member.\n");
  SLuaObjectUserdata *pou = ObjectUserdata(L, 1);
  if (pou == nullptr) {
    CODEGUARD_CHECK(TRUE);
    return 0;
  }
  if (hndObjectFromHandle(pou->ou_ulHandle) == nullptr) scrRaise(L, "Attempted to access a deleted object.\n");
  const CString strKey = lua_tostring(L, 2);
  SMemberFunction mf;
  if (scrFindDataMember(pou->ou_pdtType, strKey.ConstData()) != nullptr ||
      scrFindMemberFunction(pou->ou_pdtType, strKey.ConstData(), mf)) {
    scrRaise(L, "Writing to C++ members of dynamically created objects is forbidden.\n");
  }
  if (scrHasEvent(pou->ou_pdtType, strKey.ConstData())) scrRaise(L, "Writing to object events is forbidden.\n");
  // Leaves table, key and value where lua_rawset needs them. The set is raw because a normal one
  // would call this metamethod again.
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 0;
}

// The __gc of the userdata inside a table made by scrPushLuaOwnedObject. When the engine has
// deleted the object earlier, its handle gives null and nothing is deleted a second time.
int ObjectGarbage(lua_State *L) {
  SLuaObjectUserdata *pou = static_cast<SLuaObjectUserdata *>(lua_touserdata(L, 1));
  if (pou == nullptr) return 0;
  void *pvObject = hndObjectFromHandle(pou->ou_ulHandle);
  if (pvObject != nullptr && pou->ou_pdtType != nullptr) mdDeleteObject(pou->ou_pdtType, pvObject);
  return 0;
}

// Run through __call, so Lua puts the called userdata at 1, 'self' at 2 and the arguments from 3
// on, which fits the default iFirst of 2. It does not compare declaration generations as
// BoundMemberCall does; GroupCall makes such a userdata just before it calls it.
int MemberCall(lua_State *L) {
  SLuaMemberFunction *plmf = static_cast<SLuaMemberFunction *>(lua_touserdata(L, 1));
  SLuaObjectUserdata *pou = ObjectUserdata(L, 2);
  if (pou == nullptr) {
    scrRaise(L, "Error in member function call! 'self' parameter is not properly set. Did you type '.' instead of ':'?");
  }
  if (pou->ou_ulHandle != plmf->mf_ulHandle || pou->ou_pdtType != plmf->mf_pdtType) {
    scrRaise(L, "Error in member function call! 'self' parameter is not properly set! You should use ':' instead of '.' when calling member functions!");
  }
  void *pvObject = hndObjectFromHandle(plmf->mf_ulHandle);
  if (pvObject == nullptr) scrRaise(L, "Attempted function call on a deleted object.\n");
  return CallFunctionRecord(L, plmf->mf_pdgFunction, CMetaPointer(plmf->mf_pdtType, pvObject), LUA_METAMETHOD_ROOM);
}

// The called userdata takes index 1, so the function's first argument is at 2. The empty meta
// pointer says that no object was resolved beforehand.
int GlobalCall(lua_State *L) {
  SLuaGlobalRecord *plgr = static_cast<SLuaGlobalRecord *>(lua_touserdata(L, 1));
  return CallFunctionRecord(L, plgr->gr_pdgGlobal, CMetaPointer(), LUA_METAMETHOD_ROOM);
}

int ResourceGarbage(lua_State *L) {
  CSmartObject **ppso = static_cast<CSmartObject **>(lua_touserdata(L, 1));
  if (ppso != nullptr && *ppso != nullptr) {
    // Gives back the reference that scrPushResource took. The slot is cleared afterwards, so
    // another run on the same userdata releases nothing.
    CSmartObject::RemoveReference(*ppso);
    *ppso = nullptr;
  }
  return 0;
}

// ---- IsDeleted and NewGroupVar ----

int IsDeleted(lua_State *L) {
  if (lua_gettop(L) != 1) {
    scrRaise(L, "Invalid number of arguments passed to IsDeleted function! You should call this function with only one argument.\n");
  }
  SLuaObjectUserdata *pou = ObjectUserdata(L, 1);
  if (pou == nullptr) scrRaise(L, "Invalid argument passed to IsDeleted function! Object table expected.\n");
  // A table whose userdata has no type counts as deleted too. Values that are not object tables
  // have raised above, so nil or a number is not reported as a deleted object.
  lua_pushboolean(L, pou->ou_pdtType == nullptr || hndObjectFromHandle(pou->ou_ulHandle) == nullptr);
  return 1;
}

// NewGroupVar(a, b, c) gives a table with a, b and c at 1 to 3 and the group metatable. The values
// are not checked here; GroupIndex and GroupCall look at them when the group is used.
int NewGroupVar(lua_State *L) {
  const int ct = lua_gettop(L);
  scrMakeRoomOrRaise(L, 3);
  lua_createtable(L, ct, 0);
  for (int i = 1; i <= ct; i++) {
    lua_pushvalue(L, i);
    lua_rawseti(L, -2, i);
  }
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_GROUPVARACCESS);
  lua_setmetatable(L, -2);
  return 1;
}

// The call of one function on every member of a group.
int GroupCall(lua_State *L) {
  if (lua_type(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) {
    scrRaise(L, "Could not get upvalue holding the name of function to be called on group variable!\n");
  }
  if (!lua_istable(L, 1)) {
    scrRaise(L, "Error in member function call on group variable! 'self' parameter is not properly set. Did you type '.' instead of ':'?");
  }
  // GroupIndex found this function in the members' common class, so the one record serves each
  // object of the group, bound below to that object's own handle and type.
  CDeclaredGlobal *pdg = static_cast<CDeclaredGlobal *>(lua_touserdata(L, lua_upvalueindex(1)));
  // For group:Func(a, b) the top is 3, so ctArguments is 2, and each object is called with its own
  // table followed by copies of the values at 2 and 3.
  const int ctArguments = lua_gettop(L) - 1;
  const int ctMembers = (int)lua_objlen(L, 1);
  for (int iMember = 1; iMember <= ctMembers; iMember++) {
    scrMakeRoomOrRaise(L, ctArguments + 3);
    lua_rawgeti(L, 1, iMember);
    SLuaObjectUserdata *pou = ObjectUserdata(L, -1);
    if (pou == nullptr) {
      // Not an object table: nothing to call it on.
      lua_pop(L, 1);
      continue;
    }
    lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_OBJECTFUNCCALL);
    NewBoundMember(L, pou->ou_ulHandle, pou->ou_pdtType, pdg, lua_gettop(L));
    // The stack holds object table, metatable and new userdata. Removing the metatable and
    // swapping the other two puts the function below its 'self', as lua_call expects.
    lua_remove(L, -2);
    lua_insert(L, -2);
    for (int i = 2; i <= ctArguments + 1; i++) lua_pushvalue(L, i);
    // Results are dropped. An error, such as the one for a deleted object, leaves the loop, and
    // the members after it are not called.
    lua_call(L, ctArguments + 1, 0);
  }
  return 0;
}

int GroupIndex(lua_State *L) {
  const int iKeyType = lua_type(L, 2);
  if (iKeyType != LUA_TSTRING && iKeyType != LUA_TNUMBER) scrRaise(L, "Invalid member indexed.\n");
  const CString strKey = lua_tostring(L, 2);
  const int ctMembers = (int)lua_objlen(L, 1);
  if (ctMembers == 0) scrRaiseF(L, "Attempting to index member %1 on an empty group variable!\n", strKey);
  CDataType *pdtCommon = nullptr;
  for (int i = 1; i <= ctMembers; i++) {
    lua_rawgeti(L, 1, i);
    SLuaObjectUserdata *pou = ObjectUserdata(L, -1);
    lua_pop(L, 1);
    CDataType *pdt = pou != nullptr ? pou->ou_pdtType : nullptr;
    // Folds the types from left to right: the first member gives the start and each later one
    // widens it to a shared base. Once null it stays null, so a single value that is not an object
    // table makes the test below raise.
    pdtCommon = i == 1 ? pdt : (pdtCommon != nullptr && pdt != nullptr ? mdFindCommonBaseClass(pdtCommon, pdt) : nullptr);
  }
  if (pdtCommon == nullptr) scrRaise(L, "Trying to index a group variable but group has no common data type!\n");
  SMemberFunction mf;
  if (scrFindMemberFunction(pdtCommon, strKey.ConstData(), mf)) {
    if (!scrTestCallPermission(L, mf)) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushlightuserdata(L, mf.mf_pdgGlobal);
    lua_pushcclosure(L, GroupCall, 1);
    return 1;
  }
  if (scrHasEvent(pdtCommon, strKey.ConstData())) {
    scrMakeRoomOrRaise(L, 5);
    // An event on a group becomes a table with the result of CustomEvent(member, name) for member
    // i at index i. The extra hash slot is for the group table's own "isValid", set after the
    // loop.
    lua_createtable(L, ctMembers, 1);
    for (int i = 1; i <= ctMembers; i++) {
      lua_getglobal(L, "CustomEvent");
      lua_rawgeti(L, 1, i);
      lua_pushvalue(L, 2);
      lua_call(L, 2, 1);
      if (lua_istable(L, -1)) {
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "isValid");
      }
      lua_rawseti(L, -2, i);
    }
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "isValid");
    return 1;
  }
  scrRaiseF(L, "'%1' is not a valid function or event for objects of type '%2'!\n", strKey, pdtCommon->GetName());
}

// The table must already be in the registry, which is why EnsureMetatable runs first; lua_rawset
// would otherwise be given nil instead of a table.
void SetMetamethod(lua_State *L, const char *strTable, const char *strMethod, lua_CFunction pf) {
  lua_getfield(L, LUA_REGISTRYINDEX, strTable);
  lua_pushstring(L, strMethod);
  lua_pushcfunction(L, pf);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

// A metamethod with the upvalues now on top of the stack (popped).
void SetMetaClosure(lua_State *L, const char *strTable, const char *strMethod, lua_CFunction pf, int ctUpvalues) {
  // Building the closure pops its upvalues. The closure is then copied into the table and popped
  // with it, so the call takes exactly ctUpvalues values off the stack.
  lua_pushcclosure(L, pf, ctUpvalues);
  lua_getfield(L, LUA_REGISTRYINDEX, strTable);
  lua_pushstring(L, strMethod);
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 2);
}

// A table that is already there is kept, so values that carry it as their metatable stay tied to
// it when the metatables are set up again.
void EnsureMetatable(lua_State *L, const char *strTable) {
  lua_getfield(L, LUA_REGISTRYINDEX, strTable);
  if (!lua_istable(L, -1)) {
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, strTable);
  }
  lua_pop(L, 1);
}

}  // namespace

// The order matters: each table exists before a metamethod is written to it, and the __newindex of
// SCR_MT_OBJECTACCESS is set before it is read back below as an upvalue.
void scrCreateMetatables(lua_State *L) {
  scrMakeRoomOrRaise(L, 8);
  const char *const astrTables[] = {SCR_MT_PERMSNORMAL,    SCR_MT_PERMSREVERSE,   SCR_MT_GLOBALINDEX,
                                    SCR_MT_OBJECTACCESS,   SCR_MT_GCOBJECTDELETE, SCR_MT_OBJECTFUNCCALL,
                                    SCR_MT_GLOBALFUNCCALL, SCR_MT_MEMBERACCESS,   SCR_MT_GROUPVARACCESS};
  for (const char *str : astrTables) EnsureMetatable(L, str);
  SetMetamethod(L, SCR_MT_GLOBALINDEX, "__index", scrGlobalIndex);
  SetMetamethod(L, SCR_MT_GLOBALINDEX, "__newindex", scrGlobalNewIndex);
  SetMetamethod(L, SCR_MT_OBJECTACCESS, "__newindex", ObjectNewIndex);
  // The shared object look-up and that of member tables, with the same
  // upvalues (OBJUP_...).
  lua_pushstring(L, SCR_OBJECT_USERDATA);
  scrPushMemberCaches(L);
  const int iMembersMeta = lua_gettop(L);
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_OBJECTACCESS);
  lua_getfield(L, -1, "__newindex");
  lua_remove(L, -2);
  // If the stack was empty on entry, the key text, class table, member metatable and
  // ObjectNewIndex lie at 1 to 4 and iMembersMeta is 3, so the loop copies 1 to 4. That is the
  // order of the OBJUP_ indices. The originals remain for ObjectIndex.
  for (int i = iMembersMeta - 2; i <= iMembersMeta + 1; i++) lua_pushvalue(L, i);
  lua_pushcclosure(L, MemberTableIndex, 4);
  lua_setfield(L, iMembersMeta, "__index");
  // Has to follow the store into iMembersMeta, because it pops the four originals, the member
  // metatable among them, and so leaves the stack as it was on entry.
  SetMetaClosure(L, SCR_MT_OBJECTACCESS, "__index", ObjectIndex, 4);
  SetMetamethod(L, SCR_MT_GCOBJECTDELETE, "__gc", ObjectGarbage);
  SetMetamethod(L, SCR_MT_OBJECTFUNCCALL, "__call", MemberCall);
  SetMetamethod(L, SCR_MT_GLOBALFUNCCALL, "__call", GlobalCall);
  SetMetamethod(L, SCR_MT_MEMBERACCESS, "__index", scrStructMemberIndex);
  SetMetamethod(L, SCR_MT_MEMBERACCESS, "__newindex", scrStructMemberNewIndex);
  SetMetamethod(L, SCR_MT_GROUPVARACCESS, "__index", GroupIndex);
  scrCreateMathMetatables(L);
  EnsureMetatable(L, SCR_MT_SMARTPTRACCESS);
  SetMetamethod(L, SCR_MT_SMARTPTRACCESS, "__gc", ResourceGarbage);
  lua_register(L, "IsDeleted", IsDeleted);
  lua_register(L, "NewGroupVar", NewGroupVar);
}

// Belongs after scrCreateMetatables, which installs the forms without tests and would overwrite
// these. A FALSE argument leaves the present metamethod in place.
void scrUsePermissionTests(lua_State *L, BOOL bRead, BOOL bWrite) {
  if (bRead) SetMetamethod(L, SCR_MT_GLOBALINDEX, "__index", scrGlobalIndexChecked);
  if (bWrite) SetMetamethod(L, SCR_MT_GLOBALINDEX, "__newindex", scrGlobalNewIndexChecked);
}

void scrPushObject(lua_State *L, const CMetaHandle &mh) {
  void *pvObject = mh.mh_pdtDataType != nullptr ? mh.GetObject() : nullptr;
  if (pvObject == nullptr) {
    lua_pushnil(L);
    return;
  }
  scrMakeRoomOrRaise(L, 4);
  CLuaReferenceTable *plrt = ReferenceTable(L);
  // The search goes by handle, so an object pushed again gets the same table, and the fields a
  // script has stored on it are still there.
  const INDEX iEntry = plrt != nullptr ? plrt->Find(mh.mh_ulHandle) : -1;
  if (iEntry >= 0) {
    lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_OBJECTREFERENCES);
    lua_rawgeti(L, -1, plrt->lrt_alrReferences[iEntry].lr_iIndex);
    lua_remove(L, -2);
    return;
  }
  // The table records the object's resolved class and not the type the handle was declared with,
  // so members of a derived class are found through a base handle.
  const CMetaPointer mp = mdResolveMetaPointer(mh.mh_pdtDataType, pvObject);
  NewObjectTable(L, mh.mh_ulHandle, mp.mp_pdtDataType, FALSE);
  if (plrt == nullptr) return;
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_OBJECTREFERENCES);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  // luaL_ref pops this copy and returns the index it is kept under; the original stays on the
  // stack as the result. The index then goes into the reference table, where the next push finds
  // it.
  lua_pushvalue(L, -2);
  const INDEX iReference = luaL_ref(L, -2);
  lua_pop(L, 1);
  plrt->Add(CMetaHandle::FromValue(mh.mh_ulHandle, mp.mp_pdtDataType), iReference);
}

void scrPushLuaOwnedObject(lua_State *L, const CMetaPointer &mp) {
  if (mp.mp_pvObject == nullptr) {
    lua_pushnil(L);
    return;
  }
  scrMakeRoomOrRaise(L, 4);
  const CMetaPointer mpResolved = mdResolveMetaPointer(mp);
  // TRUE gives the userdata its deleting __gc. The new table is not entered in the reference table
  // here, so scrPushObject does not find it for the same object.
  NewObjectTable(L, hndHandleFromObject(mp.mp_pvObject), mpResolved.mp_pdtDataType, TRUE);
}

BOOL scrGetObjectTable(lua_State *L, int iIndex, CMetaHandle &mh) {
  SLuaObjectUserdata *pou = ObjectUserdata(L, iIndex);
  if (pou == nullptr) return FALSE;
  mh = CMetaHandle::FromValue(pou->ou_ulHandle, pou->ou_pdtType);
  return TRUE;
}

// The entry goes even when L is null; just the Lua side is skipped then. Entry and registry slot
// belong together: luaL_unref frees the index for reuse, and an entry left behind could lead to
// another object's table.
void scrReleaseObject(lua_State *L, CLuaReferenceTable *plrt, ULONG ulHandle) {
  const INDEX iReference = plrt->Remove(ulHandle);
  if (iReference == LUA_REFERENCE_UNSET || L == nullptr) return;
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_OBJECTREFERENCES);
  if (lua_istable(L, -1)) luaL_unref(L, -1, iReference);
  lua_pop(L, 1);
}

void scrPushResource(lua_State *L, CSmartObject *psoResource) {
  // Asks for no stack room itself, so the caller needs two free slots: one for the userdata and
  // one for its metatable while it is being set.
  CSmartObject **ppso = static_cast<CSmartObject **>(NewUserdata(L, sizeof(CSmartObject *), SCR_MT_SMARTPTRACCESS));
  *ppso = psoResource;
  // Balanced by ResourceGarbage when the userdata is collected. A null resource is stored as it is
  // and takes no reference.
  if (psoResource != nullptr) CSmartObject::AddReference(psoResource);
}

BOOL scrIsResourceUserdata(lua_State *L, int iIndex) {
  return lua_type(L, iIndex) == LUA_TUSERDATA && HasMetatable(L, iIndex, SCR_MT_SMARTPTRACCESS);
}

CSmartObject *scrGetResource(lua_State *L, int iIndex) {
  if (!scrIsResourceUserdata(L, iIndex)) return nullptr;
  // The pointer is borrowed: no reference is added, so it is good while the userdata lives or
  // something else holds the resource.
  return *static_cast<CSmartObject **>(lua_touserdata(L, iIndex));
}

// Callers from outside the metamethods promise no free stack slots, hence a room of 0. The
// arguments start at index 2 by the default iFirst.
int scrCallFunctionRecord(lua_State *L, CDeclaredGlobal *pdg) { return CallFunctionRecord(L, pdg, CMetaPointer(), 0); }

namespace {

int CallFunctionRecord(lua_State *L, CDeclaredGlobal *pdg, const CMetaPointer &mpSelf, INDEX ctRoom, int iFirst) {
  if (CODEGUARD_CHECK(pdg == nullptr || pdg->GetThunk() == nullptr)) return 0;
  CDataType_Function *pdtf = static_cast<CDataType_Function *>(pdg->dg_dtlType.GetDataType());
  // Taken before the thunk runs, so that comparing tops afterwards tells whether it pushed a
  // result.
  const int iTopBefore = lua_gettop(L);
  {
    CLuaArgStack las(L);
    las.las_mpSelf = mpSelf;
    las.las_ctRoom = ctRoom;
    las.las_iFirst = iFirst;
    pdg->GetThunk()(las);
  }
  CDataType *pdtReturn = pdtf != nullptr ? pdtf->dtfn_dtlReturn.GetDataType() : nullptr;
  const BOOL bResult = pdtReturn != nullptr && pdtReturn->dt_slKind != DTK_VOID;
  if (pdtf == nullptr || !(pdtf->dt_ulFlags & DTF_LATENT)) {
    if (!bResult) return 0;
    // A function with a result type always yields one value: if the thunk pushed nothing, nil
    // stands in, since the returned count of 1 would otherwise pick up an argument.
    if (lua_gettop(L) == iTopBefore) lua_pushnil(L);
    return 1;
  }
  if (CODEGUARD_CHECK(!bResult || strcmp(pdtReturn->GetNameText(), "LatentFuncID") != 0)) return 0;
  // A latent function's thunk leaves the name of an event as text. No result, or one that is not
  // text, is treated like the invalid name, and the script gets false.
  const CString strEvent = lua_gettop(L) > iTopBefore && lua_isstring(L, -1) ? lua_tostring(L, -1) : "__LInvalid";
  if (strEvent == "__LInvalid") {
    lua_pushboolean(L, 0);
    return 1;
  }
  scrMakeRoomOrRaise(L, 3);
  lua_getglobal(L, "CustomEvent");
  lua_pushstring(L, strEvent.ConstData());
  // The name is replaced by what the script function CustomEvent returns for it: a thunk that
  // pushed "Ev7" makes the caller receive CustomEvent("Ev7").
  lua_call(L, 1, 1);
  return 1;
}

}  // namespace
