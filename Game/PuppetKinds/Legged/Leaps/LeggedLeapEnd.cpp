// What follows a leap's landing, one think after the other: an optional
// animation, then an optional turn towards the look target with its own
// animation, then the wait before the default state. A leap attack that
// went away meanwhile (parameters reloaded) stops the chain where it is.
#include "Game/PuppetKinds/Legged/Leaps/LeapSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

namespace {
// Turning gives up this long after it started (the wait counts).
constexpr FLOAT LGD_ROTATE_GIVE_UP = 3.0f;
// cos 20°: facing the target closely enough.
constexpr FLOAT LGD_FACING_COS = 0.93969f;
}  // namespace

void CLeggedPuppetEntity::Leap_AnimationAfterRunningAway(void) {
  StopMoving();
  const CLeapAttack *pla = FindLeapAttack(en_idCurrentAttackID);
  if (CODEGUARD_CHECK(pla == nullptr)) return;
  if (!pla->la_idBeforeRotateAnimation.IsEmpty() && mthRndF() <= pla->la_fBeforeAnimationProbability) {
    CModelInstance *pmi = lgdModelInstance(this);
    if (pmi != nullptr) pmi->NewClonedState(en_fAnimLerpTime);
    const FLOAT fLength = lgdAddAnim(pmi, pla->la_idBeforeRotateAnimation, PAF_REMOVEONEND, LGD_LEAP_CHANNEL);
    // The next piece starts as the animation fades out.
    ScheduleThink(lgdThinkAfter(fLength - en_fAnimLerpTime),
                  &mdMethodThunk<&CLeggedPuppetEntity::Leap_AfterRunAwayAnimation>);
    return;
  }
  Leap_AfterRunAwayAnimation();
}

void CLeggedPuppetEntity::Leap_AfterRunAwayAnimation(void) {
  const CLeapAttack *pla = FindLeapAttack(en_idCurrentAttackID);
  if (CODEGUARD_CHECK(pla == nullptr)) return;
  const FLOAT fWait = pla->la_fWaitAfterAttackTime;
  if (pla->la_bRotateTowardsFoeDuringWait) {
    en_fTurningVelocityMultiplier = 1.0f;
    en_bLookAhead = FALSE;
    en_tmRotateTowardsFoeStart = prjGetCurrentTime();
    ScheduleThink(lgdThinkAfter(fWait), &mdMethodThunk<&CLeggedPuppetEntity::Leap_RotatingTowardsFoe>);
    return;
  }
  if (fWait > 0.0f) {
    ScheduleThink(lgdThinkAfter(fWait), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
    return;
  }
  SetDefaultState();
}

void CLeggedPuppetEntity::Leap_RotatingTowardsFoe(void) {
  CEntity *penTarget = en_henLookTarget.Get();
  if (penTarget == nullptr || lgdSecondsBetween(en_tmRotateTowardsFoeStart, prjGetCurrentTime()) > LGD_ROTATE_GIVE_UP) {
    SetDefaultState();
    return;
  }
  // The locomotion turns the puppet; this only waits until it faces.
  const Vector3f vToTarget = lgdUnit(penTarget->GetPlacement().v - GetPlacement().v);
  if (Dot(GetFrontDir(), vToTarget) < LGD_FACING_COS) {
    ScheduleThink(PUPPET_THINK_ASAP, &mdMethodThunk<&CLeggedPuppetEntity::Leap_RotatingTowardsFoe>);
    return;
  }
  const CLeapAttack *pla = FindLeapAttack(en_idCurrentAttackID);
  if (CODEGUARD_CHECK(pla == nullptr)) return;
  const FLOAT fWait = pla->la_fWaitAfterAttackTime;
  if (!pla->la_idAfterRotateAnimation.IsEmpty() && mthRndF() <= pla->la_fAfterAnimationProbability) {
    CModelInstance *pmi = lgdModelInstance(this);
    if (pmi != nullptr) pmi->NewClonedState(en_fAnimLerpTime);
    const FLOAT fLength = lgdAddAnim(pmi, pla->la_idAfterRotateAnimation, PAF_REMOVEONEND, LGD_LEAP_CHANNEL);
    ScheduleThink(lgdThinkAfter(std::max(fLength, fWait)), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
    return;
  }
  if (fWait > 0.0f) {
    ScheduleThink(lgdThinkAfter(fWait), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
    return;
  }
  SetDefaultState();
}
