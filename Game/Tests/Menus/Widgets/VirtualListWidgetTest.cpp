// The virtual list: a window of recycled button rows over any number of
// items, their data asked for as they come into view, the blank row that
// lets the last item scroll into view, navigation that wraps at both ends,
// and the scroll column's arrows, pages and handle.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Tests/Menus/Widgets/WidgetReflectionSupport.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListRefill.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include <algorithm>
#include <cmath>
#include <set>

using namespace wts;

namespace {

// What the list's callbacks heard.
struct SVirtualListHeard {
  std::vector<INDEX> vlh_aiAsked;
  std::set<INDEX> vlh_siMissing;  // the data of these is still to come
  std::vector<INDEX> vlh_aiSelected;
};
SVirtualListHeard *_pvlhHeard = nullptr;

BOOL FetchVirtualListTestRow(CMenuScreen *, CButtonWidget *pwid, INDEX iVirtual) {
  _pvlhHeard->vlh_aiAsked.push_back(iVirtual);
  if (_pvlhHeard->vlh_siMissing.count(iVirtual) != 0) return TRUE;
  pwid->SetText(CString::PrintF("Item %1", iVirtual));
  return FALSE;
}

void NoteVirtualListTestSelection(CMenuScreen *, CButtonWidget *, INDEX iVirtual) {
  _pvlhHeard->vlh_aiSelected.push_back(iVirtual);
}

// The list at (100, 50), 200 pixels wide (the scale is 1 on 640 x 480).
constexpr FLOAT VLT_LEFT = 100, VLT_TOP = 50;

class VirtualList : public WidgetFixture {
protected:
  SVirtualListHeard vl_h;
  CWidget *vl_pwidRoot = nullptr;
  CVirtualListWidget *vl_pvl = nullptr;

  void SetUp() override {
    WidgetFixture::SetUp();
    men_fScaleOverride = 1.0f;
    _pvlhHeard = &vl_h;
    // The screen deletes its tree.
    vl_pwidRoot = NewWidget(nullptr, WTS_FULL, "Root");
    wf_pms->ms_pwidRoot = vl_pwidRoot;
  }
  void TearDown() override {
    _pvlhHeard = nullptr;
    WidgetFixture::TearDown();
  }
  // A list of the items, laid out as the screen does.
  CVirtualListWidget *NewList(INDEX ctItems, FLOAT fHeight = 100, FLOAT fItemHeight = 20) {
    vl_pvl = NewWidget<CVirtualListWidget>(vl_pwidRoot, Box2f(VLT_LEFT, VLT_TOP, VLT_LEFT + 200, VLT_TOP + fHeight),
                                           "List");
    vl_pvl->wid_fItemHeight = fItemHeight;
    vl_pvl->wid_iVirtualItemCount = ctItems;
    vl_pvl->wid_pfFetchData = &FetchVirtualListTestRow;
    vl_pvl->wid_pfSelected = &NoteVirtualListTestSelection;
    vl_pvl->OnPostCreate();
    LayOut(vl_pwidRoot);
    return vl_pvl;
  }
  // The items in the window, top to bottom.
  std::vector<INDEX> Window(void) const {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < vl_pvl->wid_avliItems.Count(); i++) ai.push_back(vl_pvl->wid_avliItems[i].vli_iVirtualIndex);
    return ai;
  }
  static std::vector<INDEX> Range(INDEX iFirst, INDEX ct) {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < ct; i++) ai.push_back(iFirst + i);
    return ai;
  }
  CButtonWidget *Row(INDEX iPool) const { return vl_pvl->wid_avliItems[iPool].vli_pwidRow; }
  // The row of the item; null when it is not in the window.
  CButtonWidget *RowOf(INDEX iVirtual) const {
    const INDEX i = vl_pvl->FindItem(iVirtual);
    return i >= 0 ? Row(i) : nullptr;
  }
  INDEX FocusedItem(void) const {
    const INDEX i = vl_pvl->FindRow(wf_pms->GetFocusedWidget());
    return i >= 0 ? vl_pvl->wid_avliItems[i].vli_iVirtualIndex : -1;
  }
  // The mouse at a point of the screen, as the screen routes it: to the
  // capturing widget alone, else the focus moves under the pointer and the
  // tree hears it.
  void Mouse(INDEX iEvent, FLOAT fX, FLOAT fY) {
    if (CWidget *pwidTarget = wf_pms->ms_hwidMouseTarget.Get()) {
      const Box2l box = widGetScreenBox(pwidTarget);
      CWidget::DeliverMouseEvent(pwidTarget, iEvent, Vector2f(fX - (FLOAT)box.x0, fY - (FLOAT)box.y0));
      return;
    }
    wf_pms->FocusWidgetAt(Vector2l((SLONG)fX, (SLONG)fY), FALSE);
    CWidget::DeliverMouseEvent(vl_pwidRoot, iEvent, Vector2f(fX, fY));
  }
  // A menu command as the screen dispatches it, then the next frame's layout.
  BOOL Command(INDEX iCommand) {
    const BOOL bTaken = wf_pms->DispatchEvent(iCommand, 0);
    LayOut(vl_pwidRoot);
    return bTaken;
  }
};

