// Leaving a ride: the behaviour starts the puppet's exit where the game is
// decided; the brain's exiting state waits for its end.
#include "Game/AI/GenericBehaviors/Rides/RideBehaviorEntities.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Network/NetworkState.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

void CExitFromRideEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CExitFromRideEntity::ExitFromRide>);
}

void CExitFromRideEntity::ScheduleDelete(void) {
  CancelThinks();
  CBehaviorEntity::ScheduleDelete();
}

void CExitFromRideEntity::ExitFromRide(void) {
  CPuppetEntity *pen = aiGetBehaviorPuppet(this);
  // Clients see the exit arrive from the server.
  if (pen == nullptr || !netHasAuthority()) return;
  pen->ExitRide();
}

void CExitFromRideEntity::OnDelete(void) {
  if (CPuppetEntity *pen = aiGetBehaviorPuppet(this)) pen->en_rsRidingState = RS_NOT_RIDING;
  CBehaviorEntity::OnDelete();
}
