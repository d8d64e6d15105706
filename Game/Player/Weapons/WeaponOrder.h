#pragma once
// The order of the player's weapons: the next and previous weapon commands
// walk it, and a weapon later in it counts as stronger. The best-weapon
// order is the player's preference when it has to choose on its own (the
// bomb is never chosen there).

#include "Engine/Base/Types.h"
#include "Game/Weapons/AmmoTypes.h"

#define PLR_WEAPON_ORDER_COUNT 15
#define PLR_BEST_WEAPON_ORDER_COUNT 14

extern const WeaponIndex plr_awiWeaponOrder[PLR_WEAPON_ORDER_COUNT];
extern const WeaponIndex plr_awiBestWeaponOrder[PLR_BEST_WEAPON_ORDER_COUNT];

// The position of the weapon in the weapon order; -1 for one not in it.
INDEX plrGetWeaponRank(INDEX wi);
// Whether the first weapon comes later in the weapon order.
BOOL plrIsWeaponStronger(INDEX wiStronger, INDEX wiWeaker);
