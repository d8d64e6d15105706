// The menu stack's step: the menus' frame-rate cap, the busy step of the top
// screen alone on the menus' clock, and the screens that need the store
// closed once the user is logged off, told once per loss.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Instance/Notifications/Notificator.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Extras/LeaderboardsScreen.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamLeaderboards.h"
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Network/Tests/Store/StatsTestService.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the busy steps saw: the screen's name and whether the engine's clock
// was the real time then.
struct SMstBusyStep {
  std::string mbs_strScreen;
  bool mbs_bOnRealTime;
};
std::vector<SMstBusyStep> &MstBusySteps(void) {
  static std::vector<SMstBusyStep> _ambs;
  return _ambs;
}

class CMstBusyScreen : public pit::CTestScreen {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsBusy(void) override {
    const Time tmReal = timGetRealTime();
    // The clock is set from the real time just before: within a second.
    const bool bReal = tmReal >= tim_tmCurrentTime && timToSeconds(tmReal - tim_tmCurrentTime) < 1.0;
    MstBusySteps().push_back({ms_strPopupName.ConstData(), bReal});
    return CMenuScreen::IsBusy();
  }
};
// The same, requiring online.
class CMstOnlineScreen : public CMstBusyScreen {
public:
  CMstOnlineScreen() { ms_bRequiresOnline = TRUE; }
  CDataType *mdGetDataType(void) const override;
};

}  // namespace

CDataType *CMstBusyScreen::mdGetDataType(void) const { return mdTypeOf<CMstBusyScreen>(); }
CDataType *CMstOnlineScreen::mdGetDataType(void) const { return mdTypeOf<CMstOnlineScreen>(); }

namespace {

constexpr SDeclRecord _adrMenuStepScreens[] = {
  mdStruct<CMstBusyScreen>("CMstBusyScreen").Base("CTestScreen"),
  mdStruct<CMstOnlineScreen>("CMstOnlineScreen").Base("CMstBusyScreen"),
};

}  // namespace

// Declared with the test screens of the framework.
MD_DECLARE_BLOCK("MenuScreensTest", "MenuStepScreens", _adrMenuStepScreens);

namespace {

#define MST_STORE_PORT 25899
#define MST_DISCONNECTED "Notification.Disconnected"

class MenuStep : public frt::FrameFixture {
protected:
  INDEX ms_iMaxFPSWas = 0, ms_iMaxFPSInactiveWas = 0;
  void SetUp(void) override {
    FrameFixture::SetUp();
    ms_iMaxFPSWas = gfx_iMaxFPSActive;
    ms_iMaxFPSInactiveWas = gfx_iMaxFPSInactive;
    gfx_iMaxFPSActive = gfx_iMaxFPSInactive = 500;
    MstBusySteps().clear();
  }
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    genvSetCurrent(nullptr);
    FrameFixture::TearDown();
    gfx_iMaxFPSActive = ms_iMaxFPSWas;
    gfx_iMaxFPSInactive = ms_iMaxFPSInactiveWas;
    gfxUpdateFrameRateLimit(0);
    MstBusySteps().clear();
  }
  static CMenuScreen *Push(const char *strClass, const char *strName) {
    CMenuScreen *pms = menPushScreen(strClass, nullptr);
    if (pms != nullptr) pms->ms_strPopupName = strName;
    return pms;
  }
  std::vector<std::string> Stack(void) const {
    std::vector<std::string> astr;
    for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
      astr.emplace_back(pms->ms_strPopupName.IsEmpty() ? menGetScreenClassName(pms).ConstData()
                                                       : pms->ms_strPopupName.ConstData());
    }
    return astr;
  }
  INDEX Told(void) const {
    INDEX ct = 0;
    for (INDEX i = 0; i < if_ppi->pi_pntNotificator->ntf_antQueue.Count(); i++) {
      ct += if_ppi->pi_pntNotificator->ntf_antQueue[i].nt_idName == IDENT(MST_DISCONNECTED);
    }
    return ct;
  }
};

TEST_F(MenuStep, TheMenusRunAt33FramesAndOnlyTheTopScreensBusyStepRunsOnTheRealTime) {
  Push("CMstBusyScreen", "low");
  Push("CMstBusyScreen", "top");
  const Time tmGame = Time{12345};
  timSetCurrentTime(tmGame);
  // The menu state's frame is the step.
  ASSERT_TRUE(ff_pmst->Step());
  EXPECT_FLOAT_EQ(gfxGetMinimumFrameTime(), 1.0f / MEN_FRAME_RATE_CAP);
  ASSERT_EQ(MstBusySteps().size(), 1u);
  EXPECT_EQ(MstBusySteps()[0].mbs_strScreen, "top");
  EXPECT_TRUE(MstBusySteps()[0].mbs_bOnRealTime);
  // The game's clock is back.
  EXPECT_EQ(tim_tmCurrentTime, tmGame);
  // Once the top has gone, the one below is the top and steps.
  menGetActiveScreen()->Close(0);
  menStepScreens();
  ASSERT_EQ(MstBusySteps().size(), 2u);
  EXPECT_EQ(MstBusySteps()[1].mbs_strScreen, "low");
  // A lower cap of the player's own stays.
  gfx_iMaxFPSActive = gfx_iMaxFPSInactive = 20;
  menStepScreens();
  EXPECT_FLOAT_EQ(gfxGetMinimumFrameTime(), 1.0f / 20);
  timSetCurrentTime(Time{0});
}

