// The two row builders: a saved-game row shows the texts it is given, hides
// its quick-save picture only when asked and carries the saved game and
// its two values; a demo row never shows the picture, shows the time of
// day for a demo of today and the date otherwise, and gets its "Name" and
// "Date" info only for a demo whose information was read.
#include "Game/Menus/Widgets/SavedGames/SavedGameRowBuilders.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test puts rows into a bare list widget, with no screen and no drawing, and reads the result
// straight back from the row's child widgets and from the data object attached to the row. The
// fixture swaps the global menu palette before the list is made and puts the old one back after
// the list is gone, so rows are built and destroyed under the test's palette.
class SavedGameRowBuilders : public ::testing::Test {
protected:
  Ptr<CMenuPalette> srb_pmpWas;
  std::unique_ptr<CListWidget> srb_plw;

  void SetUp() override {
    // A guard site that has reported stays silent until rearmed, so reports made by earlier tests
    // must not carry over into this one.
    dbgRearmCodeGuardSites();
    srb_pmpWas = menGetMenuPalette();
    Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    pmp->mp_fFontSizeSmall = 17.0f;
    menSetMenuPalette(pmp.Get());
    srb_plw = std::make_unique<CListWidget>();
  }
  void TearDown() override {
    // The list goes first, while the test palette is still set.
    srb_plw.reset();
    menSetMenuPalette(srb_pmpWas.Get());
    srb_pmpWas = nullptr;
  }
  static CString Shown(const CLabelWidget *plw) { return plw->wid_mtxtText.GetText(TRUE); }
};

TEST_F(SavedGameRowBuilders, SavedGameRowsCarryWhatTheyAreGiven) {
  CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
  const struct {
    CSavedGame *psg;
    // The last two flags differ in both cases, so a builder that swapped them would fail. The
    // second case also shows that a row without a saved game is still built.
    BOOL bHide, bModifiable, bNew;
  } aCases[] = {{psg, TRUE, TRUE, FALSE}, {nullptr, FALSE, FALSE, TRUE}};
  for (const auto &c : aCases) {
    CSaveGameItem *psgi = menAddSavedGameRow(srb_plw.get(), c.psg, "Name", "12:00", c.bHide, c.bModifiable, c.bNew);
    ASSERT_NE(psgi, nullptr);
    EXPECT_EQ(psgi->GetParent(), srb_plw.get());
    EXPECT_EQ(psgi->wid_idIdentifier, IDENT("SavedGame"));
    EXPECT_TRUE(psgi->IsMarkable());
    EXPECT_EQ(psgi->wid_piwQuickSaveIcon->IsVisible(), !c.bHide);
    EXPECT_STREQ(Shown(psgi->wid_plwName), "Name");
    EXPECT_STREQ(Shown(psgi->wid_plwTimestamp), "12:00");
    EXPECT_EQ(psgi->wid_plwName->wid_fFontSize, 17.0f);
    EXPECT_EQ(psgi->wid_plwName->wid_mtxtText.mtxt_idFontTemplate, IDENT("InfoFont"));
    const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(psgi);
    ASSERT_NE(psgmd, nullptr);
    EXPECT_EQ(psgmd->sgmd_hsgSavedGame.Get(), c.psg);
    EXPECT_EQ(psgmd->sgmd_bModifiable, c.bModifiable);
    EXPECT_EQ(psgmd->sgmd_bNewGameMarker, c.bNew);
  }
  // Deleted while both rows are still in the list. Child 0 is the row made with this game; the
  // other row held null from the start and would prove nothing.
  obDeleteObject(psg);
  // The row forgets the deleted game.
  EXPECT_EQ(menGetSavedGameMenuData(srb_plw->wid_cwidWidgets[0])->sgmd_hsgSavedGame.Get(), nullptr);
  EXPECT_EQ(menAddSavedGameRow(nullptr, nullptr, "", "", FALSE, FALSE, FALSE), nullptr);
}

TEST_F(SavedGameRowBuilders, DemoRowsShowTodaysTimeOrAnotherDaysDate) {
  const Time tmNow = menGetLocalTimeNow();
  // Exactly 24 hours back: the time of day stays the same and only the calendar day changes, so
  // the day alone decides the format.
  const Time tmYesterday = {tmNow.value - 86400 * TIM_ONESECOND};
  const struct {
    Time tm;
    BOOL bFlag;
    const char *strFormat;
  } aCases[] = {{tmNow, FALSE, "%X"}, {tmYesterday, FALSE, "%x"}, {tmNow, TRUE, "%X"}};
  for (const auto &c : aCases) {
    CSaveGameItem *psgi = menAddDemoRow(srb_plw.get(), "Content/BrovikVimo/Demos/Demo_0003", "Run", c.tm, nullptr,
                                        c.bFlag);
    ASSERT_NE(psgi, nullptr);
    EXPECT_EQ(psgi->wid_idIdentifier, IDENT("GameDemo"));
    EXPECT_FALSE(psgi->wid_piwQuickSaveIcon->IsVisible());
    EXPECT_STREQ(Shown(psgi->wid_plwName), "Run");
    EXPECT_STREQ(Shown(psgi->wid_plwTimestamp), timFormatCalendarTime(c.tm, c.strFormat));
    const CGameDemoCustomData *pgdcd = menGetGameDemoData(psgi);
    ASSERT_NE(pgdcd, nullptr);
    EXPECT_STREQ(pgdcd->gdcd_strFileNameBase, "Content/BrovikVimo/Demos/Demo_0003");
    EXPECT_EQ(pgdcd->gdcd_bNewDemo, c.bFlag);
    if (c.bFlag) {
      EXPECT_EQ(psgi->wid_pwiInfo, nullptr);
      // The checks below read through the info pointer, which is null for this row.
      continue;
    }
    ASSERT_NE(psgi->wid_pwiInfo, nullptr);
    const auto &awitl = psgi->wid_pwiInfo->wi_awitlTextLines;
    ASSERT_EQ(awitl.Count(), 2);
    EXPECT_STREQ(awitl[0].strTitle, "RORUMenu.Name=Name");
    EXPECT_STREQ(awitl[0].strText, "Run");
    EXPECT_STREQ(awitl[1].strTitle, "RORUMenu.Date=Date");
    // The info line uses %c, date and time together, whichever short form the row's own column
    // shows.
    EXPECT_STREQ(awitl[1].strText, timFormatCalendarTime(c.tm, "%c"));
  }
}

}  // namespace
