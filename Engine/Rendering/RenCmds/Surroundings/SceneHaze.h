#pragma once
// The scene's haze and fog-volume switches. The haze is held by the view
// being drawn (what shaders read, CViewRenCmd::vrc_bHaze and after); the
// fog-volume switch is the renderer's fog-volume state.

#include "Engine/Base/Types.h"

// When start or end is not 0: the colour (alpha is the strength), the start
// and the end, at least start + 0.01; in every case switches the haze on.
// Acts on the current view; nothing without one.
void renSetHaze(FLOAT fR, FLOAT fG, FLOAT fB, FLOAT fA, FLOAT fStart, FLOAT fEnd);
// Switches the current view's haze off (its values stay).
void renDisableHaze(void);
BOOL renIsHazeOn(void);
// The fog-volume switch (the second view-state switch the shaders read).
void renEnableFogVolumes(void);
void renDisableFogVolumes(void);
BOOL renAreFogVolumesOn(void);
