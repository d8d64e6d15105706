#pragma once
// Full-screen passes that move a finished frame between draw ports: the HDR
// finish into the frame's target (copy, post-processing or RGBE packing) and
// the HDR draw port a view renders into.

#include "Engine/Base/Types.h"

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
