#pragma once
// Member functions of object tables, looked up by name once per Lua state:
// a class table maps each class (a light userdata) to its prepared members
// by name (the function's global record and type), and each object
// userdata keeps the bound member functions already made for it in its
// environment table, marked by a shared metatable, so that a later look-up
// is one table read. An entry answers only under the declarations it was
// made under (mdGetDeclarationGeneration): a type or global declared or
// removed since makes the next look-up find it again by name.

#include "ScriptLua/Binding/LuaBindingTypes.h"

// Pushes a new class table, then the metatable that marks bound tables.
void scrPushMemberCaches(lua_State *L);

// Finds a member function of the class through the class table (at index
// iClasses); the key at iKey is a string. Indices are absolute or upvalues.
BOOL scrFindPreparedMember(lua_State *L, int iClasses, CDataType *pdtClass, int iKey, SMemberFunction &mf);

// Pushes the bound member function kept for the object userdata at iUserdata
// and the key at iKey; FALSE, with nothing pushed, when there is none made
// under the current declarations. iMark holds the bound tables' metatable.
BOOL scrPushBoundMember(lua_State *L, int iMark, int iUserdata, int iKey);
// Keeps the bound member function on top of the stack (it stays there) for
// the object userdata and the key.
void scrKeepBoundMember(lua_State *L, int iMark, int iUserdata, int iKey);
