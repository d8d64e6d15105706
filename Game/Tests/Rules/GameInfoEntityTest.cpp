// The game information's own life: voting, cheating mark, playing time,
// the deathmatch time limit and winner, the next map, the loaded-level
// flag and the hippie-blood flag.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Tests/Hud/Elements/Match/MatchNoticeSupport.h"
#include <gtest/gtest.h>

namespace {

// Holds two global settings at known values for each test: cheats off, and blood skin 2, the skin
// under which stepping leaves en_bOnlyHippieBloodUsed set. A test may change either one freely,
// because TearDown puts the earlier values back.
class GameInfoEntity : public GameInfoFixture {
protected:
  // These initialisers run when the fixture object is constructed, before SetUp overwrites the
  // globals, so they keep the values from before the test. Assigning them in SetUp after the
  // overwrite would save the test's own values.
  INDEX ge_iCheats = cht_bEnableCheats;
  INDEX ge_iBlood = prj_iBloodAndGoreSkin;
  void SetUp(void) override {
    GameInfoFixture::SetUp();
    prj_iBloodAndGoreSkin = 2;
    cht_bEnableCheats = 0;
  }
  void TearDown(void) override {
    cht_bEnableCheats = ge_iCheats;
    prj_iBloodAndGoreSkin = ge_iBlood;
    GameInfoFixture::TearDown();
  }
  INDEX NextMapRequests(void) { return ecf_game.GetSimulation()->sim_ctNextMapRequests; }
  // Writes to the game information's own parameters, not to those of the running game in ecf_game.
  // The limit is in minutes: GetTimeLeft starts from 12 * 60 seconds for a limit of 12.
  void MakeDeathmatch(INDEX ctTimeLimit) {
    gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
    gi_pgie->en_gamGameParams.sgp_ctTimeLimit = ctTimeLimit;
  }
};

TEST_F(GameInfoEntity, ItIsTheWorldsGameInfoReplicatedAndStepping) {
  EXPECT_EQ(gi_pwie->en_henGameInfoEntity.Get(), gi_pgie);
  EXPECT_EQ(wldGetGameInfo(), gi_pgie);
  EXPECT_EQ(gi_pgie->GetNetBehavior(), NEB_DYNAMIC);
  // 3e38 lies just under the largest 32-bit float, so no distance within a world reaches it.
  EXPECT_EQ(gi_pgie->GetRelevantDistance(), 3e38f);
  EXPECT_TRUE(gi_pgie->IsStepping());
  EXPECT_TRUE(gi_pgie->PrepareForWorldChange());
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, -1);
  EXPECT_TRUE(gi_pgie->en_bOnlyHippieBloodUsed);
}

TEST_F(GameInfoEntity, ASinglePlayerGameCreatesNoVotingEntity) {
  EXPECT_TRUE(gi_pgie->en_henVotingInfoEntity.IsNull());
  EXPECT_EQ(gi_pgie->GetVotingInfo(), nullptr);
  EXPECT_EQ(wldGetVotingInfo(), nullptr);
}

// A step samples the cheat setting and the mark is sticky. The first step sees 0 and leaves it
// clear, the second sees 1 and sets it, and three more steps with cheats off do not take it back.
TEST_F(GameInfoEntity, CheatsEnabledForOneStepMarkTheWholeGame) {
  gi_pgie->OnStep();
  EXPECT_EQ(gi_pgie->en_gsGameStats.gs_bCheating.Get(), 0);
  cht_bEnableCheats = 1;
  gi_pgie->OnStep();
  cht_bEnableCheats = 0;
  for (INDEX i = 0; i < 3; i++) gi_pgie->OnStep();
  EXPECT_EQ(gi_pgie->en_gsGameStats.gs_bCheating.Get(), 1);
  EXPECT_TRUE(gi_pgie->AreCheatsInUse());
}

TEST_F(GameInfoEntity, ThePlayingTimeCountsWholeSecondsUnlessFrozen) {
  SetTime(12.75f);
  gi_pgie->OnStep();
  EXPECT_EQ(gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Get(), 12);
  // With the statistic frozen, a step at 20 seconds must leave the stored 12 alone.
  gi_pgie->en_gsGameStats.gs_bFrozenStatistic.Set(1);
  SetTime(20.0f);
  gi_pgie->OnStep();
  EXPECT_EQ(gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Get(), 12);
}

// A limit of zero does not mean an endless match: a step ends it as soon as GetFragsLeader names
// somebody. A tie gives -1, and the match goes on.
TEST_F(GameInfoEntity, ADeathmatchWithoutTimeLimitEndsAtTheFirstStepWithALeader) {
  MakeDeathmatch(0);
  CPlayerPuppetEntity *ppupA = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  CPlayerPuppetEntity *ppupB = NewPlayer(3, "Bob", Vector3f(10, 0, 0));
  // Tied on frags and deaths: nobody leads, nobody wins.
  SetTime(5.0f);
  gi_pgie->OnStep();
  EXPECT_EQ(gi_pgie->GetFragsLeader(), -1);
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, -1);
  // Both still have no frags, so Bob's one death against Ann's none breaks the tie and makes Ann
  // the leader.
  ppupB->en_slDeaths = 1;
  CLogLines ll;
  gi_pgie->OnStep();
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, PLAYER_INDEX_LOCAL);
  // The round end is the time of the deciding step, still 5 seconds here, because the clock was
  // not moved after the tied step.
  EXPECT_EQ(gi_pgie->en_tmRoundEnd.value, Now().value);
  EXPECT_TRUE(ll.Has("Ann has won the match.\n"));
  EXPECT_TRUE(IsGameOver());
  (void)ppupA;
}

// The first declaration fixes both the winner and the time of the round end. The second call, a
// second later and for another slot, must change neither, or the wait for the next map would start
// over.
TEST_F(GameInfoEntity, AWinnerIsDeclaredOnce) {
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  NewPlayer(3, "Bob", Vector3f(1, 0, 0));
  SetTime(2.0f);
  gi_pgie->DeclareWinner(3);
  SetTime(3.0f);
  gi_pgie->DeclareWinner(PLAYER_INDEX_LOCAL);
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, 3);
  EXPECT_FLOAT_EQ(timToSeconds(gi_pgie->en_tmRoundEnd), 2.0f);
}

// The comparison is strict. With the round ended at 30 seconds, a step at exactly 40 requests
// nothing and a step at 40.1 makes the first request. Requests are not limited to one: two further
// steps bring the count to 3.
TEST_F(GameInfoEntity, TheNextMapIsRequestedOnEveryStepFromTenSecondsAfterTheRoundEnd) {
  MakeDeathmatch(10);
  SetTime(30.0f);
  // The winner is set by slot index alone; no player has been created here. The ten-minute limit
  // is far off at 30 seconds, so the round end comes from this call.
  gi_pgie->DeclareWinner(PLAYER_INDEX_LOCAL);
  SetTime(40.0f);
  gi_pgie->OnStep();
  EXPECT_EQ(NextMapRequests(), 0);
  SetTime(40.1f);
  gi_pgie->OnStep();
  EXPECT_EQ(NextMapRequests(), 1);
  gi_pgie->OnStep();
  SetTime(45.0f);
  gi_pgie->OnStep();
  EXPECT_EQ(NextMapRequests(), 3);
}

// The world's age decides, again strictly: restoring at exactly 1.0 second counts as a fresh start
// and leaves LSF_LOADED clear, while 1.5 seconds sets it.
TEST_F(GameInfoEntity, EnteringAfterTheWorldsFirstSecondMarksTheLevelLoaded) {
  SetTime(1.0f);
  gi_pgie->OnAfterRestore();
  EXPECT_EQ(gi_pgie->en_gsGameStats.gs_lsCurrent.ls_ulLevelStatsFlags & LSF_LOADED, 0UL);
  SetTime(1.5f);
  gi_pgie->OnAfterRestore();
  EXPECT_EQ(gi_pgie->en_gsGameStats.gs_lsCurrent.ls_ulLevelStatsFlags & LSF_LOADED, LSF_LOADED);
}

