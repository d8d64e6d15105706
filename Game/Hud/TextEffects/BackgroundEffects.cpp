/*
 * Turns a background's fade power into changes of its quad, the colour through a gradient and the
 * size through a curve. Both multiply what the context already holds, so several effects combine.
 */
#include "Game/Hud/TextEffects/BackgroundEffects.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Reflection/Declare/Declare.h"

CFadeTextBcgFX::CFadeTextBcgFX() {
  CStaticStackArray<CColorKeyFrame> &ackf = ftbfx_gradColorGradient.grad_ackfColorKeyFrames;
  // Emptying the array first leaves exactly two key frames, in rising ratio.
  ackf.PopAll();
  CColorKeyFrame &ckfStart = ackf.Push();
  ckfStart.ckf_fRatio = 0.0f;
  // White at both ends, so only the opacity changes along the fade.
  ckfStart.ckf_colColor = 0x00FFFFFFUL;
  CColorKeyFrame &ckfEnd = ackf.Push();
  ckfEnd.ckf_fRatio = 1.0f;
  ckfEnd.ckf_colColor = 0xFFFFFFFFUL;
}
CDataType *CFadeTextBcgFX::mdGetDataType(void) const { return mdTypeOf<CFadeTextBcgFX>(); }
void CFadeTextBcgFX::ApplyEffect(CTextBcgContext &tbc, FLOAT fPower) {
  tbc.tbc_colColor = colMultiply(tbc.tbc_colColor, ftbfx_gradColorGradient.GetColorAt(fPower));
}

CStretchTextBcgFX::CStretchTextBcgFX() : stbfx_pgrStretch(grNewGraph<CValueGraph>(1.0f)) {}
CStretchTextBcgFX::~CStretchTextBcgFX() { grDeleteGraph(stbfx_pgrStretch); }
CDataType *CStretchTextBcgFX::mdGetDataType(void) const { return mdTypeOf<CStretchTextBcgFX>(); }
void CStretchTextBcgFX::ApplyEffect(CTextBcgContext &tbc, FLOAT fPower) {
  // Without a curve the size stays as it is.
  if (stbfx_pgrStretch != nullptr) tbc.tbc_fSizeFactor *= stbfx_pgrStretch->Evaluate(fPower);
}
