// The multi-choice row's drop-down list.
#include "Game/Menus/Screens/Dialogs/MultichoiceMenu.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

namespace {

// A finite value within a sane range, else the fallback.
FLOAT McmFinite(FLOAT f, FLOAT fMin, FLOAT fMax, FLOAT fFallback) {
  // The finite test comes first because std::clamp hands a NaN back unchanged. With the range 0 to
  // 1 and the fallback 0.5, 1.4 becomes 1, while an infinity or a NaN becomes 0.5 and not an end
  // of the range.
  return std::isfinite(f) ? std::clamp(f, fMin, fMax) : fFallback;
}

}  // namespace

// LayoutRoot returns early while either side is 0 or less, so a menu whose size is unknown waits
// with its placement and with a noted click.
CMSMultichoiceMenu::CMSMultichoiceMenu() { ms_vClientSize = Vector2l(-1, -1); }

// The root comes first, since the list and the scroll bar are hung under it, and the list comes
// before the bar that scrolls it. No rows are made here: the values are known once FillFrom gets
// the row.
void CMSMultichoiceMenu::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  CreateRootWidget();
  CListWidget *plw = new CListWidget;
  plw->SetParent(ms_pwidRoot);
  ms_hlwListBox = plw;
  // The list's own default height, kept unless FillFrom finds one set on the row.
  ms_fListItemHeight = plw->wid_fListItemHeight;
  CScrollbarWidget *psw = new CScrollbarWidget;
  psw->SetParent(ms_pwidRoot);
  psw->SetScrolledWidget(plw);
  ms_hswScrollbar = psw;
}

void CMSMultichoiceMenu::SetOwner(CMultichoiceWidget *pmcw, const Vector2l &vClientSize) {
  ms_hmwMultichoice = pmcw;
  ms_vClientSize = vClientSize;
}

// The three widgets are held by handles and looked up anew at each use. The result can be null, so
// callers test it before they use it.
CMultichoiceWidget *CMSMultichoiceMenu::GetOwner(void) const { return ms_hmwMultichoice.Get(); }
CListWidget *CMSMultichoiceMenu::GetListHolder(void) const { return ms_hlwListBox.Get(); }
CScrollbarWidget *CMSMultichoiceMenu::GetScrollbar(void) const { return ms_hswScrollbar.Get(); }

INDEX CMSMultichoiceMenu::GetRowCount(void) const {
  const CListWidget *plw = GetListHolder();
  return plw != nullptr ? plw->wid_cwidWidgets.Count() : 0;
}

// An index out of range gives null. With no list the count is 0, so the list is not touched below
// unless it exists.
CWidget *CMSMultichoiceMenu::GetRow(INDEX iRow) const {
  if (iRow < 0 || iRow >= GetRowCount()) return nullptr;
  return GetListHolder()->wid_cwidWidgets[iRow];
}

