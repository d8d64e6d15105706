#pragma once
// The strength of one vibration motor over the normalised time 0..1: control
// points joined by straight lines, held flat before the first and after the
// last. A curve without points gives 0.

#include "Engine/Base/Types.h"
#include "Engine/Base/StaticStackArray.h"
#include "Engine/Base/Math/Vector.h"

class CMotorCurve {
public:
  // Points in ascending order of x (time).
  CStaticStackArray<Vector2f> mc_avPoints;

  CMotorCurve() = default;
  // A curve through the points, sorted by time.
  explicit CMotorCurve(const CStaticStackArray<Vector2f> &avPoints);
  FLOAT GetValue(FLOAT fTime) const;
};
