#pragma once
// The ammunition types and the weapons that use them: how much of a type a
// player may carry under the game's difficulty, and how full a player's
// supply for a weapon is (the HUD's weapon list shows it).

#include "Engine/Base/Types.h"

enum AmmoIndex : INDEX {
  AI_NONE = -1,
  AI_SHELLS = 0,
  AI_BULLETS = 1,
  AI_ROCKETS = 2,
  AI_GRENADES = 3,
  AI_NAPALM = 4,
  AI_ELECTRICITY = 5,
  AI_CANNON_BALLS = 6,
  AI_SNIPER_BULLETS = 7,
  AI_BROVIK_BOMBS = 8,
};
#define AMMO_TYPE_COUNT 9

enum WeaponIndex : INDEX {
  WI_NONE = -1,
  WI_KNIFE = 0,
  WI_CHAINSAW = 1,
  WI_COLT = 2,
  WI_DOUBLE_COLT = 3,
  WI_SINGLE_SHOTGUN = 4,
  WI_DOUBLE_SHOTGUN = 5,
  WI_TOMMY_GUN = 6,
  WI_MINI_GUN = 7,
  WI_ROCKET_LAUNCHER = 8,
  WI_GRENADE_LAUNCHER = 9,
  WI_FLAMER = 10,
  WI_LASER = 11,
  WI_SNIPER = 12,
  WI_CANNON = 13,
  WI_BROVIK_BOMB = 14,
};
#define WEAPON_COUNT 15

enum PowerUpIndex : INDEX {
  PUI_NONE = -1,
  PUI_BROVIK_STRENGTH = 0,
  PUI_BROVIK_SPEED = 1,
  PUI_BROVIK_JUMP = 2,
  PUI_BROVIK_DAMAGE = 3,
  PUI_BROVIK_SCORE = 4,
  PUI_INVULNERABILITY = 5,
  PUI_INVISIBILITY = 6,
};
#define POWER_UP_COUNT 7

// The most of the ammo type a player carries: the base amount times the
// game's ammunition multiplier, at most 999; 0 for an unknown type and
// (reported) without a game.
INDEX GetMaxAmmo(INDEX iAmmoType);
// The ammo type of a weapon, -1 for none and without a game. With infinite
// ammunition in a single-player or cooperative game only the bomb uses any.
INDEX GetWeaponAmmoIndex(INDEX iWeapon);

// The ammunition one shot of the weapon takes; an index outside the weapons
// reads the knife's entry (0).
INDEX wpnGetAmmoPerShot(INDEX iWeapon);
// The weapon whose identifier is the text ("WI_COLT"); FALSE, and WI_NONE,
// for an unknown text and for one longer than 64 characters.
BOOL GetWeaponIndexByName(const char *strName, WeaponIndex &wiWeapon);

// What a player carries of each ammo type.
class CPlayerAmmo {
public:
  INDEX pa_aiAmmo[AMMO_TYPE_COUNT] = {};

  // The share of the weapon's ammo type's maximum carried, in [0, 1]; -1
  // for a weapon without ammunition, 0 when the maximum is 0.
  FLOAT GetWeaponAmmoRatio(INDEX iWeapon) const;
};
