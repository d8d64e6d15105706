// The extras: the leaderboards and the achievements grayed by the
// platform's features and answers, the credits always there, and the
// leaderboards opened only for a connected user.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Extras/ExtrasMenu.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each answer is a plain field that the override reads at the moment of the call, so a test can
// change the platform while a menu is open and the menu's next question gets the new value. The
// user index is ignored: every user gets the same answer.
class CExtrasPlatform : public CGameEnvInterface {
public:
  ULONG ep_ulFlags = 0;
  BOOL ep_bAchievements = TRUE;
  BOOL ep_bSignedIn = TRUE;
  ULONG GetFlags(void) override { return ep_ulFlags; }
  BOOL AreAchievementsAvailable(INDEX) override { return ep_bAchievements; }
  BOOL IsUserSignedIn(INDEX) override { return ep_bSignedIn; }
  // The text echoes its key, so an expectation can tell which key was asked for: MustConnectTo
  // comes back as "Text of MustConnectTo".
  void GetPlatformText(CString &strText, const char *strKey) override { strText = CString::PrintF("Text of %1", strKey); }
};

class ExtrasMenu : public frt::FrameFixture {
protected:
  CExtrasPlatform em_ep;
  void SetUp(void) override {
    FrameFixture::SetUp();
    genvSetCurrent(&em_ep);
  }
  void TearDown(void) override {
    // The screens are closed and deleted while the platform is still current, as a closing screen
    // may ask it. The pointer is cleared last because em_ep dies with the fixture.
    menCloseAllScreens();
    menDeleteClosedScreens();
    genvSetCurrent(nullptr);
    FrameFixture::TearDown();
  }
  // The list's entries: "<identifier or link target> <enabled>".
  static std::vector<std::string> Entries(CMenuScreen *pms) {
    std::vector<std::string> astr;
    // A missing panel or list gives an empty result, which then fails the comparison instead of
    // crashing. The screen itself must not be null.
    CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
    CWidget *pwidList = nullptr;
    // Only the panel's direct children are looked at, and with several lists the last one would
    // win.
    for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      if (dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i]) != nullptr) pwidList = pwidPanel->wid_cwidWidgets[i];
    }
    for (INDEX i = 0; pwidList != nullptr && i < pwidList->wid_cwidWidgets.Count(); i++) {
      CWidget *pwid = pwidList->wid_cwidWidgets[i];
      auto *plkw = dynamic_cast<CLinkWidget *>(pwid);
      // A link is named by the screen it leads to, which is how "CMSCredits" gets into the
      // expected entries; other widgets go by their own identifier.
      const char *strName = plkw != nullptr ? plkw->wid_idScreenMenu.GetName() : pwid->wid_idIdentifier.GetName();
      astr.push_back(std::string(strName) + (pwid->IsEnabled() ? " on" : " off"));
    }
    return astr;
  }
};

TEST_F(ExtrasMenu, TheEntriesAreGrayedByThePlatformsFeaturesAndAnswers) {
  struct SCase {
    ULONG ulFlags;
    BOOL bAchievements;
    std::vector<std::string> astrEntries;
  };
  // Achievements need both the feature flag and the platform's answer: 0x6E with FALSE grays them,
  // while the same flags with TRUE do not. The leaderboards follow their flag alone.
  const SCase aCases[] = {
    {0, TRUE, {"Leaderboards off", "Achievements off", "CMSCredits on"}},
    {MEN_EXTRAS_LEADERBOARDS_FEATURE, TRUE, {"Leaderboards on", "Achievements off", "CMSCredits on"}},
    {MEN_EXTRAS_ACHIEVEMENTS_FEATURE, TRUE, {"Leaderboards off", "Achievements on", "CMSCredits on"}},
    {0x6E, FALSE, {"Leaderboards on", "Achievements off", "CMSCredits on"}},
    {0x6E, TRUE, {"Leaderboards on", "Achievements on", "CMSCredits on"}},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.ulFlags);
    // The answers are set before the push, so the menu meets the case's values however early it
    // asks.
    em_ep.ep_ulFlags = c.ulFlags;
    em_ep.ep_bAchievements = c.bAchievements;
    CMenuScreen *pms = menPushScreen(MEN_EXTRAS_CLASS, nullptr);
    // The cast of a null screen is null too, so this also catches a failed push.
    ASSERT_NE(dynamic_cast<CMSExtras *>(pms), nullptr);
    EXPECT_STREQ(pms->ms_strMenuName, "RORUMenu.Extras=Extras");
    EXPECT_EQ(Entries(pms), c.astrEntries);
    pms->Close(0);
    menDeleteClosedScreens();
  }
}

TEST_F(ExtrasMenu, TheLeaderboardsOpenForAConnectedUserElseTheMustConnectMessage) {
  auto *pms = dynamic_cast<CMSExtras *>(menPushScreen(MEN_EXTRAS_CLASS, nullptr));
  ASSERT_NE(pms, nullptr);
  // The user signs out after the menu has opened, so the test passes only if the click itself asks
  // the platform.
  em_ep.ep_bSignedIn = FALSE;
  pms->Leaderboards_OnClick();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "Connect");
  EXPECT_STREQ(pmb->ms_strMessage, "Text of MustConnectTo");
  pmb->Close(MC_BACK);
  EXPECT_EQ(menGetActiveScreen(), pms);

  em_ep.ep_bSignedIn = TRUE;
  pms->Leaderboards_OnClick();
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), MEN_LEADERBOARDS_CLASS);
}

TEST_F(ExtrasMenu, TheCreditsEntryOpensTheCredits) {
  CMenuScreen *pms = menPushScreen(MEN_EXTRAS_CLASS, nullptr);
  ASSERT_NE(pms, nullptr);
  CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
  ASSERT_NE(pwidPanel, nullptr);
  CLinkWidget *plkw = nullptr;
  CStaticStackArray<CWidget *> apwid;
  apwid.Push() = pwidPanel;
  // The stack is popped from its end, so later siblings are searched before earlier ones, and the
  // search stops at the first link met.
  while (apwid.Count() > 0 && plkw == nullptr) {
    CWidget *pwid = apwid.Pop();
    plkw = dynamic_cast<CLinkWidget *>(pwid);
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) apwid.Push() = pwid->wid_cwidWidgets[i];
  }
  ASSERT_NE(plkw, nullptr);
  EXPECT_TRUE(plkw->OnCommandPressed(MC_OK, 0));
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), "CMSCredits");
}

}  // namespace
