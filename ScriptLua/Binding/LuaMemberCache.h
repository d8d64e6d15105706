#pragma once
// Member functions of object tables, looked up by name once per Lua state
// and once per object:
// - a class table maps each class (a light userdata) to its prepared members
//   by name (the function's global record and type), so that the first
//   look-up on each object does no search by name either;
// - an object whose member is looked up gets a metatable of its own whose
//   __index is its member table, a plain table of the members bound to it
//   (C closures), so that a later look-up is a table read that runs no C
//   code and a call is one C call. A member table's misses go to the shared
//   look-up, which finds members declared since and the object's events.
// Every such metatable carries the registry's SCR_MT_OBJECTBOUND as its own
// metatable: saved states write it as the shared SCR_MT_OBJECTACCESS, and
// the member table is made again on the first look-up after loading.
// A prepared member answers only under the declarations it was made under
// (mdGetDeclarationGeneration): a type or global declared or removed since
// makes the next use find it again by name.

#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Binding/LuaBindingTypes.h"

// Pushes a new class table, then the metatable of member tables (whose
// __index the caller sets), and makes SCR_MT_OBJECTBOUND.
void scrPushMemberCaches(lua_State *L);

// Finds a member function of the class through the class table (at index
// iClasses); the key at iKey is a string. Indices are absolute or upvalues.
BOOL scrFindPreparedMember(lua_State *L, int iClasses, CDataType *pdtClass, int iKey, SMemberFunction &mf);

// Keeps the value at iValue as the member iKey of the object table at
// iObject, in its member table (made on first use with the metatable at
// iMembersMeta, and the object's own metatable with the __newindex at
// iNewIndex). Indices are absolute or upvalues.
void scrKeepObjectMember(lua_State *L, int iObject, int iKey, int iValue, int iMembersMeta, int iNewIndex);

// Replaces the member table at index iMembers (absolute) by the object table
// it belongs to; FALSE, with nil there, for any other value.
BOOL scrMemberTableToObject(lua_State *L, int iMembers);
