// What a puppet without hands for weapons answers when weapons and tools
// talk to it. The player has hands and answers them itself.
#include "Game/Puppet/Entity/PuppetEntity.h"

void CPuppetEntity::OnWeaponRemoved(CBaseWeaponEntity *penWeapon) { (void)penWeapon; }
void CPuppetEntity::CheckWeapons(void) {}
void CPuppetEntity::SwitchWeaponOnOutOfAmmo(void) {}


// The operator's action bits come with the operator's button handling.
BOOL CPuppetEntity::IsActionBitSet(INDEX iBit) {
  if (en_henOperator.Get() == nullptr || iBit < 0 || iBit >= 8) return FALSE;
  return (en_ubLastSeenFireButtonStates & (1U << iBit)) != 0;
}
