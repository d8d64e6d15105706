/*
 * Shows the picture and text lines of one widget's information and keeps them in step with the
 * screen's focus. OnPostCreate builds the children; Layout sizes them and, when fetching by
 * itself, picks the source widget and hands its information to ShowInfo. ShowInfo compares it with
 * the copy in wid_pwiDisplayed, so calling it on each layout changes nothing until the contents
 * differ. LayOutLines then divides the rows between title and text, and Render repeats that when
 * the list's pixel width or height has changed.
 */
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Screens/Multiplayer/InfoRows.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include <algorithm>
#include <cmath>

namespace {

// The encoded coordinate of a logical offset from the parent's near edge.
// An offset of 0 stays just off the edge: 1000000 itself would be the far
// edge for a maximum.
FLOAT InwFromNearEdge(DOUBLE dLogical) {
  // An offset of 100 becomes 1100000. Negative and NaN offsets fail the comparison and count as 0,
  // which the next line turns into 1000000.0625, the next float up.
  const FLOAT f = (FLOAT)(1000000.0 + 1000.0 * (dLogical > 0.0 ? dLogical : 0.0));
  return std::max(f, std::nextafter(1000000.0f, 2000000.0f));
}

// Null for a child that is not a label; the callers skip such rows.
CLabelWidget *InwRow(const CListWidget *plw, INDEX i) { return dynamic_cast<CLabelWidget *>(plw->wid_cwidWidgets[i]); }

}  // namespace

CInfoWidget::CInfoWidget() {
  SetFocusable(FALSE);
  // Has to be settled before OnPostCreate, which takes the list's item height from it. Without a
  // palette the default from the class stays.
  if (const CMenuPalette *pmp = menGetMenuPalette()) wid_fFontSize = pmp->mp_fFontSizeSmall;
}

CInfoWidget::~CInfoWidget() {
  delete wid_pwiDisplayed;
  wid_pwiDisplayed = nullptr;
}

void CInfoWidget::OnPostCreate(void) {
  // Made once: a second call keeps what the first made.
  if (wid_piwImage != nullptr) return;
  wid_piwImage = new CImageWidget2;
  // The near edges set here stay, while Layout replaces the far ones. The same goes for the list
  // below, whose top and right edges are replaced.
  wid_piwImage->SetRelativeBox(Box2f(1000000, 1000000, 1000000, -999500));
  wid_piwImage->SetAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP);
  wid_piwImage->SetParent(this);

  CButtonWidget *pbwFrame = new CButtonWidget;
  pbwFrame->wid_idIdentifier = IDENT("ImageFrame");
  pbwFrame->SetRelativeBox(Box2f(1000000, 1000000, 1000000, 1000000));
  if (const CMenuPalette *pmp = menGetMenuPalette()) pbwFrame->SetBorder(pmp->mp_pimWidgetBorderSharp.Get());
  // The frame is a decoration laid over the picture. Were it to take the focus, Layout would find
  // it as the focused widget.
  pbwFrame->SetFocusable(FALSE);
  pbwFrame->SetAutoFocus(FALSE);
  pbwFrame->SetParent(wid_piwImage);

  wid_plwList = new CListWidget;
  wid_plwList->SetItemHeight(wid_fFontSize);
  wid_plwList->SetRelativeBox(Box2f(1000000, -999500, 1000000, 1000000));
  wid_plwList->SetParent(this);
}

