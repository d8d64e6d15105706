/*
 * Finds the launch velocity that meets a moving target by repeatedly recomputing the flight time
 * to where the target will be after the previous estimate.
 */
#include "Engine/Base/Math/Geometry/Intercept.h"
#include <cmath>

BOOL mthInterceptVelocity(const Vector3f &vOrigin, const Vector3f &vTarget, const Vector3f &vTargetVelocity,
                          FLOAT fSpeed, Vector3f &vVelocity) {
  // Distance over a speed of 0 has no value: no flight time can be found.
  if (!(fSpeed > 0.0f) || !std::isfinite(fSpeed)) {
    vVelocity = Vector3f(0, 0, 0);
    return FALSE;
  }
  constexpr INDEX ctMaxEvaluations = 10;
  FLOAT fTime = 0.0f;
  BOOL bFound = FALSE;
  for (INDEX iEvaluation = 1; iEvaluation <= ctMaxEvaluations; iEvaluation++) {
    const FLOAT fNewTime = Length(vTarget + vTargetVelocity * fTime - vOrigin) / fSpeed;
    const BOOL bSettled = std::fabs(fNewTime - fTime) <= 0.01f;
    fTime = fNewTime;
    // This test precedes the settled one, so the tenth estimate returns FALSE even if it has
    // settled.
    if (iEvaluation == ctMaxEvaluations) break;
    if (bSettled) {
      bFound = TRUE;
      break;
    }
  }
  vVelocity = Normalize(vTarget + vTargetVelocity * fTime - vOrigin) * fSpeed;
  return bFound;
}
