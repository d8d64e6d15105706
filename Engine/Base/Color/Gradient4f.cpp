#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Color/RGBE8.h"
#include <cmath>

void CColor4fKeyFrame::UpdateCode(void) {
  ckf_ulCode = gfxEncodeRGBE8(ckf_vcolColor.r, ckf_vcolColor.g, ckf_vcolColor.b);
}

CGradient4f::CGradient4f() {
  grad_ackfColorKeyFrames.SetAllocationStep(16);
  grad_ackfColorKeyFrames.Push();
}

CGradient4f::CGradient4f(FLOAT fRed, FLOAT fGreen, FLOAT fBlue, FLOAT fAlpha) : CGradient4f() {
  CColor4fKeyFrame &ckf = grad_ackfColorKeyFrames[0];
  ckf.ckf_vcolColor = Color4f(fRed, fGreen, fBlue, fAlpha);
  ckf.UpdateCode();
}

CGradient4f &CGradient4f::operator=(const CGradient4f &other) {
  // The array's copy takes the other's allocation step too, even when empty.
  grad_ackfColorKeyFrames = other.grad_ackfColorKeyFrames;
  return *this;
}

namespace {
// The key before the bracket of x and the blend factor towards the next
// one; -1 for a NaN, which no key brackets. Ends clamp (factor 0). A key
// is reached only when x lies above every key before it, so the bracket's
// two ratios always differ and keys of equal ratio give the left one.
INDEX FindGradient4fBracket(const CStaticStackArray<CColor4fKeyFrame> &ackf, FLOAT fX, FLOAT &fFactor) {
  const INDEX ct = ackf.Count();
  fFactor = 0.0f;
  if (ct == 1 || fX <= ackf[0].ckf_fRatio) return 0;
  if (fX >= ackf[ct - 1].ckf_fRatio) return ct - 1;
  for (INDEX i = 1; i < ct; i++) {
    if (!(fX <= ackf[i].ckf_fRatio)) continue;
    // Exactly at a key: its own value, not one blended back from a span.
    if (fX == ackf[i].ckf_fRatio) return i;
    fFactor = (fX - ackf[i - 1].ckf_fRatio) / (ackf[i].ckf_fRatio - ackf[i - 1].ckf_fRatio);
    return i - 1;
  }
  return -1;
}
}  // namespace

ULONG CGradient4f::GetColorAt(FLOAT fX) const {
  const CStaticStackArray<CColor4fKeyFrame> &ackf = grad_ackfColorKeyFrames;
  if (ackf.Count() == 0) return GRADIENT4F_WHITE_CODE;
  FLOAT fFactor = 0.0f;
  const INDEX i = FindGradient4fBracket(ackf, fX, fFactor);
  if (i < 0) return GRADIENT4F_NO_COLOR;
  if (fFactor == 0.0f || i == ackf.Count() - 1) return ackf[i].ckf_ulCode;
  return colLerp(ackf[i].ckf_ulCode, ackf[i + 1].ckf_ulCode, (INDEX)std::lround(fFactor * 255.0f));
}

Color4f CGradient4f::GetColor4fAt(FLOAT fX) const {
  const CStaticStackArray<CColor4fKeyFrame> &ackf = grad_ackfColorKeyFrames;
  if (ackf.Count() == 0) return Color4f(1.0f, 1.0f, 1.0f, 1.0f);
  FLOAT fFactor = 0.0f;
  const INDEX i = FindGradient4fBracket(ackf, fX, fFactor);
  if (i < 0) return Color4f(0.0f, 0.0f, 0.0f, 0.0f);
  if (fFactor == 0.0f || i == ackf.Count() - 1) return ackf[i].ckf_vcolColor;
  const Color4f &colA = ackf[i].ckf_vcolColor;
  return colA + (ackf[i + 1].ckf_vcolColor - colA) * fFactor;
}
