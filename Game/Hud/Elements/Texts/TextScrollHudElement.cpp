#include "Game/Hud/Elements/Texts/TextScrollHudElement.h"
#include "Game/Hud/Core/DrawingTextAligned.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <cmath>

CTextScrollHudElementParams::CTextScrollHudElementParams() {
  if (const CFontInstance *pfi = fntGetDefaultFontInstance()) hep_fiFont = *pfi;
}

CTextScrollHudElementParams *CTextScrollHudElement::GetParams(void) const {
  return dynamic_cast<CTextScrollHudElementParams *>(he_hhepParams.Get());
}

void CTextScrollHudElement::Start(const Ptr<CTextResource> &ptrText, FLOAT fDuration) {
  he_ptrText = ptrText;
  he_tmStart = prjGetCurrentTime();
  he_fValue = fDuration;
}

void CTextScrollHudElement::Stop(void) {
  he_ptrText = nullptr;
  he_tmStart = Time{0};
  he_fValue = -1.0f;
}

BOOL CTextScrollHudElement::IsScrolling(void) const {
  const CTextResource *ptr = he_ptrText.Get();
  // A duration that is no number never shows either.
  return ptr != nullptr && !ptr->tr_str.IsEmpty() && he_tmStart.value != 0 && he_fValue > 0.0f;
}

void CTextScrollHudElement::Step(void) { he_bIsVisible = IsRenderedNow(IsScrolling()); }

INDEX CTextScrollHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  if (!IsScrolling()) return 0;
  const DOUBLE dElapsed = (DOUBLE)(prjGetCurrentTime().value - he_tmStart.value) / (DOUBLE)TIM_ONESECOND;
  const DOUBLE dDuration = (DOUBLE)he_fValue;
  if (dElapsed > dDuration) {
    Stop();
    return 0;
  }
  const CTextScrollHudElementParams *ptshep = GetParams();
  if (CODEGUARD_CHECK(ptshep == nullptr)) return 0;
  const CDrawPort *pdp = gfx_pGfxDevice != nullptr ? gfx_pGfxDevice->gd_pdpCurrent : nullptr;
  if (pdp == nullptr || ptshep->hep_fiFont.GetFont() == nullptr) return 0;
  CFontInstance fi = ptshep->hep_fiFont;
  fi.fi_fScale *= hudGetScale();
  Vector2f vLine(0, 0);
  const FLOAT fLineHeight = txtMeasureText(vLine, "0", &fi).y;
  // Hold the text: a stop from elsewhere must not free it while it draws.
  const Ptr<CTextResource> ptrText = he_ptrText;
  const CString &strText = ptrText->tr_str;
  INDEX ctLines = 1;
  for (const char *pch = strText.ConstData(); *pch != 0; pch++) {
    if (*pch == '\n') ctLines++;
  }
  const DOUBLE dHeight = (DOUBLE)pdp->GetFullHeight();
  const DOUBLE dTotal = (DOUBLE)ctLines * (DOUBLE)fLineHeight;
  DOUBLE dY = dHeight + (-dTotal - dHeight) * dElapsed / dDuration;
  const FLOAT fMiddle = (FLOAT)pdp->GetFullWidth() / 2.0f;

  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  const char *strData = strText.ConstData();
  INDEX iLineStart = 0;
  for (INDEX i = 0;; i++) {
    if (strData[i] != '\n' && strData[i] != 0) continue;
    const CString strLine = CString(strData + iLineStart).Left(i - iLineStart);
    // Empty lines are only space between the others.
    if (!strLine.IsEmpty() && dY + fLineHeight > 0.0 && dY < dHeight) {
      hudPrintTextAligned(strLine, Vector2f(fMiddle, (FLOAT)dY), 2, 0);
    }
    dY += fLineHeight;
    if (strData[i] == 0) break;
    iLineStart = i + 1;
  }
  gfxSetDefaultFont(pfiWas);
  return 0;
}
