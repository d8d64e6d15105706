/*
 * Turns launch table lookups into world-space velocities and tests the flights with ray casts. A
 * launch goes through the same stages for a foe or a spot: the offset to the target, a pitch
 * lookup for one request after another, CheckLaunchPath over the sampled flight, and
 * aiLaunchVelocity for the result. FindHidingSpotForLaunch sits on top: it ranks the world's
 * hiding spots and hands them to FindLaunchSolution by falling score. The checks share two static
 * scratch buffers, so a sampled path holds only until the next one is sampled.
 */
#include "Game/AI/GenericBehaviors/Launches/LaunchSolutions.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Vector3f LsHorizontalDirection(const Vector3f &v) { return Normalize(Vector3f(v.x, 0.0f, v.z)); }
FLOAT LsHorizontalLength(const Vector3f &v) { return std::sqrt(v.x * v.x + v.z * v.z); }
// Where a placement's rotation faces: its -Z axis.
Vector3f LsFacingAxis(const Quaternion &q) { return q.Rotate(Vector3f(0.0f, 0.0f, -1.0f)); }

// Casts the segment past the entity's own hulls: whether anything stops it,
// and whose hull that is (null for a hull of nobody's).
BOOL LsCastSegment(CBaseEntity *penIgnored, const Vector3f &vFrom, const Vector3f &vTo, CEntity *&penHit,
                   Vector3f &vHit) {
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = penIgnored;
  lrq.TestPoints(vFrom, vTo, IDENT(), IDENT());
  penHit = lrq.lrq_henHitEntity.Get();
  vHit = lrq.lrq_vHitPoint;
  return penHit != nullptr || lrq.lrq_phlHitHull.Get() != nullptr;
}

// The tested segments (those before the hit green, the hit one red) and
// the hit, while the trajectory check shows.
void LsShowPath(CPuppetEntity *pen, const CStaticStackArray<Vector3f> &avPoints, INDEX ctTested, BOOL bHit,
                const Vector3f &vHit) {
  if (pen == nullptr || !dbgIsDebuggingAllowed()) return;
  const CMetaHandle mh(pen, pen->mdGetDataType());
  // Old lines go before the category is tested, so a path drawn earlier disappears at the next
  // check once the display is switched off.
  dbgRemoveDebugObjects(mh, IDENT(), dbg_idProjectileTrajectoryCheck);
  if (!dbgIsCategoryActive(dbg_idProjectileTrajectoryCheck)) return;
  for (INDEX i = 0; i < ctTested; i++) {
    // ctTested includes the segment that was hit: a hit on segment 2 passes 3, so 0 and 1 are
    // drawn green and 2 red.
    const COLOR col = bHit && i == ctTested - 1 ? 0xFFFF0000UL : 0xFF00FF00UL;
    dbgSetDebugViewLine(mh, CMetaHandle(), IDENT(), dbg_idProjectileTrajectoryCheck, CString::PrintF("Segment %1", i),
                        avPoints[i], avPoints[i + 1], col);
  }
  if (bHit) dbgGetDebugViewPointEx(mh, IDENT(), dbg_idProjectileTrajectoryCheck, "Hit", vHit, 0xFFFF0000UL, 0.2f);
}

// Reused by every check: all of them run on the main thread.
CLaunchPath &LsScratchPath(void) {
  // One object serves all callers: CheckLaunchPath refills the path that FindLaunchSolution holds
  // by reference, so a value wanted from an earlier sample has to be copied out first.
  static CLaunchPath lp;
  return lp;
}
CStaticStackArray<Vector3f> &LsScratchPoints(void) {
  static CStaticStackArray<Vector3f> av;
  return av;
}

// A spot that passed the filters. ls_bStruckOut marks one whose solution already failed in the
// pass over covered spots, so that the second pass leaves it out.
struct SLsCandidate {
  CHidingSpot *ls_phs;
  INDEX ls_iScore;
  BOOL ls_bStruckOut;
};

}  // namespace

