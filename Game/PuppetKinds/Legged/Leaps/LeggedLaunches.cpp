// Launches onto a foe and onto a hiding spot: the take-off on the "Air"
// mechanism with the joint let go, the step that lands them or reaches the
// foe, and the clean-up when the puppet leaves a launch state.
#include "Game/PuppetKinds/Legged/Leaps/LeapSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/States/PuppetLaunchRelay.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/World/Simulation/SimulationTime.h"

namespace {
// Mechanism flags of the take-off onto a foe and of every landing: the
// velocity is kept.
constexpr ULONG LGD_KEEP_VELOCITY = 8;
constexpr ULONG LGD_SPOT_TAKE_OFF_FLAGS = 0;
// A touch of the floor this soon after the take-off is the take-off's own.
constexpr FLOAT LGD_LANDING_AFTER_JUMP = 0.25f;
// The pause after a launch that the launch behaviours wait for.
constexpr FLOAT LGD_PAUSE_AFTER_LANDING = 0.5f;
// A foe within 0.2 s of flight at the current speed is reached (squared).
constexpr FLOAT LGD_REACH_TIME_SQUARED = 0.04f;

// Seconds from now; the launch behaviours read the end of the pause.
Time LaunchPauseEnd(FLOAT fSeconds) { return prjGetCurrentTime() + simSecondsToTime(fSeconds); }

// The foe's puppet: foes are brains; null without one.
CPuppetEntity *LaunchFoePuppet(CFoeManagerEntity *pfm) {
  CEntity *penFoe = pfm->GetFoe().Get();
  if (CBrainEntity *pbrFoe = dynamic_cast<CBrainEntity *>(penFoe)) return pbrFoe->GetPuppet();
  return nullptr;
}

// The common take-off of both launches: the body flies on "Air", the
// puppet drives nothing itself and plays the jump.
void LaunchTakeOff(CLeggedPuppetEntity *pen, ULONG ulMechanismFlags) {
  pen->SetCurrentMechanism(IDENT("Air"), pen->GetCollisionCategoryName(), ulMechanismFlags);
  pen->ReleaseRootJoint();
  pen->en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_APPLY_OPERATOR_MOVE;
  pen->en_bLookAheadAllowed = FALSE;
}

void PlayLaunchJump(CLeggedPuppetEntity *pen) {
  pen->DisableAutoAnimations();
  if (CModelInstance *pmi = lgdModelInstance(pen)) {
    pmi->NewClearState(LGD_TAKE_OFF_FADE);
    lgdAddAnim(pmi, IDENT("Jump"), 0, LGD_LAUNCH_CHANNEL);
  }
}

}  // namespace

void CLeggedPuppetEntity::ReleaseRootJoint(void) {
  if (CLinearMotionJoint *pjo = dynamic_cast<CLinearMotionJoint *>(en_pjo)) {
    pjo->SetAccelForce(0.0f);
    pjo->SetBrakeForce(0.0f);
  }
}

void CLeggedPuppetEntity::SetDefaultMechanismAfterLaunch(void) {
  SetCurrentMechanism(GetDefaultMechanismName(), GetCollisionCategoryName(), LGD_KEEP_VELOCITY);
}

void CLeggedPuppetEntity::DoLaunchOntoFoe(const Vector3f &vLaunchVelocity) {
  if (!pupRelayLaunch(this, "DoLaunchOntoFoe", vLaunchVelocity)) return;
  SetState(LPS_LAUNCHING_ONTO_FOE);
  LaunchTakeOff(this, LGD_KEEP_VELOCITY);
  PlaySchemeSound(IDENT("Attack"));
  en_maMoveAbilities &= ~(ULONG)MA_FLY;
  PlayLaunchJump(this);
  if (CBrainEntity *pbr = GetBrain()) SetLookTarget(pbr->en_mcd.mcd_henFoe.Get());
  LaunchWithVelocity(vLaunchVelocity, 0.0f, 0.0f, 0.0f, FALSE);
  // A spot held until now is given up; the puppet stays in its launch.
  CPuppetEntity::ReleaseHidingSpot();
}

