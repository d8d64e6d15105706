// The leap onto the foe and the run-over of the foe. Each think of the
// run-over checks first that the charge can still be made; one that cannot
// is cancelled and ends in the next step.
#include "Game/AI/GenericBehaviors/Charges/ChargeBehaviors.h"
#include "Game/AI/Behaviors/BehaviorEnums.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Movers/MoverParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Scripting/StateManager.h"
#include <algorithm>
#include <cmath>

namespace {

// Seconds between the checks of a turn or a charge.
constexpr FLOAT CHG_RECHECK_PERIOD = 0.1f;
// Handed to NewClonedAnimState both when the kick animation is added and when it is removed, so
// the two changes match.
constexpr FLOAT CHG_KICK_FADE = 0.2f;
constexpr ULONG CHG_KICK_ANIM_FLAGS = 2;
constexpr INDEX CHG_KICK_CHANNEL = 3;
// Both angles are compared with the absolute angle to the look target, so left and right count
// alike. Exactly 90 degrees still counts as ahead, while exactly 45 degrees is already too wide
// for a kick.
constexpr FLOAT CHG_PASSED_ANGLE = MTH_PI / 2.0f;  // 90 degrees: the foe is behind
constexpr FLOAT CHG_KICK_ANGLE = MTH_PI / 4.0f;    // 45 degrees

// The foe manager holds the foe as a brain, so the puppet is one step further on. A gap at any
// link gives null. The foe is looked up anew on each call, so a change of foe in the middle of a
// charge turns the charge to the new one.
CPuppetEntity *ChgFoePuppetOf(const CBrainEntity *pbr) {
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  CBrainEntity *pbrFoe = pfm != nullptr ? dynamic_cast<CBrainEntity *>(pfm->en_henFoe.Get()) : nullptr;
  return pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
}

Vector3f ChgUnitTowards(const Vector3f &vFrom, const Vector3f &vTo) { return Normalize(vTo - vFrom); }

}  // namespace

// ---- Leap onto foe ----

void CGBALeapOntoFoeBehaviorEntity::OnCreate(CEntityProperties *pep) {
  // The base must run first: it clears en_bCanPerformAction when there is no puppet, and the test
  // below relies on that. A refusal anywhere in this method leaves the flag FALSE, and OnBoot then
  // schedules nothing.
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBALeapOntoFoeBehaviorProperties *pepLeap = dynamic_cast<CGBALeapOntoFoeBehaviorProperties *>(pep);
  if (pepLeap != nullptr) en_idLeapAttack = pepLeap->ep_idLeapAttack;
  en_tmBehaviorStarted = prjGetCurrentTime();
  CPuppetEntity *penPuppet = GetPuppet();
  if (!en_bCanPerformAction || pepLeap == nullptr || penPuppet == nullptr) {
    en_bCanPerformAction = FALSE;
    return;
  }
  if (dynamic_cast<CLeggedPuppetEntity *>(penPuppet) == nullptr) {
    conInfo("Leap action can only be requested for legged puppets.\n");
    en_bCanPerformAction = FALSE;
    return;
  }
  const CPuppetParams *ppp = penPuppet->en_pppPuppetParams.Get();
  if (ppp == nullptr) {
    RejectWithInfo(CString::PrintF("Leap attack \"%1\" is rejected because puppet has no parameters", en_idLeapAttack));
    return;
  }
  CPuppetEntity *penFoe = ChgFoePuppetOf(GetBrain());
  if (penFoe == nullptr) {
    RejectWithInfo(CString::PrintF("Leap attack \"%1\" is rejected because foe is NULL", en_idLeapAttack));
    return;
  }
  const CLeapAttack *pla = ppp->pp_paPuppetAttack.FindLeapAttack(en_idLeapAttack);
  // An id that names no leap attack in the parameters is refused here as well, under the same text
  // as an unseen foe. Past this point pla is not null.
  if (!penPuppet->SeesFoe(LRP_LOOK) || pla == nullptr) {
    RejectWithInfo(CString::PrintF("Leap attack \"%1\" is rejected because foe can't be seen", en_idLeapAttack));
    return;
  }
  // Two limits apply: the full distance and the height difference alone. With an offset of (3, 4,
  // 0) the distance is 5, so limits of 6 and 3 still refuse the leap, because the height of 4 is
  // above 3. A limit that is no number counts as 0.
  const Vector3f vOffset = penFoe->GetPlacement().v - penPuppet->GetPlacement().v;
  if (Length(vOffset) > aiFiniteOrZero(pla->la_fFoeDistance) ||
      std::fabs(vOffset.y) > aiFiniteOrZero(pla->la_fFoeVerticalDistance)) {
    RejectWithInfo(CString::PrintF("Leap attack \"%1\" is rejected because foe is too far away", en_idLeapAttack));
    return;
  }
  // One leap at a time; the one in the air says nothing against this.
  en_bCanPerformAction = penPuppet->en_psState != LPS_LEAP;
}