void CInfoWidget::Layout(void) {
  if (wid_piwImage != nullptr && wid_plwList != nullptr) {
    const Vector2l vBox = widPixelBoxSize(wid_boxAbsolute);
    const Vector2l vClient = GetClientSize();
    // The height of one line in pixels, as the sizes below are pixels until they are converted for
    // the relative boxes.
    const DOUBLE dRow = (DOUBLE)wid_plwList->wid_fListItemHeight * widGetMenuScale(GetMenuScreen());
    // Ten lines and a gap stay free under the picture.
    const DOUBLE dRoom = (DOUBLE)vBox.y - 10.0 * dRow - dRow;
    const DOUBLE dAspect = wid_fAspectRatio;
    DOUBLE dWidth = 0.0, dHeight = 0.0;
    // An aspect from data that is no size gives no picture.
    if (dAspect > 0.0 && std::isfinite(dAspect)) {
      // Takes the smaller of the width that the free height allows and half the pane less a line.
      // In a 1600 x 900 pane with lines of 20 and an aspect of 2, the room is 900 - 220 = 680,
      // which would allow 1360; the other limit is 800 - 20 = 780, so the picture is 780 x 390.
      dWidth = std::max(std::min(dRoom * dAspect, (DOUBLE)vBox.x * 0.5 - dRow), 0.0);
      dHeight = dWidth / dAspect;
    }
    // If either side is infinite or NaN, both drop to 0, so a picture never keeps one side alone.
    if (!std::isfinite(dWidth) || !std::isfinite(dHeight)) dWidth = dHeight = 0.0;
    Box2f boxImage = wid_piwImage->wid_boxRelative;
    // Pixels become units of a 640 x 480 screen. With a client size of 1920 x 1080, the 780 x 390
    // picture gives 260 and 173 (173.33 truncated), encoded as 1260000 and 1173000.
    boxImage.x1 = InwFromNearEdge(dWidth * 640.0 / vClient.x);
    boxImage.y1 = InwFromNearEdge(std::trunc(dHeight * 480.0 / vClient.y));
    wid_piwImage->SetRelativeBox(boxImage);
    Box2f boxList = wid_plwList->wid_boxRelative;
    boxList.y0 = InwFromNearEdge((dHeight + dRow) * 480.0 / vClient.y);
    // The list is as wide as the picture and starts one line below it.
    boxList.x1 = boxImage.x1;
    wid_plwList->SetRelativeBox(boxList);
  }
  // Runs after the new relative boxes are set, so the children are laid out from this pass's sizes
  // and not the previous ones.
  CWidget::Layout();
  if (!wid_bAutoDataFetch) return;
  const CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr) return;
  CWidget *pwidSource = pms->GetFocusedWidget();
  if (pwidSource == nullptr || pwidSource->wid_pwiInfo == nullptr) {
    // A focused widget without information gives way to the marked one. If that has none either,
    // ShowInfo gets null and empties the pane.
    pwidSource = pms->GetMarkedWidget(IDENT("WidgetGroup.Default"));
  }
  wid_pwidTarget = pwidSource;
  // Counted before ShowInfo, which may append rows.
  const INDEX ctRowsWas = wid_plwList != nullptr ? wid_plwList->wid_cwidWidgets.Count() : 0;
  ShowInfo(pwidSource != nullptr ? pwidSource->wid_pwiInfo : nullptr);
  // New lines take their places now rather than a frame late.
  if (wid_plwList != nullptr && wid_plwList->wid_cwidWidgets.Count() != ctRowsWas) wid_plwList->Layout();
}

void CInfoWidget::ShowInfo(const CWidgetInfo *pwi) {
  if (pwi == nullptr) {
    if (wid_plwList != nullptr) {
      for (INDEX i = 0; i < wid_plwList->wid_cwidWidgets.Count(); i++) {
        if (CLabelWidget *plbw = InwRow(wid_plwList, i)) {
          // Rows are blanked and kept, so the next information can use them again.
          plbw->SetTitle("", FALSE);
          plbw->SetText("");
        }
      }
    }
    // Repeating this on later layouts adds nothing, since PushImage ignores a picture equal to its
    // last entry.
    if (wid_piwImage != nullptr) wid_piwImage->PushImage(nullptr);
    delete wid_pwiDisplayed;
    wid_pwiDisplayed = nullptr;
    return;
  }
  if (wid_pwiDisplayed == nullptr) {
    wid_pwiDisplayed = new CWidgetInfo;
  } else if (*wid_pwiDisplayed == *pwi) {
    // The comparison is by value, so information edited in place is noticed although its address
    // is the same. A freshly made copy skips this test, so the first information is shown even if
    // it equals an empty one.
    return;
  }
  *wid_pwiDisplayed = *pwi;
  if (wid_piwImage != nullptr) wid_piwImage->PushImage(wid_pwiDisplayed->wi_ptxImage.Get());
  if (wid_plwList == nullptr) return;
  const CStaticStackArray<CWidgetInfoTextLine> &awitl = wid_pwiDisplayed->wi_awitlTextLines;
  const INDEX ctRows = wid_plwList->wid_cwidWidgets.Count();
  // The list grows and never shrinks: five lines after three add two rows, and going back to three
  // blanks the last two.
  if (awitl.Count() > ctRows) menAddLabelRows(awitl.Count() - ctRows, wid_plwList, wid_fFontSize, wid_idFontTemplate);
  for (INDEX i = 0; i < wid_plwList->wid_cwidWidgets.Count(); i++) {
    CLabelWidget *plbw = InwRow(wid_plwList, i);
    if (plbw == nullptr) continue;
    const BOOL bLine = i < awitl.Count();
    plbw->SetTitle(bLine ? awitl[i].strTitle.ConstData() : "", FALSE);
    plbw->SetText(bLine ? awitl[i].strText.ConstData() : "");
  }
  // The splits depend on the texts, so they are renewed after the rows are filled.
  LayOutLines();
}