// Needs the list from BuildWidgets. Rows of an earlier filling are deleted first, so a second call
// replaces the values instead of adding to them.
void CMSMultichoiceMenu::FillFrom(CMultichoiceWidget *pmcw) {
  CListWidget *plw = GetListHolder();
  if (CODEGUARD_CHECK(plw == nullptr || pmcw == nullptr)) return;
  while (plw->wid_cwidWidgets.Count() > 0) delete plw->wid_cwidWidgets.Pop();
  // A height of -1 on the row means that it sets none, and the list keeps its own.
  if (pmcw->wid_fPopupItemHeight != -1.0f) plw->wid_fListItemHeight = pmcw->wid_fPopupItemHeight;
  // The cleaned height goes both to the member and back to the list, so that measuring here,
  // LayoutRoot and the list work with the same number. A height that is not finite becomes 0.
  ms_fListItemHeight = McmFinite(plw->wid_fListItemHeight, 0.0f, 10000.0f, 0.0f);
  plw->wid_fListItemHeight = ms_fListItemHeight;

  const IDENT idFont = pmcw->wid_mtxtWidgetText.mtxt_idFontTemplate;
  CFontInstance *pfi = menFindFontInstance(idFont);
  // Measured at the row height, as the list will show the text.
  CMenuFontScope mfs(pfi, ms_fListItemHeight);
  const CMenuPalette *pmp = menGetMenuPalette();
  // Starts below any real width, so the first value is taken even when its text is 0 wide. On a
  // tie the earlier value stays, as the test below is a strict one.
  FLOAT fWidest = -1.0f;
  ms_strSizingString = "";
  const INDEX ctChoices = pmcw->GetChoiceCount();
  for (INDEX iChoice = 0; iChoice < ctChoices; iChoice++) {
    CButtonWidget *pbw = new CButtonWidget;
    // The identifier leads the button's click to listItem_OnClick, which tells the rows apart by
    // their place in the list, not by name.
    pbw->SetIdentifier(IDENT(MCM_LIST_ITEM));
    pbw->SetText(pmcw->GetChoiceText(iChoice));
    pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
    // The row's own change plays the sound.
    pbw->SetSound(MC_NONE);
    if (pmp != nullptr) pbw->SetColorScheme(pmp->mp_wcsListItems);
    pbw->wid_mtxtWidgetText.mtxt_idFontTemplate = idFont;
    pbw->SetFontSize(pmcw->wid_fFontSize);
    CTexture *ptx = pmcw->GetChoiceImage(iChoice);
    if (ptx != nullptr) pbw->SetImage(new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx));
    pbw->SetParent(plw);
    const CString strText = pbw->wid_mtxtWidgetText.GetDisplayText();
    FLOAT fWidth = fntGetTextWidth(strText, pfi);
    if (ptx != nullptr && ptx->GetHeight() > 0) {
      // An image counts at the row's height with its proportions kept: 64 by 32 pixels in a row 20
      // high adds 40. The height test above keeps the division from a zero.
      fWidth += (FLOAT)ptx->GetWidth() / (FLOAT)ptx->GetHeight() * ms_fListItemHeight;
    }
    if (fWidth > fWidest) {
      fWidest = fWidth;
      ms_strSizingString = strText;
    }
  }
  const INDEX iCurrent = pmcw->GetCurrentChoice();
  // A row with no current choice (-1) puts the focus on the first value. A choice past the end, or
  // an empty list, makes GetRow answer null and leaves the focus alone.
  CWidget *pwidFocus = GetRow(std::max<INDEX>(iCurrent, 0));
  if (pwidFocus != nullptr) SetFocusedWidget(pwidFocus, FALSE);
}

// ---- input

void CMSMultichoiceMenu::listItem_OnClick(CWidget *pwid) {
  const CListWidget *plw = GetListHolder();
  // Accepts a direct child of the list and nothing else, because the position in the list is what
  // becomes the choice's index.
  if (CODEGUARD_CHECK(pwid == nullptr || plw == nullptr || pwid->GetParent() != plw)) return;
  // Index and flag are just noted here, and LayoutRoot does the closing. A second click before
  // that layout replaces the first.
  ms_iExitListItem = plw->GetRowIndex(pwid);
  ms_bExitMenu = TRUE;
}

BOOL CMSMultichoiceMenu::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  // Without values there is nothing to choose: the next command closes it.
  if (iCommand == MC_BACK || GetRowCount() == 0) {
    Close(MC_BACK);
    return TRUE;
  }
  return CMenuScreen::DispatchEvent(iCommand, ulFlag);
}

void CMSMultichoiceMenu::OnMouseEvent(INDEX iEvent) {
  const CProjectInstance *ppi = prjGetProjectInstance();
  // The second press of a double click counts too. The box test is half open, as pixels go: with
  // x0 = 100 and x1 = 200, 199 is inside and 200 is beside the list.
  if ((iEvent == WME_LMOUSE_DOWN || iEvent == WME_LMOUSE_DOWN2X) && ppi != nullptr && ms_pwidRoot != nullptr) {
    const Box2l &box = ms_pwidRoot->wid_boxAbsolute;
    const SLONG slX = ppi->pi_pixMouseX, slY = ppi->pi_pixMouseY;
    if (slX < box.x0 || slX >= box.x1 || slY < box.y0 || slY >= box.y1) {
      Close(MC_BACK);
      // The press ends here and is not passed on to the rows of a menu that has just been closed.
      return;
    }
  }
  CMenuScreen::OnMouseEvent(iEvent);
}

// ---- layout

