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

void CPlayerPuppetEntity::AutoTestBotSwitchToWeapon(INDEX wi) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(wi);
  if (!ClientCallRunsHere(as, "AutoTestBotSwitchToWeapon", TRUE)) return;
  // A player without weapons in its hands has none the bot could switch to.
}

void CPlayerPuppetEntity::SetCurrentWeapon(WeaponIndex wiWeapon, PlayerHand phPlayerHand, BOOL bImmediatelly) {
  (void)wiWeapon;
  (void)phPlayerHand;
  (void)bImmediatelly;
}
void CPlayerPuppetEntity::SelectWeapon(const CString &strWeapon) { (void)strWeapon; }
