#pragma once
// The separable Gaussian blur of a draw port, optionally at reduced
// resolution, and its depth-aware mode (the focus blur of depth of field).
// The radius is the standard deviation in pixels.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Box.h"

class CDrawPort;

// Cut-off weight of the Gaussian kernel (1e-5 .. 0.01, clamped each frame by
// the post-processing shader and by every blur).
extern FLOAT efx_fBlurPrecision;

// The kernel of a radius: sample count (0 when the centre weight itself is
// not above the precision), the exponent factor k = -1 / (2 r^2) and the
// normalisation factor c / sum.
struct SGaussianKernel {
  INDEX gk_ctSamples = 0;
  FLOAT gk_fK = 0.0f;
  FLOAT gk_fNormalization = 1.0f;
};
SGaussianKernel renGetGaussianKernel(FLOAT fRadius, FLOAT fPrecision);
// The reduced-resolution level 0..3 the radius allows at that precision.
INDEX renGetBlurReductionLevel(FLOAT fRadius, FLOAT fPrecision);

// The blur parameter record: x radius (or focus distance in depth mode),
// y the depth mode value (above 0 selects the depth-aware blur), z and w
// further values of the depth mode. A null target blurs the source in
// place. Returns the passes drawn: 1 when only a copy was made (a radius
// not above 0 or too small for two samples, a missing variant takes the
// linear device copy), 0 when nothing could be done.
INDEX renBlurDrawPort(const Vector4f &vParams, CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bReducedResolution);
// The same with {radius, 0, 0, 0}.
INDEX renBlurDrawPortRadius(FLOAT fRadius, CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bReducedResolution);
// Blurs, in place, what is already drawn under the rectangle (pixels
// relative to the current draw port, widened to whole pixels and kept inside
// it) with the radius in pixels. The passes drawn as renBlurDrawPort counts
// them; 0 without a device or draw port, for an empty rectangle, and for a
// rectangle or radius that is no number. The current draw port and its
// transform stay.
INDEX gfxBlurDrawPort(const Box2f &boxRect, FLOAT fRadius);