TEST_F(VirtualList, TheWindowHoldsTheRowsThatFitAndTheScrollRangeCountsABlankRowWhenTheLastIsCut) {
  struct SCase {
    FLOAT c_fHeight, c_fItemHeight;
    INDEX c_ctItems;
    INDEX c_ctRows, c_ctTotal;
    SLONG c_slRowWidth;  // 200 without the scroll column, 175 beside it
  };
  const SCase acase[] = {
    {100, 20, 100000, 6, 100001, 175},  // five rows and part of a sixth
    {100, 25, 4, 4, 4, 200},            // four rows fill the box exactly
    {100, 25, 5, 5, 6, 175},            // a fifth row wholly below the box
    {100, 20, 3, 3, 3, 200},            // shorter than the box
    {100, 20, 0, 0, 0, 0},              // empty
    {100, 20, -5, 0, 0, 0},             // a count below 0 is empty
    {100, 0, 10, 1, 10, 175},           // rows without height: one a page
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(::testing::Message() << c.c_fHeight << " / " << c.c_fItemHeight << " x " << c.c_ctItems);
    NewList(c.c_ctItems, c.c_fHeight, c.c_fItemHeight);
    EXPECT_EQ(vl_pvl->GetRowsThatFit(), c.c_ctRows);
    EXPECT_EQ(vl_pvl->GetTotalRows(), c.c_ctTotal);
    EXPECT_EQ(Window(), Range(0, c.c_ctRows));
    for (INDEX i = 0; i < vl_pvl->wid_avliItems.Count(); i++) {
      const SLONG slTop = (SLONG)(i * c.c_fItemHeight);
      EXPECT_EQ(Row(i)->wid_boxAbsolute, Box2l(0, slTop, c.c_slRowWidth, slTop + (SLONG)c.c_fItemHeight)) << i;
    }
    delete vl_pvl;
  }
}

TEST_F(VirtualList, TheListIsReflectedWithItsSettingsAndTheRowsClickHandler) {
  CDataType *pdt = mdTypeOf<CVirtualListWidget>();
  ASSERT_NE(pdt, nullptr);
  EXPECT_EQ(wrs::ReflectedMembers(pdt), (std::vector<std::string>{
    "wid_pimScrollHandle Ptr<CImageMatrix>", "wid_pimScrollTrack Ptr<CImageMatrix>", "wid_fItemHeight FLOAT",
    "wid_iVirtualItemCount INDEX", "wid_fScrollbarWidth FLOAT", "wid_fScrollbarWidthOld FLOAT",
    "wid_iScrollbarHandleMinSize INDEX", "wid_slScrollHandleDragPointY FLOAT", "wid_vScrollVirtualIndex INDEX",
    "wid_iSelectedVirtualIndex INDEX", "wid_iScrollRenderPixelOffset INDEX", "wid_bShowSelectedItem BOOL"}));
  CExceptionContext ec;
  EXPECT_NE(vmFindFunction(ec, "VirtualList_OnClick", pdt, FALSE), nullptr);
}

TEST_F(VirtualList, RowsAndTheColumnGrowWithTheMenuScale) {
  // Twice the scale on twice the pixels: the list is 400 x 200 pixels, its
  // rows 40 high beside a column 50 wide.
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  men_fScaleOverride = 2.0f;
  NewList(100);
  EXPECT_EQ(vl_pvl->wid_boxAbsolute, Box2l(200, 100, 600, 300));
  EXPECT_EQ(Window(), Range(0, 6));
  EXPECT_EQ(Row(1)->wid_boxAbsolute, Box2l(0, 40, 350, 80));
  EXPECT_EQ(vl_pvl->wid_pwidTopArrow->wid_boxAbsolute, Box2l(350, 0, 400, 50));
  EXPECT_EQ(vl_pvl->wid_pwidBottomArrow->wid_boxAbsolute, Box2l(350, 150, 400, 200));
  // The bottom arrow's middle, in the screen's pixels.
  Mouse(WME_LMOUSE_DOWN, 200 + 375, 100 + 175);
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 1);
}

