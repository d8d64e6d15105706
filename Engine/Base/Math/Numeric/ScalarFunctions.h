#pragma once
// The scalar functions of the mth family that scripts and macros call by
// name. All arithmetic is single precision.

#include "Engine/Base/Math/Algebra/Quaternion.h"

Vector3f mthVector3f(FLOAT fX, FLOAT fY, FLOAT fZ);
// The quaternion of the Euler angles (heading, pitch, bank).
Quaternion mthHPBToQuaternion(FLOAT fHeading, FLOAT fPitch, FLOAT fBank);
QuatVect mthQuatVect(const Quaternion &q, const Vector3f &v);

FLOAT mthAbsF(FLOAT f);
// 1 for x > 0, -1 for x < 0, x itself for +0 and -0 (and NaN).
FLOAT mthSgnF(FLOAT f);
// -1 when the sign bit is set (-0 included), else 1.
FLOAT mthSgnNZF(FLOAT f);
// 1 when x >= 0 (-0 included), else 0.
FLOAT mthStepF(FLOAT f);
FLOAT mthFloorF(FLOAT f);
FLOAT mthCeilF(FLOAT f);
// floor(x + 0.5).
FLOAT mthRoundF(FLOAT f);
// x - trunc(x), with the sign of x.
FLOAT mthFracF(FLOAT f);
// Towards zero through a 32-bit integer; a value beyond that range is whole
// already and comes back as it is, NaN stays NaN.
FLOAT mthTruncF(FLOAT f);
FLOAT mthMaxF(FLOAT fA, FLOAT fB);
FLOAT mthClampDnF(FLOAT fA, FLOAT fB);
FLOAT mthMinF(FLOAT fA, FLOAT fB);
FLOAT mthClampUpF(FLOAT fA, FLOAT fB);
FLOAT mthFmodF(FLOAT fX, FLOAT fY);
// Into [-pi, pi).
FLOAT mthWrapAngle(FLOAT fAngle);
FLOAT mthClampF(FLOAT f, FLOAT fLow, FLOAT fHigh);
FLOAT mthSaturateF(FLOAT f);
FLOAT mthSinF(FLOAT f);
FLOAT mthCosF(FLOAT f);
FLOAT mthTanF(FLOAT f);
// Of x clamped to [-1, 1].
FLOAT mthASinF(FLOAT f);
FLOAT mthACosF(FLOAT f);
FLOAT mthATanF(FLOAT f);
FLOAT mthATan2F(FLOAT fY, FLOAT fX);
FLOAT mthSqrtF(FLOAT f);
// 0 for x <= 0.
FLOAT mthSafeSqrtF(FLOAT f);
FLOAT mthLogEF(FLOAT f);
FLOAT mthLog10F(FLOAT f);
FLOAT mthLog2F(FLOAT f);
FLOAT mthLogAF(FLOAT fBase, FLOAT f);
FLOAT mthPow2F(FLOAT f);
FLOAT mthPow10F(FLOAT f);
FLOAT mthPowEF(FLOAT f);
FLOAT mthPowAF(FLOAT fBase, FLOAT f);
FLOAT mthDegToRad(FLOAT fDegrees);
FLOAT mthRadToDeg(FLOAT fRadians);
FLOAT mthStepUpF(FLOAT f, FLOAT fEdge0, FLOAT fEdge1);
FLOAT mthStepDownF(FLOAT f, FLOAT fEdge0, FLOAT fEdge1);
FLOAT mthSmoothStepF(FLOAT f, FLOAT fEdge0, FLOAT fEdge1);
// A trapezoid over [lo, hi] that rises over the first `rise` part of the
// span and falls over the last `fall` part.
FLOAT mthCalcRatioF(FLOAT f, FLOAT fLow, FLOAT fHigh, FLOAT fRise, FLOAT fFall);
// The solid angle of a cone with the full apex angle.
FLOAT mthToSolidAngle(FLOAT fAngle);

// Truncation towards zero without undefined behaviour: NaN and values
// outside the 32-bit range give -2147483648 (the processor's own answer).
INDEX mthTruncToIndex(FLOAT f);
