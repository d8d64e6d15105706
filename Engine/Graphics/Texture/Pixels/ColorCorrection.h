#pragma once
// Colour correction of 32-bit pixels (0xAARRGGBB): hue and saturation
// per pixel, and the gamma, contrast, brightness, levels, bias and balance
// curves of each channel. Alpha is never changed.

#include "Engine/Base/Types.h"

// The 16-bit output value of each 8-bit input, per channel.
struct SColorCurves {
  UWORD cc_auwRed[256];
  UWORD cc_auwGreen[256];
  UWORD cc_auwBlue[256];
};

// Builds the three curves: gamma, then contrast and brightness quantised to
// the levels, then per channel bias and balance; with bPreserveLuma the
// luminosity before bias and balance is kept.
void texBuildColorCurves(FLOAT fGamma, FLOAT fBrightness, FLOAT fContrast, FLOAT fRedBias, FLOAT fGreenBias,
                         FLOAT fBlueBias, FLOAT fRedBalance, FLOAT fGreenBalance, FLOAT fBlueBalance,
                         BOOL bPreserveLuma, INDEX iLevels, SColorCurves &ccOut);
// The 768-byte table of the curves' high bytes: red, green, blue.
void texColorCurvesTable(const SColorCurves &cc, UBYTE aubTable[768]);
// Saturation s in 1/256 steps around the luma (256 keeps the colour), then a
// hue shift in 256 steps round the circle (0 keeps it).
COLOR texAdjustHueSaturation(COLOR col, INDEX iHueShift, INDEX iSaturation);
