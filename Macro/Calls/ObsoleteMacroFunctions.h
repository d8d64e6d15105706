#pragma once
// Utility functions that older macro programs call with the "mac" prefix.
// Each is registered under its name without the prefix, logs a warning that
// names its replacement, then computes. Angles are in degrees.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

FLOAT macAbsF(FLOAT f);
// Truncated quotient and remainder; both 0 for a divisor of 0, and the
// quotient INT_MIN with remainder 0 for INT_MIN by -1.
INDEX macDivI(INDEX iA, INDEX iB);
INDEX macModI(INDEX iA, INDEX iB);
Vector3f macV3f(FLOAT fX, FLOAT fY, FLOAT fZ);
Quaternion macQ(FLOAT fHeading, FLOAT fPitch, FLOAT fBank);
QuatVect macQV(const Quaternion &q, const Vector3f &v);
FLOAT macGetX(const Vector3f &v);
FLOAT macGetY(const Vector3f &v);
FLOAT macGetZ(const Vector3f &v);
Vector3f macSetX(const Vector3f &v, FLOAT f);
Vector3f macSetY(const Vector3f &v, FLOAT f);
Vector3f macSetZ(const Vector3f &v, FLOAT f);
Vector3f macGetHPB(const Quaternion &q);
FLOAT macGetH(const Quaternion &q);
FLOAT macGetP(const Quaternion &q);
FLOAT macGetB(const Quaternion &q);
Quaternion macSetH(const Quaternion &q, FLOAT fDegrees);
Quaternion macSetP(const Quaternion &q, FLOAT fDegrees);
Quaternion macSetB(const Quaternion &q, FLOAT fDegrees);
Quaternion macGetQ(const QuatVect &qv);
Vector3f macGetV(const QuatVect &qv);
QuatVect macSetQ(const QuatVect &qv, const Quaternion &q);
QuatVect macSetV(const QuatVect &qv, const Vector3f &v);
