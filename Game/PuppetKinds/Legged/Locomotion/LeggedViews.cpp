// Where a legged puppet looks from and where others aim at it, by its pose,
// how its look follows the desired look, and how operator vectors turn.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"

namespace {

// A flying monster of the first episode is aimed at in its middle.
BOOL CentredOnMechanism(CLeggedPuppetEntity *pen) {
  // The fly type alone is not enough: without MA_FLY, or without a mechanism to give the box, the
  // usual view points apply.
  return pen->en_eftEnemyFlyType != EFT_IGNORE && (pen->en_maMoveAbilities & MA_FLY) && pen->GetMechanism() != nullptr;
}

}  // namespace

// Gives the eye in the puppet's own space, without rotation. A seated rider uses the sitting
// origin whatever its pose; otherwise the pose replaces just the height. The stretch scales the
// whole offset, so a height of 1.7 at a stretch of 2 becomes 3.4.
QuatVect CLeggedPuppetEntity::GetViewPlacement(EPuppetPose pp) {
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  if (plpp == nullptr) return QuatVect::Identity();
  const CPuppetBodyParams &pbp = plpp->pp_pbpBody;
  const CLeggedPuppetBodyParams &lpbp = plpp->lpp_lpbBody;
  Vector3f vOrigin = pbp.pbp_vViewOrigin;
  if (en_rsRidingState == RS_RIDING) {
    vOrigin = pbp.pbp_vViewOriginSitting;
  } else if (pp == PP_CROUCH) {
    vOrigin.y = lpbp.pbp_fViewHeightCrouch;
  } else if (pp == PP_SWIM) {
    vOrigin.y = lpbp.pbp_fViewHeightSwim;
  } else if (pp == PP_DIVE) {
    vOrigin.y = lpbp.pbp_fViewHeightDive;
  }
  return QuatVect(Quaternion::Identity(), vOrigin * GetEffectStretch());
}

// The pose is a parameter so that LocoPose can compare the crouched and standing eye without
// changing the pose. The rotation is that of the placement, not of the look.
QuatVect CLeggedPuppetEntity::GetAbsoluteViewPlacement(EPuppetPose pp) {
  const QuatVect qv = GetPlacement();
  return QuatVect(qv.q, qv.TransformPoint(GetViewPlacement(pp).v));
}

QuatVect CLeggedPuppetEntity::GetCentrePlacement(void) {
  // Relative to the puppet, unlike GetTargetPoint, which transforms the same centre into the
  // world.
  if (CentredOnMechanism(this)) return QuatVect(Quaternion::Identity(), en_boxCachedMechBoundingBox.Center());
  return GetViewPlacement(en_ppPuppetPose);
}

Vector3f CLeggedPuppetEntity::GetTargetPoint(INDEX iKind) {
  if (CentredOnMechanism(this)) return GetPlacement().TransformPoint(en_boxCachedMechBoundingBox.Center());
  // In these poses the target is the eye and iKind plays no part.
  if (en_ppPuppetPose == PP_CROUCH || en_ppPuppetPose == PP_DIVE || en_ppPuppetPose == PP_SWIM) {
    return GetAbsoluteViewPlacement(en_ppPuppetPose).v;
  }
  return CPuppetEntity::GetTargetPoint(iKind);
}

QuatVect CLeggedPuppetEntity::GetLOSPlacement(LOSRequestPurpose lrpPurpose) {
  (void)lrpPurpose;
  return GetAbsoluteViewPlacement(en_ppPuppetPose);
}

Vector3f CLeggedPuppetEntity::GetLOSTargetPoint(LOSRequestPurpose lrpPurpose) {
  return GetTargetPoint(lrpPurpose == LRP_SHOOT ? 1 : 0);
}

Vector3f CLeggedPuppetEntity::RotateByAngles(const Vector3f &vAngles, const Vector3f &v) {
  BOOL bFull = MovesIn3D();
  // At the surface a swimmer keeps level unless it dives forward and down.
  if (bFull && en_ppPuppetPose == PP_SWIM) bFull = vAngles.y < -30.0f * (MTH_PI / 180.0f) && v.z < 0.0f;
  const Vector3f vTurn = bFull ? vAngles : Vector3f(vAngles.x, 0.0f, 0.0f);
  return mthAnglesToMatrix(vTurn) * v;
}

// Turns the look by at most one step of the rotation speed, then holds it within fMaxH and fMaxP
// of the front. With the front at 0, a limit of 60, the look at 50, a wish of 90 and a step of 20
// degrees, it reaches 70 and is held at 60. Differences are wrapped so that the turn goes the
// short way round.
void CLeggedPuppetEntity::UpdateLookDir(FLOAT fMaxH, FLOAT fMaxP) {
  if (!(en_ulPuppetExecutionAbilities & PEAF_ENABLE_ROTATION)) return;
  const FLOAT fStep = GetMaxRotationSpeed() * prjGetTimeStep();
  const Vector3f vOld = en_vLookDirEul;
  FLOAT fH = lgdWrap(vOld.x + lgdClamp(lgdWrap(en_vDesiredLookDirEul.x - vOld.x), -fStep, fStep));
  // This limit comes second and wins over the speed: a turning front drags the look along, and a
  // limit of zero ties it to the front at once.
  fH = lgdWrap(en_vFrontEul.x + lgdClamp(lgdWrap(fH - en_vFrontEul.x), -fMaxH, fMaxH));
  FLOAT fP = lgdWrap(vOld.y + lgdClamp(lgdWrap(en_vDesiredLookDirEul.y - vOld.y), -fStep, fStep));
  fP = lgdWrap(en_vFrontEul.y + lgdClamp(lgdWrap(fP - en_vFrontEul.y), -fMaxP, fMaxP));
  en_vLookDirEul = Vector3f(fH, fP, 0.0f);
  if (std::fabs(lgdWrap(fH - vOld.x)) > 0.001f || std::fabs(lgdWrap(fP - vOld.y)) > 0.001f) MarkNonIdle();
}