// The store environment over the process's store service, with its
// statistics objects; the service's stop logs the user off.
class CMstStore {
public:
  CStatsTestService ms_sts{MST_STORE_PORT};
  CSteamGameEnvInterface ms_sgei;
  std::unique_ptr<CSteamStatsAndAchievements> ms_pssa = std::make_unique<CSteamStatsAndAchievements>();
  std::unique_ptr<CSteamLeaderboards> ms_psl = std::make_unique<CSteamLeaderboards>();

  CMstStore() {
    ms_sgei.sgei_pssaStats = ms_pssa.get();
    ms_sgei.sgei_pslLeaderboards = ms_psl.get();
    ms_sgei.LoadConfiguration(GD_GAME_ENV_CONFIG_FOLDER);
    genvSetCurrent(&ms_sgei);
  }
  ~CMstStore() {
    menCloseAllScreens();
    menDeleteClosedScreens();
    genvSetCurrent(nullptr);
    ms_sgei.sgei_pssaStats = nullptr;
    ms_sgei.sgei_pslLeaderboards = nullptr;
  }
};

TEST_F(MenuStep, LoggingOffClosesTheLeaderboardsAndWhatLiesAboveThemAndTellsOncePerLoss) {
  CMstStore ms;
  ASSERT_TRUE(genvGetCurrent()->IsOnlinePlatform());
  Push("CMainMenu", "main");
  ASSERT_NE(Push("CMSLeaderboards", "boards"), nullptr);
  Push("CMstBusyScreen", "box");
  menStepScreens();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"box", "boards", "main", "CFrameTestScreen"}));
  EXPECT_EQ(Told(), 0);

  ms.ms_sts.Stop();
  menStepScreens();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main", "CFrameTestScreen"}));
  ASSERT_EQ(Told(), 1);
  const CNotification *pnt = if_ppi->pi_pntNotificator->Find(MST_DISCONNECTED);
  ASSERT_NE(pnt, nullptr);
  EXPECT_STREQ(pnt->nt_strMessage.ConstData(),
               "You have lost your connection to Steam. You will now be returned to the main menu.");
  EXPECT_EQ(pnt->nt_pfAction, nullptr);
  EXPECT_EQ(pnt->nt_iDuration, 10000);
  // Its box stays up until its ten seconds have passed.
  CNotificator &ntf = *if_ppi->pi_pntNotificator;
  ntf.Step();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, MST_DISCONNECTED);
  ntf.ntf_antQueue[0].nt_tmShown = timGetRealTime() - timFromSeconds(9.5f);
  ntf.Step();
  EXPECT_EQ(menGetActiveScreen(), pmb);
  ntf.ntf_antQueue[0].nt_tmShown = timGetRealTime() - timFromSeconds(10.5f);
  ntf.Step();
  EXPECT_FALSE(menGetScreenStack().Contains(pmb));
  EXPECT_EQ(Told(), 0);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main", "CFrameTestScreen"}));
  // It is not told again while the user stays logged off, even when another
  // screen that needs the store closes, at the bottom too.
  for (INDEX iFrame = 0; iFrame < 3; iFrame++) menStepScreens();
  EXPECT_EQ(Told(), 0);
  menCloseAllScreens();
  Push("CMstOnlineScreen", "bottom");
  Push("CMstBusyScreen", "above");
  menStepScreens();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(Told(), 0);

  // Logged on again, the next loss is told again.
  ms.ms_sts.Start();
  Push("CMainMenu", "main");
  Push("CMstOnlineScreen", "lower");
  Push("CMstBusyScreen", "middle");
  Push("CMstOnlineScreen", "upper");
  menStepScreens();
  EXPECT_EQ(Stack().size(), 4u);
  ms.ms_sts.Stop();
  // Each step closes the topmost screen that needs the store.
  menStepScreens();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"middle", "lower", "main"}));
  EXPECT_EQ(Told(), 1);
  menStepScreens();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main"}));
  EXPECT_EQ(Told(), 1);
}

TEST_F(MenuStep, WithoutAnOnlinePlatformNoScreenIsClosed) {
  ASSERT_FALSE(genvGetCurrent()->IsOnlinePlatform());
  Push("CMstOnlineScreen", "online");
  Push("CMstBusyScreen", "top");
  for (INDEX iFrame = 0; iFrame < 3; iFrame++) menStepScreens();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"top", "online", "CFrameTestScreen"}));
  EXPECT_EQ(Told(), 0);
}

}  // namespace
