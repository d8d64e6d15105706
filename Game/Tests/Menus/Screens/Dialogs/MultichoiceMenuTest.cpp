// The drop-down of a multi-choice row: where its list opens, when a click
// takes its value, how it closes and what it draws.
#include "Game/Tests/Menus/Widgets/OptionWidgetsTestSupport.h"
#include "Game/Menus/Screens/Dialogs/MultichoiceMenu.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <cmath>

using namespace owt;

namespace {

// Opens the menu over a row built for each case. mm_pmcw is the row that the latest Open made, and
// tests read the chosen value from it.
class MultichoiceMenu : public OptionDrawingFixture {
protected:
  // A row of the box with the values "0", "1", ... and its menu opened over
  // a 640 x 480 client at scale 1, laid out once.
  CMSMultichoiceMenu *Open(const Box2f &boxRow, INDEX ctValues, FLOAT fRowHeight) {
    mm_pmcw = NewRow<CMultichoiceWidget>(boxRow, "Detail");
    // Height and values are set before the menu opens, since its list is made from them. With
    // ctValues 0 the menu opens without rows.
    mm_pmcw->wid_fPopupItemHeight = fRowHeight;
    for (INDEX i = 0; i < ctValues; i++) mm_pmcw->wid_amiItems.Push().mci_strText = CString::PrintF("%1", i);
    CMSMultichoiceMenu *pmcm = menOpenMultichoiceMenu(mm_pmcw);
    if (pmcm == nullptr) return nullptr;
    // Fixed before the layout so that menu units equal pixels and the expected numbers can be
    // written down directly.
    pmcm->ms_fScale = 1.0f;
    pmcm->LayoutRoot();
    return pmcm;
  }
  CMultichoiceWidget *mm_pmcw = nullptr;
};

// The list goes below if all rows fit there, else above if they fit there, else to the side with
// more room, where it is cut and scrolls.
TEST_F(MultichoiceMenu, TheListOpensBelowElseAboveElseOnTheLargerSideCutToTheBand) {
  // The band is 48 to 432; the gap 1.75.
  const struct {
    const char *strCase;
    Box2f boxRow;
    INDEX ctValues;
    FLOAT fRowHeight;
    // Row 0 to 40: top 40 + 1.75 = 41.75, and 3 rows of 20 end at 101.75. Row 400 to 440: nothing
    // fits below, so the list ends at 400 - 1.75 = 398.25 and starts 200 higher. Row 200 to 240:
    // 400 fits nowhere, 190.25 below beats 150.25 above. Row 260 to 300: 210.25 above beats 130.25
    // below.
    FLOAT fTop, fBottom;
    BOOL bScrolls;
  } acases[] = {
    {"room below", Box2f(0, 0, 400, 40), 3, 20.0f, 41.75f, 101.75f, FALSE},
    {"twenty near the bottom", Box2f(0, 400, 400, 440), 20, 10.0f, 198.25f, 398.25f, FALSE},
    {"no room, more below", Box2f(0, 200, 400, 240), 20, 20.0f, 241.75f, 432.0f, TRUE},
    {"no room, more above", Box2f(0, 260, 400, 300), 20, 20.0f, 48.0f, 258.25f, TRUE},
  };
  for (const auto &c : acases) {
    CMSMultichoiceMenu *pmcm = Open(c.boxRow, c.ctValues, c.fRowHeight);
    ASSERT_NE(pmcm, nullptr) << c.strCase;
    const Box2l boxList = widGetScreenBox(pmcm->GetListHolder());
    // Screen boxes are whole pixels, so an expected 41.75 may be off by up to one.
    EXPECT_NEAR(boxList.y0, c.fTop, 1.0f) << c.strCase;
    EXPECT_NEAR(boxList.y1, c.fBottom, 1.0f) << c.strCase;
    // From the value's start, the margin further out on both sides, and
    // the scroll bar's width more on the right when the rows do not fit.
    const Box2l &boxRoot = pmcm->ms_pwidRoot->wid_boxAbsolute;
    // The value starts in the middle of the 400 wide row.
    EXPECT_EQ(boxList.x0, 200) << c.strCase;
    EXPECT_NEAR(boxRoot.x0, 200 - mm_pmcw->wid_fDropdownTextMargin, 1.0f) << c.strCase;
    const FLOAT fBar = c.bScrolls ? pmcm->GetScrollbar()->wid_fScrollbarWidth : 0.0f;
    EXPECT_NEAR(boxRoot.x1, boxList.x1 + mm_pmcw->wid_fDropdownTextMargin + fBar, 1.0f) << c.strCase;
    EXPECT_EQ(boxRoot.y0, boxList.y0) << c.strCase;
    const FLOAT fRows = (FLOAT)c.ctValues * c.fRowHeight;
    // Checks the table against itself: 20 rows of 10 just fill 200 and do not scroll, 20 rows of
    // 20 need 400 and do. The extra pixel absorbs rounding.
    EXPECT_EQ(fRows > (FLOAT)(boxList.y1 - boxList.y0) + 1.0f, c.bScrolls) << c.strCase;
    pmcm->Close(0);
    menDeleteClosedScreens();
  }
}

TEST_F(MultichoiceMenu, AClickOnARowSetsTheValueAtTheNextLayoutAfterTheClose) {
  CMSMultichoiceMenu *pmcm = Open(Box2f(0, 0, 400, 40), 4, 20.0f);
  ASSERT_NE(pmcm, nullptr);
  // Emptied so that the single change counted at the end can only come from the click.
  Screen().os_astrChanges.clear();
  pmcm->listItem_OnClick(pmcm->GetRow(2));
  // The click merely notes the row and the wish to leave; the next layout acts on both.
  EXPECT_TRUE(pmcm->ms_bExitMenu);
  EXPECT_EQ(pmcm->ms_iExitListItem, 2);
  // Nothing yet within the click.
  EXPECT_EQ(menGetActiveScreen(), pmcm);
  EXPECT_EQ(mm_pmcw->wid_iSelectedItem, -1);
  EXPECT_TRUE(Screen().os_astrChanges.empty());
  // This layout closes the menu, sets the value and reports the change once.
  pmcm->LayoutRoot();
  EXPECT_EQ(menGetActiveScreen(), wf_pms);
  EXPECT_EQ(mm_pmcw->wid_iSelectedItem, 2);
  EXPECT_EQ(Screen().os_astrChanges.size(), 1u);
}

TEST_F(MultichoiceMenu, AClickFromOutsideTheListTripsTheGuardAndChangesNothing) {
  CMSMultichoiceMenu *pmcm = Open(Box2f(0, 0, 400, 40), 3, 20.0f);
  ASSERT_NE(pmcm, nullptr);
  // A guard site that has reported stays quiet until it is armed again, so an earlier test could
  // otherwise hide the report counted here.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pmcm->listItem_OnClick(nullptr);
  pmcm->listItem_OnClick(mm_pmcw);
  // The list's own holder is inside the menu but is not a row, so it is refused like null and the
  // widget of the screen beneath.
  pmcm->listItem_OnClick(pmcm->GetListHolder());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_FALSE(pmcm->ms_bExitMenu);
  EXPECT_EQ(pmcm->ms_iExitListItem, -1);
  // A layout would carry out a noted exit, so the menu still being open shows that none was noted.
  pmcm->LayoutRoot();
  EXPECT_EQ(menGetActiveScreen(), pmcm);
}

TEST_F(MultichoiceMenu, BackClosesItUnchangedAndWithoutValuesAnyCommandDoes) {
  const struct {
    INDEX ctValues;
    // With values, Left does not close the menu and Back does; without any, OK and Down close it
    // too, as there is nothing to choose.
    INDEX iCommand;
    BOOL bCloses;
  } acases[] = {{3, MC_BACK, TRUE}, {3, MC_LEFT, FALSE}, {0, MC_OK, TRUE}, {0, MC_DOWN, TRUE}};
  for (const auto &c : acases) {
    CMSMultichoiceMenu *pmcm = Open(Box2f(0, 0, 400, 40), c.ctValues, 20.0f);
    ASSERT_NE(pmcm, nullptr);
    pmcm->DispatchEvent(c.iCommand, 0);
    EXPECT_EQ(menGetActiveScreen() != pmcm, c.bCloses) << c.ctValues << " " << c.iCommand;
    // Closing by command must not pick a value, so the row stays at -1, nothing selected.
    EXPECT_EQ(mm_pmcw->wid_iSelectedItem, -1);
    if (menGetActiveScreen() == pmcm) pmcm->Close(0);
    menDeleteClosedScreens();
  }
}

TEST_F(MultichoiceMenu, TheListsBoxIsFilledInTheMenuColourAndAnEmptyMenuDrawsNothing) {
  // Keeps the former palette alive while the test's own is current, until it is put back at the
  // end.
  Ptr<CMenuPalette> pmpWas = menGetMenuPalette();
  Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmp->mp_colMultichoiceBackground = 0xC0102030UL;
  menSetMenuPalette(pmp.Get());
  for (INDEX ctValues : {3, 0}) {
    CMSMultichoiceMenu *pmcm = Open(Box2f(0, 0, 400, 40), ctValues, 20.0f);
    ASSERT_NE(pmcm, nullptr);
    // Drops whatever was recorded before, so that the first draw found below belongs to this
    // Render.
    odf_hqd.hqd_ahq.clear();
    odf_hqd.hqd_ahd.clear();
    pmcm->Render(odf_pcv->cv_pdpDrawPort);
    if (ctValues == 0) {
      EXPECT_EQ(pmcm->GetRowCount(), 0);
      EXPECT_TRUE(odf_hqd.hqd_ahd.empty());
    } else {
      // The first draw fills the root's box.
      ASSERT_FALSE(odf_hqd.hqd_ahd.empty());
      const SHudDraw &hd = odf_hqd.hqd_ahd[0];
      const Vector2l vRoot = widPixelBoxSize(pmcm->ms_pwidRoot->wid_boxAbsolute);
      EXPECT_EQ(hd.hd_col, pmp->mp_colMultichoiceBackground);
      // Only the size and colour of the fill are compared, not its place.
      EXPECT_FLOAT_EQ(hd.hd_box.x1 - hd.hd_box.x0, (FLOAT)vRoot.x);
      EXPECT_FLOAT_EQ(hd.hd_box.y1 - hd.hd_box.y0, (FLOAT)vRoot.y);
    }
    pmcm->Close(0);
    menDeleteClosedScreens();
  }
  menSetMenuPalette(pmpWas.Get());
}

}  // namespace
