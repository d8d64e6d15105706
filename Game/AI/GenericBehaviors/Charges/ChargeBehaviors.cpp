#include "Game/AI/GenericBehaviors/Charges/ChargeBehaviors.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

void CGBALeapOntoFoeBehaviorEntity::OnBoot(void) {
  CBaseGenericBehaviorEntity::OnBoot();
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>);
}

void CGBARunOverFoeBehaviorEntity::OnBoot(void) {
  CBaseGenericBehaviorEntity::OnBoot();
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>);
}
