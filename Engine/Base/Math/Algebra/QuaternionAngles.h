#pragma once
// Euler angles (heading, pitch, bank) of a rotation quaternion, in the order
// of Euler.h: R = Ry(heading) * Rx(pitch) * Rz(bank).

#include "Engine/Base/Math/Algebra/Quaternion.h"

// The angles in radians, pitch in [-pi/2, pi/2]. Within about 0.001 of
// straight up or down the whole turn about the vertical is given to the
// heading and bank is 0.
Vector3f mthQuaternionToAngles(const Quaternion &q);
