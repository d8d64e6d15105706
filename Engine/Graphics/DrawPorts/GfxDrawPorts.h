#pragma once
// Making draw ports current, the stack of draw ports with their view
// transforms, and the end of a frame's settings.

#include "Engine/Base/Types.h"

class CDrawPort;
class CGfxDevice;

// Pushes the current draw port with the device's object placement, view and
// projection (only the draw port when none is current), then makes the given
// draw port current when it is not null. Returns the pushed draw port.
CDrawPort *gfxPushDrawPort(CDrawPort *pdp, INDEX iFlag);
// Makes the top entry's draw port current again and restores its transforms;
// with an empty stack no draw port is current. Returns the current draw port.
CDrawPort *gfxPopViewTransform(INDEX iFlag);
// Entries on the stack.
INDEX gfxGetDrawPortStackDepth(void);
// Empties the stack (API shutdown).
void gfxClearDrawPortStack(void);
// A draw port that dies is taken off the stack (its entries hold none), so
// that a later pop never makes a dead record current.
void gfxForgetDrawPort(CDrawPort *pdp);
// The 2D projection over the current draw port; identity placements.
// Returns the device, so that 2D drawing can follow on it.
CGfxDevice *gfxResetViewTransform(void);
// Fills the current draw port with one colour.
void gfxFillDrawPort(COLOR col);

// Seconds between measurements of the frame rate and the statistics panel.
extern FLOAT prf_tmRefreshInterval;
extern INDEX gfx_iWaitVSyncs;
extern INDEX gfx_iFinish;

// Texture-filter settings normalised at every present.
extern INDEX tex_iFiltering;
extern INDEX tex_iAnisotropy;
extern FLOAT tex_fLODBias;
// The filter that tex_iFiltering selects (after normalisation).
extern INDEX gfx_iCurrentTexFilter;
void texNormalizeFilterSettings(void);

// The picture's brightness, contrast and gamma: the gamma ramp of a full
// screen, clamped at every present (gfx_fSaturation is post-processing's).
extern FLOAT gfx_fBrightness;
extern FLOAT gfx_fContrast;
extern FLOAT gfx_fGammaCorrection;

// The fractions of the screen's width and height that menus and the HUD
// keep their contents inside (gfx_fSafeAreaX, gfx_fSafeAreaY, default 1),
// read within [GFX_MIN_SAFE_AREA, 1]; a value that is no number reads as 1.
#define GFX_MIN_SAFE_AREA 0.5f
FLOAT gfxGetSafeAreaX(void);
FLOAT gfxGetSafeAreaY(void);

// The screenshot request set by gfuTakeScreenShot.
extern BOOL gfx_bScreenShotRequested;
void gfuTakeScreenShot(void);
