#pragma once
// The fourteen weapon kinds by their index: the creation record of each and
// the identifier its shots name as their weapon in the damage they deal.

#include "Game/Weapons/BaseWeaponEntity.h"

// New properties of the kind of that index (a colt for WI_DOUBLE_COLT too),
// to be freed with obDeleteObject by the caller; null for any other index.
CBaseWeaponProperties *wpnCreateWeaponProperties(WeaponIndex wi);

// The damage-inflictor identifier of the kind ("Colt", "SingleShotgun" ...),
// made once; the empty identifier for an index outside the table.
const IDENT &wpnGetDamageInflictorIdentifier(WeaponIndex wi);
