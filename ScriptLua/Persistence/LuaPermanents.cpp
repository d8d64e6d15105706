/*
 * Decides how values cross between a world's Lua state and its saved data.
 * scrBuildNotPersistedArray numbers the program's own functions and metatables, and
 * scrBuildPersistedObjectsTable gathers the root of what is saved. For writing,
 * scrPushPersistTable inverts the array into value to number; a value not found there reaches
 * PersistIndex, which adds engine objects to the current object graph and answers with a number
 * made from their index. For reading, a number the array lacks reaches RestoreIndex, which makes
 * the userdata again from the graph. The array must be built before a persist table is pushed,
 * because building it installs both metatables.
 */
#include "ScriptLua/Persistence/LuaPermanents.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Binding/LuaBindingTypes.h"
#include "ScriptLua/Binding/LuaMath.h"
#include "ScriptLua/Binding/LuaReferenceTable.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/Container/MetaFileCommon.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "lstate.h"
#include <cmath>
#include <cstring>

namespace {

// These names take the numbers 1 to 49 by position: "Wait" is 1 and "gcinfo" is 49. The lists
// below continue the count in the order scrBuildNotPersistedArray walks them, so saved data
// depends on the order and length of each list. Adding, removing or moving a name shifts the
// numbers after it; only the end of astrMetatables can grow without doing so.
const char *const astrGlobals[] = {
  "Wait", "Event", "Events", "CustomEvent", "Delay", "On", "OnEvery", "All", "Any", "RunHandled", "SignalEvent",
  "WaitForever", "RunAsync", "Times", "RunInNewCoroutine", "lschUnregisterDelayEvent", "lschRegisterDelayEvent",
  "lschResumeCoroutine", "CallOnGroup", "IsDeleted", "NewGroupVar", "assert", "collectgarbage", "dofile", "error",
  "getfenv", "getmetatable", "ipairs", "load", "loadfile", "loadstring", "module", "next", "pairs", "pcall", "print",
  "rawequal", "rawget", "rawset", "require", "select", "setfenv", "setmetatable", "tonumber", "tostring", "type",
  "unpack", "xpcall", "gcinfo"};

const char *const astrTable[] = {"concat", "insert", "maxn", "remove", "sort", "setn", "getn", "foreachi", "foreach"};
const char *const astrString[] = {"byte", "char",  "dump", "find", "format", "gmatch", "gsub",
                                  "len",  "lower", "match", "rep", "reverse", "sub",    "upper"};
const char *const astrCoroutine[] = {"yield", "running", "create", "resume", "status", "wrap"};
const char *const astrPackage[] = {"loadlib", "loaders", "seeall"};
const char *const astrDebug[] = {"debug",     "getfenv",  "gethook",      "getinfo",   "getlocal",
                                 "getmetatable", "getregistry", "getupvalue", "setfenv",   "sethook",
                                 "setlocal",  "setmetatable", "setupvalue", "traceback"};

// What the program's states never open (the package and debug libraries,
// and the package library's globals): their numbers stay reserved, without
// an error for each state.
BOOL IsNotOpenedByDesign(const char *strName) {
  static const char *const astr[] = {"module", "require", "package", "debug"};
  for (const char *str : astr) {
    if (strcmp(str, strName) == 0) return TRUE;
  }
  return FALSE;
}

struct SLibrary {
  const char *lib_strName;
  const char *const *lib_astrMembers;
  INDEX lib_ctMembers;
};
#define LIBRARY(name, a) {name, a, (INDEX)(sizeof(a) / sizeof(a[0]))}
// The order of the rows is part of the numbering: after the 49 globals come table with 50 to 58,
// string with 59 to 72, coroutine with 73 to 78, package with 79 to 81 and debug with 82 to 95.
const SLibrary alibLibraries[] = {LIBRARY("table", astrTable), LIBRARY("string", astrString),
                                  LIBRARY("coroutine", astrCoroutine), LIBRARY("package", astrPackage),
                                  LIBRARY("debug", astrDebug)};

// Numbers 96 to 99.
const char *const astrRegistryFunctions[] = {"_DR_QUATVECT_GETVECT", "_DR_QUATVECT_SETVECT", "_DR_QUATVECT_GETQUAT",
                                             "_DR_QUATVECT_SETQUAT"};
// Numbers 100 to 110, far below SCR_PERM_DEADOBJECT (5000), where the codes for object userdata
// begin.
const char *const astrMetatables[] = {SCR_MT_GLOBALINDEX,    SCR_MT_OBJECTACCESS, SCR_MT_GCOBJECTDELETE,
                                      SCR_MT_OBJECTFUNCCALL, SCR_MT_GLOBALFUNCCALL, SCR_MT_MEMBERACCESS,
                                      SCR_MT_GROUPVARACCESS, SCR_MT_VECTOR,       SCR_MT_QUATERNION,
                                      SCR_MT_QUATVECT,       SCR_MT_SMARTPTRACCESS};

const char *const astrPersistedFields[] = {"worldGlobals", "lsch_timerEventsTable", "lsch_eventTable",
                                           "lsch_signaledFiltersArray"};

// Stores the value on top under the number in the array at iArray; a nil is
// dropped (logged by the caller).
BOOL StoreNumbered(lua_State *L, int iArray, INDEX iNumber) {
  // Both ways out take the value off the stack (lua_rawseti pops it itself), so the caller's loop
  // finds the stack as it was. iArray must be an absolute index, since the value lies above the
  // array.
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return FALSE;
  }
  lua_rawseti(L, iArray, iNumber);
  return TRUE;
}

