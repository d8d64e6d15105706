// The loading screen of a local game: it saves the new level's start
// automatically, and the player goes on only once the save is written; a
// game that restores a saved game goes on at once.

#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Game/Menus/Screens/Assistant/LoadingScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/States/MenuState.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

// The clock the test moves; the saving job's thread reads it too.
std::atomic<SQUAD> lss_sqNow{(SQUAD)180000000 * TIM_ONESECOND};
Time LssNow(void) { return Time{lss_sqNow.load()}; }

class LoadingAutoSave : public GameTypesFixture {
protected:
  CMenuFramework las_mf;
  CMenuFramework *las_pmfWas = nullptr;
  savtest::CTestInstance *las_pti = nullptr;
  std::unique_ptr<savtest::CSaveFolder> las_psf;
  CMSLoading2 *las_pms = nullptr;
  SQUAD las_sqWas = lss_sqNow.load();
  INDEX las_ctGuards = 0;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    svcStartGameDataJobs();
    las_psf = std::make_unique<savtest::CSaveFolder>();
    las_pti = new savtest::CTestInstance;
    las_pti->pi_psimSimulation = &las_pti->ti_sim;
    sysSetCurrentInstance(las_pti);
    netSetNetworkInterface(nullptr);
    las_pmfWas = menGetFramework();
    menSetFramework(&las_mf);
    timSetRealTimeSource(LssNow);
    dbgRearmCodeGuardSites();
    las_ctGuards = dbgGetCodeGuardReportCount();
  }
  void TearDown(void) override {
    EXPECT_EQ(dbgGetCodeGuardReportCount(), las_ctGuards);
    menCloseAllScreens();
    menDeleteClosedScreens();
    las_pms = nullptr;
    gdmWaitForJobs();
    timSetRealTimeSource(nullptr);
    lss_sqNow = las_sqWas;
    menSetFramework(las_pmfWas);
    sysSetCurrentInstance(nullptr);
    las_pti->pi_psimSimulation = nullptr;
    delete las_pti;
    las_psf.reset();
    svcStopGameDataJobs();
  }
  CMSLoading2 *Open(void) {
    CMenuParamHolder mph;
    mph.SetNamedValue("MenuParam.ContinueButton", CVariant::FromString("TRUE"));
    las_pms = dynamic_cast<CMSLoading2 *>(menPushScreen(MEN_LOADING_SCREEN_CLASS, &mph));
    return las_pms;
  }
  // A frame of the game as far as the screen and the saving go, a little
  // of the clock later.
  void Frame(void) {
    lss_sqNow += TIM_ONESECOND / 10;
    las_pms->Step();
    las_pti->pi_siSaving.PollJobs();
  }
  CString ProgressText(void) const { return las_pms->ms_plwProgressMessage->wid_mtxtText.GetDisplayText(); }
};

TEST_F(LoadingAutoSave, ALocalGameSavesTheLevelsStartAndOnlyThenLetsThePlayerGoOn) {
  CLogLines ll;
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(las_pms->ms_bAutoSaveEnabled);
  // The world is there (the simulation runs it): the save is due.
  Frame();
  EXPECT_EQ(las_pms->ms_pfrProgressState, PFR_SUCCESS);
  EXPECT_STREQ(ProgressText(), "Autosaving...");
  EXPECT_FALSE(las_pms->ms_pswProgressBar->IsVisible());
  EXPECT_FALSE(las_pti->ti_sim.sim_bHolding);
  EXPECT_TRUE(las_pti->pi_siSaving.IsBusy());
  // However long the slide-in is over, nobody leaves while it is written.
  INDEX ctFrames = 0;
  for (; ctFrames < 2000 && las_pti->pi_siSaving.IsBusy(); ctFrames++) {
    EXPECT_FALSE(las_pms->ms_bIsExitEnabled);
    EXPECT_TRUE(las_pms->DispatchEvent(MC_OK, 0));
    ASSERT_FALSE(las_pms->ms_bExitOrvanta);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frame();
  }
  ASSERT_FALSE(las_pti->pi_siSaving.IsBusy());
  EXPECT_TRUE(ll.HasPrefix("Save game created in ")) << ::testing::PrintToString(ll.Lines());
  EXPECT_EQ(savtest::ListSavedGameIdentifiers(), std::vector<std::string>{"0000000000_QuickSave"});
  EXPECT_EQ(las_psf->Read("SavedGames/0000000000_QuickSave_Name.nfo"), "\xEF\xBB\xBF" "Auto Save - Test");
  // The frame after the save: "Continue" (the slide-in long over).
  lss_sqNow += TIM_ONESECOND;
  Frame();
  EXPECT_TRUE(las_pms->ms_bIsExitEnabled);
  EXPECT_STREQ(ProgressText(), "");
  EXPECT_EQ(las_pms->ms_iAutoSaveCountdown, -1);
  EXPECT_TRUE(las_pms->DispatchEvent(MC_OK, 0));
  EXPECT_TRUE(las_pms->ms_bExitOrvanta);
  // Saved once.
  for (INDEX i = 0; i < 3; i++) Frame();
  gdmWaitForJobs();
  EXPECT_EQ(savtest::ListSavedGameIdentifiers().size(), 1u);
}

TEST_F(LoadingAutoSave, TheSaveWaitsUntilTheSimulationHasTakenItsWorld) {
  las_pti->ti_sim.ts_bRunning = FALSE;
  ASSERT_NE(Open(), nullptr);
  for (INDEX i = 0; i < 3; i++) Frame();
  EXPECT_EQ(las_pms->ms_iAutoSaveCountdown, 1);
  EXPECT_FALSE(las_pti->pi_siSaving.IsBusy());
  las_pti->ti_sim.ts_bRunning = TRUE;
  Frame();
  EXPECT_EQ(las_pms->ms_iAutoSaveCountdown, 0);
  EXPECT_TRUE(las_pti->pi_siSaving.IsBusy());
}

TEST_F(LoadingAutoSave, AGameThatRestoresASavedGameGoesOnWithoutSaving) {
  CSavedGame sgRestored;
  las_pti->ti_sim.sim_psgSavedGame = &sgRestored;
  ASSERT_NE(Open(), nullptr);
  las_pti->ti_sim.sim_psgSavedGame = nullptr;
  EXPECT_FALSE(las_pms->ms_bAutoSaveEnabled);
  Frame();
  EXPECT_TRUE(las_pms->ms_bIsExitEnabled);
  EXPECT_EQ(las_pms->ms_iAutoSaveCountdown, -1);
  EXPECT_FALSE(las_pti->pi_siSaving.IsBusy());
  EXPECT_TRUE(las_pms->ms_pswProgressBar->IsVisible());
}

}  // namespace