// The flag works like the cheating mark but the other way round: one step with skin 0 clears it,
// and going back to skin 2 does not restore it. PostWorldChange is what sets it again.
TEST_F(GameInfoEntity, AnotherBloodSkinForOneStepClearsHippieBloodUntilTheNextWorldChange) {
  gi_pgie->OnStep();
  EXPECT_TRUE(gi_pgie->en_bOnlyHippieBloodUsed);
  prj_iBloodAndGoreSkin = 0;
  gi_pgie->OnStep();
  prj_iBloodAndGoreSkin = 2;
  gi_pgie->OnStep();
  EXPECT_FALSE(gi_pgie->en_bOnlyHippieBloodUsed);
  gi_pgie->PostWorldChange();
  EXPECT_TRUE(gi_pgie->en_bOnlyHippieBloodUsed);
}

TEST_F(GameInfoEntity, TheBootResetsTheWinnerAndEveryPlayersFrags) {
  CMatchNoticeConfig mnc;
  CPlayerPuppetEntity *ppup = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  ppup->en_slFrags = 4;
  ppup->en_slDeaths = 2;
  auto *pfche = dynamic_cast<CFragsCounterHudElement *>(ppup->en_hheFragsCounter.Get());
  auto *ppdhe = dynamic_cast<CPlayerDeathHudElement *>(ppup->en_hhePlayerDeath.Get());
  ASSERT_NE(pfche, nullptr);
  ASSERT_NE(ppdhe, nullptr);
  pfche->ShowFragsLeft(1);
  ppdhe->AddDeath("Bob killed Ann");
  // Both notices must hold a text before the boot; otherwise finding them empty afterwards would
  // prove nothing.
  ASSERT_EQ(QueuedTexts(pfche->fche_tqTextQueue).size(), 1u);
  ASSERT_EQ(DeathTexts(*ppdhe).size(), 1u);
  gi_pgie->en_iWinnerIndex = PLAYER_INDEX_LOCAL;
  gi_pgie->OnBoot();
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, -1);
  EXPECT_EQ(ppup->en_slFrags, 0);
  EXPECT_EQ(ppup->en_slDeaths, 0);
  EXPECT_TRUE(QueuedTexts(pfche->fche_tqTextQueue).empty());
  EXPECT_TRUE(DeathTexts(*ppdhe).empty());
}

// Follows the statistics over a change of world: Delete on the old game information moves them to
// pi_pgsCarriedStats, and OnCreate on the new one takes them and leaves that pointer empty. The
// game type is set on the running game's parameters here, not on the entity's.
TEST_F(GameInfoEntity, ACooperativeCampaignCarriesTheFinishedLevels) {
  const EGameType gtSaved = ecf_game.pi_pppParams->sgp_gtGameType;
  ecf_game.pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
  gi_pgie->en_gsGameStats.gs_alsLevelStats.Push();
  gi_pgie->en_gsGameStats.gs_alsLevelStats.Push();
  // Naming the second of the two levels lets the test check that content and order survive, not
  // just the count.
  gi_pgie->en_gsGameStats.gs_alsLevelStats[1].ls_strLevelFN = "Levels/B.wld";
  gi_pgie->Delete();
  ASSERT_NE(ecf_game.pi_pgsCarriedStats, nullptr);
  // The next world's game information takes them over.
  gi_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  // The same creation steps as in the fixture. The new entity replaces the deleted one in gi_pgie,
  // so the fixture's pointer stays usable.
  wldAddEntity(gi_pgie);
  gi_pgie->OnCreate(nullptr);
  ASSERT_EQ(gi_pgie->en_gsGameStats.gs_alsLevelStats.Count(), 2);
  EXPECT_EQ(gi_pgie->en_gsGameStats.gs_alsLevelStats[1].ls_strLevelFN, "Levels/B.wld");
  EXPECT_EQ(ecf_game.pi_pgsCarriedStats, nullptr);
  // The expectation above does not stop the test when it fails, so the carried statistics are
  // dropped here in any case and cannot reach a later test.
  ecf_game.pi_pgsCarriedStats.reset();
  ecf_game.pi_pppParams->sgp_gtGameType = gtSaved;
}

}  // namespace

