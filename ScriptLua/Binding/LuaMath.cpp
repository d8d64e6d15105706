/*
 * Gives Lua scripts arithmetic, comparison and member access on three kinds of userdata: vectors,
 * quaternions and placements that pair the two. Lua calls a metamethod, which checks its operands
 * against metatables kept in the registry, works on the floats inside the userdata and pushes a
 * fresh userdata for an arithmetic result. Quaternion operands are converted in place first, so a
 * multiplication or comparison can change how its operands are stored. The metatables must be in
 * the registry before a value is pushed, because they identify it later; the placement methods are
 * registered by a separate call.
 */
#include "ScriptLua/Binding/LuaMath.h"
#include "ScriptLua/Lua/LuaState.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Text/String.h"
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Stored in w to mark the angle form. A unit quaternion has w between -1 and 1, so it cannot be
// mistaken for the mark, and infinity compares equal to itself, which a NaN would not.
const FLOAT fAngleMark = std::numeric_limits<FLOAT>::infinity();

BOOL IsAngleForm(const Quaternion &q) { return q.w == fAngleMark; }

// Needs two free slots, for the value's metatable and the registry's. The pointer returned leads
// into memory owned by Lua, so it holds only while the userdata stays reachable, for instance as
// an argument on the stack.
void *ToKind(lua_State *L, int iIndex, const char *strMetatable) {
  scrMakeRoomOrRaise(L, 2);
  if (lua_type(L, iIndex) != LUA_TUSERDATA || !lua_getmetatable(L, iIndex)) return nullptr;
  lua_getfield(L, LUA_REGISTRYINDEX, strMetatable);
  const BOOL bKind = lua_rawequal(L, -1, -2);
  // Both metatables go before the index is used again, so an index counted from the top still
  // means the same value.
  lua_pop(L, 2);
  return bKind ? lua_touserdata(L, iIndex) : nullptr;
}

// Leaves the userdata on top with its bytes not yet set; the caller must fill them at once. If the
// metatable were not yet in the registry, the value would get none and ToKind would not recognise
// it afterwards.
void *PushNew(lua_State *L, size_t ctBytes, const char *strMetatable) {
  if (!scrMakeRoomOrLog(L, 2)) return nullptr;
  void *pv = lua_newuserdata(L, ctBytes);
  lua_getfield(L, LUA_REGISTRYINDEX, strMetatable);
  lua_setmetatable(L, -2);
  return pv;
}

// The key as the member messages show it: between double quotation marks,
// a number as its text, any other non-string as "(null)".
CString QuotedKey(lua_State *L, int iIndex) {
  // The type is tested first because lua_tostring gives a null pointer for a nil or a table, which
  // must not reach the concatenation. A key of 5 comes out as "5" with the quotation marks.
  const char *str = (lua_type(L, iIndex) == LUA_TSTRING || lua_type(L, iIndex) == LUA_TNUMBER) ? lua_tostring(L, iIndex) : "(null)";
  return CString("\"") + str + "\"";
}

// The key's characters when it is a string of the given length range.
const char *MemberKey(lua_State *L, int iIndex, size_t ctMin, size_t ctMax) {
  // The test is on the type proper, so a number is refused although Lua could convert it: v[1] is
  // an invalid member name, not a look-up of "1". The characters belong to Lua and last as long as
  // the key stays on the stack.
  if (lua_type(L, iIndex) != LUA_TSTRING) return nullptr;
  size_t ct = 0;
  const char *str = lua_tolstring(L, iIndex, &ct);
  return ct >= ctMin && ct <= ctMax ? str : nullptr;
}

[[noreturn]] void RaiseInvalidMember(lua_State *L, int iKey) {
  scrRaiseF(L, "Invalid member name specified (%1).\n", QuotedKey(L, iKey));
}

// A number, or a string converted as Lua converts (no numeral gives 0).
FLOAT ToFloat(lua_State *L, int iIndex) { return (FLOAT)lua_tonumber(L, iIndex); }
// Looks at the type and not at the content, so "2" and "abc" both pass; ToFloat then makes them 2
// and 0.
BOOL IsNumberOrString(lua_State *L, int iIndex) {
  const int iType = lua_type(L, iIndex);
  return iType == LUA_TNUMBER || iType == LUA_TSTRING;
}