void CGBALeapOntoFoeBehaviorEntity::OnBoot(void) {
  CBaseGenericBehaviorEntity::OnBoot();
  if (!en_bCanPerformAction) return;
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGBALeapOntoFoeBehaviorEntity::RotateTowardsFoe>);
}

// Runs once per leap. The foe may have gone since creation, and then the behaviour ends here. The
// look target has to be set on both ways out, since the leap takes its aim from it.
void CGBALeapOntoFoeBehaviorEntity::RotateTowardsFoe(void) {
  CPuppetEntity *penPuppet = GetPuppet();
  CPuppetEntity *penFoe = ChgFoePuppetOf(GetBrain());
  if (penPuppet == nullptr || penFoe == nullptr) {
    BehaviorFinished();
    return;
  }
  const Vector3f vFoe = penFoe->GetPlacement().v;
  penPuppet->LookAtPoint(vFoe);
  penPuppet->SetLookTarget(penFoe);
  if (penPuppet->IsFacingDirection(ChgUnitTowards(penPuppet->GetPlacement().v, vFoe))) {
    LeapOntoFoe();
    return;
  }
  // The leap aims at the look target itself: it need not wait for the turn.
  ScheduleThink(CHG_RECHECK_PERIOD, &mdMethodThunk<&CGBALeapOntoFoeBehaviorEntity::LeapOntoFoe>);
}

// Distance and sight are not tested again here; the id kept at creation is all the leap needs.
// Starting the leap does not finish the behaviour: that comes through OnOwnActionFinished, when
// the puppet is done.
void CGBALeapOntoFoeBehaviorEntity::LeapOntoFoe(void) {
  CLeggedPuppetEntity *penPuppet = dynamic_cast<CLeggedPuppetEntity *>(GetPuppet());
  if (penPuppet == nullptr) {
    BehaviorFinished();
    return;
  }
  penPuppet->Leap(en_idLeapAttack);
}

// ---- Run over foe ----

BOOL CGBARunOverFoeBehaviorEntity::IsRunOverPossible(void) const {
  // Asked at creation and again through ContinueOrCancel, since foe, puppet and medium can change
  // between thinks. A puppet on land without MA_SWIM cannot charge a foe in water, but one that is
  // already in water can, whatever its abilities.
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *penPuppet = pbr != nullptr ? pbr->GetPuppet() : nullptr;
  CPuppetEntity *penFoe = ChgFoePuppetOf(pbr);
  if (penPuppet == nullptr || penFoe == nullptr) return FALSE;
  // A foe in water that the puppet cannot follow is out of reach.
  return !(penFoe->GetMedium() == DC_WATER && penPuppet->GetMedium() != DC_WATER &&
           !(penPuppet->en_maMoveAbilities & MA_SWIM));
}

// After TRUE both the puppet and the foe exist, which is why the thinks use GetPuppet() without a
// null test. After FALSE the cancelling think is already scheduled, so the caller must return
// without scheduling another.
BOOL CGBARunOverFoeBehaviorEntity::ContinueOrCancel(void) {
  if (IsRunOverPossible()) return TRUE;
  SetRunOverState(ROFS_CANCELED);
  return FALSE;
}

// Gives a point even without a foe: the brain's own place, or the origin without a brain. The
// target height is part of distances measured to this point: a foe 3 away on level ground with a
// height of 4 is at distance 5.
Vector3f CGBARunOverFoeBehaviorEntity::GetTarget(void) const {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *penFoe = ChgFoePuppetOf(pbr);
  if (penFoe == nullptr) return pbr != nullptr ? pbr->GetPlacement().v : Vector3f(0, 0, 0);
  return penFoe->GetPlacement().v + Vector3f(0, en_fTargetHeight, 0);
}

