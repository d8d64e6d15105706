// The list on a 640 x 480 screen at scale 1, 100 pixels high with rows of
// 20 (five to a page): its rows stacked and sized, the focus walked by the
// commands, the wheel, the focused row scrolled into view, and the list
// placed in its parent with its captions and values in two columns.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Screens/Shared/ListColumns.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>
#include <string>

using namespace wts;
using namespace mit;

namespace {

class ListWidget : public WidgetFixture {
protected:
  CKeptMenuInput lw_kmi;
  CWidget *lw_pwidRoot = nullptr;
  CListWidget *lw_plw = nullptr;

  void SetUp() override {
    WidgetFixture::SetUp();
    menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
    wf_pms->CreateRootWidget();
    lw_pwidRoot = wf_pms->ms_pwidRoot;
    lw_plw = NewWidget<CListWidget>(lw_pwidRoot, Box2f(100, 40, 400, 140), "List");
    lw_plw->SetItemHeight(20.0f);
  }
  // Rows by letters: "B" a button (focusable), "L" a label, "P" a plain
  // widget, "h" a hidden button; named by their index.
  void AddRows(const char *strKinds) {
    for (INDEX i = 0; strKinds[i] != 0; i++) {
      const std::string strName = std::to_string(i);
      CWidget *pwid = nullptr;
      switch (strKinds[i]) {
      case 'B': pwid = NewWidget<CButtonWidget>(lw_plw, WTS_FULL, strName.c_str()); break;
      case 'h':
        pwid = NewWidget<CButtonWidget>(lw_plw, WTS_FULL, strName.c_str());
        pwid->Hide();
        break;
      case 'L': pwid = NewWidget<CLabelWidget>(lw_plw, WTS_FULL, strName.c_str()); break;
      default: pwid = NewWidget<CRecordingWidget>(lw_plw, WTS_FULL, strName.c_str()); break;
      }
      (void)pwid;
    }
  }
  CWidget *Row(INDEX i) const { return lw_plw->wid_cwidWidgets[i]; }
  void LayOutScreen(void) { wf_pms->LayoutRoot(); }
  INDEX Focused(void) const { return lw_plw->GetRowIndex(wf_pms->GetFocusedWidget()); }
  FLOAT Offset(void) const { return lw_plw->wid_vPhysicalOffset.y; }
  static BOOL Grayed(const CWidget *pwid) { return !pwid->IsEnabled(); }
  // The wheel over the list's middle, as the mouse walk brings it.
  void Wheel(INDEX iEvent) { CWidget::DeliverMouseEvent(lw_pwidRoot, iEvent, Vector2f(250, 90)); }
};

TEST_F(ListWidget, ShownRowsStackInTheListsColoursAndHiddenOnesTakeNoSpace) {
  AddRows("BhPLB");
  lw_plw->wid_wcsColorScheme.wcs_colDefaultBase = 0xFF123456UL;
  for (FLOAT fSpacing : {0.0f, 5.0f}) {
    lw_plw->wid_fListItemSpacing = fSpacing;
    LayOutScreen();
    const SLONG slPitch = 20 + (SLONG)fSpacing;
    EXPECT_EQ(lw_plw->wid_ctVisibleItems, 4);
    EXPECT_EQ(Row(0)->wid_boxAbsolute, Box2l(0, 0, 300, 20));
    EXPECT_EQ(widPixelBoxSize(Row(1)->wid_boxAbsolute), Vector2l(0, 0)) << "hidden";
    for (INDEX iShown = 1; iShown < 4; iShown++) {
      EXPECT_EQ(Row(iShown + 1)->wid_boxAbsolute, Box2l(0, slPitch * iShown, 300, slPitch * iShown + 20))
        << "row " << iShown + 1 << " with a gap of " << fSpacing;
    }
    for (INDEX i : {0, 2, 3, 4}) EXPECT_EQ(Row(i)->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF123456UL) << i;
  }
  // Shown again, the row takes its place back.
  Row(1)->Show();
  LayOutScreen();
  EXPECT_EQ(lw_plw->wid_ctVisibleItems, 5);
  EXPECT_EQ(Row(1)->wid_boxAbsolute, Box2l(0, 25, 300, 45));
}

TEST_F(ListWidget, RowsOfALongListStandWhereTheirPlaceIsPastFiveThousandRows) {
  const INDEX ctRows = 6000;
  for (INDEX i = 0; i < ctRows; i++) NewWidget<CRecordingWidget>(lw_plw, WTS_FULL);
  for (FLOAT fScale : {1.0f, 1.5f}) {
    men_fScaleOverride = fScale;
    LayOutScreen();
    for (INDEX i : {0, 4999, 5000, 5001, ctRows - 1}) {
      const SLONG slTop = (SLONG)std::floor(i * 20 * fScale + 0.01f);
      EXPECT_NEAR(Row(i)->wid_boxAbsolute.y0, slTop, 1) << i << " at scale " << fScale;
      EXPECT_NEAR(Row(i)->wid_boxAbsolute.y1, slTop + (SLONG)(20 * fScale), 1) << i << " at scale " << fScale;
    }
    EXPECT_NEAR(lw_plw->wid_vLogicalSize.y, ctRows * 20 * fScale, 1.0f);
  }
}

TEST_F(ListWidget, TheCommandsWalkTheFocusOverRowsThatCanTakeIt) {
  // Labels at 0, 3 and 9; five rows to a page.
  AddRows("LBBLBBBBBL");
  LayOutScreen();
  const struct {
    INDEX iFrom;
    INDEX iCommand;
    ULONG ulFlag;
    INDEX iTo;
  } acases[] = {
    {1, MC_DOWN, 0, 2},
    {2, MC_DOWN, 0, 4},   // past a label
    {8, MC_DOWN, 0, 1},   // wraps past the labels at both ends
    {8, MC_DOWN, 1, 8},   // not with the flag
    {1, MC_UP, 0, 8},
    {1, MC_UP, 1, 1},
    {4, MC_UP, 0, 2},
    {1, MC_PAGEDOWN, 0, 5},
    {5, MC_PAGEDOWN, 0, 8},   // the last row that can take the focus
    {8, MC_PAGEDOWN, 0, 8},   // never wraps
    {8, MC_PAGEUP, 0, 4},
    {2, MC_PAGEUP, 0, 1},     // the first row that can
    {1, MC_PAGEUP, 0, 1},
    {5, MC_HOME, 0, 1},
    {1, MC_END, 0, 8},
    {8, MC_END, 0, 8},
  };
  for (const auto &c : acases) {
    wf_pms->SetFocusedWidget(Row(c.iFrom), FALSE);
    EXPECT_TRUE(wf_pms->DispatchEvent(c.iCommand, c.ulFlag));
    EXPECT_EQ(Focused(), c.iTo) << "command " << c.iCommand << " from " << c.iFrom << " flag " << c.ulFlag;
  }
  // Rows of almost no height make a page of billions of rows: a page goes
  // to the ends, never round them.
  lw_plw->SetItemHeight(1e-9f);
  LayOutScreen();
  wf_pms->SetFocusedWidget(Row(4), FALSE);
  EXPECT_TRUE(wf_pms->DispatchEvent(MC_PAGEDOWN, 0));
  EXPECT_EQ(Focused(), 8);
  EXPECT_TRUE(wf_pms->DispatchEvent(MC_PAGEUP, 0));
  EXPECT_EQ(Focused(), 1);
}

TEST_F(ListWidget, HiddenRowsAndPlainWidgetsAreSkippedAndALoneRowKeepsTheFocus) {
  AddRows("BhPBL");
  LayOutScreen();
  wf_pms->SetFocusedWidget(Row(0), FALSE);
  wf_pms->DispatchEvent(MC_DOWN, 0);
  EXPECT_EQ(Focused(), 3);
  wf_pms->DispatchEvent(MC_DOWN, 0);
  EXPECT_EQ(Focused(), 0);
  // The only row that can take the focus keeps it whatever the command.
  Row(3)->Hide();
  LayOutScreen();
  for (INDEX iCommand : {MC_DOWN, MC_UP, MC_PAGEDOWN, MC_PAGEUP, MC_HOME, MC_END}) {
    EXPECT_TRUE(lw_plw->OnCommandPressed(iCommand, 0));
    EXPECT_EQ(Focused(), 0) << iCommand;
  }
}

TEST_F(ListWidget, OnlyTheWalkingCommandsOfARowThatHasTheFocusAreTaken) {
  AddRows("BB");
  CWidget *pwidOutside = NewInputWidget(lw_pwidRoot, Box2f(500, 0, 600, 20), "Outside", WS_FOCUSABLE, nullptr);
  LayOutScreen();
  wf_pms->SetFocusedWidget(Row(0), FALSE);
  for (INDEX iCommand : {MC_LEFT, MC_RIGHT, MC_OK, MC_BACK, MC_SPACE}) {
    EXPECT_FALSE(lw_plw->OnCommandPressed(iCommand, 0)) << iCommand;
  }
  wf_pms->SetFocusedWidget(pwidOutside, FALSE);
  EXPECT_FALSE(lw_plw->OnCommandPressed(MC_DOWN, 0));
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidOutside);
  wf_pms->SetFocusedWidget(nullptr, FALSE);
  EXPECT_FALSE(lw_plw->OnCommandPressed(MC_DOWN, 0));
}

