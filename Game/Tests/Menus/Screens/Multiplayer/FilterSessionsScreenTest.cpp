// The session filter screen over a level list of one level: the level it
// lends gam_strLevel for and gives back, a filter level no longer listed
// turning into any level, the level row's toggle, the player choices that
// limit each other, and the reset to the declared defaults.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/Join/FilterSessionsScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The one listed level. The filler and the tests share this text, so the filter can match it
// exactly.
#define FS_LEVEL "Content/BrovikVimo/Levels/00_Sunlands/0_01_Ruvuzivede.wld"

// Gives the level list a single level and no episodes, which makes every other path an unlisted
// one.
void FsFillLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei) {
  (void)aei;
  SLevelInfo &li = ali.Push();
  li.li_strWorldFileName = FS_LEVEL;
  li.li_strTitle = "Ruvuzivede Rising";
}

class FilterSessionsScreen : public frt::FrameFixture {
protected:
  CString fs_strFilterLevelWas, fs_strLevelWas;
  EGameDifficulty fs_gdWas = GD_NONE;
  INDEX fs_iCustomWas = 2, fs_ctMinWas = 0, fs_ctMaxWas = 16;
  // The choices write their variables as the main console would.
  std::unique_ptr<CTestLuaInterface> fs_ptli;
  // Not owned; TearDown puts it back before the test's own interface is freed.
  CScriptInterface *fs_psiMainWas = nullptr;

  void SetUp(void) override {
    FrameFixture::SetUp();
    fs_psiMainWas = conGetMainConsole();
    fs_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    // Only lent: fs_ptli keeps the ownership, so it has to outlive its time as the main console.
    conSetMainConsole(fs_ptli->tli_plsi.get());
    fs_strFilterLevelWas = men_strServerFilterLevel;
    fs_strLevelWas = gam_strLevel;
    fs_gdWas = men_gdServerFilterDifficulty;
    fs_iCustomWas = men_iServerFilterCustomDifficulty;
    fs_ctMinWas = men_ctServerFilterPlayersMin;
    fs_ctMaxWas = men_ctServerFilterPlayersMax;
    // A level that is not in the list, so it can be told apart from the filter's level when the
    // screen gives it back.
    gam_strLevel = "Content/Entry.wld";
    // The whole range from 1 to 16, so that at the start neither choice limits the other.
    men_ctServerFilterPlayersMin = 1;
    men_ctServerFilterPlayersMax = 16;
    svcStartGameDataJobs();
    svcStartResourceLoader();
    // Set before the loading starts, since the loading is what uses it.
    gdmSetLevelListFiller(FsFillLevels);
    StartLevelListLoading();
    // The list must be complete before a test opens the screen, or a listed level could pass for
    // an unlisted one.
    gdmWaitForJobs();
  }
  // The screens close first, because closing a filter screen writes gam_strLevel and can raise the
  // maximum; the saved values go back only after that. The filler is taken away once the loading
  // and its jobs have ended.
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    StopLevelListLoading();
    gdmWaitForJobs();
    svcStopResourceLoader();
    svcStopGameDataJobs();
    gdmSetLevelListFiller(nullptr);
    men_strServerFilterLevel = fs_strFilterLevelWas;
    gam_strLevel = fs_strLevelWas;
    men_gdServerFilterDifficulty = fs_gdWas;
    men_iServerFilterCustomDifficulty = fs_iCustomWas;
    men_ctServerFilterPlayersMin = fs_ctMinWas;
    men_ctServerFilterPlayersMax = fs_ctMaxWas;
    FrameFixture::TearDown();
    conSetMainConsole(fs_psiMainWas);
    fs_ptli.reset();
  }
  // Sets only the client size and does no layout, since these tests read texts, options and
  // variables, not positions.
  static CMSFilterSessions *Open(void) {
    auto *pms = dynamic_cast<CMSFilterSessions *>(menPushScreen("CMSFilterSessions", nullptr));
    if (pms != nullptr) pms->ms_vClientSize = Vector2l(640, 480);
    return pms;
  }
  static std::string LevelShown(const CMSFilterSessions *pms) {
    return pms->ms_plwLevel->wid_mtxtText.GetDisplayText().ConstData();
  }
  static std::vector<std::string> Choices(const CMultichoiceWidget *pmw) {
    std::vector<std::string> astr;
    const CWidgetCvarOptionCollection *pwcoc = pmw->GetCvarOptions();
    for (INDEX i = 0; pwcoc != nullptr && i < pwcoc->wcoc_awcoItems.Count(); i++) {
      astr.emplace_back(pwcoc->wcoc_awcoItems[i].wco_strValue.ConstData());
    }
    return astr;
  }
  static std::vector<std::string> Numbers(INDEX iFirst, INDEX iLast) {
    std::vector<std::string> astr;
    for (INDEX i = iFirst; i <= iLast; i++) astr.push_back(std::to_string(i));
    return astr;
  }
};

