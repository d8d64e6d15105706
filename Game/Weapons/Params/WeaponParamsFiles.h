#pragma once
// Where each weapon's entity parameters are kept.

#include "Engine/Base/Text/String.h"

// Entries of the weapon table.
#define WPN_WEAPON_COUNT 15

// The parameter file (".ep") of the weapon of that index in the content;
// empty for an index outside the table and for a weapon whose parameters the
// content does not have.
CString wpnGetWeaponParamsFile(INDEX iWeapon);