TEST_F(VirtualList, RowsAreButtonsNamedForTheListAndAClickSelectsTheItemAndBringsItIntoView) {
  NewList(1000);
  menRefillVirtualList(vl_pvl, 10);
  LayOut(vl_pwidRoot);
  ASSERT_EQ(Window(), Range(10, 6));
  for (INDEX i = 0; i < 6; i++) {
    EXPECT_STREQ(Row(i)->wid_idIdentifier.GetName(), VIRTUAL_LIST_ROW_IDENTIFIER);
    EXPECT_EQ(Row(i)->wid_mpEventTarget.mp_pvObject, (void *)vl_pvl);
    EXPECT_EQ(Row(i)->GetParent(), vl_pvl);
    EXPECT_TRUE(Row(i)->CanAutoFocus());
  }
  // The third row, item 12, clicked.
  Mouse(WME_LMOUSE_DOWN, VLT_LEFT + 50, VLT_TOP + 2 * 20 + 10);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), Row(2));
  EXPECT_EQ(vl_pvl->wid_iSelectedVirtualIndex, 12);
  EXPECT_TRUE(vl_h.vlh_aiSelected.empty());
  LayOut(vl_pwidRoot);
  EXPECT_TRUE(Row(2)->IsMarked());
  EXPECT_EQ(wf_pms->GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP)), Row(2));
  EXPECT_EQ(vl_h.vlh_aiSelected, std::vector<INDEX>{12});
  EXPECT_FALSE(vl_pvl->wid_bShowSelectedItem);

  // Scrolled away, the marked row goes with its mark; back in view, the
  // selected item's new row is marked again.
  menRefillVirtualList(vl_pvl, 100);
  EXPECT_EQ(wf_pms->GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP)), nullptr);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), nullptr);
  menRefillVirtualList(vl_pvl, 8);
  EXPECT_EQ(wf_pms->GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP)), RowOf(12));

  // A click from elsewhere than a row of the list changes nothing and is
  // told once.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  wf_pms->SetFocusedWidget(vl_pvl, FALSE);
  vl_pvl->VirtualList_OnClick();
  wf_pms->SetFocusedWidget(nullptr, FALSE);
  vl_pvl->VirtualList_OnClick();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(vl_pvl->wid_iSelectedVirtualIndex, 12);
}

TEST_F(VirtualList, AnEmptyListHasNoRowsNoScrollColumnAndIgnoresTheMouseAndTheCommands) {
  NewList(1000);
  CDrawPort dp;
  dp.dp_slFullRight = dp.dp_slVisRight = 640;
  dp.dp_slFullBottom = dp.dp_slVisBottom = 480;
  widRenderRoot(vl_pwidRoot, &dp);
  EXPECT_TRUE(vl_pvl->wid_pwidTopArrow->IsVisible());
  // Emptied in the middle of a drag, the list lets its rows and its column
  // go, and the mouse at the button's release.
  Mouse(WME_LMOUSE_DOWN, VLT_LEFT + 190, VLT_TOP + 30);
  ASSERT_EQ(wf_pms->ms_hwidMouseTarget.Get(), vl_pvl);
  vl_pvl->wid_iVirtualItemCount = 0;
  LayOut(vl_pwidRoot);
  widRenderRoot(vl_pwidRoot, &dp);
  Mouse(WME_MOUSE_MOVE, VLT_LEFT + 190, VLT_TOP + 60);
  Mouse(WME_LMOUSE_UP, VLT_LEFT + 190, VLT_TOP + 60);
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  EXPECT_EQ(vl_pvl->wid_avliItems.Count(), 0);
  EXPECT_EQ(vl_pvl->wid_cwidWidgets.Count(), 3);
  EXPECT_EQ(vl_pvl->GetScrollColumnWidth(), 0.0f);
  EXPECT_FALSE(vl_pvl->wid_pwidTopArrow->IsVisible());
  EXPECT_FALSE(vl_pvl->wid_pwidBottomArrow->IsVisible());
  vl_h.vlh_aiAsked.clear();
  for (INDEX iEvent : {WME_MOUSE_SCROLL_DOWN, WME_LMOUSE_DOWN, WME_MOUSE_MOVE, WME_LMOUSE_UP}) {
    Mouse(iEvent, VLT_LEFT + 190, VLT_TOP + 50);
  }
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  wf_pms->SetFocusedWidget(vl_pvl, FALSE);
  for (INDEX iCommand : {MC_DOWN, MC_UP, MC_END, MC_PAGEDOWN}) EXPECT_FALSE(vl_pvl->OnCommandPressed(iCommand, 0));
  EXPECT_EQ(vl_pvl->wid_iSelectedVirtualIndex, -1);
  LayOut(vl_pwidRoot);
  EXPECT_EQ(vl_pvl->wid_avliItems.Count(), 0);
  EXPECT_TRUE(vl_h.vlh_aiAsked.empty());
}

