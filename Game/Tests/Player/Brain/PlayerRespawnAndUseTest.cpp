// A player's respawn (credits, in place) and the use action.

#include "Game/Tests/Player/Brain/PlayerBrainTestSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"

namespace {

// Takes a player brain through respawn, death, use, scoring and the deathmatch boot, and checks
// what is left in the brain, the puppet and the game statistics. The fixture replaces the real
// time source with a clock that stands still at 7 seconds, so a respawn or boot is recognised by a
// fade-in that starts at exactly that time. Tests write the brain's inputs directly, such as the
// entity hit by the view ray, and then call one method. Those that need a network game install the
// fixture's network object themselves.
Time PrtRealNow(void) { return Time{7 * TIM_ONESECOND}; }

class PlayerRespawnAndUse : public PlayerBrainFixture {
protected:
  // A member and not a local of the tests, so it still exists while TearDown runs.
  CGitNetwork pru_net;

  void SetUp(void) override {
    PlayerBrainFixture::SetUp();
    timSetRealTimeSource(PrtRealNow);
  }
  void TearDown(void) override {
    // Without this the clock standing at 7 seconds would stay in force for tests that run later in
    // the same process.
    timSetRealTimeSource(nullptr);
    PlayerBrainFixture::TearDown();
  }
  // The switch is usable from the start. A test that needs an unusable one overwrites the flag.
  CPbtSwitch *NewSwitch(void) {
    CPbtSwitch *pen = new (mdTypeOf<CPbtSwitch>()) CPbtSwitch;
    wldAddEntity(pen);
    pen->en_bUsable = TRUE;
    return pen;
  }
};

}  // namespace

TEST_F(PlayerRespawnAndUse, ACooperativeRespawnSpendsACreditAndWithNoneWaitsForFrozenStatistics) {
  netSetNetworkInterface(&pru_net);
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  CPlayerBrainEntity *pbr = NewBrain(3);
  CGameStats &gs = gi_pgie->en_gsGameStats;
  // A positive count is spent, 2 becoming 1, while -1 respawns without being counted down. At 0
  // the player waits until the statistics are frozen, and the count then stays 0 and must not slip
  // to -1, which would give respawns without end.
  const struct {
    SLONG slCredits;
    BOOL bFrozen;
    BOOL bRespawns;
    SLONG slCreditsAfter;
  } acases[] = {
    {0, FALSE, FALSE, 0}, {0, TRUE, TRUE, 0}, {-1, FALSE, TRUE, -1}, {-1, TRUE, TRUE, -1}, {2, FALSE, TRUE, 1},
  };
  for (const auto &c : acases) {
    gs.gs_iRespawnCredits.Set(c.slCredits);
    gs.gs_bFrozenStatistic.Set(c.bFrozen);
    // Put back to 0 in each pass, so that a fade-in at 7 seconds proves a respawn in this pass and
    // not in an earlier one.
    pbr->en_tmStartFadein = Time{0};
    pbr->DoRespawn();
    EXPECT_EQ(pbr->en_tmStartFadein == PrtRealNow(), c.bRespawns) << c.slCredits << " " << c.bFrozen;
    EXPECT_EQ(gs.gs_iRespawnCredits.Get(), c.slCreditsAfter) << c.slCredits << " " << c.bFrozen;
  }
}