TEST_F(FilterSessionsScreen, AListedFilterLevelIsLentToTheLevelChoiceAndTheEntryLevelComesBack) {
  men_strServerFilterLevel = FS_LEVEL;
  CMSFilterSessions *pms = Open();
  ASSERT_NE(pms, nullptr);
  // On opening, the screen keeps the old gam_strLevel in ms_strEntryLevel and puts the filter's
  // level in its place.
  EXPECT_STREQ(pms->ms_strEntryLevel, "Content/Entry.wld");
  EXPECT_STREQ(gam_strLevel, FS_LEVEL);
  EXPECT_EQ(LevelShown(pms), "Ruvuzivede Rising");
  EXPECT_STREQ(men_strServerFilterLevel, FS_LEVEL);
  // The rows in their order, the level first and marked.
  ASSERT_EQ(pms->ms_plwList->wid_cwidWidgets.Count(), 5);
  EXPECT_EQ(pms->ms_plwList->wid_cwidWidgets[0], pms->ms_plwLevel);
  EXPECT_EQ(pms->GetMarkedWidget(IDENT("WidgetGroup.Default")), pms->ms_plwLevel);
  // The count asserted above makes the fixed row numbers 1 and 2 valid.
  auto *pmwDifficulty = dynamic_cast<CMultichoiceWidget *>(pms->ms_plwList->wid_cwidWidgets[1]);
  ASSERT_NE(pmwDifficulty, nullptr);
  EXPECT_EQ(Choices(pmwDifficulty), Numbers(0, 6));
  // The values run from 0 in steps of one, so choice 4 is also the value 4.
  EXPECT_STREQ(pmwDifficulty->GetChoiceText(4), "Hard");
  auto *pmwCustom = dynamic_cast<CMultichoiceWidget *>(pms->ms_plwList->wid_cwidWidgets[2]);
  ASSERT_NE(pmwCustom, nullptr);
  // Listed from the highest down: choice 0 stores 2, the value that the reset gives back.
  EXPECT_EQ(Choices(pmwCustom), (std::vector<std::string>{"2", "1", "0"}));

  // A click on a level goes back to any level.
  CWidget::FireEvent(pms->ms_plwLevel, "OnClick");
  EXPECT_EQ(LevelShown(pms), "Any");
  EXPECT_STREQ(gam_strLevel, "");
  EXPECT_STREQ(men_strServerFilterLevel, "");
  // The level choice answered nothing: on return the row stays at any level.
  pms->OnActivate();
  EXPECT_EQ(LevelShown(pms), "Any");
  EXPECT_FALSE(pms->ms_bOpenedLevelChoosing);

  // A level chosen in the level screens arrives in gam_strLevel.
  pms->ms_bOpenedLevelChoosing = TRUE;
  gam_strLevel = FS_LEVEL;
  pms->OnActivate();
  EXPECT_EQ(LevelShown(pms), "Ruvuzivede Rising");
  EXPECT_STREQ(men_strServerFilterLevel, FS_LEVEL);

  pms->Close(MC_BACK);
  // The entry level returns although gam_strLevel was emptied and set again in the meantime.
  EXPECT_STREQ(gam_strLevel, "Content/Entry.wld");
}

