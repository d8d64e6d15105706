// The assistant browser's message rows: one label per message of the theme,
// how each row is set up, what an empty message gets, and the statistics
// theme's page.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Widgets/Assistant/OrvantaMessageRows.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Player/Fuzz/OrvantaMessageFiles.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A browser screen put together by hand, with just the list, the title and the text that the fill
// function works on. Tests put messages into the instance's holder, call menFillOrvantaThemeList
// and read the rows back from the list.
class OrvantaMessageRows : public GameInfoFixture {
protected:
  ::CMSOrvanta2 *omr_pms = nullptr;
  void SetUp(void) override {
    GameInfoFixture::SetUp();
    omr_pms = new ::CMSOrvanta2;
    // The root has to exist before the three widgets below can take it as their parent.
    omr_pms->CreateRootWidget();
    omr_pms->ms_plwMessages = new CListWidget;
    omr_pms->ms_plwMessages->SetParent(omr_pms->ms_pwidRoot);
    omr_pms->ms_plwMessageTitle = new CLabelWidget;
    omr_pms->ms_plwMessageTitle->SetParent(omr_pms->ms_pwidRoot);
    omr_pms->ms_ptwMessageText = new CTextWidget;
    omr_pms->ms_ptwMessageText->SetParent(omr_pms->ms_pwidRoot);
    // Outside single player the browser reads the instance's holder.
    ecf_game.pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
    // Every test starts with an empty holder, so the row counts follow from the messages it adds
    // itself.
    ecf_game.pi_nmhOrvantaMessages.Reset();
  }
  void TearDown(void) override {
    // The widgets are not deleted one by one, as they hang from the screen's root. The screen goes
    // before the fixture takes down the game it reads from.
    delete omr_pms;
    GameInfoFixture::TearDown();
  }
  COrvantaMessageHolder &Holder(void) { return ecf_game.pi_nmhOrvantaMessages; }
  // A child that is no label gives nullptr instead of a wrong cast. The index must be below the
  // list's count.
  CLabelWidget *Row(INDEX i) { return dynamic_cast<CLabelWidget *>(omr_pms->ms_plwMessages->wid_cwidWidgets[i]); }
};

TEST_F(OrvantaMessageRows, EachMessageOfTheThemeGetsARowTitledWithItsFirstLine) {
  // The second text ends its first line with \r\n, so a title cut at the \n alone would keep the
  // \r and fail the comparison with "Switches".
  const Ptr<COrvantaMessageData> apnmd[] = {nmhNewMessage(NMC_HINT, "Doors\nThey open."),
                                            nmhNewMessage(NMC_HINT, "Switches\r\nUse them.\nTwice."),
                                            nmhNewMessage(NMC_WEAPON, "Colt\nIt shoots.")};
  OrvantaMessagePath nmp;
  // The last argument is true for the second message alone and marks it as read, which is why the
  // second row is expected in the read template.
  for (INDEX i = 0; i < 3; i++) ASSERT_TRUE(Holder().AddMessage(apnmd[i].Get(), nmp, i == 1));
  // The return value is the number of rows added. The weapon message lies in another theme and is
  // not counted.
  EXPECT_EQ(menFillOrvantaThemeList(omr_pms, NT_HINTS), 2);
  ASSERT_EQ(omr_pms->ms_plwMessages->wid_cwidWidgets.Count(), 2);
  const char *astrTitles[] = {"Doors", "Switches"};
  const char *astrTemplates[] = {MEN_ORVANTA_ROW_UNREAD, MEN_ORVANTA_ROW_READ};
  for (INDEX i = 0; i < 2; i++) {
    CLabelWidget *plw = Row(i);
    ASSERT_NE(plw, nullptr);
    EXPECT_STREQ(plw->wid_mtxtText.GetStoredText(), astrTitles[i]) << i;
    EXPECT_EQ(plw->wid_mtxtText.mtxt_idFontTemplate, IDENT(astrTemplates[i])) << i;
    // A row can be focused and marked like an entry of a list, but its text can't be edited.
    EXPECT_TRUE(plw->IsFocusable());
    EXPECT_TRUE(plw->IsMarkable());
    EXPECT_FALSE(plw->wid_bEditable);
    EXPECT_EQ(plw->wid_tfmFitMode, TFM_TEXT_CLIP);
    EXPECT_EQ(plw->wid_pidPreferredMarkedGroup, men_idWidgetGroupMessages);
    EXPECT_EQ(plw->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_LEFT);
    EXPECT_EQ(plw->wid_mtxtText.mtxt_taTextAlignV, GFU_TEXTALIGN_MIDDLE);
  }
  // Another theme replaces the rows; no theme leaves none.
  EXPECT_EQ(menFillOrvantaThemeList(omr_pms, NT_WEAPONS), 1);
  ASSERT_EQ(omr_pms->ms_plwMessages->wid_cwidWidgets.Count(), 1);
  EXPECT_STREQ(Row(0)->wid_mtxtText.GetStoredText(), "Colt");
  // A theme of -1 stands for no theme: the old rows still have to go, and the count is 0.
  EXPECT_EQ(menFillOrvantaThemeList(omr_pms, -1), 0);
  EXPECT_EQ(omr_pms->ms_plwMessages->wid_cwidWidgets.Count(), 0);
}

