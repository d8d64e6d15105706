// The achievements: what the menus open by the platform's features and its
// list, the screen's rows with their icons or indicators, the summary, and
// the icons that arrive after the build; on a platform of the test's own
// and on the store environment.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Extras/AchievementsScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamLeaderboards.h"
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Network/Tests/Store/StatsTestService.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Closes the screens and lets the platform go before the test's own
// platform does: a closing screen may still ask it.
class CAcsScreensGuard {
public:
  ~CAcsScreensGuard() {
    menCloseAllScreens();
    menDeleteClosedScreens();
    genvSetCurrent(nullptr);
  }
};


#define ACS_STORE_PORT 25895

// A platform of the test's features and achievements; it counts the views
// of its own it opens.
class CAchievementsPlatform : public CGameEnvInterface {
public:
  ULONG ap_ulFlags = GEF_ACHIEVEMENT_LIST;
  CStaticStackArray<SGameEnvAchievement> ap_agea;
  INDEX ap_ctViews = 0;
  ULONG GetFlags(void) override { return ap_ulFlags; }
  void ShowAchievements(void) override { ap_ctViews++; }
  INDEX GetAchievements(INDEX, CStaticStackArray<SGameEnvAchievement> &agea) override {
    agea = ap_agea;
    return agea.Count();
  }
  void GetPlatformText(CString &strText, const char *strKey) override {
    strText = CString::PrintF("Text of %1", strKey);
  }
  void Add(const char *strTitle, BOOL bAchieved) {
    SGameEnvAchievement &gea = ap_agea.Push();
    gea.gea_strName = strTitle;
    gea.gea_bAchieved = bAchieved;
    gea.gea_strTitle = strTitle;
    gea.gea_strDescription = CString::PrintF("How to get %1", strTitle);
  }
};

class AchievementsScreen : public frt::FrameFixture {
protected:
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    genvSetCurrent(nullptr);
    FrameFixture::TearDown();
  }
  // The texts of the summary's two labels and the bar's value and range.
  static std::vector<std::string> Summary(CMSAchievements *pms) {
    std::vector<std::string> astr;
    CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
    for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      CWidget *pwidHolder = pwidPanel->wid_cwidWidgets[i];
      for (INDEX j = 0; j < pwidHolder->wid_cwidWidgets.Count(); j++) {
        CWidget *pwid = pwidHolder->wid_cwidWidgets[j];
        if (auto *psw = dynamic_cast<CSliderWidget *>(pwid)) {
          astr.push_back(std::to_string((INDEX)psw->wid_fValue) + " of " + std::to_string((INDEX)psw->wid_fMinValue) +
                         ".." + std::to_string((INDEX)psw->wid_fMaxValue));
        } else if (auto *plw = dynamic_cast<CLabelWidget *>(pwid); plw != nullptr && pwidHolder->wid_cwidWidgets.Count() == 3) {
          astr.emplace_back(plw->wid_mtxtText.GetDisplayText().ConstData());
        }
      }
    }
    return astr;
  }
};

TEST_F(AchievementsScreen, TheMenusOpenThePlatformsViewTheListOrTheOfflineQuestion) {
  CAchievementsPlatform ap;
  genvSetCurrent(&ap);
  CAcsScreensGuard sg;
  // Without the feature the platform shows its own.
  ap.ap_ulFlags = 0x0E;
  ap.Add("First", TRUE);
  CMenuScreen *pmsBelow = menGetActiveScreen();
  menOpenAchievements();
  EXPECT_EQ(ap.ap_ctViews, 1);
  EXPECT_EQ(menGetActiveScreen(), pmsBelow);
  // With it, an empty list asks.
  ap.ap_ulFlags = GEF_ACHIEVEMENT_LIST;
  ap.ap_agea.Clear();
  menOpenAchievements();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "AchievementsUnavailableOffline");
  // Yes and No.
  EXPECT_STREQ(pmb->ms_astrExitResponse[0], "OnYes");
  EXPECT_STREQ(pmb->ms_astrExitResponse[3], "OnNo");
  EXPECT_STREQ(pmb->ms_strMessage, "Text of AchievementsUnavailableOffline");
  pmb->Close(MC_BACK);
  // And a list shows.
  ap.Add("First", TRUE);
  menOpenAchievements();
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), MEN_ACHIEVEMENTS_CLASS);
  EXPECT_EQ(ap.ap_ctViews, 1);
}

