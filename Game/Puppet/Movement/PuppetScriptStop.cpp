// The scripts' way to stop a puppet.
#include "Game/Puppet/Entity/PuppetEntity.h"

void CPuppetEntity::ScriptStopMoving(void) {
  // A script may still run on a puppet whose deletion has begun.
  if (IsBeingDeleted()) return;
  StopMoving();
}
