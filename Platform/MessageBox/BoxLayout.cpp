/*
 * Turns a message and its button labels into positions in pixels, without drawing anything. The
 * text is decoded to code points first, so that one element is one glyph cell and widths are plain
 * multiplications. It is then split at line feeds, each paragraph is broken into lines, and the
 * box is sized from the wider of text and button row. Buttons are placed last, as centring them
 * needs the final width.
 */
#include "Platform/MessageBox/BoxLayout.h"
#include <algorithm>

std::u32string pltDecodeBoxText(const char *strText) {
  std::u32string str;
  if (strText == nullptr) return str;
  const unsigned char *pub = (const unsigned char *)strText;
  while (*pub != 0) {
    const unsigned char ub = *pub;
    INDEX ctMore = ub >= 0xF0 && ub < 0xF5 ? 3 : ub >= 0xE0 ? 2 : ub >= 0xC2 && ub < 0xE0 ? 1 : 0;
    // Bytes from 0xF5 up also pass the 0xE0 test above and got 2 there, so they are set back to
    // stand alone.
    if (ub >= 0xF5) ctMore = 0;
    char32_t ch = ctMore == 3 ? ub & 0x07 : ctMore == 2 ? ub & 0x0F : ctMore == 1 ? ub & 0x1F : ub;
    INDEX i = 1;
    for (; i <= ctMore; i++) {
      // The closing zero fails this test too, so a sequence cut off by the end of the text is
      // never read past it.
      if ((pub[i] & 0xC0) != 0x80) break;
      ch = (ch << 6) | (pub[i] & 0x3F);
    }
    if (i <= ctMore) {
      // A broken sequence: its first byte alone.
      ch = ub;
      i = 1;
    }
    pub += i;
    if (ch != U'\r') str.push_back(ch);
  }
  return str;
}

// The paragraph in lines of at most the column count, broken after spaces;
// a word longer than a line is cut.
static void BreakParagraph(const std::u32string &strPara, size_t ctColumns, std::vector<std::u32string> &astrLines) {
  size_t iStart = 0;
  while (strPara.size() - iStart > ctColumns) {
    // The search starts one past the last column, so a word may fill its line: "aaaa bbbb" in 4
    // columns finds the space at 4 and gives "aaaa" and "bbbb".
    size_t iBreak = strPara.rfind(U' ', iStart + ctColumns);
    if (iBreak == std::u32string::npos || iBreak <= iStart) {
      astrLines.push_back(strPara.substr(iStart, ctColumns));
      iStart += ctColumns;
      continue;
    }
    astrLines.push_back(strPara.substr(iStart, iBreak - iStart));
    iStart = iBreak + 1;
  }
  astrLines.push_back(strPara.substr(iStart));
}

SPltBoxLayout pltLayOutBox(const char *strText, const char *const *astrLabels, INDEX ctLabels, PIX pixMaxWidth) {
  SPltBoxLayout bl;
  // A width of 944 leaves 904 pixels, which is 75 columns of 12; a very narrow one still gets 20
  // columns.
  const PIX pixTextRoom = std::max<PIX>(pixMaxWidth - 2 * PLT_BOX_MARGIN, PLT_BOX_MIN_COLUMNS * PLT_BOX_ADVANCE);
  const size_t ctColumns = (size_t)(pixTextRoom / PLT_BOX_ADVANCE);
  std::u32string str = pltDecodeBoxText(strText);
  for (char32_t &ch : str) {
    if (ch == U'\t') ch = U' ';
  }
  // A closing line feed ends the last line; it opens no empty one.
  if (!str.empty() && str.back() == U'\n') str.pop_back();
  size_t iPara = 0;
  for (;;) {
    const size_t iEnd = str.find(U'\n', iPara);
    // An empty paragraph still adds one empty line, which keeps blank lines in the text.
    BreakParagraph(str.substr(iPara, iEnd == std::u32string::npos ? std::u32string::npos : iEnd - iPara), ctColumns,
                   bl.bl_astrLines);
    if (iEnd == std::u32string::npos) break;
    iPara = iEnd + 1;
  }
  size_t ctWidest = 0;
  for (const std::u32string &strLine : bl.bl_astrLines) ctWidest = std::max(ctWidest, strLine.size());
  const PIX pixText = (PIX)ctWidest * PLT_BOX_ADVANCE;

  PIX pixRow = 0;
  for (INDEX i = 0; i < ctLabels; i++) {
    bl.bl_astrLabels.push_back(pltDecodeBoxText(astrLabels != nullptr ? astrLabels[i] : nullptr));
    SPltBoxRect br;
    br.br_pixWidth = std::max<PIX>(PLT_BOX_BUTTON_MIN_WIDTH, (PIX)bl.bl_astrLabels.back().size() * PLT_BOX_ADVANCE + 32);
    br.br_pixHeight = PLT_BOX_BUTTON_HEIGHT;
    pixRow += (i > 0 ? PLT_BOX_BUTTON_GAP : 0) + br.br_pixWidth;
    bl.bl_abrButtons.push_back(br);
  }
  bl.bl_pixWidth = std::max<PIX>(std::max(pixText, pixRow) + 2 * PLT_BOX_MARGIN, 240);
  bl.bl_pixTextX = PLT_BOX_MARGIN;
  bl.bl_pixTextY = PLT_BOX_MARGIN;
  const PIX pixButtonsY = PLT_BOX_MARGIN + (PIX)bl.bl_astrLines.size() * PLT_BOX_LINE_HEIGHT + PLT_BOX_MARGIN;
  // Two buttons of 88 with the gap of 12 make a row of 188; in a box of 240 they start at 26 and
  // 126.
  PIX pixX = (bl.bl_pixWidth - pixRow) / 2;
  for (SPltBoxRect &br : bl.bl_abrButtons) {
    br.br_pixX = pixX;
    br.br_pixY = pixButtonsY;
    pixX += br.br_pixWidth + PLT_BOX_BUTTON_GAP;
  }
  bl.bl_pixHeight = pixButtonsY + PLT_BOX_BUTTON_HEIGHT + PLT_BOX_MARGIN;
  return bl;
}
