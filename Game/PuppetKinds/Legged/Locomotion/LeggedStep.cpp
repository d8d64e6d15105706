// The legged drive of one step: the desired tempo and look become a pose,
// the axes, target speed and forces of the body's linear motion joint, the
// turn of the front, of the look and of the rendered body. Nothing here
// sets the body's velocity but a jump; the joint drives it.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/Movement/MovementTime.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Simulation/SimulationTime.h"

namespace {

constexpr FLOAT LGD_DEG = MTH_PI / 180.0f;

BOOL IsFiniteVector(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

BOOL SameAnimData(const CMovingAnimData &a, const CMovingAnimData &b) {
  if (a.mad_mapPose != b.mad_mapPose || a.mad_masSpeed != b.mad_masSpeed || a.mad_madDirection != b.mad_madDirection ||
      a.mad_marReadiness != b.mad_marReadiness || a.mad_cssShieldStatus != b.mad_cssShieldStatus ||
      a.mad_ceCharacterEmotion != b.mad_ceCharacterEmotion) {
    return FALSE;
  }
  for (INDEX i = 0; i < 4; i++) {
    if (a.mad_aidTools[i] != b.mad_aidTools[i]) return FALSE;
  }
  return TRUE;
}

}  // namespace

void CLeggedPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  // 1. A rider moves with its seat. One climbing onto a seat or off it
  // hangs from the ride and goes where its sequence puts it: walking would
  // hang its body from the floor again, and the ride would leave it behind.
  if (en_henRide.Get() != nullptr && en_rsRidingState == RS_RIDING) {
    StepRider();
    return;
  }
  if (en_henRide.Get() != nullptr && en_psState == LPS_RIDING_IO && en_pmch != nullptr &&
      en_pmch->mch_hmchParentMechanism.Get() != nullptr) {
    return;
  }
  // 2.
  SLeggedStep ls;
  ls.ls_pep = GetEnvironmentParams();
  ls.ls_plpp = lgdLeggedParams(this);
  if (en_pjo == nullptr || en_pbo == nullptr || ls.ls_pep == nullptr || ls.ls_plpp == nullptr) return;
  ls.ls_fStep = prjGetTimeStep();
  ls.ls_tmNow = prjGetCurrentTime();
  // Rates are divided by the step below.
  if (!(ls.ls_fStep > 0.0f) || !std::isfinite(ls.ls_fStep)) return;
  const CLPEnvironmentParams &pep = *ls.ls_pep;
  const Time tmNow = ls.ls_tmNow;

  // 3. A kick lifts the body off the floor.
  if (en_bKickedThisFrame) {
    en_bKickedThisFrame = FALSE;
    en_vFloorNormal = Vector3f(1, 0, 0);
    en_bTouchedFloor = FALSE;
    en_tmLastFloorTouch = tmNow - simSecondsToTime(1.0);
    en_tmLastJump = tmNow;
  }

  // 4. Factors and turning speeds.
  ls.ls_fA0 = en_ava.ava_fAccelerationMultiplier;
  ls.ls_fA1 = en_ava.ava_fDeccelerationMultiplier;
  ls.ls_fRenderRotation = GetRenderableRotationSpeed();
  const FLOAT fMovingRotation = lgdResolve(pep.pep_fMovingRotationMin, pep.pep_fMovingRotationMax, en_fRnd);
  const FLOAT fStandingRotation = lgdResolve(pep.pep_fStandingRotationMin, pep.pep_fStandingRotationMax, en_fRnd);
  ls.ls_fTurning = en_fTurningVelocityMultiplier *
                   (en_bAddingThrust ? fMovingRotation * en_ava.ava_fMovingRotationMultiplier
                                     : fStandingRotation * en_ava.ava_fStandingRotationMultiplier) *
                   LGD_DEG;
  if (!std::isfinite(ls.ls_fTurning)) ls.ls_fTurning = 0.0f;

  // 5. The tempo of this step; with drive and steer its third part drives
  // along the front.
  const Vector3f vDrive = IsFiniteVector(en_vDesiredTempoAbs) ? en_vDesiredTempoAbs : Vector3f(0, 0, 0);
  if (en_mtMoveType == MT_DRIVE_STEER_LOOK) {
    const FLOAT fH = en_vFrontEul.x, fP = en_vFrontEul.y;
    ls.ls_vTempo = Vector3f(-std::sin(fH), 0.0f, -std::cos(fH)) * (std::cos(fP) * -vDrive.z);
    ls.ls_vTempo.y = vDrive.y;
  } else {
    ls.ls_vTempo = vDrive;
  }
  Vector3f &t = ls.ls_vTempo;
  ls.ls_vDir = Normalize(t);

  // 6. Floor friction.
  if (!en_bTouchedAnything) {
    ls.ls_fFriction = 0.5f;
  } else {
    const CMaterialAttributes *pma = en_pmaMaterialTheirs.Get();
    ls.ls_fFriction = 0.707f * (pma != nullptr ? pma->ma_fFriction : 0.707f);
  }

  // 7. Goal points lead along the ground.
  if (en_mtMoveType == MT_GOAL_POINT && !(en_maMoveAbilities & MA_FLY)) t.y = 0.0f;

  // 8. The automatic jump may ask for height.
  en_fAutoJumpTempoY = t.y;
  AutoJump(t);
  if (std::isfinite(en_fAutoJumpTempoY)) t.y = en_fAutoJumpTempoY;

  // 9. Jump timing.
  const FLOAT fSinceJump = timToSeconds(tmNow - en_tmLastJump);
  if (fSinceJump < 1.0f) en_henTouchedWall = nullptr;
  if (t.y < 0.01f) en_bJumpButtonReleased = TRUE;

