/*
 * Start stores a text, a start time and a duration, and IsScrolling derives from these three
 * whether there is anything to show. Step turns that answer into visibility. Render works out the
 * elapsed share of the duration and passes it on to place the lines, and it is also Render that
 * calls Stop when the time is over.
 */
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

// Calling this during a scroll replaces the text and begins again from the bottom, since all three
// fields are overwritten.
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
  // Tested again here because the state may have changed since the step; it also guarantees a
  // duration above 0 for the division below.
  if (!IsScrolling()) return 0;
  const DOUBLE dElapsed = (DOUBLE)(prjGetCurrentTime().value - he_tmStart.value) / (DOUBLE)TIM_ONESECOND;
  const DOUBLE dDuration = (DOUBLE)he_fValue;
  // At exactly the full duration the text is still drawn, with a share of 1.
  if (dElapsed > dDuration) {
    Stop();
    return 0;
  }
  const CTextScrollHudElementParams *ptshep = GetParams();
  if (CODEGUARD_CHECK(ptshep == nullptr)) return 0;
  const CDrawPort *pdp = gfx_pGfxDevice != nullptr ? gfx_pGfxDevice->gd_pdpCurrent : nullptr;
  if (pdp == nullptr || ptshep->hep_fiFont.GetFont() == nullptr) return 0;
  // The copy keeps the screen scale out of the shared record.
  CFontInstance fi = ptshep->hep_fiFont;
  fi.fi_fScale *= hudGetScale();
  Vector2f vLine(0, 0);
  // The height of "0" stands for the height of every line.
  const FLOAT fLineHeight = txtMeasureText(vLine, "0", &fi).y;
  // Hold the text: a stop from elsewhere must not free it while it draws.
  const Ptr<CTextResource> ptrText = he_ptrText;
  const Vector2f vPort((FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight());
  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  // The share runs from 0 to 1: 30 seconds into a scroll of 120 gives 0.25.
  hudPrintRolledText(ptrText->tr_str, dElapsed / dDuration, vPort, fLineHeight);
  gfxSetDefaultFont(pfiWas);
  return 0;
}
