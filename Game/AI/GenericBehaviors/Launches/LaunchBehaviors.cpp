#include "Game/AI/GenericBehaviors/Launches/LaunchBehaviors.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

void CGBALaunchOntoFoeBehaviorEntity::OnBoot(void) {
  CBaseGenericBehaviorEntity::OnBoot();
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>);
}

void CGBALaunchOntoHidingSpotBehaviorEntity::OnBoot(void) {
  CBaseGenericBehaviorEntity::OnBoot();
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>);
}
