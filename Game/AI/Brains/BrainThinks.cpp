// The brain's decisions and loops: StopIdle and ReconsiderBehavior2, the
// behaviour entity it holds, and the moving loops of the moving and generic
// states. Each loop keeps one think of the brain pending.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/AI/GenericBehaviors/ThinkPointOscilatorEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

void CBrainEntity::StopIdle(void) {
  SetBehaviorEntity(nullptr);
  ScheduleBehaviorReconsideration();
}

void CBrainEntity::ScheduleBehaviorReconsideration(void) {
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBrainEntity::ReconsiderBehavior2>);
}

CBehaviorEntity *CBrainEntity::NewThinkPointOscilator(void) {
  CThinkPointOscilatorProperties *pep = new (mdTypeOf<CThinkPointOscilatorProperties>()) CThinkPointOscilatorProperties;
  pep->ep_henBrain = this;
  CEntity *pen = pep->CreateEntity();
  obDeleteObject(pep);
  CBehaviorEntity *penBehavior = dynamic_cast<CThinkPointOscilatorEntity *>(pen);
  if (penBehavior == nullptr && pen != nullptr) pen->Delete();
  return penBehavior;
}

void CBrainEntity::ReconsiderBehavior2(void) {
  // The behaviour of a puppet that no longer lives goes with it.
  const CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || !(pen->en_pnfNetFlags & PNF_ALIVE)) {
    SetBehaviorEntity(nullptr);
    SetState(BS_DEFAULT);
    return;
  }
  if (!HasCharacterBehavior()) {
    SetState(BS_DEFAULT);
    return;
  }
  SetBehaviorEntity(NewThinkPointOscilator());
  SetState(BS_DEFAULT_CHARACTER_MOVING);
}

void CBrainEntity::SetBehaviorEntity(CBehaviorEntity *penBehavior) {
  CBehaviorEntity *penOld = en_henBehavior.Get();
  en_henBehavior = penBehavior;
  if (penOld != nullptr && penOld != penBehavior) penOld->ScheduleDelete();
}

void CBrainEntity::OnCurrentAreaChanged(void) {
  if (CThinkPointOscilatorEntity *pen = dynamic_cast<CThinkPointOscilatorEntity *>(en_henBehavior.Get())) {
    pen->RestartAfterAreaChange();
  }
}

void CBrainEntity::RunMovingStepAndReschedule(FFunctionThunk pfLoop) {
  const FLOAT fDelay = MovingStep();
  // A delay that is not a positive finite number would spin or never come.
  const BOOL bUsable = fDelay > 0.0f && fDelay < 3e38f;
  ScheduleThink(bUsable ? fDelay : BRAIN_NEXT_STEP_DELAY, pfLoop);
}

void CBrainEntity::CharacterMovingLoop(void) {
  if (en_bsState == BS_PATROLLING_MARKERS) return;
  if (en_henBehavior.Get() == nullptr) SetBehaviorEntity(NewThinkPointOscilator());
  RunMovingStepAndReschedule(&mdMethodThunk<&CBrainEntity::CharacterMovingLoop>);
}

void CBrainEntity::ExecutingGenericActionState(void) {
  if (!(en_ulExecutionAbilities & EAF_MOVER_ENABLED)) return;
  RunMovingStepAndReschedule(&mdMethodThunk<&CBrainEntity::ExecutingGenericActionState>);
}

void CBrainEntity::ExecutingGenericAttackState(void) {
  if (!(en_ulExecutionAbilities & EAF_MOVER_ENABLED)) return;
  RunMovingStepAndReschedule(&mdMethodThunk<&CBrainEntity::ExecutingGenericAttackState>);
}
