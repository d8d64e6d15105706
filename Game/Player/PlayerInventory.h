#pragma once
// What a player carries: weapons (one bit per weapon index, and which of
// them are held twice), ammunition, power-ups and lives.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Sync/SyncedInteger.h"

class CPlayerPuppetEntity;

#define PI_POWERUP_COUNT 7
#define PI_AMMO_COUNT 9
// Weapons 0 and 2; weapon 3 held twice.
#define PI_DEFAULT_WEAPONS 0x5
#define PI_DEFAULT_DOUBLE_WEAPONS 0x8

class CPlayerInventory {
public:
  // The end time of each power-up; long past when none is active.
  Time pi_atmPowerUp[PI_POWERUP_COUNT] = {};
  // -1: none of that ammunition.
  CSyncedSLONG pi_aslAmmoQuantity[PI_AMMO_COUNT];
  CPlayerPuppetEntity *pi_penOwner = nullptr;
  INDEX pi_ctLives = 0;
  CSyncedSLONG pi_ulWeapons;
  CSyncedSLONG pi_ulDoubleWeapons;

  // The inventory of a player entering a world: the default weapons, no
  // ammunition, no power-up, and the game's respawn credits as lives when
  // the world has a game.
  void Reset(void);

  // owned by hinv
  // Whether the weapon is carried; FALSE outside the 32 weapon bits.
  BOOL HasWeapon(INDEX wi) const;
  // A carried weapon that needs no ammunition, or has enough of its type
  // for one shot.
  BOOL CanSelectWeapon(INDEX wi) const;
};