TEST_F(AchievementsScreen, RowsShowIconsOrIndicatorsTheSummaryCountsAndLaterIconsReplaceTheirIndicators) {
  CAchievementsPlatform ap;
  genvSetCurrent(&ap);
  CAcsScreensGuard sg;
  ap.Add("First", TRUE);
  ap.Add("Second", FALSE);
  ap.Add("Third", TRUE);
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(4, 4, TXF_RGBA8, 0);
  ap.ap_agea[2].gea_psoIcon = ptx.Get();
  auto *pms = dynamic_cast<CMSAchievements *>(menPushScreen(MEN_ACHIEVEMENTS_CLASS, nullptr));
  ASSERT_NE(pms, nullptr);
  pms->ms_vClientSize = Vector2l(640, 480);
  ASSERT_EQ(pms->ms_cwidIcons.Count(), 3);
  ASSERT_EQ(pms->ms_cwidLoadingIndicators.Count(), 3);
  // An icon still to come keeps its indicator, grayed when not earned.
  const struct {
    BOOL bIndicator, bGrayed;
  } aWanted[] = {{TRUE, FALSE}, {TRUE, TRUE}, {FALSE, FALSE}};
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(pms->ms_cwidLoadingIndicators[i]->IsVisible(), aWanted[i].bIndicator) << i;
    EXPECT_EQ(!pms->ms_cwidLoadingIndicators[i]->IsEnabled(), aWanted[i].bGrayed) << i;
  }
  ASSERT_NE(pms->ms_cwidIcons[2]->wid_pimImage.Get(), nullptr);
  EXPECT_EQ(pms->ms_cwidIcons[2]->wid_pimImage->wim_ptexTexture.Get(), ptx.Get());
  EXPECT_EQ(Summary(pms), (std::vector<std::string>{"Total Achievements Earned", "2/3", "2 of 0..3"}));

  // The first icon arrives, and a fourth record that was not built: only
  // the rows built change.
  ap.ap_agea[0].gea_psoIcon = ptx.Get();
  ap.Add("Fourth", FALSE);
  pms->LayoutRoot();
  EXPECT_EQ(pms->ms_cwidIcons.Count(), 3);
  EXPECT_FALSE(pms->ms_cwidLoadingIndicators[0]->IsVisible());
  EXPECT_EQ(pms->ms_cwidIcons[0]->wid_pimImage->wim_ptexTexture.Get(), ptx.Get());
  EXPECT_TRUE(pms->ms_cwidLoadingIndicators[1]->IsVisible());
  pms->Close(MC_BACK);

  // Every one earned: equal numbers and a full bar.
  ap.ap_agea.Clear();
  ap.Add("Only", TRUE);
  ap.Add("Both", TRUE);
  pms = dynamic_cast<CMSAchievements *>(menPushScreen(MEN_ACHIEVEMENTS_CLASS, nullptr));
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(Summary(pms), (std::vector<std::string>{"Total Achievements Earned", "2/2", "2 of 0..2"}));
}

TEST_F(AchievementsScreen, TheStoreListsItsAchievementsOnceTheStatisticsArrived) {
  CStatsTestService sts(ACS_STORE_PORT);
  // The environment without its statistics object, which goes first.
  struct SStore {
    CSteamGameEnvInterface s_sgei;
    std::unique_ptr<CSteamStatsAndAchievements> s_pssa = std::make_unique<CSteamStatsAndAchievements>();
    SStore() { s_sgei.sgei_pssaStats = s_pssa.get(); }
    ~SStore() { s_sgei.sgei_pssaStats = nullptr; }
  } st;
  CSteamGameEnvInterface &sgei = st.s_sgei;
  CSteamStatsAndAchievements *pssa = st.s_pssa.get();
  sgei.LoadConfiguration(GD_GAME_ENV_CONFIG_FOLDER);
  genvSetCurrent(&sgei);
  CAcsScreensGuard sg;
  EXPECT_EQ(genvGetFeatureFlags(), 110UL);
  // Before the statistics: the question.
  menOpenAchievements();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "AchievementsUnavailableOffline");
  EXPECT_STREQ(pmb->ms_strMessage, "You must be logged in to Steam to unlock or view Achievements.");
  pmb->Close(MC_BACK);
  ASSERT_TRUE(CStatsTestService::PumpUntil([&]() {
    pssa->Step();
    return pssa->ssa_bStatsReceived != FALSE;
  }));
  sgei.AwardAchievement(0, "GameMaster");
  menOpenAchievements();
  auto *pms = dynamic_cast<CMSAchievements *>(menGetActiveScreen());
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(pms->ms_cwidIcons.Count(), 12);
  EXPECT_EQ(Summary(pms), (std::vector<std::string>{"Total Achievements Earned", "1/12", "1 of 0..12"}));
}

}  // namespace
