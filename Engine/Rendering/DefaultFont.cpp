#include "Engine/Rendering/DefaultFont.h"
#include "Engine/Base/CodeGuard.h"
#include <algorithm>

static CFontInstance *gfx_pfiDefault = nullptr;
static INDEX gfx_ctTextsDrawn = 0;

CFontInstance::~CFontInstance() {
  if (gfx_pfiDefault == this) gfx_pfiDefault = nullptr;
}

void CFontInstance::SetSize(INDEX iMode, FLOAT fSize) {
  if (iMode == 8 && fi_pixCellHeight > 0 && fSize > 0) fi_fScale = fSize / (FLOAT)fi_pixCellHeight;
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
  const FLOAT fCellWidth = (FLOAT)(pfi->fi_pixFixedWidth >= 0 ? pfi->fi_pixFixedWidth : pfi->fi_pixCellWidth);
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
