/*
 * Colours an image by turning one value per pixel into a position on a gradient. The value is the
 * pixel's row, the height or the slope of the model below it; noise shifts it, the result is
 * clamped to 0 to 1, and the gradient gives the colour. The height and slope bakers first render a
 * map of floats, which they own and free after the loop, and leave the target untouched when there
 * is no model or no map.
 */
#include "Engine/Graphics/Texture/Bakers/Gradient/GradientBakers.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakerNoise.h"
#include "Engine/Graphics/Texture/Bakers/Gradient/HeightSlopeMaps.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <algorithm>
#include <cmath>

namespace {

// The gradient position of a value displaced by the noise at (u, v).
FLOAT DisplacedPosition(FLOAT fValue, FLOAT fU, FLOAT fV, FLOAT fDisplace, FLOAT fStretch, CTexture *ptxNoise) {
  const FLOAT fNoise = texSampleBakerNoise(fU, fV, fStretch, ptxNoise);
  // Noise is centred on 0.5, so it shifts by at most half the displacement either way: value 0.5,
  // noise 1 and displacement 0.2 give 0.6.
  const FLOAT fT = fValue + (fNoise - 0.5f) * fDisplace;
  // NaN from content lands on the gradient's start.
  return std::isnan(fT) ? 0.0f : std::clamp(fT, 0.0f, 1.0f);
}

// Maps each pixel's value through the gradient: the value of a pixel is
// taken from the map (or from its row when there is none), and the result
// position may be mirrored (slope gradients run from flat to steep).
template<class FValue>
void BakeGradient(SBakeTarget &bt, const CGradient &gr, FLOAT fDisplace, FLOAT fStretch, CTexture *ptxNoise,
                  BOOL bMirrored, FValue fnValue) {
  // An empty image must stop here, since the steps below divide by width and height.
  if (bt.bt_pulPixels == nullptr || bt.CountImagePixels() == 0) return;
  // Positions are taken at a pixel's first edge, not its centre: four rows give v = 0, 0.25, 0.5
  // and 0.75, so without displacement the row gradient does not reach 1.
  const FLOAT fStepU = 1.0f / bt.bt_pixWidth, fStepV = 1.0f / bt.bt_pixHeight;
  for (PIX i = 0; i < bt.bt_pixHeight; i++) {
    const FLOAT fV = i * fStepV;
    for (PIX j = 0; j < bt.bt_pixWidth; j++) {
      const FLOAT fU = j * fStepU;
      const size_t iPixel = (size_t)i * bt.bt_pixWidth + j;
      const FLOAT fT = DisplacedPosition(fnValue(iPixel, fV), fU, fV, fDisplace, fStretch, ptxNoise);
      // Mirroring follows displacement and clamping, so noise above 0.5 with a positive
      // displacement moves a slope towards the gradient's start.
      bt.bt_pulPixels[iPixel] = gr.GetColorAt(bMirrored ? 1.0f - fT : fT);
    }
  }
}

}  // namespace

CDataType *CGradientBaker::mdGetDataType(void) const { return mdTypeOf<CGradientBaker>(); }

void CGradientBaker::CopyFrom(const CTextureBaker &tbOther) {
  const CGradientBaker *ptb = texBakerOfKind<CGradientBaker>(tbOther);
  // A baker of another kind changes nothing; the current settings stay whole.
  if (ptb == nullptr) return;
  tb_grGradient = ptb->tb_grGradient;
  tb_fDisplace = ptb->tb_fDisplace;
  tb_fDisplaceStretch = ptb->tb_fDisplaceStretch;
  // Copies the reference, so both bakers sample the same texture.
  tb_ptxNoiseTexture = ptb->tb_ptxNoiseTexture;
}

CTextureBaker *CGradientBaker::Clone(void) const { return texCloneAs(*this); }

void CGradientBaker::Bake(SBakeTarget &bt) {
  texEnsureBakerNoise();
  BakeGradient(bt, tb_grGradient, tb_fDisplace, tb_fDisplaceStretch, tb_ptxNoiseTexture.Get(), FALSE,
               [](size_t, FLOAT fV) { return fV; });
}

CDataType *CHeightGradientBaker::mdGetDataType(void) const { return mdTypeOf<CHeightGradientBaker>(); }

CTextureBaker *CHeightGradientBaker::Clone(void) const { return texCloneAs(*this); }

void CHeightGradientBaker::Bake(SBakeTarget &bt) {
  if (bt.bt_pmiModel == nullptr) return;
  texEnsureBakerNoise();
  FLOAT *pfHeights = texRenderHeightMap(bt.bt_pmiModel, bt.bt_mPlacement, bt.bt_pixWidth, bt.bt_pixHeight);
  if (pfHeights == nullptr) return;
  // The map has the target's width and height, so the pixel index addresses both.
  BakeGradient(bt, tb_grGradient, tb_fDisplace, tb_fDisplaceStretch, tb_ptxNoiseTexture.Get(), FALSE,
               [pfHeights](size_t iPixel, FLOAT) { return pfHeights[iPixel]; });
  memFree(pfHeights);
}

CDataType *CSlopeGradientBaker::mdGetDataType(void) const { return mdTypeOf<CSlopeGradientBaker>(); }

void CSlopeGradientBaker::CopyFrom(const CTextureBaker &tbOther) {
  const CSlopeGradientBaker *ptb = texBakerOfKind<CSlopeGradientBaker>(tbOther);
  if (ptb == nullptr) return;
  tb_grGradient = ptb->tb_grGradient;
  tb_bAllowNegativeSlope = ptb->tb_bAllowNegativeSlope;
  tb_fDisplace = ptb->tb_fDisplace;
  tb_fDisplaceStretch = ptb->tb_fDisplaceStretch;
  tb_ptxNoiseTexture = ptb->tb_ptxNoiseTexture;
}

CTextureBaker *CSlopeGradientBaker::Clone(void) const { return texCloneAs(*this); }

void CSlopeGradientBaker::Bake(SBakeTarget &bt) {
  if (bt.bt_pmiModel == nullptr) return;
  texEnsureBakerNoise();
  FLOAT *pfSlopes = texRenderSlopeMap(bt.bt_pmiModel, bt.bt_mPlacement, bt.bt_pixWidth, bt.bt_pixHeight);
  if (pfSlopes == nullptr) return;
  const BOOL bNegative = tb_bAllowNegativeSlope;
  BakeGradient(bt, tb_grGradient, tb_fDisplace, tb_fDisplaceStretch, tb_ptxNoiseTexture.Get(), TRUE,
               [pfSlopes, bNegative](size_t iPixel, FLOAT) {
                 const FLOAT fSlope = pfSlopes[iPixel];
                 // With negative slopes allowed, -1 to 1 is squeezed into 0 to 1: a slope of -0.5
                 // becomes 0.25 and, once mirrored, position 0.75. Otherwise it counts as 0 and
                 // lands on the end, position 1. Flat ground, slope 1, is at position 0 in both
                 // cases.
                 return bNegative ? (fSlope + 1.0f) * 0.5f : std::max(fSlope, 0.0f);
               });
  memFree(pfSlopes);
}
