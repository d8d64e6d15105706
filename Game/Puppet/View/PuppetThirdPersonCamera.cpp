// The camera behind a puppet: where it stands, how it dodges walls, and the
// ride and death cameras.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Environment/CameraControls/CameraControl.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <algorithm>
#include <cmath>

namespace {
// Thickness of the camera's line of sight, so that the near plane never
// cuts into a wall.
constexpr FLOAT CAM_RADIUS = 0.3f;
// Less room than this behind the puppet and the view goes first person.
constexpr FLOAT CAM_MIN_ROOM = 2.0f;
// A hit is pulled this far back towards the eyes.
constexpr FLOAT CAM_HIT_PULLBACK = 0.1f;
// Riders sitting in the way are looked through this many times at most.
constexpr INDEX CAM_MAX_CASTS = 10;
// How far the view of a puppet killed by spikes or an explosion rises.
constexpr FLOAT CAM_DEATH_RISE = 2.0f;

const IDENT &CameraRayCategory(void) {
  static const IDENT idCategory("camera_aim_ray");
  return idCategory;
}

// A swept line of sight from the puppet's point, skipping the puppet.
void CastCameraRay(CPuppetEntity *pen, CLOSRequest &lrq, const Vector3f &vFrom, const Vector3f &vTo, BOOL bSwept) {
  lrq.lrq_henFromEntity = pen;
  if (bSwept) {
    lrq.lrq_fRayRadius = CAM_RADIUS;
    lrq.lrq_bUseSweptSphere = TRUE;
  }
  lrq.TestPoints(vFrom, vTo, CameraRayCategory(), CameraRayCategory());
}

// Whether the hit of the request is a puppet riding the given one.
BOOL HitsOwnRider(const CLOSRequest &lrq, CPuppetEntity *penRide) {
  CPuppetEntity *penHit = dynamic_cast<CPuppetEntity *>(lrq.lrq_henHitEntity.Get());
  return penHit != nullptr && penHit->en_henRide.Get() == penRide;
}
}  // namespace

void CPuppetEntity::ClampPitchToRideCamera(Vector3f &vAngles) {
  if (CCameraControl *pcc = en_hcc3rdPersonRideCamera.Get()) vAngles.y = pcc->ClampPitch(vAngles.y);
}

BOOL CPuppetEntity::ClampPitchToViewCamera(Vector3f &vAngles) {
  if (!UsesThirdPersonView()) return FALSE;
  if (CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get())) {
    penRide->ClampPitchToRideCamera(vAngles);
    return TRUE;
  }
  CCameraControl *pcc = (en_pnfNetFlags & PNF_ALIVE) ? en_hcc3rdPersonCamera.Get() : en_hcc3rdPersonDeathCamera.Get();
  if (pcc != nullptr) vAngles.y = pcc->ClampPitch(vAngles.y);
  return TRUE;
}

Vector3f CPuppetEntity::GetThirdPersonCameraPos(CCameraControl *pcc, FLOAT fH, FLOAT fP, FLOAT fB) {
  (void)fB;
  FLOAT fHeight = 1.0f;
  FLOAT fDistance = 10.0f;
  if (pcc != nullptr) {
    const FLOAT fPitchDeg = fP * 180.0f / MTH_PI;
    fHeight = pcc->GetAboveDistance(fPitchDeg);
    fDistance = pcc->GetBehindDistance(fPitchDeg);
  }
  if (const CPuppetParams *ppp = en_pppPuppetParams.Get()) fHeight += ppp->pp_opOperatingParams.op_fCameraOriginOffsetY;

  const Vector3f vOrigin = GetOriginPlacement(0).v + Vector3f(0.0f, fHeight, 0.0f);
  const Vector3f vBack = -mthAnglesToDirection(Vector3f(fH, fP, 0.0f));
  const Vector3f vTarget = vOrigin + vBack * fDistance;
  en_tmLastCameraRayCast = prjGetCurrentTime();

  CLOSRequest lrq;
  CastCameraRay(this, lrq, vOrigin, vTarget, en_henRide.Get() == nullptr);
  for (INDEX iCast = 1; iCast < CAM_MAX_CASTS && HitsOwnRider(lrq, this); iCast++) lrq.Recast();
  const BOOL bHit = lrq.lrq_phlHitHull.Get() != nullptr && !HitsOwnRider(lrq, this);

  const FLOAT fStep = prjGetTimeStep() / 3.0f;
  if (!bHit) {
    en_f3rdCameraBehindRatio = std::min(en_f3rdCameraBehindRatio + fStep, 1.0f);
  } else {
    const FLOAT fArm = Length(vTarget - vOrigin);
    const FLOAT fRoom = std::max(Length(lrq.lrq_vHitPoint - vOrigin) - CAM_HIT_PULLBACK, 0.0f);
    const FLOAT fRatio = fArm > 0.0f ? std::min(fRoom / fArm, 1.0f) : 0.0f;
    if (fRoom < CAM_MIN_ROOM) {
      en_b3rdPersonCameraDisabled = TRUE;
    } else {
      en_b3rdPersonCameraDisabled = FALSE;
      // In at once, so that the wall never hides the puppet; out slowly.
      en_f3rdCameraBehindRatio =
        en_f3rdCameraBehindRatio > fRatio ? fRatio : std::min(en_f3rdCameraBehindRatio + fStep, fRatio);
    }
  }
  return vOrigin + (vTarget - vOrigin) * en_f3rdCameraBehindRatio;
}

