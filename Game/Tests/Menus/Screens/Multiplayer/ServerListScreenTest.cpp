// The server list's join of a typed address: taken once, refused when it
// is no network address, joined as a plain player.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/ServerListScreen.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Tests/Transport/TestSockets.h"
#include <string>
#include <vector>

using namespace wts;

namespace {

// These tests call ConnectToEnteredAddress directly on a server list screen, with the address
// placed in the named value beforehand, so no popup takes part. The outcomes are told apart by
// their side effects. An empty or missing text leaves the join flags alone, an unreadable one logs
// a single error line, and a good one clears the flags and then trips a code guard because no game
// runs. The fixture saves the flags and any entered text and restores them afterwards.
class ServerList : public WidgetFixture {
protected:
  INDEX sl_bPrivateWas = 0, sl_bObserverWas = 0;
  // Tells a missing value from an empty one, so TearDown adds a value back only if there was one
  // before.
  BOOL sl_bHadEntered = FALSE;
  CVariant sl_vntEnteredWas;

  CMenuScreen *NewScreen(void) override { return new CMSServerList; }
  void SetUp() override {
    WidgetFixture::SetUp();
    sl_bPrivateWas = prj_bJoinAsPrivate;
    sl_bObserverWas = prj_bJoinAsObserver;
    // The result is an index with -1 for not found, so 0 is a valid hit and the test below has to
    // be >= 0.
    const INDEX i = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
    sl_bHadEntered = i >= 0;
    if (sl_bHadEntered) sl_vntEnteredWas = menGetNamedValues()[i].nv_vntValue;
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
  }
  void TearDown() override {
    // Whatever the test left is removed first, so the old value is not added beside it.
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    if (sl_bHadEntered) menAddNamedValue(MEN_ENTERED_TEXT_VALUE, sl_vntEnteredWas);
    prj_bJoinAsPrivate = sl_bPrivateWas;
    prj_bJoinAsObserver = sl_bObserverWas;
    WidgetFixture::TearDown();
  }
};

TEST_F(ServerList, AnEmptyOrMissingAddressStartsNoClientAndTheTextIsTaken) {
  // A guard site that has reported stays quiet until it is rearmed, so without this an earlier
  // report could hide one from this test.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The first pass enters an empty text and the second enters nothing, and both must end the same
  // way.
  for (const BOOL bEntered : {TRUE, FALSE}) {
    prj_bJoinAsPrivate = TRUE;
    prj_bJoinAsObserver = TRUE;
    if (bEntered) menAddNamedValue(MEN_ENTERED_TEXT_VALUE, CVariant::FromString(""));
    static_cast<CMSServerList *>(wf_pms)->ConnectToEnteredAddress();
    EXPECT_EQ(menFindNamedValue(MEN_ENTERED_TEXT_VALUE), -1);
    // Nothing was joined: the join settings are untouched.
    EXPECT_TRUE(prj_bJoinAsPrivate && prj_bJoinAsObserver) << bEntered;
  }
  // Asking for a client without a running game adds a report, as the next test shows, so an
  // unchanged count means that none was asked for.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(ServerList, AnAddressJoinsAsAPlainPlayerAndWithoutAGameTripsTheCodeGuard) {
  CTestSocketLayer tsl;
  dbgRearmCodeGuardSites();
  prj_bJoinAsPrivate = TRUE;
  prj_bJoinAsObserver = TRUE;
  menAddNamedValue(MEN_ENTERED_TEXT_VALUE, CVariant::FromString("10.0.0.1:25600"));
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  static_cast<CMSServerList *>(wf_pms)->ConnectToEnteredAddress();
  EXPECT_EQ(menFindNamedValue(MEN_ENTERED_TEXT_VALUE), -1);
  EXPECT_FALSE(prj_bJoinAsPrivate);
  EXPECT_FALSE(prj_bJoinAsObserver);
  // No running game to join from in this test.
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  // The site has just reported, so it is rearmed for later tests that count on it.
  dbgRearmCodeGuardSites();
}

TEST_F(ServerList, ATextThatIsNoNetworkAddressStartsNothingAndSaysSoOnce) {
  CTestSocketLayer tsl;
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // In order: no port after the colon, port 0, a port one above the 16-bit limit of 65535, a
  // trailing letter, no host, a negative port and the broadcast address.
  for (const char *strAddress : {"10.0.0.1:", "10.0.0.1:0", "10.0.0.1:65536", "10.0.0.1:25600x", ":25600",
                                 "10.0.0.1:-1", "255.255.255.255:25600"}) {
    menAddNamedValue(MEN_ENTERED_TEXT_VALUE, CVariant::FromString(strAddress));
    CLogLines ll(LL_ALL);
    static_cast<CMSServerList *>(wf_pms)->ConnectToEnteredAddress();
    EXPECT_EQ(menFindNamedValue(MEN_ENTERED_TEXT_VALUE), -1);
    // Lines of all levels are collected, so a second message of any kind fails here, not just a
    // second error.
    ASSERT_EQ(ll.Lines().size(), 1u) << strAddress;
    const std::string strLine =
      std::string("CMSServerList::SpecifyServer_OnAccept(): \"") + strAddress + "\" is not a network address.\n";
    EXPECT_EQ(ll.Count(LL_ERROR, strLine), 1)
      << strAddress;
  }
  // No client was asked for: no game was missed either.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  SNetworkAddress na;
  // The parser is now called by itself with good texts: a host name is resolved through the test
  // sockets, and an address without a port takes the current game's port.
  EXPECT_TRUE(menParseServerAddress("testhost:25611", na));
  EXPECT_EQ(na.na_ulIP, TSL_IP);
  EXPECT_EQ(na.na_uwPort, 25611);
  EXPECT_TRUE(menParseServerAddress("10.0.0.1", na));
  EXPECT_EQ(na.na_uwPort, genvGetCurrent()->GetGamePort());
}

}  // namespace
