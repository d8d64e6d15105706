#pragma once
// Where the desktop box puts its text and buttons: the text in lines of the
// built-in font drawn at twice its size, broken at spaces to fit the width
// the screen leaves, and the buttons in one row centred below it.

#include "Engine/Base/Types.h"
#include <string>
#include <vector>

// The font's scale and the sizes of the box made from it, in pixels.
#define PLT_BOX_SCALE 2
#define PLT_BOX_ADVANCE ((5 + 1) * PLT_BOX_SCALE)
#define PLT_BOX_GLYPH_HEIGHT (9 * PLT_BOX_SCALE)
#define PLT_BOX_LINE_HEIGHT (PLT_BOX_GLYPH_HEIGHT + 3 * PLT_BOX_SCALE)
#define PLT_BOX_MARGIN 20
#define PLT_BOX_BUTTON_HEIGHT (PLT_BOX_GLYPH_HEIGHT + 16)
#define PLT_BOX_BUTTON_MIN_WIDTH 88
#define PLT_BOX_BUTTON_GAP 12
#define PLT_BOX_MIN_COLUMNS 20

struct SPltBoxRect {
  PIX br_pixX = 0, br_pixY = 0, br_pixWidth = 0, br_pixHeight = 0;
  BOOL Contains(PIX pixX, PIX pixY) const {
    return pixX >= br_pixX && pixX < br_pixX + br_pixWidth && pixY >= br_pixY && pixY < br_pixY + br_pixHeight;
  }
};

struct SPltBoxLayout {
  PIX bl_pixWidth = 0, bl_pixHeight = 0;
  // The text's lines as code points (one glyph cell each), the first line's
  // top left corner.
  std::vector<std::u32string> bl_astrLines;
  PIX bl_pixTextX = 0, bl_pixTextY = 0;
  std::vector<std::u32string> bl_astrLabels;
  std::vector<SPltBoxRect> bl_abrButtons;
};

// The code points of the UTF-8 text: a byte that starts no valid sequence
// stands for itself (shown as the font's fallback); carriage returns go.
std::u32string pltDecodeBoxText(const char *strText);
// Lays the text and the labels out for a box no wider than the width.
SPltBoxLayout pltLayOutBox(const char *strText, const char *const *astrLabels, INDEX ctLabels, PIX pixMaxWidth);
