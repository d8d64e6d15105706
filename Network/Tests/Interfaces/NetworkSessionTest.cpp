// The server's slot record: the host's slot, and the slot counts it
// publishes to the game environment only with the platform's sessions.

#include "Network/Interfaces/NetworkSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An environment that notes what the session publishes.
class CPublishNotingEnv : public CGameEnvInterface {
public:
  BOOL pne_bPlatform = TRUE;
  // Both kinds of call go into one list as text, so a single comparison checks their arguments and
  // their order together.
  std::vector<std::string> pne_astrCalls;
  BOOL UsesPlatformSessions(void) override { return pne_bPlatform; }
  void SetSlotCounts(INDEX ctMaxPublic, INDEX ctFullPublic, INDEX ctMaxPrivate, INDEX ctFullPrivate) override {
    pne_astrCalls.push_back("slots " + std::to_string(ctMaxPublic) + " " + std::to_string(ctFullPublic) + " " +
                            std::to_string(ctMaxPrivate) + " " + std::to_string(ctFullPrivate));
  }
  void SetSessionAvailability(BOOL bFreePublic, BOOL bFreePrivate) override {
    pne_astrCalls.push_back("available " + std::to_string(bFreePublic) + " " + std::to_string(bFreePrivate));
  }
};

class NetworkSession : public testing::Test {
protected:
  CPublishNotingEnv ns_env;
  void SetUp(void) override {
    genvSetCurrent(&ns_env);
    // The last test counts guard reports, and a site that had already reported would add nothing
    // to the count.
    dbgRearmCodeGuardSites();
  }
  void TearDown(void) override { genvSetCurrent(nullptr); }
};

// Init takes the maximum and the used count, first for public and then for private slots. With {3,
// 1} the host leaves 2 free and 1 used public slots and the private one untouched; with {0, 2} it
// takes a private slot. FALSE covers both a private slot and no slot at all, so only the counts
// tell those apart.
TEST_F(NetworkSession, TheHostTakesAPublicSlotWhenOneIsFreeElseAPrivateOne) {
  const struct {
    INDEX ctPublic, ctPrivate;
    BOOL bPublicTaken;
    INDEX ctFreePublic, ctUsedPublic, ctFreePrivate, ctUsedPrivate;
  } aCases[] = {
    {3, 1, TRUE, 2, 1, 1, 0},
    {1, 0, TRUE, 0, 1, 0, 0},
    {0, 2, FALSE, 0, 0, 1, 1},
    // Nothing to take: the counts stay whole.
    {0, 0, FALSE, 0, 0, 0, 0},
  };
  for (const auto &c : aCases) {
    CNetworkSession ns;
    ns.Init(c.ctPublic, 0, c.ctPrivate, 0);
    EXPECT_EQ(ns.TakeHostSlot(), c.bPublicTaken) << c.ctPublic << " " << c.ctPrivate;
    EXPECT_EQ(ns.ns_ctFreePublic, c.ctFreePublic) << c.ctPublic << " " << c.ctPrivate;
    EXPECT_EQ(ns.ns_ctUsedPublic, c.ctUsedPublic) << c.ctPublic << " " << c.ctPrivate;
    EXPECT_EQ(ns.ns_ctFreePrivate, c.ctFreePrivate) << c.ctPublic << " " << c.ctPrivate;
    EXPECT_EQ(ns.ns_ctUsedPrivate, c.ctUsedPrivate) << c.ctPublic << " " << c.ctPrivate;
  }
  // The host's own slot publishes nothing by itself.
  EXPECT_TRUE(ns_env.pne_astrCalls.empty());
}

TEST_F(NetworkSession, EverySlotChangePublishesTheCountsAndThenTheAvailability) {
  CNetworkSession ns;
  ns.Init(2, 0, 1, 0);
  // The host uses one of the two public slots without publishing, so the list begins with the next
  // call, which already shows 2 of 2 used.
  ns.TakeHostSlot();
  ns.OccupyPublicSlot();
  ns.OccupyPrivateSlot();
  ns.ReleasePublicSlot();
  ns.ReleasePrivateSlot();
  EXPECT_EQ(ns_env.pne_astrCalls, (std::vector<std::string>{
                                    "slots 2 2 1 0", "available 0 1",
                                    "slots 2 2 1 1", "available 0 0",
                                    "slots 2 1 1 1", "available 1 0",
                                    "slots 2 1 1 0", "available 1 1",
                                  }));
  // Without the platform's sessions nothing is published.
  ns_env.pne_bPlatform = FALSE;
  ns_env.pne_astrCalls.clear();
  // The slot is still taken, as the free count of 0 below shows; only the publishing is left out.
  // The environment's answer is asked for after Init, so the switch takes effect on the same
  // session.
  ns.OccupyPublicSlot();
  ns.PublishSlotCounts();
  EXPECT_TRUE(ns_env.pne_astrCalls.empty());
  EXPECT_EQ(ns.ns_ctFreePublic, 0);
}

TEST_F(NetworkSession, ASlotThatIsNotThereIsNeitherTakenNorGivenBack) {
  CNetworkSession ns;
  // One public slot, already used, and no private ones: each of the three calls that follow has
  // nothing to work on.
  ns.Init(1, 1, 0, 0);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ns.OccupyPublicSlot();
  ns.OccupyPrivateSlot();
  ns.ReleasePrivateSlot();
  EXPECT_EQ(ns.ns_ctFreePublic, 0);
  EXPECT_EQ(ns.ns_ctUsedPublic, 1);
  EXPECT_EQ(ns.ns_ctFreePrivate, 0);
  EXPECT_EQ(ns.ns_ctUsedPrivate, 0);
  // One report for each refused call.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 3);
  // The platform's sessions are on here, so the silence comes from the refusals: a change that did
  // not happen is not published.
  EXPECT_TRUE(ns_env.pne_astrCalls.empty());
}

}  // namespace
