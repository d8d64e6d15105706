// Interim: the animations of a weapon.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/WeaponConstants.h"

void CBaseWeaponEntity::PlayIdleAnim(void) {}
IDENT CBaseWeaponEntity::GetFireAnim(void) { return wpn_idAnimFire; }
IDENT CBaseWeaponEntity::GetIdleAnim(void) { return wpn_idAnimIdle; }
IDENT CBaseWeaponEntity::GetBringUpAnim(void) { return wpn_idAnimActivate; }
IDENT CBaseWeaponEntity::GetBoringAnim(void) { return wpn_idAnimBoring; }
IDENT CBaseWeaponEntity::GetReloadAnim(void) { return wpn_idAnimReload; }
