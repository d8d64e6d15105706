#pragma once
// The renderer's post-processing switches that change the frame's exposure.
// Shaders that colour surfaces for inspection read them to show their
// colours at the exposure the frame ends with.

#include "Engine/Base/Types.h"

// Tone mapping of the frame (a renderer option).
extern BOOL ren_bToneMapping;
// Whether the frame's exposure is the fixed one of the post-processing: tone
// mapping or another exposure-changing switch is on. The further switches
// come with the scene renderer's post-processing.
BOOL renIsFixedExposureApplied(void);