TEST_F(VirtualList, TheBlankRowAfterTheLastItemIsGrayedAndNeverAskedForData) {
  // Six rows of 20 in 100 pixels: items 0 to 9 and the blank row 10.
  NewList(10);
  ASSERT_EQ(vl_pvl->GetTotalRows(), 11);
  wf_pms->SetFocusedWidget(Row(0), FALSE);
  EXPECT_TRUE(Command(MC_END));
  // The last item is brought wholly into view: the blank row is the cut one.
  EXPECT_EQ(Window(), Range(5, 6));
  EXPECT_EQ(FocusedItem(), 9);
  EXPECT_EQ(wf_pms->GetFocusedWidget()->wid_boxAbsolute.y1, 100);
  CButtonWidget *pwidBlank = RowOf(10);
  EXPECT_FALSE(pwidBlank->IsEnabled());
  EXPECT_TRUE(pwidBlank->wid_mtxtWidgetText.GetDisplayText().IsEmpty());
  EXPECT_EQ(std::count(vl_h.vlh_aiAsked.begin(), vl_h.vlh_aiAsked.end(), 10), 0);
  // The items do not wrap onto the blank row: page down stops at the last.
  EXPECT_TRUE(Command(MC_PAGEDOWN));
  EXPECT_EQ(FocusedItem(), 9);

  // When the count grows, the blank row's place becomes an item's row that
  // waits for its data; a shrinking count takes the rows past it away.
  vl_pvl->wid_iVirtualItemCount = 20;
  LayOut(vl_pwidRoot);
  EXPECT_EQ(Window(), Range(5, 6));
  EXPECT_TRUE(RowOf(10)->IsEnabled());
  EXPECT_EQ(vl_h.vlh_aiAsked.back(), 10);
  vl_pvl->wid_iVirtualItemCount = 3;
  LayOut(vl_pwidRoot);
  EXPECT_EQ(Window(), Range(0, 3));
}

TEST_F(VirtualList, UpOnTheFirstItemWrapsToTheLastPageAndDownOnTheLastItemToTheTop) {
  NewList(50);
  wf_pms->SetFocusedWidget(Row(0), FALSE);
  struct SStep {
    INDEX s_iCommand;
    INDEX s_iFocused, s_iFirst;
  };
  const SStep astep[] = {
    {MC_DOWN, 1, 0},
    {MC_UP, 0, 0},
    {MC_UP, 49, 45},    // the last page: items 45 to 49 and the blank row
    {MC_UP, 48, 45},
    {MC_DOWN, 49, 45},
    {MC_DOWN, 0, 0},    // past the blank row to the top
    {MC_END, 49, 45},
    {MC_HOME, 0, 0},
    {MC_PAGEDOWN, 6, 2},
    {MC_PAGEUP, 0, 0},
  };
  for (const SStep &s : astep) {
    SCOPED_TRACE(s.s_iCommand);
    EXPECT_TRUE(Command(s.s_iCommand));
    EXPECT_EQ(FocusedItem(), s.s_iFocused);
    EXPECT_EQ(vl_pvl->wid_iSelectedVirtualIndex, s.s_iFocused);
    EXPECT_EQ(vl_pvl->GetFirstIndex(), s.s_iFirst);
  }
  // Down from the last wholly visible row scrolls the next one into view.
  Command(MC_DOWN), Command(MC_DOWN), Command(MC_DOWN), Command(MC_DOWN);
  EXPECT_EQ(FocusedItem(), 4);
  Command(MC_DOWN);
  EXPECT_EQ(FocusedItem(), 5);
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 1);
  // Other commands, and commands while the focus is off the rows, go on.
  EXPECT_FALSE(vl_pvl->OnCommandPressed(MC_LEFT, 0));
  wf_pms->SetFocusedWidget(vl_pvl, FALSE);
  EXPECT_FALSE(vl_pvl->OnCommandPressed(MC_DOWN, 0));
}

