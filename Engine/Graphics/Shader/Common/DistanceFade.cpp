/*
 * Turns the object's fade factor into a change of the surface's alpha threshold, blend type or
 * colour, whichever its kind of drawing can show. It also holds the table of lerp destinations and
 * masks by blend type.
 */
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include <cmath>

// Scales one 8-bit channel of the colour by (s + 1) / 256.
static COLOR ScaleChannel(COLOR col, INDEX iShift, ULONG ulScale) {
  const ULONG ulChannel = (col >> iShift) & 0xFFUL;
  // The added 1 makes 255 an exact identity: 256 * c >> 8 is c. A scale of 127 turns 200 into 100.
  const ULONG ulScaled = ((ulScale + 1) * ulChannel) >> 8;
  return (col & ~(0xFFUL << iShift)) | (ulScaled << iShift);
}

FLOAT shaApplyDistanceFade(GfuBlendType &gbt, COLOR &col, FLOAT &fAlphaThreshold) {
  const FLOAT f = shaGetFadeFactor();
  if (f >= 1.0f) return 1.0f;
  // Written negated so that a NaN factor also means not drawn.
  if (!(f > 0.0f)) return 0.0f;
  // An alpha-tested surface dissolves: its threshold rises towards 1.
  if (fAlphaThreshold >= 0.0f) {
    // At f 0.5 a threshold of 0.5 becomes 0.75. Blend and colour stay as they are on this path.
    fAlphaThreshold = f * (fAlphaThreshold - 1.0f) + 1.0f;
    return f;
  }
  const ULONG ulS = (ULONG)std::lround(f * 255.0f);
  switch (gbt) {
    case GFU_BT_OPAQUE:
      // The old alpha is replaced, not scaled, since opaque drawing did not use it.
      col = (col & 0x00FFFFFFUL) | (ulS << 24);
      gbt = GFU_BT_TRANSLUCENT;
      break;
    case GFU_BT_TRANSLUCENT:
    case GFU_BT_ADDALPHA: col = ScaleChannel(col, 24, ulS); break;
    case GFU_BT_ADD:
    case GFU_BT_INVMULTIPLY:
      // Black adds nothing in these blends, so the colour channels fade and alpha is left alone.
      for (INDEX iShift : {0, 8, 16}) col = ScaleChannel(col, iShift, ulS);
      break;
    case GFU_BT_PREMULALPHA:
      // The colour already contains its alpha, so all four channels must shrink together.
      for (INDEX iShift : {0, 8, 16, 24}) col = ScaleChannel(col, iShift, ulS);
      break;
    case GFU_BT_SHADE:
    case GFU_BT_MULTIPLY:
      // These cannot fade; the surface pops out halfway.
      return f < 0.5f ? 0.0f : f;
    default: break;
  }
  return f;
}

const FLOAT *shaGetLerpDestMask(GfuBlendType gbt) {
  static const FLOAT afNone[4] = {0, 0, 0, 0};
  static const FLOAT aafTable[8][4] = {
    {0, 0, 0, 0},   {0, 0, 0, 1}, {0.5f, 0, 1, 0}, {0, 0, 1, 0},
    {0, 0, 1, 0},   {1, 0, 1, 0}, {0, 0, 1, 0},    {0, 0, 1, 1},
  };
  // The rows follow the enum's order from GFU_BT_OPAQUE, so reordering the enum means reordering
  // the table.
  const INDEX i = (INDEX)gbt - GFU_BT_OPAQUE;
  return i >= 0 && i < 8 ? aafTable[i] : afNone;
}
