#pragma once
// The launch velocity that lobs a body from an origin onto a moving target
// at a given pitch, under the current world's gravity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Pitch in radians above the horizon; the target's velocity leads the aim
// over the flight time. TRUE when the speed needed lies strictly within
// (fMinSpeed, fMaxSpeed); otherwise the speed is clamped into the bounds and
// the answer is FALSE. A target above the pitch line leaves vVelocity as it
// was; gravity too weak to bring the body down, or no flight at all, give a
// zero velocity. vPredictedTarget is the last estimate of where the target
// will be.
BOOL mthCalculateThrowVelocity(const Vector3f &vOrigin, FLOAT fPitch, const Vector3f &vTarget,
                               const Vector3f &vTargetVelocity, Vector3f &vVelocity, Vector3f &vPredictedTarget,
                               FLOAT fMinSpeed, FLOAT fMaxSpeed);
// The same under the given gravity.
BOOL mthCalculateThrowVelocityInGravity(const Vector3f &vGravity, const Vector3f &vOrigin, FLOAT fPitch,
                                        const Vector3f &vTarget, const Vector3f &vTargetVelocity,
                                        Vector3f &vVelocity, Vector3f &vPredictedTarget, FLOAT fMinSpeed,
                                        FLOAT fMaxSpeed);