TEST_F(ListWidget, TheWheelScrollsThreeRowsNeverAboveTheFirstNorPastTheLastFullPage) {
  AddRows("BBBBBBBBBBBBBBBBBBBB");
  LayOutScreen();
  // Twenty rows: 400 units of content, 100 of view.
  const struct {
    FLOAT fFrom;
    INDEX iEvent;
    FLOAT fTo;
  } acases[] = {
    {0, WME_MOUSE_SCROLL_DOWN, -60},
    {-60, WME_MOUSE_SCROLL_UP, 0},
    {0, WME_MOUSE_SCROLL_UP, 0},
    {-50, WME_MOUSE_SCROLL_DOWN, -100},  // from a row part-way
    {-250, WME_MOUSE_SCROLL_DOWN, -300},
    {-300, WME_MOUSE_SCROLL_DOWN, -300},
    {-30, WME_MOUSE_SCROLL_UP, 0},
  };
  for (const auto &c : acases) {
    lw_plw->wid_vPhysicalOffset.y = c.fFrom;
    Wheel(c.iEvent);
    EXPECT_EQ(Offset(), c.fTo) << "from " << c.fFrom;
  }
  // Half the rows hidden: the last full page comes sooner.
  for (INDEX i = 0; i < 20; i += 2) Row(i)->Hide();
  LayOutScreen();
  lw_plw->wid_vPhysicalOffset.y = -60;
  Wheel(WME_MOUSE_SCROLL_DOWN);
  EXPECT_EQ(Offset(), -100.0f);
  // Other mouse events do not scroll.
  lw_plw->wid_vPhysicalOffset.y = 0;
  lw_plw->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(10, 10));
  EXPECT_EQ(Offset(), 0.0f);
}

