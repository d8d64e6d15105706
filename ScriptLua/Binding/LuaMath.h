#pragma once
// Vectors, quaternions and placements as Lua values: full userdata that hold
// the floats themselves, with members and the ordinary operators. A
// quaternion (alone or in a placement) is kept in quaternion form (x, y, z,
// w) or in angle form (heading, pitch, bank, +infinity) and converted in
// place to the form of the member a script reads or writes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "lua.h"

#define SCR_MT_VECTOR     "_DR_LUAMT_VECTORACCESS_"
#define SCR_MT_QUATERNION "_DR_LUAMT_QUATERNIONACCESS_"
#define SCR_MT_QUATVECT   "_DR_LUAMT_QUATVECTACCESS_"

// Creates the three metatables and the four placement methods in the
// registry (done once per state).
void scrCreateMathMetatables(lua_State *L);
void scrRegisterQuatVectMethods(lua_State *L);

// Pushes a new value (a quaternion keeps its form); when the stack cannot
// grow, logs the overflow and pushes nothing.
void scrPushVector3f(lua_State *L, const Vector3f &v);
void scrPushQuaternion(lua_State *L, const Quaternion &q);
void scrPushQuatVect(lua_State *L, const QuatVect &qv);

// The value at the index when it is of that kind (a raw comparison of its
// metatable with the registry's), else null. Raises the stack overflow when
// there is no room for the test.
Vector3f *scrToVector3f(lua_State *L, int iIndex);
Quaternion *scrToQuaternion(lua_State *L, int iIndex);
QuatVect *scrToQuatVect(lua_State *L, int iIndex);

// The conversions between the two forms of a quaternion, in place.
void scrToQuaternionForm(Quaternion &q);
void scrToAngleForm(Quaternion &q);