TEST_F(FilterSessionsScreen, AFilterLevelNotListedShowsAnyAndIsClearedAtActivation) {
  // The second path ends in the listed level's file name but has another folder, so it shows that
  // the whole path must match.
  for (const char *strLevel : {"Content/BrovikVimo/Levels/Gone.wld", "Levels/0_01_Ruvuzivede.wld"}) {
    men_strServerFilterLevel = strLevel;
    CMSFilterSessions *pms = Open();
    ASSERT_NE(pms, nullptr);
    EXPECT_STREQ(gam_strLevel, "") << strLevel;
    EXPECT_EQ(LevelShown(pms), "Any") << strLevel;
    EXPECT_STREQ(men_strServerFilterLevel, "") << strLevel;
    pms->Close(MC_BACK);
    // Checked in each round, as the next opening takes its entry level from here.
    EXPECT_STREQ(gam_strLevel, "Content/Entry.wld");
  }
}

TEST_F(FilterSessionsScreen, AMinimumOfTenMakesTheMaximumOfferTenToSixteen) {
  CMSFilterSessions *pms = Open();
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(Choices(pms->ms_pmwPlayersMin), Numbers(1, 16));
  EXPECT_EQ(Choices(pms->ms_pmwPlayersMax), Numbers(1, 16));
  // Chosen on the row: the variable and then the other row follow.
  pms->ms_pmwPlayersMin->SelectChoice(9);
  EXPECT_EQ(men_ctServerFilterPlayersMin, 10);
  EXPECT_EQ(Choices(pms->ms_pmwPlayersMax), Numbers(10, 16));
  // The maximum's options now begin at 10, so position 2 is 12.
  pms->ms_pmwPlayersMax->SelectChoice(2);
  EXPECT_EQ(men_ctServerFilterPlayersMax, 12);
  EXPECT_EQ(Choices(pms->ms_pmwPlayersMin), Numbers(1, 12));
  // Closing never leaves the minimum above the maximum.
  men_ctServerFilterPlayersMin = 14;
  // The minimum of 14 is now above the maximum of 12; closing raises the maximum to 14 and does
  // not lower the minimum.
  pms->Close(MC_BACK);
  EXPECT_EQ(men_ctServerFilterPlayersMax, 14);
}

TEST_F(FilterSessionsScreen, ResetGivesTheDefaultsAndTheNextActivationRaisesTheMinimum) {
  // Each of these differs from what the reset gives, so every check after it shows a real change.
  men_strServerFilterLevel = FS_LEVEL;
  men_gdServerFilterDifficulty = GD_HARD;
  men_iServerFilterCustomDifficulty = 1;
  men_ctServerFilterPlayersMin = 3;
  men_ctServerFilterPlayersMax = 5;
  CMSFilterSessions *pms = Open();
  ASSERT_NE(pms, nullptr);
  // The click only asks: the filters change once the box is answered with MC_OK.
  pms->Aux1_OnClick();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "Default");
  // Yes.
  pmb->DispatchEvent(MC_OK, 0);
  // The box is gone and the filter screen is on top again, which already ran its activation.
  EXPECT_EQ(menGetActiveScreen(), pms);
  EXPECT_STREQ(men_strServerFilterLevel, "");
  EXPECT_EQ(LevelShown(pms), "Any");
  EXPECT_EQ(men_gdServerFilterDifficulty, GD_NONE);
  EXPECT_EQ(men_iServerFilterCustomDifficulty, 2);
  EXPECT_EQ(men_ctServerFilterPlayersMax, 16);
  // The box's closing was an activation too; the next one raises it.
  men_ctServerFilterPlayersMin = 0;
  // Called directly, with no box to close and so no activation after it: the minimum stays 0,
  // below the lowest number its row offers.
  pms->ResetFilters();
  EXPECT_EQ(men_ctServerFilterPlayersMin, 0);
  pms->OnActivate();
  // The activation is the step that lifts 0 to 1, the first choice of the row.
  EXPECT_EQ(men_ctServerFilterPlayersMin, 1);
}

}  // namespace