TEST_F(ListWidget, TheWheelMovesWholeRowsAtAnyScale) {
  AddRows("BBBBBBBBBBBBBBBBBBBB");
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  for (FLOAT fScale : {1.0f, 1.5f, 2.0f, 3.0f}) {
    men_fScaleOverride = fScale;
    lw_plw->wid_vPhysicalOffset.y = 0;
    LayOutScreen();
    const SLONG slRow = widPixelBoxSize(Row(0)->wid_boxAbsolute).y;
    EXPECT_EQ(slRow, (SLONG)(20 * fScale));
    const Box2l boxList = widGetScreenBox(lw_plw);
    CWidget::DeliverMouseEvent(lw_pwidRoot, WME_MOUSE_SCROLL_DOWN,
                               Vector2f((FLOAT)boxList.x0 + 5, (FLOAT)boxList.y0 + 5));
    // Row 3 now stands at the list's top.
    EXPECT_EQ(CWidget::GetScrollOffsetPixels(lw_plw).y, -3 * slRow) << fScale;
  }
}

TEST_F(ListWidget, AListWhoseRowsFitStaysAtTheTopUnderTheWheel) {
  AddRows("BBB");
  LayOutScreen();
  for (INDEX iEvent : {WME_MOUSE_SCROLL_DOWN, WME_MOUSE_SCROLL_UP, WME_MOUSE_SCROLL_DOWN}) {
    Wheel(iEvent);
    EXPECT_EQ(Offset(), 0.0f);
  }
}

