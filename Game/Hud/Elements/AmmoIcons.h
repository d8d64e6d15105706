#pragma once
// The HUD's pictures of the ammunition types, one per type in the order of
// the ammunition icon table the game data loads at start
// ("Content/BrovikVimo/Textures/Interface/AmmoIcons/").

#include "Engine/Base/Types.h"

class CTexture;

// The icon of the ammunition type, a reloaded texture followed; null for a
// type outside the table or an icon that cannot be had. Without a table the
// code guard reports (once) and there is none.
CTexture *hudGetAmmoIcon(INDEX iAmmoType);