// ---- quaternion members, shared by quaternions and placements ----

// Reads member ch of q into the Lua stack; FALSE for no such member.
BOOL PushQuaternionMember(lua_State *L, Quaternion &q, char ch) {
  switch (ch) {
    case 'x': case 'y': case 'z': case 'w': {
      scrToQuaternionForm(q);
      lua_pushnumber(L, ch == 'x' ? q.x : ch == 'y' ? q.y : ch == 'z' ? q.z : q.w);
      return TRUE;
    }
    case 'h': case 'p': case 'b': {
      // A read can rewrite all four floats of q, which is why q is not const. Reading h and then x
      // converts there and back again; reading h, p and b in a row converts at most once.
      scrToAngleForm(q);
      lua_pushnumber(L, ch == 'h' ? q.x : ch == 'p' ? q.y : q.z);
      return TRUE;
    }
  }
  return FALSE;
}

// The conversion must come before the assignment, because it replaces all four floats and would
// overwrite the new one. Setting h on a value in quaternion form first works out its three angles,
// then replaces the heading and keeps pitch and bank. Nothing is normalised after a write to x, y,
// z or w.
BOOL SetQuaternionMember(Quaternion &q, char ch, FLOAT f) {
  switch (ch) {
    case 'x': scrToQuaternionForm(q); q.x = f; return TRUE;
    case 'y': scrToQuaternionForm(q); q.y = f; return TRUE;
    case 'z': scrToQuaternionForm(q); q.z = f; return TRUE;
    case 'w': scrToQuaternionForm(q); q.w = f; return TRUE;
    case 'h': scrToAngleForm(q); q.x = f; return TRUE;
    case 'p': scrToAngleForm(q); q.y = f; return TRUE;
    case 'b': scrToAngleForm(q); q.z = f; return TRUE;
  }
  return FALSE;
}

// The product l * r, in which order matters: with l = (1, 0, 0, 0) and r = (0, 1, 0, 0) only l.x *
// r.y is left, giving z = 1, while the swapped order gives z = -1. Both sides must be in
// quaternion form, or the infinite mark would enter the sums.
Quaternion Hamilton(const Quaternion &l, const Quaternion &r) {
  Quaternion q;
  q.x = l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y;
  q.y = l.w * r.y - l.x * r.z + l.y * r.w + l.z * r.x;
  q.z = l.w * r.z + l.x * r.y - l.y * r.x + l.z * r.w;
  q.w = l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z;
  return q;
}

Quaternion Scaled(const Quaternion &q, FLOAT f) {
  Quaternion r;
  r.x = q.x * f; r.y = q.y * f; r.z = q.z * f; r.w = q.w * f;
  return r;
}

// ---- vectors ----

int VectorIndex(lua_State *L) {
  Vector3f &v = *scrToVector3f(L, 1);
  const char *str = MemberKey(L, 2, 1, 1);
  // An empty key, a longer one or a non-string ends here; a single wrong letter such as "q" gets
  // the other message, at the end.
  if (str == nullptr) RaiseInvalidMember(L, 2);
  switch (str[0]) {
    case 'x': lua_pushnumber(L, v.x); return 1;
    case 'y': lua_pushnumber(L, v.y); return 1;
    case 'z': lua_pushnumber(L, v.z); return 1;
  }
  scrRaiseF(L, "%1 is not a member of Vector3f.\n", QuotedKey(L, 2));
}

int VectorNewIndex(lua_State *L) {
  Vector3f &v = *scrToVector3f(L, 1);
  const char *str = MemberKey(L, 2, 1, 1);
  if (str == nullptr) RaiseInvalidMember(L, 2);
  const FLOAT f = ToFloat(L, 3);
  switch (str[0]) {
    case 'x': v.x = f; return 0;
    case 'y': v.y = f; return 0;
    case 'z': v.z = f; return 0;
  }
  scrRaiseF(L, "%1 is not a member of Vector3f.\n", QuotedKey(L, 2));
}