TEST_F(ListWidget, ARowHeightOfZeroCountsOneRowPerPage) {
  AddRows("BBBB");
  const struct {
    FLOAT fHeight;
    INDEX ctRows;
  } acases[] = {{20.0f, 5}, {0.0f, 1}, {-5.0f, 1}, {40.0f, 2}};
  for (const auto &c : acases) {
    lw_plw->SetItemHeight(c.fHeight);
    LayOutScreen();
    EXPECT_EQ(lw_plw->GetRowsPerPage(), c.ctRows) << c.fHeight;
  }
  lw_plw->SetItemHeight(0.0f);
  LayOutScreen();
  lw_plw->wid_vPhysicalOffset.y = -10;
  Wheel(WME_MOUSE_SCROLL_DOWN);
  EXPECT_EQ(Offset(), 0.0f);
  wf_pms->SetFocusedWidget(Row(1), FALSE);
  EXPECT_TRUE(lw_plw->OnCommandPressed(MC_PAGEDOWN, 0));
  EXPECT_EQ(Focused(), 1);
  EXPECT_TRUE(lw_plw->OnCommandPressed(MC_DOWN, 0));
  EXPECT_EQ(Focused(), 2);
}

TEST_F(ListWidget, TheFocusedRowIsScrolledIntoViewAtEveryLayout) {
  AddRows("BBBBBBBBBBBBBBBBBBBB");
  const struct {
    INDEX iRow;
    FLOAT fTo;
  } acases[] = {
    {10, -120},  // below the view: its bottom at the view's bottom
    {8, -120},   // already seen
    {2, -40},    // above: its top at the view's top
    {0, 0},
    {19, -300},
  };
  for (const auto &c : acases) {
    wf_pms->SetFocusedWidget(Row(c.iRow), FALSE);
    LayOutScreen();
    EXPECT_EQ(Offset(), c.fTo) << c.iRow;
  }
}

TEST_F(ListWidget, ScrollingToAnItemMovesTheLeastThatShowsItWhole) {
  AddRows("BBBBBBBBBBBBBBBBBBBB");
  LayOutScreen();
  // Rows of 20 with a gap of 5: item i spans 25 i to 25 i + 20; the view is
  // 100 high.
  lw_plw->wid_fListItemSpacing = 5.0f;
  const struct {
    INDEX iItem;
    FLOAT fTo;
  } acases[] = {
    {3, 0},       // already seen: 75 to 95
    {4, -20},     // down: its bottom (120) at the view's bottom
    {12, -220},   // far down
    {9, -220},    // 225 to 245: seen
    {8, -200},    // up: its top at the view's top
    {0, 0},
    {19, -395},   // the last
    {-1, -395},   // outside the rows: nothing
    {20, -395},
    {1000, -395},
  };
  for (const auto &c : acases) {
    lw_plw->ScrollToItem(c.iItem);
    EXPECT_EQ(Offset(), c.fTo) << c.iItem;
  }
}

TEST_F(ListWidget, ScrollingToAnItemShowsItWholeAtAnyScale) {
  AddRows("BBBBBBBBBBBBBBBBBBBB");
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  for (FLOAT fScale : {1.0f, 1.5f, 2.0f, 3.0f}) {
    men_fScaleOverride = fScale;
    lw_plw->wid_vPhysicalOffset.y = 0;
    LayOutScreen();
    const SLONG slView = widPixelBoxSize(lw_plw->wid_boxAbsolute).y;
    EXPECT_EQ(slView, (SLONG)(100 * fScale));
    // Down: row 10's bottom (220 at scale 1) at the view's bottom.
    lw_plw->ScrollToItem(10);
    EXPECT_EQ(CWidget::GetScrollOffsetPixels(lw_plw).y, -(SLONG)(120 * fScale)) << fScale;
    // Up: row 2's top at the view's top.
    lw_plw->ScrollToItem(2);
    EXPECT_EQ(CWidget::GetScrollOffsetPixels(lw_plw).y, -(SLONG)(40 * fScale)) << fScale;
  }
}

