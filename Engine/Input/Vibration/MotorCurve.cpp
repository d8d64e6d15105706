/*
 * Sorts the points once on construction, then finds a value by walking the segments in that order.
 */
#include "Engine/Input/Vibration/MotorCurve.h"
#include <algorithm>

CMotorCurve::CMotorCurve(const CStaticStackArray<Vector2f> &avPoints) : mc_avPoints(avPoints) {
  // Stable, so points with equal times keep their given order. With (0, 0), (1, 0.2) and (1, 0.8),
  // time 1 gives 0.2.
  std::stable_sort(mc_avPoints.sa_pItems, mc_avPoints.sa_pItems + mc_avPoints.Count(),
                   [](const Vector2f &v1, const Vector2f &v2) { return v1.x < v2.x; });
}

FLOAT CMotorCurve::GetValue(FLOAT fTime) const {
  const INDEX ct = mc_avPoints.Count();
  if (ct == 0) return 0.0f;
  if (fTime <= mc_avPoints[0].x) return mc_avPoints[0].y;
  for (INDEX i = 1; i < ct; i++) {
    const Vector2f &v0 = mc_avPoints[i - 1];
    const Vector2f &v1 = mc_avPoints[i];
    if (fTime > v1.x) continue;
    const FLOAT fSpan = v1.x - v0.x;
    if (fSpan <= 0.0f) return v1.y;
    return v0.y + (v1.y - v0.y) * (fTime - v0.x) / fSpan;
  }
  return mc_avPoints[ct - 1].y;
}
