#pragma once
// The console variables of mirrors and environment mirrors, and the sizes
// of the canvases their views render into.

#include "Engine/Base/Types.h"

// Mirrors and environment mirrors make no commands when 0.
extern BOOL ren_bMirrors;
// No reflection view when 0 (the refraction view is still made).
extern BOOL ren_bMirrorReflections;
// Global texture-size scale, 0.1 .. 1.
extern FLOAT ren_fMirrorQuality;
// Added to the platform mirror level of a mirror's views.
extern INDEX ren_iMirrorLevelBias;

// ren_fMirrorQuality clamped to 0.1 .. 1 and written back.
FLOAT renGetMirrorQuality(void);

// The canvas of a mirror's views for a parent draw port of that size (0, 0
// without a parent view: the default 512 x 256) and the scale s (the
// mirror's quality times the global one): the size times s, clamped to
// 128 .. 2048, the width rounded down to a multiple of 16, the height to
// one of 8.
void renGetMirrorCanvasSize(PIX pixParentWidth, PIX pixParentHeight, FLOAT fScale, PIX &pixWidth, PIX &pixHeight);

// The face side of an environment mirror's cube: the edge size times the
// clamped global quality, truncated, clamped to 64 .. 1024 and rounded
// down to a multiple of 16.
PIX renGetEnvMirrorFaceSize(PIX pixEdgeSize);
