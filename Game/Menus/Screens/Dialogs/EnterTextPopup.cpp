// The large text-input popup and its opener.
#include "Game/Menus/Screens/Dialogs/EnterTextPopup.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {
// The dimming under the popup.
constexpr COLOR _colEnterTextScreen = 0xAA000000UL;
// Share of the client width for both title and field. The remaining four tenths are split evenly
// at the sides, so at a width of 1000 both run from 200 to 800.
constexpr FLOAT _fEnterTextWidth = 0.6f;
}  // namespace

// The base call comes first, since the title hangs on ms_pwidRoot and the field is fetched through
// GetInput(). Without a palette the widgets keep the font sizes and colours they already have.
void CPopupMenuEnterTextLarge::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  CMSStringInputMenu::BuildWidgets(strClassName, pmph);
  const CMenuPalette *pmp = menGetMenuPalette();
  ms_plwTitle = new CLabelWidget;
  ms_plwTitle->SetParent(ms_pwidRoot);
  ms_plwTitle->SetFontTemplate(IDENT("WidgetFont"));
  ms_plwTitle->SetValueAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_BOTTOM);
  if (pmp != nullptr) ms_plwTitle->SetFontSize(pmp->mp_fFontSizeMedium);
  if (CStringInputWidget *psiw = GetInput()) {
    psiw->wid_mtxtText.mtxt_idFontTemplate = IDENT("WidgetFont");
    psiw->wid_mtxtText.SetAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
    psiw->wid_ulEditTextLimit = MEN_ENTER_TEXT_LIMIT;
    if (pmp != nullptr) {
      psiw->wid_fFontSize = pmp->mp_fFontSizeMedium;
      psiw->SetColorScheme(pmp->mp_wcsLabels);
    }
  }
}

// Works in menu units, which are client pixels divided by the menu scale. Before a client size is
// known it places nothing and only runs the base layout.
void CPopupMenuEnterTextLarge::LayoutRoot(void) {
  CStringInputWidget *psiw = GetInput();
  if (psiw != nullptr && ms_plwTitle != nullptr && ms_vClientSize.x > 0 && ms_vClientSize.y > 0) {
    FLOAT fScale = widGetMenuScale(this);
    // Written as a negated comparison so that a NaN scale is caught along with zero and negative
    // ones; dividing by any of them would spoil every box below.
    if (!(fScale > 0.0f) || !std::isfinite(fScale)) fScale = 1.0f;
    const FLOAT fW = (FLOAT)ms_vClientSize.x / fScale, fH = (FLOAT)ms_vClientSize.y / fScale;
    const FLOAT fRow = psiw->wid_fFontSize * 1.5f;
    const FLOAT fX0 = fW * (1.0f - _fEnterTextWidth) * 0.5f, fX1 = fW - fX0;
    const FLOAT fCY = fH * 0.5f;
    // With a font size of 20 a row is 30 high. At a client height of 600 and scale 1 the title
    // runs from 240 to 285 and the field from 285 to 315, so the bottom-aligned title sits right
    // on the field.
    ms_plwTitle->SetRelativeBox(Box2f(fX0, fCY - 2.0f * fRow, fX1, fCY - fRow * 0.5f));
    psiw->SetRelativeBox(Box2f(fX0, fCY - fRow * 0.5f, fX1, fCY + fRow * 0.5f));
    // This box is in pixels, unlike the relative ones, so the scale divided out above is
    // multiplied back in.
    psiw->wid_boxText = Box2f(0, 0, (fX1 - fX0) * fScale, fRow * fScale);
  }
  CMenuScreen::LayoutRoot();
}

void CPopupMenuEnterTextLarge::Render(CDrawPort *pdp) {
  if (pdp != nullptr && gfx_pGfxDevice != nullptr) {
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
    gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
    gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight()), _colEnterTextScreen);
  }
  CMenuScreen::Render(pdp);
}

// The text is stored before the close, because whoever hears "OnAccept" reads it from the named
// value. A missing field stores an empty text.
BOOL CPopupMenuEnterTextLarge::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand != MC_OK) return CMSStringInputMenu::DispatchEvent(iCommand, ulFlag);
  const CStringInputWidget *psiw = GetInput();
  const CVariant vntText = CVariant::FromString(psiw != nullptr ? psiw->GetText() : CString());
  // One shared value: the last text entered.
  const INDEX iValue = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
  // An existing entry is overwritten in place, so repeated popups do not add a second value of the
  // same name.
  if (iValue >= 0) {
    menGetNamedValues()[iValue].nv_vntValue = vntText;
  } else {
    menAddNamedValue(MEN_ENTERED_TEXT_VALUE, vntText);
  }
  CloseWithResult("OnAccept", MC_OK);
  return TRUE;
}

// The screen below is fetched before the push, as afterwards the popup itself would be the active
// one. Its client size is copied so that LayoutRoot has one to work with.
CPopupMenuEnterTextLarge *menShowEnterTextPopup(const char *strEventName, const char *strText, const char *strTitle) {
  CMenuScreen *pmsBelow = menGetActiveScreen();
  CPopupMenuEnterTextLarge *ppet =
    dynamic_cast<CPopupMenuEnterTextLarge *>(menPushScreen(MEN_ENTER_TEXT_LARGE_CLASS, nullptr));
  if (CODEGUARD_CHECK(ppet == nullptr)) return nullptr;
  if (pmsBelow != nullptr) ppet->ms_vClientSize = pmsBelow->ms_vClientSize;
  ppet->ms_strMenuName = strEventName != nullptr ? strEventName : "";
  ppet->ms_strEventName = ppet->ms_strMenuName;
  if (ppet->ms_plwTitle != nullptr) ppet->ms_plwTitle->SetText(strTitle != nullptr ? strTitle : "");
  if (CStringInputWidget *psiw = ppet->GetInput()) {
    psiw->SetText(strText != nullptr ? strText : "");
    // The selection comes after the text because its end is the length of that text.
    psiw->SetSelection(0, psiw->GetLength());
  }
  return ppet;
}

// ---- reflection

CDataType *CPopupMenuEnterTextLarge::mdGetDataType(void) const { return mdTypeOf<CPopupMenuEnterTextLarge>(); }

namespace {
constexpr SDeclRecord _adrEnterTextPopup[] = {
  mdStruct<CPopupMenuEnterTextLarge>(MEN_ENTER_TEXT_LARGE_CLASS).Base("CMSStringInputMenu"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Dialogs/EnterTextPopup", _adrEnterTextPopup);
