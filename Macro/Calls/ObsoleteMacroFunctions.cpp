/*
 * Keeps old macro programs working by giving each outdated helper a C++ function that logs its
 * warning and then returns the computed result. Inputs are taken by value or const reference and
 * results are new values, so a setter changes nothing in place. Angles are in degrees for the
 * caller but in radians for the math library, and two local helpers convert on the way in and out.
 * The axis and angle accessors share templates that pick both the component and the warning text
 * by one index. The table at the end exposes the functions to macros.
 */
#include "Macro/Calls/ObsoleteMacroFunctions.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <climits>
#include <cmath>

namespace {

// Multiplies by pi, then by 1/180 written as a constant: 180 gives about 3.14159.
FLOAT DegreesToRadians(FLOAT fDegrees) { return fDegrees * 3.1415927f * 0.0055555557f; }
// The reverse, with 1/pi as the constant: 3.14159 gives about 180.
FLOAT RadiansToDegrees(FLOAT fRadians) { return fRadians * 180.0f * 0.31830987f; }

// Gives heading, pitch and bank in x, y and z, converted one by one because mthQuaternionToAngles
// answers in radians.
Vector3f AnglesInDegrees(const Quaternion &q) {
  const Vector3f vRadians = mthQuaternionToAngles(q);
  return Vector3f(RadiansToDegrees(vRadians.x), RadiansToDegrees(vRadians.y), RadiansToDegrees(vRadians.z));
}

// Counterpart of AnglesInDegrees; expects the same heading, pitch, bank order in x, y, z.
Quaternion QuaternionFromDegrees(const Vector3f &vDegrees) {
  return mthAnglesToQuaternion(
    Vector3f(DegreesToRadians(vDegrees.x), DegreesToRadians(vDegrees.y), DegreesToRadians(vDegrees.z)));
}

}  // namespace

FLOAT macAbsF(FLOAT f) {
  conWarningF("macAbsF function is obsolete, you should use mthAbsF function instead");
  return std::fabs(f);
}

INDEX macDivI(INDEX iA, INDEX iB) {
  conWarningF("macDivI function is obsolete, you should use mthTruncF(x/y) instead");
  // Neither case may trap: no quotient for 0, and the one that overflows
  // wraps to itself.
  if (iB == 0) return 0;
  if (iA == INT_MIN && iB == -1) return INT_MIN;
  // C++ division drops the fraction toward zero: -7 by 2 gives -3.
  return iA / iB;
}

INDEX macModI(INDEX iA, INDEX iB) {
  conWarningF("macModI function is obsolete, you should use modulo operator (%) instead");
  // Every integer divides evenly by -1, so 0 is the true remainder; answering early also avoids
  // INT_MIN % -1, which is undefined in C++ because its quotient overflows.
  if (iB == 0 || iB == -1) return 0;
  // The remainder takes the sign of iA: -7 by 2 gives -1, which agrees with macDivI since -3 * 2 -
  // 1 = -7.
  return iA % iB;
}

Vector3f macV3f(FLOAT fX, FLOAT fY, FLOAT fZ) {
  conWarningF("macV3f function is obsolete, you should use mthVector3f function instead");
  return Vector3f(fX, fY, fZ);
}

Quaternion macQ(FLOAT fHeading, FLOAT fPitch, FLOAT fBank) {
  conWarningF("macQ function is obsolete, you should use mthHPBToQuaternion function instead");
  return QuaternionFromDegrees(Vector3f(fHeading, fPitch, fBank));
}

QuatVect macQV(const Quaternion &q, const Vector3f &v) {
  conWarningF("macQV function is obsolete, you should use mthQuatVect function instead");
  return QuatVect(q, v);
}

namespace {

// Components are numbered x, y, z (heading, pitch, bank for angles).
FLOAT &Component(Vector3f &v, INDEX i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Indexed by the template argument of the accessors below, so the order in this table and the next
// three must match Component: 0 for x or heading, 1 for y or pitch, 2 for z or bank.
const char *const _astrGetAxisWarnings[3] = {
  "macGetX function is obsolete, you should simply access the x member instead",
  "macGetY function is obsolete, you should simply access the y member instead",
  "macGetZ function is obsolete, you should simply access the z member instead",
};
const char *const _astrSetAxisWarnings[3] = {
  "macSetX function is obsolete, you should simply set the x member instead",
  "macSetY function is obsolete, you should simply set the y member instead",
  "macSetZ function is obsolete, you should simply set the z member instead",
};
const char *const _astrGetAngleWarnings[3] = {
  "macGetH function is obsolete, you should simply access the h member instead",
  "macGetP function is obsolete, you should simply access the p member instead",
  "macGetB function is obsolete, you should simply access the b member instead",
};
const char *const _astrSetAngleWarnings[3] = {
  "macSetH function is obsolete, you should simply set the h member instead",
  "macSetP function is obsolete, you should simply set the p member instead",
  "macSetB function is obsolete, you should simply set the b member instead",
};

template<INDEX iAxis> FLOAT GetAxis(const Vector3f &v) {
  conWarningF(_astrGetAxisWarnings[iAxis]);
  // Component needs a writable vector, so the const argument is copied first.
  Vector3f vCopy = v;
  return Component(vCopy, iAxis);
}

template<INDEX iAxis> Vector3f SetAxis(const Vector3f &v, FLOAT f) {
  conWarningF(_astrSetAxisWarnings[iAxis]);
  // Works on a copy: axis 1 of (1, 2, 3) set to 9 returns (1, 9, 3) and leaves v as it was.
  Vector3f vNew = v;
  Component(vNew, iAxis) = f;
  return vNew;
}

template<INDEX iAngle> FLOAT GetAngle(const Quaternion &q) {
  conWarningF(_astrGetAngleWarnings[iAngle]);
  // All three angles are worked out to read one, so a caller that needs several converts less
  // often with macGetHPB.
  Vector3f v = AnglesInDegrees(q);
  return Component(v, iAngle);
}

// The rotation's angles with one replaced, converted back.
template<INDEX iAngle> Quaternion SetAngle(const Quaternion &q, FLOAT fDegrees) {
  conWarningF(_astrSetAngleWarnings[iAngle]);
  // A quaternion has no separate angle to overwrite, hence the round trip: angles (10, 20, 30)
  // with heading set to 90 are rebuilt from (90, 20, 30). The two kept angles pass through float
  // conversions and can shift by rounding.
  Vector3f v = AnglesInDegrees(q);
  Component(v, iAngle) = fDegrees;
  return QuaternionFromDegrees(v);
}

}  // namespace

// Each wrapper fixes the template index, giving a plain function that the table below can
// register.
FLOAT macGetX(const Vector3f &v) { return GetAxis<0>(v); }
FLOAT macGetY(const Vector3f &v) { return GetAxis<1>(v); }
FLOAT macGetZ(const Vector3f &v) { return GetAxis<2>(v); }
Vector3f macSetX(const Vector3f &v, FLOAT f) { return SetAxis<0>(v, f); }
Vector3f macSetY(const Vector3f &v, FLOAT f) { return SetAxis<1>(v, f); }
Vector3f macSetZ(const Vector3f &v, FLOAT f) { return SetAxis<2>(v, f); }

// Logs once for all three angles, where separate calls to macGetH, macGetP and macGetB would each
// log.
Vector3f macGetHPB(const Quaternion &q) {
  conWarningF("macGetHPB function is obsolete, you should simply access the h, p and b members instead");
  return AnglesInDegrees(q);
}

FLOAT macGetH(const Quaternion &q) { return GetAngle<0>(q); }
FLOAT macGetP(const Quaternion &q) { return GetAngle<1>(q); }
FLOAT macGetB(const Quaternion &q) { return GetAngle<2>(q); }
Quaternion macSetH(const Quaternion &q, FLOAT fDegrees) { return SetAngle<0>(q, fDegrees); }
Quaternion macSetP(const Quaternion &q, FLOAT fDegrees) { return SetAngle<1>(q, fDegrees); }
Quaternion macSetB(const Quaternion &q, FLOAT fDegrees) { return SetAngle<2>(q, fDegrees); }

Quaternion macGetQ(const QuatVect &qv) {
  conWarningF("macGetQ function is obsolete, you should simply call the GetQuat member function instead");
  return qv.q;
}

Vector3f macGetV(const QuatVect &qv) {
  conWarningF("macGetV function is obsolete, you should simply call the GetVect member function instead");
  return qv.v;
}

// Only the rotation is replaced; the vector part is carried over from qv.
QuatVect macSetQ(const QuatVect &qv, const Quaternion &q) {
  conWarningF("macSetQ function is obsolete, you should simply call the SetQuat member function instead");
  return QuatVect(q, qv.v);
}

// The mirror of macSetQ: the result keeps the rotation of qv and takes v as its vector.
QuatVect macSetV(const QuatVect &qv, const Vector3f &v) {
  conWarningF("macSetV function is obsolete, you should simply call the SetVect member function instead");
  return QuatVect(qv.q, v);
}

namespace {

// Argument lists are shared by functions with the same parameters. Entries must follow the C++
// parameter order, and types go by their reflection names, so Quaternion appears as Quaternion4f.
constexpr SDeclArgument _adaFloat[] = {{"FLOAT", "f"}};
constexpr SDeclArgument _adaTwoInts[] = {{"INDEX", "iA"}, {"INDEX", "iB"}};
constexpr SDeclArgument _adaThreeFloats[] = {{"FLOAT", "fX"}, {"FLOAT", "fY"}, {"FLOAT", "fZ"}};
constexpr SDeclArgument _adaAngles[] = {{"FLOAT", "fHeading"}, {"FLOAT", "fPitch"}, {"FLOAT", "fBank"}};
constexpr SDeclArgument _adaQuatAndVector[] = {{"Quaternion4f", "q"}, {"Vector3f", "v"}};
constexpr SDeclArgument _adaVector[] = {{"Vector3f", "v"}};
constexpr SDeclArgument _adaVectorAndFloat[] = {{"Vector3f", "v"}, {"FLOAT", "f"}};
constexpr SDeclArgument _adaQuat[] = {{"Quaternion4f", "q"}};
constexpr SDeclArgument _adaQuatAndDegrees[] = {{"Quaternion4f", "q"}, {"FLOAT", "fDegrees"}};
constexpr SDeclArgument _adaPlacement[] = {{"QuatVect", "qv"}};
constexpr SDeclArgument _adaPlacementAndQuat[] = {{"QuatVect", "qv"}, {"Quaternion4f", "q"}};
constexpr SDeclArgument _adaPlacementAndVector[] = {{"QuatVect", "qv"}, {"Vector3f", "v"}};

// One registered function: its type at index i, its global after it. Old
// macro programs call them: open to level content.
#define MAC_OBSOLETE(i, Function, strName, strResult, adaArguments)                            \
  mdFunctionType<&Function, adaArguments>(i, "", strName, strResult).Flags(DTF_WORLDDATA),     \
  mdFunctionGlobal<&Function>(strName, i)

// The index ties a function's type to its global, so each must stay unique within the table, as 0
// to 22 are here.
constexpr SDeclRecord _adrObsoleteMacroFunctions[] = {
  MAC_OBSOLETE(0, macAbsF, "AbsF", "FLOAT", _adaFloat),
  MAC_OBSOLETE(1, macDivI, "DivI", "INDEX", _adaTwoInts),
  MAC_OBSOLETE(2, macModI, "ModI", "INDEX", _adaTwoInts),
  MAC_OBSOLETE(3, macV3f, "V3f", "Vector3f", _adaThreeFloats),
  MAC_OBSOLETE(4, macQ, "Q", "Quaternion4f", _adaAngles),
  MAC_OBSOLETE(5, macQV, "QV", "QuatVect", _adaQuatAndVector),
  MAC_OBSOLETE(6, macGetX, "GetX", "FLOAT", _adaVector),
  MAC_OBSOLETE(7, macGetY, "GetY", "FLOAT", _adaVector),
  MAC_OBSOLETE(8, macGetZ, "GetZ", "FLOAT", _adaVector),
  MAC_OBSOLETE(9, macSetX, "SetX", "Vector3f", _adaVectorAndFloat),
  MAC_OBSOLETE(10, macSetY, "SetY", "Vector3f", _adaVectorAndFloat),
  MAC_OBSOLETE(11, macSetZ, "SetZ", "Vector3f", _adaVectorAndFloat),
  MAC_OBSOLETE(12, macGetHPB, "GetHPB", "Vector3f", _adaQuat),
  MAC_OBSOLETE(13, macGetH, "GetH", "FLOAT", _adaQuat),
  MAC_OBSOLETE(14, macGetP, "GetP", "FLOAT", _adaQuat),
  MAC_OBSOLETE(15, macGetB, "GetB", "FLOAT", _adaQuat),
  MAC_OBSOLETE(16, macSetH, "SetH", "Quaternion4f", _adaQuatAndDegrees),
  MAC_OBSOLETE(17, macSetP, "SetP", "Quaternion4f", _adaQuatAndDegrees),
  MAC_OBSOLETE(18, macSetB, "SetB", "Quaternion4f", _adaQuatAndDegrees),
  MAC_OBSOLETE(19, macGetQ, "GetQ", "Quaternion4f", _adaPlacement),
  MAC_OBSOLETE(20, macGetV, "GetV", "Vector3f", _adaPlacement),
  MAC_OBSOLETE(21, macSetQ, "SetQ", "QuatVect", _adaPlacementAndQuat),
  MAC_OBSOLETE(22, macSetV, "SetV", "QuatVect", _adaPlacementAndVector),
};

#undef MAC_OBSOLETE

}  // namespace

MD_DECLARE_BLOCK("Engine", "Macro/Calls/ObsoleteFunctions", _adrObsoleteMacroFunctions);
