// The puppet's state switch with the leaving action of every state, and
// the small states built on it: the generic animation, freezing, sleeping,
// waking up and the run from a hiding spot.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Game/Project/Running/ProjectGame.h"

namespace {
// Channels of the puppet's model: looping "Alive" and the action animations.
constexpr INDEX PUPPET_CHANNEL_ALIVE = 0;
// Clearing this channel in StartGenericAnimation and EndSleeping leaves the looping animation of
// channel 0 in place.
constexpr INDEX PUPPET_CHANNEL_ACTION = 3;
}  // namespace

// Gives null both for an empty handle and for an entity that is no CBrainEntity, so callers test
// the result before each use.
CBrainEntity *CPuppetEntity::GetBrain(void) {
  return dynamic_cast<CBrainEntity *>(en_henBrain.Get());
}

// Thinks are cancelled first, so one scheduled by the old state cannot fire in the new one; a
// state's own think must therefore be scheduled after this call. The leaving action then runs
// while en_psState still holds the old state. There is no test for an unchanged state: setting the
// current state again runs its leaving action again.
void CPuppetEntity::SetState(PuppetState psNew) {
  CancelThinks();
  switch (en_psState) {
    case PS_LOCAL_MOVE: EndLocalMove(); break;
    case PS_GENERIC_ANIMATION: EndGenericAnimation(); break;
    case PS_SHOOTING: EndShootingState(); break;
    case PS_MELEE: EndMeleeState(); break;
    case PS_RUN_OVER_FOE: en_idCurrentAttackID = IDENT(); break;
    case PS_FROZEN: Unfreeze(); break;
    case PS_SLEEPING: EndSleeping(); break;
    case PS_WAKING_UP: EndWakingUp(); break;
    default: break;
  }
  en_psState = psNew;
}

void CPuppetEntity::SetDefaultState(void) { SetState(PS_DEFAULT); }
BOOL CPuppetEntity::IsIdle(void) { return en_psState == PS_IDLE; }
void CPuppetEntity::SetIdleState(void) { SetState(PS_IDLE); }
void CPuppetEntity::MarkNonIdle(void) { en_tmLastNonIdle = prjGetCurrentTime(); }
void CPuppetEntity::MarkNonIdleForBrain(void) { MarkNonIdle(); }