// The interface of this state, or null (the code guard, once).
CLuaScriptInterface *OwnInterface(lua_State *L) {
  // L may be a coroutine, so the check uses the main thread of its global state, which the
  // coroutines of one state share.
  CLuaScriptInterface *plsi = scrGetLuaInterface(L);
  if (CODEGUARD_CHECK(plsi == nullptr || plsi->lsi_pState != G(L)->mainthread)) return nullptr;
  return plsi;
}

// Compares by identity with the table registered under the name. lua_getmetatable pushes nothing
// when there is no metatable, so only the second path has two values to pop. A name missing from
// the registry gives nil, which equals no metatable.
BOOL HasRegistryMetatable(lua_State *L, int iIndex, const char *strName) {
  if (!lua_getmetatable(L, iIndex)) return FALSE;
  lua_getfield(L, LUA_REGISTRYINDEX, strName);
  const BOOL b = lua_rawequal(L, -1, -2);
  lua_pop(L, 2);
  return b;
}

// The index of the object in the graph being collected, after adding it.
INDEX AddToGraph(CDataType *pdt, void *pvObject, ULONG ulFlags) {
  CObjectGraphContext *pogc = mdGetCurrentDuplicationContext();
  // PersistIndex takes a negative index as "not persistable" and returns no value.
  if (CODEGUARD_CHECK(pogc == nullptr)) return -1;
  mdAddObjectGraphRoot(pogc, pdt, pvObject, ulFlags);
  return pogc->FindObject(pdt, pvObject);
}

