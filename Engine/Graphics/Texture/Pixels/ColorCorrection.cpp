/*
 * Computes colour corrections in two independent ways: as curves per channel, built once for all
 * 256 inputs and then reduced to a byte table, and directly on a single packed pixel. The curves
 * work in floats from 0 to 1 and are clamped only where a step needs it, while the pixel path uses
 * integers in 1/256 steps.
 */
#include "Engine/Graphics/Texture/Pixels/ColorCorrection.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include <algorithm>
#include <cmath>

// The weights add up to 1, so a grey keeps its value as luma.
static FLOAT LumaOf(FLOAT fRed, FLOAT fGreen, FLOAT fBlue) {
  return 0.2125f * fRed + 0.7154f * fGreen + 0.0721f * fBlue;
}

void texBuildColorCurves(FLOAT fGamma, FLOAT fBrightness, FLOAT fContrast, FLOAT fRedBias, FLOAT fGreenBias,
                         FLOAT fBlueBias, FLOAT fRedBalance, FLOAT fGreenBalance, FLOAT fBlueBalance,
                         BOOL bPreserveLuma, INDEX iLevels, SColorCurves &ccOut) {
  const FLOAT afBias[3] = {fRedBias, fGreenBias, fBlueBias};
  const FLOAT afBalance[3] = {fRedBalance, fGreenBalance, fBlueBalance};
  UWORD *apuwCurves[3] = {ccOut.cc_auwRed, ccOut.cc_auwGreen, ccOut.cc_auwBlue};
  // One level at least: a step of the whole range.
  const FLOAT fStep = 65536.0f / (FLOAT)std::max<INDEX>(iLevels, 1);
  for (INDEX i = 0; i < 256; i++) {
    FLOAT fX = (FLOAT)i / 255.0f;
    if (fGamma != 1.0f) fX = std::pow(fX, 1.0f / fGamma);
    const FLOAT fContrasted = ((fX - 0.5f) * fContrast + 0.5f) + fBrightness;
    // Rounds to a multiple of the step. With 4 levels the step is 16384: input 100 is 25700 of
    // 65535, or 1.57 steps, and becomes 2 steps, about 0.5.
    const FLOAT fV = std::round(fContrasted * (65535.0f / fStep)) * fStep / 65535.0f;
    FLOAT afY[3], afOut[3];
    for (INDEX c = 0; c < 3; c++) {
      afY[c] = std::clamp(fV * afBias[c], 0.0f, 1.0f);
      // The balance weight is 4/3 at black, 2/3 at the middle and 0 at white, so white is not
      // shifted.
      afOut[c] = afY[c] + (1.0f - (afY[c] - 0.5f) * 2.0f) * (2.0f / 3.0f) * afBalance[c];
    }
    if (bPreserveLuma) {
      // Clamped first, so that the luma is measured on values that can be shown. The scale then
      // brings back the luma from after bias and before balance; it may push a channel past 1,
      // which the last clamp catches. An all-black result is left alone, as it would divide by
      // zero.
      for (FLOAT &f : afOut) f = std::clamp(f, 0.0f, 1.0f);
      const FLOAT fE = LumaOf(afOut[0], afOut[1], afOut[2]);
      if (fE > 0.0f) {
        const FLOAT fScale = LumaOf(afY[0], afY[1], afY[2]) / fE;
        for (FLOAT &f : afOut) f *= fScale;
      }
    }
    for (INDEX c = 0; c < 3; c++) {
      apuwCurves[c][i] = (UWORD)std::clamp(std::round(afOut[c] * 65535.0f), 0.0f, 65535.0f);
    }
  }
}

void texColorCurvesTable(const SColorCurves &cc, UBYTE aubTable[768]) {
  for (INDEX i = 0; i < 256; i++) {
    aubTable[i] = (UBYTE)(cc.cc_auwRed[i] >> 8);
    aubTable[256 + i] = (UBYTE)(cc.cc_auwGreen[i] >> 8);
    aubTable[512 + i] = (UBYTE)(cc.cc_auwBlue[i] >> 8);
  }
}

COLOR texAdjustHueSaturation(COLOR col, INDEX iHueShift, INDEX iSaturation) {
  const COLOR colAlpha = col & 0xFF000000UL;
  if (iSaturation != 256) {
    const INDEX iRed = (col >> 16) & 0xFF, iGreen = (col >> 8) & 0xFF, iBlue = col & 0xFF;
    // The weights add up to 256, so white stays 255. For (200, 100, 50) the luma is 117, and
    // saturation 128 pulls red to 117 + 41 = 158; saturation 0 gives plain grey.
    const INDEX iY = (55 * iRed + 182 * iGreen + 19 * iBlue) >> 8;
    auto Saturate = [&](INDEX iChannel) -> COLOR {
      return (COLOR)std::clamp<INDEX>(iY + ((iSaturation * (iChannel - iY)) >> 8), 0, 255);
    };
    col = colAlpha | (Saturate(iRed) << 16) | (Saturate(iGreen) << 8) | Saturate(iBlue);
  }
  if (iHueShift > 0) {
    UBYTE ubHue, ubSaturation, ubValue;
    // Hue is taken after saturation has been applied, and the sum wraps round the byte: 250 + 10
    // becomes 4.
    colRGBToHSV(col & 0x00FFFFFFUL, ubHue, ubSaturation, ubValue);
    col = colAlpha | (colHSVToRGB((ubHue + iHueShift) & 0xFF, ubSaturation, ubValue) & 0x00FFFFFFUL);
  }
  return col;
}
