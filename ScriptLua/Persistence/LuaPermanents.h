#pragma once
// What a world's Lua state persists and what it leaves out. The values the
// program owns (the scheduler's and the libraries' functions, the binding's
// registry functions and metatables) are numbered in a fixed order in the
// not-persisted array; saved data refers to them by those numbers. Engine
// objects and resources that scripts hold cross into saved data as numbers
// of the object graph being written or duplicated:
//
//   -1          a resource userdata holding no resource
//   -2 - i      a resource userdata holding object i of the graph
//   5000        an object userdata whose object no longer exists
//   5001 + i    an object userdata of object i of the graph

#include "Engine/Base/Types.h"
#include "lua.h"

#define SCR_REG_PERSISTEDOBJECTS    "_DR_LUAREG_PERSISTEDOBJECTSTABLE"
#define SCR_REG_NOTPERSISTEDOBJECTS "_DR_LUAREG_NOTPERSISTEDOBJECTSARRAY"

#define SCR_PERM_NORESOURCE    (-1)
#define SCR_PERM_DEADOBJECT    5000
#define SCR_PERM_FIRSTOBJECT   5001

// Builds the array (number -> value) in the registry, with the restoring
// metatable; logs what is missing (its numbers stay used).
void scrBuildNotPersistedArray(lua_State *L);
// Builds the root of what a world saves in the registry, from the globals.
void scrBuildPersistedObjectsTable(lua_State *L);
// Pushes a new table value -> number of the array's values, with the
// persisting metatable.
void scrPushPersistTable(lua_State *L);