Vector3f CPuppetEntity::GetRideCameraPos(FLOAT fH, FLOAT fP, FLOAT fB) {
  return GetThirdPersonCameraPos(en_hcc3rdPersonRideCamera.Get(), fH, fP, fB);
}

QuatVect CPuppetEntity::GetEnterRideCameraPlacement(void) { return QuatVect::Identity(); }
QuatVect CPuppetEntity::GetExitRideCameraPlacement(void) { return QuatVect::Identity(); }

BOOL CPuppetEntity::UsesThirdPersonView(void) {
  if (en_pnfNetFlags & PNF_ALIVE) {
    return (!en_b3rdPersonCameraDisabled && en_bAvatarViewMode) || en_henRide.Get() != nullptr;
  }
  return en_dmtDeathDamageType == DMT_ABYSS || en_dmtDeathDamageType == DMT_SPIKESTAB ||
         (en_plfLocalFlags & PLF_EXPLODED) != 0;
}

QuatVect CPuppetEntity::GetThirdPersonViewPlacement(void) {
  Vector3f vAngles = en_vDesiredLookDirEul;
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henOperator.Get())) vAngles = pbr->GetLookAngles();

  if (CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get())) {
    const Vector3f vPos = penRide->GetRideCameraPos(vAngles.x, vAngles.y, vAngles.z);
    // The rider knows how far its climbing has come.
    if (en_rsRidingState == RS_ENTERING) return GetEnterRideCameraPlacement();
    if (en_rsRidingState == RS_EXITING) return GetExitRideCameraPlacement();
    return QuatVect(mthAnglesToQuaternion(vAngles), vPos);
  }

  const BOOL bAlive = (en_pnfNetFlags & PNF_ALIVE) != 0;
  const BOOL bExploded = (en_plfLocalFlags & PLF_EXPLODED) != 0;
  const BOOL bSpikes = en_dmtDeathDamageType == DMT_SPIKESTAB;
  if (!bAlive && (bSpikes || bExploded || en_dmtDeathDamageType == DMT_ABYSS)) {
    Vector3f vPos = en_qvDeathPlacement.v + GetViewOriginRel().v;
    if (bSpikes || bExploded) {
      // Up above the body when there is room, looking down at it.
      CLOSRequest lrq;
      CastCameraRay(this, lrq, vPos, vPos + Vector3f(0.0f, CAM_DEATH_RISE, 0.0f), TRUE);
      if (lrq.lrq_phlHitHull.Get() == nullptr) vPos.y += CAM_DEATH_RISE;
    }
    return QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, -MTH_PI / 2.0f, 0.0f)), vPos);
  }

  CCameraControl *pcc = bAlive ? en_hcc3rdPersonCamera.Get() : en_hcc3rdPersonDeathCamera.Get();
  const Vector3f vPos = GetThirdPersonCameraPos(pcc, vAngles.x, vAngles.y, vAngles.z);
  return QuatVect(mthAnglesToQuaternion(vAngles), vPos);
}
