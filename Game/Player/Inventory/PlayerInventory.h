#pragma once
// What a player carries: weapons (one bit per weapon index, and which of
// them are held twice), ammunition, power-ups, the assistant's messages and
// lives. Weapons and ammunition are guarded integers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Game/Weapons/AmmoTypes.h"

class CPlayerPuppetEntity;

#define PI_POWERUP_COUNT 7
#define PI_AMMO_COUNT 9
// Weapons 0 and 2; weapon 3 held twice.
#define PI_DEFAULT_WEAPONS 0x5
#define PI_DEFAULT_DOUBLE_WEAPONS 0x8
// The weapons there are: bits 0 to 14.
#define PI_VALID_WEAPONS 0x7FFF
// The most of any ammunition a player carries.
#define PI_MOST_AMMO 999

class CPlayerInventory {
public:
  // The start time of each power-up; long past when none is active.
  Time pi_atmPowerUp[PI_POWERUP_COUNT] = {};
  // -1: that ammunition was never received.
  CSyncedSLONG pi_aslAmmoQuantity[PI_AMMO_COUNT];
  CPlayerPuppetEntity *pi_penOwner = nullptr;
  COrvantaMessageHolder pi_nmh;
  INDEX pi_ctLives = 0;
  CSyncedSLONG pi_ulWeapons;
  CSyncedSLONG pi_ulDoubleWeapons;

  // ---- Copy and description (PlayerInventoryCopy.cpp) ----
  CPlayerInventory() = default;
  CPlayerInventory(const CPlayerInventory &piOther);
  // Member by member in their order: power-up times, the guarded
  // ammunition, owner, messages, lives and the guarded weapon masks. A
  // guarded value that fails its check raises the tamper flag; the copy
  // still completes.
  CPlayerInventory &operator=(const CPlayerInventory &piOther);
  // Lives, owned weapons and ammunition counts, one per line.
  CString GetDescription(void) const;

  // The inventory of a player entering a world: the default weapons, no
  // ammunition, no power-up, and the game's respawn credits as lives when
  // the world has a game. In single player (not a demo) the messages the
  // project instance carries between levels start anew; the starting
  // weapons' messages are given.
  void Reset(void);
  // The owner receives the assistant's message of each starting weapon,
  // straight into this inventory's holder; nothing without an owner.
  void GiveStartingWeaponMessages(void);
  // The weapons every player starts with: the knife and the colt, the colt
  // held twice. Nothing else changes.
  void ResetWeapons(void);

  // Whether the weapon is owned; FALSE for an index outside 0..31.
  BOOL HasWeapon(INDEX iWeapon) const;
  // The count of the ammunition; -1 for an index outside 0..8.
  SLONG GetAmmo(INDEX iAmmo) const;
  // The ammunition of the weapon's type over the most of it a player
  // carries, within 0..1; -1 for a weapon without ammunition, 0 when the
  // most is 0.
  FLOAT GetWeaponAmmoFraction(INDEX iWeapon) const;
  // Owned, and either without ammunition or with enough for one shot.
  BOOL CanSelectWeapon(INDEX iWeapon) const;
  // A new weapon; the colt received while the colt is owned is the double
  // colt. Nothing outside the weapons there are.
  void AddWeapon(INDEX iWeapon);
  // Whether the assistant's message is held: outside single player by the
  // project instance's holder, else by the inventory's own.
  BOOL HasOrvantaMessage(const CResource *pnmdMessage, INDEX iCategory) const;
  // Strictly after its start and strictly before its end.
  BOOL IsPowerUpActive(INDEX iPowerUp) const;
  // Every power-up ended.
  void ResetPowerUps(void);
  // What a saved game or a peer may have put here made sound: only the
  // weapons there are, ammunition within -1..999, no negative lives, and
  // the messages as the holder keeps them valid.
  void KeepValid(void);
};

// How long a power-up lasts in the running game, in seconds: the
// deathmatch durations in deathmatch, else the single-player ones; 0 for
// an index outside the power-ups and without global parameters.
FLOAT plrGetPowerUpDuration(INDEX iPowerUp);