namespace {

// OnCreatedFromServer links the entity to the world information and copies the game type and the
// difficulty to the running game. The rest of the parameters are not taken over wholesale: the
// frag limit of 77 must not arrive there.
TEST_F(GameInfoEntity, AClientsRunningGameTakesTheServersGameTypeAndDifficulty) {
  const CProjectParams ppSaved = *ecf_game.pi_pppParams;
  // Unlinked first, so that finding the link afterwards shows that OnCreatedFromServer made it.
  gi_pwie->en_henGameInfoEntity = nullptr;
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = GD_HARD;
  gi_pgie->en_gamGameParams.sgp_ctFragsLimit = 77;
  gi_pgie->OnCreatedFromServer();
  EXPECT_EQ(gi_pwie->en_henGameInfoEntity.Get(), gi_pgie);
  EXPECT_EQ(ecf_game.pi_pppParams->sgp_gtGameType, GT_DEATHMATCH);
  EXPECT_EQ(ecf_game.pi_pppParams->sgp_doDifficulty.do_gdDifficulty, GD_HARD);
  EXPECT_NE(ecf_game.pi_pppParams->sgp_ctFragsLimit, 77);
  *ecf_game.pi_pppParams = ppSaved;
}

// A client that joins during a deathmatch learns its type, time limit and
// playing time from the server's state, so that its time-left notice counts
// down with the server's; values out of range (a hostile server) leave the
// client's own.
TEST_F(GameInfoEntity, AClientTakesTheGameTypeTimeLimitAndPlayingTimeTheServerWrote) {
  const CProjectParams ppSaved = *ecf_game.pi_pppParams;
  MakeDeathmatch(12);
  gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Set(95);
  // The server side: copies the type, limit and playing time into the en_...Net... fields, which
  // ApplyReceivedState reads on the other side.
  gi_pgie->PrepareNetSync();
  EXPECT_EQ(gi_pgie->en_iNetGameType, (INDEX)GT_DEATHMATCH);
  EXPECT_EQ(gi_pgie->en_ctNetTimeLimit, 12);
  EXPECT_EQ(gi_pgie->en_slNetPlayingTime, 95);

  // Time left is the limit in seconds less the playing time: 720 - 95 = 625 in the first row and
  // 720 - 130 = 590 in the second. The last two rows carry unusable values in all three fields, so
  // the client's own limit of 10 and time of 20 remain, giving 580.
  const struct {
    INDEX iGameType, ctTimeLimit;
    SLONG slPlayingTime;
    INDEX iInitial;
    EGameType gtExpected;
    FLOAT fTimeLeft;
  } aCases[] = {
    {GT_DEATHMATCH, 12, 95, 1, GT_DEATHMATCH, 12 * 60.0f - 95.0f},
    {GT_DEATHMATCH, 12, 130, 0, GT_DEATHMATCH, 12 * 60.0f - 130.0f},
    {-1, -1, -1, 0, GT_COOPERATIVE, 10 * 60.0f - 20.0f},
    {99, -5, -7, 1, GT_COOPERATIVE, 10 * 60.0f - 20.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iGameType);
    // Both the running game and the entity start from the client's own values in every row;
    // otherwise a rejected value could look right because an earlier row had left it there.
    ecf_game.pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
    gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
    gi_pgie->en_gamGameParams.sgp_ctTimeLimit = 10;
    gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Set(20);
    gi_pgie->en_iNetGameType = c.iGameType;
    gi_pgie->en_ctNetTimeLimit = c.ctTimeLimit;
    gi_pgie->en_slNetPlayingTime = c.slPlayingTime;
    gi_pgie->ApplyReceivedState(c.iInitial);
    EXPECT_EQ(gi_pgie->GetGameType(), (INDEX)c.gtExpected);
    EXPECT_FLOAT_EQ(gi_pgie->GetTimeLeft(), c.fTimeLeft);
    // The first state makes the running game the server's kind.
    const EGameType gtRunning = c.iInitial != 0 ? c.gtExpected : GT_COOPERATIVE;
    // In the second row, which is not the first state, the entity becomes a deathmatch while the
    // running game stays cooperative.
    EXPECT_EQ(ecf_game.pi_pppParams->sgp_gtGameType, gtRunning);
  }
  *ecf_game.pi_pppParams = ppSaved;
}

}  // namespace

namespace {

TEST_F(GameInfoEntity, WithoutACurrentSimulationThereIsNoGameInfoOfIt) {
  // The null answer below means something only while no simulation is current, so this is checked
  // first and stops the test if it fails.
  ASSERT_EQ(simGetCurrentSimulation(), nullptr);
  CLogLines ll;
  EXPECT_EQ(gamGetGameInfoOfSimulation(), nullptr);
}

}  // namespace
