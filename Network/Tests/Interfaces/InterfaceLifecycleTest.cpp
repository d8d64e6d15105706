// The network interface's common operations, the local interface's start and
// stop, the role queries and the network step.

#include "Network/Interfaces/LocalInterface.h"
#include "Network/NetworkState.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

// An environment that counts its updates and can report the link down.
class CStepEnvironment : public CGameEnvInterface {
public:
  INDEX se_ctUpdates = 0;
  BOOL se_bLinkUp = TRUE;
  void Update(void) override { se_ctUpdates++; }
  // Starts out TRUE, so the network step runs an active interface until a test drops the link
  // itself.
  BOOL IsNetworkLinkUp(void) override { return se_bLinkUp; }
};

// An interface of the role the test gives it that counts its loops and stops.
class CRoleInterface : public CNetworkInterface {
public:
  BOOL ri_bServer = FALSE;
  BOOL ri_bClient = FALSE;
  INDEX ri_ctLoops = 0;
  INDEX ri_ctStops = 0;
  BOOL IsServer(void) const override { return ri_bServer; }
  BOOL IsClient(void) const override { return ri_bClient; }
  void MessageLoop(void) override { ri_ctLoops++; }
  // The call is counted and then handed to the base Stop, because the link test also expects
  // IsActive to turn FALSE; counting alone would leave the interface active.
  void Stop(void) override {
    ri_ctStops++;
    CNetworkInterface::Stop();
  }
};

// A baseline that answers by its identifier.
class CTestTemplate : public CEntity {
public:
  // The identifier is written straight into the entity, and it is what FindTemplate matches
  // against.
  explicit CTestTemplate(ULONG ulID) { en_ulEntityID = ulID; }
  CDataType *mdGetDataType(void) const override { return nullptr; }
};

// Gives each test a default state record, no current interface and a counting environment of its
// own. The process-wide state and interface found before are put back afterwards, so tests do not
// depend on their order.
class NetworkInterfaces : public ::testing::Test {
protected:
  CStepEnvironment ni_se;
  SNetworkState ni_nsSaved;
  CNetworkInterface *ni_pniSaved = nullptr;
  void SetUp(void) override {
    ni_nsSaved = netGetState();
    ni_pniSaved = netGetNetworkInterface();
    netSetState(SNetworkState());
    netSetNetworkInterface(nullptr);
    genvSetCurrent(&ni_se);
    // A code-guard site reports once until it is rearmed. Without this, a site that had already
    // reported in an earlier test would stay quiet and the "ctBefore + 1" checks would fail.
    dbgRearmCodeGuardSites();
  }
  void TearDown(void) override {
    // The environment is a member of the fixture and goes with it, so it must not stay current.
    genvSetCurrent(nullptr);
    netSetNetworkInterface(ni_pniSaved);
    netSetState(ni_nsSaved);
  }
};

TEST_F(NetworkInterfaces, TemplatesAnswerByIdentifierButNeverForMinusOne) {
  CLocalInterface li;
  CTestTemplate tplNone(0xFFFFFFFFUL), tplSeven(7);
  li.AddTemplate(&tplNone);
  li.AddTemplate(&tplSeven);
  li.AddTemplate(nullptr);
  // Two of the three calls added something: the null is dropped, while the template numbered
  // 0xFFFFFFFF is kept in the list and yet never found by that number.
  EXPECT_EQ(li.ni_apenTemplates.Count(), 2);
  EXPECT_EQ(li.FindTemplate(0xFFFFFFFFUL), nullptr);
  EXPECT_EQ(li.FindTemplate(7), &tplSeven);
  EXPECT_EQ(li.FindTemplate(8), nullptr);
  // The templates are the test's own.
  li.ni_apenTemplates.Clear();
}

TEST_F(NetworkInterfaces, ModuleNamesAnswerCaselessAndOutsideTheListWithTheGuardOnce) {
  CLocalInterface li;
  li.li_mnModules.Set(0, "Content/A/Entities.ecl");
  li.li_mnModules.Set(1, "Content/B/Entities.ecl");
  EXPECT_EQ(li.GetModuleIndex("content/b/ENTITIES.ecl"), 1);
  EXPECT_EQ(li.GetModuleIndex("Content/C.ecl"), -1);
  EXPECT_STREQ(li.GetModuleName(0), "Content/A/Entities.ecl");
  // Both reads of index 2, one past the last module, answer an empty name, but only the first is
  // reported. The count is compared with its earlier value because it runs on across tests.
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  EXPECT_STREQ(li.GetModuleName(2), "");
  EXPECT_STREQ(li.GetModuleName(2), "");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  // The base interface has no modules at all, and says so quietly.
  CRoleInterface ri;
  EXPECT_EQ(ri.GetModuleIndex("Content/A/Entities.ecl"), -1);
  EXPECT_STREQ(ri.GetModuleName(0), "");
}

TEST_F(NetworkInterfaces, KindsAndStatesOfTheLocalInterface) {
  CLocalInterface li;
  EXPECT_FALSE(li.IsActive());
  li.Start();
  EXPECT_TRUE(li.IsRunning());
  EXPECT_TRUE(li.IsActive());
  EXPECT_FALSE(li.IsShuttingDown());
  EXPECT_TRUE(li.IsLocal());
  EXPECT_TRUE(li.IsGameInterface());
  EXPECT_FALSE(li.IsServer() || li.IsClient() || li.IsPlayingDemo() || li.HasPeers());
  EXPECT_FLOAT_EQ(li.GetTotalBPS(), 1.0f);
  li.Stop();
  EXPECT_FALSE(li.IsActive());
}

