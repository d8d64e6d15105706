// A player dying in deathmatch leaves its weapons behind for the others,
// with the ammunition it had for them.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Items/Kinds/WeaponItems.h"

namespace {

// Weapons without ammunition (the knife, the chainsaw) stay with the dead.
BOOL UsesAmmo(INDEX wi) { return wpnGetAmmoPerShot(wi) > 0; }

void DropWeapon(CPlayerPuppetEntity *ppup, INDEX wi) {
  if (!UsesAmmo(wi)) return;
  QuatVect qvPlayer;
  ppup->GetPlacement(qvPlayer);
  const Vector3f vLaunch = ppup->GetDropLaunchVelocity();
  const INDEX iAmmo = GetWeaponAmmoIndex(wi);
  const INDEX ctAmmo = iAmmo >= 0 && iAmmo < PI_AMMO_COUNT ? ppup->en_piPlayerInventory.pi_aslAmmoQuantity[iAmmo].Get() : 0;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // Without the game's parameters the items stay their default 10 s.
  const FLOAT fStayTime = pggp != nullptr ? pggp->ggp_fWeaponItemStayTimeAfterDrop : 10.0f;
  wpnCreateDroppedWeaponItem((WeaponIndex)wi, qvPlayer, vLaunch, ctAmmo, fStayTime);
}

}  // namespace

void CPlayerPuppetEntity::DropWeaponsAtDeath(void) {
  const INDEX wiRight = GetWeaponIndexInHand(PH_RIGHT_HAND);
  const INDEX wiLeft = GetWeaponIndexInHand(PH_LEFT_HAND);
  if (wiRight != WI_NONE) DropWeapon(this, wiRight);
  if (wiLeft != WI_NONE && wiLeft != wiRight) DropWeapon(this, wiLeft);
  for (Handle<CEntity> *phen : {&en_henCurrentRightHandWeapon, &en_henCurrentLeftHandWeapon}) {
    CBaseWeaponEntity *penWeapon = GetHandWeapon(phen == &en_henCurrentRightHandWeapon ? PH_RIGHT_HAND : PH_LEFT_HAND);
    if (penWeapon == nullptr || !UsesAmmo(penWeapon->en_wiWeaponIndex)) continue;
    srvStoreTool(penWeapon->GetHandTool(), TRUE);
    *phen = nullptr;
    penWeapon->Delete();
  }
}