// The exact end moment counts as over, so a run time of 0 is over at the first check. Meaningful
// once StartRunOverFoe has set en_tmStartRunOver.
BOOL CGBARunOverFoeBehaviorEntity::IsRunOverTimeOver(void) const {
  return !(prjGetCurrentTime() < en_tmStartRunOver + en_tmRunOverTime);
}

// Both calls are needed: the first turns the puppet to the raised target point, the second sets
// the foe that GetAngleToLookTarget measures against in the later checks.
void CGBARunOverFoeBehaviorEntity::LookAtTarget(void) {
  CPuppetEntity *penPuppet = GetPuppet();
  if (penPuppet == nullptr) return;
  penPuppet->LookAtPoint(GetTarget());
  penPuppet->SetLookTarget(ChgFoePuppetOf(GetBrain()));
}

void CGBARunOverFoeBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBARunOverFoeBehaviorProperties *pepRun = dynamic_cast<CGBARunOverFoeBehaviorProperties *>(pep);
  // All refusals come before the first change to the puppet, so a refused charge leaves it as it
  // was and OnDelete has nothing to give back.
  if (!en_bCanPerformAction || pepRun == nullptr || !IsRunOverPossible()) {
    en_bCanPerformAction = FALSE;
    return;
  }
  en_idRunOverFoe = pepRun->ep_idRunOverFoe;
  // Periods and distances that are no numbers count as 0; a speed
  // multiplier that is none keeps the puppet's own speed.
  en_tmRunOverTime = stmDelayToTime(aiFiniteOrZero(pepRun->ep_fRunAwayTime));
  en_fTargetHeight = aiFiniteOrZero(pepRun->ep_fTargetHeight);
  en_fRunTroughDistance = aiFiniteOrZero(pepRun->ep_fRunTroughDistance);
  en_fKickAnimDistance = aiFiniteOrZero(pepRun->ep_fKickAnimDistance);
  en_idKickTerm = pepRun->ep_idKickAnim;
  en_fSpeedMultiplier = std::isfinite(pepRun->ep_fSpeedMultiplier) ? pepRun->ep_fSpeedMultiplier : 1.0f;
  en_fPostAttackWait = aiFiniteOrZero(pepRun->ep_fPostAttackWait);
  en_rofsState = ROFS_ROTATE_TOWARDS_FOE_BEFORE;
  en_bCanPerformAction = TRUE;

  CPuppetEntity *penPuppet = GetPuppet();
  penPuppet->StartRunOverFoeAttack(en_idRunOverFoe);
  penPuppet->en_bLookAhead = TRUE;
  // Must be saved before the mask below, or OnDelete would give back the reduced abilities.
  en_maBeforeAttack = penPuppet->en_maMoveAbilities;
  // The charge goes straight ahead: no side or back steps on the way.
  penPuppet->en_maMoveAbilities &= ~(ULONG)(MA_CANSTRAFEH | MA_CANMOVEBACKWARD);
  if (CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(penPuppet)) {
    // Just remembered here; the emotion itself changes in StartApproaching, after the first turn.
    en_ceBeforeROF = penLegged->en_ceCharacterEmotion;
    en_bCharacterEmotionRestored = FALSE;
  }
  // Tells OnDelete that the saved values are valid and have to be put back.
  en_bPuppetTakenOver = TRUE;
}

void CGBARunOverFoeBehaviorEntity::OnBoot(void) {
  CBaseGenericBehaviorEntity::OnBoot();
  // Creation stored this state without a think; setting it again here schedules the first one.
  if (en_bCanPerformAction) SetRunOverState(ROFS_ROTATE_TOWARDS_FOE_BEFORE);
}

void CGBARunOverFoeBehaviorEntity::OnDelete(void) {
  // Reached however the charge ends, so an interrupted one gives the puppet back too. Speed
  // multiplier and look-ahead return to fixed values, abilities and emotion to those saved in
  // OnCreate. With the puppet gone there is nothing to restore.
  if (en_bPuppetTakenOver) {
    if (CPuppetEntity *penPuppet = GetPuppet()) {
      penPuppet->en_fSpeedMultiplier = 1.0f;
      penPuppet->en_bLookAhead = FALSE;
      penPuppet->en_maMoveAbilities = en_maBeforeAttack;
      if (CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(penPuppet)) {
        penLegged->en_ceCharacterEmotion = en_ceBeforeROF;
      }
    }
    en_bPuppetTakenOver = FALSE;
  }
  CBaseGenericBehaviorEntity::OnDelete();
}

