#pragma once
// The renderer's post-processing switches and the values post-processing
// shares with the rest of the frame: the HDR output scale that shaders
// multiply their colours by, and the depth-of-field focus that game code
// gives during a frame. Shaders that colour surfaces for inspection read the
// switches to show their colours at the exposure the frame ends with.

#include "Engine/Base/Types.h"

// Tone mapping of the frame (a renderer option).
extern BOOL ren_bToneMapping;
// Whether the frame's exposure is the fixed one of the post-processing: tone
// mapping or another exposure-changing switch is on. The further switches
// come with the scene renderer's post-processing.
BOOL renIsFixedExposureApplied(void);

// The HDR output scale becomes 1, or gfx_fNormalizeHDROutput (clamped to
// 0 .. 256) times the value when that is positive. Views made from then on
// and the current view read it.
void renSetHDROutputScale(FLOAT fValue);
FLOAT renGetHDROutputScale(void);

// The frame's camera field of view (degrees) and focus distance (metres)
// that the depth of field of post-processing reads, published by the
// player's view and by cameras during a frame; both are cleared to 0 at its
// end.
void renSetCameraFOVAndFocus(FLOAT fFieldOfView, FLOAT fDistance);
// FALSE (values untouched) while the field of view is 0.
BOOL renGetCameraFOVAndFocus(FLOAT &fFieldOfView, FLOAT &fDistance);
void renClearCameraFOVAndFocus(void);
