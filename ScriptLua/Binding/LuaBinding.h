#pragma once
// The reflected engine inside a Lua state: engine objects as tables (one per
// object and state, holding the scripts' own fields), their member functions
// and events as fields, reflected globals as Lua globals, resources as
// userdata that hold a reference, and groups of objects. Every access goes
// through metatables kept in the registry, and what a script may read, write
// and call depends on the environment of its interface.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Types/DataType.h"  // DTF_WORLDDATA, DTF_LATENT
#include "Engine/Reflection/Values/MetaPointer.h"
#include "lua.h"

class CDataType;
class CDeclaredGlobal;
class CSmartObject;
class CLuaReferenceTable;

#define SCR_REG_OBJECTREFERENCES "_DR_LUA_OBJECTREFERENCETABLE_"
#define SCR_OBJECT_USERDATA      "_DR_OBJECT_USERDATA_"
#define SCR_MT_PERMSNORMAL       "_DR_LUAMT_PERMSNORMAL_"
#define SCR_MT_PERMSREVERSE      "_DR_LUAMT_PERMSREVERSE_"
#define SCR_MT_GLOBALINDEX       "_DR_LUAMT_GLOBALINDEX_"
#define SCR_MT_OBJECTACCESS      "_DR_LUAMT_OBJECTACCESS_"
#define SCR_MT_GCOBJECTDELETE    "_DR_LUAMT_GCOBJECTDELETE_"
#define SCR_MT_OBJECTFUNCCALL    "_DR_LUAMT_OBJECTFUNCCALL_"
#define SCR_MT_GLOBALFUNCCALL    "_DR_LUAMT_GLOBALFUNCCALL_"
#define SCR_MT_MEMBERACCESS      "_DR_LUAMT_MEMBERACCESS_"
#define SCR_MT_GROUPVARACCESS    "_DR_LUAMT_GROUPVARACCESS_"
#define SCR_MT_SMARTPTRACCESS    "_DR_LUAMT_SMARTPTRACCESS_"
// The mark of an object's own metatable (ScriptLua/Binding/LuaMemberCache.h),
// which saved states write as SCR_MT_OBJECTACCESS.
#define SCR_MT_OBJECTBOUND       "_DR_LUAMT_OBJECTBOUND_"

// Creates the metatables in the registry (the global access without
// permission tests), `IsDeleted` and `NewGroupVar`.
void scrCreateMetatables(lua_State *L);
// Replaces the global read or write of SCR_MT_GLOBALINDEX by the one that
// tests the world's permissions.
void scrUsePermissionTests(lua_State *L, BOOL bRead, BOOL bWrite);

// The object's table (made and entered in the reference table on first
// use); nil when the meta handle has no type or the object is gone.
void scrPushObject(lua_State *L, const CMetaHandle &mh);
// A new table for an object that belongs to Lua: deleted when collected.
void scrPushLuaOwnedObject(lua_State *L, const CMetaPointer &mp);
// The meta handle of an object table; FALSE for any other value.
BOOL scrGetObjectTable(lua_State *L, int iIndex, CMetaHandle &mh);
// Forgets the object's table in this state.
void scrReleaseObject(lua_State *L, CLuaReferenceTable *plrt, ULONG ulHandle);

// A userdata that holds a reference to the resource (null holds nothing).
void scrPushResource(lua_State *L, CSmartObject *psoResource);
BOOL scrIsResourceUserdata(lua_State *L, int iIndex);
// The resource of a resource userdata (null for other values).
CSmartObject *scrGetResource(lua_State *L, int iIndex);

// Calls a reflected function with the Lua values above index 1 as its
// arguments; gives the number of results left on the stack.
int scrCallFunctionRecord(lua_State *L, CDeclaredGlobal *pdg);

// Typed values of reflected globals and members.
void scrPushTypedValue(lua_State *L, CDataType *pdt, const void *pvValue);
// Stores the value on top of the stack; TRUE when the stored value changed.
BOOL scrWriteTypedValue(lua_State *L, CDataType *pdt, void *pvValue);
