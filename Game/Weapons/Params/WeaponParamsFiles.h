#pragma once
// The parameter files of each weapon index, for the places that know a
// weapon only by its WeaponIndex (pick-up items, chapter and world
// information, the player, preloading). The weapon entity itself finds its
// files by class (Params/WeaponParamsLoading.cpp).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Entries of the weapon table.
#define WPN_WEAPON_COUNT 15
// Where the weapons' entity parameters are kept.
#define WPN_PARAMS_FOLDER "Content/BrovikVimo/Databases/EntityParams/"

// The parameter file (".ep") and the rendering-parameter file of the weapon
// of that index, with the databases folder remapped; empty for an index
// outside the table. The file need not exist: a caller that must not try a
// missing file asks filFileExists.
CString wpnGetWeaponParamsFile(INDEX iWeapon);
CString GetWeaponParamsPath(INDEX iWeapon);
