// The Ved-Ozi's puppet states of its own: the low-power attack's weapons
// grab, the jump into the spire and the start of the spire fight. Where the
// game has authority the entry action runs right after the state is set; a
// client runs it when the replicated state arrives.
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/Puppet/Senses/SensesAnimChannels.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {
CModelInstance *ModelOf(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}
// Plays the action animation on a new state (cleared or cloned from the
// current one); its length, 0 without a model.
FLOAT PlayActionAnimation(CPuppetEntity *pen, const IDENT &idAnim, BOOL bFromClearedState, FLOAT fFade) {
  CModelInstance *pmi = ModelOf(pen);
  if (pmi == nullptr) return 0.0f;
  if (bFromClearedState) {
    pmi->NewClearState(fFade);
  } else {
    pmi->NewClonedState(fFade);
  }
  pmi->AddAnim(idAnim, PAF_REMOVEONEND, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
  return pmi->GetAnimLength(idAnim);
}
}  // namespace

void CVQ1VedOziPuppetEntity::StartLowPowerAttack(void) {
  LoseFoe();
  ChangeThreatSensitivity(TS_DEADHORSE);
  SetState(UZS_STARTING_LOW_POWER_ATTACK);
  EnterLowPowerAttackState();
}

void CVQ1VedOziPuppetEntity::StartJumpIntoSpireState(const QuatVect &qvPlacement) {
  Teleport(qvPlacement, FALSE);
  LoseFoe();
  ChangeThreatSensitivity(TS_DEADHORSE);
  SetState(UZS_JUMP_INTO_SPIRE);
  EnterJumpIntoSpireState();
}

void CVQ1VedOziPuppetEntity::TeleportIntoSpire(const QuatVect &qvPlacement) {
  Teleport(qvPlacement, FALSE);
  LoseFoe();
  ChangeThreatSensitivity(TS_DEADHORSE);
  SetState(UZS_START_SPIRE_FIGHT);
  EnterSpireFightState();
}

void CVQ1VedOziPuppetEntity::StartSpireFightState(void) {
  SetState(UZS_START_SPIRE_FIGHT);
  EnterSpireFightState();
}

void CVQ1VedOziPuppetEntity::EnterLowPowerAttackState(void) {
  StopMoving();
  FLOAT fLength = 0.0f;
  if (CModelInstance *pmi = ModelOf(this)) {
    pmi->NewClonedState(en_fAnimLerpTime);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, SENSES_CHANNEL_ACTION);
    pmi->AddAnim(IDENT("GrabWeapons1"), PAF_REMOVEONEND, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
    fLength = pmi->GetAnimLength(IDENT("GrabWeapons1"));
  }
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

void CVQ1VedOziPuppetEntity::EnterJumpIntoSpireState(void) {
  ClearHeldTools();
  DisableAutoAnimations();
  StopMoving();
  const FLOAT fLength = PlayActionAnimation(this, IDENT("Climb"), TRUE, 0.0f);
  // The climb ends as the blend into what follows begins.
  ScheduleThink(pupThinkDelay(fLength - en_fAnimLerpTime),
                &mdMethodThunk<&CVQ1VedOziPuppetEntity::StartSpireFightState>);
}

void CVQ1VedOziPuppetEntity::EnterSpireFightState(void) {
  ClearHeldTools();
  DisableAutoAnimations();
  StopMoving();
  const FLOAT fLength = PlayActionAnimation(this, IDENT("GrabWeapons1"), FALSE, en_fAnimLerpTime);
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CVQ1VedOziPuppetEntity::AfterGrabingWeapons1>);
}

void CVQ1VedOziPuppetEntity::AfterGrabingWeapons1(void) {
  const FLOAT fLength = PlayActionAnimation(this, IDENT("GrabWeapons2"), FALSE, en_fAnimLerpTime);
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

void CVQ1VedOziPuppetEntity::SetState(PuppetState ps) {
  switch (en_psState) {
    case UZS_STARTING_LOW_POWER_ATTACK: {
      en_dapAttackPower = DAP_LOW_POWER_ATTACK;
      en_dsDevilState = DS_ENEMY;
      RegisterWithWorldInfo();
      en_tsCurrentThreatSensitivity = TS_INFINITE_SENSE;
      if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
      break;
    }
    case UZS_START_SPIRE_FIGHT: {
      EnableAutoAnimations();
      ChangeThreatSensitivity(TS_INFINITE_SENSE);
      en_dsDevilState = DS_SPIRE_FIGHT;
      RegisterWithWorldInfo();
      en_dapAttackPower = DAP_MEDIUM_POWER_ATTACK;
      if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
      break;
    }
    default: break;
  }
  CLeggedPuppetEntity::SetState(ps);
}

void CVQ1VedOziPuppetEntity::ReenterServerState(void) {
  CLeggedPuppetEntity::ReenterServerState();
  switch (en_psState) {
    case UZS_STARTING_LOW_POWER_ATTACK: EnterLowPowerAttackState(); break;
    case UZS_JUMP_INTO_SPIRE: EnterJumpIntoSpireState(); break;
    case UZS_START_SPIRE_FIGHT: EnterSpireFightState(); break;
    default: break;
  }
}
