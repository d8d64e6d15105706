#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

// The flights come with the leap, launch and run-over behaviours; until
// then these end in the next step, as if the attack was over.
#define GB_END_IN_NEXT_STEP(Class) \
  void Class::OnBoot(void) { \
    CBaseGenericBehaviorEntity::OnBoot(); \
    ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>); \
  }
GB_END_IN_NEXT_STEP(CGBALeapOntoFoeBehaviorEntity)
GB_END_IN_NEXT_STEP(CGBALaunchOntoFoeBehaviorEntity)
GB_END_IN_NEXT_STEP(CGBALaunchOntoHidingSpotBehaviorEntity)
GB_END_IN_NEXT_STEP(CGBARunOverFoeBehaviorEntity)
#undef GB_END_IN_NEXT_STEP