int VectorAddSub(lua_State *L, BOOL bAdd) {
  const Vector3f *pv1 = scrToVector3f(L, 1);
  const Vector3f *pv2 = scrToVector3f(L, 2);
  if (pv1 == nullptr || pv2 == nullptr) {
    scrRaise(L, bAdd ? "Attempted addition between a Vector3f and some other type.\n"
                     : "Attempted subtraction between a Vector3f and some other type.\n");
  }
  // The sign turns one formula into both operations: for 5 - 3 it computes 5 + -1 * 3 = 2.
  const FLOAT s = bAdd ? 1.0f : -1.0f;
  scrPushVector3f(L, Vector3f(pv1->x + s * pv2->x, pv1->y + s * pv2->y, pv1->z + s * pv2->z));
  return 1;
}
int VectorAdd(lua_State *L) { return VectorAddSub(L, TRUE); }
int VectorSub(lua_State *L) { return VectorAddSub(L, FALSE); }

int VectorMul(lua_State *L) {
  const Vector3f *pv = nullptr;
  int iNumber = 0;
  // The number may stand on either side, so both arrangements are tried. Two vectors fail both
  // tests and raise, as no product of vectors is defined here.
  if ((pv = scrToVector3f(L, 2)) != nullptr && IsNumberOrString(L, 1)) {
    iNumber = 1;
  } else if ((pv = scrToVector3f(L, 1)) != nullptr && IsNumberOrString(L, 2)) {
    iNumber = 2;
  } else {
    scrRaise(L, "Attempted multiplication between a Vector3f and an incompatible type.\n");
  }
  const FLOAT f = ToFloat(L, iNumber);
  scrPushVector3f(L, Vector3f(pv->x * f, pv->y * f, pv->z * f));
  return 1;
}

int VectorDiv(lua_State *L) {
  const Vector3f *pv = scrToVector3f(L, 1);
  if (pv == nullptr) scrRaise(L, "Attempted division with Vector3f.\n");
  if (!IsNumberOrString(L, 2)) scrRaise(L, "Attempted division of Vector3f with an incompatible type.\n");
  // Multiplies by the reciprocal, so a result may differ from a true division in the last bit.
  // Zero is not refused: (2, 0, 0) / 0 gives an infinite x, and NaN for y and z from 0 times
  // infinity.
  const FLOAT r = 1.0f / ToFloat(L, 2);
  scrPushVector3f(L, Vector3f(pv->x * r, pv->y * r, pv->z * r));
  return 1;
}

// Compares the floats exactly, with no tolerance, so a vector holding a NaN is not equal even to
// itself. An operand of another kind gives false and no error.
int VectorEq(lua_State *L) {
  const Vector3f *pv1 = scrToVector3f(L, 1);
  const Vector3f *pv2 = scrToVector3f(L, 2);
  lua_pushboolean(L, pv1 != nullptr && pv2 != nullptr && pv1->x == pv2->x && pv1->y == pv2->y && pv1->z == pv2->z);
  return 1;
}

// ---- quaternions ----

int QuaternionIndex(lua_State *L) {
  Quaternion &q = *scrToQuaternion(L, 1);
  const char *str = MemberKey(L, 2, 1, 1);
  if (str == nullptr) RaiseInvalidMember(L, 2);
  // FALSE means nothing was pushed and q was left as it was, so the error below starts from an
  // unchanged value.
  if (PushQuaternionMember(L, q, str[0])) return 1;
  scrRaiseF(L, "%1 is not a member of Quaternion4f.\n", QuotedKey(L, 2));
}

int QuaternionNewIndex(lua_State *L) {
  Quaternion &q = *scrToQuaternion(L, 1);
  const char *str = MemberKey(L, 2, 1, 1);
  if (str == nullptr) RaiseInvalidMember(L, 2);
  if (SetQuaternionMember(q, str[0], ToFloat(L, 3))) return 0;
  scrRaiseF(L, "%1 is not a member of Quaternion4f.\n", QuotedKey(L, 2));
}