TEST_F(ListWidget, ScrollingToAChildCountsOnlyShownRowsAndGuardsAgainstStrangers) {
  AddRows("hhBBBBBBBBBB");
  LayOutScreen();
  // Row 9 is the eighth shown (140 to 160).
  lw_plw->ScrollToChild(Row(9));
  EXPECT_EQ(Offset(), -60.0f);
  // A hidden row, and widgets that are not rows, leave the list alone; a
  // stranger trips the code guard once.
  lw_plw->ScrollToChild(Row(0));
  EXPECT_EQ(Offset(), -60.0f);
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  CWidget *pwidInRow = NewWidget<CRecordingWidget>(Row(2), WTS_FULL, "InRow");
  for (CWidget *pwid : {pwidInRow, lw_pwidRoot, (CWidget *)nullptr}) lw_plw->ScrollToChild(pwid);
  EXPECT_EQ(Offset(), -60.0f);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  dbgRearmCodeGuardSites();
  // Focus inside a row scrolls to its row at the next layout.
  wf_pms->SetFocusedWidget(pwidInRow, FALSE);
  LayOutScreen();
  EXPECT_EQ(Offset(), 0.0f);
}

TEST_F(ListWidget, AScrollBarBesideTheListFollowsTheFocusAndTheWheelAndMovesTheRows) {
  AddRows("BBBBBBBBBBBBBBBBBBBB");
  CScrollbarWidget *psb = NewWidget<CScrollbarWidget>(lw_pwidRoot, Box2f(0, 0, 0, 0), "Bar");
  psb->SetScrolledWidget(lw_plw);
  psb->OnPostCreate();
  wf_pms->SetFocusedWidget(Row(0), FALSE);
  LayOutScreen();
  EXPECT_EQ(psb->wid_boxAbsolute, Box2l(400, 40, 425, 140));
  EXPECT_TRUE(psb->IsVisible());
  // Down seven rows: row 7 is brought into view, and the handle follows.
  for (INDEX i = 0; i < 7; i++) wf_pms->DispatchEvent(MC_DOWN, 0);
  LayOutScreen();
  EXPECT_EQ(Focused(), 7);
  EXPECT_EQ(Offset(), -60.0f);
  EXPECT_FLOAT_EQ(psb->GetMetrics().sm_fPosition, 0.2f);
  // Commands given to the bar walk the list.
  EXPECT_TRUE(psb->OnCommandPressed(MC_END, 0));
  LayOutScreen();
  EXPECT_EQ(Focused(), 19);
  EXPECT_EQ(Offset(), -300.0f);
  EXPECT_TRUE(Grayed(psb->wid_pwidBottomArrow));
  // The wheel over the list and the bar's up arrow scroll the rows.
  Wheel(WME_MOUSE_SCROLL_UP);
  EXPECT_EQ(Offset(), -240.0f);
  CWidget::DeliverMouseEvent(lw_pwidRoot, WME_LMOUSE_DOWN, Vector2f(410, 45));
  EXPECT_EQ(Offset(), -215.0f);
  EXPECT_EQ(CWidget::GetScrollOffsetPixels(lw_plw).y, -215);
}

TEST_F(ListWidget, RowsThatShowTextTakeTheRowHeightAsTheirFontSize) {
  AddRows("BLP");
  CMultichoiceWidget *pmcw = NewWidget<CMultichoiceWidget>(lw_plw, WTS_FULL, "Choice");
  CSliderWidget *psw = NewWidget<CSliderWidget>(lw_plw, WTS_FULL, "Slider");
  CCheckboxWidget *pcbw = NewWidget<CCheckboxWidget>(lw_plw, WTS_FULL, "Check");
  // A binding row has a font size too, but is not one of them.
  CInputBindingWidget *pwidBinding = NewWidget<CInputBindingWidget>(lw_plw, WTS_FULL, "Binding");
  const FLOAT fBindingWas = pwidBinding->wid_fFontSize;
  lw_plw->SetItemHeight(17.0f);
  lw_plw->OnPostCreate();
  EXPECT_EQ(static_cast<CButtonWidget *>(Row(0))->wid_fFontSize, 17.0f);
  EXPECT_EQ(static_cast<CLabelWidget *>(Row(1))->wid_fFontSize, 17.0f);
  EXPECT_EQ(pmcw->wid_fFontSize, 17.0f);
  EXPECT_EQ(psw->wid_fFontSize, 17.0f);
  EXPECT_EQ(pcbw->wid_fFontSize, 17.0f);
  EXPECT_EQ(pwidBinding->wid_fFontSize, fBindingWas);
}

