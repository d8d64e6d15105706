#pragma once
// Copying a baked region of a canvas into the current draw port with its
// edges expanded over the texels the bake left empty ("mainVS" and
// "mainPS" of "Engine/Rendering/Shaders/RenderingCache_ExpandEdges.sh").
//
// Main thread only.

#include "Engine/Base/Types.h"

class CCanvas;

// The programs of the service "RenderingCacheExpandEdges"; 0 while none.
extern INDEX ren_iExpandEdgesVertexProgram;
extern INDEX ren_iExpandEdgesPixelProgram;
void renStartRenderingCacheExpandEdges(void);
void renStopRenderingCacheExpandEdges(void);

// Draws the region (0, 0, w, h) of the source canvas over the whole current
// draw port. Without the programs (a device that makes none) the region is
// copied by the device without expanding.
void renCopyExpandedEdges(CCanvas *pcvSource, PIX pixBakedWidth, PIX pixBakedHeight);
