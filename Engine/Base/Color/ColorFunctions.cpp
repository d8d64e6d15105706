#include "Engine/Base/Color/ColorFunctions.h"

COLOR colMultiply(COLOR colA, COLOR colB) {
  COLOR colResult = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const ULONG ulA = (colA >> iShift) & 0xFF;
    const ULONG ulB = (colB >> iShift) & 0xFF;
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
