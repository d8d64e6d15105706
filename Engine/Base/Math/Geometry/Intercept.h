#pragma once
// Aiming at a moving target: the launch velocity that meets it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The velocity of speed fSpeed from the origin that meets a target moving
// at vTargetVelocity: at most 10 evaluations of the flight time, stopping
// when it changes by 0.01 s or less. FALSE when the tenth evaluation was
// reached (the velocity is still the last one found), or at once for a
// speed that is not above 0 or not finite.
BOOL mthInterceptVelocity(const Vector3f &vOrigin, const Vector3f &vTarget, const Vector3f &vTargetVelocity,
                          FLOAT fSpeed, Vector3f &vVelocity);