TEST_F(OrvantaMessageRows, AMessageWithoutTextIsReportedOnceAndGetsAnEmptyTitle) {
  // Read from a saved game, a record may hold a message without text.
  COrvantaMessage2 &nm = Holder().nmh_antThemes[NT_ENEMIES].nt_anmMessages.Push();
  // The message is pushed straight into the theme's array, past AddMessage, as a loaded record
  // would bring it.
  nm.nm_nmdMessage = nmhNewMessage(NMC_ENEMY, "");
  nm.nm_iCreateAge = 1;
  // The collector has to stand before the fill, and takes errors and warnings.
  CLogLines ll(LL_ERROR | LL_WARNING);
  EXPECT_EQ(menFillOrvantaThemeList(omr_pms, NT_ENEMIES), 1);
  // The whole vector is compared, so a second report of the same message would fail here. The
  // message still gets its row.
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Orvanta message '' doesn't contain valid text!\n"});
  ASSERT_NE(Row(0), nullptr);
  EXPECT_STREQ(Row(0)->wid_mtxtText.GetStoredText(), "");
}

TEST_F(OrvantaMessageRows, TheStatisticsThemeShowsThePageAndItsOwnMessages) {
  // Text from an earlier theme, which must be gone once the page is written.
  omr_pms->ms_ptwMessageText->SetText("Old text");
  COrvantaMessage2 &nm = Holder().nmh_antThemes[NT_STATISTICS].nt_anmMessages.Push();
  // The message is of the strategy category but lies in the statistics array: the rows follow the
  // array that holds a message.
  nm.nm_nmdMessage = nmhNewMessage(NMC_STRATEGY, "Records\nOf the game.");
  EXPECT_EQ(menFillOrvantaThemeList(omr_pms, NT_STATISTICS), 1);
  EXPECT_STREQ(omr_pms->ms_plwMessageTitle->wid_mtxtText.GetStoredText(), "STATISTICS");
  // Nothing finished and no level running: the page is empty.
  const CStaticStackArray<CString> &astrLines = omr_pms->ms_ptwMessageText->GetSourceLines();
  // The loop accepts a page of no lines as well as one of blank lines.
  for (INDEX i = 0; i < astrLines.Count(); i++) EXPECT_STREQ(astrLines[i], "") << i;
  // At the end of the game the browser's own copy is listed.
  omr_pms->ms_bEndOfGame = TRUE;
  // The holder still has its message, but the browser's own copy is empty here, so no row comes of
  // it.
  EXPECT_EQ(menFillOrvantaThemeList(omr_pms, NT_STATISTICS), 0);
}

TEST_F(OrvantaMessageRows, WithoutARunningInstanceNoRowIsAddedAndTheCodeGuardTrips) {
  OrvantaMessagePath nmp;
  ASSERT_TRUE(Holder().AddMessage(nmhNewMessage(NMC_HINT, "Hint").Get(), nmp, FALSE));
  // The holder and its message stay as they are, so a missing row can be due to the missing
  // instance alone.
  prjSetProjectInstance(nullptr);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(menFillOrvantaThemeList(omr_pms, NT_HINTS), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  // With the instance back the same message gets its row, which shows that the refused call left
  // the holder unchanged.
  prjSetProjectInstance(&ecf_game);
  EXPECT_EQ(menFillOrvantaThemeList(omr_pms, NT_HINTS), 1);
}

}  // namespace
