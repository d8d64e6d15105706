/*
 * Resets a player's inventory and answers which weapons can be used, reading the weapon bits first
 * and then the ammunition.
 */
#include "Game/Player/PlayerInventory.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Weapons/AmmoTypes.h"

void CPlayerInventory::Reset(void) {
  pi_ulWeapons.Set(PI_DEFAULT_WEAPONS);
  pi_ulDoubleWeapons.Set(PI_DEFAULT_DOUBLE_WEAPONS);
  for (CSyncedSLONG &sl : pi_aslAmmoQuantity) sl.Set(-1);
  for (Time &tm : pi_atmPowerUp) tm = Time{-1000 * TIM_ONESECOND};
  CGameInfoEntity *pgi = wldGetGameInfo();
  // Without a game the lives keep their former value, unlike everything reset above.
  if (pgi != nullptr) pi_ctLives = pgi->en_gamGameParams.sgp_doDifficulty.do_iRespawnCredits;
}

// owned by hinv
BOOL CPlayerInventory::HasWeapon(INDEX wi) const {
  // Shifting a 32-bit value by a negative count or by 32 is undefined, so such indices stop here.
  if (wi < 0 || wi >= 32) return FALSE;
  return ((ULONG)pi_ulWeapons.Get() & (1UL << wi)) != 0;
}

BOOL CPlayerInventory::CanSelectWeapon(INDEX wi) const {
  if (wi == WI_NONE || !HasWeapon(wi)) return FALSE;
  const INDEX iAmmo = GetWeaponAmmoIndex(wi);
  // An index outside the table means the weapon uses no counted ammunition.
  if (iAmmo < 0 || iAmmo >= PI_AMMO_COUNT) return TRUE;
  return pi_aslAmmoQuantity[iAmmo].Get() >= GetWeaponAmmoPerShot(wi);
}
