// The text-input menu and its opener.
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/Widgets/StringInput/StringInputText.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// Lays a text field over a widget of the screen beneath and hands the entered text back to that
// widget. menShowStringInput pushes the menu and fills in the target, the text's look and its
// limit; LayoutRoot then keeps the field on the target's place on the screen. Accept stores the
// text in a shared named value, closes the menu and calls the target's handler, while Back, a
// press beside the field or a move up or down closes it without storing anything. The target may
// be gone by then, so it is tested wherever it is used.
void CMSStringInputMenu::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  CreateRootWidget();
  CStringInputWidget *psiw = new CStringInputWidget;
  psiw->SetIdentifier(IDENT("StringInput"));
  psiw->SetRelativeBox(Box2f(0, 0, 1000000, 1000000));
  psiw->SetParent(ms_pwidRoot);
  ms_psiwStringWidget = psiw;
  SetFocusedWidget(psiw, FALSE);
  // The pointer does not move the focus off the field.
  ms_hwidKeyboardTarget = psiw;
}

void CMSStringInputMenu::LayoutRoot(void) {
  CStringInputWidget *psiw = GetInput();
  const CWidget *pwidTarget = GetTarget();
  // Without a target or a client size the field keeps the box that it had.
  if (psiw != nullptr && pwidTarget != nullptr && ms_vClientSize.x > 0 && ms_vClientSize.y > 0) {
    const FLOAT fScale = widGetMenuScale(this);
    const Box2l boxTarget = widGetScreenBox(pwidTarget);
    const Vector2l vTarget = widPixelBoxSize(boxTarget);
    const FLOAT fClientW = (FLOAT)ms_vClientSize.x;
    // The field starts at the target's left edge but reaches to the right edge of the screen. With
    // a client width of 1920, a scale of 2 and a target at 400 to 800 by 300 to 340 pixels, it
    // runs from 200 to 960 by 150 to 170 menu units.
    psiw->SetRelativeBox(Box2f((FLOAT)boxTarget.x0 / fScale, (FLOAT)boxTarget.y0 / fScale, fClientW / fScale,
                               (FLOAT)boxTarget.y1 / fScale));
    const FLOAT fW = (FLOAT)vTarget.x, fH = (FLOAT)vTarget.y;
    const FLOAT fX1 = ms_bTargetSizeEditBox ? fW : fClientW - (FLOAT)boxTarget.x0;
    // This box is in pixels from the field's corner, not in menu units. Left, top and bottom are
    // shares of the target's size; the right edge comes from the flag instead. In the example
    // above a left share of 0.1 gives 40, and the right edge is 400 with the flag set or 1520
    // without it.
    psiw->wid_boxText = Box2f(ms_boxText.x0 * fW, ms_boxText.y0 * fH, fX1, ms_boxText.y1 * fH);
  }
  CMenuScreen::LayoutRoot();
}

void CMSStringInputMenu::Render(CDrawPort *pdp) {
  CMenuScreen::Render(pdp);
  if (pdp == nullptr || gfx_pGfxDevice == nullptr) return;
  const CWidget *pwidTarget = GetTarget();
  const CMenuPalette *pmp = menGetMenuPalette();
  // The bands need the palette's colours, so a missing palette leaves them out as the flag does.
  // The plain dimming without a target uses a fixed colour and goes on.
  if (pwidTarget != nullptr && (!ms_bDecorateEditBox || pmp == nullptr)) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  if (pwidTarget == nullptr) {
    gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight()), 0xAA000000UL);
    return;
  }
  const Box2l boxTarget = widGetScreenBox(pwidTarget);
  const FLOAT fW = (FLOAT)ms_vClientSize.x, fH = (FLOAT)ms_vClientSize.y;
  const FLOAT fTop = (FLOAT)boxTarget.y0, fBottom = (FLOAT)boxTarget.y1;
  // The two fills leave the strip between the target's top and bottom untouched, so the field,
  // already drawn by the base, stays clear.
  gfuDrawFilledRectangle(Box2f(0, 0, fW, fTop), pmp->mp_colMessageBoxScreen);
  gfuDrawFilledRectangle(Box2f(0, fBottom, fW, fH), pmp->mp_colMessageBoxScreen);
  // Two-pixel edges at pixel centres, as the boxes' bands have.
  const FLOAT afRows[4] = {fTop + 0.5f, fTop + 1.5f, fBottom - 0.5f, fBottom - 1.5f};
  for (FLOAT fRow : afRows) {
    gfuDrawLine(Vector3f(0.5f, fRow, 0), Vector3f(fW + 0.5f, fRow, 0), pmp->mp_colMessageBoxBorder,
                GFU_STIPPLE_SOLID);
  }
}

BOOL CMSStringInputMenu::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  switch (iCommand) {
    case MC_OK: Accept(); return TRUE;
    case MC_BACK: Close(MC_BACK); return TRUE;
    case MC_UP:
    case MC_DOWN: {
      // The screen beneath moves its focus; the edit is dropped.
      if (CMenuScreen *pmsBelow = GetScreenBelow()) pmsBelow->DispatchEvent(iCommand, ulFlag);
      // The screen beneath may have closed this menu while handling the command, so it is closed
      // here just when it is still on the stack.
      if (menGetScreenStack().Contains(this)) Close(MC_BACK);
      return TRUE;
    }
    default: {
      CStringInputWidget *psiw = GetInput();
      // Other commands go straight to the field and not to the base dispatch; the field's answer
      // says whether the command was used.
      return psiw != nullptr ? psiw->OnCommandPressed(iCommand, ulFlag) : FALSE;
    }
  }
}

