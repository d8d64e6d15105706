/*
 * Paints a tree of terrain layers onto a texture, one texel at a time. CTextureBakerTerrainTexture
 * holds the settings and passes them to texBakeTerrain, which lays down the canvas colour, renders
 * the height and slope maps of the target's model and evaluates the main layer at each texel.
 * EvaluateLayer works out how strongly a layer covers, mixes in its colour and recurses into the
 * children with that strength as their weight. The weight travels in the alpha byte of the colour
 * passed down.
 */
#include "Engine/Graphics/Texture/Bakers/Terrain/TerrainTextureBaker.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakerChannels.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakerNoise.h"
#include "Engine/Graphics/Texture/Bakers/Gradient/HeightSlopeMaps.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Terrain/TerrainSurface.h"
#include <algorithm>
#include <cmath>

namespace {

COLOR EvaluateLayer(const CTerrainLayer &tl, FLOAT fHeight, FLOAT fSlope, FLOAT fU, FLOAT fV, COLOR col,
                    INDEX iDepth) {
  // Content decides how deep layers nest; evaluation stops at the limit.
  if (CODEGUARD_CHECK(iDepth >= TEX_MAX_TERRAIN_LAYER_DEPTH)) return col;
  // The mixing and the child weights below overwrite the alpha byte, so the incoming one is kept
  // here and put back at the end.
  const ULONG ulAlphaIn = col & 0xFF000000UL;
  const FLOAT fWeight = (FLOAT)(col >> 24) / 255.0f;
  if (fWeight == 0.0f) return col;
  const FLOAT fNoise = texSampleBakerNoise(fU, fV, tl.tl_fNoiseStretch, tl.tl_ptxNoise.Get());
  // Noise strength 0 leaves the coverage as it is, and a noise sample of 0.25 is neutral at any
  // strength: with strength 1 the factor is 1 - 1 + 4 * 0.25 = 1, while a sample of 0.5 doubles
  // the coverage.
  const FLOAT fCoverage = tl.tl_fCoverage * (1.0f - tl.tl_fNoise + 4.0f * tl.tl_fNoise * fNoise);
  const COLOR colLayer = tl.GetColorAt(fU, fV);
  FLOAT fOpacity = (FLOAT)(colLayer >> 24) / 255.0f * fCoverage;
  // std::clamp would pass a NaN on, so it is turned into 0 first.
  fOpacity = std::isnan(fOpacity) ? 0.0f : std::clamp(fOpacity, 0.0f, 1.0f);
  tl.tl_tlcMinHeight.Apply(TRUE, fU, fV, fHeight, fOpacity);
  tl.tl_tlcMaxHeight.Apply(FALSE, fU, fV, fHeight, fOpacity);
  tl.tl_tlcMinSlope.Apply(TRUE, fU, fV, fSlope, fOpacity);
  tl.tl_tlcMaxSlope.Apply(FALSE, fU, fV, fSlope, fOpacity);
  const FLOAT fEffect = fOpacity * fWeight;
  col = colLerp(col, colLayer, texFactorToByte(fEffect));
  // Children cover only where this layer covers.
  const ULONG ulChildWeight = (ULONG)std::clamp<INDEX>((INDEX)(fEffect * 255.0f), 0, 255);
  for (INDEX i = 0; i < tl.tl_aChildren.Count(); i++) {
    // A child reads its weight from the alpha byte: an effect of 0.5 gives 127, and 0 makes the
    // child return at once. Later children paint over earlier ones.
    col = (col & 0x00FFFFFFUL) | (ulChildWeight << 24);
    col = EvaluateLayer(tl.tl_aChildren[i], fHeight, fSlope, fU, fV, col, iDepth + 1);
  }
  return (col & 0x00FFFFFFUL) | ulAlphaIn;
}

// The byte shift of a single-channel destination; -1 for a value outside
// the table, which writes nothing.
INDEX DestinationShift(BakeDestinationChannel bdc) {
  switch (bdc) {
    case BDC_R: return 16;
    case BDC_G: return 8;
    case BDC_B: return 0;
    case BDC_A: return 24;
    default: return -1;
  }
}

}  // namespace

