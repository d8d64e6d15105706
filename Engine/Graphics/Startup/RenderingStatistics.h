#pragma once
// The on-screen rendering statistics panel: primitives and vertices per
// second, and draw calls by size class.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

extern INDEX prf_bShowFPSGraph;

// Counts one draw call of that many primitives (vertices per primitive by
// kind) and vertices processed; the shader draw call and the devices call it.
void gfxCountDrawCall(INDEX ctPrimitives, INDEX ctVerticesPerPrimitive, INDEX ctVertices);
// The size class row (0..6) of a draw call: floor(log2(primitives x vertices
// per primitive)) clamped to 4..10, less 4.
INDEX gfxDrawCallSizeClass(INDEX ctPrimitives, INDEX ctVerticesPerPrimitive);
// The panel's text as it stands (empty until both rates are above 0).
CString gfxGetRenderingStatisticsText(void);
// Counts a frame, refreshes the values once per refresh interval and draws
// the panel with its right edge at x, centred vertically on y.
void gfxDrawRenderingStatistics(FLOAT fX, FLOAT fY);
