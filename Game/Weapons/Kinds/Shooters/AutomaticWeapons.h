#pragma once
// What the automatic bullet weapons (tommy gun, minigun) share: the barrel
// smoke and the shell casings that show for as long as a firing run lasts,
// kept by the weapon under keys of their own until the run ends, and the
// ray radius of their bullets.

#include "Game/Weapons/BaseWeaponEntity.h"

// The keys the run effects are kept under.
inline constexpr ULONG WPN_RUN_SMOKE_KEY = 1001;
inline constexpr ULONG WPN_RUN_SHELLS_KEY = 1002;

// Starts "FireSmoke" at "Barrel01" and "Bullets" at "Bullets", both
// following the weapon; run effects still kept end first, so that a key
// never keeps two.
void wpnStartRunEffects(CBaseWeaponEntity *pen);
// Ends both run effects (nothing for one not kept).
void wpnEndRunEffects(CBaseWeaponEntity *pen);
// 0.5 outside a deathmatch; in one, the shooter's own default (0).
FLOAT wpnAutomaticRayRadius(void);