int QuaternionAddSub(lua_State *L, BOOL bAdd) {
  Quaternion *pq1 = scrToQuaternion(L, 1);
  Quaternion *pq2 = scrToQuaternion(L, 2);
  if (pq1 == nullptr || pq2 == nullptr) {
    scrRaise(L, bAdd ? "Attempted addition between a Quaternion4f and some other type.\n"
                     : "Attempted subtraction between a Quaternion4f and some other type.\n");
  }
  // Angles cannot be added component by component to x, y, z and w, so both operands change form
  // first. When both are the same object the second call finds nothing to do.
  scrToQuaternionForm(*pq1);
  scrToQuaternionForm(*pq2);
  const FLOAT s = bAdd ? 1.0f : -1.0f;
  scrPushQuaternion(L, Quaternion(pq1->x + s * pq2->x, pq1->y + s * pq2->y, pq1->z + s * pq2->z, pq1->w + s * pq2->w));
  return 1;
}
int QuaternionAdd(lua_State *L) { return QuaternionAddSub(L, TRUE); }
int QuaternionSub(lua_State *L) { return QuaternionAddSub(L, FALSE); }

int QuaternionMul(lua_State *L) {
  Quaternion *pqRight = scrToQuaternion(L, 2);
  // The right operand decides the path: a quaternion there allows a quaternion or a number on the
  // left, a number there needs a quaternion on the left. Thus 2 * q and q * 2 both scale, while q1
  // * q2 goes to Hamilton with the left operand first.
  if (pqRight != nullptr) {
    scrToQuaternionForm(*pqRight);
    Quaternion *pqLeft = scrToQuaternion(L, 1);
    if (pqLeft != nullptr) {
      scrToQuaternionForm(*pqLeft);
      scrPushQuaternion(L, Hamilton(*pqLeft, *pqRight));
      return 1;
    }
    if (IsNumberOrString(L, 1)) {
      scrPushQuaternion(L, Scaled(*pqRight, ToFloat(L, 1)));
      return 1;
    }
  } else if (IsNumberOrString(L, 2)) {
    Quaternion *pqLeft = scrToQuaternion(L, 1);
    if (pqLeft != nullptr) {
      scrToQuaternionForm(*pqLeft);
      scrPushQuaternion(L, Scaled(*pqLeft, ToFloat(L, 2)));
      return 1;
    }
  }
  scrRaise(L, "Attempted multiplication between a Quaternion4f and an incompatible type.\n");
}

int QuaternionDiv(lua_State *L) {
  Quaternion *pq = scrToQuaternion(L, 1);
  if (pq == nullptr) scrRaise(L, "Attempted division with Quaternion4f.\n");
  if (!IsNumberOrString(L, 2)) scrRaise(L, "Attempted division of Quaternion4f with an incompatible type.\n");
  scrToQuaternionForm(*pq);
  // Scales all four components by the reciprocal; the result is not normalised.
  scrPushQuaternion(L, Scaled(*pq, 1.0f / ToFloat(L, 2)));
  return 1;
}

int QuaternionUnm(lua_State *L) {
  Quaternion *pq = scrToQuaternion(L, 1);
  // Returns no result for another kind of value, where the binary operators raise.
  if (pq == nullptr) return 0;
  scrToQuaternionForm(*pq);
  // Negates w as well, so the result is the same rotation as the operand and not its inverse.
  scrPushQuaternion(L, Quaternion(-pq->x, -pq->y, -pq->z, -pq->w));
  return 1;
}

// Brings both to one form so that an angle-form value can equal a quaternion-form one. The
// comparison is by component: q and -q turn alike but are unequal here.
BOOL QuaternionsEqual(Quaternion &q1, Quaternion &q2) {
  scrToQuaternionForm(q1);
  scrToQuaternionForm(q2);
  return q1.x == q2.x && q1.y == q2.y && q1.z == q2.z && q1.w == q2.w;
}

int QuaternionEq(lua_State *L) {
  Quaternion *pq1 = scrToQuaternion(L, 1);
  Quaternion *pq2 = scrToQuaternion(L, 2);
  lua_pushboolean(L, pq1 != nullptr && pq2 != nullptr && QuaternionsEqual(*pq1, *pq2));
  return 1;
}