// TRUE alone does not mean a free path: the caller has to look at penHit and decide whether that
// entity may be hit. The end point is compared before any ray is cast, so a flight that falls
// short costs no casts.
BOOL CheckLaunchPath(const CLaunchTable &lt, CPuppetEntity *pen, FLOAT fPitch, FLOAT fDistance, FLOAT fHeight,
                     const Vector3f &vStart, const Vector3f &vTarget, FLOAT fEndTolerance, CEntity *&penHit) {
  penHit = nullptr;
  CLaunchPath &lp = LsScratchPath();
  if (!lt.SamplePath(fPitch, fDistance, fHeight, lp)) return FALSE;
  const INDEX ct = lp.lp_avPoints.Count();
  if (CODEGUARD_CHECK(ct < 1)) return FALSE;
  const Vector3f vAlong = LsHorizontalDirection(vTarget - vStart);
  CStaticStackArray<Vector3f> &av = LsScratchPoints();
  av.PopAll();
  for (INDEX i = 0; i < ct; i++) {
    const Vector2f &v = lp.lp_avPoints[i];
    // Puts the flat sample into the world: from a start of (5, 0, 5) towards -Z, the sample (2, 1)
    // becomes (5, 1, 3).
    av.Push(vStart + vAlong * v.x + Vector3f(0.0f, v.y, 0.0f));
  }
  // The flight itself must end at the target; the offsets below only keep
  // the rays out of the puppet and out of what it lands on.
  if (LengthSquared(av[ct - 1] - vTarget) > fEndTolerance * fEndTolerance) return FALSE;
  // A path of one point, as sampled for a distance of 0, has no direction to shift along and no
  // segment to cast; it passes on the end test alone. With a radius of 0.7 the shift is 0.14 m.
  if (ct >= 2) {
    const FLOAT fOffset = 0.2f * aiLaunchBodyRadius();
    av[0] += Normalize(av[1] - av[0]) * fOffset;
    av[ct - 1] -= Normalize(av[ct - 1] - av[ct - 2]) * fOffset;
  }
  for (INDEX i = 0; i + 1 < ct; i++) {
    CEntity *penSegment = nullptr;
    Vector3f vHit;
    if (!LsCastSegment(pen, av[i], av[i + 1], penSegment, vHit)) continue;
    LsShowPath(pen, av, i + 1, TRUE, vHit);
    if (penSegment == nullptr) return FALSE;
    penHit = penSegment;
    return TRUE;
  }
  LsShowPath(pen, av, ct - 1, FALSE, Vector3f(0, 0, 0));
  return TRUE;
}

// Yaw 0 points along -Z, which is why both arguments and both horizontal components are negated.
// An offset of (10, 0, 0) gives a yaw of -90 degrees and so a velocity along +X. The offset's
// height plays no part, since the pitch already accounts for it.
Vector3f aiLaunchVelocity(FLOAT fSpeed, FLOAT fPitch, const Vector3f &vOffset) {
  const FLOAT fYaw = std::atan2(-vOffset.x, -vOffset.z);
  const FLOAT fCosPitch = std::cos(fPitch);
  return Vector3f(-fCosPitch * std::sin(fYaw), std::sin(fPitch), -fCosPitch * std::cos(fYaw)) * fSpeed;
}

// A heading h faces (-sin h, -cos h), and the way from the foe to the puppet is (-fDX, -fDZ); the
// two minus signs cancel in the product. With heading 0 and the puppet 10 m along -Z from the foe,
// fDZ is 10 and the cosine 1.
FLOAT aiLaunchOntoFoeChance(const Vector3f &vPuppet, const Vector3f &vFoe, FLOAT fFoeHeading) {
  const FLOAT fDX = vFoe.x - vPuppet.x, fDZ = vFoe.z - vPuppet.z;
  const FLOAT fDistance = std::sqrt(fDX * fDX + fDZ * fDZ);
  if (!(fDistance > 0.0f)) return 1.0f;
  // The cosine between the foe's facing and the way from it to the puppet.
  const FLOAT fCos = (fDX * std::sin(fFoeHeading) + fDZ * std::cos(fFoeHeading)) / fDistance;
  if (fCos > 0.8660254f) return 1.0f;
  if (fCos > 0.70710677f) return 0.5f;
  if (fCos > 0.5f) return 0.1f;
  return 0.05f;
}

// Rising and low falling exclude each other, so the array of 3 is enough. At exactly the same
// height neither is added and only the middle and high arcs are tried.
INDEX aiLaunchOntoFoeRequests(FLOAT fHeight, BOOL bOnLedge, ULONG aulRequests[3]) {
  INDEX ct = 0;
  if (fHeight > 0.0f) aulRequests[ct++] = LRF_RISING;
  else if (fHeight < 0.0f && !bOnLedge) aulRequests[ct++] = LRF_FALLING | LRF_FALLING_LOW;
  aulRequests[ct++] = LRF_FALLING | LRF_FALLING_MID;
  aulRequests[ct++] = LRF_FALLING | LRF_FALLING_HIGH;
  return ct;
}

