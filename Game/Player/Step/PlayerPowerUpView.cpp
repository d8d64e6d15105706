// The power-up queries and updates the player's step calls.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/PowerUps/PowerUpManager.h"

BOOL CPlayerPuppetEntity::IsPowerUpActive(PowerUpIndex pui) { return en_piPlayerInventory.IsPowerUpActive(pui); }

BOOL CPlayerPuppetEntity::IsInvisible(void) {
  return IsPowerUpActive(PUI_INVISIBILITY) || (en_ulCheatFlags & PCF_INVISIBLE) != 0;
}

// The power-up manager shows the active power-ups with the player's material
// mixer; a player without either shows none.
void CPlayerPuppetEntity::UpdatePowerUpManager(void) {
  if (en_ppumPowerUpManager == nullptr || en_pmmMaterialMixer == nullptr) return;
  en_ppumPowerUpManager->Update(*en_pmmMaterialMixer);
}
