// The list: its rows stacked, placed in its parent, scrolled by the wheel
// and walked by the focus commands.
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Framework/Services/ReflectedMember.h"
#include "Game/Menus/Screens/Shared/ListColumns.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

namespace {

// The encoded relative coordinate of a logical offset from the parent's
// near edge (a negative one from its far edge).
FLOAT LwFromEdge(DOUBLE dLogical) { return (FLOAT)(1000000.0 + 1000.0 * dLogical); }

// The kinds of row that take the row height as their font size.
const IDENT LW_SIZED_ROWS[] = {IDENT("CMultichoiceWidget"), IDENT("CLabelWidget"), IDENT("CButtonWidget"),
                               IDENT("CSliderWidget"), IDENT("CCheckboxWidget")};
const IDENT LW_FONT_SIZE("wid_fFontSize");
const IDENT LW_FLOAT("FLOAT");

// A row's top or bottom: a plain value (reference pixels, scaled when
// decoded) while it lies in the plain range; past it, as far into a long
// list, the same place anchored to the list's top edge in logical units.
FLOAT LwRowCoordinate(DOUBLE dPlain, DOUBLE dPlainToLogical) {
  if (dPlain < 100000.0) return (FLOAT)dPlain;
  return LwFromEdge(dPlain * dPlainToLogical);
}

BOOL LwIsDescendant(const CWidget *pwid, const CWidget *pwidAncestor) {
  // Bounded: the tree is never deeper than this.
  for (INDEX iDepth = 0; pwid != nullptr && iDepth < 1024; iDepth++) {
    pwid = pwid->GetParent();
    if (pwid == pwidAncestor) return TRUE;
  }
  return FALSE;
}

}  // namespace

CListWidget::CListWidget() {
  SetFocusable(FALSE);
  if (const CMenuPalette *pmp = menGetMenuPalette()) {
    wid_fListItemHeight = pmp->mp_fFontSizeSmall;
    SetColorScheme(pmp->mp_wcsListItems);
  } else {
    menSetLabelColorScheme(wid_wcsColorScheme);
  }
}

void CListWidget::OnPostCreate(void) {
  for (INDEX i = 0; i < wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = wid_cwidWidgets[i];
    for (const IDENT &idClass : LW_SIZED_ROWS) {
      if (!widIsOfClass(pwid, idClass)) continue;
      if (FLOAT *pfSize = widFindMember<FLOAT>(pwid, LW_FONT_SIZE, LW_FLOAT)) *pfSize = wid_fListItemHeight;
      break;
    }
  }
}

INDEX CListWidget::GetRowsPerPage(void) const {
  const DOUBLE dScale = widGetMenuScale(GetMenuScreen());
  const DOUBLE dRow = wid_fListItemHeight;
  if (!(dRow > 0.0) || !std::isfinite(dRow)) return 1;
  const DOUBLE dRows = std::floor((widPixelBoxSize(wid_boxAbsolute).y + 1.0) / dScale / dRow);
  return (INDEX)std::clamp(dRows, 0.0, 2147483647.0);
}

INDEX CListWidget::GetRowIndex(const CWidget *pwid) const {
  if (pwid == nullptr) return -1;
  for (INDEX i = 0; i < wid_cwidWidgets.Count(); i++) {
    if (wid_cwidWidgets[i] == pwid) return i;
  }
  return -1;
}

void CListWidget::Layout(void) {
  // The shown rows one under the other; hidden ones take no space.
  INDEX ctShown = 0;
  const DOUBLE dPitch = (DOUBLE)wid_fListItemHeight + wid_fListItemSpacing;
  const DOUBLE dPlainToLogical = widGetMenuScale(GetMenuScreen()) * 480.0 / GetClientSize().y;
  for (INDEX i = 0; i < wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = wid_cwidWidgets[i];
    if (pwid->IsVisible()) {
      const DOUBLE dTop = dPitch * ctShown;
      pwid->SetRelativeBox(Box2f(0, LwRowCoordinate(dTop, dPlainToLogical), 1000000.0f,
                                 LwRowCoordinate(dTop + wid_fListItemHeight, dPlainToLogical)));
      pwid->SetColorScheme(wid_wcsColorScheme);
      ctShown++;
    } else {
      pwid->SetRelativeBox(Box2f(0, 0, 0, 0));
    }
  }
  wid_ctVisibleItems = ctShown;

  if (wid_bAlignment) {
    menLayoutListColumns(this);
    PlaceVertically();
    wid_boxAbsolute = GetPixelBoxInParent(this);
  }
  CWidget::Layout();

  const CMenuScreen *pms = GetMenuScreen();
  const CWidget *pwidFocused = pms != nullptr ? pms->GetFocusedWidget() : nullptr;
  if (pwidFocused == nullptr || !LwIsDescendant(pwidFocused, this)) return;
  // A focused widget inside a row scrolls its row.
  const CWidget *pwidRow = pwidFocused;
  while (pwidRow->GetParent() != this) pwidRow = pwidRow->GetParent();
  if (pwidRow->IsVisible()) ScrollToChild(const_cast<CWidget *>(pwidRow));
}

