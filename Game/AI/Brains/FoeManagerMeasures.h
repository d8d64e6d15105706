#pragma once
// The small measures the foe manager's parts share: time since a moment,
// distances between entities, and ranges that must be finite.

#include "Engine/World/Entities/Entity.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

inline FLOAT fmSecondsSince(const Time &tm) { return timToSeconds(prjGetCurrentTime() - tm); }

inline Vector3f fmPositionOf(const CEntity *pen) {
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.v;
}

inline FLOAT fmDistanceBetween(const CEntity *penA, const CEntity *penB) {
  return Length(fmPositionOf(penB) - fmPositionOf(penA));
}

// A value from content that is not a finite number counts as 0.
inline FLOAT fmFiniteOrZero(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }
