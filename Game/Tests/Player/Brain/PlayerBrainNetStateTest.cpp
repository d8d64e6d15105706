// What the player brain writes for the network and takes from it, the
// hints it gives the network each step, and the local player's puppet.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Network/NetworkState.h"

namespace {

// A server that keeps an update record for every entity it is asked about.
class CRecordNetwork : public CGitNetwork {
public:
  std::vector<SEntityUpdateRecord> rn_aeur = std::vector<SEntityUpdateRecord>(8);
  Handle<CEntity> rn_henViewed;
  INDEX rn_iViewer = -2;
  SEntityUpdateRecord *FindEntityUpdateRecord(const Handle<CEntity> &hen) override {
    for (SEntityUpdateRecord &eur : rn_aeur) {
      if (eur.eur_henEntity == hen) return &eur;
    }
    return nullptr;
  }
  void SetViewerEntity(const Handle<CEntity> &hen, INDEX iPlayer) override {
    rn_henViewed = hen;
    rn_iViewer = iPlayer;
  }
};

class PlayerBrainNetState : public GameInfoFixture {
protected:
  SNetworkState ns_nsSaved;
  CPlayerPuppetEntity *ns_ppup = nullptr;
  CPlayerBrainEntity *ns_pbr = nullptr;
  void SetUp(void) override {
    GameInfoFixture::SetUp();
    ns_nsSaved = netGetState();
    ns_ppup = NewPlayer(3, "Ann", Vector3f(1, 0, 0));
    ns_pbr = dynamic_cast<CPlayerBrainEntity *>(ns_ppup->en_henBrain.Get());
  }
  void TearDown(void) override {
    netSetState(ns_nsSaved);
    GameInfoFixture::TearDown();
  }
};

TEST_F(PlayerBrainNetState, TheServerWritesItsActionsAndAnotherMachinesPlayerTakesThem) {
  ns_pbr->en_vOperatorLookDirEul = Vector3f(1, 2, 0);
  ns_pbr->en_vOperatorRelMove = Vector3f(0, 0, -1);
  ns_pbr->en_ubFireButtonStates = 5;
  ns_pbr->PrepareNetWrite();
  EXPECT_EQ(ns_pbr->en_vNetOperatorLookDirEul, Vector3f(1, 2, 0));
  EXPECT_EQ(ns_pbr->en_vNetOperatorRelMove, Vector3f(0, 0, -1));
  EXPECT_EQ(ns_pbr->en_ubNetFireButtonStates, 5);

  // On a client whose own player is another slot.
  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  netSetState({TRUE, TRUE, FALSE, FALSE, FALSE, 7});
  ns_pbr->en_vOperatorLookDirEul = Vector3f(0, 0, 0);
  ns_pbr->en_vOperatorRelMove = Vector3f(0, 0, 0);
  ns_pbr->en_ubFireButtonStates = 0;
  gi_pgie->en_ahenPlayers[3] = nullptr;
  ns_pbr->AfterNetRead(FALSE);
  EXPECT_EQ(ns_pbr->en_vOperatorLookDirEul, Vector3f(1, 2, 0));
  EXPECT_EQ(ns_pbr->en_vOperatorRelMove, Vector3f(0, 0, -1));
  EXPECT_EQ(ns_pbr->en_ubFireButtonStates, 5);
  // The game information holds the player in its slot again.
  EXPECT_EQ(gi_pgie->en_ahenPlayers[3].Get(), ns_pbr);
  EXPECT_EQ(ns_ppup->en_henBrain.Get(), ns_pbr);
}

// The replication reaches the brain only through the entity's hooks: the
// write's preparation and the notice of a received update (initial or not).
TEST_F(PlayerBrainNetState, TheReplicationsHooksWriteAndReadTheBrainsState) {
  CEntity *pen = ns_pbr;
  ns_pbr->en_vOperatorLookDirEul = Vector3f(1, 2, 0);
  pen->PrepareNetSync();
  EXPECT_EQ(ns_pbr->en_vNetOperatorLookDirEul, Vector3f(1, 2, 0));

  // The client's own player after a forced change of the server's.
  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  netSetState({TRUE, TRUE, FALSE, FALSE, FALSE, 3});
  ASSERT_TRUE(ns_ppup->IsLocalPlayer());
  ns_pbr->en_henServerLastMover = ns_ppup;
  for (const INDEX iInitial : {0, 1}) {
    SCOPED_TRACE(iInitial);
    ns_pbr->en_vOperatorLookDirEul = Vector3f(0, 0, 0);
    ns_pbr->en_ubResetLookDir = (UBYTE)(ns_pbr->en_ubLastAppliedResetLookDir + 1);
    pen->ApplyReceivedState(iInitial);
    EXPECT_EQ(ns_pbr->en_vOperatorLookDirEul, Vector3f(1, 2, 0));
    EXPECT_EQ(ns_pbr->en_ubLastAppliedResetLookDir, ns_pbr->en_ubResetLookDir);
  }
}

TEST_F(PlayerBrainNetState, TheLocalPlayerTakesTheServersLookOnlyAfterAForcedChange) {
  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  netSetState({TRUE, TRUE, FALSE, FALSE, FALSE, 3});
  ASSERT_TRUE(ns_ppup->IsLocalPlayer());
  ns_pbr->en_henServerLastMover = ns_ppup;
  // The boot's teleport on the chapter was a forced change already applied.
  ns_pbr->en_ubLastAppliedResetLookDir = ns_pbr->en_ubResetLookDir;
  ns_pbr->en_ubLastAppliedResetPosition = ns_pbr->en_ubResetPosition;
  ns_pbr->en_vOperatorLookDirEul = Vector3f(0.5f, 0, 0);
  ns_pbr->en_vNetOperatorLookDirEul = Vector3f(2, 0, 0);
  ns_pbr->en_vNetOperatorRelMove = Vector3f(1, 0, 0);
  ns_pbr->AfterNetRead(FALSE);
  EXPECT_EQ(ns_pbr->en_vOperatorLookDirEul, Vector3f(0.5f, 0, 0));
  EXPECT_EQ(ns_pbr->en_vOperatorRelMove, Vector3f(0, 0, 0));

  ns_pbr->en_ubResetLookDir++;
  ns_pbr->AfterNetRead(FALSE);
  EXPECT_EQ(ns_pbr->en_vOperatorLookDirEul, Vector3f(2, 0, 0));
  EXPECT_EQ(ns_pbr->en_ubLastAppliedResetLookDir, ns_pbr->en_ubResetLookDir);
  EXPECT_EQ(ns_pbr->en_vOperatorRelMove, Vector3f(0, 0, 0));
}

TEST_F(PlayerBrainNetState, TheServerNamesTheViewedEntityAndRaisesRecentlyViewedPuppets) {
  CRecordNetwork net;
  netSetNetworkInterface(&net);
  CPlayerPuppetEntity *ppupSeen = NewPlayer(4, "Bob", Vector3f(5, 0, 0));
  CPlayerPuppetEntity *ppupOld = NewPlayer(5, "Cid", Vector3f(6, 0, 0));
  CPlayerPuppetEntity *ppupGone = NewPlayer(6, "Dan", Vector3f(7, 0, 0));
  net.rn_aeur[0].eur_henEntity = ppupSeen;
  net.rn_aeur[0].eur_fPriority = 1.0f;
  net.rn_aeur[1].eur_henEntity = ppupOld;
  SetTime(10.0f);
  ns_pbr->en_arvpRecentlyViewed.Push() = {Time{(SQUAD)(7.5 * 4294967296.0)}, Handle<CEntity>(ppupSeen)};
  ns_pbr->en_arvpRecentlyViewed.Push() = {Time{4 * TIM_ONESECOND}, Handle<CEntity>(ppupOld)};
  ns_pbr->en_arvpRecentlyViewed.Push() = {Time{9 * TIM_ONESECOND}, Handle<CEntity>(ppupGone)};
  ppupGone->Delete();
  ns_pbr->OnStep();
  EXPECT_EQ(net.rn_henViewed.Get(), ns_ppup);
  EXPECT_EQ(net.rn_iViewer, 3);
  ASSERT_EQ(ns_pbr->en_arvpRecentlyViewed.Count(), 1);
  EXPECT_EQ(ns_pbr->en_arvpRecentlyViewed[0].rvp_henPuppet.Get(), ppupSeen);
  // Seen 2.5 s ago: half the weight of 64.
  EXPECT_FLOAT_EQ(net.rn_aeur[0].eur_fPriority, 1.0f + 32.0f);
  EXPECT_EQ(net.rn_aeur[1].eur_fPriority, 0.0f);
}

// A client that joins after a player was attached never gets the attach:
// the puppet made there comes with a brain of its own and the replicated
// brain with no puppet. The puppet the server writes puts the player in its
// slot, in the update or, when the puppet came after it, in the next step.
TEST_F(PlayerBrainNetState, ALateJoinersBrainTakesThePuppetAndSlotTheServerLinks) {
  ns_pbr->en_henNetPuppet = nullptr;
  ns_pbr->PrepareNetWrite();
  EXPECT_EQ(ns_pbr->en_henNetPuppet.Get(), ns_ppup);

  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  netSetState({TRUE, TRUE, FALSE, FALSE, FALSE, 7});
  for (const BOOL bPuppetLater : {FALSE, TRUE}) {
    SCOPED_TRACE(bPuppetLater);
    const INDEX iSlot = bPuppetLater ? 12 : 11;
    CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
    wldAddEntity(ppup);
    ppup->OnCreate(nullptr);
    CEntity *penOwnBrain = ppup->en_henBrain.Get();
    ASSERT_NE(penOwnBrain, nullptr);
    CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
    wldAddEntity(pbr);
    pbr->OnCreate(nullptr);
    pbr->en_iPlayer = iSlot;
    pbr->en_henNetPuppet = bPuppetLater ? nullptr : ppup;
    pbr->AfterNetRead(TRUE);
    if (bPuppetLater) {
      EXPECT_EQ(gi_pgie->GetPlayerBrain(iSlot), nullptr);
      EXPECT_EQ(ppup->en_henBrain.Get(), penOwnBrain);
      pbr->en_henNetPuppet = ppup;
      pbr->OnStep();
    }
    EXPECT_EQ(gi_pgie->GetPlayerBrain(iSlot), pbr);
    EXPECT_EQ(gi_pgie->GetPlayerPuppet(iSlot), ppup);
    EXPECT_EQ(ppup->en_henBrain.Get(), pbr);
    EXPECT_EQ(ppup->en_henOperator.Get(), pbr);
    for (INDEX i = 0; i < GAME_PLAYER_SLOTS; i++) EXPECT_NE(gi_pgie->GetPlayerBrain(i), penOwnBrain) << i;
  }
  // The players attached before stay where they were.
  EXPECT_EQ(gi_pgie->GetPlayerPuppet(3), ns_ppup);
}

TEST_F(PlayerBrainNetState, TheLocalPlayerIsThePuppetOfTheFirstActivePlayer) {
  ns_pbr->en_henPuppet = nullptr;
  EXPECT_EQ(jorrGetLocalPlayer(), nullptr);
  CPlayerPuppetEntity *ppupBob = NewPlayer(9, "Bob", Vector3f(5, 0, 0));
  EXPECT_EQ(jorrGetLocalPlayer(), ppupBob);
  ns_pbr->en_henPuppet = ns_ppup;
  EXPECT_EQ(jorrGetLocalPlayer(), ns_ppup);
}

// The real-time clock at a set time while it lives.
class CRealTimeScope {
public:
  static Time &Now(void) {
    static Time tm{0};
    return tm;
  }
  CRealTimeScope() {
    timSetRealTimeSource([]() { return Now(); });
  }
  ~CRealTimeScope() { timSetRealTimeSource(nullptr); }
};

TEST_F(PlayerBrainNetState, TheAssistantOpensAQuarterSecondAfterItWasAsked) {
  CRealTimeScope rts;
  CRealTimeScope::Now() = Time{100 * TIM_ONESECOND};
  ns_pbr->SetAssistantRequestTime(CRealTimeScope::Now());
  const struct {
    DOUBLE dNow;
    BOOL bPending;
  } aSteps[] = {{100.1, TRUE}, {100.25, TRUE}, {100.3, FALSE}};
  for (const auto &s : aSteps) {
    CRealTimeScope::Now() = Time{(SQUAD)(s.dNow * 4294967296.0)};
    ns_pbr->OnStep();
    EXPECT_EQ(ns_pbr->en_tmOrvantaInvoked != TIME_NEVER, s.bPending) << s.dNow;
  }
}

TEST_F(PlayerBrainNetState, AfterAWorldChangeTheBrainStepsAgainAndCheatsAreGone) {
  ns_ppup->en_ulCheatFlags = 5;
  ns_pbr->StopStepping();
  ns_pbr->PostWorldChange();
  EXPECT_TRUE(ns_pbr->IsStepping());
  EXPECT_EQ(ns_ppup->en_ulCheatFlags, 0u);
}

}  // namespace
