// The multi-choice row's drop-down list.
#include "Game/Menus/Screens/MultichoiceMenu.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

void CMSMultichoiceMenu::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  CreateRootWidget();
  mcm_pwidList = new CHolderWidget;
  mcm_pwidList->SetFocusable(FALSE);
  mcm_pwidList->SetRelativeBox(Box2f(0, 0, 0, 0));
  mcm_pwidList->SetParent(ms_pwidRoot);
}

void CMSMultichoiceMenu::SetOwner(CMultichoiceWidget *pmcw, const Vector2l &vScreenSize, INDEX iCurrentChoice) {
  mcm_hwidOwner = pmcw;
  mcm_vOwnerScreenSize = vScreenSize;
  if (ms_vClientSize.x <= 0 || ms_vClientSize.y <= 0) ms_vClientSize = vScreenSize;
  mcm_iCurrentChoice = iCurrentChoice;
}

CMultichoiceWidget *CMSMultichoiceMenu::GetOwner(void) const {
  return dynamic_cast<CMultichoiceWidget *>(mcm_hwidOwner.Get());
}

INDEX CMSMultichoiceMenu::GetRowCount(void) const {
  return mcm_pwidList != nullptr ? mcm_pwidList->wid_cwidWidgets.Count() : 0;
}

CWidget *CMSMultichoiceMenu::GetRow(INDEX iRow) const {
  if (iRow < 0 || iRow >= GetRowCount()) return nullptr;
  return mcm_pwidList->wid_cwidWidgets[iRow];
}

INDEX CMSMultichoiceMenu::FindRow(const CWidget *pwid) const {
  for (INDEX iRow = 0; iRow < GetRowCount(); iRow++) {
    if (GetRow(iRow) == pwid) return iRow;
  }
  return -1;
}

void CMSMultichoiceMenu::FocusRow(INDEX iRow) {
  const INDEX ctRows = GetRowCount();
  if (ctRows <= 0) return;
  SetFocusedWidget(GetRow(std::clamp<INDEX>(iRow, 0, ctRows - 1)), FALSE);
  mcm_bRevealFocused = TRUE;
}

void CMSMultichoiceMenu::ScrollRows(INDEX ctRows) {
  if (mcm_pwidList == nullptr || ms_vClientSize.y <= 0) return;
  const SQUAD sqView = widPixelBoxSize(mcm_pwidList->wid_boxAbsolute).y;
  const SQUAD sqContent = GetRowCount() > 0 ? GetRow(GetRowCount() - 1)->wid_boxAbsolute.y1 : 0;
  const SQUAD sqRow = (SQUAD)(std::clamp(mcm_fListItemHeight, 0.0f, 10000.0f) * widGetMenuScale(this));
  const SQUAD sqScroll = -CWidget::GetScrollOffsetPixels(mcm_pwidList).y;
  const SQUAD sqNew = std::clamp<SQUAD>(sqScroll + ctRows * sqRow, 0, std::max<SQUAD>(0, sqContent - sqView));
  mcm_pwidList->wid_vPhysicalOffset.y = -(FLOAT)sqNew * 480.0f / (FLOAT)ms_vClientSize.y;
}

// ---- input

void CMSMultichoiceMenu::Choose(INDEX iRow) {
  // Taken once: a closed list takes nothing more.
  if (!menGetScreenStack().Contains(this)) return;
  CMultichoiceWidget *pmcw = GetOwner();
  Close(0);
  // The owner's step writes it back: the variable, "OnChange", the sound.
  if (pmcw != nullptr && iRow >= 0 && iRow < pmcw->GetChoiceCount()) pmcw->SelectChoice(iRow);
}

void CMSMultichoiceMenu::listItem_OnClick(CWidget *pwid) {
  const INDEX iRow = FindRow(pwid);
  if (iRow >= 0) Choose(iRow);
}

BOOL CMSMultichoiceMenu::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  const INDEX ctRows = GetRowCount();
  switch (iCommand) {
    case MC_BACK:
      Close(MC_BACK);
      return TRUE;
    case MC_UP:
    case MC_DOWN: {
      // Through the rows, wrapping at either end.
      if (ctRows <= 0) return TRUE;
      const INDEX iFocused = FindRow(GetFocusedWidget());
      const INDEX iStep = iCommand == MC_UP ? -1 : +1;
      FocusRow(iFocused < 0 ? 0 : (iFocused + iStep + ctRows) % ctRows);
      return TRUE;
    }
    default:
      // OK goes to the focused row, which takes it as a click.
      return CMenuScreen::DispatchEvent(iCommand, ulFlag);
  }
}

void CMSMultichoiceMenu::OnMouseEvent(INDEX iEvent) {
  const CProjectInstance *ppi = prjGetProjectInstance();
  if ((iEvent == WME_LMOUSE_DOWN || iEvent == WME_LMOUSE_DOWN2X) && ppi != nullptr && mcm_pwidList != nullptr) {
    const Box2l boxList = widGetScreenBox(mcm_pwidList);
    const SLONG slX = ppi->pi_pixMouseX, slY = ppi->pi_pixMouseY;
    // A click beside the list drops it unchanged.
    if (slX < boxList.x0 || slX >= boxList.x1 || slY < boxList.y0 || slY >= boxList.y1) {
      Close(MC_BACK);
      return;
    }
  }
  // The wheel scrolls a list longer than the room it has by three rows.
  if (iEvent == WME_MOUSE_SCROLL_UP) ScrollRows(-3);
  if (iEvent == WME_MOUSE_SCROLL_DOWN) ScrollRows(+3);
  CMenuScreen::OnMouseEvent(iEvent);
}

