/*
 * Computes scalar math on top of the standard library, adding range handling to some of the calls.
 * The shaping functions build on each other: mthSmoothStepF uses mthStepUpF, which saturates
 * through mthClampF, itself made of mthMinF and mthMaxF. No state is kept. The logarithms and
 * mthSqrtF pass their input straight on, so a negative one yields NaN.
 */
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <algorithm>
#include <cmath>
#include <cstring>

static BOOL SignBit(FLOAT f) {
  ULONG ul;
  // Reads the bits because a comparison cannot tell -0 from +0.
  memcpy(&ul, &f, 4);
  return (ul & 0x80000000UL) != 0;
}

Vector3f mthVector3f(FLOAT fX, FLOAT fY, FLOAT fZ) { return Vector3f(fX, fY, fZ); }
Quaternion mthHPBToQuaternion(FLOAT fHeading, FLOAT fPitch, FLOAT fBank) {
  return mthAnglesToQuaternion(Vector3f(fHeading, fPitch, fBank));
}
QuatVect mthQuatVect(const Quaternion &q, const Vector3f &v) { return QuatVect(q, v); }

FLOAT mthAbsF(FLOAT f) { return std::fabs(f); }

FLOAT mthSgnF(FLOAT f) {
  if (f > 0.0f) return 1.0f;
  if (f < 0.0f) return -1.0f;
  return f;
}

FLOAT mthSgnNZF(FLOAT f) { return SignBit(f) ? -1.0f : 1.0f; }
FLOAT mthStepF(FLOAT f) { return f >= 0.0f ? 1.0f : 0.0f; }
FLOAT mthFloorF(FLOAT f) { return std::floor(f); }
FLOAT mthCeilF(FLOAT f) { return std::ceil(f); }
// Halves go up, not away from zero: 2.5 gives 3, -2.5 gives -2.
FLOAT mthRoundF(FLOAT f) { return std::floor(f + 0.5f); }
FLOAT mthFracF(FLOAT f) { return f - mthTruncF(f); }

INDEX mthTruncToIndex(FLOAT f) {
  // 2^31 is exact in single precision; everything below it converts.
  if (!(f > -2147483904.0f && f < 2147483648.0f)) return (INDEX)0x80000000UL;
  return (INDEX)f;
}

FLOAT mthTruncF(FLOAT f) {
  if (!(f > -2147483904.0f && f < 2147483648.0f)) return f;
  return (FLOAT)(INDEX)f;
}

// With NaN the comparison fails and the second argument is returned, so the order of arguments
// matters.
FLOAT mthMaxF(FLOAT fA, FLOAT fB) { return fA > fB ? fA : fB; }
FLOAT mthClampDnF(FLOAT fA, FLOAT fB) { return mthMaxF(fA, fB); }
FLOAT mthMinF(FLOAT fA, FLOAT fB) { return fA < fB ? fA : fB; }
FLOAT mthClampUpF(FLOAT fA, FLOAT fB) { return mthMinF(fA, fB); }
FLOAT mthFmodF(FLOAT fX, FLOAT fY) { return std::fmod(fX, fY); }

FLOAT mthWrapAngle(FLOAT fAngle) {
  const FLOAT f2Pi = 2.0f * MTH_PI;
  FLOAT fR = std::fmod(fAngle + MTH_PI, f2Pi);
  // fmod keeps the sign of its dividend. For -4 the remainder is about -0.858; adding 2 pi gives
  // 5.425, and the result is 2.283.
  if (fR < 0.0f) fR += f2Pi;
  return fR - MTH_PI;
}

// NaN comes out as fLow, and fHigh wins if the limits are reversed.
FLOAT mthClampF(FLOAT f, FLOAT fLow, FLOAT fHigh) { return mthMinF(mthMaxF(f, fLow), fHigh); }
FLOAT mthSaturateF(FLOAT f) { return mthClampF(f, 0.0f, 1.0f); }
FLOAT mthSinF(FLOAT f) { return std::sin(f); }
FLOAT mthCosF(FLOAT f) { return std::cos(f); }
FLOAT mthTanF(FLOAT f) { return std::tan(f); }
FLOAT mthASinF(FLOAT f) { return std::asin(mthClampF(f, -1.0f, 1.0f)); }
FLOAT mthACosF(FLOAT f) { return std::acos(mthClampF(f, -1.0f, 1.0f)); }
FLOAT mthATanF(FLOAT f) { return std::atan(f); }
FLOAT mthATan2F(FLOAT fY, FLOAT fX) { return std::atan2(fY, fX); }
FLOAT mthSqrtF(FLOAT f) { return std::sqrt(f); }
FLOAT mthSafeSqrtF(FLOAT f) { return f <= 0.0f ? 0.0f : std::sqrt(f); }
FLOAT mthLogEF(FLOAT f) { return std::log(f); }
FLOAT mthLog10F(FLOAT f) { return std::log10(f); }
FLOAT mthLog2F(FLOAT f) { return std::log2(f); }
FLOAT mthLogAF(FLOAT fBase, FLOAT f) { return std::log10(f) / std::log10(fBase); }
FLOAT mthPow2F(FLOAT f) { return std::exp2(f); }
FLOAT mthPow10F(FLOAT f) { return std::pow(10.0f, f); }
FLOAT mthPowEF(FLOAT f) { return std::exp(f); }
FLOAT mthPowAF(FLOAT fBase, FLOAT f) { return std::pow(fBase, f); }
FLOAT mthDegToRad(FLOAT fDegrees) { return fDegrees * MTH_PI * 0.0055555557f; }
FLOAT mthRadToDeg(FLOAT fRadians) { return fRadians * 180.0f * 0.31830987f; }

// Edges 2 and 6 map 3 to 0.25. Equal edges give 0 up to the edge and 1 above it, since the 0/0 on
// the edge saturates to 0.
FLOAT mthStepUpF(FLOAT f, FLOAT fEdge0, FLOAT fEdge1) { return mthSaturateF((f - fEdge0) / (fEdge1 - fEdge0)); }
FLOAT mthStepDownF(FLOAT f, FLOAT fEdge0, FLOAT fEdge1) { return mthSaturateF((fEdge1 - f) / (fEdge1 - fEdge0)); }

FLOAT mthSmoothStepF(FLOAT f, FLOAT fEdge0, FLOAT fEdge1) {
  const FLOAT fT = mthStepUpF(f, fEdge0, fEdge1);
  return fT * fT * (3.0f - 2.0f * fT);
}

FLOAT mthCalcRatioF(FLOAT f, FLOAT fLow, FLOAT fHigh, FLOAT fRise, FLOAT fFall) {
  if (f < fLow || f > fHigh) return 0.0f;
  const FLOAT fSpan = fHigh - fLow;
  // Over 0 to 10 with rise 0.2 and fall 0.5, 1 gives 0.5, 3 gives 1 and 8 gives 0.4. A zero rise
  // never divides, because f < fLow has already returned.
  if (f < fLow + fSpan * fRise) return (f - fLow) / (fSpan * fRise);
  if (f > fHigh - fSpan * fFall) return (fHigh - f) / (fSpan * fFall);
  return 1.0f;
}

FLOAT mthToSolidAngle(FLOAT fAngle) { return (1.0f - std::cos(fAngle / 2.0f)) * 6.2831855f; }