TEST_F(VirtualList, ARowScrolledOutAndBackAsksForItsDataAgainAndOneThatStayedDoesNot) {
  vl_h.vlh_siMissing = {4};
  NewList(100);
  EXPECT_EQ(vl_h.vlh_aiAsked, Range(0, 6));
  CButtonWidget *apwidKept[3] = {RowOf(3), RowOf(4), RowOf(5)};
  // The row still waiting is asked again at every layout, until its data
  // is in place.
  vl_h.vlh_aiAsked.clear();
  LayOut(vl_pwidRoot);
  EXPECT_EQ(vl_h.vlh_aiAsked, std::vector<INDEX>{4});
  vl_h.vlh_siMissing.clear();
  vl_h.vlh_aiAsked.clear();
  LayOut(vl_pwidRoot);
  LayOut(vl_pwidRoot);
  EXPECT_EQ(vl_h.vlh_aiAsked, std::vector<INDEX>{4});

  // The wheel scrolls three rows each way.
  vl_h.vlh_aiAsked.clear();
  Mouse(WME_MOUSE_SCROLL_DOWN, VLT_LEFT + 50, VLT_TOP + 50);
  LayOut(vl_pwidRoot);
  EXPECT_EQ(Window(), Range(3, 6));
  EXPECT_EQ(vl_h.vlh_aiAsked, Range(6, 3));
  vl_h.vlh_aiAsked.clear();
  Mouse(WME_MOUSE_SCROLL_UP, VLT_LEFT + 50, VLT_TOP + 50);
  LayOut(vl_pwidRoot);
  EXPECT_EQ(Window(), Range(0, 6));
  EXPECT_EQ(vl_h.vlh_aiAsked, Range(0, 3));
  EXPECT_EQ(RowOf(3), apwidKept[0]);
  EXPECT_EQ(RowOf(4), apwidKept[1]);
  EXPECT_EQ(RowOf(5), apwidKept[2]);
  EXPECT_STREQ(RowOf(4)->wid_mtxtWidgetText.GetDisplayText().ConstData(), "Item 4");
  // The rows stay in order behind the list's own parts, top to bottom.
  const INDEX ctChildren = vl_pvl->wid_cwidWidgets.Count();
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(vl_pvl->wid_cwidWidgets[ctChildren - 6 + i], Row(i));
  // Above the first row the wheel stops.
  Mouse(WME_MOUSE_SCROLL_UP, VLT_LEFT + 50, VLT_TOP + 50);
  EXPECT_EQ(Window(), Range(0, 6));
}

TEST_F(VirtualList, ScrollingByOneRowMakesOneButtonAndDeletesOneAndTheKeptRowsKeepTheirMarks) {
  NewList(100);
  ASSERT_EQ(Window(), Range(0, 6));
  const IDENT idDefault(MEN_DEFAULT_WIDGET_GROUP);
  wf_pms->MarkWidgetInGroup(RowOf(2), idDefault);
  std::set<CButtonWidget *> spwidBefore;
  for (INDEX i = 0; i < 6; i++) spwidBefore.insert(Row(i));
  const INDEX ctChildren = vl_pvl->wid_cwidWidgets.Count();
  vl_pvl->ScrollBy(1);
  ASSERT_EQ(Window(), Range(1, 6));
  std::set<CButtonWidget *> spwidAfter;
  for (INDEX i = 0; i < 6; i++) spwidAfter.insert(Row(i));
  INDEX ctMade = 0;
  for (CButtonWidget *pwid : spwidAfter) ctMade += spwidBefore.count(pwid) == 0 ? 1 : 0;
  EXPECT_EQ(ctMade, 1);
  EXPECT_EQ(spwidBefore.count(RowOf(6)), 0u);
  EXPECT_EQ(vl_pvl->wid_cwidWidgets.Count(), ctChildren);
  // The kept rows are the widgets they were, the marked one still marked.
  for (INDEX i = 1; i < 6; i++) EXPECT_EQ(spwidBefore.count(RowOf(i)), 1u) << i;
  EXPECT_TRUE(RowOf(2)->IsMarked());
  EXPECT_EQ(wf_pms->GetMarkedWidget(idDefault), RowOf(2));
  // A new row is a markable button that a single click chooses; the row of
  // the selected item comes marked.
  vl_pvl->wid_iSelectedVirtualIndex = 7;
  vl_pvl->ScrollBy(2);
  ASSERT_EQ(Window(), Range(3, 6));
  EXPECT_EQ(wf_pms->GetMarkedWidget(idDefault), RowOf(7));
  EXPECT_FALSE(RowOf(6)->IsMarked());
  for (INDEX i = 0; i < 6; i++) {
    EXPECT_TRUE(Row(i)->IsMarkable()) << i;
    EXPECT_FALSE(Row(i)->wid_bDoubleClicks) << i;
  }
}

