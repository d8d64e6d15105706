#pragma once
// The HUD's pictures of the weapons, one per weapon index, from the weapon
// icon table the game data loads at start
// ("Content/BrovikVimo/Textures/Interface/WeaponIcons/").

#include "Engine/Base/Types.h"

class CTexture;

// The icon of the weapon, a reloaded texture followed; null for an index
// outside the table or an icon that cannot be had. Without a table the code
// guard reports (once) and there is none.
CTexture *hudGetWeaponIcon(INDEX iWeapon);
