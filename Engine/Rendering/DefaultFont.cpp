#include "Engine/Rendering/DefaultFont.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <string>
#include <vector>

static CFontInstance *gfx_pfiDefault = nullptr;
static INDEX gfx_ctTextsDrawn = 0;

CFontInstance::~CFontInstance() {
  if (gfx_pfiDefault == this) gfx_pfiDefault = nullptr;
}

void CFontInstance::SetSize(INDEX iMode, FLOAT fSize) {
  if (iMode == 8 && fi_pixCellHeight > 0 && fSize > 0) fi_fScale = fSize / (FLOAT)fi_pixCellHeight;
}

PIX CFontInstance::GetFixedWidth(void) const {
  if (fi_pixFixedWidth != -1) return fi_pixFixedWidth;
  const CFont *pf = fi_pfFont.Get();
  return pf != nullptr ? pf->fnt_pixScrCellFixWidth : fi_pixCellWidth;
}

void gfxSetDefaultFont(CFontInstance *pfi) { gfx_pfiDefault = pfi; }
CFontInstance *gfxGetDefaultFont(void) { return gfx_pfiDefault; }
INDEX gfxGetTextDrawCount(void) { return gfx_ctTextsDrawn; }

void gfxDrawText3D(const char *strText, const Vector3f &, COLOR) {
  if (strText == nullptr || gfx_pfiDefault == nullptr) return;
  gfx_ctTextsDrawn++;
}

void gfxPrintText3D(const char *strText, FLOAT fX, FLOAT fY) {
  if (CODEGUARD_CHECK(gfx_pfiDefault == nullptr)) return;
  gfxDrawText3D(strText, Vector3f(fX, fY, 0), gfx_pfiDefault->fi_colColor);
}

Vector2f txtMeasureText(const CFontInstance *pfi, const char *strText) {
  if (pfi == nullptr) pfi = gfx_pfiDefault;
  if (pfi == nullptr || strText == nullptr) return Vector2f(0, 0);
  const FLOAT fCellWidth = (FLOAT)pfi->GetFixedWidth();
  INDEX ctLines = 1, ctChars = 0, ctWidest = 0;
  for (const char *pch = strText; *pch != 0; pch++) {
    if (*pch == '\n') {
      ctLines++;
      ctChars = 0;
      continue;
    }
    ctWidest = std::max(ctWidest, ++ctChars);
  }
  return Vector2f(ctWidest * fCellWidth * pfi->fi_fScale, ctLines * pfi->fi_pixCellHeight * pfi->fi_fScale);
}

void txtLayoutTextInBox(CStaticStackArray<STextLinePlace> &atlp, const char *strText, const Vector2f &vPos,
                        const Vector2f &vSize, INDEX iHorizontal, INDEX iVertical) {
  if (strText == nullptr || gfx_pfiDefault == nullptr) return;
  const FLOAT fLineHeight = txtMeasureText(nullptr, "A").y;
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
  if (iVertical == 1) fY = vPos.y + vSize.y - fBlockHeight;
  if (iVertical == 2) fY = vPos.y + (vSize.y - fBlockHeight) / 2.0f;
  for (const std::string &strLine : astrLines) {
    const FLOAT fWidth = txtMeasureText(nullptr, strLine.c_str()).x;
    FLOAT fX = vPos.x;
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

CString txtWrapText(const char *strText, const CFontInstance *pfi, FLOAT fWidth) {
  if (pfi == nullptr) pfi = gfx_pfiDefault;
  if (strText == nullptr) return CString();
  if (pfi == nullptr) return CString(strText);
  const FLOAT fCell = (FLOAT)pfi->GetFixedWidth() * pfi->fi_fScale;
  const INDEX ctPerLine = fCell > 0 ? std::max<INDEX>(1, (INDEX)(fWidth / fCell)) : 1 << 30;
  std::string strOut;
  std::string strLine;
  auto Flush = [&](void) {
    strOut += strLine;
    strLine.clear();
  };
  for (const char *pch = strText; *pch != 0; pch++) {
    if (*pch == '\n') {
      strLine += '\n';
      Flush();
      continue;
    }
    strLine += *pch;
    if ((INDEX)strLine.size() <= ctPerLine) continue;
    // Break at the last space of the line, else before this character.
    const size_t iSpace = strLine.find_last_of(' ');
    if (iSpace != std::string::npos && iSpace > 0) {
      const std::string strRest = strLine.substr(iSpace + 1);
      strLine.resize(iSpace);
      strLine += '\n';
      Flush();
      strLine = strRest;
    } else {
      const char chLast = strLine.back();
      strLine.pop_back();
      strLine += '\n';
      Flush();
      strLine = chLast;
    }
  }
  Flush();
  return CString(strOut.c_str());
}