void CListWidget::SetAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav) {
  wid_bAlignment = TRUE;
  wid_taAlignH = tah;
  wid_taAlignV = tav;
}

void CListWidget::ScrollToItem(INDEX iItem) {
  if (iItem < 0 || iItem >= wid_cwidWidgets.Count()) return;
  // Menu units to logical units along the screen, as the rows are stacked.
  const DOUBLE dToLogical = 480.0 / (DOUBLE)GetClientSize().y;
  const DOUBLE dScale = widGetMenuScale(GetMenuScreen());
  const DOUBLE dTop = ((DOUBLE)wid_fListItemHeight + wid_fListItemSpacing) * iItem * dScale * dToLogical;
  const DOUBLE dBottom = dTop + (DOUBLE)wid_fListItemHeight * dScale * dToLogical;
  const DOUBLE dVisible = widPixelBoxSize(wid_boxAbsolute).y * dToLogical;
  if (!std::isfinite(dTop) || !std::isfinite(dBottom) || !std::isfinite(dVisible)) return;
  // The physical offset moves the rows up: the scrolled distance negated.
  const DOUBLE dScrolled = -(DOUBLE)wid_vPhysicalOffset.y;
  // A row taller than the view shows its top.
  if (dTop < dScrolled) {
    wid_vPhysicalOffset.y = (FLOAT)-dTop;
  } else if (dBottom > dScrolled + dVisible) {
    wid_vPhysicalOffset.y = (FLOAT)-(dBottom - dVisible);
  }
}

void CListWidget::ScrollToChild(CWidget *pwidChild) {
  if (CODEGUARD_CHECK(pwidChild == nullptr || pwidChild->GetParent() != this)) return;
  // Hidden rows take no place, so the item is the child's place among the
  // shown ones.
  INDEX iItem = 0;
  for (INDEX i = 0; i < wid_cwidWidgets.Count(); i++) {
    const CWidget *pwid = wid_cwidWidgets[i];
    if (pwid == pwidChild) {
      if (pwid->IsVisible()) ScrollToItem(iItem);
      return;
    }
    if (pwid->IsVisible()) iItem++;
  }
  CODEGUARD_CHECK(TRUE);
}

void CListWidget::PlaceVertically(void) {
  const DOUBLE dScreen = GetClientSize().y;
  const DOUBLE dScale = widGetMenuScale(GetMenuScreen());
  const CWidget *pwidParent = GetParent();
  const DOUBLE dParent = pwidParent != nullptr ? GetLogicalBox(pwidParent).Size().y : 480.0;
  // In pixels first.
  const DOUBLE dContent = wid_ctVisibleItems * (DOUBLE)wid_fListItemHeight * dScale;
  const DOUBLE dMargin = 5.0 * dScreen / 480.0;
  const DOUBLE dLimit = dScreen * (dParent - 5.0) / 480.0;
  const DOUBLE dTopPixels = std::max(dMargin, dMargin + ((dLimit - dMargin) - dContent) * 0.5);
  const DOUBLE dBottomPixels = std::min(dLimit, dContent + dTopPixels);
  const DOUBLE dTop = dTopPixels * 480.0 / dScreen, dBottom = dBottomPixels * 480.0 / dScreen;
  const DOUBLE dOffset = wid_vAlignmentOffset.y;
  Box2f box = wid_boxRelative;
  switch (wid_taAlignV) {
  case GFU_TEXTALIGN_BOTTOM:
    box.y0 = LwFromEdge(dOffset + dTop - dBottom);
    box.y1 = LwFromEdge(dOffset);
    break;
  case GFU_TEXTALIGN_TOP:
    box.y0 = LwFromEdge(dOffset);
    box.y1 = LwFromEdge(dOffset + dBottom - dTop);
    break;
  default:
    box.y0 = LwFromEdge(dOffset + dTop);
    box.y1 = LwFromEdge(dOffset + dBottom);
    break;
  }
  wid_boxRelative = box;
}

void CListWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  (void)vPoint;
  if (iEvent != WME_MOUSE_SCROLL_UP && iEvent != WME_MOUSE_SCROLL_DOWN) return;
  // A row's pitch in logical units: menu units times the scale, over the
  // screen's logical height.
  const DOUBLE dScale = widGetMenuScale(GetMenuScreen());
  const DOUBLE dPitch =
    ((DOUBLE)wid_fListItemHeight + wid_fListItemSpacing) * dScale * 480.0 / (DOUBLE)GetClientSize().y;
  FLOAT &fOffset = wid_vPhysicalOffset.y;
  DOUBLE dFirst = 0.0;
  if (dPitch > 0.0 && std::isfinite(dPitch)) {
    dFirst = std::trunc(std::floor(-(DOUBLE)fOffset / dPitch));
    dFirst += iEvent == WME_MOUSE_SCROLL_UP ? -3.0 : 3.0;
    const INDEX ctLast = std::max(wid_cwidWidgets.Count() - GetRowsPerPage(), (INDEX)0);
    dFirst = std::clamp(dFirst, 0.0, (DOUBLE)ctLast);
  }
  const DOUBLE dVisible = GetLogicalBox(this).Size().y;
  const DOUBLE dLowest = -std::max(0.0, (DOUBLE)wid_vLogicalSize.y - dVisible);
  fOffset = (FLOAT)std::max(-dFirst * dPitch, dLowest);
}

static INDEX ListPageStep(INDEX iFrom, SQUAD sqStep, INDEX ctRows) {
  return (INDEX)std::clamp<SQUAD>((SQUAD)iFrom + sqStep, 0, std::max(ctRows - 1, (INDEX)0));
}

BOOL CListWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr) return FALSE;
  CWidget *pwidFocused = pms->GetFocusedWidget();
  const INDEX iFocused = GetRowIndex(pwidFocused);
  if (iFocused < 0) return FALSE;
  const INDEX ctRows = wid_cwidWidgets.Count();
  const INDEX ctPage = GetRowsPerPage();
  const BOOL bWrapping = ulFlag == 0;
  INDEX iStart = 0, iStep = 1;
  BOOL bWrap = FALSE;
  switch (iCommand) {
  case MC_UP: iStart = iFocused - 1, iStep = -1, bWrap = bWrapping; break;
  case MC_DOWN: iStart = iFocused + 1, iStep = 1, bWrap = bWrapping; break;
  // A page of rows far taller than the list (a row height near 0) must
  // not wrap the index round: the step is taken in 64 bits and kept in
  // the list.
  case MC_PAGEUP: iStart = ListPageStep(iFocused, -(SQUAD)std::max(ctPage - 1, (INDEX)0), ctRows), iStep = -1; break;
  case MC_PAGEDOWN: iStart = ListPageStep(iFocused, (SQUAD)std::max(ctPage - 1, (INDEX)0), ctRows), iStep = 1; break;
  case MC_HOME: iStart = 0, iStep = 1; break;
  case MC_END: iStart = ctRows - 1, iStep = -1; break;
  default: return FALSE;
  }
  auto InRange = [&](INDEX i) {
    if (bWrap) return ((i % ctRows) + ctRows) % ctRows;
    return std::clamp(i, (INDEX)0, ctRows - 1);
  };
  INDEX iRow = InRange(iStart);
  for (INDEX iTry = 0; iTry < 2 * ctRows; iTry++) {
    CWidget *pwid = wid_cwidWidgets[iRow];
    if (pwid == pwidFocused) break;
    if (pwid->IsFocusable() && pwid->IsVisible()) {
      pms->SetFocusedWidget(pwid, TRUE);
      break;
    }
    // Without wrapping, an end reached turns the search back, so that a
    // page or a step past rows that cannot take the focus stops on the
    // last row that can rather than on none.
    INDEX iNext = iRow + iStep;
    if (!bWrap && (iNext < 0 || iNext >= ctRows)) {
      iStep = -iStep;
      iNext = iRow + iStep;
      if (iNext < 0 || iNext >= ctRows) break;
    }
    iRow = InRange(iNext);
  }
  return TRUE;
}

// ---- reflection

CDataType *CListWidget::mdGetDataType(void) const { return mdTypeOf<CListWidget>(); }

namespace {

constexpr SDeclMember _admListWidget[] = {
  MD_MEMBER(CListWidget, wid_fListItemHeight, "FLOAT"),
  MD_MEMBER(CListWidget, wid_fListItemSpacing, "FLOAT"),
  MD_MEMBER(CListWidget, wid_bAlignment, "BOOL"),
  MD_MEMBER(CListWidget, wid_vAlignmentOffset, "Vector2f"),
  MD_MEMBER(CListWidget, wid_ctVisibleItems, "INDEX"),
};
constexpr SDeclRecord _adrListWidget[] = {
  mdStruct<CListWidget>("CListWidget").Base("CWidget").Members(_admListWidget),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/ListWidget", _adrListWidget);
