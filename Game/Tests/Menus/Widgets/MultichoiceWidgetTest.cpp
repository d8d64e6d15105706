// The multi-choice row: steps that wrap, a value none of the choices shows
// the invalid-item text, a grayed or empty row opens nothing, and the
// drop-down lists the choices and writes the one taken back.
#include "Game/Tests/Menus/Widgets/OptionWidgetsTestSupport.h"
#include "Game/Tests/Menus/Widgets/WidgetReflectionSupport.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Screens/MultichoiceMenu.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Rendering/SimpleDrawing.h"

using namespace owt;

namespace {

// Builds choice rows in two kinds: free rows, whose state is wid_iSelectedItem over wid_amiItems,
// and rows linked to owt_iTestDetail, whose choice follows from the variable's value. The tests
// send commands or mouse events to a row, then compare the variable, the text on its child button,
// the changes logged by Screen() and the top of the screen stack. An open list is a screen of its
// own above wf_pms, so wf_pms on top means that no list is open.
class MultichoiceWidget : public OptionWidgetFixture {
protected:
  // 400 x 40 pixels at the top left; the value from x 200.
  CMultichoiceWidget *NewMultichoice(void) { return NewRow<CMultichoiceWidget>(Box2f(0, 0, 400, 40), "Detail"); }
  // Linked to owt_iTestDetail with the options Low 0, Medium 1, High 2.
  CMultichoiceWidget *NewLinkedMultichoice(void) {
    CMultichoiceWidget *pmcw = NewMultichoice();
    Link(pmcw, "owt_iTestDetail");
    pmcw->wid_pwclCvarLink->wcl_pwcocOptions = new CWidgetCvarOptionCollection;
    const char *astrNames[] = {"RORUMenu.Low=Low", "RORUMenu.Medium=Medium", "RORUMenu.High=High"};
    for (INDEX i = 0; i < 3; i++) {
      // Push returns a reference into the collection, so the option is filled in completely before
      // the next Push.
      CWidgetCvarOption &wco = pmcw->wid_pwclCvarLink->wcl_pwcocOptions->wcoc_awcoItems.Push();
      wco.wco_strName = astrNames[i];
      // The values are the texts "0", "1" and "2"; a variable holding 1 therefore matches the
      // second option, Medium.
      wco.wco_strValue = CString::PrintF("%1", i);
    }
    // Laying out here gives the row its boxes, so tests can click it or render it into
    // wid_boxAbsolute at once.
    LayOutTree(pmcw);
    return pmcw;
  }
  // Appends texts without values and leaves the selection alone; a test that needs a current
  // choice sets wid_iSelectedItem itself.
  static void AddItems(CMultichoiceWidget *pmcw, std::initializer_list<const char *> astr) {
    for (const char *str : astr) pmcw->wid_amiItems.Push().mci_strText = str;
  }
  // Reads the text from the child button after a fresh layout, because tests change the variable
  // or the selection directly and call this with no other update in between.
  static CString Shown(CMultichoiceWidget *pmcw) {
    LayOutTree(pmcw);
    return pmcw->wid_pbwChoice->wid_mtxtWidgetText.GetDisplayText();
  }
  // Null when the top screen is of another class, such as wf_pms, so the result also tells whether
  // a list is open.
  CMSMultichoiceMenu *Popup(void) { return dynamic_cast<CMSMultichoiceMenu *>(menGetScreenStack().mss_pmsTop); }
};

TEST_F(MultichoiceWidget, AValueThatIsNoneOfTheChoicesShowsCustomAndTheNextStepTakesTheFirst) {
  for (INDEX iCommand : {MC_RIGHT, MC_LEFT}) {
    CMultichoiceWidget *pmcw = NewLinkedMultichoice();
    EXPECT_STREQ(Shown(pmcw), "Medium");
    // 7 equals none of the option values 0 to 2, so there is no current choice and the index is
    // -1.
    owt_iTestDetail = 7;
    EXPECT_EQ(pmcw->GetCurrentChoice(), -1);
    EXPECT_STREQ(Shown(pmcw), "Custom");
    Screen().os_astrChanges.clear();
    // From -1 both directions land on item 0. Plain wrapping to the left would end on the last
    // option, which is why both commands are tried.
    EXPECT_TRUE(pmcw->OnCommandPressed(iCommand, 0));
    EXPECT_EQ(owt_iTestDetail, 0) << iCommand;
    EXPECT_EQ(pmcw->wid_iSelectedItem, 0);
    EXPECT_STREQ(Shown(pmcw), "Low");
    // The variable has its new value when the handler runs.
    EXPECT_EQ(Screen().os_astrChanges, std::vector<std::string>{"Detail 0"});
    // The next pass makes a new row on the same variable and expects Medium first, so the value
    // goes back to 1.
    owt_iTestDetail = 1;
  }
}

TEST_F(MultichoiceWidget, StepsWrapAtBothEnds) {
  CMultichoiceWidget *pmcw = NewMultichoice();
  AddItems(pmcw, {"A", "B", "C"});
  // With three items, 2 steps right to 0 and 0 steps left to 2. The last two cases start outside 0
  // to 2: both -1 to the left and 5 to the right restart at 0.
  const struct {
    INDEX iFrom;
    INDEX iCommand;
    INDEX iTo;
  } acases[] = {
    {2, MC_RIGHT, 0}, {0, MC_LEFT, 2}, {1, MC_RIGHT, 2}, {1, MC_LEFT, 0}, {-1, MC_LEFT, 0}, {5, MC_RIGHT, 0},
  };
  for (const auto &c : acases) {
    pmcw->wid_iSelectedItem = c.iFrom;
    pmcw->OnCommandPressed(c.iCommand, 0);
    EXPECT_EQ(pmcw->wid_iSelectedItem, c.iTo) << c.iFrom << " " << c.iCommand;
  }
  // Linked: right on the last option wraps to the first, in the variable.
  CMultichoiceWidget *pmcwLinked = NewLinkedMultichoice();
  // Set behind the row's back, with no layout before the step. A step from an index remembered as
  // 1 would end on 2; the expected 0 requires starting from the variable.
  owt_iTestDetail = 2;
  pmcwLinked->OnCommandPressed(MC_RIGHT, 0);
  EXPECT_EQ(owt_iTestDetail, 0);
  pmcwLinked->OnCommandPressed(MC_LEFT, 0);
  EXPECT_EQ(owt_iTestDetail, 2);
  // FALSE reports up and down as not handled by the row, unlike left and right.
  EXPECT_FALSE(pmcw->OnCommandPressed(MC_UP, 0));
  EXPECT_FALSE(pmcw->OnCommandPressed(MC_DOWN, 0));
}

TEST_F(MultichoiceWidget, WithoutChoicesNothingStepsOrOpensAndTheInvalidTextShows) {
  CMultichoiceWidget *pmcw = NewMultichoice();
  pmcw->wid_bParenthesized = TRUE;
  // The commands count as handled even though there is nothing to step through or open.
  for (INDEX iCommand : {MC_LEFT, MC_RIGHT, MC_OK}) EXPECT_TRUE(pmcw->OnCommandPressed(iCommand, 0));
  // x 300 lies in the value area, which spans 200 to 400, so this is a click that opens the list
  // on a row with choices.
  CWidget::DeliverMouseEvent(pmcw, WME_LMOUSE_DOWN, Vector2f(300, 20));
  EXPECT_EQ(pmcw->GetCurrentChoice(), -1);
  EXPECT_EQ(menGetScreenStack().mss_pmsTop, wf_pms);
  EXPECT_TRUE(Screen().os_astrChanges.empty());
  EXPECT_STREQ(Shown(pmcw), "(Custom)");
  // With a choice the parentheses hold it.
  AddItems(pmcw, {"RORUMenu.Hard=Hard"});
  pmcw->wid_iSelectedItem = 0;
  EXPECT_STREQ(Shown(pmcw), "(Hard)");
}

TEST_F(MultichoiceWidget, AGrayedRowShowsAGrayedValueAndOpensNoPopup) {
  CMultichoiceWidget *pmcw = NewLinkedMultichoice();
  pmcw->Gray();
  EXPECT_STREQ(Shown(pmcw), "Medium");
  // The button's state is checked after a layout, here the one inside Shown and further down an
  // explicit one after Ungray.
  EXPECT_FALSE(pmcw->wid_pbwChoice->IsEnabled());
  EXPECT_FALSE(pmcw->wid_pbwChoice->IsFocusable());
  EXPECT_TRUE(pmcw->OnCommandPressed(MC_OK, 0));
  pmcw->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(300, 20));
  EXPECT_EQ(menGetScreenStack().mss_pmsTop, wf_pms);
  pmcw->Ungray();
  LayOutTree(pmcw);
  EXPECT_TRUE(pmcw->wid_pbwChoice->IsEnabled());
  // The same click as above, so the gray state alone accounts for the different outcome.
  pmcw->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(300, 20));
  EXPECT_NE(Popup(), nullptr);
}

