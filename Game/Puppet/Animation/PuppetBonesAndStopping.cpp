// Whether the puppet's bones move its mechanism's parts, and the scripts'
// way to stop the puppet.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"

BOOL CPuppetEntity::DoBonesMoveParts(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  return GetMechanism() != nullptr && ppp != nullptr && ppp->pp_pbpBody.pbp_bBonesMoveHulls;
}

void CPuppetEntity::ScriptStopMoving(void) {
  // A script may still run on a puppet whose deletion has begun.
  if (IsBeingDeleted()) return;
  StopMoving();
}