TEST_F(PlayerRespawnAndUse, UseTriggersAUsableSwitchCloserThanTwoMetres) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  CPuppetEntity *penPuppet = pbr->GetPuppet();
  ASSERT_NE(penPuppet, nullptr);
  // The reach ends just before two metres: 1.9 triggers and 2.0 does not. An unusable switch is
  // not triggered even at 1 m.
  const struct {
    FLOAT fDistance;
    BOOL bUsable;
    BOOL bTriggered;
  } acases[] = {{1.9f, TRUE, TRUE}, {0.0f, TRUE, TRUE}, {2.0f, TRUE, FALSE}, {2.5f, TRUE, FALSE}, {1.0f, FALSE, FALSE}};
  for (const auto &c : acases) {
    // Each case gets a new switch, because its list of triggers is compared with a size of 0 or 1
    // and would otherwise keep earlier entries.
    CPbtSwitch *penSwitch = NewSwitch();
    penSwitch->en_bUsable = c.bUsable;
    // OnUse works from the stored hit and its distance, so the test fills both in and needs no ray
    // or collision hull.
    pbr->en_henEntityHitWithViewRay = penSwitch;
    pbr->en_fHitDistanceFromView = c.fDistance;
    // Starts as the opposite of the expected result, so OnUse has to write the flag on failure as
    // well as on success.
    pbr->en_bUsedSuccess = !c.bTriggered;
    pbr->OnUse();
    EXPECT_EQ(pbr->en_bUsedSuccess, c.bTriggered) << c.fDistance;
    ASSERT_EQ(penSwitch->ps_ahenTriggeredBy.size(), c.bTriggered ? 1u : 0u) << c.fDistance;
    if (c.bTriggered) {
      // The switch is told of the puppet, not of the brain that handled the action.
      EXPECT_EQ(penSwitch->ps_ahenTriggeredBy[0].Get(), penPuppet);
    }
  }
}

TEST_F(PlayerRespawnAndUse, UseFirstLeavesTheRideThenDropsTheCarriedObject) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  CPuppetEntity *penPuppet = pbr->GetPuppet();
  CPbtSwitch *penSwitch = NewSwitch();
  pbr->en_henEntityHitWithViewRay = penSwitch;
  pbr->en_fHitDistanceFromView = 1.0f;
  CWitEntity *penRide = NewEntity("Ride", nullptr);
  penPuppet->en_henRide = penRide;
  // Ride, carried object and a switch within reach are all present, so one use shows what comes
  // first: the ride is left and success is reported, while the switch stays untriggered.
  penPuppet->en_henCarrying = penSwitch;
  pbr->OnUse();
  EXPECT_TRUE(pbr->en_bUsedSuccess);
  EXPECT_EQ(penPuppet->en_henRide.Get(), nullptr);
  EXPECT_TRUE(penSwitch->ps_ahenTriggeredBy.empty());
  // Cleared by hand, so that with ride and carried object both gone the second use gets through to
  // the switch.
  penPuppet->en_henCarrying = nullptr;
  pbr->OnUse();
  EXPECT_EQ(penSwitch->ps_ahenTriggeredBy.size(), 1u);
}

TEST_F(PlayerRespawnAndUse, ADeathByDrowningOrAKillerRespawnsInPlaceInCooperativeGames) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  Place(pbr->GetPuppet(), Vector3f(4, 5, 6));
  // Respawning in place needs a cooperative game, the option and a fitting death. Drowning fits
  // even with VedOzi as the source. Crushing fits with Grunt but not with VedOzi, and kicking by
  // VedOzi does not fit either.
  const struct {
    EGameType gt;
    BOOL bInPlaceOption;
    EDamageType dmt;
    const char *strKiller;
    BOOL bInPlace;
  } acases[] = {
    {GT_COOPERATIVE, TRUE, DMT_DROWNING, "", TRUE},      {GT_COOPERATIVE, TRUE, DMT_CRUSHING, "", FALSE},
    {GT_COOPERATIVE, TRUE, DMT_CRUSHING, "Grunt", TRUE}, {GT_COOPERATIVE, TRUE, DMT_CRUSHING, "VedOzi", FALSE},
    {GT_COOPERATIVE, TRUE, DMT_KICKING, "VedOzi", FALSE}, {GT_COOPERATIVE, TRUE, DMT_DROWNING, "VedOzi", TRUE},
    {GT_COOPERATIVE, FALSE, DMT_DROWNING, "", FALSE},    {GT_SINGLEPLAYER, TRUE, DMT_DROWNING, "", FALSE},
  };
  for (const auto &c : acases) {
    gi_pgie->en_gamGameParams.sgp_gtGameType = c.gt;
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_bRespawnInPlace = c.bInPlaceOption;
    CDamage dmg;
    dmg.dmg_eType = c.dmt;
    dmg.dmg_idSourceCharacter = IDENT(c.strKiller);
    // Reset in each pass. A death that does not fit must leave this placement alone, so the origin
    // is expected then, and the puppet's (4, 5, 6) otherwise.
    pbr->en_qvRespawnPlacement = QuatVect::Identity();
    pbr->OnPuppetDeath(dmg);
    EXPECT_EQ(pbr->en_bRespawnInPlace, c.bInPlace) << c.gt << " " << c.dmt << " " << c.strKiller;
    EXPECT_EQ(pbr->en_qvRespawnPlacement.v, c.bInPlace ? Vector3f(4, 5, 6) : Vector3f(0, 0, 0));
  }
}

