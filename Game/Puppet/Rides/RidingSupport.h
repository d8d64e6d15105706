#pragma once
// Small helpers of riding: the puppet behind a rider's handle, a seat by
// name, unit
// vectors and orthonormal rotations that stay finite, and the script events of
// riding, which reach only handlers waiting for them and only where
// scripts run.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>

inline CPuppetEntity *rdeAsPuppet(const Handle<CEntity> &hen) { return dynamic_cast<CPuppetEntity *>(hen.Get()); }

// The reciprocal length is capped, so a zero vector stays zero.
inline Vector3f rdeUnitCapped(const Vector3f &v) { return v * std::min(1.0f / Length(v), 3e38f); }

// The x axis kept in direction; z and y rebuilt from it by cross products.
inline Matrix33f rdeOrthonormal(const Matrix33f &m) {
  const Vector3f vX = rdeUnitCapped(m.Column(0));
  const Vector3f vZ = rdeUnitCapped(Cross(vX, m.Column(1)));
  const Vector3f vY = rdeUnitCapped(Cross(vZ, vX));
  return Matrix33f::FromColumns(vX, vY, vZ);
}

// The seat of that name in the parameters; null for none.
inline CPuppetSeatData *rdeFindSeat(CPuppetParams *ppp, const IDENT &idSeat) {
  if (ppp == nullptr) return nullptr;
  for (INDEX i = 0; i < ppp->pp_csoSeats.Count(); i++) {
    if (ppp->pp_csoSeats[i].psd_idSeatName == idSeat) return &ppp->pp_csoSeats[i];
  }
  return nullptr;
}

// The entering and exiting sequences travel from the authority to every
// machine; FALSE where the body must not run.
BOOL rdeSequenceRunsHere(CPuppetEntity *pen, const char *strFunction, CPuppetEntity *penClimbing,
                         CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWayToSeat);

inline void rdePostEvent(CPuppetEntity *pen, const char *strEvent) {
  if (pen != nullptr && conGetCurrentConsole() != nullptr) scrPostEntityEvent(pen, IDENT(strEvent));
}
