// The Vector3f, Quaternion and QuatVect kinds.

#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Log/Log.h"
#include <numbers>

namespace {

// About 57.2958, so an angle of 1.5708 radians becomes 90 degrees.
constexpr FLOAT RAD_TO_DEG = 180.0f / std::numbers::pi_v<FLOAT>;

CVariantImp *NewVector(const Vector3f &v) { return mdNewVariantImp<CVariantImpV3f>(v); }

// A number of the INDEX or FLOAT kind as a float.
BOOL GetNumber(const CVariantImp *pvi, FLOAT &f) {
  // Leaves f untouched when it returns FALSE, so callers must test the result before using it.
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pvi)) {
    f = pvf->vi_fValue;
    return TRUE;
  }
  if (const CVariantImpINDEX *pvn = mdAsVariantKind<CVariantImpINDEX>(pvi)) {
    // Integers beyond 24 bits are rounded: 16777217 becomes 16777216.
    f = (FLOAT)pvn->vi_iValue;
    return TRUE;
  }
  return FALSE;
}

// Heading, pitch and bank of a rotation in degrees.
Vector3f AnglesInDegrees(const Quaternion &q) { return mthQuaternionToAngles(q) * RAD_TO_DEG; }

// Logs the refusal of a kind that has no such operation.
CVariantImp *Refuse(const char *strMessage) {
  // The null result tells the caller there is no value, unlike the base class, whose defaults
  // return a new Void and log nothing.
  conError("%1\n", strMessage);
  return nullptr;
}

}  // namespace

// ---- Vector3f ----

CVariantImp *CVariantImpV3f::Negate(void) const { return NewVector(-vi_vValue); }

CVariantImp *CVariantImpV3f::Add(const CVariantImp *pviOther) const {
  const CVariantImpV3f *pvv = mdAsVariantKind<CVariantImpV3f>(pviOther);
  // Only another vector can be added; a number gives null, without a log entry.
  return pvv != nullptr ? NewVector(vi_vValue + pvv->vi_vValue) : nullptr;
}

CVariantImp *CVariantImpV3f::Subtract(const CVariantImp *pviOther) const {
  const CVariantImpV3f *pvv = mdAsVariantKind<CVariantImpV3f>(pviOther);
  return pvv != nullptr ? NewVector(vi_vValue - pvv->vi_vValue) : nullptr;
}

CVariantImp *CVariantImpV3f::Multiply(const CVariantImp *pviOther) const {
  FLOAT f = 0.0f;
  // Scales by a number on the right: (1, 2, 3) times an INDEX of 2 gives (2, 4, 6). A vector on
  // the right gives null, as no vector product is defined here.
  return GetNumber(pviOther, f) ? NewVector(vi_vValue * f) : nullptr;
}

CVariantImp *CVariantImpV3f::Divide(const CVariantImp *pviOther) const {
  FLOAT f = 0.0f;
  // Multiplies by the reciprocal, so (2, 4, 6) divided by 2 is scaled by 0.5 to (1, 2, 3). For
  // divisors whose reciprocal is inexact, the last digit can differ from a true division.
  return GetNumber(pviOther, f) ? NewVector(vi_vValue * (1.0f / f)) : nullptr;
}

BOOL CVariantImpV3f::IsEqual(const CVariantImp *pviOther) const {
  if (const CVariantImpV3f *pvv = mdAsVariantKind<CVariantImpV3f>(pviOther)) return vi_vValue == pvv->vi_vValue;
  // Against a FLOAT the length is compared, exactly and without tolerance: (3, 4, 0) equals 5.0.
  // An INDEX of 5 is not equal, since this test does not go through GetNumber.
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return Length(vi_vValue) == pvf->vi_fValue;
  return FALSE;
}

BOOL CVariantImpV3f::IsGreater(const CVariantImp *pviOther) const {
  // Orders by length, which does not agree with IsEqual: (3, 4, 0) and (0, 0, 5) are both of
  // length 5, so neither is greater, yet they are not equal.
  if (const CVariantImpV3f *pvv = mdAsVariantKind<CVariantImpV3f>(pviOther)) return Length(vi_vValue) > Length(pvv->vi_vValue);
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return Length(vi_vValue) > pvf->vi_fValue;
  return FALSE;
}

CDataType *CVariantImpV3f::GetValueDataType(void) const { return mdFindDataTypeByName("Vector3f"); }

CString CVariantImpV3f::ToString(void) const {
  return CString::PrintF("%1, %2, %3", vi_vValue.x, vi_vValue.y, vi_vValue.z);
}

// ---- Quaternion ----

CVariantImp *CVariantImpQ::Negate(void) const { return Refuse("Quaternion variant can't perform negation"); }
// Refused before the operand is looked at, so even a missing one is logged.
CVariantImp *CVariantImpQ::Add(const CVariantImp *) const { return Refuse("Quaternion variant can't perform adding"); }
CVariantImp *CVariantImpQ::Subtract(const CVariantImp *) const { return Refuse("Quaternion variant can't perform subtraction"); }
CVariantImp *CVariantImpQ::Divide(const CVariantImp *) const { return Refuse("Quaternion variant can't perform division"); }