// __index of the persisting table: an engine value -> its number.
int PersistIndex(lua_State *L) {
  // The persist table is at index 1 and the value looked up at 2. Returning 0 results makes the
  // lookup give nil, so the value gets no permanent key.
  CLuaScriptInterface *plsi = OwnInterface(L);
  if (plsi == nullptr) return 0;
  // An object's own metatable holds members bound to it for this run only:
  // it is saved as the shared one, and made again on first use.
  if (lua_type(L, 2) == LUA_TTABLE && HasRegistryMetatable(L, 2, SCR_MT_OBJECTBOUND)) {
    // The raw lookup finds the number the shared metatable has in the persist table; a missing one
    // gives nil and does not call this function again.
    lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_OBJECTACCESS);
    lua_rawget(L, 1);
    return 1;
  }
  if (lua_type(L, 2) != LUA_TUSERDATA) return 0;
  // Math values are written by content into the stream, so they get no number.
  if (scrToVector3f(L, 2) != nullptr || scrToQuaternion(L, 2) != nullptr || scrToQuatVect(L, 2) != nullptr) return 0;
  if (scrIsResourceUserdata(L, 2)) {
    CSmartObject **ppso = static_cast<CSmartObject **>(lua_touserdata(L, 2));
    // Follows at most two replacements and stores the result back in the userdata. The new object
    // gains its reference before the old one loses its own, so the pointer in the userdata is
    // backed by a reference throughout.
    for (INDEX iPass = 0; iPass < 2 && *ppso != nullptr && (*ppso)->IsReplaced(); iPass++) {
      CSmartObject *psoNew = (*ppso)->Resolve();
      CSmartObject::AddReference(psoNew);
      CSmartObject::RemoveReference(*ppso);
      *ppso = psoNew;
    }
    if (*ppso == nullptr) {
      lua_pushinteger(L, SCR_PERM_NORESOURCE);
      return 1;
    }
    const INDEX i = AddToGraph((*ppso)->mdGetDataType(), *ppso, MDF_OWNS);
    if (i < 0) return 0;
    // Index 0 becomes -2 and index 3 becomes -5, which leaves -1 free for the empty resource.
    // RestoreIndex undoes it with -k - 2: 5 - 2 = 3.
    lua_pushinteger(L, -2 - i);
    return 1;
  }
  // Only the userdata of object tables name objects; the other engine
  // userdata (bound functions, global records) hold pointers that never
  // go into saved data, so they are not persistable.
  const BOOL bPlain = !lua_getmetatable(L, 2);
  if (!bPlain) lua_pop(L, 1);
  // An object userdata has either the metatable of objects Lua owns or none, the two forms
  // PushObjectUserdata makes. The size check keeps the cast below from reading past a smaller
  // block.
  if (lua_objlen(L, 2) != sizeof(SLuaObjectUserdata) || (!bPlain && !HasRegistryMetatable(L, 2, SCR_MT_GCOBJECTDELETE))) {
    return 0;
  }
  const SLuaObjectUserdata *pou = static_cast<const SLuaObjectUserdata *>(lua_touserdata(L, 2));
  // The userdata holds a handle and not a pointer, so an object that is gone shows up here as null
  // and is saved as 5000. A null type, as RestoreIndex gives a dead object, skips the lookup.
  void *pvObject = pou->ou_pdtType != nullptr ? hndObjectFromHandle(pou->ou_ulHandle) : nullptr;
  if (pvObject == nullptr) {
    lua_pushinteger(L, SCR_PERM_DEADOBJECT);
    return 1;
  }
  CLuaReferenceTable *plrt = plsi->lsi_plschScheduler != nullptr ? plsi->lsi_plschScheduler->lsch_plrtReferenceTable : nullptr;
  // An object without an entry in the reference table counts as owned by Lua and is added with
  // MDF_OWNS; so does every object when there is no scheduler or table to ask.
  const BOOL bOwnedByLua = plrt == nullptr || plrt->Find(pou->ou_ulHandle) < 0;
  const INDEX i = AddToGraph(pou->ou_pdtType, pvObject, bOwnedByLua ? MDF_OWNS : 0);
  if (i < 0) return 0;
  lua_pushinteger(L, SCR_PERM_FIRSTOBJECT + i);
  return 1;
}

// Object i of the file being read (load mode 1) or the copy of object i of
// the duplication; logs and gives FALSE when there is none. bMayOwn tells
// whether Lua may own it: an object of a file that the file already refers
// to (or another file's) belongs to its owner there, never to Lua.
BOOL GraphObject(CLuaScriptInterface *plsi, INDEX i, CMetaPointer &mp, BOOL &bMayOwn) {
  bMayOwn = TRUE;
  if (plsi->lsi_iLoadMode == 1) {
    CExceptionContext ec;
    mp = mdGetReadObject(ec, i);
    if (ec.HasException()) {
      conError("%1", ec.GetText());
      return FALSE;
    }
    SMetaReadState &mrs = mdGetReadState();
    // The test comes before the mark below, so that it sees only references made before this one.
    // Both arrays are checked for length first, and an index beyond either gives no ownership.
    bMayOwn = i < mrs.mrs_abReferenced.Count() && i < mrs.mrs_abObjectExternal.Count() && !mrs.mrs_abReferenced[i] &&
              !mrs.mrs_abObjectExternal[i];
    mdMarkReadObjectReferenced(i);
    return TRUE;
  }
  CObjectGraphContext *pogc = mdGetCurrentDuplicationContext();
  const INDEX ct = pogc != nullptr ? pogc->ogc_ampCopies.Count() : 0;
  // Also covers the case of no duplication context: ct is then 0 and every index is refused.
  if (i < 0 || i >= ct) {
    conError("Object index out of bounds. (%1/%2)", i, ct);
    return FALSE;
  }
  mp = pogc->ogc_ampCopies[i];
  return TRUE;
}

