#pragma once
// The graphics statistics overlay's panel of five vertical bars, one per
// kind of graphics memory, each filled to the share of it in use.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

// The kinds in the order of the fractions: shaders, textures, vertex
// buffers, render targets and depth buffers.
#define GFX_MEMORY_BARS 5
#define GFX_MEMORY_PANEL_WIDTH 122
#define GFX_MEMORY_PANEL_HEIGHT 50

// The bar of kind i for the fraction, on the panel whose top-left corner is
// (x, y). Fractions outside 0..1 are not clamped: the bar may leave the
// panel, and the overlay sees that the measure is off.
Box2f gfxMemoryBarBox(PIX pixX, PIX pixY, INDEX iBar, FLOAT fFraction);
// Draws the panel at (x, y) with the bars of the five fractions, their
// labels, a grey background over them and a white border. Nothing without
// fractions or without a device that has a draw port to draw into.
void gfxDrawMemoryBars(PIX pixX, PIX pixY, const FLOAT *pfFractions);
