// The power-up queries and updates the player's step calls. Without power-up
// timing and a power-up manager no power-up is ever active and nothing shows.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"

BOOL CPlayerPuppetEntity::IsPowerUpActive(PowerUpIndex pui) {
  (void)pui;
  return FALSE;
}

void CPlayerPuppetEntity::UpdateBrovikDamageEffectStrength(void) {
  if (!IsPowerUpActive(PUI_BROVIK_DAMAGE)) en_fBrovikDamageEffectStrength = 0.0f;
}

void CPlayerPuppetEntity::UpdatePowerUpManager(void) {}

void CPlayerPuppetEntity::ApplyPowerUpMaterials(void) {}
