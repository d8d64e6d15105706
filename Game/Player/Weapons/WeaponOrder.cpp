/*
 * Holds the two fixed weapon orders and finds a weapon's rank by searching the first one. Strength
 * is a comparison of ranks, so moving an entry changes it as well.
 */
#include "Game/Player/Weapons/WeaponOrder.h"

const WeaponIndex plr_awiWeaponOrder[PLR_WEAPON_ORDER_COUNT] = {
  WI_KNIFE,      WI_CHAINSAW,         WI_COLT,           WI_DOUBLE_COLT, WI_SINGLE_SHOTGUN,
  WI_DOUBLE_SHOTGUN, WI_TOMMY_GUN,    WI_MINI_GUN,       WI_GRENADE_LAUNCHER, WI_ROCKET_LAUNCHER,
  WI_LASER,      WI_FLAMER,           WI_SNIPER,         WI_CANNON,      WI_BROVIK_BOMB,
};

const WeaponIndex plr_awiBestWeaponOrder[PLR_BEST_WEAPON_ORDER_COUNT] = {
  WI_SNIPER, WI_LASER,  WI_MINI_GUN,    WI_ROCKET_LAUNCHER, WI_TOMMY_GUN, WI_DOUBLE_SHOTGUN, WI_SINGLE_SHOTGUN,
  WI_GRENADE_LAUNCHER, WI_FLAMER, WI_CANNON, WI_DOUBLE_COLT, WI_COLT, WI_CHAINSAW, WI_KNIFE,
};

INDEX plrGetWeaponRank(INDEX wi) {
  for (INDEX i = 0; i < PLR_WEAPON_ORDER_COUNT; i++) {
    if (plr_awiWeaponOrder[i] == wi) return i;
  }
  return -1;
}

BOOL plrIsWeaponStronger(INDEX wiStronger, INDEX wiWeaker) {
  // The laser at 10 beats the tommy gun at 6. A weapon outside the order ranks -1, below every
  // listed one.
  return plrGetWeaponRank(wiStronger) > plrGetWeaponRank(wiWeaker);
}