// Guards values that come from a file. A bad state falls back to ROFS_CANCELED, so the charge does
// not go on from an unknown point. The float fallbacks are the ones OnCreate uses: 1 for the speed
// multiplier, 0 for the rest.
void CGBARunOverFoeBehaviorEntity::mdPostRead(void) {
  static const char strOwner[] = "CGBARunOverFoeBehaviorEntity::mdPostRead()";
  rvcFixEnum(en_rofsState, ROFS_CANCELED, ROFS_CONTINUE_RUN_THROUGH, ROFS_CANCELED, strOwner, "en_rofsState");
  rvcFixEnum(en_ceBeforeROF, CE_ANY, CE_CHARGE, CE_NORMAL, strOwner, "en_ceBeforeROF");
  rvcFixFloat(en_fRunTroughDistance, 0.0f, strOwner, "en_fRunTroughDistance");
  rvcFixFloat(en_fKickAnimDistance, 0.0f, strOwner, "en_fKickAnimDistance");
  rvcFixFloat(en_fSpeedMultiplier, 1.0f, strOwner, "en_fSpeedMultiplier");
  rvcFixFloat(en_fPostAttackWait, 0.0f, strOwner, "en_fPostAttackWait");
  rvcFixFloat(en_fTargetHeight, 0.0f, strOwner, "en_fTargetHeight");
  CBaseGenericBehaviorEntity::mdPostRead();
}

// Stores the state and schedules its first think for the next step instead of calling it, so a
// caller should return right after. The usual path is turn, approach, run over, turn back. A kick
// leaves the run-over and goes on through ROFS_CONTINUE_RUN_THROUGH to the same turn back.
// ContinueOrCancel can lead to ROFS_CANCELED from any of the thinks.
void CGBARunOverFoeBehaviorEntity::SetRunOverState(RunOverFoeState rofs) {
  en_rofsState = rofs;
  switch (rofs) {
    case ROFS_CANCELED:
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>);
      break;
    case ROFS_ROTATE_TOWARDS_FOE_BEFORE:
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::RotateTowardsFoeBefore>);
      break;
    case ROFS_ROTATE_TOWARDS_FOE_AFTER:
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::RotateTowardsFoeAfter>);
      break;
    case ROFS_APPROACH_CLOSE_ENOUGH:
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::StartApproaching>);
      break;
    case ROFS_RUN_OVER:
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::StartRunOverFoe>);
      break;
    case ROFS_KICK:
      // The animation is started on entering the state, ahead of the think that waits for its
      // length.
      PrepareKick();
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::Kick>);
      break;
    case ROFS_CONTINUE_RUN_THROUGH:
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::ContinueRunThrough>);
      break;
    default:
      // No think belongs to it: the charge ends rather than hangs.
      CODEGUARD_CHECK(TRUE);
      // Recurses one level at most, as ROFS_CANCELED has its own case above.
      SetRunOverState(ROFS_CANCELED);
      break;
  }
}

// Repeats until the puppet faces the target or the charge is cancelled. The target is looked at
// anew on each pass because the foe may have moved meanwhile.
void CGBARunOverFoeBehaviorEntity::RotateTowardsFoeBefore(void) {
  if (!ContinueOrCancel()) return;
  CPuppetEntity *penPuppet = GetPuppet();
  LookAtTarget();
  if (penPuppet->IsFacingDirection(ChgUnitTowards(penPuppet->GetPlacement().v, GetTarget()))) {
    SetRunOverState(ROFS_APPROACH_CLOSE_ENOUGH);
    return;
  }
  ScheduleThink(CHG_RECHECK_PERIOD, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::RotateTowardsFoeBefore>);
}

void CGBARunOverFoeBehaviorEntity::StartApproaching(void) {
  if (!ContinueOrCancel()) return;
  CPuppetEntity *penPuppet = GetPuppet();
  // Speed and emotion are set once here and not at creation, so the opening turn is made at the
  // puppet's usual speed. ApproachCloseEnough is separate because it schedules itself again and
  // must not repeat this.
  penPuppet->en_fSpeedMultiplier = en_fSpeedMultiplier;
  if (CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(penPuppet)) {
    penLegged->en_ceCharacterEmotion = CE_CHARGE;
  }
  ApproachCloseEnough();
}