COLOR texEvaluateTerrainLayer(const CTerrainLayer &tl, FLOAT fHeight, FLOAT fSlope, FLOAT fU, FLOAT fV, COLOR col) {
  return EvaluateLayer(tl, fHeight, fSlope, fU, fV, col, 0);
}

void texBakeTerrain(SBakeTarget &bt, CTerrainSurface &ts, BakeDestinationChannel bdc) {
  if (bt.bt_pulPixels == nullptr || bt.bt_pmiModel == nullptr || bt.CountImagePixels() == 0) return;
  const SQUAD ctPixels = bt.CountImagePixels();
  const COLOR colCanvas = ts.ts_colCanvasColor;
  // The canvas goes down before the maps are rendered, so it stays even when one of them cannot be
  // made.
  if ((colCanvas >> 24) > 0) {
    for (SQUAD i = 0; i < ctPixels; i++) bt.bt_pulPixels[i] = colLerp(bt.bt_pulPixels[i], colCanvas, colCanvas >> 24);
  }
  texEnsureBakerNoise();
  FLOAT *pfHeights = texRenderHeightMap(bt.bt_pmiModel, bt.bt_mPlacement, bt.bt_pixWidth, bt.bt_pixHeight);
  FLOAT *pfSlopes = texRenderSlopeMap(bt.bt_pmiModel, bt.bt_mPlacement, bt.bt_pixWidth, bt.bt_pixHeight);
  if (pfHeights != nullptr && pfSlopes != nullptr) {
    const FLOAT fStepU = 1.0f / bt.bt_pixWidth, fStepV = 1.0f / bt.bt_pixHeight;
    const INDEX iShift = DestinationShift(bdc);
    for (PIX y = 0; y < bt.bt_pixHeight; y++) {
      for (PIX x = 0; x < bt.bt_pixWidth; x++) {
        const size_t i = (size_t)y * bt.bt_pixWidth + x;
        const COLOR colPixel = bt.bt_pulPixels[i];
        // The slope map holds 1 for flat ground, while the layers expect 0 there.
        const COLOR col = EvaluateLayer(ts.ts_tlMainTerrainLayer, pfHeights[i], 1.0f - pfSlopes[i], x * fStepU,
                                        y * fStepV, colPixel, 0);
        if (bdc == BDC_RGB) {
          // The result still carries the pixel's own alpha, so a pixel with alpha 0 keeps its
          // colour.
          bt.bt_pulPixels[i] = colLerp(colPixel, col, col >> 24);
        } else if (iShift >= 0) {
          // The red byte of the result is the level written to the chosen channel; the other three
          // bytes of the pixel are kept.
          bt.bt_pulPixels[i] = (colPixel & ~(0xFFUL << iShift)) | (((col >> 16) & 0xFF) << iShift);
        }
      }
    }
  }
  if (pfHeights != nullptr) memFree(pfHeights);
  if (pfSlopes != nullptr) memFree(pfSlopes);
}

CDataType *CTextureBakerTerrainTexture::mdGetDataType(void) const { return mdTypeOf<CTextureBakerTerrainTexture>(); }

void CTextureBakerTerrainTexture::CopyFrom(const CTextureBaker &tbOther) {
  const CTextureBakerTerrainTexture *ptb = texBakerOfKind<CTextureBakerTerrainTexture>(tbOther);
  // A baker of another kind gives null, and this one keeps its settings.
  if (ptb == nullptr) return;
  tb_bdcDestination = ptb->tb_bdcDestination;
  tb_ptsTerrainSurface = ptb->tb_ptsTerrainSurface;
}

CTextureBaker *CTextureBakerTerrainTexture::Clone(void) const { return texCloneAs(*this); }

void CTextureBakerTerrainTexture::Bake(SBakeTarget &bt) {
  CTerrainSurface *pts = tb_ptsTerrainSurface.Get();
  if (pts == nullptr) return;
  texBakeTerrain(bt, *pts, tb_bdcDestination);
}

CString CTextureBakerTerrainTexture::mdGetName(void) {
  switch (tb_bdcDestination) {
    case BDC_RGB: return "RGB distribution";
    case BDC_R: return "'R' distribution";
    case BDC_G: return "'G' distribution";
    case BDC_B: return "'B' distribution";
    case BDC_A: return "'A' distribution";
    default: return "Distribution";
  }
}
