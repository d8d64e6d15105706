// The puppet's calls that a client sends to the server. A peer may act only
// on its own player: the server drops a received call for any other.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/PlayerBrainEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Log.h"
#include "ScriptLua/GenericArgStack.h"

BOOL CPlayerPuppetEntity::AcceptsClientCall(const char *strFunction) {
  INDEX iSender = -1;
  if (!gieTakeReceivedCall(&iSender) || iSender < 0) return TRUE;
  const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(en_henBrain.Get());
  if (pbr != nullptr && pbr->en_iPlayer == iSender) return TRUE;
  conWarning("%1 from client %2 dropped: the puppet is not that client's player.\n", strFunction, iSender);
  return FALSE;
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

void CPlayerPuppetEntity::ReceiveArmor(SLONG slArmor, BOOL bFillsAboveHalf) {
  (void)slArmor;
  (void)bFillsAboveHalf;
}
void CPlayerPuppetEntity::ResetPowerUps(void) {}
void CPlayerPuppetEntity::SetCurrentWeapon(WeaponIndex wiWeapon, PlayerHand phPlayerHand, BOOL bImmediatelly) {
  (void)wiWeapon;
  (void)phPlayerHand;
  (void)bImmediatelly;
}
void CPlayerPuppetEntity::SelectWeapon(const CString &strWeapon) { (void)strWeapon; }