void CGBARunOverFoeBehaviorEntity::ApproachCloseEnough(void) {
  if (!ContinueOrCancel()) return;
  CPuppetEntity *penPuppet = GetPuppet();
  LookAtTarget();
  const FLOAT fDistance = Length(GetTarget() - penPuppet->GetPlacement().v);
  const BOOL bAhead = std::fabs(penPuppet->GetAngleToLookTarget()) <= CHG_PASSED_ANGLE;
  // Approaching goes on while the foe is ahead and no nearer than the run-through distance. With a
  // distance of 5, a foe 8 away keeps the puppet approaching and one 4.9 away starts the run. A
  // foe already passed starts it too, and ROF_AIM_AT_FOE skips the approach altogether.
  if (bAhead && en_fRunTroughDistance != ROF_AIM_AT_FOE && en_fRunTroughDistance <= fDistance) {
    // Nearer foes are checked more often; never twice in one step.
    const FLOAT fDelay = 2.0f * std::clamp(fDistance / 100.0f, 0.0f, 1.0f);
    // A foe 30 away gives 2 * 0.3 = 0.6 seconds, and one 100 or more away gives the longest delay
    // of 2 seconds. The lower bound matters close to the target, where the computed delay nears 0.
    ScheduleThink(std::max(fDelay, BRAIN_NEXT_STEP_DELAY),
                  &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::ApproachCloseEnough>);
    return;
  }
  SetRunOverState(ROFS_RUN_OVER);
}

// Gives the old emotion back once the foe lies more than 90 degrees off, that is, after it has
// been passed. The flag is set for puppets without legs as well, which ends the check for them.
void CGBARunOverFoeBehaviorEntity::UpdateEmotion(void) {
  if (en_bCharacterEmotionRestored) return;
  CPuppetEntity *penPuppet = GetPuppet();
  if (penPuppet == nullptr || std::fabs(penPuppet->GetAngleToLookTarget()) <= CHG_PASSED_ANGLE) return;
  if (CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(penPuppet)) {
    penLegged->en_ceCharacterEmotion = en_ceBeforeROF;
  }
  en_bCharacterEmotionRestored = TRUE;
}

void CGBARunOverFoeBehaviorEntity::StartRunOverFoe(void) {
  if (!ContinueOrCancel()) return;
  CPuppetEntity *penPuppet = GetPuppet();
  // Both RunOverFoe and ContinueRunThrough measure from this moment, so time spent on a kick
  // counts against the charge.
  en_tmStartRunOver = prjGetCurrentTime();
  // The look point is set once for the whole run: RunOverFoe does not move it, so the puppet runs
  // to where the foe stood at the start and a foe that steps aside can be missed.
  if (en_fRunTroughDistance == ROF_AIM_AT_FOE) {
    penPuppet->LookAtPoint(GetTarget());
  } else {
    // As far ahead as the puppet can run in the charge's time.
    const FLOAT fReach = penPuppet->GetMaxRunSpeed() * timToSeconds(en_tmRunOverTime);
    // With a top speed of 8 and a run time of 1.5 seconds the point lies 12 ahead. A reach that is
    // no number counts as 0.
    const Vector3f vAhead = penPuppet->GetPlacement().v + penPuppet->GetFrontDir() * aiFiniteOrZero(fReach) +
                            Vector3f(0, en_fTargetHeight, 0);
    penPuppet->LookAtPoint(vAhead);
  }
  RunOverFoe();
}

void CGBARunOverFoeBehaviorEntity::RunOverFoe(void) {
  if (!ContinueOrCancel()) return;
  CPuppetEntity *penPuppet = GetPuppet();
  // Time is tested before the kick, so no kick begins once the run is over.
  if (!IsRunOverTimeOver()) {
    UpdateEmotion();
    // A kick needs an animation term, a near target and a foe well in front: 30 degrees to one
    // side is enough, 50 is not. ContinueRunThrough has no such test, so a charge kicks at most
    // once.
    if (!en_idKickTerm.IsEmpty() && Length(GetTarget() - penPuppet->GetPlacement().v) < en_fKickAnimDistance &&
        std::fabs(penPuppet->GetAngleToLookTarget()) < CHG_KICK_ANGLE) {
      SetRunOverState(ROFS_KICK);
      return;
    }
    ScheduleThink(CHG_RECHECK_PERIOD, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::RunOverFoe>);
    return;
  }
  // This stop and the wait after it belong to a run that ends without a kick. A wait of 0 or less
  // goes on in the same step.
  penPuppet->StopMoving();
  if (en_fPostAttackWait > 0.0f) {
    ScheduleThink(en_fPostAttackWait, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::RunOverFoeFinished>);
    return;
  }
  RunOverFoeFinished();
}

