// The server list's address input: F2 opens the large text input
// "SpecifyServer" over it; OK hands the typed address back, which joins it
// as a plain player; Back keeps nothing.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/ServerListScreen.h"
#include "Game/Menus/Screens/Dialogs/EnterTextPopup.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Tests/Transport/TestSockets.h"
#include <gtest/gtest.h>

namespace {

// Each test opens the server list on the real screen stack, sends it F2, types into the popup that
// comes up and ends the popup with OK or Back. The typed text passes through the named value
// MEN_ENTERED_TEXT_VALUE, so both tests end by checking that it is gone. The fixture swaps in its
// own signed-in profile and clears that value before a test. Afterwards it closes the screens,
// stops the game and puts the old profile and join flags back.
class ServerListInput : public frt::FrameFixture {
protected:
  // The join flags are globals that outlive a test, so their values are kept here and written back
  // in TearDown.
  INDEX sli_bPrivateWas = 0, sli_bObserverWas = 0;
  CPlayerProfile sli_pp;
  CPlayerProfile *sli_pppBefore = nullptr;

  void SetUp(void) override {
    FrameFixture::SetUp();
    sli_bPrivateWas = prj_bJoinAsPrivate;
    sli_bObserverWas = prj_bJoinAsObserver;
    // A client starts only for a signed-in player.
    sli_pp.pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
    sli_pppBefore = prjGetPlayerProfile();
    // The global now points into this fixture object, so TearDown has to put the old pointer back
    // before the fixture is destroyed.
    prjSetPlayerProfile(&sli_pp);
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
  }
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    if_ppi->StopGame();
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    prjSetPlayerProfile(sli_pppBefore);
    prj_bJoinAsPrivate = sli_bPrivateWas;
    prj_bJoinAsObserver = sli_bObserverWas;
    FrameFixture::TearDown();
  }
  // F2 on the server list: the popup on top, or null.
  static CPopupMenuEnterTextLarge *OpenInput(CMSServerList *&pmsl) {
    // The list pointer is handed out even when the popup does not open, and it is null when the
    // push gave no server list.
    pmsl = dynamic_cast<CMSServerList *>(menPushScreen("CMSServerList", nullptr));
    if (pmsl == nullptr) return nullptr;
    pmsl->ms_vClientSize = Vector2l(640, 480);
    pmsl->DispatchEvent(MC_F2, 0);
    // If F2 opened nothing, the server list itself is still on top and the cast gives null.
    return dynamic_cast<CPopupMenuEnterTextLarge *>(menGetActiveScreen());
  }
};

TEST_F(ServerListInput, F2OpensTheAddressInputAndOkJoinsTheTypedAddress) {
  CTestSocketLayer tsl;
  // Both flags start out TRUE, so finding them FALSE later shows that the join cleared them.
  prj_bJoinAsPrivate = TRUE;
  prj_bJoinAsObserver = TRUE;
  CMSServerList *pmsl = nullptr;
  CPopupMenuEnterTextLarge *ppet = OpenInput(pmsl);
  ASSERT_NE(ppet, nullptr);
  EXPECT_STREQ(ppet->ms_strMenuName, "SpecifyServer");
  ASSERT_NE(ppet->ms_plwTitle, nullptr);
  EXPECT_STREQ(ppet->ms_plwTitle->wid_mtxtText.GetDisplayText(), "Specify server address");
  ASSERT_NE(ppet->GetInput(), nullptr);
  EXPECT_STREQ(ppet->GetInput()->GetText(), "");
  ppet->LayoutRoot();
  EXPECT_EQ(ppet->GetScreenBelow(), pmsl);

  ppet->GetInput()->SetText("10.0.0.1:25603");
  EXPECT_TRUE(ppet->DispatchEvent(MC_OK, 0));
  // The text was taken, the flags cleared and the client connects to it.
  EXPECT_EQ(menFindNamedValue(MEN_ENTERED_TEXT_VALUE), -1);
  EXPECT_FALSE(prj_bJoinAsPrivate);
  EXPECT_FALSE(prj_bJoinAsObserver);
  auto *pci = dynamic_cast<CClientInterface *>(if_ppi->pi_pniNetwork);
  ASSERT_NE(pci, nullptr);
  EXPECT_EQ(pci->ni_iState, NIS_CONNECTING);
  const SNetworkAddress &naServer = pci->ci_ciComm.ci_apsSlots[0].ps_naAddress;
  EXPECT_EQ(naServer.na_ulIP, TSL_IP);
  EXPECT_EQ(naServer.na_uwPort, 25603);
  // tsl is destroyed at the end of the test body, before TearDown runs, so the client is stopped
  // here while its test sockets still exist.
  if_ppi->StopGame();
}

TEST_F(ServerListInput, BackClosesTheInputAndJoinsNothing) {
  CTestSocketLayer tsl;
  CMSServerList *pmsl = nullptr;
  CPopupMenuEnterTextLarge *ppet = OpenInput(pmsl);
  ASSERT_NE(ppet, nullptr);
  // A good address is typed before Back, so the test covers a filled input being dropped and not
  // just an empty one.
  ppet->GetInput()->SetText("10.0.0.1:25603");
  EXPECT_TRUE(ppet->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetActiveScreen(), pmsl);
  EXPECT_EQ(menFindNamedValue(MEN_ENTERED_TEXT_VALUE), -1);
  EXPECT_EQ(if_ppi->pi_pniNetwork, nullptr);
}

}  // namespace
