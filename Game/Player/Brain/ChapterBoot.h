#pragma once
// How a player enters a chapter: which of its properties a boot keeps,
// restores from the player's save, refills or sets to the chapter's values
// (the chapter boot table), where players stand around the chapter, and the
// inventory rules a chapter applies (weapons of the chapters passed,
// ammunition by the chapter's ratio, what the chapter takes away).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Weapons/Giving/AddPastChaptersWeaponsIterator.h"

class CChapterInfoEntity;
class CPlayerInventory;

enum PlayerProperty : INDEX {
  PP_HEALTH_ARMOR_AMMO = 0,
  PP_LIVES_SCORE_SECRETS = 1,
  PP_WEAPONS = 2,
  PP_KILLS_AND_STATS = 3,
};
#define PLAYER_PROPERTY_COUNT 4

enum AdjustPlayerProperty : INDEX {
  APP_KEPT = 0,      // keep what the player has
  APP_RESTORED = 1,  // take it from the player's save
  APP_REFILLED = 2,  // the better of current and chapter values
  APP_DEFAULT = 3,   // the chapter's values
  APP_NA = 4,        // leave untouched
};

// Ammunition a chapter takes away, one flag per ammunition kind.
enum AmmoFlags : ULONG {
  AF_SHELLS = 0x1,
  AF_BULLETS = 0x2,
  AF_ROCKETS = 0x4,
  AF_GRENADES = 0x8,
  AF_NAPALM = 0x10,
  AF_ELECTRICITY = 0x20,
  AF_CANNON_BALLS = 0x40,
  AF_SNIPER_BULLETS = 0x80,
  AF_BROVIK_BOMBS = 0x100,
};

// The table's entry for the boot type and property; APP_NA for a boot type
// or property outside the table.
AdjustPlayerProperty plrGetChapterBootAdjustment(ChapterBootType cbt, PlayerProperty pp);

// The player's offset (x, 0, z) in metres from the chapter, in its frame.
Vector3f plrGetChapterGridOffset(INDEX iPlayer);

// The base health a chapter's health percentage applies to: 200 on the
// tourist and easy difficulties, else 100.
INDEX plrGetChapterBaseHealth(void);

// Ammunition for the owned weapons by the chapter's ratio (with a minimum
// per weapon), then the chapter's custom amounts.
void plrAddAmmoFromChapter(CPlayerInventory &pi, CChapterInfoEntity *penChapter);
// The weapons and ammunition the chapter takes away; a taken ammunition
// count is 0 while a weapon that uses it is still owned, else -1.
void plrTakeWeaponsAndAmmo(CPlayerInventory &pi, CChapterInfoEntity *penChapter);
// Every ammunition count kept within its maximum.
void plrClampAmmo(CPlayerInventory &pi);
