// The puppet's calls that a client sends to the server. A peer may act only
// on its own player: the server drops a received call for any other.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Brain/PlayerRemoteCalls.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "ScriptLua/GenericArgStack.h"

BOOL CPlayerPuppetEntity::AcceptsClientCall(const char *strFunction) {
  return plrReceivedCallIsOwn(dynamic_cast<const CPlayerBrainEntity *>(en_henBrain.Get()), strFunction);
}

BOOL CPlayerPuppetEntity::ClientCallRunsHere(IArgumentStack &as, const char *strFunction, BOOL bAlsoHere) {
  if (!gieRequestRunsHere(as, strFunction)) return bAlsoHere;
  return AcceptsClientCall(strFunction);
}

