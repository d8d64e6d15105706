/*
 * Splits text into lines, places them in a box by the default font's measures and hands each one
 * to gfxDrawText3D, where a counter records the call. Both print functions end in that call, so
 * the count covers single texts and boxed lines alike.
 */
#include "Engine/Rendering/DefaultFont.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <string>
#include <vector>

static INDEX gfx_ctTextsDrawn = 0;

INDEX gfxGetTextDrawCount(void) { return gfx_ctTextsDrawn; }

// Position and colour are left unnamed because only the count depends on the call; a null text or
// a missing default font leaves it unchanged.
void gfxDrawText3D(const char *strText, const Vector3f &, COLOR) {
  if (strText == nullptr || gfxGetDefaultFont() == nullptr) return;
  gfx_ctTextsDrawn++;
}

void gfxPrintText3D(const char *strText, FLOAT fX, FLOAT fY) {
  CFontInstance *pfi = gfxGetDefaultFont();
  // The font must be checked here, before its default colour is read below.
  if (CODEGUARD_CHECK(pfi == nullptr)) return;
  gfxDrawText3D(strText, Vector3f(fX, fY, 0), pfi->fi_colDefault);
}

void txtLayoutTextInBox(CStaticStackArray<STextLinePlace> &atlp, const char *strText, const Vector2f &vPos,
                        const Vector2f &vSize, INDEX iHorizontal, INDEX iVertical) {
  if (strText == nullptr || gfxGetDefaultFont() == nullptr) return;
  const FLOAT fLineHeight = fntGetTextHeight("A", nullptr);
  // Starting with one line means an empty text still yields one empty line, and a trailing "\n"
  // adds another.
  std::vector<std::string> astrLines(1);
  for (const char *pch = strText; *pch != 0; pch++) {
    if (*pch == '\n') {
      astrLines.emplace_back();
    } else {
      astrLines.back() += *pch;
    }
  }
  const FLOAT fBlockHeight = fLineHeight * (FLOAT)astrLines.size();
  FLOAT fY = vPos.y;
  // With the top at 10, a height of 100 and three lines of 20, the block is 60 high and starts at
  // 50 for bottom or 30 for centred. A block taller than the box starts above its top in both
  // cases.
  if (iVertical == 1) fY = vPos.y + vSize.y - fBlockHeight;
  if (iVertical == 2) fY = vPos.y + (vSize.y - fBlockHeight) / 2.0f;
  for (const std::string &strLine : astrLines) {
    const FLOAT fWidth = fntGetTextWidth(strLine.c_str(), nullptr);
    FLOAT fX = vPos.x;
    // Any value other than 1 or 2 keeps the left edge.
    if (iHorizontal == 1) fX = vPos.x + vSize.x - fWidth;
    if (iHorizontal == 2) fX = vPos.x + (vSize.x - fWidth) / 2.0f;
    STextLinePlace &tlp = atlp.Push();
    tlp.tlp_strLine = strLine.c_str();
    tlp.tlp_vPos = Vector2f(fX, fY);
    fY += fLineHeight;
  }
}

void txtPrintTextInBox(const char *strText, const Vector2f &vPos, const Vector2f &vSize, COLOR col, INDEX iHorizontal,
                       INDEX iVertical) {
  CStaticStackArray<STextLinePlace> atlp;
  txtLayoutTextInBox(atlp, strText, vPos, vSize, iHorizontal, iVertical);
  for (INDEX i = 0; i < atlp.Count(); i++) {
    gfxDrawText3D(atlp[i].tlp_strLine.ConstData(), Vector3f(atlp[i].tlp_vPos.x, atlp[i].tlp_vPos.y, 0.0f), col);
  }
}
