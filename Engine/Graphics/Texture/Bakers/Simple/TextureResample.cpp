#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A source row or column of a stretched coordinate: the two neighbours,
// wrapped into [0, size) with a Euclidean modulo so that negative stretches
// wrap too, and the 0..255 weight of the second.
struct SResampleTap {
  PIX rt_pix0;
  PIX rt_pix1;
  INDEX rt_iFactor;
};

SResampleTap ResampleTap(DOUBLE dCoordinate, PIX pixSize) {
  if (!std::isfinite(dCoordinate)) dCoordinate = 0.0;
  // The floor keeps the fraction in [0, 1) on the negative side too.
  const DOUBLE dWhole = floor(dCoordinate);
  const DOUBLE dWrapped = dWhole - floor(dWhole / pixSize) * pixSize;
  SResampleTap rt;
  rt.rt_pix0 = std::clamp<PIX>((PIX)dWrapped, 0, pixSize - 1);
  rt.rt_pix1 = rt.rt_pix0 + 1 < pixSize ? rt.rt_pix0 + 1 : 0;
  rt.rt_iFactor = std::clamp<INDEX>((INDEX)std::lround((dCoordinate - dWhole) * 255.0), 0, 255);
  return rt;
}

// Position i of n spread over 0 .. 1; a single row or column takes 0.
DOUBLE UnitPosition(PIX i, PIX ct) { return ct > 1 ? (DOUBLE)i / (DOUBLE)(ct - 1) : 0.0; }

}  // namespace

void texResampleBilinear(const ULONG *pulSource, PIX pixSourceWidth, PIX pixSourceHeight, ULONG *pulTarget,
                         PIX pixTargetWidth, PIX pixTargetHeight, FLOAT fStretchU, FLOAT fStretchV) {
  if (pulSource == nullptr || pulTarget == nullptr || pixSourceWidth < 1 || pixSourceHeight < 1 ||
      pixTargetWidth < 1 || pixTargetHeight < 1) {
    return;
  }
  if (pixSourceWidth == pixTargetWidth && pixSourceHeight == pixTargetHeight && fStretchU == 1.0f &&
      fStretchV == 1.0f) {
    memcpy(pulTarget, pulSource, (size_t)pixTargetWidth * pixTargetHeight * sizeof(ULONG));
    return;
  }
  // The columns are the same for every row.
  std::vector<SResampleTap> artColumns((size_t)pixTargetWidth);
  for (PIX j = 0; j < pixTargetWidth; j++) {
    artColumns[j] = ResampleTap(UnitPosition(j, pixTargetWidth) * pixSourceWidth * (DOUBLE)fStretchU, pixSourceWidth);
  }
  for (PIX i = 0; i < pixTargetHeight; i++) {
    const SResampleTap rtRow =
      ResampleTap((DOUBLE)fStretchV * pixSourceHeight * UnitPosition(i, pixTargetHeight), pixSourceHeight);
    const ULONG *pulRow0 = pulSource + (size_t)rtRow.rt_pix0 * pixSourceWidth;
    const ULONG *pulRow1 = pulSource + (size_t)rtRow.rt_pix1 * pixSourceWidth;
    ULONG *pulOut = pulTarget + (size_t)i * pixTargetWidth;
    for (PIX j = 0; j < pixTargetWidth; j++) {
      const SResampleTap &rt = artColumns[j];
      const COLOR colTop = colLerp(pulRow0[rt.rt_pix0], pulRow0[rt.rt_pix1], rt.rt_iFactor);
      const COLOR colBottom = colLerp(pulRow1[rt.rt_pix0], pulRow1[rt.rt_pix1], rt.rt_iFactor);
      pulOut[j] = colLerp(colTop, colBottom, rtRow.rt_iFactor);
    }
  }
}

void texTintPixels(ULONG *pulPixels, SQUAD ctPixels, COLOR colTint) {
  if (pulPixels == nullptr) return;
  const ULONG ulTintA = colTint >> 24, ulTintR = (colTint >> 16) & 0xFF;
  const ULONG ulTintG = (colTint >> 8) & 0xFF, ulTintB = colTint & 0xFF;
  for (SQUAD i = 0; i < ctPixels; i++) {
    const ULONG ul = pulPixels[i];
    const ULONG ulA = ((ul >> 24) * ulTintA) >> 8;
    const ULONG ulR = std::min<ULONG>(255, (((ul >> 16) & 0xFF) * ulTintR) >> 7);
    const ULONG ulG = std::min<ULONG>(255, (((ul >> 8) & 0xFF) * ulTintG) >> 7);
    const ULONG ulB = std::min<ULONG>(255, ((ul & 0xFF) * ulTintB) >> 7);
    pulPixels[i] = (ulA << 24) | (ulR << 16) | (ulG << 8) | ulB;
  }
}
