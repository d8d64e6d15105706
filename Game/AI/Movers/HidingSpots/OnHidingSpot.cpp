/*
 * Steers a legged puppet round the column it hides on. MoveStep compares the direction from foe to
 * column with the direction from puppet to column, and from that tells whether the puppet is
 * hidden, on the foe's side or in between. In between, it sets a tempo along the tangent of the
 * circle round the column. The mode carries over between steps, from away to stop to towards; once
 * it is towards, MoveStep does not change it again.
 */
#include "Game/AI/Movers/HidingSpots/OnHidingSpot.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CDataType *CMCOnHidingSpot::mdGetDataType(void) const { return mdTypeOf<CMCOnHidingSpot>(); }

void CMCOnHidingSpot::mdPostRead(void) {
  // The mode is a declared member and may be read with a value outside the enumeration, which
  // MoveStep would treat as away without its being so.
  if (mc_ohsmmMovementMode < OHSMM_STOP || mc_ohsmmMovementMode > OHSMM_TOWARDS_FOE) {
    mc_ohsmmMovementMode = OHSMM_AWAY_FROM_FOE;
  }
  SMoveCharacter::mdPostRead();
}

FLOAT CMCOnHidingSpot::GetMovingPeriodOverride(FLOAT) { return mc_ohsmmMovementMode == OHSMM_STOP ? 1.0f : 0.1f; }

namespace {

void OhsStopIfMoving(CPuppetEntity *pen) {
  if (pen->en_mtMoveType != MT_NONE) pen->StopMoving();
}

// The launch onto the spot is over: never started, or its end has come.
BOOL OhsLaunchOver(const CLeggedPuppetEntity *pen) {
  return pen->en_tmLaunchEndTime == Time{-1} || pen->en_tmLaunchEndTime <= prjGetCurrentTime();
}

BOOL OhsHasFoe(CBrainEntity *pbr) {
  CFoeManagerEntity *pfm = pbr->GetFoeManager();
  return pfm != nullptr && pfm->en_henFoe.Get() != nullptr;
}

// The second axis of the rotation, from the quaternion as it is.
Vector3f OhsSpotAxisY(const Quaternion &q) {
  // This expects a unit quaternion: the identity (0, 0, 0, 1) gives (0, 1, 0).
  return Vector3f(2.0f * (q.x * q.y - q.z * q.w), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
                  2.0f * (q.y * q.z + q.x * q.w));
}

}  // namespace

