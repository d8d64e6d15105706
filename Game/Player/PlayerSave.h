#pragma once
// CPlayerSave: what a player carries from one chapter or level to the next
// (name, weapons, ammunition, health, armour, lives). The stored chapter
// status owns its saves; a boot of the same player finds its save by name.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Object.h"
#include "Game/Weapons/AmmoTypes.h"

// Ammunition counts kept per save (entries 0 to 8 are used).
#define PLAYER_SAVE_AMMO_SLOTS 11
#define PLAYER_SAVE_USED_AMMO  9
#define PLAYER_SAVE_WEAPON_BITS 15
// The longest player name a save keeps, in characters.
#define PLAYER_SAVE_NAME_LENGTH 64

class CPlayerSave : public CObject {
public:
  CString ps_strPlayerName = "Brovik Jorr";
  ULONG ps_ulWeapons = 0;         // bit i: weapon index i
  ULONG ps_ulDoubledWeapons = 0;  // weapons owned twice
  WeaponIndex ps_wiLastSelectedWeapon = WI_NONE;
  SLONG ps_aslAmmoQuantity[PLAYER_SAVE_AMMO_SLOTS] = {};
  SLONG ps_slHealth = 0;
  SLONG ps_slArmor = 0;
  INDEX ps_ctLives = 0;

  CDataType *mdGetDataType(void) const override;
  // A text of several lines: name, weapon in hand, weapons, ammunition,
  // health, armour and lives.
  virtual CString GetDescription(void) const;

  // A save read from a saved game may hold anything: only the weapons there
  // are, ammunition within -1..999, no negative lives and a name of at most
  // 64 characters are kept.
  void mdPostRead(void);
};

// The display name of a weapon (0 to 14) or an ammunition kind (0 to 8);
// empty for no weapon and any value the enumeration does not define.
CString plrGetWeaponName(INDEX iWeapon);
CString plrGetAmmoName(INDEX iAmmo);
