// The VedOzi's scripted states: its low-power attack, the jump into the
// spire and the spire fight, entered through puppet operations only.
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/Puppet/Senses/SensesAnimChannels.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {
// Plays the action animation from a cleared state or blended from the
// current one; its length, 0 without a model.
FLOAT PlayActionAnimation(CPuppetEntity *pen, const IDENT &idAnim, BOOL bFromClearedState) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return 0.0f;
  if (bFromClearedState) {
    pmi->NewClearState(0.0f);
  } else {
    pmi->NewClonedState(pen->en_fAnimLerpTime);
  }
  pmi->AddAnim(idAnim, PAF_REMOVEONEND, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
  return pmi->GetAnimLength(idAnim);
}
}  // namespace

void CVQ1VedOziPuppetEntity::StartLowPowerAttackState(void) {
  LoseFoe();
  ChangeThreatSensitivity(TS_DEADHORSE);
  SetState(UZS_STARTING_LOW_POWER_ATTACK);
  PlayGrabWeaponsAnimation();
}

void CVQ1VedOziPuppetEntity::StartJumpIntoSpireState(const QuatVect &qvPlacement) {
  Teleport(qvPlacement, FALSE);
  LoseFoe();
  ChangeThreatSensitivity(TS_DEADHORSE);
  SetState(UZS_JUMP_INTO_SPIRE);
  StartClimb();
}

void CVQ1VedOziPuppetEntity::EnterSpireFightState(const QuatVect &qvPlacement) {
  Teleport(qvPlacement, FALSE);
  LoseFoe();
  ChangeThreatSensitivity(TS_DEADHORSE);
  SetState(UZS_START_SPIRE_FIGHT);
  StartSpireFightState();
}

void CVQ1VedOziPuppetEntity::PlayGrabWeaponsAnimation(void) {
  StopMoving();
  FLOAT fLength = 0.0f;
  CModelRenderable *pmr = GetModelRenderable();
  if (CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr) {
    pmi->NewClonedState(en_fAnimLerpTime);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, SENSES_CHANNEL_ACTION);
    pmi->AddAnim(IDENT("GrabWeapons1"), PAF_REMOVEONEND, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
    fLength = pmi->GetAnimLength(IDENT("GrabWeapons1"));
  }
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

void CVQ1VedOziPuppetEntity::StartClimb(void) {
  ClearHeldTools();
  OnActionAnimationBegin();
  StopMoving();
  const FLOAT fLength = PlayActionAnimation(this, IDENT("Climb"), TRUE);
  // The climb ends as the blend into what follows begins.
  ScheduleThink(pupThinkDelay(fLength - en_fAnimLerpTime), &mdMethodThunk<&CVQ1VedOziPuppetEntity::OnClimbEnd>);
}

void CVQ1VedOziPuppetEntity::StartSpireFightState(void) {
  ClearHeldTools();
  OnActionAnimationBegin();
  StopMoving();
  const FLOAT fLength = PlayActionAnimation(this, IDENT("GrabWeapons1"), FALSE);
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CVQ1VedOziPuppetEntity::AfterGrabingWeapons1>);
}

void CVQ1VedOziPuppetEntity::OnClimbEnd(void) {
  SetState(UZS_START_SPIRE_FIGHT);
  StartSpireFightState();
}

void CVQ1VedOziPuppetEntity::AfterGrabingWeapons1(void) { PlayGrabWeapons2(); }
