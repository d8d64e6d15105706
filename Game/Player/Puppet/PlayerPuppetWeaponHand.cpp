// The player's weapons as the brain asks for them. Weapons in hand come
// with the player's weapon entities: until then the hands stay empty and a
// selection selects nothing.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"

INDEX CPlayerPuppetEntity::GetHealthLimit(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  const EGameDifficulty gd = pgie != nullptr ? pgie->GetDifficulty() : GD_NORMAL;
  return gd == GD_CASUAL || gd == GD_EASY ? 300 : 200;
}

BOOL CPlayerPuppetEntity::SelectWeaponIndex(INDEX wiWeapon, BOOL bShowChange, BOOL bImmediately) {
  (void)wiWeapon;
  (void)bShowChange;
  (void)bImmediately;
  return FALSE;
}
BOOL CPlayerPuppetEntity::SelectBestWeapon(BOOL bShowChange, BOOL bImmediately) {
  return SelectWeaponIndex(WI_NONE, bShowChange, bImmediately);
}
BOOL CPlayerPuppetEntity::SelectBestWeaponOfSecondKind(BOOL bShowChange, BOOL bImmediately) {
  return SelectWeaponIndex(WI_NONE, bShowChange, bImmediately);
}