TEST_F(ListWidget, IsNotFocusableAndTakesTheSmallFontSizeAsItsRowHeight) {
  Ptr<CMenuPalette> pmpWas = menGetMenuPalette();
  Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmp->mp_fFontSizeSmall = 23.0f;
  pmp->mp_wcsListItems.wcs_colDefaultBase = 0xFF010203UL;
  menSetMenuPalette(pmp.Get());
  {
    std::unique_ptr<CListWidget> plw(new CListWidget);
    EXPECT_FALSE(plw->IsFocusable());
    EXPECT_EQ(plw->wid_fListItemHeight, 23.0f);
    EXPECT_EQ(plw->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF010203UL);
    EXPECT_EQ(plw->wid_taAlignH, GFU_TEXTALIGN_CENTER);
    EXPECT_EQ(plw->wid_taAlignV, GFU_TEXTALIGN_MIDDLE);
  }
  menSetMenuPalette(pmpWas.Get());
}

TEST_F(ListWidget, AnAlignedListStandsInItsParentByItsVerticalAnchor) {
  lw_plw->wid_bAlignment = TRUE;
  const struct {
    const char *strRows;
    ETextAlignVertical tav;
    FLOAT fOffset;
    SLONG slTop, slBottom;
  } acases[] = {
    // 100 pixels of rows in 480, 5 from each edge.
    {"BBBBB", GFU_TEXTALIGN_MIDDLE, 0, 190, 290},
    {"BBBBB", GFU_TEXTALIGN_MIDDLE, 10, 200, 300},
    {"BBBBB", GFU_TEXTALIGN_TOP, 0, 0, 100},
    {"BBBBB", GFU_TEXTALIGN_BOTTOM, 0, 380, 480},
    {"BBBBB", GFU_TEXTALIGN_BOTTOM, -20, 360, 460},
    // Hidden rows count for nothing.
    {"BBhhBBhB", GFU_TEXTALIGN_MIDDLE, 0, 190, 290},
    // More rows than fit: within the margins.
    {"BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", GFU_TEXTALIGN_MIDDLE, 0, 5, 475},
  };
  for (const auto &c : acases) {
    while (lw_plw->wid_cwidWidgets.Count() > 0) delete lw_plw->wid_cwidWidgets[0];
    AddRows(c.strRows);
    lw_plw->wid_taAlignV = c.tav;
    lw_plw->wid_vAlignmentOffset.y = c.fOffset;
    LayOutScreen();
    EXPECT_EQ(lw_plw->wid_boxAbsolute.y0, c.slTop) << c.strRows << " anchored " << c.tav << " by " << c.fOffset;
    EXPECT_EQ(lw_plw->wid_boxAbsolute.y1, c.slBottom) << c.strRows << " anchored " << c.tav << " by " << c.fOffset;
  }
}

// Columns measured with the drawing test's font, also as "WidgetFont": each
// glyph as wide as the font's size, so at rows of 20 the gap "AA" is 40, a
// check box "AAA" 60 and a slider fifteen letters, 300.
class ListColumns : public wds::WidgetDrawingFixture {
protected:
  CKeptMenuInput lc_kmi;
  CListWidget *lc_plw = nullptr;
  void SetUp() override {
    wds::WidgetDrawingFixture::SetUp();
    menRegisterFontInstance("WidgetFont", &wdf_fi);
    wf_pms->CreateRootWidget();
    lc_plw = NewWidget<CListWidget>(wf_pms->ms_pwidRoot, Box2f(100, 40, 400, 140), "List");
    lc_plw->SetItemHeight(20.0f);
    lc_plw->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  }
  void TearDown() override {
    menRegisterFontInstance("WidgetFont", nullptr);
    wds::WidgetDrawingFixture::TearDown();
  }
  static void Caption(CMenuText &mtxt, const char *strCaption) {
    mtxt.SetStoredText(strCaption);
    mtxt.mtxt_idFontTemplate = IDENT(WDS_FONT);
  }
  CLabelWidget *AddLabel(const char *strTitle, const char *strText) {
    CLabelWidget *plbl = NewWidget<CLabelWidget>(lc_plw, WTS_FULL, "Label");
    plbl->SetFontTemplate(IDENT(WDS_FONT));
    plbl->SetTitle(strTitle, FALSE);
    plbl->SetText(strText);
    return plbl;
  }
  CButtonWidget *AddButton(const char *strCaption) {
    CButtonWidget *pbw = NewWidget<CButtonWidget>(lc_plw, WTS_FULL, "Button");
    Caption(pbw->wid_mtxtWidgetText, strCaption);
    return pbw;
  }
  CMultichoiceWidget *AddChoice(const char *strCaption, std::initializer_list<const char *> astrValues) {
    CMultichoiceWidget *pmcw = NewWidget<CMultichoiceWidget>(lc_plw, WTS_FULL, "Choice");
    Caption(pmcw->wid_mtxtWidgetText, strCaption);
    for (const char *strValue : astrValues) pmcw->wid_amiItems.Push().mci_strText = strValue;
    return pmcw;
  }
  void LayOutList(void) {
    lc_plw->OnPostCreate();
    LayOut(wf_pms->ms_pwidRoot);
  }
  SLONG Left(void) const { return lc_plw->wid_boxAbsolute.x0; }
  SLONG Width(void) const { return widPixelBoxSize(lc_plw->wid_boxAbsolute).x; }
};

