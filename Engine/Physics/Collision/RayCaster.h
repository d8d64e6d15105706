#pragma once
// A ray cast against the world: the caller sets the range, the cast lowers
// the hit distance to the nearest hit it finds, and the results are read
// only when HasHit says something was hit within range.

#include "Engine/Base/Types.h"

class CRayCaster {
public:
  // No range and nothing hit: both distances 3e38.
  void Reset(void) {
    rc_fMaxDistance = 3e38f;
    rc_fHitDistance = 3e38f;
  }
  // A new range; the hit distance starts at it (nothing hit yet).
  void SetMaxDistance(FLOAT fDistance);
  FLOAT GetMaxDistance(void) const { return rc_fMaxDistance; }
  FLOAT GetHitDistance(void) const { return rc_fHitDistance; }
  // A hit at a distance; only nearer hits than the current one count.
  void ReportHit(FLOAT fDistance);
  // The last cast hit something within range.
  BOOL HasHit(void) const { return rc_fMaxDistance > rc_fHitDistance; }

  FLOAT rc_fMaxDistance = 0.0f;
  FLOAT rc_fHitDistance = 0.0f;
};