// Leaves the userdata on the stack. Both fields are filled before the metatable is attached, so
// whatever the metatable does finds them set. Without the metatable Lua merely refers to the
// object.
void PushObjectUserdata(lua_State *L, ULONG ulHandle, CDataType *pdt, BOOL bOwnedByLua) {
  SLuaObjectUserdata *pou = static_cast<SLuaObjectUserdata *>(lua_newuserdata(L, sizeof(SLuaObjectUserdata)));
  pou->ou_ulHandle = ulHandle;
  pou->ou_pdtType = pdt;
  if (bOwnedByLua) {
    lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_GCOBJECTDELETE);
    lua_setmetatable(L, -2);
  }
}

// __index of the restoring array: a number -> the engine value.
int RestoreIndex(lua_State *L) {
  CLuaScriptInterface *plsi = OwnInterface(L);
  if (plsi == nullptr) return 0;
  const double dKey = lua_tonumber(L, 2);
  // Written with a negation so that NaN fails too. Leaving out -2147483648 itself keeps the
  // negation of k below from overflowing. A key that is no number reads as 0 and is refused by the
  // next check.
  if (!(dKey > -2147483648.0 && dKey < 2147483648.0)) return 0;
  const INDEX k = (INDEX)dKey;
  // Numbers from 0 to 4999 belong to the array itself. One that arrives here was not stored, so
  // the lookup gives nil.
  if (k >= 0 && k < SCR_PERM_DEADOBJECT) return 0;
  if (k == SCR_PERM_NORESOURCE) {
    scrPushResource(L, nullptr);
    return 1;
  }
  if (k == SCR_PERM_DEADOBJECT) {
    PushObjectUserdata(L, 0, nullptr, FALSE);
    return 1;
  }
  const BOOL bResource = k < 0;
  CMetaPointer mp;
  BOOL bMayOwn = TRUE;
  // Resource codes count down from -2 and object codes up from 5001: -5 names object 3, and so
  // does 5004.
  if (!GraphObject(plsi, bResource ? -k - 2 : k - SCR_PERM_FIRSTOBJECT, mp, bMayOwn)) return 0;
  if (bResource) {
    // Only a resource may be held as one: anything else would be counted as
    // a resource it is not.
    if (mp.mp_pvObject != nullptr && !mdIsResourceObject(mp)) {
      conError("Persisted Lua state names object %1 as a resource, but it is not one.\n", -k - 2);
      return 0;
    }
    scrPushResource(L, static_cast<CSmartObject *>(static_cast<CObject *>(mp.mp_pvObject)));
    return 1;
  }
  CDataType *pdt = mdCurrentTypeOf(mp.mp_pdtDataType);
  // Without a current type or an object the handle is 0, and the ownership test below then refuses
  // to let Lua own it.
  const ULONG ulHandle = pdt != nullptr && mp.mp_pvObject != nullptr ? hndHandleFromObject(mp.mp_pvObject) : 0;
  CLuaReferenceTable *plrt = plsi->lsi_plschScheduler != nullptr ? plsi->lsi_plschScheduler->lsch_plrtReferenceTable : nullptr;
  // Ownership needs all three: the graph allows it, there is an object, and the reference table
  // has no entry for its handle. This mirrors the test in PersistIndex.
  const BOOL bOwnedByLua = bMayOwn && ulHandle != 0 && (plrt == nullptr || plrt->Find(ulHandle) < 0);
  PushObjectUserdata(L, ulHandle, pdt, bOwnedByLua);
  return 1;
}

void SetIndex(lua_State *L, const char *strMetatable, lua_CFunction pf) {
  // A table already registered is kept and only its __index replaced, so tables that have it as
  // their metatable go on using it.
  lua_getfield(L, LUA_REGISTRYINDEX, strMetatable);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, strMetatable);
  }
  lua_pushstring(L, "__index");
  lua_pushcfunction(L, pf);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

}  // namespace