void CLeggedPuppetEntity::DoLaunchOntoHidingSpot(const Vector3f &vLaunchVelocity) {
  if (!pupRelayLaunch(this, "DoLaunchOntoHidingSpot", vLaunchVelocity)) return;
  SetState(LPS_LAUNCHING_ONTO_HIDING_SPOT);
  LaunchTakeOff(this, LGD_SPOT_TAKE_OFF_FLAGS);
  PlayLaunchJump(this);
  SetLookTarget(nullptr);
  // The puppet faces the way it will sit on the spot.
  if (const CHidingSpot *phs = en_phsReservedHidingSpot) {
    const Vector3f vPosition = GetPlacement().v;
    if (phs->hs_hstHidingSpotType == HST_LEDGE) {
      const Vector3f vTo = phs->hs_qvAbsPlacement.v - vPosition;
      const FLOAT fHeading = vTo.x == 0.0f && vTo.z == 0.0f ? 0.0f : std::atan2(-vTo.x, -vTo.z);
      en_vDesiredLookDirEul = Vector3f(std::isfinite(fHeading) ? fHeading : 0.0f, 0.0f, 0.0f);
    } else {
      Vector3f vAngles = mthQuaternionToAngles(phs->GetPlacement(vPosition).q);
      vAngles.x = mthWrapAngle(vAngles.x);
      en_vDesiredLookDirEul = vAngles;
    }
  }
  LaunchWithVelocity(vLaunchVelocity, 0.0f, 0.0f, 0.0f, FALSE);
}

void CLeggedPuppetEntity::StepLaunch(void) {
  const Time tmNow = prjGetCurrentTime();
  const BOOL bLanded = en_tmLastFloorTouch.value == tmNow.value &&
                       lgdSecondsBetween(en_tmLastJump, en_tmLastFloorTouch) > LGD_LANDING_AFTER_JUMP;
  if (en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT) {
    // Down on a floor instead of the spot.
    if (!bLanded) return;
    SetDefaultMechanismAfterLaunch();
    CPuppetEntity::ReleaseHidingSpot();
    en_tmLaunchEndTime = LaunchPauseEnd(LGD_PAUSE_AFTER_LANDING);
    SetState(PS_DEFAULT);
    return;
  }
  if (en_psState != LPS_LAUNCHING_ONTO_FOE) return;
  if (bLanded) {
    SetDefaultMechanismAfterLaunch();
    en_tmLaunchEndTime = LaunchPauseEnd(LGD_PAUSE_AFTER_LANDING);
    SetState(PS_DEFAULT);
    return;
  }
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) return;
  CFoeManagerEntity *pfm = pbr->en_henFoeManager.Get();
  if (pfm == nullptr) {
    SetDefaultMechanismAfterLaunch();
    SetState(PS_DEFAULT);
    return;
  }
  CPuppetEntity *penFoe = LaunchFoePuppet(pfm);
  if (penFoe == nullptr) {
    SetDefaultMechanismAfterLaunch();
    ReleaseRootJoint();
    SetState(PS_DEFAULT);
    return;
  }
  // Where both will be after this step, and where they are now.
  const FLOAT fStep = prjGetTimeStep();
  Vector3f vOwnVelocity(0, 0, 0), vFoeVelocity(0, 0, 0);
  GetLinearVelocity(vOwnVelocity);
  penFoe->GetLinearVelocity(vFoeVelocity);
  const Vector3f vOwn = GetPlacement().v;
  const Vector3f vFoe = penFoe->GetPlacement().v;
  const Vector3f vOwnNext = vOwn + vOwnVelocity * fStep;
  const Vector3f vFoeNext = vFoe + vFoeVelocity * fStep;
  const FLOAT fReach2 = LGD_REACH_TIME_SQUARED * LengthSquared(vOwnVelocity);
  if (LengthSquared(vFoeNext - vOwnNext) < fReach2 || LengthSquared(vFoe - vOwn) < fReach2) {
    SetDefaultMechanismAfterLaunch();
    ReleaseRootJoint();
    Melee(IDENT("Melee"));
  }
}

void CLeggedPuppetEntity::EndLaunch(void) {
  if (en_psState == LPS_LAUNCHING_ONTO_FOE) {
    EnableAutoAnimations();
    en_bLookAheadAllowed = TRUE;
    const Handle<CEntity> henBrain(GetBrain());
    if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(henBrain.Get())) pbr->OnPuppetActionFinished();
    // The brain may have gone with its action.
    if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(henBrain.Get())) pbr->SetAIState(IDENT("RunAway"));
    return;
  }
  if (en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT) {
    // No AI state is set on arrival: when the foe is out of sight the launch
    // behaviour sets "WaitForAttack" itself before launching again.
    if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
    EnableAutoAnimations();
    en_bLookAheadAllowed = TRUE;
  }
}