// ---- placements ----

const char *const astrQuatVectMethods[][2] = {{"GetVect", "_DR_QUATVECT_GETVECT"},
                                              {"SetVect", "_DR_QUATVECT_SETVECT"},
                                              {"GetQuat", "_DR_QUATVECT_GETQUAT"},
                                              {"SetQuat", "_DR_QUATVECT_SETQUAT"}};

int QuatVectIndex(lua_State *L) {
  QuatVect &qv = *scrToQuatVect(L, 1);
  size_t ct = 0;
  // There is no upper limit on the length because method names are longer than the two letters of
  // a member such as "qh" or "vx".
  const char *str = MemberKey(L, 2, 2, (size_t)-1);
  if (str == nullptr) RaiseInvalidMember(L, 2);
  lua_tolstring(L, 2, &ct);
  // Methods are looked up by name before the two-letter members. What is pushed is the registry's
  // entry, so scrRegisterQuatVectMethods must have run for a script to get a function.
  for (const auto &astrMethod : astrQuatVectMethods) {
    if (strcmp(str, astrMethod[0]) == 0) {
      lua_getfield(L, LUA_REGISTRYINDEX, astrMethod[1]);
      return 1;
    }
  }
  // The first letter chooses the half of the placement and the second its member: "qh" reads the
  // heading and may put the stored quaternion into angle form, "vx" reads the vector's x.
  if (ct == 2 && str[0] == 'q' && PushQuaternionMember(L, qv.q, str[1])) return 1;
  if (ct == 2 && str[0] == 'v') {
    switch (str[1]) {
      case 'x': lua_pushnumber(L, qv.v.x); return 1;
      case 'y': lua_pushnumber(L, qv.v.y); return 1;
      case 'z': lua_pushnumber(L, qv.v.z); return 1;
    }
  }
  scrRaiseF(L, "%1 is not a member of QuatVect.\n", QuotedKey(L, 2));
}

int QuatVectNewIndex(lua_State *L) {
  QuatVect &qv = *scrToQuatVect(L, 1);
  // Exactly two characters are accepted, so a method name such as "GetVect" cannot be assigned to
  // and is reported as an invalid member name.
  const char *str = MemberKey(L, 2, 2, 2);
  if (str == nullptr) RaiseInvalidMember(L, 2);
  const FLOAT f = ToFloat(L, 3);
  if (str[0] == 'q' && SetQuaternionMember(qv.q, str[1], f)) return 0;
  if (str[0] == 'v') {
    switch (str[1]) {
      case 'x': qv.v.x = f; return 0;
      case 'y': qv.v.y = f; return 0;
      case 'z': qv.v.z = f; return 0;
    }
  }
  scrRaiseF(L, "%1 is not a member of QuatVect.\n", QuotedKey(L, 2));
}

int QuatVectMul(lua_State *L) {
  QuatVect *pl = scrToQuatVect(L, 1);
  QuatVect *pr = scrToQuatVect(L, 2);
  if (pl == nullptr || pr == nullptr) scrRaise(L, "Attempted multiplication between a QuatVect and some other type.\n");
  // Has to precede the matrix, which reads x, y, z and w through the reference q.
  scrToQuaternionForm(pl->q);
  scrToQuaternionForm(pr->q);
  const Quaternion &q = pl->q;
  const Vector3f &p = pr->v;
  // The rotation of the left quaternion, not normalised.
  const FLOAT m00 = 1 - 2 * (q.y * q.y + q.z * q.z), m01 = 2 * (q.x * q.y - q.z * q.w), m02 = 2 * (q.x * q.z + q.y * q.w);
  const FLOAT m10 = 2 * (q.x * q.y + q.z * q.w), m11 = 1 - 2 * (q.x * q.x + q.z * q.z), m12 = 2 * (q.y * q.z - q.x * q.w);
  const FLOAT m20 = 2 * (q.x * q.z - q.y * q.w), m21 = 2 * (q.y * q.z + q.x * q.w), m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  QuatVect qv;
  qv.q = Hamilton(pl->q, pr->q);
  // The right vector is turned by the left rotation and then moved by the left vector. With the
  // left quaternion (0, 0, 1, 0), m00 and m11 are -1 and m22 is 1; a left vector (5, 0, 0) and a
  // right one (1, 0, 0) give 5 - 1 = 4, so (4, 0, 0).
  qv.v = Vector3f(pl->v.x + m00 * p.x + m01 * p.y + m02 * p.z, pl->v.y + m10 * p.x + m11 * p.y + m12 * p.z,
                  pl->v.z + m20 * p.x + m21 * p.y + m22 * p.z);
  scrPushQuatVect(L, qv);
  return 1;
}

