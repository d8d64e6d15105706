#pragma once
// The frame-rate cap that presenting keeps: at most gfx_iMaxFPSActive frames
// a second while the application's window is active, gfx_iMaxFPSInactive
// while it is not and in a run without a window; neither below 5.

#include "Engine/Base/Types.h"

#define GFX_MINIMUM_FPS 5

// Saved console variables "maxfps" and "maxfpsinactive".
extern INDEX gfx_iMaxFPSActive;
extern INDEX gfx_iMaxFPSInactive;

// Raises both variables to at least GFX_MINIMUM_FPS, picks the one for the
// window's state and, when iCap is not 0, takes the lower of it and iCap; the
// minimum frame time becomes 1 / that rate. The project's per-frame step
// calls it with 0.
void gfxUpdateFrameRateLimit(INDEX iCap);
// Seconds; 0 (no limit) until the first update.
FLOAT gfxGetMinimumFrameTime(void);
// Sleeps until the minimum frame time since the last call has passed; for
// frames that present nothing.
void gfxWaitForFrameRateLimit(void);