void CMSStringInputMenu::OnMouseEvent(INDEX iEvent) {
  const CProjectInstance *ppi = prjGetProjectInstance();
  const CStringInputWidget *psiw = GetInput();
  if (iEvent == WME_LMOUSE_DOWN && ppi != nullptr && psiw != nullptr) {
    const Box2l box = widGetScreenBox(psiw);
    const SLONG slX = ppi->pi_pixMouseX, slY = ppi->pi_pixMouseY;
    // The field reaches to the right edge of the screen, so a press to the right of the target at
    // the same height still counts as inside.
    if (slX < box.x0 || slX >= box.x1 || slY < box.y0 || slY >= box.y1) Close(MC_BACK);
  }
  CMenuScreen::OnMouseEvent(iEvent);
}

void CMSStringInputMenu::Accept(void) {
  const CStringInputWidget *psiw = GetInput();
  const CString strText = psiw != nullptr ? psiw->GetText() : CString();
  const CVariant vntText = CVariant::FromString(strText);
  // One shared value: the last text entered.
  const INDEX iValue = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
  // An existing value is overwritten and a new one is added the first time, so repeated entries do
  // not pile up. It is stored before the handler runs, which can therefore read it.
  if (iValue >= 0) {
    menGetNamedValues()[iValue].nv_vntValue = vntText;
  } else {
    menAddNamedValue(MEN_ENTERED_TEXT_VALUE, vntText);
  }
  // What the handler needs is taken first: closing releases the screen at
  // the end of the frame, and the handler runs with the label's screen on
  // top again and may open another screen.
  CWidget *pwidTarget = GetTarget();
  const CString strEvent = ms_strEventName;
  Close(MC_OK);
  // A target that is gone has no handler to call, yet the text is stored and the menu closed by
  // now.
  if (pwidTarget == nullptr) return;
  CStaticStackArray<CVariant> avnt;
  // The order of the pushes is the order of the handler's arguments: the target widget, then the
  // text.
  avnt.Push() = CVariant::FromMetaPointer(CMetaPointer(pwidTarget->mdGetDataType(), pwidTarget));
  avnt.Push() = vntText;
  CWidget::CallHandler(pwidTarget, strEvent, &avnt);
}

CMSStringInputMenu *menShowStringInput(CWidget *pwidTarget, const char *strText, const char *strEventName,
                                       const Box2f &boxText, ETextAlignHorizontal tah, ETextAlignVertical tav,
                                       FLOAT fFontSize, const IDENT &idFontTemplate, ULONG ulEditLimit) {
  if (CODEGUARD_CHECK(pwidTarget == nullptr)) return nullptr;
  CMSStringInputMenu *psim = dynamic_cast<CMSStringInputMenu *>(menPushScreen(MEN_STRING_INPUT_CLASS, nullptr));
  if (CODEGUARD_CHECK(psim == nullptr)) return nullptr;
  // Taking the size from the target's screen lets the very first layout place the field.
  if (const CMenuScreen *pmsTarget = pwidTarget->GetMenuScreen()) psim->ms_vClientSize = pmsTarget->ms_vClientSize;
  psim->ms_hwidTargetWidget = pwidTarget;
  psim->ms_boxText = boxText;
  psim->ms_strEventName = strEventName != nullptr ? strEventName : "";
  CStringInputWidget *psiw = psim->GetInput();
  // The menu is already pushed, so it is returned even without a field; the settings below are
  // skipped.
  if (CODEGUARD_CHECK(psiw == nullptr)) return psim;
  CMenuText &mtxt = psiw->wid_mtxtText;
  mtxt.mtxt_idFontTemplate = idFontTemplate;
  mtxt.SetAlignment(tah, tav);
  psiw->SetColorScheme(pwidTarget->wid_wcsColorScheme);
  // A size that is zero, negative or not finite leaves the field's own font size in place.
  if (std::isfinite(fFontSize) && fFontSize > 0.0f) psiw->wid_fFontSize = fFontSize;
  psiw->wid_ulEditTextLimit = ulEditLimit;
  psiw->SetText(strText != nullptr ? strText : "");
  // A text longer than the limit (a saved name, say) is kept to it.
  const INDEX ctChars = psiw->GetLength();
  // A limit of 0 means none. With a limit of 16 and a text of 20 characters, those from 16 up to
  // 20 are replaced by nothing and 16 remain.
  if (ulEditLimit != 0 && (ULONG)ctChars > ulEditLimit) {
    psiw->SetText(siwReplaceCharacters(psiw->GetText(), (INDEX)ulEditLimit, ctChars, ""));
  }
  // The length is asked again here because the cut above may have shortened the text.
  psiw->SetSelection(0, psiw->GetLength());
  return psim;
}

// ---- reflection

CDataType *CMSStringInputMenu::mdGetDataType(void) const { return mdTypeOf<CMSStringInputMenu>(); }

namespace {
// mdByIndex(0) names the handle type, which has to stay the first record of the array below.
constexpr SDeclMember _admStringInputMenu[] = {
  MD_MEMBER(CMSStringInputMenu, ms_hwidTargetWidget, mdByIndex(0)),
  MD_MEMBER(CMSStringInputMenu, ms_boxText, "Box2f"),
  MD_MEMBER(CMSStringInputMenu, ms_strEventName, "CString"),
  MD_MEMBER(CMSStringInputMenu, ms_bDecorateEditBox, "BOOL"),
  MD_MEMBER(CMSStringInputMenu, ms_bTargetSizeEditBox, "BOOL"),
};
constexpr SDeclRecord _adrStringInputMenu[] = {
  mdHandleType(0, "Handle<CWidget>", "CWidget"),
  mdStruct<CMSStringInputMenu>("CMSStringInputMenu").Base("CMenuScreen").Members(_admStringInputMenu),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Dialogs/StringInputMenu", _adrStringInputMenu);