TEST_F(VirtualList, TheScrollColumnStepsPagesAndDragsTheHandleOverTheWholeRange) {
  // 100000 items, six rows: arrows of 25 at the top and the bottom of the
  // column, a track of 50 with the least handle of 20 and 30 to move in.
  NewList(100000);
  const FLOAT fColumn = VLT_LEFT + 190;
  auto Press = [&](FLOAT fY) {
    Mouse(WME_LMOUSE_DOWN, fColumn, VLT_TOP + fY);
    Mouse(WME_LMOUSE_UP, fColumn, VLT_TOP + fY);
    LayOut(vl_pwidRoot);
  };
  EXPECT_EQ(vl_pvl->wid_pwidTopArrow->wid_boxAbsolute, Box2l(175, 0, 200, 25));
  EXPECT_EQ(vl_pvl->wid_pwidBottomArrow->wid_boxAbsolute, Box2l(175, 75, 200, 100));
  Press(90);  // the bottom arrow
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 1);
  Press(10);  // the top arrow
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 0);
  Press(10);
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 0);
  Press(60);  // below the handle
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 6);
  menRefillVirtualList(vl_pvl, 50000);  // the handle at 15 in the track
  Press(25 + 10);                       // above it
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 49994);
  // A press in the rows' part does not scroll.
  menRefillVirtualList(vl_pvl, 0);
  Mouse(WME_LMOUSE_DOWN, VLT_LEFT + 100, VLT_TOP + 90);
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 0);

  // Grabbed 5 pixels below its top, the handle follows the pointer.
  Mouse(WME_LMOUSE_DOWN, fColumn, VLT_TOP + 25 + 5);
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), vl_pvl);
  struct SDrag {
    FLOAT d_fY;
    INDEX d_iFirst, d_iPixelOffset;
  };
  const SDrag adrag[] = {
    {25 + 5 + 15, 49997, 1},   // half the free length: half the range
    {25 + 5 + 30, 99995, 0},   // the end of the track: the last page
    {400, 99995, 0},           // beyond it, pinned
    {-400, 0, 0},              // above the track, pinned
  };
  for (const SDrag &d : adrag) {
    Mouse(WME_MOUSE_MOVE, fColumn + 100, VLT_TOP + d.d_fY);
    EXPECT_EQ(vl_pvl->GetFirstIndex(), d.d_iFirst) << d.d_fY;
    EXPECT_EQ(vl_pvl->wid_iScrollRenderPixelOffset, d.d_iPixelOffset) << d.d_fY;
  }
  Mouse(WME_MOUSE_MOVE, fColumn, VLT_TOP + 25 + 5 + 15);
  Mouse(WME_LMOUSE_UP, fColumn, VLT_TOP + 25 + 5 + 15);
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  EXPECT_EQ(vl_pvl->wid_iScrollRenderPixelOffset, 0);
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 49997);
  // Without the capture a move scrolls nothing.
  Mouse(WME_MOUSE_MOVE, fColumn, VLT_TOP + 60);
  EXPECT_EQ(vl_pvl->GetFirstIndex(), 49997);
}

TEST_F(VirtualList, AHandleWithNoFreeTrackDoesNotDrag) {
  struct SCase {
    FLOAT c_fHeight;
    INDEX c_iLeastHandle;
  };
  // A list as high as its two arrows (no track at all), and one whose least
  // handle is longer than its track.
  const SCase acase[] = {{50, 20}, {100, 1000}};
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.c_fHeight);
    NewList(1000, c.c_fHeight);
    vl_pvl->wid_iScrollbarHandleMinSize = c.c_iLeastHandle;
    menRefillVirtualList(vl_pvl, 10);
    Mouse(WME_LMOUSE_DOWN, VLT_LEFT + 190, VLT_TOP + 25);
    for (FLOAT fY : {0.0f, 40.0f, 400.0f}) Mouse(WME_MOUSE_MOVE, VLT_LEFT + 190, VLT_TOP + fY);
    EXPECT_EQ(vl_pvl->GetFirstIndex(), 10);
    Mouse(WME_LMOUSE_UP, VLT_LEFT + 190, VLT_TOP + 25);
    EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
    delete vl_pvl;
  }
}

TEST_F(VirtualList, RowsWithoutHeightCountOneRowAPage) {
  NewList(10, 100, 0);
  EXPECT_EQ(Window(), Range(0, 1));
  wf_pms->SetFocusedWidget(Row(0), FALSE);
  EXPECT_TRUE(Command(MC_DOWN));
  EXPECT_EQ(FocusedItem(), 1);
  EXPECT_EQ(Window(), Range(1, 1));
  EXPECT_TRUE(Command(MC_PAGEDOWN));
  EXPECT_EQ(FocusedItem(), 2);
  EXPECT_EQ(Window(), Range(2, 1));
  Mouse(WME_MOUSE_SCROLL_DOWN, VLT_LEFT + 50, VLT_TOP + 50);
  EXPECT_EQ(Window(), Range(5, 1));
  wf_pms->SetFocusedWidget(Row(0), FALSE);
  EXPECT_TRUE(Command(MC_END));
  EXPECT_EQ(Window(), Range(9, 1));
  EXPECT_EQ(FocusedItem(), 9);
}