int QuatVectEq(lua_State *L) {
  QuatVect *pl = scrToQuatVect(L, 1);
  QuatVect *pr = scrToQuatVect(L, 2);
  // The null tests must stay in front: they guard the dereferences that follow, and the
  // quaternions are converted only once both operands are placements.
  lua_pushboolean(L, pl != nullptr && pr != nullptr && QuaternionsEqual(pl->q, pr->q) && pl->v.x == pr->v.x &&
                       pl->v.y == pr->v.y && pl->v.z == pr->v.z);
  return 1;
}

QuatVect &SelfQuatVect(lua_State *L, const char *strMethod) {
  QuatVect *pqv = scrToQuatVect(L, 1);
  if (pqv == nullptr) {
    scrRaiseF(L, "Error in %1 function call ! self parameter is not properly set! (Did you use '.' instead of ':'?", strMethod);
  }
  return *pqv;
}

// Hands out a copy, so a script that changes the returned vector leaves the placement alone; it
// has to pass the vector back through SetVect.
int QuatVectGetVect(lua_State *L) {
  scrPushVector3f(L, SelfQuatVect(L, "GetVect").v);
  return 1;
}
int QuatVectSetVect(lua_State *L) {
  QuatVect &qv = SelfQuatVect(L, "SetVect");
  const Vector3f *pv = scrToVector3f(L, 2);
  if (pv == nullptr) scrRaise(L, "SetVect - invalid argument! Vector3f expected.");
  qv.v = *pv;
  return 0;
}
int QuatVectGetQuat(lua_State *L) {
  scrPushQuaternion(L, SelfQuatVect(L, "GetQuat").q);
  return 1;
}
int QuatVectSetQuat(lua_State *L) {
  QuatVect &qv = SelfQuatVect(L, "SetQuat");
  const Quaternion *pq = scrToQuaternion(L, 2);
  if (pq == nullptr) scrRaise(L, "SetQuat - invalid argument! Quaternion4f expected.");
  // Copies all four floats, the mark included, so the placement takes over the form of the
  // argument and later shares nothing with it.
  qv.q = *pq;
  return 0;
}

struct SMetamethod {
  const char *mm_strName;
  lua_CFunction mm_pf;
};

// An existing table is filled again and not replaced. Values already made carry that very table,
// and ToKind compares identity, so a new table would make them unrecognisable.
void CreateMetatable(lua_State *L, const char *strName, const SMetamethod *amm, INDEX ct) {
  lua_getfield(L, LUA_REGISTRYINDEX, strName);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    // A second reference is needed because lua_setfield pops one, and the table must stay on top
    // for the entries below.
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, strName);
  }
  for (INDEX i = 0; i < ct; i++) {
    lua_pushstring(L, amm[i].mm_strName);
    lua_pushcfunction(L, amm[i].mm_pf);
    lua_rawset(L, -3);
  }
  // Persisted by their bytes, in whichever form they are.
  lua_pushstring(L, "__persist");
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

}  // namespace

void scrToQuaternionForm(Quaternion &q) {
  // Makes the call harmless on a value already converted, so callers need not check the form
  // themselves.
  if (!IsAngleForm(q)) return;
  q = mthAnglesToQuaternion(Vector3f(q.x, q.y, q.z));
}

void scrToAngleForm(Quaternion &q) {
  if (IsAngleForm(q)) return;
  const Vector3f vAngles = mthQuaternionToAngles(q);
  // Heading, pitch and bank take the places of x, y and z. The mark must go in together with them,
  // or the angles would be read as quaternion components.
  q = Quaternion(vAngles.x, vAngles.y, vAngles.z, fAngleMark);
}