TEST_F(PlayerRespawnAndUse, WithoutAPuppetTheChapterAndDeathmatchBootsOnlyLog) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  pbr->en_henPuppet = nullptr;
  CLogLines ll;
  pbr->GotoCurrentChapter(CBT_LEVEL_CHANGED);
  pbr->BootPlayerOnChapter(CBT_LEVEL_CHANGED);
  pbr->BootPlayerInDeathmatch(TRUE);
  // The three lines have different prefixes, so they tell which of the calls found no puppet.
  EXPECT_TRUE(ll.Has("PlayerBrainEntity::GotoCurrentChapter(): Puppet is NULL\n"));
  EXPECT_TRUE(ll.Has("SPlayerBrainEntity::BootPlayerOnChapter() called but puppet is NULL.\n"));
  EXPECT_TRUE(ll.Has("CPlayerBrainEntity::BootPlayerInDeathmatch() is called but player puppet is NULL.\n"));
}

TEST_F(PlayerRespawnAndUse, ACooperativeRespawnInPlaceNeedsRoomElseThePlayerStartsOnTheChapter) {
  // The colliders are registered here only if the pair is still unknown, and removed at the end
  // only in that case. Registrations made elsewhere are left as they were.
  const BOOL bRegister = phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()) == nullptr;
  if (bRegister) phyRegisterPairHandlers();
  netSetNetworkInterface(&pru_net);
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  CPlayerBrainEntity *pbr = NewBrain(3);
  gi_pwie->en_henCurrentChapter = NewChapterAt(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 20)));
  const struct {
    BOOL bBlocked;
    Vector3f vPosition;
  } acases[] = {{FALSE, Vector3f(3, 0, 3)}, {TRUE, Vector3f(1, 0, 21)}};
  for (const auto &c : acases) {
    CPrimitiveHull *phu = nullptr;
    if (c.bBlocked) {
      phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
      phu->SetShape(CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f));
      phu->SetCollisionType(CCollisionCategory("solid"));
      // The box is 2 m high and centred at 1.5, so it fills heights 0.5 to 2.5 above the respawn
      // point, where the player's body would be.
      phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 1.5f, 3)));
      phu->Activate();
    }
    // Away from both expected positions, so either outcome needs a real move.
    Place(pbr->GetPuppet(), Vector3f(-7, 0, -7));
    pbr->en_bRespawnInPlace = TRUE;
    // A broken rotation respawns upright.
    pbr->en_qvRespawnPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(3, 0, 3));
    pbr->ExecuteRespawn();
    // With the box in the way the player starts on the chapter: (0, 0, 20) plus player 3's grid
    // offset (1, 0, 1) is (1, 0, 21).
    EXPECT_EQ(PositionOf(pbr->GetPuppet()), c.vPosition) << c.bBlocked;
    if (!c.bBlocked) {
      EXPECT_EQ(pbr->en_qvRespawnPlacement.q.w, 1.0f);
    }
    EXPECT_TRUE(pbr->en_bInvulnerablePeriodOnBootActive);
    if (phu != nullptr) phu->DeleteSubtree();
  }
  if (bRegister) {
    phyClearColliders();
    phyForgetBuiltinColliders();
  }
}

