#pragma once
// Euler angles (heading, pitch, bank) in radians, stored in a Vector3f's x, y
// and z. Heading turns about +Y, pitch about +X, bank about +Z; bank is
// applied first: R = Ry(heading) * Rx(pitch) * Rz(bank). +Y is up, -Z forward.

#include "Engine/Base/Math/Quaternion.h"

Matrix33f mthAnglesToMatrix(const Vector3f &vAngles);
// q = qH * qP * qB.
Quaternion mthAnglesToQuaternion(const Vector3f &vAngles);
// Angles of a rotation matrix, pitch in [-pi/2, pi/2]. Within about 0.001 of
// straight up or down heading and bank turn about the same axis; the whole
// turn is then given to the heading and bank is 0.
Vector3f mthMatrixToAngles(const Matrix33f &m);