TEST_F(MultichoiceWidget, ThePopupListsTheChoicesUnderTheValueAndWritesTheOneTakenBack) {
  CMultichoiceWidget *pmcw = NewLinkedMultichoice();
  pmcw->wid_fPopupItemHeight = 20.0f;
  // The command is sent to the screen, not the row, so the row needs the focus to receive it.
  wf_pms->SetFocusedWidget(pmcw, FALSE);
  EXPECT_TRUE(wf_pms->DispatchEvent(MC_OK, 0));
  CMSMultichoiceMenu *pmcm = Popup();
  ASSERT_NE(pmcm, nullptr);
  // Owner and popup refer to each other while the list is open; the row's side must be empty again
  // after closing.
  EXPECT_EQ(pmcm->GetOwner(), pmcw);
  EXPECT_EQ(pmcw->GetOpenPopup(), pmcm);
  ASSERT_EQ(pmcm->GetRowCount(), 3);
  // The widest text measures at the row's font size, 40: "Medium" is 120.
  EXPECT_STREQ(pmcm->mcm_strWidestText, "Medium");
  EXPECT_FLOAT_EQ(pmcm->mcm_fWidestText, 120.0f);
  EXPECT_EQ(pmcm->mcm_fListItemHeight, 20.0f);
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(pmcm->GetRow(i)->wid_idIdentifier, IDENT("listItem")) << i;
  EXPECT_STREQ(static_cast<CButtonWidget *>(pmcm->GetRow(2))->GetTitleText(), "High");
  // The current choice has the focus; the list hangs under the value area,
  // as wide as the widest text and its margins or the value, whichever is
  // more.
  EXPECT_EQ(pmcm->GetFocusedWidget(), pmcm->GetRow(1));
  // The size has to be set before the layout, which decides from it where the list fits.
  pmcm->ms_vClientSize = Vector2l(640, 480);
  pmcm->LayoutRoot();
  // Three rows of 20 make the list 60 high, from 40 to 100. Row 2 starts at 40 + 2 x 20 = 80 and
  // is inset by 16 on both sides. The widest text with these margins takes 120 + 32 = 152, less
  // than the value's 200, so the list is 200 wide.
  EXPECT_EQ(widGetScreenBox(pmcm->GetListHolder()), Box2l(200, 40, 400, 100));
  EXPECT_EQ(widGetScreenBox(pmcm->GetRow(2)), Box2l(216, 80, 384, 100));

  // Down twice wraps to the first; OK takes it.
  EXPECT_TRUE(pmcm->DispatchEvent(MC_DOWN, 0));
  EXPECT_TRUE(pmcm->DispatchEvent(MC_DOWN, 0));
  EXPECT_EQ(pmcm->GetFocusedWidget(), pmcm->GetRow(0));
  EXPECT_TRUE(pmcm->DispatchEvent(MC_OK, 0));
  EXPECT_EQ(menGetScreenStack().mss_pmsTop, wf_pms);
  EXPECT_EQ(pmcw->GetOpenPopup(), nullptr);
  EXPECT_EQ(owt_iTestDetail, 0);
  EXPECT_EQ(Screen().os_astrChanges, std::vector<std::string>{"Detail 0"});

  // Back closes it unchanged.
  pmcw->OpenPopup();
  ASSERT_NE(Popup(), nullptr);
  // The log still holds the one change from the OK above, so leaving with back must add none.
  EXPECT_TRUE(Popup()->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetScreenStack().mss_pmsTop, wf_pms);
  EXPECT_EQ(owt_iTestDetail, 0);
  EXPECT_EQ(Screen().os_astrChanges.size(), 1u);
}

