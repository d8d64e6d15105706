// What the brain asks of its puppet about sleep and path markers.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

void CBrainEntity::OrderPuppetToSleep(void) {
  if (CPuppetEntity *pen = GetPuppet()) pen->OrderToSleep();
}

// In the first two states the behaviour is dropped and ReconsiderBehavior2 is scheduled; the state
// itself lasts until that decision sets a new one. A patrol goes on to its next marker, and other
// states ignore the event.
void CBrainEntity::OnGoalPointReached(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  switch (en_bsState) {
    case BS_EXAMINE_THREAT_SOUND:
    case BS_CUSTOM_GOAL_POINT:
      pen->StopMoving();
      DropBehavior();
      ScheduleBehaviorReconsideration();
      break;
    case BS_PATROLLING_MARKERS:
      AdvancePatrolMarker();
      break;
    default: break;
  }
}

void CBrainEntity::OnMarkerReached(void) {
  if (CPuppetEntity *pen = GetPuppet()) pen->ApplyMarkerSenses();
}
