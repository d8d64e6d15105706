#pragma once
// What the test bot's own files share: the unset time, and placements and
// positions as the bot reads them.

#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Time/Time.h"
#include <cmath>

inline Time atbUnsetTime(void) { return Time{-1}; }
inline BOOL atbIsSet(const Time &tm) { return tm.value != -1; }
inline BOOL atbIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline BOOL atbIsFinitePlacement(const QuatVect &qv) {
  return atbIsFinite(qv.v) && std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) &&
         std::isfinite(qv.q.w);
}
inline Vector3f atbPositionOf(const CEntity *pen) { return pen->GetPlacement().v; }
