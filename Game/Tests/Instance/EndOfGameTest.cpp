// The end of a game hands the player to the locked statistics page; what
// follows depends on the game's network role.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>

using namespace pit;

namespace {

// Ends a game in the local, server and client roles and checks what the project instance queues
// and how it plans to stop. In each role the statistics page must be first in the state queue. A
// local game queues its stop behind the page, a server sets a deadline, and a client disconnects
// at once. The clock stands still, so deadlines can be compared exactly.
Time _tmEogNow = Time{(SQUAD)180000000 * TIM_ONESECOND};
Time EogNow(void) { return _tmEogNow; }

// A network game in a role, running, that notes a disconnect.
class CEogRoleNetwork : public CNetworkInterface {
public:
  // Picks the role: a server is simply the opposite of a client, and neither counts as local.
  BOOL ern_bClient = FALSE;
  INDEX ern_ctDisconnects = 0;
  CEogRoleNetwork() { ni_iState = NIS_RUNNING; }
  BOOL IsClient(void) const override { return ern_bClient; }
  BOOL IsServer(void) const override { return !ern_bClient; }
  BOOL IsLocal(void) const override { return FALSE; }
  void Disconnect(void) override { ern_ctDisconnects++; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
};

// Runs each test on the project instance with the frozen clock, and cleans up a network interface
// that a test has left in the instance.
class EndOfGame : public InstanceFixture {
protected:
  void SetUp(void) override {
    InstanceFixture::SetUp();
    timSetRealTimeSource(EogNow);
  }
  void TearDown(void) override {
    if (if_ppi != nullptr && if_ppi->pi_pniNetwork != nullptr) {
      // The global pointer is cleared only if it refers to the instance's own network, and before
      // the delete, so it never points to a freed object.
      if (netGetNetworkInterface() == if_ppi->pi_pniNetwork) netSetNetworkInterface(nullptr);
      delete if_ppi->pi_pniNetwork;
      if_ppi->pi_pniNetwork = nullptr;
    }
    timSetRealTimeSource(nullptr);
    InstanceFixture::TearDown();
  }
  // The statistics page's menu state, queued first.
  void ExpectPageQueuedFirst(void) {
    const CStaticStackArray<CJorrState *> &apjs = if_ppi->pi_jsqStates.ssq_cssQueue;
    // Guards the access to the first element. A failure returns from this helper only, not from
    // the calling test.
    ASSERT_GE(apjs.Count(), 1);
    const CMenuState *pms = dynamic_cast<const CMenuState *>(apjs[0]);
    // The cast gives null if some other kind of state is first in the queue.
    ASSERT_NE(pms, nullptr);
    EXPECT_STREQ(pms->ms_strScreen, "CMSOrvanta2");
    EXPECT_FLOAT_EQ(pms->ms_fFadeTime, 0.5f);
    EXPECT_STREQ(pms->ms_mphParams.GetNamedString("MenuParam.DesiredTheme"), "Statistics");
    EXPECT_STREQ(pms->ms_mphParams.GetNamedString("MenuParam.LockToStats"), "TRUE");
    EXPECT_STREQ(pms->ms_mphParams.GetNamedString("MenuParam.EndOfGame"), "TRUE");
  }
};

TEST_F(EndOfGame, ALocalGameQueuesThePageThenItsStopWithoutADeadline) {
  // Screens open at the end close first.
  menPushScreen("CTestScreen", nullptr);
  if_ppi->OnEndOfGame();
  EXPECT_EQ(menGetActiveScreen(), nullptr);
  ExpectPageQueuedFirst();
  // The second state is the stop. Being queued behind the page, it cannot run while the page is
  // open.
  EXPECT_EQ(QueuedStates(), (std::vector<std::string>{"menu CMSOrvanta2 0.500000", "other"}));
  EXPECT_EQ(if_ppi->pi_iStopMode, PSM_NONE);
  EXPECT_EQ(if_ppi->pi_tmStopTime, TIME_NEVER);
  // The page opens, and once it has closed the game stops with no screen
  // open.
  if_ppi->pi_jsqStates.ProcessFrame();
  ASSERT_NE(menGetActiveScreen(), nullptr);
  EXPECT_EQ(if_ppi->pi_iStopMode, PSM_NONE);
  // Closing the page lets its menu state end. The stop behind it has been reached after two more
  // frames.
  menCloseAllScreens();
  if_ppi->pi_jsqStates.ProcessFrame();
  if_ppi->pi_jsqStates.ProcessFrame();
  EXPECT_EQ(if_ppi->pi_iStopMode, PSM_NOMENUS);
}

TEST_F(EndOfGame, AServerLeavesTwoSecondsLaterAndAClientLeavesItsServerNow) {
  // The server gets a deadline two seconds from now and stays connected. The client disconnects
  // once, is already stopping and needs no deadline.
  const struct {
    BOOL bClient;
    INDEX iStopMode;
    Time tmStop;
    INDEX ctDisconnects;
    BOOL bLeaving;
  } aCases[] = {
    {FALSE, PSM_ATTIME, _tmEogNow + Time{2 * TIM_ONESECOND}, 0, FALSE},
    {TRUE, PSM_STOPPING, TIME_NEVER, 1, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bClient);
    CEogRoleNetwork *pni = new CEogRoleNetwork;
    pni->ern_bClient = c.bClient;
    // The interface is registered both in the instance and globally, and both have to be cleared
    // before it is deleted.
    if_ppi->pi_pniNetwork = pni;
    netSetNetworkInterface(pni);
    // The stop fields are reset for each case, or the client case would start with the server's
    // deadline.
    if_ppi->pi_iStopMode = PSM_NONE;
    if_ppi->pi_tmStopTime = TIME_NEVER;
    if_ppi->pi_bLeaving = FALSE;
    if_ppi->OnEndOfGame();
    ExpectPageQueuedFirst();
    // Unlike in a local game, no stop state is queued behind the page.
    EXPECT_EQ(QueuedStates().size(), 1u);
    EXPECT_EQ(if_ppi->pi_iStopMode, c.iStopMode);
    EXPECT_EQ(if_ppi->pi_tmStopTime, c.tmStop);
    EXPECT_EQ(pni->ern_ctDisconnects, c.ctDisconnects);
    EXPECT_EQ(if_ppi->pi_bLeaving, c.bLeaving);
    // A page left in the queue would make two states in the next case and fail its size check.
    if_ppi->pi_jsqStates.Clear();
    netSetNetworkInterface(nullptr);
    // Cleared so that TearDown does not delete the same interface a second time.
    if_ppi->pi_pniNetwork = nullptr;
    delete pni;
  }
  // The client case leaves the instance stopping and leaving, which must not carry over into the
  // fixture's teardown.
  if_ppi->pi_iStopMode = PSM_NONE;
  if_ppi->pi_tmStopTime = TIME_NEVER;
  if_ppi->pi_bLeaving = FALSE;
}

}  // namespace
