// A puppet put to sleep and woken by order: it stands still and plays the
// sleeping loop, then the waking animation, whose end leaves the state.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/Puppet/Senses/SensesAnimChannels.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

void CPuppetEntity::OrderToSleep(void) {
  SetState(PS_SLEEPING);
  EnterSleep();
}

void CPuppetEntity::EnterSleep(void) {
  en_ulPuppetExecutionAbilities &= ~(ULONG)(PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION);
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi != nullptr) pmi->NewClearState(0.0f);
  OnActionAnimationBegin();
  StopMoving();
  if (pmi != nullptr) pmi->AddAnim(IDENT("Sleep"), PAF_LOOPING, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
}

void CPuppetEntity::EnterWakingUp(void) {
  SetState(PS_WAKING_UP);
  WakeUp();
}

void CPuppetEntity::WakeUp(void) {
  en_ulPuppetExecutionAbilities &= ~(ULONG)(PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION);
  OnActionAnimationBegin();
  FLOAT fLength = 0.0f;
  CModelRenderable *pmr = GetModelRenderable();
  if (CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr) {
    pmi->NewClonedState(en_fAnimLerpTime);
    pmi->AddAnim(IDENT("WakeUp"), PAF_REMOVEONEND, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
    fLength = pmi->GetAnimLength(IDENT("WakeUp"));
  }
  // Leaving PS_WAKING_UP tells the brain the action is over.
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

void CPuppetEntity::ClearHeldTools(void) {
  DetachAllTools();
  en_adctDesiredCharacterTools.Clear();
}
