#pragma once
// The share of the screen the game view is rendered to, and the size of its
// pixels, as ratios of the full resolution (1 = all).

#include "Engine/Base/Types.h"

extern FLOAT ren_fRenderingSizeRatio;
extern FLOAT ren_fRenderingPixelRatio;