// Quads placed on the canvas: the device's positions are its draw port's.
class CVirtualListQuads : public CHudQuadDevice {
public:
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    const size_t ctWas = hqd_ahq.size();
    CHudQuadDevice::DrawPrimitives(gp, ct, iFirst);
    if (hqd_ahq.size() == ctWas || gd_pdpCurrent == nullptr) return;
    Box2f &box = hqd_ahq.back().hq_box;
    const FLOAT fX = (FLOAT)gd_pdpCurrent->dp_slFullLeft, fY = (FLOAT)gd_pdpCurrent->dp_slFullTop;
    box = Box2f(box.x0 + fX, box.y0 + fY, box.x1 + fX, box.y1 + fY);
  }
};

// The list drawn on a recording device, with a palette whose images are
// told apart by their textures.
class VirtualListDrawing : public VirtualList {
protected:
  CVirtualListQuads vld_vlq;
  GfxTestCanvas vld_pcv;
  CGfxDevice *vld_pgdWas = nullptr;
  Ptr<CMenuPalette> vld_pmpWas;
  std::vector<Ptr<CStaticTexture>> vld_aptx;
  CStaticTexture *vld_ptxFill = nullptr, *vld_ptxBorder = nullptr, *vld_ptxUp = nullptr, *vld_ptxDown = nullptr;
  CStaticTexture *vld_ptxSpinner = nullptr;

  void SetUp() override {
    VirtualList::SetUp();
    vld_pgdWas = gfx_pGfxDevice;
    vld_pcv = gfxTestMakeCurrentWithCanvas(vld_vlq);
    vld_pmpWas = menGetMenuPalette();
    Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    vld_ptxFill = NewTexture(), vld_ptxBorder = NewTexture(), vld_ptxUp = NewTexture(), vld_ptxDown = NewTexture();
    vld_ptxSpinner = NewTexture();
    pmp->mp_pimWidgetFill = new (mdTypeOf<CImageMatrix>()) CImageMatrix(vld_ptxFill);
    pmp->mp_pimWidgetBorder = new (mdTypeOf<CImageMatrix>()) CImageMatrix(vld_ptxBorder);
    pmp->mp_pimScrollBarArrowUp = new (mdTypeOf<CImageMatrix>()) CImageMatrix(vld_ptxUp);
    pmp->mp_pimScrollBarArrowDown = new (mdTypeOf<CImageMatrix>()) CImageMatrix(vld_ptxDown);
    pmp->mp_ptxInfiniteProgressBar = vld_ptxSpinner;
    menSetMenuPalette(pmp.Get());
  }
  void TearDown() override {
    menSetMenuPalette(vld_pmpWas.Get());
    vld_pmpWas = nullptr;
    // The tree goes before the textures it draws.
    delete wf_pms->ms_pwidRoot;
    wf_pms->ms_pwidRoot = nullptr;
    vld_aptx.clear();
    vld_vlq.SetDrawPort(nullptr, 0);
    vld_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = vld_pgdWas;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    VirtualList::TearDown();
  }
  CStaticTexture *NewTexture(void) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(16, 16, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = vld_vlq.CreateTexture(16, 16, 1, FALSE, GFX_RGBA8);
    vld_aptx.push_back(ptx);
    return ptx.Get();
  }
  // The boxes of the quads drawn with the texture, in order, after a fresh
  // draw of the screen.
  std::vector<Box2f> Drawn(const CStaticTexture *ptx) const {
    std::vector<Box2f> abox;
    for (const SHudQuad &hq : vld_vlq.hqd_ahq) {
      if (hq.hq_iTexture == ptx->tx_iGfxTexture) abox.push_back(hq.hq_box);
    }
    return abox;
  }
  void Draw(void) {
    vld_vlq.hqd_ahq.clear();
    widRenderRoot(vl_pwidRoot, vld_pcv->cv_pdpDrawPort);
  }
};

