#pragma once
// What the depth prepass leaves for the rest of the frame: the leased depth
// texture (a GFX_R16F canvas with the scene's depth) while it is available,
// and the HDR resolve that the prepass and the HDR finish share.

#include "Engine/Base/Types.h"

class CCanvas;

// Whether the depth texture can be read now.
BOOL renIsDepthTextureAvailable(void);
// Hides (FALSE) or shows again (TRUE) a published depth texture, for draws
// that must not read it; returns whether it was available.
BOOL renSetDepthTextureAvailable(BOOL bAvailable);
// The lease of the depth texture (0 outside the pass's availability).
ULONG renGetDepthTextureLease(void);
// Its canvas (null while unavailable) and its device texture (the default
// texture, 0, while unavailable).
CCanvas *renGetDepthTextureCanvas(void);
INDEX renGetDepthTexture(void);
// Forgets the depth texture (the start of every prepass command), and
// publishes the one the pass has drawn.
void renClearDepthTexture(void);
void renPublishDepthTexture(ULONG ulLease);

// Whether the prepass into a canvas of that kind lays down the scene's own
// depth as well as the depth texture: not where the device shades a
// multisampled canvas before it tests depth (the depth laid ahead would save
// no shading there), and the scene's draws then write their depth themselves.
BOOL renDepthPrepassLaysSceneDepth(BOOL bMultisampled);

// ren_bFixFastLightsEdges (default 1): whether the resolve mends the fast
// lights' edges.
extern BOOL ren_bFixFastLightsEdges;
// Copies the frame's multisampled HDR draw port into the resolved one when
// there is one and the current canvas is high-precision; returns whether it
// did. bFixEdges asks for the fast lights' edge fix.
BOOL renResolveHDR(BOOL bFixEdges);
