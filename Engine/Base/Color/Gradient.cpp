/*
 * Samples a gradient by clamping positions to the first and last key frame and blending the two
 * neighbours of a position in between with colLerp.
 */
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include <cmath>

CGradient::CGradient() {
  grad_ackfColorKeyFrames.SetAllocationStep(16);
  grad_ackfColorKeyFrames.Push();
}

CGradient &CGradient::operator=(const CGradient &other) {
  if (this == &other) return *this;
  grad_ackfColorKeyFrames.Clear();
  if (other.grad_ackfColorKeyFrames.Count() == 0) return *this;
  grad_ackfColorKeyFrames = other.grad_ackfColorKeyFrames;
  return *this;
}

COLOR CGradient::GetColorAt(FLOAT fX) const {
  const CStaticStackArray<CColorKeyFrame> &ackf = grad_ackfColorKeyFrames;
  const INDEX ct = ackf.Count();
  if (ct == 0) return GRADIENT_NO_COLOR;
  if (ct == 1) return ackf[0].ckf_colColor;
  if (fX <= ackf[0].ckf_fRatio) return ackf[0].ckf_colColor;
  if (fX >= ackf[ct - 1].ckf_fRatio) return ackf[ct - 1].ckf_colColor;
  for (INDEX i = 1; i < ct; i++) {
    // NaN qualifies for no key frame.
    if (!(fX <= ackf[i].ckf_fRatio)) continue;
    // This is the first key at or above fX, so the one before lies strictly below and the divisor
    // is above 0, even where keys share a ratio.
    const FLOAT fT = (fX - ackf[i - 1].ckf_fRatio) / (ackf[i].ckf_fRatio - ackf[i - 1].ckf_fRatio);
    // Halfway is 127.5, which lround takes to 128; black to white then gives 127 per channel.
    const INDEX iFactor = (INDEX)std::lround(fT * 255.0f);
    return colLerp(ackf[i - 1].ckf_colColor, ackf[i].ckf_colColor, iFactor);
  }
  return GRADIENT_NO_COLOR;
}