CVariantImp *CVariantImpQ::Multiply(const CVariantImp *pviOther) const {
  // The order matters, as quaternion products do not commute: this rotation is the left factor.
  if (const CVariantImpQ *pvq = mdAsVariantKind<CVariantImpQ>(pviOther)) return mdNewVariantImp<CVariantImpQ>(vi_qValue * pvq->vi_qValue);
  // A vector stands for heading, pitch and bank.
  if (const CVariantImpV3f *pvv = mdAsVariantKind<CVariantImpV3f>(pviOther)) {
    // The angles go in unscaled, whereas ToString converts to degrees, so its printed numbers are
    // not the ones to pass here.
    return mdNewVariantImp<CVariantImpQ>(vi_qValue * mthAnglesToQuaternion(pvv->vi_vValue));
  }
  // Other kinds give null without a log entry, unlike the refused operations above.
  return nullptr;
}

BOOL CVariantImpQ::IsEqual(const CVariantImp *pviOther) const {
  const CVariantImpQ *pvq = mdAsVariantKind<CVariantImpQ>(pviOther);
  return pvq != nullptr && vi_qValue == pvq->vi_qValue;
}

BOOL CVariantImpQ::IsGreater(const CVariantImp *) const {
  // Called for its log entry only; the null it returns has no use in a comparison.
  Refuse("Quaternion variant doesn't have \"is greater\" operator");
  return FALSE;
}

CDataType *CVariantImpQ::GetValueDataType(void) const { return mdFindDataTypeByName("Quaternion4f"); }

CString CVariantImpQ::ToString(void) const {
  // The text shows angles in degrees, not the four components of the quaternion.
  const Vector3f vAngles = AnglesInDegrees(vi_qValue);
  return CString::PrintF("%1, %2, %3", vAngles.x, vAngles.y, vAngles.z);
}

// ---- QuatVect ----

CVariantImp *CVariantImpQV::Negate(void) const { return Refuse("QuatVect variant can't perform negation"); }
CVariantImp *CVariantImpQV::Add(const CVariantImp *) const { return Refuse("QuatVect variant can't perform adding"); }
CVariantImp *CVariantImpQV::Subtract(const CVariantImp *) const { return Refuse("QuatVect variant can't perform subtraction"); }
CVariantImp *CVariantImpQV::Divide(const CVariantImp *) const { return Refuse("QuatVect variant can't perform division"); }

CVariantImp *CVariantImpQV::Multiply(const CVariantImp *pviOther) const {
  const CVariantImpQV *pvqv = mdAsVariantKind<CVariantImpQV>(pviOther);
  if (pvqv == nullptr) return nullptr;
  const QuatVect &qvThis = vi_qvValue;
  const QuatVect &qvOther = pvqv->vi_qvValue;
  // The composed rotation, normalised; the identity when it has no length.
  Quaternion q = qvThis.q * qvOther.q;
  // Normalising keeps rounding errors from growing over long chains of compositions: a product of
  // length 2 has a squared length of 4 and is scaled by 0.5. A NaN fails the comparison as well
  // and so ends as the identity.
  const FLOAT fLengthSquared = Dot(q, q);
  q = fLengthSquared > 0.0f ? q * (1.0f / std::sqrt(fLengthSquared)) : Quaternion::Identity();
  // The other position is turned by this rotation, then moved by this position. With this at (10,
  // 0, 0) turned 180 degrees about z, an other position of (1, 0, 0) becomes (-1, 0, 0) and the
  // result is (9, 0, 0). Swapping the operands generally gives another placement.
  const Vector3f v = qvThis.v + mthQuaternionToMatrix(qvThis.q) * qvOther.v;
  return mdNewVariantImp<CVariantImpQV>(QuatVect(q, v));
}

BOOL CVariantImpQV::IsEqual(const CVariantImp *pviOther) const {
  const CVariantImpQV *pvqv = mdAsVariantKind<CVariantImpQV>(pviOther);
  return pvqv != nullptr && vi_qvValue == pvqv->vi_qvValue;
}

BOOL CVariantImpQV::IsGreater(const CVariantImp *) const {
  Refuse("QuatVect variant doesn't have \"is greater\" operator");
  return FALSE;
}

CDataType *CVariantImpQV::GetValueDataType(void) const { return mdFindDataTypeByName("QuatVect"); }

CString CVariantImpQV::ToString(void) const {
  const Vector3f vAngles = AnglesInDegrees(vi_qvValue.q);
  const Vector3f &v = vi_qvValue.v;
  // The position is printed as held; only the rotation is converted, to degrees.
  return CString::PrintF("Pos = %1, %2, %3 Rot = %4, %5, %6", v.x, v.y, v.z, vAngles.x, vAngles.y, vAngles.z);
}
