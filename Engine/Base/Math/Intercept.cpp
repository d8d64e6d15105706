/*
 * Zeroes the output velocity and returns FALSE on every call, whatever origin, target or speed
 * comes in.
 */
#include "Engine/Base/Math/Intercept.h"

// Filled in by the shooter work.
BOOL mthInterceptVelocity(const Vector3f &vOrigin, const Vector3f &vTarget, const Vector3f &vTargetVelocity,
                          FLOAT fSpeed, Vector3f &vVelocity) {
  (void)vOrigin; (void)vTarget; (void)vTargetVelocity; (void)fSpeed;
  vVelocity = Vector3f(0, 0, 0);
  return FALSE;
}