TEST_F(ListColumns, ButtonsAloneSetNoSeparatorsAndTheListIsAsWideAsTheWidestCaption) {
  AddButton("AB");
  AddButton("ABCDEFG");
  // A label with nothing to show is measured as empty: no columns either.
  CLabelWidget *plblEmpty = AddLabel("", "");
  plblEmpty->SetBoxSplit(0.25f);
  AddButton("ABCDEFGHIJKLMNOPQRSTUVWXYZ")->Hide();
  LayOutList();
  EXPECT_EQ(Width(), 140);
  // Centred on the parent, no two-part row having a caption to line up.
  EXPECT_EQ(Left(), 250);
  EXPECT_EQ(plblEmpty->wid_boxTitle, Box2f(0, 0, 0.25f, 1));
  EXPECT_EQ(plblEmpty->wid_boxText, Box2f(0.25f, 0, 1, 1));
}

TEST_F(ListColumns, RowsWithEmptyValuesKeepTheirSeparatorsAndTheListIsAsWideAsTheCaptions) {
  CLabelWidget *plblLong = AddLabel("ABCD", "");
  CLabelWidget *plblShort = AddLabel("AB", "");
  for (CLabelWidget *plbl : {plblLong, plblShort}) plbl->SetBoxSplit(0.3f);
  LayOutList();
  EXPECT_EQ(Width(), 80);
  // The caption's end at the parent's centre: 320 - 80.
  EXPECT_EQ(Left(), 240);
  for (CLabelWidget *plbl : {plblLong, plblShort}) {
    EXPECT_FLOAT_EQ(plbl->wid_boxTitle.x1, 0.3f);
    EXPECT_FLOAT_EQ(plbl->wid_boxText.x0, 0.3f);
  }
}

TEST_F(ListColumns, OneLongChoiceWidensTheValueColumnOfEveryRow) {
  CLabelWidget *plbl = AddLabel("ABCD", "A");
  CCheckboxWidget *pcbw = NewWidget<CCheckboxWidget>(lc_plw, WTS_FULL, "Check");
  Caption(pcbw->wid_mtxtWidgetText, "A");
  CMultichoiceWidget *pmcw = AddChoice("AB", {"A", "AB"});
  CInputBindingWidget *pibw = NewWidget<CInputBindingWidget>(lc_plw, WTS_FULL, "Binding");
  const struct {
    const char *strLongValue;
    FLOAT fR;
  } acases[] = {
    // The widest value: the check box (60) over "AB" and the margin (56).
    {"", 60},
    // "ABCDEFGHIJ" and the popup's margin of 16: 216.
    {"ABCDEFGHIJ", 216},
  };
  for (const auto &c : acases) {
    if (c.strLongValue[0] != 0) pmcw->wid_amiItems.Push().mci_strText = c.strLongValue;
    LayOutList();
    // Captions of 80, the gap of 40.
    const FLOAT fT = 80 + 40 + c.fR;
    EXPECT_EQ(Width(), (SLONG)fT) << c.strLongValue;
    EXPECT_EQ(Left(), 240) << c.strLongValue;
    EXPECT_FLOAT_EQ(plbl->wid_boxTitle.x1, 80 / fT) << c.strLongValue;
    EXPECT_FLOAT_EQ(plbl->wid_boxText.x0, 120 / fT) << c.strLongValue;
    for (const FLOAT *pf : {&pcbw->wid_fSeparatorStart, &pmcw->wid_fSeparatorStart, &pibw->wid_fSeparatorStart}) {
      EXPECT_FLOAT_EQ(*pf, 80 / fT) << c.strLongValue;
    }
    for (const FLOAT *pf : {&pcbw->wid_fSeparatorEnd, &pmcw->wid_fSeparatorEnd, &pibw->wid_fSeparatorEnd}) {
      EXPECT_FLOAT_EQ(*pf, 120 / fT) << c.strLongValue;
    }
  }
}

