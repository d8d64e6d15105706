#pragma once
// The HDR buffers a frame renders into before it is finished into its target
// draw port: one texture canvas in a float format, and a multisampled render
// canvas in front of it when anti-aliasing can be had. They live across
// frames and only grow; the frame's target and its HDR-active mark live for
// one frame. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

class CDrawPort;

// gfx_bHDRRendering: 0 LDR, 1 64-bit, 2 128-bit (clamped every frame);
// gfx_iAntiAliasingSamples (1..64) and the read-only gfx_ctMultiSamplesSet
// are the device's.

// Chooses the frame's HDR mode against the device's capabilities and makes
// or reuses the buffers for the device's current draw port (the target).
void renBeginHDRRendering(void);
// Deletes both HDR canvases; nothing while a frame renders into them.
void renReleaseHDRBuffers(void);
// The end of a frame: the frame's post-process list emptied, its
// depth-of-field focus forgotten, the HDR-active mark and the target
// cleared.
void renEndHDRFrame(void);

// The effective HDR mode (0, 1, 2; -1 until the first frame chooses).
INDEX renGetHDRMode(void);
// Whether this frame renders into the HDR buffer (or straight into a
// high-precision target).
BOOL renIsHDRActive(void);
// The frame's target draw port (null outside a frame).
CDrawPort *renGetHDRTargetDrawPort(void);
// The draw port over the HDR texture canvas and over the multisampled one;
// each has no canvas while its buffer does not exist.
CDrawPort *renGetHDRBufferDrawPort(void);
CDrawPort *renGetMultisampledHDRDrawPort(void);
// Samples the buffers were made for (1 without a multisampled canvas).
INDEX renGetHDRSamplesInUse(void);

// Start and stop of the service "HDRRendering": the start makes the next
// frame choose its mode again; the stop deletes the buffers.
void renStartHDRRenderingService(void);
void renStopHDRRenderingService(void);

// Lends the draw port that renGetHDRBufferDrawPort gives (null takes it
// back), for tests of HDR read-back that bring their own canvas.
void renSetHDRBufferDrawPortForTests(CDrawPort *pdp);