// An operator absent from a list is not defined for that kind: vectors have no unary minus, and
// placements have only multiplication and equality. The counts come from the arrays, so a new
// entry needs no other change.
void scrCreateMathMetatables(lua_State *L) {
  static const SMetamethod ammVector[] = {{"__index", VectorIndex}, {"__newindex", VectorNewIndex}, {"__add", VectorAdd},
                                          {"__sub", VectorSub},     {"__mul", VectorMul},           {"__div", VectorDiv},
                                          {"__eq", VectorEq}};
  static const SMetamethod ammQuaternion[] = {
    {"__index", QuaternionIndex}, {"__newindex", QuaternionNewIndex}, {"__add", QuaternionAdd}, {"__sub", QuaternionSub},
    {"__mul", QuaternionMul},     {"__div", QuaternionDiv},           {"__unm", QuaternionUnm}, {"__eq", QuaternionEq}};
  static const SMetamethod ammQuatVect[] = {
    {"__index", QuatVectIndex}, {"__newindex", QuatVectNewIndex}, {"__mul", QuatVectMul}, {"__eq", QuatVectEq}};
  CreateMetatable(L, SCR_MT_VECTOR, ammVector, sizeof(ammVector) / sizeof(ammVector[0]));
  CreateMetatable(L, SCR_MT_QUATERNION, ammQuaternion, sizeof(ammQuaternion) / sizeof(ammQuaternion[0]));
  CreateMetatable(L, SCR_MT_QUATVECT, ammQuatVect, sizeof(ammQuatVect) / sizeof(ammQuatVect[0]));
}

// The registry names must match those in astrQuatVectMethods letter for letter, since
// QuatVectIndex finds the functions through them.
void scrRegisterQuatVectMethods(lua_State *L) {
  lua_pushcfunction(L, QuatVectGetVect);
  lua_setfield(L, LUA_REGISTRYINDEX, "_DR_QUATVECT_GETVECT");
  lua_pushcfunction(L, QuatVectSetVect);
  lua_setfield(L, LUA_REGISTRYINDEX, "_DR_QUATVECT_SETVECT");
  lua_pushcfunction(L, QuatVectGetQuat);
  lua_setfield(L, LUA_REGISTRYINDEX, "_DR_QUATVECT_GETQUAT");
  lua_pushcfunction(L, QuatVectSetQuat);
  lua_setfield(L, LUA_REGISTRYINDEX, "_DR_QUATVECT_SETQUAT");
}

void scrPushVector3f(lua_State *L, const Vector3f &v) {
  void *pv = PushNew(L, sizeof(Vector3f), SCR_MT_VECTOR);
  // The bytes are the entire value, and none of the metatables has a __gc entry. A field that
  // owned memory could therefore neither be copied this way nor be released when Lua collects the
  // userdata.
  if (pv != nullptr) memcpy(pv, &v, sizeof(v));
}
void scrPushQuaternion(lua_State *L, const Quaternion &q) {
  void *pv = PushNew(L, sizeof(Quaternion), SCR_MT_QUATERNION);
  if (pv != nullptr) memcpy(pv, &q, sizeof(q));
}
void scrPushQuatVect(lua_State *L, const QuatVect &qv) {
  void *pv = PushNew(L, sizeof(QuatVect), SCR_MT_QUATVECT);
  if (pv != nullptr) memcpy(pv, &qv, sizeof(qv));
}

Vector3f *scrToVector3f(lua_State *L, int iIndex) { return static_cast<Vector3f *>(ToKind(L, iIndex, SCR_MT_VECTOR)); }
Quaternion *scrToQuaternion(lua_State *L, int iIndex) {
  return static_cast<Quaternion *>(ToKind(L, iIndex, SCR_MT_QUATERNION));
}
QuatVect *scrToQuatVect(lua_State *L, int iIndex) { return static_cast<QuatVect *>(ToKind(L, iIndex, SCR_MT_QUATVECT)); }
