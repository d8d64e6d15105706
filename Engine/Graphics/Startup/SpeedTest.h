#pragma once
// The timed run of the quality auto-detection: steps run one after another
// while a progress bar shows how far they got.

#include "Engine/Base/Types.h"

// The colour of the progress bar, 0..8 into a table of nine (saved).
extern INDEX gfx_iProgressBarColor;
// The bar's colour and its frame's (each channel halved) for a setting, as
// 0xFFRRGGBB; the setting is clamped to 0..8 first.
void gfxGetProgressBarColors(INDEX iSetting, COLOR &colBar, COLOR &colFrame);

typedef void (*FPerformanceStep)(INDEX iStep);
// Calls step(i) for i from 0 to count - 1 and returns the real time taken in
// seconds. Meanwhile the window messages are pumped every 0.1 s and the
// progress bar is drawn every 0.03 s, on a window of its own over the main
// window (the main window itself on a full-screen device); mouse and
// keyboard events are off for the run.
DOUBLE gfxRunPerformanceTest(INDEX ctSteps, FPerformanceStep pfStep);
