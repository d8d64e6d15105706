// The simulation step's invitation check: an invitation of the store
// environment reaches the automatic start once, as a client start with the
// lobby's address text.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Engine/World/Worlds/World.h"
#include "Platform/Store/StoreIDs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/WorldFile.h"

namespace pit {
namespace {

Time ist_tmClock{(SQUAD)700 << 32};
Time IstReadClock(void) { return ist_tmClock; }

class InvitationStep : public InstanceFixture {
protected:
  CSteamGameEnvInterface is_sgei;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    timSetRealTimeSource(IstReadClock);
    net_bBlockStockCleanup = 1;
    genvSetCurrent(&is_sgei);
    dbgRearmCodeGuardSites();
    if_ppi->pi_bRunning = TRUE;
    // The instance runs an empty world.
    CSimulation *psim = prjCreateSimulation();
    if_ppi->pi_psimSimulation = psim;
    psim->sim_pwoWorld = wldCreateEmptyWorldFile();
    psim->sim_bWorldRunning = TRUE;
    psim->sim_tmLastReal = ist_tmClock;
  }
  void TearDown(void) override {
    InstanceFixture::TearDown();
    genvSetCurrent(nullptr);
    net_bBlockStockCleanup = 0;
    timSetRealTimeSource(nullptr);
  }
  BOOL Frame(void) {
    ist_tmClock.value += (SQUAD)1 << 28;
    return if_ppi->SimulationStep();
  }
  static CAutoStartInteractionStep &AutoStart(void) {
    CAutoStartInteractionStep *pas = prjGetInteractionHandler()->FindAutoStartStep();
    EXPECT_NE(pas, nullptr);
    return *pas;
  }
};

TEST_F(InvitationStep, AnInvitationBecomesTheAutomaticStartsClientJoinOnce) {
  // The steps ran at the start screen: the sign-in and the automatic start
  // are finished.
  CInteractionHandler &ih = *prjGetInteractionHandler();
  for (INDEX i = 0; i < ih.ih_apisSteps.Count(); i++) ih.ih_apisSteps[i]->m_bFinished = TRUE;
  const UQUAD uqLobby = stoMakeLobbyID(0x1234);
  // A later invitation replaces an earlier one; one to something that is no
  // lobby is refused and replaces nothing.
  is_sgei.SetPendingInvitation(stoMakeLobbyID(0x777));
  is_sgei.SetPendingInvitation(uqLobby);
  CLogLines ll(LL_WARNING);
  is_sgei.SetPendingInvitation(stoMakeUserID(0x55));
  is_sgei.SetPendingInvitation(0);
  EXPECT_EQ(ll.Lines().size(), 2u);

  ASSERT_TRUE(Frame());
  CAutoStartInteractionStep &as = AutoStart();
  EXPECT_EQ(as.is_astRequested, AST_CLIENT);
  EXPECT_EQ(std::string(as.is_strParameter.ConstData()), stoIDToText(uqLobby));
  // Refreshed: the handler runs the automatic start again, and only it.
  EXPECT_FALSE(as.m_bFinished);
  EXPECT_TRUE(ih.ih_apisSteps[0]->m_bFinished);
  CString strLeft;
  EXPECT_FALSE(is_sgei.TakePendingInvitation(strLeft));

  // The next frame takes no invitation.
  as.is_astRequested = AST_NONE;
  as.is_strParameter.Clear();
  ASSERT_TRUE(Frame());
  EXPECT_EQ(as.is_astRequested, AST_NONE);
  EXPECT_STREQ(as.is_strParameter.ConstData(), "");
}

TEST_F(InvitationStep, WithoutTheStepsTheInvitationIsDroppedAndTheGuardTripsOnce) {
  prjStopInteractionSteps();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) {
    is_sgei.SetPendingInvitation(stoMakeLobbyID(0x99 + i));
    ASSERT_TRUE(Frame());
    CString strLeft;
    EXPECT_FALSE(is_sgei.TakePendingInvitation(strLeft));
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

}  // namespace
}  // namespace pit
