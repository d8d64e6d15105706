#pragma once
// The performance read-outs over the game and the menus: the frame rate,
// the frame-rate graph with the graphics statistics, the profile tree and
// the rendering resolution, each switched by its own console variable and
// placed from the draw port's right edge.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CDrawPort;
class CCanvas;
class CFontInstance;

// Console variable: the rendering resolution read-out.
extern BOOL hud_bShowRenderingResolution;

// The frame-rate read-out of f frames per second as prf_bShowFPS asks
// (values below 2 are stored back as 1), the indicator at frame iFrame.
struct SFrameRateReadout {
  CString frr_strText;
  COLOR frr_col = 0;         // opaque
  FLOAT frr_fSizeFactor = 1.0f;
};
SFrameRateReadout hudFormatFrameRate(FLOAT fFramesPerSecond, ULONG ulFrame);
// "%1x%2" of the draw port, then " (%1x%2)" of the render target when there
// is one and " [%1xAA]" of its samples when above one.
CString hudFormatRenderingResolution(PIX pixWidth, PIX pixHeight, const CCanvas *pcvTarget);

// Draws the read-outs into the draw port with the large and the small font.
void hudDrawDebugOverlays(CDrawPort *pdp, CFontInstance *pfiLarge, CFontInstance *pfiSmall);