TEST_F(MultichoiceWidget, ALowRowDropsItsListAboveTheValue) {
  CMultichoiceWidget *pmcw = NewRow<CMultichoiceWidget>(Box2f(0, 400, 400, 440), "Detail");
  AddItems(pmcw, {"A", "B", "C", "D"});
  pmcw->wid_iSelectedItem = 3;
  pmcw->OpenPopup();
  CMSMultichoiceMenu *pmcm = Popup();
  ASSERT_NE(pmcm, nullptr);
  EXPECT_EQ(pmcm->GetFocusedWidget(), pmcm->GetRow(3));
  pmcm->ms_vClientSize = Vector2l(640, 480);
  pmcm->LayoutRoot();
  // Four rows of 30 do not fit the 40 pixels below.
  EXPECT_EQ(widGetScreenBox(pmcm->GetListHolder()), Box2l(200, 280, 400, 400));
}

TEST_F(MultichoiceWidget, ALongListScrollsToTheRowTheKeysReachAndByTheWheel) {
  CMultichoiceWidget *pmcw = NewMultichoice();
  for (INDEX i = 0; i < 20; i++) pmcw->wid_amiItems.Push().mci_strText = CString::PrintF("%1", i);
  pmcw->OpenPopup();
  CMSMultichoiceMenu *pmcm = Popup();
  ASSERT_NE(pmcm, nullptr);
  pmcm->ms_vClientSize = Vector2l(640, 480);
  // Lays out before reading, since a scroll or focus change shows in the row's box after the next
  // layout.
  auto RowTop = [&](INDEX iRow) {
    pmcm->LayoutRoot();
    return widGetScreenBox(pmcm->GetRow(iRow)).y0;
  };
  // Twenty rows of 30 under y 40: 440 pixels show, 160 are scrolled.
  EXPECT_EQ(RowTop(0), 40);
  // The row sits at the top of the screen with no room above, so the list stays below and is cut
  // at the client height of 480.
  EXPECT_EQ(widGetScreenBox(pmcm->GetListHolder()), Box2l(200, 40, 400, 480));
  pmcm->DispatchEvent(MC_UP, 0);  // wraps to the last
  // Unscrolled, row 19 starts at 40 + 19 x 30 = 610; scrolled by the full 160 it starts at 450 and
  // ends at 480.
  EXPECT_EQ(RowTop(19), 450);
  // Each case continues from the scroll position left by the one before. A wheel step moves 90
  // pixels, three rows, and stops at the ends: the scroll goes 160, 70, 0, 90, 160, 160. The
  // second step up thus gives 610 instead of 630.
  const struct {
    INDEX iEvent;
    SLONG slTopOfLast;
  } acases[] = {
    {WME_MOUSE_SCROLL_UP, 540}, {WME_MOUSE_SCROLL_UP, 610}, {WME_MOUSE_SCROLL_DOWN, 520},
    {WME_MOUSE_SCROLL_DOWN, 450}, {WME_MOUSE_SCROLL_DOWN, 450},
  };
  for (const auto &c : acases) {
    pmcm->OnMouseEvent(c.iEvent);
    EXPECT_EQ(RowTop(19), c.slTopOfLast) << c.iEvent;
  }
}

