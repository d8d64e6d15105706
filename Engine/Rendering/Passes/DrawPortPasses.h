#pragma once
// Full-screen passes that move a finished frame between draw ports: the HDR
// finish into the frame's target (copy, post-processing or RGBE packing) and
// the HDR draw port a view renders into.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

class CDrawPort;

// The post-processing that a game installs (the default copies).
class IPostProcessHandler {
public:
  virtual ~IPostProcessHandler() = default;
  virtual void Apply(CDrawPort *pdpSource, CDrawPort *pdpTarget, ULONG ulLevel) = 0;
};
// Installs the handler (null: none); the caller keeps it alive meanwhile.
void renSetPostProcessHandler(IPostProcessHandler *ppph);
IPostProcessHandler *renGetPostProcessHandler(void);
// Whether the installed handler is used (default 1).
extern BOOL gfx_bUsePostprocessing;

// Finishes a frame into the target with the view's HDRLevel: when the frame
// was drawn into the HDR buffer, resolves it, then copies it (level 1),
// packs it as RGBE (level 1 into an RGBE target) or post-processes it
// (other levels but 0). An LDR frame into an RGBE target gets exponent 127.
// Nothing for an invalid target.
void renFinalizeHDR(CDrawPort *pdpTarget, ULONG ulLevel);
// The installed handler's Apply, or a filtered copy without one; then the
// target is made current.
void renApplyPostProcessing(CDrawPort *pdpSource, CDrawPort *pdpTarget, ULONG ulLevel);
// Packs the source's HDR colours into the target as RGBE8 texels with the
// colour-conversion program (GL device only).
void renEncodeHDRToRGBE(CDrawPort *pdpSource, CDrawPort *pdpTarget);
// The draw port a view of w x h renders into: the frame's target when it is
// high-precision, else the (multisampled) HDR draw port narrowed to the size
// fitted into its canvas; a size of 0 or less takes the draw port's own.
// Null when no HDR draw port with a canvas exists.
CDrawPort *renGetHDRDrawPort(PIX pixWidth, PIX pixHeight);

// Depth-of-field mode 1 of the final pass: the draw port blurred by scene
// depth between the cue's start and end distances, up to the maximum radius
// (in pixels of a 1024-wide view). 2 when it drew; 0 without a canvas, a
// depth texture, a radius of at least 0.01 or pixel programs 3.0.
INDEX renDistanceCueBlur(FLOAT fStartDist, FLOAT fEndDist, FLOAT fMaxRadius, CDrawPort *pdp);
// Depth-of-field mode 2: the focus blur of a 36 mm camera of that field of
// view (degrees) focused at the distance with the aperture, from the source
// into the target (null: the source itself). The blur is 0 with an aperture
// not above 0 or a focus not beyond the focal length. The passes drawn.
INDEX renDepthOfFieldBlur(FLOAT fFocusDist, FLOAT fAperture, FLOAT fFOV, CDrawPort *pdpSource, CDrawPort *pdpTarget);
// The blur value renDepthOfFieldBlur hands on for a source of that width.
FLOAT renGetDepthOfFieldBlur(FLOAT fFocusDist, FLOAT fAperture, FLOAT fFOV, PIX pixSourceWidth);

// The view of the current simulation widget (prjGetSimulationView) rendered
// through the HDR buffer into the target, covering it at the view's aspect
// and finished with post-processing. 1 when it drew, 0 without a view.
INDEX renRenderSimulationView(CDrawPort *pdpTarget);
// The rectangle (relative to the draw port) that covers a draw port of that
// size at the aspect (width over height), centred, its surplus cut off.
Box2l renGetSimulationViewRectangle(PIX pixWidth, PIX pixHeight, FLOAT fAspect);
// The picture of the player's current view for a saved game: a new block of
// w x h x 4 bytes (0xAARRGGBB words, top row first; memFree it), never null.
// A zero block when there is no running game with a player to picture (the
// code guard without a project instance) or the canvases cannot be had; an
// empty block for a size below 1 or beyond 16384. pbPictured (when given)
// tells whether the block holds the view.
UBYTE *renGrabSavedGameThumbnail(PIX pixWidth, PIX pixHeight, BOOL *pbPictured = nullptr);

// The pixel-throughput test's scene: renders the test shader once into the
// current draw port, reading the colour; FALSE when it drew nothing (no test
// shader or no standard shader arguments). Set by the performance test.
typedef BOOL (*FRenderSpeedTestShader)(void *pvData, COLOR colTest);
void gfxSetRenderingSpeedTestShader(FRenderSpeedTestShader pfRender, void *pvData);
// The timing loop of the pixel-throughput test: for the seconds, frames of
// the test shader rendered n times each with a colour from a fixed random
// sequence (the last in colOut), presented through the window canvas.
// Seconds per render; 0 without the test shader, with n < 1, negative
// seconds, a first render that draws nothing, or no frame drawn.
FLOAT gfxMeasureRenderingSpeed(COLOR &colOut, FLOAT fSeconds, INDEX ctRenders);
// Seconds per render of that many frames of n renders each; 0 without any.
FLOAT renSecondsPerRender(DOUBLE dSeconds, INDEX ctRenders, INDEX ctFrames);
