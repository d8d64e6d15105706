#pragma once
// The small measures the foe manager's parts share: time since a moment,
// distances between entities, and ranges that must be finite.

#include "Engine/World/Entities/Entity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

inline FLOAT fmSecondsSince(const Time &tm) { return timToSeconds(prjGetCurrentTime() - tm); }

// Where an entity stands; a brain stands where its puppet does. A player's
// brain keeps a placement of its own that stays where the player spawned, so
// its placement cannot stand for the player's.
inline Vector3f fmPositionOf(const CEntity *pen) {
  if (const CBrainEntity *pbr = dynamic_cast<const CBrainEntity *>(pen)) {
    if (const CPuppetEntity *penPuppet = pbr->GetPuppet()) pen = penPuppet;
  }
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.v;
}

inline FLOAT fmDistanceBetween(const CEntity *penA, const CEntity *penB) {
  return Length(fmPositionOf(penB) - fmPositionOf(penA));
}

// A value from content that is not a finite number counts as 0.
inline FLOAT fmFiniteOrZero(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }
