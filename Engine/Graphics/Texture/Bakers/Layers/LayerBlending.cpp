/*
 * Turns a layer's swizzle text into a source-by-position table once, so that the per-pixel step
 * only tests the table and moves bytes.
 */
#include "Engine/Graphics/Texture/Bakers/Layers/LayerBlending.h"
#include <cstring>

namespace {

// The source channel a swizzle letter names (alpha, red, green, blue as
// 0..3), -1 for any other character.
INDEX ChannelOfLetter(char ch) {
  switch (ch) {
    case 'A': case 'a': return 0;
    case 'R': case 'r': return 1;
    case 'G': case 'g': return 2;
    case 'B': case 'b': return 3;
    default: return -1;
  }
}

// Byte shift of a position addressed from the top (alpha, red, green, blue).
constexpr INDEX ShiftOfPosition(INDEX iPosition) { return 24 - 8 * iPosition; }

}  // namespace

// The default must hold at least four characters, and the result is four bare characters without a
// terminator.
void texRotateChannelText(const CString &str, const char *strDefault, char achRotated[4]) {
  const char *strText = str.Length() == 4 ? str.ConstData() : strDefault;
  achRotated[0] = strText[3];
  memcpy(achRotated + 1, strText, 3);
}

BOOL CLayerBlending::GetSwizzleMatrix(const CString &strSwizzle, SSwizzleMatrix &sm) {
  char achRotated[4];
  texRotateChannelText(strSwizzle, "RGBA", achRotated);
  sm = SSwizzleMatrix();
  BOOL bAnyLetter = FALSE;
  for (INDEX iPosition = 0; iPosition < 4; iPosition++) {
    const INDEX iSource = ChannelOfLetter(achRotated[iPosition]);
    // A character that names no channel leaves its position empty, so that output byte becomes 0:
    // "RGB-" keeps the colour and gives alpha 0.
    if (iSource < 0) continue;
    sm.sm_aaubTakes[iSource][iPosition] = 1;
    bAnyLetter = TRUE;
  }
  return bAnyLetter;
}

// With "BGRA" the rotated text is ABGR, so 0xFF102030 becomes 0xFF302010.
COLOR texApplySwizzle(COLOR col, const SSwizzleMatrix &sm) {
  COLOR colResult = 0;
  for (INDEX iPosition = 0; iPosition < 4; iPosition++) {
    for (INDEX iSource = 0; iSource < 4; iSource++) {
      if (!sm.sm_aaubTakes[iSource][iPosition]) continue;
      const ULONG ulByte = (col >> ShiftOfPosition(iSource)) & 0xFF;
      colResult |= ulByte << ShiftOfPosition(iPosition);
      break;
    }
  }
  return colResult;
}