BOOL aiAimLaunchAtFoe(const CLaunchTable &lt, CPuppetEntity *pen, CPuppetEntity *penFoe, const ULONG *aulRequests,
                      INDEX ctRequests, ULONG &ulRequest, Vector3f &vVelocity) {
  if (pen == nullptr || penFoe == nullptr) return FALSE;
  const Vector3f vOrigin = pen->GetPlacement().v;
  Vector3f vTarget = penFoe->GetTargetPoint(1);
  Vector3f vOffset = vTarget - vOrigin;
  FLOAT fDistance = LsHorizontalLength(vOffset);
  FLOAT fPitch = 0.0f, fTime = 0.0f;
  ULONG ulChosen = 0;
  // 0 stands for "nothing found yet", so a request must never be 0. The loop stops at the first
  // success, which leaves that request's pitch and time in place for the code below.
  for (INDEX i = 0; i < ctRequests && ulChosen == 0; i++) {
    if (lt.Lookup(aulRequests[i], fDistance, vOffset.y, fPitch, fTime)) ulChosen = aulRequests[i];
  }
  if (ulChosen == 0) return FALSE;
  Vector3f vFoeVelocity(0, 0, 0);
  penFoe->GetLinearVelocity(vFoeVelocity);
  if (LengthSquared(vFoeVelocity) > LAUNCH_STILL_SPEED_SQ) {
    // The lead is capped at half a second: a foe moving at 4 m/s is led by 2 m even if the flight
    // takes 1.2 s.
    vTarget += vFoeVelocity * std::min(fTime, 0.5f);
    vOffset = vTarget - vOrigin;
    fDistance = LsHorizontalLength(vOffset);
    // The pitch belongs to the old offset and has to be looked up again. Only the chosen request
    // is retried; if it cannot reach the led point, the later requests are not tried.
    if (!lt.Lookup(ulChosen, fDistance, vOffset.y, fPitch, fTime)) return FALSE;
  }
  CEntity *penHit = nullptr;
  if (!CheckLaunchPath(lt, pen, fPitch, fDistance, vOffset.y, vOrigin, vTarget, LAUNCH_FOE_END_TOLERANCE, penHit)) {
    return FALSE;
  }
  // A free path is as good as one that ends on the foe; any other entity in the way rules the
  // launch out. The outputs are written only after this test.
  if (penHit != nullptr && penHit != penFoe) return FALSE;
  ulRequest = ulChosen;
  vVelocity = aiLaunchVelocity(lt.lt_fLaunchSpeed, fPitch, vOffset);
  return TRUE;
}

BOOL FindLaunchSolution(CPuppetEntity *pen, const Vector3f &vOrigin, const QuatVect &qvSpot, ULONG ulAllowedFlags,
                        const CLaunchTable &lt, Vector3f &vVelocity) {
  vVelocity = Vector3f(0, 0, 0);
  const Vector3f vOffset = qvSpot.v - vOrigin;
  const FLOAT fDistance = LsHorizontalLength(vOffset), fHeight = vOffset.y;
  ULONG aulRequests[4];
  INDEX ctRequests = 0;
  // Each request names one family, because a lookup reads a single one. A spot level with the
  // origin gets neither the rising nor the low request.
  if (fHeight > 0.0f && (ulAllowedFlags & LRF_RISING)) aulRequests[ctRequests++] = LRF_RISING;
  if (fHeight < 0.0f && (ulAllowedFlags & (LRF_FALLING | LRF_FALLING_LOW))) {
    aulRequests[ctRequests++] = LRF_FALLING | LRF_FALLING_LOW;
  }
  // Not tied to flag 8: a spot is worth any falling arc that fits.
  if (ulAllowedFlags & (LRF_FALLING | LRF_FALLING_HIGH)) {
    aulRequests[ctRequests++] = LRF_FALLING | LRF_FALLING_MID;
    aulRequests[ctRequests++] = LRF_FALLING | LRF_FALLING_HIGH;
  }
  const Vector3f vAlong = LsHorizontalDirection(vOffset);
  const Vector3f vSpotFacing = LsFacingAxis(qvSpot.q);
  const FLOAT fTolerance = 0.5f * aiLaunchBodyRadius();
  CLaunchPath &lp = LsScratchPath();
  for (INDEX i = 0; i < ctRequests; i++) {
    FLOAT fPitch, fTime;
    if (!lt.Lookup(aulRequests[i], fDistance, fHeight, fPitch, fTime)) continue;
    if (!lt.SamplePath(fPitch, fDistance, fHeight, lp)) continue;
    // The flight must come in through the spot's face.
    const Vector3f vArrival = vAlong * lp.lp_vArrival.x + Vector3f(0.0f, lp.lp_vArrival.y, 0.0f);
    // The reversed arrival must lie within about 30 degrees of the spot's facing. A flight coming
    // down at 45 degrees onto a spot that faces it horizontally gives 0.707 and is passed over for
    // the next request.
    if (!(Dot(-Normalize(vArrival), vSpotFacing) > 0.866f)) continue;
    CEntity *penHit = nullptr;
    if (!CheckLaunchPath(lt, pen, fPitch, fDistance, fHeight, vOrigin, qvSpot.v, fTolerance, penHit)) continue;
    // Unlike an aimed launch, nothing may be hit here, whichever entity it is.
    if (penHit != nullptr) continue;
    vVelocity = aiLaunchVelocity(lt.lt_fLaunchSpeed, fPitch, vOffset);
    return TRUE;
  }
  return FALSE;
}

