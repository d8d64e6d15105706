/*
 * Multiplies, blends and converts packed colours in integer arithmetic. Multiplying and blending
 * loop over all four bytes, alpha included, while the HSV conversions work on red, green and blue
 * only.
 */
#include "Engine/Base/Color/ColorFunctions.h"
#include <algorithm>

COLOR colMultiply(COLOR colA, COLOR colB) {
  COLOR colResult = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const ULONG ulA = (colA >> iShift) & 0xFF;
    const ULONG ulB = (colB >> iShift) & 0xFF;
    // 66049 / 2^24 is slightly more than 1/255, so the truncating shift still reaches the top: 255
    // * 255 * 66049 = 4294836225, just below 2^32, and shifted it gives 255.
    colResult |= (((ulA * ulB * 66049UL) >> 24) & 0xFF) << iShift;
  }
  return colResult;
}

COLOR colLerp(COLOR colA, COLOR colB, INDEX iFactor) {
  const SLONG slK = (iFactor * 257 + 1) >> 8;
  COLOR colResult = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const SLONG slA = (SLONG)((colA >> iShift) & 0xFF);
    const SLONG slB = (SLONG)((colB >> iShift) & 0xFF);
    // The right shift of a negative step floors (arithmetic shift).
    const SLONG slChannel = slA + (((slB - slA) * slK) >> 8);
    colResult |= ((ULONG)slChannel & 0xFF) << iShift;
  }
  return colResult;
}

COLOR colHSVToRGB(INDEX iHue, INDEX iSaturation, INDEX iValue) {
  const SLONG v = iValue;
  const SLONG s = iSaturation;
  if (s <= 0) return (COLOR)v * 0x010101UL;
  // One turn of hue becomes six sectors of 65536: the high part picks the sector and e is the
  // position inside it. Hue 64 gives 98304, so sector 1 and e = 32768.
  const SLONG d = (iHue & 0xFF) * 1536;
  const SLONG slSector = d >> 16;
  const SLONG e = d & 0xFFFF;
  const SLONG p = ((256 - s) * v) >> 8;
  const SLONG q = ((256 - ((e * s) >> 16)) * v) >> 8;
  const SLONG t = ((256 - (((65536 - e) * s) >> 16)) * v) >> 8;
  SLONG r, g, b;
  switch (slSector) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  return (COLOR)(r * 0x10000 + g * 0x100 + b);
}

void colRGBToHSV(COLOR col, UBYTE &ubHue, UBYTE &ubSaturation, UBYTE &ubValue) {
  const SLONG r = (SLONG)((col >> 16) & 0xFF), g = (SLONG)((col >> 8) & 0xFF), b = (SLONG)(col & 0xFF);
  const SLONG slMax = std::max(r, std::max(g, b));
  const SLONG slMin = std::min(r, std::min(g, b));
  const SLONG d = slMax - slMin;
  ubValue = (UBYTE)slMax;
  if (d == 0) {
    ubHue = 0;
    ubSaturation = 0;
    return;
  }
  // slMax cannot be 0 here, since d > 0 needs a channel above 0.
  ubSaturation = (UBYTE)(d * 255 / slMax);
  // Each sector spans 85 steps centred on its primary; the division truncates
  // towards zero, and the byte takes the result modulo 256.
  SLONG slHue;
  if (r == slMax) slHue = (g - b) * 85 / (2 * d);
  else if (g == slMax) slHue = 85 + (b - r) * 85 / (2 * d);
  else slHue = 170 + (r - g) * 85 / (2 * d);
  // Hues just short of red come out negative and wrap: red 255, green 0, blue 128 gives -10880 /
  // 510 = -21, stored as 235.
  ubHue = (UBYTE)(slHue & 0xFF);
}