TEST_F(VirtualListDrawing, TheColumnDrawsItsTrackBetweenTheArrowsAndAHandleOfAtLeastTwentyPixels) {
  // At (100, 50), 200 x 100: the column from x 275, the track from y 75 to
  // 125 between the arrows.
  NewList(100000);
  Draw();
  EXPECT_EQ(Drawn(vld_ptxFill), std::vector<Box2f>{Box2f(275, 75, 300, 95)});
  const std::vector<Box2f> aboxBorders = Drawn(vld_ptxBorder);
  EXPECT_EQ(std::count(aboxBorders.begin(), aboxBorders.end(), Box2f(275, 75, 300, 125)), 1);
  EXPECT_EQ(Drawn(vld_ptxUp), std::vector<Box2f>{Box2f(275, 50, 300, 75)});
  EXPECT_EQ(Drawn(vld_ptxDown), std::vector<Box2f>{Box2f(275, 125, 300, 150)});
  EXPECT_FALSE(vl_pvl->wid_pwidTopArrow->IsEnabled());
  EXPECT_TRUE(vl_pvl->wid_pwidBottomArrow->IsEnabled());
  // At the end the handle sits at the track's bottom; the bottom arrow is
  // the greyed one.
  menRefillVirtualList(vl_pvl, 100000);
  LayOut(vl_pwidRoot);
  Draw();
  EXPECT_EQ(vl_pvl->GetLastIndex(), 100000);
  EXPECT_EQ(Drawn(vld_ptxFill), std::vector<Box2f>{Box2f(275, 105, 300, 125)});
  EXPECT_TRUE(vl_pvl->wid_pwidTopArrow->IsEnabled());
  EXPECT_FALSE(vl_pvl->wid_pwidBottomArrow->IsEnabled());
  // While dragged, the handle is where the pointer put it, between two
  // rows' places.
  menRefillVirtualList(vl_pvl, 0);
  Mouse(WME_LMOUSE_DOWN, 290, 75 + 5);
  Mouse(WME_MOUSE_MOVE, 290, 75 + 5 + 15);
  Draw();
  EXPECT_EQ(Drawn(vld_ptxFill), std::vector<Box2f>{Box2f(275, 90, 300, 110)});
  Mouse(WME_LMOUSE_UP, 290, 90);

  // A list whose rows fit draws no column: its rows take the whole width.
  vl_pvl->wid_iVirtualItemCount = 3;
  LayOut(vl_pwidRoot);
  Draw();
  EXPECT_TRUE(Drawn(vld_ptxFill).empty());
  EXPECT_TRUE(Drawn(vld_ptxUp).empty());
  EXPECT_FALSE(vl_pvl->wid_pwidTopArrow->IsVisible());
  EXPECT_EQ(Row(0)->wid_boxAbsolute.x1, 200);
}

TEST_F(VirtualListDrawing, ASpinnerTurnsOnEveryRowWaitingForDataEachAStepOnFromTheOneAbove) {
  vl_h.vlh_siMissing = {1, 2, 3};
  NewList(10);
  Draw();
  // A square of the row's height at the middle of the row, turned by 100 ms
  // of the spinner's turn a second per item: 0, 30, 60 and 90 degrees for
  // items 0 to 3.
  const std::vector<Box2f> abox = Drawn(vld_ptxSpinner);
  ASSERT_EQ(abox.size(), 3u);
  const FLOAT fTurned = 20.0f * (std::cos(0.5235988f) + std::sin(0.5235988f));
  const FLOAT afWidth[3] = {fTurned, fTurned, 20.0f};
  for (INDEX i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR((abox[i].x0 + abox[i].x1) / 2, VLT_LEFT + 87.5f, 0.01f);
    EXPECT_NEAR((abox[i].y0 + abox[i].y1) / 2, VLT_TOP + 20 * (i + 1) + 10, 0.01f);
    EXPECT_NEAR(abox[i].x1 - abox[i].x0, afWidth[i], 0.01f);
  }
  EXPECT_FALSE(vl_pvl->wid_pipInfProgress->IsVisible());
  // Frames later the spinners have turned on together, out of step still.
  SetSecondsAfter(Now(), 0.1);
  LayOut(vl_pwidRoot);
  Draw();
  ASSERT_EQ(Drawn(vld_ptxSpinner).size(), 3u);
  EXPECT_NEAR(Drawn(vld_ptxSpinner)[2].x1 - Drawn(vld_ptxSpinner)[2].x0, fTurned, 0.01f);
  SetSecondsAfter(Now(), -0.1);

  // Once the data is in place the rows are drawn without; the blank row
  // never has one.
  vl_h.vlh_siMissing.clear();
  LayOut(vl_pwidRoot);
  Draw();
  EXPECT_TRUE(Drawn(vld_ptxSpinner).empty());
  // Scrolled to the end: item 5 kept its row and its data, 6 to 9 wait.
  vl_h.vlh_siMissing = {5, 6, 7, 8, 9, 10};
  menRefillVirtualList(vl_pvl, 5);
  LayOut(vl_pwidRoot);
  Draw();
  ASSERT_EQ(vl_pvl->GetLastIndex(), 10);
  EXPECT_EQ(Drawn(vld_ptxSpinner).size(), 4u);
}

}  // namespace