// A method of its own so that it can serve as the think after the wait; the foe may be lost by
// then, hence the new check.
void CGBARunOverFoeBehaviorEntity::RunOverFoeFinished(void) {
  if (!ContinueOrCancel()) return;
  SetRunOverState(ROFS_ROTATE_TOWARDS_FOE_AFTER);
}

void CGBARunOverFoeBehaviorEntity::PrepareKick(void) {
  CPuppetEntity *penPuppet = GetPuppet();
  CModelRenderable *pmr = penPuppet != nullptr ? penPuppet->GetModelRenderable() : nullptr;
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  // The resolved name is kept in a field so that Kick and OnKickFinished work on the very
  // animation added here. Empty means no kick animation, and both of them allow for it.
  en_idKickAnim = mdlResolveAnimName(pmc, en_idKickTerm);
  if (en_idKickAnim.IsEmpty()) return;
  pmr->NewClonedAnimState(CHG_KICK_FADE);
  pmr->AddAnimation(en_idKickAnim, CHG_KICK_ANIM_FLAGS, 1.0f, 1.0f, CHG_KICK_CHANNEL);
}

void CGBARunOverFoeBehaviorEntity::Kick(void) {
  if (!ContinueOrCancel()) return;
  CPuppetEntity *penPuppet = GetPuppet();
  CModelRenderable *pmr = penPuppet->GetModelRenderable();
  // The animation is already running; this just finds out how long to wait for it. No animation,
  // no model or an unusable length gives no wait, and the charge goes straight on instead of
  // hanging.
  const FLOAT fLength = !en_idKickAnim.IsEmpty() && pmr != nullptr && pmr->GetModelInstance() != nullptr
                          ? pmr->GetAnimLength(en_idKickAnim) : 0.0f;
  if (std::isfinite(fLength) && fLength > 0.0f) {
    ScheduleThink(fLength, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::OnKickFinished>);
    return;
  }
  OnKickFinished();
}

void CGBARunOverFoeBehaviorEntity::OnKickFinished(void) {
  if (!ContinueOrCancel()) return;
  CPuppetEntity *penPuppet = GetPuppet();
  CModelRenderable *pmr = penPuppet->GetModelRenderable();
  // Tested again because the model may have changed while the kick played; without a resolved name
  // nothing was added and nothing is removed.
  if (!en_idKickAnim.IsEmpty() && pmr != nullptr && pmr->GetModelInstance() != nullptr) {
    pmr->NewClonedAnimState(CHG_KICK_FADE);
    pmr->RemoveAnim(en_idKickAnim);
  }
  SetRunOverState(ROFS_CONTINUE_RUN_THROUGH);
}

// Spends what is left of the run time after a kick. With a run time of 1 second and a kick that
// ends at 0.9, the turn back starts at the first check at or after 1.0; a kick that outlasts the
// run time leads to it at once.
void CGBARunOverFoeBehaviorEntity::ContinueRunThrough(void) {
  if (!ContinueOrCancel()) return;
  if (IsRunOverTimeOver()) {
    SetRunOverState(ROFS_ROTATE_TOWARDS_FOE_AFTER);
    return;
  }
  UpdateEmotion();
  ScheduleThink(CHG_RECHECK_PERIOD, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::ContinueRunThrough>);
}

// The counterpart of RotateTowardsFoeBefore: the same loop, but facing the foe again ends the
// whole behaviour.
void CGBARunOverFoeBehaviorEntity::RotateTowardsFoeAfter(void) {
  if (!ContinueOrCancel()) return;
  CPuppetEntity *penPuppet = GetPuppet();
  LookAtTarget();
  if (penPuppet->IsFacingDirection(ChgUnitTowards(penPuppet->GetPlacement().v, GetTarget()))) {
    // Clears waiting thinks before the end is announced, so none is left to run for a finished
    // charge.
    CancelThinks();
    BehaviorFinished();
    return;
  }
  ScheduleThink(CHG_RECHECK_PERIOD, &mdMethodThunk<&CGBARunOverFoeBehaviorEntity::RotateTowardsFoeAfter>);
}
