// What a brain does about rides: taking a seat, leaving the ride, and
// deciding anew once the puppet stops riding.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Network/NetworkState.h"

void CBrainEntity::PossessRideSeat(CPuppetEntity *penRide, const IDENT &idSeat) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || penRide == nullptr || !EntersRidesByTeleport()) return;
  pen->MountRide(idSeat, Handle<CPuppetEntity>(penRide));
}

void CBrainEntity::ExitFromRide(void) {
  if (netIsClient()) return;
  if (en_bsState == BS_ENTERING_RIDE || en_bsState == BS_EXITING_FROM_RIDE) return;
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  if (EntersRidesByTeleport()) {
    LeaveRideAtOnce();
    return;
  }
  EndPatrolForOtherState();
  en_bsState = BS_EXITING_FROM_RIDE;
  pen->ExitRide();
}

void CBrainEntity::LeaveRideAtOnce(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  pen->UnregisterFromRide();
  pen->ReSetMechanism();
}

void CBrainEntity::OnStoppedRiding(void) {
  DropBehavior();
  ScheduleBehaviorReconsideration();
}

BOOL CBrainEntity::OnRideSequenceFinished(void) {
  if (en_bsState != BS_EXITING_FROM_RIDE) return FALSE;
  en_bsState = BS_DEFAULT;
  LeaveRideAtOnce();
  DropBehavior();
  ScheduleBehaviorReconsideration();
  return TRUE;
}
