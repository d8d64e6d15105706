// Where a legged rider is while it climbs and while it sits: the lerp of a
// climbing step onto the seat or off it, the camera moved between the
// rider's view and the ride's camera, and the seated rider's front, look
// and spine.
#include "Game/PuppetKinds/Legged/Rides/LeggedRideSupport.h"
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"

namespace {

constexpr FLOAT LRD_DEGREES = MTH_PI / 180.0f;

// How far the current step has come: 1 from its start when the rider
// animation has no length.
FLOAT StepRatio(const CLeggedPuppetEntity *pen, BOOL bClamped) {
  const FLOAT fLength = pen->en_fRiderAnimLength;
  if (!(fLength > 0.0f) || !std::isfinite(fLength)) return bClamped ? 1.0f : 0.0f;
  const FLOAT t = lrdSecondsSince(pen->en_tmRiderAnimStart, prjGetCurrentTime()) / fLength;
  return bClamped ? std::min(t, 1.0f) : t;
}

Vector3f Lerp(const Vector3f &v0, const Vector3f &v1, FLOAT t) { return v0 + (v1 - v0) * t; }

}  // namespace

void CLeggedPuppetEntity::PlaceRiderOnSeat(void) {
  CPuppetEntity *penClimbing = rdeAsPuppet(en_henCurrentClimbingRide);
  CPuppetEntity *penRide = rdeAsPuppet(en_henRide);
  if (penClimbing == nullptr || penRide == nullptr) return;
  const BOOL bEntering = en_rrsRideAndRiderSequence == RRS_ENTERING;
  const QuatVect qvTarget = bEntering ? lrdSeatPlacement(penClimbing, en_idCurrentSeat)
                                      : penClimbing->GetWayToSeatPlacement(en_idCurrentSeat, en_iCurrentWayToSeat);
  const FLOAT t = StepRatio(this, TRUE);
  const QuatVect qvRider(lrdNormalized(lrdInterpolate(en_qvRiderStart.q, qvTarget.q, t)),
                         Lerp(en_qvRiderStart.v, qvTarget.v, t));
  const Quaternion qLookStart = bEntering ? en_qvStartEnteringIntoRideLook.q : en_qvStartExitingFromRideLook.q;
  const Quaternion qLookEnd = bEntering ? mthAnglesToQuaternion(penRide->en_vDesiredLookDirEul) : qvTarget.q;
  const Vector3f vLook = mthQuaternionToAngles(lrdNormalized(lrdInterpolate(qLookStart, qLookEnd, t)));
  SetDesiredLookDirEul(Vector3f(vLook.x, vLook.y, 0.0f));
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henOperator.Get())) {
    pbr->en_vOperatorLookDirEul = Vector3f(vLook.x, vLook.y, 0.0f);
  }
  // A ride placed nowhere (not finite) leaves the rider where it is.
  if (en_pmch == nullptr || !lrdIsFinite(qvRider)) return;
  en_pmch->SetPlacement(qvRider, MSP_TESTMOVE);
  // The lerp carries the body: what the fall between two placements gave it
  // must not add up.
  en_pmch->SetLinearVelocity(Vector3f(0, 0, 0));
  lrdRehangRider(this, penClimbing, en_idCurrentSeat);
}

void CLeggedPuppetEntity::StepRider(void) {
  CPuppetEntity *penRide = rdeAsPuppet(en_henRide);
  if (penRide == nullptr) return;
  en_vFrontEul = mthQuaternionToAngles(lrdSeatPlacement(penRide, en_idSeat).q);
  FLOAT fMaxH = 0.0f, fMaxP = 0.0f;
  if (const CLeggedPuppetParams *plpp = lgdLeggedParams(this)) {
    fMaxH = plpp->lpp_lpbBody.lpbp_fMaxLookAroundAngleH * LRD_DEGREES;
    fMaxP = plpp->lpp_lpbBody.lpbp_fMaxLookAroundAngleP * LRD_DEGREES;
    if (!std::isfinite(fMaxH)) fMaxH = 0.0f;
    if (!std::isfinite(fMaxP)) fMaxP = 0.0f;
    if (en_bLookAhead && en_bLookAheadAllowed) fMaxH = fMaxP = 0.0f;
  }
  UpdateLookDir(fMaxH, fMaxP);
  FLOAT fH = lgdClamp(lgdWrap(en_vLookDirEul.x - en_vFrontEul.x), -fMaxH, fMaxH);
  FLOAT fP = lgdClamp(lgdWrap(en_vLookDirEul.y - en_vFrontEul.y), -fMaxP, fMaxP);
  if (!TestFlag16()) return;
  const CPuppetSeatData *psd = lrdFindSeat(penRide, en_idSeat);
  if (psd != nullptr && !psd->psd_bRiderCanTurnHead) fH = fP = 0.0f;
  if (en_psaSpineAdjuster != nullptr) en_psaSpineAdjuster->sa_vAdjustAngle = Vector3f(fH, fP, 0.0f);
}

QuatVect CLeggedPuppetEntity::LerpRiderLookIn(void) {
  const Vector3f vLook = en_vDesiredLookDirEul;
  const Quaternion q = mthAnglesToQuaternion(vLook);
  CPuppetEntity *penRide = rdeAsPuppet(en_henRide);
  if (penRide == nullptr) return QuatVect(q, en_qvStartEnteringIntoRideLook.v);
  const Vector3f vEnd = penRide->GetRideCameraPos(penRide->en_vDesiredLookDirEul.x, penRide->en_vDesiredLookDirEul.y,
                                                  penRide->en_vDesiredLookDirEul.z);
  return QuatVect(q, Lerp(en_qvStartEnteringIntoRideLook.v, vEnd, StepRatio(this, FALSE)));
}

QuatVect CLeggedPuppetEntity::LerpRiderLookOut(void) {
  const Quaternion q = mthAnglesToQuaternion(en_vDesiredLookDirEul);
  CPuppetEntity *penRide = rdeAsPuppet(en_henRide);
  if (penRide == nullptr) return QuatVect(q, en_qvStartExitingFromRideLook.v);
  // The rider's eye as it will stand at the approach point.
  const QuatVect qvApproach = penRide->GetWayToSeatPlacement(en_idCurrentSeat, en_iCurrentWayToSeat);
  const Vector3f vEnd = qvApproach.v + qvApproach.q.Rotate(GetCentrePlacement().v);
  return QuatVect(q, Lerp(en_qvStartExitingFromRideLook.v, vEnd, StepRatio(this, FALSE)));
}