void CMSMultichoiceMenu::LayoutRoot(void) {
  if (ms_vClientSize.x <= 0 || ms_vClientSize.y <= 0) return;
  if (CODEGUARD_CHECK(ms_pwidRoot == nullptr)) return;
  CListWidget *plw = GetListHolder();
  CScrollbarWidget *psw = GetScrollbar();
  const CMultichoiceWidget *pmcw = GetOwner();
  if (plw != nullptr && pmcw != nullptr) {
    const FLOAT fScale = widGetMenuScale(this);
    const FLOAT fH = (FLOAT)ms_vClientSize.y / fScale;
    // With a client height of 1080 and a scale of 2 the screen is 540 units high, and the list may
    // use 54 to 486.
    const FLOAT fBandTop = 0.1f * fH, fBandBottom = 0.9f * fH;
    const Box2l boxOwner = widGetScreenBox(pmcw);
    const FLOAT fX0 = (FLOAT)boxOwner.x0 / fScale, fX1 = (FLOAT)boxOwner.x1 / fScale;
    const FLOAT fY0 = (FLOAT)boxOwner.y0 / fScale, fY1 = (FLOAT)boxOwner.y1 / fScale;
    const FLOAT fRow = McmFinite(ms_fListItemHeight, 0.0f, 10000.0f, 0.0f);
    plw->wid_fListItemHeight = fRow;
    const FLOAT fListH = (FLOAT)GetRowCount() * fRow;
    const FLOAT fSeparator = McmFinite(pmcw->wid_fSeparatorEnd, 0.0f, 1.0f, 0.5f);
    // The value area starts at the separator's share of the row: a row from 100 to 500 with a
    // separator of 0.5 puts the list's text at 300.
    const FLOAT fLeft = fX0 + (fX1 - fX0) * fSeparator;
    CFontInstance *pfi = menFindFontInstance(pmcw->wid_mtxtWidgetText.mtxt_idFontTemplate);
    FLOAT fTextW = 0.0f;
    {
      // Measured at the size in pixels and divided back by the scale, since the width in menu
      // units is needed.
      CMenuFontScope mfs(pfi, fRow * fScale);
      fTextW = McmFinite(fntGetTextWidth(ms_strSizingString, pfi) / fScale, 0.0f, 1e6f, 0.0f);
    }
    FLOAT fTop, fBottom;
    // With the band 54 to 486 and five rows of 20, an owner at 200 to 220 gets its list below,
    // from 221.75 to 321.75. An owner at 440 to 460 would need 561.75, so the list goes above,
    // from 338.25 to 438.25. Thirty rows fit on neither side there; above has 386 units against 26
    // below, so the list is cut to 54 to 438.25.
    if (fY1 + MCM_LIST_GAP + fListH <= fBandBottom) {
      fTop = fY1 + MCM_LIST_GAP, fBottom = fTop + fListH;
    } else if (fY0 - MCM_LIST_GAP - fListH >= fBandTop) {
      fBottom = fY0 - MCM_LIST_GAP, fTop = fBottom - fListH;
    } else if (fBandBottom - fY1 >= fY0 - fBandTop) {
      fTop = fY1 + MCM_LIST_GAP, fBottom = fBandBottom;
    } else {
      fTop = fBandTop, fBottom = fY0 - MCM_LIST_GAP;
    }
    // When a side has less room than the gap, the bottom would end up over the top; this makes the
    // box empty instead of inverted.
    fBottom = std::max(fBottom, fTop);
    const BOOL bScrolls = fBottom - fTop < fListH;
    const FLOAT fMargin = McmFinite(pmcw->wid_fDropdownTextMargin, 0.0f, 1000.0f, 0.0f);
    // The bar's width is added just when the list was cut, so a list that fits has no empty strip
    // at its right.
    const FLOAT fBar = bScrolls && psw != nullptr ? McmFinite(psw->wid_fScrollbarWidth, 0.0f, 1000.0f, 0.0f) : 0.0f;
    // Text at 300, 80 wide, with a margin of 10 and a bar of 15 gives a root from 290 to 405. The
    // list's own box is relative to that root and runs from 10 to 90.
    ms_pwidRoot->SetRelativeBox(Box2f(fLeft - fMargin, fTop, fLeft + fTextW + fMargin + fBar, fBottom));
    plw->SetRelativeBox(Box2f(fMargin, 0.0f, fMargin + fTextW, fBottom - fTop));
  }
  CMenuScreen::LayoutRoot();
  if (!ms_bExitMenu) return;
  // Closed first, then the value: the row's change handling may open or
  // close screens of its own.
  CMultichoiceWidget *pmcwOwner = GetOwner();
  // Taken before the close, and checked below against the owner's present number of choices, which
  // may have changed since the list was filled.
  const INDEX iRow = ms_iExitListItem;
  // Cleared before anything else happens, so that another layout of this menu cannot take the same
  // click twice.
  ms_bExitMenu = FALSE;
  Close(0);
  if (pmcwOwner != nullptr && iRow >= 0 && iRow < pmcwOwner->GetChoiceCount()) pmcwOwner->SelectChoice(iRow);
}

