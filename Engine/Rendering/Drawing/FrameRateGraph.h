#pragma once
// The frame-rate graph: the current canvas's measured frame rate (or frame
// time in milliseconds with prf_bShowFPSGraph 2 and above) sampled once per
// refresh interval into one sample per pixel column, drawn as a line over a
// translucent box with its maximum, average and minimum. Shown while
// prf_bShowFPSGraph is not 0; main thread only.

#include "Engine/Base/Types.h"

// Draws the graph over the rectangle in pixels of the current draw port.
// Nothing until three samples exist, and nothing in a rectangle narrower or
// lower than 3 pixels (its samples are the width less 2).
void gfuDrawFrameRateGraph(PIX pixX0, PIX pixY0, PIX pixX1, PIX pixY1);
// Samples taken since the graph last started.
INDEX gfuGetFrameRateGraphSampleCount(void);