// Keeps the size of every quad drawn without a texture, with its colour.
class CJoinQuadDevice : public CRecordingDevice {
public:
  std::vector<std::pair<Vector2f, COLOR>> jqd_aQuads;
  // Positions of the latest upload, copied out of the caller's memory because the draw call that
  // uses them comes later.
  std::vector<Vector3f> jqd_avPos;
  COLOR jqd_col = 0;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT3) {
      // slSize counts bytes, so it is divided by the vector's size: four corners of three floats
      // are 48 / 12 = 4 entries.
      jqd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    // Keeps the first vertex's colour for the whole quad; the size check prevents reading from an
    // empty stream.
    if (iStream == GFU_SSI_COL && gut == GFX_COLOR && slSize >= (SLONG)sizeof(COLOR)) jqd_col = *(const COLOR *)pv;
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    // Batches of several quads are passed over, as are draws whose last position upload was not
    // exactly four corners.
    if (gp != GFX_QUADS || ct != 1 || jqd_avPos.size() != 4) return;
    // Corners 0 and 2 lie diagonally opposite, so their differences are width and height; the
    // absolute value makes the corner order irrelevant.
    const Vector3f &v0 = jqd_avPos[0], &v2 = jqd_avPos[2];
    jqd_aQuads.emplace_back(Vector2f(std::fabs(v2.x - v0.x), std::fabs(v2.y - v0.y)), jqd_col);
  }
};

