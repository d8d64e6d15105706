// What a puppet without hands for weapons answers when weapons and tools
// talk to it. The player has hands and answers them itself.
#include "Game/Puppet/Entity/PuppetEntity.h"

void CPuppetEntity::OnWeaponRemoved(CBaseWeaponEntity *penWeapon) { (void)penWeapon; }
void CPuppetEntity::CheckWeapons(void) {}
void CPuppetEntity::SwitchWeaponOnOutOfAmmo(void) {}

BOOL CPuppetEntity::IsFireButtonOfWeaponHandPressed(CBaseWeaponEntity *penWeapon) { (void)penWeapon; return FALSE; }
BOOL CPuppetEntity::CanFireWeapon(INDEX iWeapon) { (void)iWeapon; return FALSE; }
BOOL CPuppetEntity::UseAmmoForOneShot(INDEX iWeapon) { (void)iWeapon; return TRUE; }
void CPuppetEntity::OnWeaponReady(CBaseWeaponEntity *penWeapon) { (void)penWeapon; }
void CPuppetEntity::CantBeUsed(CBaseWeaponEntity *penWeapon) { (void)penWeapon; }
