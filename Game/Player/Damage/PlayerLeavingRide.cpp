// A player that leaves a ride is spared for a moment, so that it does not
// take the hits meant for the ride while it gets out.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"

void CPlayerPuppetEntity::UnregisterFromRide(void) {
  const BOOL bRode = en_henRide.Get() != nullptr;
  CLeggedPuppetEntity::UnregisterFromRide();
  if (bRode) en_tmLastRiding = prjGetCurrentTime();
}
