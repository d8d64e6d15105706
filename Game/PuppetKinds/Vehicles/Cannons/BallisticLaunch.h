#pragma once
// The speed that lobs a projectile from a point onto a target under a fixed
// gravity of 30 m/s², launched at a given pitch, with the target led by its
// velocity. The cannons fire their balls with it, and the bosses that throw
// at the player reuse it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// What a solution holds.
struct SBallisticLaunch {
  FLOAT bl_fSpeed = 0.0f;              // along the launch direction, m/s
  FLOAT bl_fHeadingCorrection = 0.0f;  // radians to add to the heading at the target, for the lead
  FLOAT bl_fFlightTime = 0.0f;         // seconds
  INDEX bl_ctIterations = 0;           // flight-time refinements made
};

// The launch from vOrigin at pitch fPitch (radians) whose arc passes
// fExtraHeight metres below vTarget (0: through it) as the target moves on with
// vTargetVelocity. The flight time is refined at most 10 times, until it
// changes by 0.05 s or less. The heading correction is the turn from the
// target to the led point, both seen in the frame qFrame (the launcher's
// rotation), wrapped into [-pi, pi); without lead it is 0.
// FALSE, with bl left as it was, when there is no shot: the pitch cannot reach
// the point (the square root would take a negative value), the flight time
// or cos(pitch) is 0, or the speed is negative or not finite.
BOOL SolveBallisticLaunch(const Vector3f &vOrigin, FLOAT fExtraHeight, const Vector3f &vTarget,
                          const Vector3f &vTargetVelocity, FLOAT fPitch, const Quaternion &qFrame,
                          SBallisticLaunch &bl);