// Goes through a think instead of calling SetState here, so the caller finishes its work in the
// current state and the leaving action runs later. Another SetState in the meantime cancels the
// request.
void CPuppetEntity::ScheduleDefaultState(void) {
  if (en_psState == PS_NONE) return;
  ScheduleThink(PUPPET_THINK_ASAP, &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

BOOL CPuppetEntity::HasSpawner(void) { return en_henSpawner.Get() != nullptr; }
BOOL CPuppetEntity::IsMultiSpawnerTemplate(void) { return en_bMultiSpawnerTemplate; }

// SetState comes first: it cancels thinks, and the leaving action of the old state still sees the
// old synced values. StartGenericAnimation then reads en_idSynced and schedules the end.
void CPuppetEntity::DoGenericAnimation(const IDENT &idAnimation) {
  SetState(PS_GENERIC_ANIMATION);
  en_idSynced = idAnimation;
  en_ulSynced = 0;
  StartGenericAnimation();
}

// The animation's length is the length of the state: 1.5 seconds of animation bring
// SetDefaultState 1.5 seconds later, and with it EndGenericAnimation. Without a model the length
// stays 0, so the state still ends instead of holding the puppet.
void CPuppetEntity::StartGenericAnimation(void) {
  StopMoving();
  FLOAT fLength = 0.0f;
  CModelRenderable *pmr = GetModelRenderable();
  if (CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr) {
    pmi->NewClonedState(en_fAnimLerpTime);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, PUPPET_CHANNEL_ACTION);
    pmi->AddAnim(en_idSynced, PAF_REMOVEONEND, 1.0f, 1.0f, PUPPET_CHANNEL_ACTION);
    fLength = pmi->GetAnimLength(en_idSynced);
  }
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

// Runs on every way out of the state, so the brain is also told of an end when another state cuts
// the animation short.
void CPuppetEntity::EndGenericAnimation(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
}

void CPuppetEntity::OnUnfreeze(void) {}
void CPuppetEntity::OnActionAnimationEnd(void) {}
void CPuppetEntity::OnActionAnimationBegin(void) {}

// Does nothing when the model, its configuration or the resolved animation is absent; the
// animations already playing are then left as they are.
void CPuppetEntity::PlayAliveAnimation(void) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  if (pmc == nullptr) return;
  const IDENT idAlive = mdlResolveAnimName(pmc, IDENT("Alive"));
  if (idAlive.IsEmpty() || !CModelConfiguration::HasAnimation(pmc, idAlive)) return;
  pmi->NewClonedState(0.0f);
  pmi->AddAnim(idAlive, PAF_LOOPING, 1.0f, 1.0f, PUPPET_CHANNEL_ALIVE);
}

// The leaving action of PS_FROZEN, reached through SetState. The alive loop is started before the
// frozen animation is removed, so the model has something to blend to.
void CPuppetEntity::Unfreeze(void) {
  en_tmFrozenStateChanged = prjGetCurrentTime();
  // Turns on all execution abilities at once, whatever was set before the freeze; the move
  // abilities alone come back from a saved copy, at the end.
  en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;
  if (CBrainEntity *pbr = GetBrain()) pbr->ReturnToDefaultState();
  PlayAliveAnimation();
  OnUnfreeze();
  CModelRenderable *pmr = GetModelRenderable();
  if (CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr) {
    pmi->NewClonedState(0.5f);
    pmi->RemoveAnimation(IDENT("Frozen"));
  }
  OnActionAnimationEnd();
  // OnStep zeroes en_maMoveAbilities in each step spent frozen, so this saved copy is what lets
  // the puppet move again.
  en_maMoveAbilities = en_maMoveAbilitiesTemp;
}

// Adds back two execution abilities and leaves the other bits as they are.
void CPuppetEntity::EndSleeping(void) {
  en_ulPuppetExecutionAbilities |= PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION;
  OnActionAnimationEnd();
  CModelRenderable *pmr = GetModelRenderable();
  if (CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr) {
    pmi->NewClonedState(en_fAnimLerpTime);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, PUPPET_CHANNEL_ACTION);
  }
  // Waking a sleeper fires the target of its death.
  if (SBaseEntity *penTarget = dynamic_cast<SBaseEntity *>(en_henDeathTarget.Get())) {
    SendEntityEvent(this, penTarget, en_eetDeathType, this);
  }
}

// Gives back the same abilities as EndSleeping, but reports to the brain and leaves the action
// channel alone.
void CPuppetEntity::EndWakingUp(void) {
  en_ulPuppetExecutionAbilities |= PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION;
  OnActionAnimationEnd();
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
}

// Sets the mechanism up again under its present name, now without the flying ability and with its
// velocity kept. The brain gets its event last, when the spot is free and the puppet is already in
// its default state.
void CPuppetEntity::RunAwayFromHidingSpot(void) {
  en_maMoveAbilities &= ~(ULONG)MA_FLY;
  CMechanism *pmch = GetMechanism();
  const IDENT idMechanism = pmch != nullptr ? pmch->mch_idMechanismName : IDENT();
  SetupMechanism(idMechanism, GetCollisionCategoryName(), MF_PRESERVE_VELOCITY);
  ReleaseReservedHidingSpot();
  SetState(PS_DEFAULT);
  if (CBrainEntity *pbr = GetBrain()) pbr->SendBrainEvent(IDENT("RunAway"));
}

// The link has two ends. The spot's end is cleared only while it still names this puppet, so a
// reservation that another puppet has since taken over survives.
void CPuppetEntity::ReleaseReservedHidingSpot(void) {
  if (en_phsReservedHidingSpot == nullptr) return;
  if (en_phsReservedHidingSpot->hs_penReservingPuppet.Get() == this) {
    en_phsReservedHidingSpot->hs_penReservingPuppet = nullptr;
  }
  en_phsReservedHidingSpot = nullptr;
}

// Releasing first keeps a puppet to one spot at a time; null just gives the old one up. A spot
// already reserved by another puppet is taken over without telling that puppet, which the test in
// ReleaseReservedHidingSpot allows for.
void CPuppetEntity::ReserveHidingSpot(CHidingSpot *phs) {
  ReleaseReservedHidingSpot();
  en_phsReservedHidingSpot = phs;
  if (phs != nullptr) phs->hs_penReservingPuppet = this;
}