TEST_F(ListColumns, ASliderTakesItsWidthAfterTheGapAndEndsWithinTheRow) {
  CSliderWidget *psw = NewWidget<CSliderWidget>(lc_plw, WTS_FULL, "Slider");
  Caption(psw->wid_mtxtWidgetText, "ABC");
  AddLabel("ABCD", "A");
  LayOutList();
  // 80 + 40 + 300: the slider to the row's end.
  EXPECT_EQ(Width(), 420);
  EXPECT_FLOAT_EQ(psw->wid_boxText.x1, 80.0f / 420.0f);
  EXPECT_FLOAT_EQ(psw->wid_boxSlider.x0, 120.0f / 420.0f);
  EXPECT_FLOAT_EQ(psw->wid_boxSlider.x1, 1.0f);
  // A wider value leaves room after it.
  AddChoice("A", {"ABCDEFGHIJKLMNOPQRSTU"});
  LayOutList();
  const FLOAT fT = 80 + 40 + 420 + 16;
  EXPECT_EQ(Width(), (SLONG)fT);
  EXPECT_FLOAT_EQ(psw->wid_boxSlider.x1, 420.0f / fT);
}

TEST_F(ListColumns, TheListIsPlacedByItsAnchorAndACentredOneNeverStartsLeftOfZero) {
  AddLabel("ABCD", "AB");
  AddButton("AB");
  // Two columns: 80 + 40 + 40.
  const struct {
    ETextAlignHorizontal tah;
    FLOAT fAnchor;
    SLONG slLeft;
  } acases[] = {
    {GFU_TEXTALIGN_CENTER, 0, 240},
    {GFU_TEXTALIGN_CENTER, 30, 270},
    {GFU_TEXTALIGN_CENTER, -300, 0},
    {GFU_TEXTALIGN_LEFT, 0, 0},
    {GFU_TEXTALIGN_LEFT, 25, 25},
    {GFU_TEXTALIGN_RIGHT, 0, 480},
    {GFU_TEXTALIGN_RIGHT, -20, 460},
  };
  for (const auto &c : acases) {
    lc_plw->wid_taAlignH = c.tah;
    lc_plw->wid_vAlignmentOffset.x = c.fAnchor;
    LayOutList();
    EXPECT_EQ(Left(), c.slLeft) << c.tah << " by " << c.fAnchor;
    EXPECT_EQ(Width(), 160) << c.tah << " by " << c.fAnchor;
  }
  // Off, the list's box is left alone.
  lc_plw->wid_bAlignment = FALSE;
  lc_plw->SetRelativeBox(Box2f(100, 40, 400, 140));
  LayOut(wf_pms->ms_pwidRoot);
  EXPECT_EQ(lc_plw->wid_boxAbsolute, Box2l(100, 40, 400, 140));
}

TEST_F(ListColumns, WidthsAreMeasuredInPixelsAtTheScaleAndPlacedInUnitsOfTheClientWidth) {
  CLabelWidget *plbl = AddLabel("ABCD", "AB");
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  men_fScaleOverride = 2.0f;
  LayOutList();
  // Letters of 40 pixels: captions 160, values 80, the gap 80; the same
  // shares of the row as at scale 1 on 640 x 480.
  EXPECT_EQ(Width(), 320);
  EXPECT_EQ(Left(), 480);
  EXPECT_FLOAT_EQ(plbl->wid_boxTitle.x1, 0.5f);
  EXPECT_FLOAT_EQ(plbl->wid_boxText.x0, 0.75f);
}

}  // namespace
