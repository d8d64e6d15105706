// What the player's weapons ask of its inventory before and during a shot:
// whether the weapon is carried with the ammunition for one shot, and
// taking that ammunition.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Network/NetworkState.h"

BOOL CPlayerPuppetEntity::CanFireWeapon(INDEX iWeapon) {
  // A replicated or saved index may be anything.
  if (iWeapon < 0 || iWeapon >= WEAPON_COUNT) return FALSE;
  return en_piPlayerInventory.CanSelectWeapon(iWeapon);
}

BOOL CPlayerPuppetEntity::UseAmmoForOneShot(INDEX iWeapon) {
  const INDEX iAmmo = GetWeaponAmmoIndex(iWeapon);
  if (iAmmo < 0 || iAmmo >= PI_AMMO_COUNT) return TRUE;
  const INDEX ctPerShot = wpnGetAmmoPerShot(iWeapon);
  CSyncedSLONG &slAmmo = en_piPlayerInventory.pi_aslAmmoQuantity[iAmmo];
  const SLONG slHeld = slAmmo.Get();
  if (slHeld < ctPerShot) return FALSE;
  // A client fires with what it has and learns the count from the server.
  if (netHasAuthority()) slAmmo.Set(slHeld - ctPerShot);
  return TRUE;
}
