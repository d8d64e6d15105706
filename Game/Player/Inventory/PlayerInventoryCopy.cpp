// The inventory as a whole: its copy (a boot installs a prepared inventory
// this way) and its text for the game information's debug output.

#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Player/PlayerSave.h"

CPlayerInventory::CPlayerInventory(const CPlayerInventory &piOther) { *this = piOther; }

CPlayerInventory &CPlayerInventory::operator=(const CPlayerInventory &piOther) {
  if (&piOther == this) return *this;
  for (INDEX i = 0; i < PI_POWERUP_COUNT; i++) pi_atmPowerUp[i] = piOther.pi_atmPowerUp[i];
  // Guarded copies: each reads its source through the check.
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pi_aslAmmoQuantity[i] = piOther.pi_aslAmmoQuantity[i];
  pi_penOwner = piOther.pi_penOwner;
  pi_nmh = piOther.pi_nmh;
  pi_ctLives = piOther.pi_ctLives;
  pi_ulWeapons = piOther.pi_ulWeapons;
  pi_ulDoubleWeapons = piOther.pi_ulDoubleWeapons;
  return *this;
}

CString CPlayerInventory::GetDescription(void) const {
  CString str = CString::PrintF("Count of lives: %1\n", pi_ctLives);
  str += "Possessed weapons: \n";
  const ULONG ulWeapons = (ULONG)pi_ulWeapons.Get();
  for (INDEX i = 0; i < WEAPON_COUNT; i++) {
    if (ulWeapons & (1UL << i)) str += plrGetWeaponName(i) + "\n";
  }
  str += "Ammos quantity: \n";
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) {
    str += CString::PrintF("%1 %2\n", plrGetAmmoName(i), pi_aslAmmoQuantity[i].Get());
  }
  return str;
}