  // 10 to 16. The pose.
  LocoPose(ls);

  // 17. Speed.
  ls.ls_fSpeed = GetMovingSpeedFactor();
  if (!std::isfinite(ls.ls_fSpeed)) ls.ls_fSpeed = 0.0f;
  ls.ls_bMoving = ls.ls_fSpeed > 0.01f;
  if (ls.ls_bMoving) MarkNonIdle();
  if (en_ppPuppetPose == PP_CROUCH) ls.ls_fSpeed *= 0.5f;
  ls.ls_b3D = MovesIn3D();

  // 18. Mechanisms and animations of a pose change.
  LocoPoseChange(ls);

  // 19. At the surface the swimmer floats with half its box under water.
  if (en_ppPuppetPose == PP_SWIM && t.y > -0.5f) {
    FLOAT fErr = (0.5f - en_fFluidRatio) * en_boxCachedMechBoundingBox.Size().y;
    if (!(std::fabs(fErr) >= 0.01f)) fErr = 0.0f;
    const FLOAT fMaxSpeed = GetMaxSpeed();
    const FLOAT fPerStep = fMaxSpeed * ls.ls_fStep;
    // Without speed there is nothing to divide the correction by.
    if (fPerStep > 0.0f && std::isfinite(fPerStep)) {
      t.y = lgdClamp(-(fErr * 0.2f) / fPerStep, -1.0f, 1.0f);
      ls.ls_vDir = Normalize(t);
      ls.ls_fSpeed = Length(t) * fMaxSpeed;
      ls.ls_bMoving = ls.ls_fSpeed > 0.01f;
    }
  }

  // 20. How far the head may turn from the body.
  const CLeggedPuppetBodyParams &lpbp = ls.ls_plpp->lpp_lpbBody;
  ls.ls_fLookH = lpbp.lpbp_fMaxLookAroundAngleH * LGD_DEG;
  ls.ls_fLookP = lpbp.lpbp_fMaxLookAroundAngleP * LGD_DEG;
  if (en_bLookAhead && en_bLookAheadAllowed) ls.ls_fLookH = ls.ls_fLookP = 0.0f;
  const CHidingSpot *phs = en_phsReservedHidingSpot;
  if (en_psState == LPS_ON_HIDING_SPOT && phs != nullptr && phs->hs_hstHidingSpotType != HST_LEDGE) {
    ls.ls_fLookH = ls.ls_fLookP = 0.7071f;
    ls.ls_bOnHidingSpot = TRUE;
  }

  // 21 to 23. The front and the way of the motion.
  LocoFront(ls);

  // 24. Thrust.
  en_bAddingThrust = FALSE;
  ls.ls_fTarget = 0.0f;
  if (ls.ls_bMoving) {
    BOOL bThrust = t.y > 0.1f || en_mtMoveType == MT_DRIVE_STEER_LOOK;
    if (!bThrust) bThrust = IsThrustAllowed(Normalize(Vector3f(t.x, 0.0f, t.z)));
    if (bThrust) {
      en_bAddingThrust = TRUE;
      ls.ls_fTarget = ls.ls_fSpeed;
    }
  }

  // 25 to 31. The joint; the step ends without a linear motion joint.
  if (!LocoJoint(ls)) return;

  // 32. Body flags that keep a walker on its floor.
  const BOOL bStick = en_bTouchedFloor && en_ppPuppetPose != PP_FALL && !(en_maMoveAbilities & MA_FLY) &&
                      timToSeconds(tmNow - en_tmLastJump) > 0.2f && en_fFluidRatio <= 0.99f;
  if (bStick) {
    en_pbo->as_ulFlags |= ASF_STICKTOFLOOR;
    if (GetFallHeight() >= 0.0f) {
      en_pbo->as_ulFlags |= ASF_FALLPROTECTION;
    } else {
      en_pbo->as_ulFlags &= ~(ULONG)ASF_FALLPROTECTION;
    }
  } else {
    en_pbo->as_ulFlags &= ~(ULONG)(ASF_STICKTOFLOOR | ASF_FALLPROTECTION);
  }

  // 33 to 35. The rendered body, the move direction and the spine.
  LocoBody(ls);

  // 36. Moving animations.
  const FLOAT fU = ls.ls_fTarget;
  const Time tmEnded = en_tmPoseChangeEnd;
  const BOOL bEnded = tmEnded.value > (tmNow - simSecondsToTime(ls.ls_fStep)).value && tmEnded.value <= tmNow.value;
  const BOOL bChanged = std::fabs(en_fLastJointVelocity - fU) > 0.01f;
  en_madLast = en_mad;
  en_fLastJointVelocity = fU;
  UpdateMovingAnimData(fU);
  if (en_mad.mad_masSpeed != en_madLast.mad_masSpeed && std::fabs(fU - en_fLastTestedMoveSpeed) < 0.25f) {
    CMovingAnimData madSpeed = en_madLast;
    madSpeed.mad_masSpeed = en_mad.mad_masSpeed;
    // Only the speed class moved, by a little: no new animation for it.
    if (SameAnimData(madSpeed, en_mad)) en_madLast.mad_masSpeed = en_mad.mad_masSpeed;
  }
  // A running transition keeps the selection away until it ends.
  const BOOL bTransition = ls.ls_bPoseChangeStarted || tmEnded.value > tmNow.value;
  if (!bTransition && (bEnded || bChanged || !SameAnimData(en_mad, en_madLast))) {
    SelectMovingAnimation(fU);
  }

  // 37.
  LocoDebug(ls);
}