TEST_F(NetworkInterfaces, WithoutAnInterfaceTheQueriesAnswerFalseAndTheStepOnlyUpdatesTheEnvironment) {
  EXPECT_FALSE(netIsServer());
  EXPECT_FALSE(netIsClient());
  EXPECT_FALSE(netIsConnectedClient());
  EXPECT_FALSE(netIsPlayingDemo());
  EXPECT_FALSE(netIsRecordingDemo());
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  EXPECT_EQ(netGetLocalClientIndex(), -1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  netUpdate(0);
  netUpdate(1);
  // One environment update for each netUpdate call, even with no interface to run.
  EXPECT_EQ(ni_se.se_ctUpdates, 2);
}

// Each row is a role followed by the expected answers. The last row has neither role and gets
// neither authority nor a local game, so a local game is not simply "not server and not client";
// the CLocalInterface at the end does answer TRUE to both.
TEST_F(NetworkInterfaces, TheCurrentInterfaceAnswersTheRoleQueries) {
  const struct {
    BOOL bServer, bClient;
    BOOL bIsServer, bIsClient, bConnected, bAuthority, bLocal;
  } aCases[] = {
    {TRUE, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE},
    {FALSE, TRUE, FALSE, TRUE, TRUE, FALSE, FALSE},
    {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
  };
  // The state record says otherwise: the interface wins.
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bPlayingDemo = TRUE;
  netSetState(ns);
  for (const auto &c : aCases) {
    CRoleInterface ri;
    ri.ri_bServer = c.bServer;
    ri.ri_bClient = c.bClient;
    netSetNetworkInterface(&ri);
    EXPECT_EQ(netIsServer(), c.bIsServer);
    EXPECT_EQ(netIsClient(), c.bIsClient);
    EXPECT_EQ(netIsConnectedClient(), c.bConnected);
    EXPECT_EQ(netHasAuthority(), c.bAuthority);
    EXPECT_EQ(netIsLocalGame(), c.bLocal);
    EXPECT_FALSE(netIsPlayingDemo());
    // The interface lives for one pass of the loop, so it is taken back before the pointer to it
    // dangles.
    netSetNetworkInterface(nullptr);
  }
  CLocalInterface li;
  netSetNetworkInterface(&li);
  EXPECT_TRUE(netIsLocalGame());
  EXPECT_TRUE(netHasAuthority());
  netSetNetworkInterface(nullptr);
}

TEST_F(NetworkInterfaces, TheStepRunsOnlyAnActiveInterfaceAndStopsOneWhoseLinkWentDown) {
  CRoleInterface ri;
  ri.ri_bServer = TRUE;
  netSetNetworkInterface(&ri);
  netUpdate(0);
  EXPECT_EQ(ri.ri_ctLoops, 0);  // inactive
  ri.Start();
  netUpdate(0);
  netUpdate(1);
  EXPECT_EQ(ri.ri_ctLoops, 2);
  // The phase is the argument of the latest step, here the 1 of the second call.
  EXPECT_EQ(netGetUpdatePhase(), 1);

  ni_se.se_bLinkUp = FALSE;
  // With the link down the step calls Stop in place of MessageLoop: the loops stay at 2 and the
  // stops go to 1.
  netUpdate(0);
  EXPECT_EQ(ri.ri_ctLoops, 2);
  EXPECT_EQ(ri.ri_ctStops, 1);
  EXPECT_FALSE(ri.IsActive());
  // A local game has no link to lose.
  CLocalInterface li;
  // The link is still down here, and the local interface runs on regardless.
  li.Start();
  netSetNetworkInterface(&li);
  netUpdate(0);
  EXPECT_TRUE(li.IsRunning());
  // Five steps were made in this test: one inactive, two running, one with the link lost and one
  // local. The environment was updated in all of them.
  EXPECT_EQ(ni_se.se_ctUpdates, 5);
  netSetNetworkInterface(nullptr);
}

// The two middle bytes fall from BF to 00 over the display time while the outer C0 and FF stay.
// Ages outside the range are clamped: with 2 seconds set, -1 answers like 0 and 5 answers like 2.
TEST_F(NetworkInterfaces, UpdatedEntitiesFadeFromLightToDarkOverTheDisplayTime) {
  const FLOAT fSaved = net_fShowUpdatedEntitiesTime;
  net_fShowUpdatedEntitiesTime = 2.0f;
  EXPECT_EQ(netUpdatedEntityColor(0.0f), 0xC0BFBFFFUL);
  EXPECT_EQ(netUpdatedEntityColor(2.0f), 0xC00000FFUL);
  EXPECT_EQ(netUpdatedEntityColor(-1.0f), 0xC0BFBFFFUL);
  EXPECT_EQ(netUpdatedEntityColor(5.0f), 0xC00000FFUL);
  // Never shorter than a tenth of a second.
  net_fShowUpdatedEntitiesTime = 0.0f;
  EXPECT_EQ(netUpdatedEntityColor(0.1f), 0xC00000FFUL);
  // With the time held at 0.1, an age of 0.05 is only halfway and not yet at the dark end.
  EXPECT_NE(netUpdatedEntityColor(0.05f), 0xC00000FFUL);
  // The fixture does not save this global, so the test restores it. The checks above are EXPECTs,
  // which do not leave the body when they fail, so this line is reached.
  net_fShowUpdatedEntitiesTime = fSaved;
}

}  // namespace