CharacterMoverResult CMCOnHidingSpot::MoveStep(void) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *penPuppet = GetPuppet();
  if (pbr == nullptr || penPuppet == nullptr) return CMR_REPLACE_ME;
  CLeggedPuppetEntity *pen = dynamic_cast<CLeggedPuppetEntity *>(penPuppet);
  if (pen == nullptr) {
    conError("'On hiding spot' mover may only be used with legged puppets!\n");
    return CMR_REPLACE_ME;
  }
  const CHidingSpot *phs = pen->en_phsReservedHidingSpot;
  // The null test must stand before the type is read. When a condition fails the puppet stands
  // still, but the mover stays in place and tries again next step.
  if (pen->en_psState != LPS_ON_HIDING_SPOT || phs == nullptr || phs->hs_hstHidingSpotType != HST_COLUMN ||
      !OhsLaunchOver(pen) || !OhsHasFoe(pbr)) {
    OhsStopIfMoving(pen);
    return CMR_OK;
  }
  // Set ahead of the stop branch, so in this state the puppet neither rests nor sets off to hide.
  if (pbr->en_idState == IDENT("InitialWaitForAttack")) mc_ohsmmMovementMode = OHSMM_TOWARDS_FOE;
  if (mc_ohsmmMovementMode == OHSMM_STOP) {
    // Hidden: next the puppet goes round to the foe's side.
    OhsStopIfMoving(pen);
    mc_ohsmmMovementMode = OHSMM_TOWARDS_FOE;
    return CMR_OK;
  }

  const Vector3f vPuppet = pen->GetPlacement().v;
  const Vector3f vFoe = pbr->en_mcd.mcd_vLastSeenFoe;
  const Vector3f vAxis = OhsSpotAxisY(phs->hs_qvAbsPlacement.q);
  // The column's axis point level with the puppet.
  const Vector3f vCentre = phs->hs_qvAbsPlacement.v + vAxis * Dot(vPuppet - phs->hs_qvAbsPlacement.v, vAxis);
  const Vector3f vToCentre = vCentre - vPuppet;
  const Vector3f vDir = aiNormalizeCapped(vToCentre);
  const FLOAT fDistance = Length(vToCentre);
  const Box3f &boxMech = pen->en_boxCachedMechBoundingBox;
  FLOAT fHalfBody = (boxMech.x1 - boxMech.x0) * 0.5f;
  if (!std::isfinite(fHalfBody)) fHalfBody = 0.0f;
  // The circle runs half a body outside the column's surface, so the puppet's box has room beside
  // it.
  const FLOAT fRadius = phs->hs_fWidth * 0.5f + fHalfBody;
  const Vector3f vFoeToCentre = vCentre - vFoe;
  // The part along the axis is taken out, so a foe standing higher or lower does not distort the
  // comparison with vDir.
  const Vector3f vFromFoe = aiNormalizeCapped(vFoeToCentre - vAxis * Dot(vFoeToCentre, vAxis));
  // With the centre at 0 and the foe at -10 on one line, a puppet at -2 gives 1 (the foe's side)
  // and one at 2 gives -1 (hidden). The tolerance of 0.1 below allows about 26 degrees either way.
  const FLOAT fCos = Dot(vFromFoe, vDir);
  const BOOL bFoeOnLeft = Dot(vAxis, Cross(vFromFoe, vToCentre)) < 0.0f;

  FLOAT fSide = 1.0f;
  if (mc_ohsmmMovementMode == OHSMM_TOWARDS_FOE) {
    // On the foe's side already: it waits there.
    if (std::fabs(fCos - 1.0f) <= 0.1f) {
      OhsStopIfMoving(pen);
      return CMR_OK;
    }
    fSide = bFoeOnLeft ? -1.0f : 1.0f;
  } else {
    // The column stands between the puppet and the foe: hidden.
    if (std::fabs(fCos + 1.0f) <= 0.1f) {
      OhsStopIfMoving(pen);
      mc_ohsmmMovementMode = OHSMM_STOP;
      return CMR_OK;
    }
    // The sign is opposite to that of the other mode, so from the same place the two modes walk
    // round the column in opposite directions.
    fSide = bFoeOnLeft ? 1.0f : -1.0f;
  }
  // Along the tangent to the circle round the column; straight across it
  // (90 degrees) from inside the circle.
  const FLOAT fRatio = std::clamp(fRadius / fDistance, -1.0f, 1.0f);
  // A radius of 2 at distance 4 gives asin(0.5), 30 degrees off the centre. std::clamp lets a NaN
  // from 0 / 0 through, so it is caught here and counts as 1.
  const FLOAT fAngle = fSide * std::asin(std::isnan(fRatio) ? 1.0f : fRatio);
  const Vector3f vTempo = mthAxisAngleToMatrix(vAxis.x, vAxis.y, vAxis.z, fAngle) * vDir;
  pen->SetDesiredTempo(vTempo);
  return CMR_OK;
}

namespace {
constexpr SDeclEnumEntry _adeeOnHidingSpotMovementMode[] = {
  {OHSMM_STOP, "OHSMM_STOP", ""},
  {OHSMM_AWAY_FROM_FOE, "OHSMM_AWAY_FROM_FOE", ""},
  {OHSMM_TOWARDS_FOE, "OHSMM_TOWARDS_FOE", ""},
};
// The mode is declared, which is why mdPostRead has to check it.
constexpr SDeclMember _admOnHidingSpot[] = {
  MD_MEMBER(CMCOnHidingSpot, mc_ohsmmMovementMode, "OnHidingSpotMovementMode"),
};
constexpr SDeclRecord _adrOnHidingSpot[] = {
  mdEnum<OnHidingSpotMovementMode>("OnHidingSpotMovementMode", _adeeOnHidingSpotMovementMode),
  mdStruct<CMCOnHidingSpot>("CMCOnHidingSpot").Base("SMoveCharacter").Display("On hiding spot")
    .Members(_admOnHidingSpot),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/OnHidingSpot", _adrOnHidingSpot);
