#pragma once
// Console settings of the player's overlays.

#include "Engine/Base/Types.h"

// The coordinates of what the view ray hits, over the view.
extern BOOL hud_bShowCoords;
// The cross-hair; a weapon in the right hand may still hide or show it.
extern BOOL hud_bShowCrosshair;
