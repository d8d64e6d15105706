/*
 * Rolls a text through the widget's box as a function of elapsed real time. Each frame Render asks
 * IsFinished whether there is still something to show, then hands the elapsed fraction of the
 * duration to the printing routine. No position is stored between frames, so the frame rate does
 * not affect the speed. The done flag is shared by both methods and is not cleared by either.
 */
#include "Game/Menus/Widgets/Text/CreditsWidget.h"
#include "Game/Menus/Widgets/Text/WidgetFontScope.h"
#include "Game/Hud/Core/DrawingTextAligned.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"

BOOL CCreditsWidget::IsFinished(void) {
  // The flag is tested first, so giving a finished widget a new text or start time does not revive
  // it.
  if (wid_bDone) return TRUE;
  const DOUBLE dDuration = wid_fDuration;
  // A duration that is not a number rolls nothing either.
  if (wid_ptrScrollText == nullptr || wid_ptrScrollText->tr_str.IsEmpty() || wid_tmStarted == TIME_NEVER ||
      !(dDuration > 0.0)) {
    wid_bDone = TRUE;
  } else if ((DOUBLE)(timGetRealTime() - wid_tmStarted).value / (DOUBLE)TIM_ONESECOND > dDuration) {
    // The comparison is strict: with a duration of 60 the roll is still alive at exactly 60
    // seconds and over just after.
    wid_bDone = TRUE;
  }
  return wid_bDone;
}

void CCreditsWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr || IsFinished()) return;
  // Held for the draw: whoever set it may drop it meanwhile.
  const Ptr<CTextResource> ptrText = wid_ptrScrollText;
  // IsFinished has let through only durations above zero, which the division further down relies
  // on.
  const DOUBLE dDuration = wid_fDuration;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  CWidgetFontScope wfs;
  wfs.Open(this, wid_idFontTemplate, (FLOAT)wid_fFontSize, TRUE);
  const CFontInstance *pfi = wfs.GetFontInstance();
  // The clock is read again because the duration may have run out since IsFinished looked. This
  // second test keeps the fraction from going past 1.
  const DOUBLE dElapsed = (DOUBLE)(timGetRealTime() - wid_tmStarted).value / (DOUBLE)TIM_ONESECOND;
  if (dElapsed > dDuration) {
    wid_bDone = TRUE;
    return;
  }
  // Without a font there is nothing to print with; the roll still ends.
  if (pfi == nullptr || pfi->GetFont() == nullptr) return;
  Vector2f vLine(0, 0);
  // The height of a single digit in the open font serves as the line height for the whole roll.
  const FLOAT fLine = txtMeasureText(vLine, "0", pfi).y;
  const Vector2f vPort((FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight());
  // After 15 of 60 seconds the fraction is 0.25.
  hudPrintRolledText(ptrText->tr_str, dElapsed / dDuration, vPort, fLine);
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCreditsWidget::mdGetDataType(void) const { return mdTypeOf<CCreditsWidget>(); }

namespace {

// The text member finds its type through index 0, which belongs to the smart pointer record below,
// so the two have to stay in step.
constexpr SDeclMember _admCreditsWidget[] = {
  MD_MEMBER(CCreditsWidget, wid_ptrScrollText, mdByIndex(0)).Display("Text"),
  MD_MEMBER(CCreditsWidget, wid_tmStarted, "Time"),
  MD_MEMBER(CCreditsWidget, wid_fDuration, "FLOAT").Display("Duration"),
  MD_MEMBER(CCreditsWidget, wid_bDone, "BOOL"),
  MD_MEMBER(CCreditsWidget, wid_idFontTemplate, "IDENT").Display("Font template"),
  MD_MEMBER(CCreditsWidget, wid_fFontSize, "INDEX").Display("Font size"),
};
constexpr SDeclRecord _adrCreditsWidget[] = {
  mdSmartPointerType(0, "Ptr<CTextResource>", "CTextResource"),
  mdStruct<CCreditsWidget>("CCreditsWidget").Base("CWidget").Members(_admCreditsWidget),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Text/CreditsWidget", _adrCreditsWidget);