void menDrawMultichoiceBox(CDrawPort *pdp) {
  if (pdp == nullptr || gfx_pGfxDevice == nullptr) return;
  const CMenuPalette *pmp = menGetMenuPalette();
  // Without a palette the box is still drawn, in these two fixed colours.
  const COLOR colFill = pmp != nullptr ? pmp->mp_colMultichoiceBackground : 0xC0000000UL;
  const COLOR colBorder = pmp != nullptr ? pmp->mp_colMultichoiceBorder : 0xFF3EFF34UL;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
  gfuDrawFilledRectangle(Box2f(0, 0, fW, fH), colFill);
  // The right and bottom edges one pixel in, the lines through pixel centres.
  gfxDrawRectangle(Box3f(0.5f, 0.5f, 0.0f, fW - 0.5f, fH - 0.5f, 0.0f), colBorder, GFU_STIPPLE_SOLID);
}

void CMSMultichoiceMenu::Render(CDrawPort *pdp) {
  if (pdp == nullptr || GetRowCount() == 0 || ms_pwidRoot == nullptr) return;
  const Box2l &box = ms_pwidRoot->wid_boxAbsolute;
  // The root has no area before its first placement or when the list was cut to nothing; the
  // background is left out then.
  if (box.x1 > box.x0 && box.y1 > box.y0) {
    CDrawPort dpRoot;
    pdp->GetSubDrawPort(dpRoot, box);
    // Drawn before the base renders the widgets, so the fill lies under the rows.
    menDrawMultichoiceBox(&dpRoot);
  }
  CMenuScreen::Render(pdp);
}

CMSMultichoiceMenu *menOpenMultichoiceMenu(CMultichoiceWidget *pmcw) {
  if (CODEGUARD_CHECK(pmcw == nullptr)) return nullptr;
  // The cast gives null both for a failed push and for a screen of another class, so one check
  // covers the two.
  CMSMultichoiceMenu *pmcm = dynamic_cast<CMSMultichoiceMenu *>(menPushScreen("CMSMultichoiceMenu", nullptr));
  if (CODEGUARD_CHECK(pmcm == nullptr)) return nullptr;
  const CMenuScreen *pmsOwn = pmcw->GetMenuScreen();
  // The owner is set before a layout can run, as LayoutRoot needs it to place the list. An owner
  // without a screen leaves the size at -1, and the placement waits for a real one.
  pmcm->SetOwner(pmcw, pmsOwn != nullptr ? pmsOwn->ms_vClientSize : Vector2l(-1, -1));
  pmcm->FillFrom(pmcw);
  return pmcm;
}

// ---- reflection

CDataType *CMSMultichoiceMenu::mdGetDataType(void) const { return mdTypeOf<CMSMultichoiceMenu>(); }

namespace {
// The numbers in mdByIndex are positions in the record array below: 0 is the widget pointer, 1 the
// click method, 2 to 4 the handles. A record put in between shifts those after it, and the
// references must follow.
constexpr SDeclArgument _adaMultichoiceRow[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclMember _admMultichoiceMenu[] = {
  MD_MEMBER(CMSMultichoiceMenu, ms_hmwMultichoice, mdByIndex(2)),
  MD_MEMBER(CMSMultichoiceMenu, ms_hlwListBox, mdByIndex(3)),
  MD_MEMBER(CMSMultichoiceMenu, ms_hswScrollbar, mdByIndex(4)),
  MD_MEMBER(CMSMultichoiceMenu, ms_strSizingString, "CString"),
  MD_MEMBER(CMSMultichoiceMenu, ms_fListItemHeight, "FLOAT"),
  MD_MEMBER(CMSMultichoiceMenu, ms_bExitMenu, "BOOL"),
  MD_MEMBER(CMSMultichoiceMenu, ms_iExitListItem, "INDEX"),
};
constexpr SDeclTypeLink _adtlMultichoiceMenu[] = {mdByIndex(1)};
constexpr SDeclRecord _adrMultichoiceMenu[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSMultichoiceMenu, listItem_OnClick, "void", _adaMultichoiceRow),
  mdHandleType(2, "Handle<CMultichoiceWidget>", "CMultichoiceWidget"),
  mdHandleType(3, "Handle<CListWidget>", "CListWidget"),
  mdHandleType(4, "Handle<CScrollbarWidget>", "CScrollbarWidget"),
  mdStruct<CMSMultichoiceMenu>("CMSMultichoiceMenu")
    .Base("CMenuScreen")
    .Members(_admMultichoiceMenu)
    .Methods(_adtlMultichoiceMenu),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Dialogs/MultichoiceMenu", _adrMultichoiceMenu);
