/*
 * Works out where downsampling programs read their source. The two table builders fill all 16
 * entries, which renSetSampleOffsets then uploads for the pixel program. renGetGuardedUVTransform
 * supplies the matching texture mapping of the source within its canvas.
 */
#include "Engine/Rendering/Passes/SampleOffsets.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>

void renGetSampleOffsets2x2(PIX pixWidth, PIX pixHeight, Vector4f avOffsets[REN_SAMPLE_OFFSETS]) {
  // Half a texel each way: a width of 100 gives -0.005 and 0.005, so the samples lie one texel
  // apart. Sizes below 1 count as 1 to avoid a division by zero.
  const FLOAT fU = 0.5f / (FLOAT)std::max<PIX>(pixWidth, 1), fV = 0.5f / (FLOAT)std::max<PIX>(pixHeight, 1);
  std::fill(avOffsets, avOffsets + REN_SAMPLE_OFFSETS, Vector4f(0, 0, 0, 0));
  avOffsets[0] = Vector4f(-fU, -fV, 0, 0);
  avOffsets[1] = Vector4f(fU, -fV, 0, 0);
  avOffsets[2] = Vector4f(-fU, fV, 0, 0);
  avOffsets[3] = Vector4f(fU, fV, 0, 0);
}

void renGetSampleOffsets4x4(const CDrawPort *pdpSource, PIX pixWidth, PIX pixHeight,
                            Vector4f avOffsets[REN_SAMPLE_OFFSETS]) {
  FLOAT fW = (FLOAT)std::max<PIX>(pixWidth, 1), fH = (FLOAT)std::max<PIX>(pixHeight, 1);
  FLOAT fStepX = 1.0f, fStepY = 1.0f;
  if (pdpSource != nullptr && pdpSource->dp_pcvCanvas != nullptr) {
    // Reducing 1920 to 480 gives a step of 1 texel, to 240 a step of 2; the latter starts at -3
    // and shifts odd rows by 1.
    fStepX = (FLOAT)pdpSource->GetFullWidth() / fW / 4.0f;
    fStepY = (FLOAT)pdpSource->GetFullHeight() / fH / 4.0f;
    // From here fW and fH are the canvas size, no longer the target's, so the steps must be
    // computed first.
    fW = (FLOAT)std::max<PIX>(pdpSource->dp_pcvCanvas->cv_pixWidth, 1);
    fH = (FLOAT)std::max<PIX>(pdpSource->dp_pcvCanvas->cv_pixHeight, 1);
  }
  const FLOAT fStartX = -1.5f * fStepX, fStartY = -1.5f * fStepY;
  // A wide step staggers the odd rows, so the samples cover the area
  // more evenly.
  const FLOAT fShift = fStepX > 1.1f ? fStepX * 0.5f : 0.0f;
  for (INDEX r = 0; r < 4; r++) {
    for (INDEX c = 0; c < 4; c++) {
      const FLOAT fX = fStartX + (FLOAT)c * fStepX + ((r & 1) ? fShift : 0.0f);
      const FLOAT fY = fStartY + (FLOAT)r * fStepY;
      avOffsets[r * 4 + c] = Vector4f(fX / fW, fY / fH, 0, 0);
    }
  }
}

Vector4f renGetGuardedUVTransform(const CDrawPort *pdpSource) {
  if (pdpSource == nullptr || pdpSource->dp_pcvCanvas == nullptr) return Vector4f(1, 1, 0, 0);
  const FLOAT fTW = (FLOAT)pdpSource->dp_pcvCanvas->cv_pixWidth, fTH = (FLOAT)pdpSource->dp_pcvCanvas->cv_pixHeight;
  if (fTW <= 0.0f || fTH <= 0.0f) return Vector4f(1, 1, 0, 0);
  FLOAT fScaleU = (FLOAT)pdpSource->GetFullWidth() / fTW, fScaleV = (FLOAT)pdpSource->GetFullHeight() / fTH;
  FLOAT fOffsetU = (FLOAT)pdpSource->dp_slFullLeft / fTW, fOffsetV = (FLOAT)pdpSource->dp_slFullTop / fTH;
  if (fScaleU < 1.0f) {
    // A 500 texel source at the left of a 1000 texel canvas gets scale 0.495 and offset 0.0025,
    // reading from 0.0025 to 0.4975. A source under 5 texels wide ends at scale 0 instead of a
    // mirrored one.
    fScaleU = std::max(fScaleU - 5.0f / fTW, 0.0f);
    fOffsetU = fOffsetU * fScaleU + 2.5f / fTW;
  }
  if (fScaleV < 1.0f) {
    fScaleV = std::max(fScaleV - 5.0f / fTH, 0.0f);
    fOffsetV = fOffsetV * fScaleV + 2.5f / fTH;
  }
  return Vector4f(fScaleU, fScaleV, fOffsetU, fOffsetV);
}

void renSetSampleOffsets(const Vector4f avOffsets[REN_SAMPLE_OFFSETS]) {
  if (gfx_pGfxDevice == nullptr) return;
  // Passing the first component's address relies on the vectors lying in memory as consecutive
  // groups of four floats.
  gfx_pGfxDevice->SetPixelProgramConstantsF(REN_SAMPLE_OFFSETS_REGISTER, REN_SAMPLE_OFFSETS, &avOffsets[0].x);
}
