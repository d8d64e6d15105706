#include "Game/Menus/Widgets/Text/CreditsWidget.h"
#include "Game/Menus/Widgets/Text/WidgetFontScope.h"
#include "Game/Hud/Core/DrawingTextAligned.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <cstring>

void CCreditsWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr || wid_bDone) return;
  // Held for the draw: whoever set it may drop it meanwhile.
  const Ptr<CTextResource> ptrText = wid_ptrScrollText;
  const DOUBLE dDuration = wid_fDuration;
  // A duration that is not a number rolls nothing either.
  if (ptrText == nullptr || ptrText->tr_str.IsEmpty() || wid_tmStarted == TIME_NEVER || !(dDuration > 0.0)) {
    wid_bDone = TRUE;
    return;
  }
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  CWidgetFontScope wfs;
  wfs.Open(this, wid_idFontTemplate, (FLOAT)wid_fFontSize, TRUE);
  const CFontInstance *pfi = wfs.GetFontInstance();
  const DOUBLE dElapsed = (DOUBLE)(timGetRealTime() - wid_tmStarted).value / (DOUBLE)TIM_ONESECOND;
  if (dElapsed > dDuration) {
    wid_bDone = TRUE;
    return;
  }
  // Without a font there is nothing to print with; the roll still ends.
  if (pfi == nullptr || pfi->GetFont() == nullptr) return;
  Vector2f vLine(0, 0);
  const DOUBLE dLine = txtMeasureText(vLine, "0", pfi).y;
  const CString &strText = ptrText->tr_str;
  const char *strData = strText.ConstData();
  INDEX ctLines = 1;
  for (const char *pch = strData; *pch != 0; pch++) ctLines += *pch == '\n';
  const DOUBLE dH = (DOUBLE)pdp->GetFullHeight();
  const FLOAT fMiddle = (FLOAT)pdp->GetFullWidth() / 2.0f;
  DOUBLE dY = dH + (-(DOUBLE)ctLines * dLine - dH) * dElapsed / dDuration;
  for (const char *pchLine = strData;;) {
    const char *pchEnd = strchr(pchLine, '\n');
    const INDEX ctChars = pchEnd != nullptr ? (INDEX)(pchEnd - pchLine) : (INDEX)strlen(pchLine);
    // Empty lines are only space between the others.
    if (ctChars > 0 && dY < dH && dY + dLine > 0.0) {
      CString strLine;
      strLine.Assign(pchLine, ctChars);
      hudPrintTextAligned(strLine, Vector2f(fMiddle, (FLOAT)dY), 2, 0);
    }
    dY += dLine;
    // Past the bottom edge the rest cannot show either.
    if (pchEnd == nullptr || dY >= dH) break;
    pchLine = pchEnd + 1;
  }
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCreditsWidget::mdGetDataType(void) const { return mdTypeOf<CCreditsWidget>(); }

namespace {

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