TEST_F(PlayerRespawnAndUse, TheScorePowerUpMultipliesTheScoreTheServerGives) {
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  CGlobalGameJorrParams *pggp = memNewTypedObject<CGlobalGameJorrParams>(mdTypeOf<CGlobalGameJorrParams>());
  pggp->ggp_slBrovikScoreMultiplier = 5;
  prjSetGlobalGameJorrParams(pggp);
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  CPlayerPuppetEntity *ppup = pbr->GetPuppet();
  SetTime(10.0f);
  CSyncedSLONG &slScore = gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slScore;
  // The time is 10, so a power-up ending at 5 is over and one ending at 20 multiplies by 5. The
  // largest score stays at its maximum and does not wrap. A loss is multiplied too: 300 - 500 is
  // below zero and ends at 0, where a plain -100 would leave 200.
  const struct {
    FLOAT fPowerUpEnd;
    SLONG slStart;
    SLONG slPoints;
    SLONG slScore;
  } acases[] = {
    {5.0f, 0, 100, 100},
    {20.0f, 0, 100, 500},
    {20.0f, 0, 0x7FFFFFFF, 0x7FFFFFFF},
    {20.0f, 300, -100, 0},
  };
  for (const auto &c : acases) {
    ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_SCORE] = Time{(SQUAD)(c.fPowerUpEnd * TIM_ONESECOND)};
    slScore.Set(c.slStart);
    pbr->ReceiveScore(c.slPoints);
    EXPECT_EQ(slScore.Get(), c.slScore) << c.fPowerUpEnd << " " << c.slPoints;
  }
  // A client leaves the score to the server.
  netSetNetworkInterface(&pru_net);
  pru_net.gn_bClient = TRUE;
  slScore.Set(0);
  pbr->ReceiveScore(100);
  EXPECT_EQ(slScore.Get(), 0);
  // The former parameters go back before this object is deleted, so the global does not point at a
  // deleted one.
  prjSetGlobalGameJorrParams(pggpSaved);
  obDeleteObject(pggp);
}

TEST_F(PlayerRespawnAndUse, ADeathmatchBootStartsWithTheStartingInventoryAndProtection) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  CPlayerPuppetEntity *ppup = pbr->GetPuppet();
  ppup->en_piPlayerInventory.pi_ulWeapons.Set(0x7FFF);
  ppup->en_piPlayerInventory.pi_aslAmmoQuantity[AI_ROCKETS].Set(9);
  pbr->en_bInvulnerablePeriodOnBootActive = FALSE;
  // State from before the boot: the time of the first action and the pressed fire buttons must
  // both be reset, or buttons held earlier would still read as pressed.
  pbr->en_tmFirstReceivedClientActionAfterBoot = Time{3 * TIM_ONESECOND};
  pbr->en_ubFireButtonStates = 3;
  pbr->BootPlayerInDeathmatch(FALSE);
  EXPECT_EQ(ppup->en_piPlayerInventory.pi_ulWeapons.Get(), PI_DEFAULT_WEAPONS);
  // Rockets go to -1, none at all, and not to 0, because the inventory starts over.
  EXPECT_EQ(ppup->en_piPlayerInventory.pi_aslAmmoQuantity[AI_ROCKETS].Get(), -1);
  EXPECT_TRUE(pbr->en_bInvulnerablePeriodOnBootActive);
  EXPECT_EQ(pbr->en_tmFirstReceivedClientActionAfterBoot, Time{-TIM_ONESECOND});
  EXPECT_EQ(pbr->en_ubFireButtonStates, 0);
  EXPECT_EQ(pbr->en_tmStartFadein, PrtRealNow());
}
