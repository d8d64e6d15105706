#pragma once
// The persisted Lua value stream: one root value of a Lua state written as
// bytes and read back into another state. Tables with their metatables, Lua
// closures with their prototypes and shared upvalues, the vector,
// quaternion and placement userdata, and suspended coroutines with their
// stacks and call frames are written; the values the program owns (library
// and engine functions, metatables, engine objects and resources) are
// written as keys of a table of permanents and looked up again when read.
//
// The stream has no header: it is the record of the root value. Every
// number is little-endian, "int" fields are 32-bit signed.
//
//   record   := 0 0                      nil
//             | 0 r                      the value whose first record was r
//             | 1 r tag body             the first record of a value
//
// The reader trusts nothing: every read is checked against the bytes left,
// every record must be of the kind its place needs, a prototype is never
// taken from the stream (it must equal the compilation of its named source,
// which the reader compiles again), and a coroutine's frames must be those
// the virtual machine could have left when it yielded. Anything else ends
// the read with the Lua error "Invalid persisted Lua state: <what failed>".

#include "Engine/Base/Types.h"
#include "lua.h"

// Records inside records, for the writer and the reader alike, so nothing is
// written that cannot be read.
#define SCR_PERSIST_MAXDEPTH 2000

// Tags of first records: the Lua type numbers, the inner prototype and
// upvalue types, and the permanent mark.
#define SCR_PT_BOOLEAN       1
#define SCR_PT_LIGHTUSERDATA 2
#define SCR_PT_NUMBER        3
#define SCR_PT_STRING        4
#define SCR_PT_TABLE         5
#define SCR_PT_CLOSURE       6
#define SCR_PT_USERDATA      7
#define SCR_PT_THREAD        8
#define SCR_PT_PROTOTYPE     9
#define SCR_PT_UPVALUE       10
#define SCR_PT_PERMANENT     101

// Registry table of the texts of sources loaded by name (the scheduler
// script): chunk name -> text. A prototype whose source is not named there
// was compiled from a chunk named by its own text.
#define SCR_REG_LOADEDSOURCES "_DR_LUAREG_LOADEDSOURCES_"
// Registry entry holding the state's own globals table: closures whose
// environment it is are written without one and read back with it, even
// after the main thread was given an environment of its own.
#define SCR_REG_GLOBALSTABLE  "_DR_LUAREG_GLOBALSTABLE_"

// (permanents: value -> key, root) -> stream as one string.
int scrLuaPersist(lua_State *L);
// (permanents: key -> value, stream string) -> root.
int scrLuaUnpersist(lua_State *L);

// Keeps the text a chunk name was loaded from, for the reader's
// compilation of prototypes.
void scrRememberLoadedSource(lua_State *L, const char *strChunkName, const char *pchText, size_t ctText);
// Records the state's globals table (call before the main thread gets an
// environment of its own); pushes it.
void scrRememberGlobalsTable(lua_State *L);
void scrPushGlobalsTable(lua_State *L);