BOOL FindHidingSpotForLaunch(CPuppetEntity *pen, CPuppetEntity *penFoe, FLOAT fLaunchSpeed, FLOAT fMaxDistance,
                             FLOAT fMinDistance, ULONG ulFlags, CHidingSpot *&phsChosen, Vector3f &vVelocity) {
  phsChosen = nullptr;
  vVelocity = Vector3f(0, 0, 0);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (CODEGUARD_CHECK(pwie == nullptr)) return FALSE;
  if (pen == nullptr) return FALSE;
  const QuatVect qvPuppet = pen->GetPlacement();
  // The launch starts one body radius above the placement, and the distances, lookups and path
  // checks for spots all count from this raised point.
  const Vector3f vOrigin = qvPuppet.v + Vector3f(0.0f, aiLaunchBodyRadius(), 0.0f);
  CHidingSpot *phsHeld = pen->en_phsReservedHidingSpot;
  // The reference direction needs the filter flag, a held spot and the ability to fly. Without it
  // no spot gets or loses direction points.
  const BOOL bReference =
    (ulFlags & HSSF_DIRECTION_FILTERS) && phsHeld != nullptr && (pen->en_maMoveAbilities & MA_FLY);
  const Vector3f vReference = bReference ? LsFacingAxis(phsHeld->hs_qvAbsPlacement.q) : Vector3f(0, 0, 0);
  const Vector3f vForward = LsFacingAxis(qvPuppet.q);
  CBrainEntity *pbr = pen->GetBrain();
  const BOOL bRunningAway = pbr != nullptr && pbr->en_idState == IDENT("RunningAway");
  const Vector3f vFoe = penFoe != nullptr ? penFoe->GetPlacement().v : Vector3f(0, 0, 0);
  const FLOAT fMaxSq = fMaxDistance * fMaxDistance, fMinSq = fMinDistance * fMinDistance;

  std::vector<SLsCandidate> acand;
  for (INDEX i = 0; i < pwie->en_chsHidingSpots.Count(); i++) {
    CHidingSpot *phs = pwie->en_chsHidingSpots[i];
    // A reserved spot is skipped whoever reserved it, so the candidates are all unclaimed.
    if (phs->hs_penReservingPuppet.Get() != nullptr) continue;
    const Vector3f vToSpot = phs->hs_qvAbsPlacement.v - vOrigin;
    const FLOAT fDistanceSq = LengthSquared(vToSpot);
    if (fDistanceSq > fMaxSq || fDistanceSq < fMinSq) continue;
    const Vector3f vU = LsHorizontalDirection(vToSpot);
    INDEX iDirection = 0;
    if (bReference) {
      // With a reference, only spots within 45 degrees of the held spot's facing stay, and they
      // gain 5.
      if (Dot(vU, vReference) >= 0.7071f) iDirection = 5;
      else if (ulFlags & HSSF_DIRECTION_FILTERS) continue;
    }
    // The 5 points for an open side are given in advance and taken back below when a wall or
    // column faces away; ledges keep them. The limit of -0.08716 is the cosine of 95 degrees, so a
    // spot seen exactly side-on already counts as closed.
    INDEX iScore = iDirection + 5;
    // Walls and columns are taken from their open side only.
    if (phs->hs_hstHidingSpotType != HST_LEDGE && Dot(LsFacingAxis(phs->hs_qvAbsPlacement.q), vU) > -0.08716f) {
      if (ulFlags & HSSF_DIRECTION_FILTERS) continue;
      iScore = iDirection;
    }
    if (Dot(vU, vForward) >= 0.866025f) iScore += 5;
    else if (ulFlags & HSSF_WITHIN_FACING) continue;
    if (penFoe != nullptr) {
      const FLOAT fFoeSq = LengthSquared(phs->hs_qvAbsPlacement.v - vFoe);
      // The squared limits are 10, 20 and 40 m from the foe. A fleeing puppet prefers spots beyond
      // 40 m, any other one those from 10 to 20 m. A spot 15 m from the foe, open, ahead and on
      // the foe's side scores 5 + 5 + 10 + 5 = 25 without a reference.
      if (bRunningAway) {
        if (fFoeSq > 1600.0f) iScore += 10;
        else if (fFoeSq > 400.0f) iScore += 5;
      } else {
        if (fFoeSq >= 100.0f && fFoeSq < 400.0f) iScore += 10;
        else if (fFoeSq >= 400.0f && fFoeSq < 1600.0f) iScore += 5;
      }
      const Vector3f vToFoe = vFoe - vOrigin;
      // Only the sign matters: positive puts the spot on the foe's side of the puppet, negative on
      // the far side, which is what a fleeing puppet is rewarded for.
      const FLOAT fSide = vToFoe.x * vToSpot.x + vToFoe.z * vToSpot.z;
      if (bRunningAway ? fSide < 0.0f : fSide > 0.0f) iScore += 5;
    }
    acand.push_back({phs, iScore, FALSE});
  }
  // The stable sort keeps spots of equal score in the world's list order, so ties resolve the same
  // way each time.
  std::stable_sort(acand.begin(), acand.end(),
                   [](const SLsCandidate &a, const SLsCandidate &b) { return a.ls_iScore > b.ls_iScore; });

  const CLaunchTable *plt = aiGetLaunchTable(fLaunchSpeed);
  const BOOL bOnLedge = phsHeld != nullptr && phsHeld->hs_hstHidingSpotType == HST_LEDGE;
  // Whether the puppet can be thrown onto the spot; without flag 4 any spot
  // does, with the velocity when there is one.
  const auto HasSolution = [&](CHidingSpot *phs, Vector3f &vFound) -> BOOL {
    vFound = Vector3f(0, 0, 0);
    ULONG ulAllowed = LRF_ALL;
    if (phs->hs_hstHidingSpotType == HST_LEDGE) ulAllowed &= ~(ULONG)LRF_RISING;
    // From a ledge no flat falling arc: the same requests, kept explicit.
    if (bOnLedge) ulAllowed &= ~(ULONG)LRF_FALLING_MID;
    const BOOL bFound = plt != nullptr && FindLaunchSolution(pen, vOrigin, phs->GetPlacement(vOrigin), ulAllowed, *plt, vFound);
    // When no solution is required this is TRUE even with a zero vFound, also when the speed has
    // no table. Callers that leave out HSSF_NEED_SOLUTION must expect a spot with no velocity.
    return bFound || !(ulFlags & HSSF_NEED_SOLUTION);
  };
  const auto Choose = [&](CHidingSpot *phs, const Vector3f &vFound) -> BOOL {
    phsChosen = phs;
    vVelocity = vFound;
    return TRUE;
  };
  Vector3f vFound;
  if (penFoe != nullptr) {
    // Spots the foe cannot see come first.
    const Vector3f vEyes = penFoe->GetViewPlacement().v;
    for (SLsCandidate &cand : acand) {
      CEntity *penHit = nullptr;
      Vector3f vHit;
      // Whatever stops the ray from the foe's eyes counts as cover, be it an entity or a hull
      // without one; a spot in plain view waits for the second pass.
      if (!LsCastSegment(penFoe, vEyes, cand.ls_phs->GetPlacement(vOrigin).v, penHit, vHit)) continue;
      if (HasSolution(cand.ls_phs, vFound)) return Choose(cand.ls_phs, vFound);
      // The result would be the same in the second pass, so the lookups and casts are not
      // repeated.
      cand.ls_bStruckOut = TRUE;
    }
  }
  // Without a foe this is the only pass, and it takes the best-scored spot that HasSolution
  // accepts.
  for (const SLsCandidate &cand : acand) {
    if (!cand.ls_bStruckOut && HasSolution(cand.ls_phs, vFound)) return Choose(cand.ls_phs, vFound);
  }
  return FALSE;
}