TEST_F(MultichoiceWidget, WhileThePopupIsOpenTheValueIsJoinedToItsList) {
  // Kept so that the fixture's device can be put back: jqd is a local and must not stay the global
  // device after the test.
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  CJoinQuadDevice jqd;
  GfxTestCanvas pcv = gfxTestMakeCurrentWithCanvas(jqd);
  CMultichoiceWidget *pmcw = NewLinkedMultichoice();
  pmcw->wid_fPopupItemHeight = 20.0f;
  auto DrawnSizes = [&](void) {
    // Emptied per call, so a result covers a single rendering of the row.
    jqd.jqd_aQuads.clear();
    CDrawPort dp;
    pcv->cv_pdpDrawPort->GetSubDrawPort(dp, pmcw->wid_boxAbsolute);
    pmcw->Render(&dp);
    std::vector<Vector2f> av;
    for (const auto &q : jqd.jqd_aQuads) av.push_back(q.first);
    return av;
  };
  EXPECT_TRUE(DrawnSizes().empty());
  pmcw->OpenPopup();
  ASSERT_NE(Popup(), nullptr);
  // The joined quad's height depends on the list's box, which this layout sets.
  Popup()->LayoutRoot();
  // The value area (200, 0)-(400, 40) and the list (200, 40)-(400, 100).
  EXPECT_EQ(DrawnSizes(), std::vector<Vector2f>{Vector2f(200, 100)});
  Popup()->Close(0);
  EXPECT_TRUE(DrawnSizes().empty());
  // The device lets go of the canvas's draw port before the canvas is destroyed; the global
  // device, API and capabilities follow once nothing here draws any more.
  jqd.SetDrawPort(nullptr, 0);
  pcv.reset();
  gfxClearDrawPortStack();
  GfxTestForgetTables();
  gfx_pGfxDevice = pgdWas;
  gfx_gaCurrentAPI = GFX_API_NULL;
  gfx_ulCapabilities = 0;
}

TEST_F(MultichoiceWidget, ACaptionTooLongForItsAreaShrinksInStepsOfOnePercent) {
  CMenuText mtxt;
  mtxt.mtxt_idFontTemplate = IDENT("OptionTest");
  // Ten characters, each half the size wide: at 40 they take 200 pixels.
  const struct {
    FLOAT fAreaWidth;
    FLOAT fAreaHeight;
    FLOAT fSize;
  } acases[] = {{100.0f, 40.0f, 19.6f}, {300.0f, 40.0f, 40.0f}, {300.0f, 30.0f, 30.0f}, {0.0f, 40.0f, 0.0f}};
  for (const auto &c : acases) {
    const SOptionCaption oc = widFitOptionCaption(mtxt, "ABCDEFGHIJ", Box2f(0, 0, c.fAreaWidth, c.fAreaHeight), 40.0f);
    EXPECT_NEAR(oc.oc_fSize, c.fSize, 1e-4f) << c.fAreaWidth << " x " << c.fAreaHeight;
  }
  // Right aligned, it ends at the area's right edge.
  mtxt.mtxt_taTextAlignH = GFU_TEXTALIGN_RIGHT;
  const SOptionCaption oc = widFitOptionCaption(mtxt, "ABCD", Box2f(10, 0, 210, 40), 40.0f);
  // Four characters at 40 take 4 x 20 = 80 pixels, so the text starts at 210 - 80 = 130, measured
  // from the same origin as the area.
  EXPECT_FLOAT_EQ(oc.oc_fLeft, 130.0f);
  EXPECT_FLOAT_EQ(oc.oc_fWidth, 80.0f);
  EXPECT_FLOAT_EQ(owf_fi.GetSize(FNT_ABSOLUTE), 10.0f);  // restored
}