// ---- layout

Box2l CMSMultichoiceMenu::ComputeListBox(void) const {
  const CMultichoiceWidget *pmcw = GetOwner();
  if (pmcw == nullptr) return Box2l(0, 0, 0, 0);
  const Vector2l vClient = ms_vClientSize.x > 0 && ms_vClientSize.y > 0 ? ms_vClientSize : mcm_vOwnerScreenSize;
  const CWidget *pwidValue = pmcw->wid_pbwChoice != nullptr ? (const CWidget *)pmcw->wid_pbwChoice : pmcw;
  const Box2l boxValue = widGetScreenBox(pwidValue);
  const FLOAT fScale = widGetMenuScale(this);
  const FLOAT fRow = std::max(0.0f, std::isfinite(mcm_fListItemHeight) ? mcm_fListItemHeight : 0.0f) * fScale;
  const FLOAT fMargin = std::clamp(pmcw->wid_fDropdownTextMargin, 0.0f, 1000.0f) * fScale;
  const SQUAD sqValueW = std::max<SQUAD>(0, (SQUAD)boxValue.x1 - boxValue.x0);
  const FLOAT fText = std::isfinite(mcm_fWidestText) ? std::clamp(mcm_fWidestText * fScale, 0.0f, 1e7f) : 0.0f;
  const SQUAD sqW = std::min<SQUAD>(std::max<SQUAD>(sqValueW, (SQUAD)std::ceil(fText + 2.0f * fMargin)), vClient.x);
  const SQUAD sqH = (SQUAD)std::min((DOUBLE)fRow * GetRowCount(), 1e7);
  // Under the value, or above it when there is more room there.
  const SQUAD sqBelow = std::max<SQUAD>(0, (SQUAD)vClient.y - boxValue.y1);
  const SQUAD sqAbove = std::max<SQUAD>(0, boxValue.y0);
  SQUAD sqY0, sqY1;
  if (sqH <= sqBelow || sqBelow >= sqAbove) {
    sqY0 = boxValue.y1;
    sqY1 = sqY0 + std::min(sqH, sqBelow);
  } else {
    sqY1 = boxValue.y0;
    sqY0 = sqY1 - std::min(sqH, sqAbove);
  }
  SQUAD sqX0 = std::clamp<SQUAD>(boxValue.x0, 0, std::max<SQUAD>(0, vClient.x - sqW));
  return Box2l((SLONG)sqX0, (SLONG)sqY0, (SLONG)(sqX0 + sqW), (SLONG)sqY1);
}

void CMSMultichoiceMenu::LayoutRoot(void) {
  if (mcm_pwidList != nullptr) {
    // Plain values: pixels at the menu scale.
    const FLOAT fScale = widGetMenuScale(this);
    const Box2l boxList = ComputeListBox();
    mcm_pwidList->SetRelativeBox(Box2f((FLOAT)boxList.x0 / fScale, (FLOAT)boxList.y0 / fScale,
                                       (FLOAT)boxList.x1 / fScale, (FLOAT)boxList.y1 / fScale));
    const CMultichoiceWidget *pmcw = GetOwner();
    const FLOAT fMargin = pmcw != nullptr ? std::clamp(pmcw->wid_fDropdownTextMargin, 0.0f, 1000.0f) : 0.0f;
    const FLOAT fRow = std::clamp(std::isfinite(mcm_fListItemHeight) ? mcm_fListItemHeight : 0.0f, 0.0f, 10000.0f);
    for (INDEX iRow = 0; iRow < GetRowCount(); iRow++) {
      GetRow(iRow)->SetRelativeBox(
        Box2f(fMargin, fRow * (FLOAT)iRow, 1000000.0f - 1000.0f * fMargin, fRow * (FLOAT)(iRow + 1)));
    }
  }
  CMenuScreen::LayoutRoot();
  // A row the keys moved to is scrolled into view.
  const CWidget *pwidFocused = GetFocusedWidget();
  if (!mcm_bRevealFocused || mcm_pwidList == nullptr || FindRow(pwidFocused) < 0) return;
  mcm_bRevealFocused = FALSE;
  const SLONG slView = widPixelBoxSize(mcm_pwidList->wid_boxAbsolute).y;
  const SLONG slScroll = -CWidget::GetScrollOffsetPixels(mcm_pwidList).y;
  SLONG slNew = slScroll;
  if (pwidFocused->wid_boxAbsolute.y0 < slScroll) slNew = pwidFocused->wid_boxAbsolute.y0;
  if (pwidFocused->wid_boxAbsolute.y1 > slScroll + slView) slNew = pwidFocused->wid_boxAbsolute.y1 - slView;
  if (slNew != slScroll && ms_vClientSize.y > 0) {
    mcm_pwidList->wid_vPhysicalOffset.y = -(FLOAT)slNew * 480.0f / (FLOAT)ms_vClientSize.y;
  }
}

// ---- reflection

CDataType *CMSMultichoiceMenu::mdGetDataType(void) const { return mdTypeOf<CMSMultichoiceMenu>(); }

namespace {
constexpr SDeclArgument _adaMultichoiceRow[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlMultichoiceMenu[] = {mdByIndex(1)};
constexpr SDeclRecord _adrMultichoiceMenu[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSMultichoiceMenu, listItem_OnClick, "void", _adaMultichoiceRow),
  mdStruct<CMSMultichoiceMenu>("CMSMultichoiceMenu").Base("CMenuScreen").Methods(_adtlMultichoiceMenu),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/MultichoiceMenu", _adrMultichoiceMenu);