void scrBuildNotPersistedArray(lua_State *L) {
  if (!lua_checkstack(L, 4)) return;
  // Both metatables must be registered before the array is made, since the reverse one is attached
  // to it a few lines below.
  SetIndex(L, SCR_MT_PERMSNORMAL, PersistIndex);
  SetIndex(L, SCR_MT_PERMSREVERSE, RestoreIndex);
  lua_newtable(L);
  const int iArray = lua_gettop(L);
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_PERMSREVERSE);
  lua_setmetatable(L, iArray);
  INDEX iNumber = 0;
  for (const char *strName : astrGlobals) {
    lua_getglobal(L, strName);
    // The number is used up even when the global is nil. "module" and "require" therefore hold 32
    // and 40 without a log line, and "next" stays 33.
    if (!StoreNumbered(L, iArray, ++iNumber) && !IsNotOpenedByDesign(strName)) {
      conError("Trying to add a non existing object '%1' to the array of non persistent objects!\n", strName);
    }
  }
  for (const SLibrary &lib : alibLibraries) {
    lua_getglobal(L, lib.lib_strName);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      if (!IsNotOpenedByDesign(lib.lib_strName)) {
        conError("Trying to add a non existing library '%1' to the array of non persistent objects!\n", lib.lib_strName);
      }
      // Its numbers stay used, so the numbers after it do not move.
      iNumber += lib.lib_ctMembers;
      continue;
    }
    // The library table stays on the stack for the whole loop. StoreNumbered removes each member,
    // so index -1 names the library again on the next pass.
    for (INDEX i = 0; i < lib.lib_ctMembers; i++) {
      lua_getfield(L, -1, lib.lib_astrMembers[i]);
      if (!StoreNumbered(L, iArray, ++iNumber)) {
        conError("Trying to add a non existing object '%1.%2' to the array of non persistent objects!\n", lib.lib_strName,
                 lib.lib_astrMembers[i]);
      }
    }
    lua_pop(L, 1);
  }
  for (const char *strName : astrRegistryFunctions) {
    lua_getfield(L, LUA_REGISTRYINDEX, strName);
    if (!StoreNumbered(L, iArray, ++iNumber)) {
      conError("Trying to add a non existing registry object '%1' to the array of non persistent objects!\n", strName);
    }
  }
  for (const char *strName : astrMetatables) {
    lua_getfield(L, LUA_REGISTRYINDEX, strName);
    lua_rawseti(L, iArray, ++iNumber);
  }
  lua_setfield(L, LUA_REGISTRYINDEX, SCR_REG_NOTPERSISTEDOBJECTS);
}

void scrBuildPersistedObjectsTable(lua_State *L) {
  if (!lua_checkstack(L, 4)) return;
  lua_newtable(L);
  // The root refers to the same tables as the globals, so later changes inside them are seen. A
  // global assigned a different table afterwards is not, until this runs again.
  for (const char *strField : astrPersistedFields) {
    lua_pushstring(L, strField);
    // The raw read avoids any __index on the globals table, so a field that is not set gives nil
    // and simply leaves no entry in the root.
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_setfield(L, -2, strField);
  }
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_OBJECTREFERENCES);
  lua_setfield(L, -2, SCR_REG_OBJECTREFERENCES);
  lua_setfield(L, LUA_REGISTRYINDEX, SCR_REG_PERSISTEDOBJECTS);
}

void scrPushPersistTable(lua_State *L) {
  lua_newtable(L);
  const int iTable = lua_gettop(L);
  // With this metatable, a lookup that finds no number falls through to PersistIndex.
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_PERMSNORMAL);
  lua_setmetatable(L, iTable);
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_NOTPERSISTEDOBJECTS);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushnil(L);
  while (lua_next(L, -2)) {
    // Above iTable lie the array, the number and the value. Copying the number makes value, number
    // the pair that lua_rawset stores and pops, and the original number stays as the key lua_next
    // needs. If one value has two numbers, the one visited last remains; either restores the same
    // value.
    lua_pushvalue(L, -2);
    lua_rawset(L, iTable);
  }
  lua_pop(L, 1);
}
