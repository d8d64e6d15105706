// Flocking: allied puppets that stand closer than the sum of their
// radii bend each other's horizontal tempo apart. The tempo is turned,
// never scaled, and its vertical part stays.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/AI/PuppetsInRange.h"
#include "Game/Puppet/Flocking/FlockingDebug.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

namespace {

// Inside this distance a neighbour pushes with a fixed, weaker factor.
constexpr FLOAT FLK_CORE = 0.5f;
constexpr FLOAT FLK_CORE_FACTOR = -3.0f;
// The neighbour search box's half-size, in flocking ranges.
constexpr FLOAT FLK_SEARCH_RANGES = 3.0f;
constexpr FLOAT FLK_MAX_INVERSE = 3e38f;

Vector3f PositionOf(const CEntity *pen) {
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.v;
}

}  // namespace

FLOAT CPuppetEntity::GetFlockingAttractionFactor(FLOAT fDesiredDistance, FLOAT fDistance) {
  const FLOAT fRatio = fDistance / fDesiredDistance;
  if (!(fRatio < 1.0f)) return 0.0f;
  const FLOAT fOff = fRatio - 1.0f;
  return 15.0f * fOff * fOff * fOff;
}

void CPuppetEntity::UpdateFlocking(void) {
  static const IDENT idScope("Flocking");
  CProfileScope ps(idScope);
  const Time tmNow = prjGetCurrentTime();
  const double dElapsed = (double)(tmNow - en_tmLastTimeFlockingUpdated).value / 4294967296.0;
  const Vector3f vPos = PositionOf(this);
  if (std::fabs(en_fFlockingRange) <= 0.00001f || dElapsed > en_fFlockingCacheTime) {
    jorrGetPuppetsInRange(this, en_eaNearPuppets, vPos, FLK_SEARCH_RANGES * en_fFlockingRange);
    en_tmLastTimeFlockingUpdated = tmNow;
  }

  const BOOL bShow = flkBeginNeighbourDisplay(this);
  FLOAT fPushX = 0.0f;
  FLOAT fPushZ = 0.0f;
  for (INDEX i = 0; i < en_eaNearPuppets.Count(); i++) {
    CPuppetEntity *penNear = dynamic_cast<CPuppetEntity *>(en_eaNearPuppets[i].Get());
    if (penNear == nullptr || dynamic_cast<CPlayerPuppetEntity *>(penNear) != nullptr) continue;
    if (penNear->en_baAlignment != en_baAlignment) continue;
    const FLOAT fDesired = penNear->en_fFlockingRange + en_fFlockingRange;
    const Vector3f vAway = vPos - PositionOf(penNear);
    const FLOAT fDist = Length(vAway);
    const FLOAT fPastCore = fDist - FLK_CORE;
    const FLOAT fFactor = fPastCore < 0.0f ? FLK_CORE_FACTOR : GetFlockingAttractionFactor(fDesired, fPastCore);
    // A neighbour at the very same point has no direction: its push is
    // zero, not infinite. The capped inverse meets the zero offset first,
    // since factor times cap alone would overflow to infinity.
    const FLOAT fInv = std::min(1.0f / fDist, FLK_MAX_INVERSE);
    fPushX += -fFactor * (fInv * vAway.x);
    fPushZ += -fFactor * (fInv * vAway.z);
    if (bShow) flkShowNeighbour(this, vPos, fFactor, fDesired);
  }

  Vector3f &vT = en_vDesiredTempoAbs;
  const FLOAT fSpeed = std::sqrt(vT.x * vT.x + vT.z * vT.z);
  const FLOAT fHX = vT.x + fPushX;
  const FLOAT fHZ = vT.z + fPushZ;
  const FLOAT fHLen = std::sqrt(fHX * fHX + fHZ * fHZ);
  if (fHLen == 0.0f) {
    vT.x = 0.0f;
    vT.z = 0.0f;
  } else {
    vT.x = fSpeed * fHX / fHLen;
    vT.z = fSpeed * fHZ / fHLen;
  }
}