// The list lines its rows up through these members, found by name and type.
TEST_F(MultichoiceWidget, TheOptionRowsAreReflectedInOrder) {
  // Each entry is a member's name and type. Whole lists are compared, so a renamed, retyped,
  // moved, added or removed member fails.
  const struct {
    CDataType *pdt;
    std::vector<std::string> astrMembers;
  } acases[] = {
    {mdTypeOf<CMultichoiceWidget>(),
     {"wid_mtxtWidgetText CMenuText", "wid_strInvalidItem CString", "wid_fSeparatorStart FLOAT",
      "wid_fSeparatorEnd FLOAT", "wid_iSelectedItem INDEX", "wid_amiItems CStaticStackArray<CMultichoiceItem>",
      "wid_fFontSize FLOAT", "wid_fDropdownTextMargin FLOAT", "wid_pmsPopup Handle<CMenuScreen>",
      "wid_pbwChoice CButtonWidget*", "wid_fPopupItemHeight FLOAT"}},
    {mdTypeOf<CSliderWidget>(),
     {"wid_mtxtWidgetText CMenuText", "wid_pimFill Ptr<CImageMatrix>", "wid_pimBorder Ptr<CImageMatrix>",
      "wid_fValue FLOAT", "wid_fStep FLOAT", "wid_fMinValue FLOAT", "wid_fMaxValue FLOAT", "wid_boxText Box2f",
      "wid_boxSlider Box2f", "wid_fFontSize FLOAT"}},
    {mdTypeOf<CCheckboxWidget>(),
     {"wid_mtxtWidgetText CMenuText", "wid_pimFill Ptr<CImageMatrix>", "wid_pimBorder Ptr<CImageMatrix>",
      "wid_fSeparatorStart FLOAT", "wid_fSeparatorEnd FLOAT", "wid_fFontSize FLOAT", "wid_bChecked BOOL"}},
  };
  for (const auto &c : acases) EXPECT_EQ(wrs::ReflectedMembers(c.pdt), c.astrMembers) << c.pdt->GetNameText();
  // Must keep the order of acases, because the loop below pairs the two by index.
  std::unique_ptr<CWidget> apwid[] = {std::make_unique<CMultichoiceWidget>(), std::make_unique<CSliderWidget>(),
                                      std::make_unique<CCheckboxWidget>()};
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(apwid[i]->mdGetDataType(), acases[i].pdt);
    // Every row takes the focus.
    EXPECT_TRUE(apwid[i]->IsFocusable()) << i;
  }
  EXPECT_EQ(menFindScreenClass("CMSMultichoiceMenu"), mdTypeOf<CMSMultichoiceMenu>());
}

TEST_F(MultichoiceWidget, AnItemAddedWithItsValueGivesThatValueBackAndNoneOutsideTheItems) {
  CMultichoiceWidget *pmcw = NewMultichoice();
  pmcw->AddItem("RORUMenu.Easy=Easy", "1");
  // The value contains a semicolon and an equals sign to show that it is not split, whereas the
  // text is shown from after its equals sign.
  pmcw->AddItem("RORUMenu.Hard=Hard", "hard;=x");
  // Null text and value still add an item; its value reads back as empty.
  pmcw->AddItem(nullptr, nullptr);
  ASSERT_EQ(pmcw->wid_amiItems.Count(), 3);
  EXPECT_STREQ(pmcw->wid_amiItems[1].mci_strText, "RORUMenu.Hard=Hard");
  EXPECT_EQ(pmcw->wid_amiItems[1].mci_ptxImage.Get(), nullptr);
  EXPECT_STREQ(pmcw->GetItemValue(0), "1");
  EXPECT_STREQ(pmcw->GetItemValue(1), "hard;=x");  // kept whole
  EXPECT_STREQ(pmcw->GetItemValue(2), "");
  // The display text is what the row shows.
  pmcw->wid_iSelectedItem = 1;
  EXPECT_STREQ(Shown(pmcw), "Hard");
  // A guard site reports once until rearmed, so earlier trips must not hide this one.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i : {-1, 3, 1000}) EXPECT_STREQ(pmcw->GetItemValue(i), "") << i;
  // Three bad indexes, with 3 the first past the end, pass through one site and add a single
  // report.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The value is part of the reflected item.
  EXPECT_EQ(wrs::ReflectedMembers(mdTypeOf<CMultichoiceItem>()),
            (std::vector<std::string>{"mci_strText CString", "mci_ptxImage Ptr<CTexture>", "mci_strValue CString"}));
}

}  // namespace