void CInfoWidget::LayOutLines(void) {
  if (wid_plwList == nullptr) return;
  const FLOAT fListWidth = (FLOAT)widPixelBoxSize(wid_plwList->wid_boxAbsolute).x;
  const FLOAT fScale = widGetMenuScale(GetMenuScreen());
  for (INDEX i = 0; i < wid_plwList->wid_cwidWidgets.Count(); i++) {
    CLabelWidget *plbw = InwRow(wid_plwList, i);
    if (plbw == nullptr) continue;
    const CString strTitle = plbw->GetTitleText();
    if (strTitle.IsEmpty()) {
      // An empty title is tested first, so a row with neither title nor text also gets 0.
      plbw->SetBoxSplit(0.0f);
    } else if (plbw->wid_mtxtText.GetDisplayText().IsEmpty()) {
      plbw->SetBoxSplit(1.0f);
    } else if (fListWidth > 0.0f) {
      // Measured at the menu scale because the list's width is in pixels. A title of 120 in a list
      // of 480 gets a split of 0.25, and one wider than the list is held at 1. While the list has
      // no width the old split stays, until Render sees the size change.
      const FLOAT fTitle = menMeasureText(strTitle.ConstData(), wid_fFontSize, wid_idFontTemplate.GetName(), fScale).x;
      plbw->SetBoxSplit(std::clamp(fTitle / fListWidth, 0.0f, 1.0f));
    }
  }
}

void CInfoWidget::Render(CDrawPort *pdp) {
  if (wid_plwList != nullptr) {
    const Vector2l vList = widPixelBoxSize(wid_plwList->wid_boxAbsolute);
    // The remembered size starts at 0 x 0, so the first real size also counts as a change. The
    // splits are renewed before the base class draws, so the rows are not drawn with outdated
    // ones.
    if (vList.x != wid_vListAbsSize.x || vList.y != wid_vListAbsSize.y) {
      wid_vListAbsSize = vList;
      LayOutLines();
    }
  }
  CWidget::Render(pdp);
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CInfoWidget::mdGetDataType(void) const { return mdTypeOf<CInfoWidget>(); }

namespace {

// The numbers in mdByIndex must match those of the pointer types in _adrInfoWidget. MDF_OWNS is
// set on the copy alone, the one object the destructor deletes.
constexpr SDeclMember _admInfoWidget[] = {
  MD_MEMBER(CInfoWidget, wid_pwiDisplayed, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CInfoWidget, wid_piwImage, mdByIndex(1)),
  MD_MEMBER(CInfoWidget, wid_plwList, mdByIndex(2)),
  MD_MEMBER(CInfoWidget, wid_pwidTarget, mdByIndex(3)),
  MD_MEMBER(CInfoWidget, wid_fAspectRatio, "FLOAT").Display("Aspect ratio"),
  MD_MEMBER(CInfoWidget, wid_fFontSize, "FLOAT").Display("Font size"),
  MD_MEMBER(CInfoWidget, wid_idFontTemplate, "IDENT").Display("Font template"),
  MD_MEMBER(CInfoWidget, wid_bAutoDataFetch, "BOOL").Display("Auto data fetch"),
  MD_MEMBER(CInfoWidget, wid_vListAbsSize, "Vector2l"),
};
constexpr SDeclRecord _adrInfoWidget[] = {
  mdPointerType(0, "CWidgetInfo*", "CWidgetInfo"),
  mdPointerType(1, "CImageWidget2*", "CImageWidget2"),
  mdPointerType(2, "CListWidget*", "CListWidget"),
  mdPointerType(3, "CWidget*", "CWidget"),
  mdStruct<CInfoWidget>("CInfoWidget").Base("CWidget").Members(_admInfoWidget),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Images/InfoWidget", _adrInfoWidget);
