// The game's statistics while a level runs: the level's start, score,
// secrets, shots, archiving a finished level and the records a client is
// sent.

#include "Game/Tests/Stats/StatsSupport.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>

namespace {

// Drives the statistics of a running game through the game information entity and through Stats(),
// which give access to the same data. Play changes the current record gs_lsCurrent, and the end of
// a level moves it into gs_alsLevelStats, from which sums, awards and the clients' copies are
// made. The flags for frozen, cheating and tampered statistics decide whether points and awards
// still count, so tests that set one clear it before trying the next.
class GameStats : public StatsFixture {};

// Adds a secret to the level's totals when the level's totals are counted.
class CStatsSecretEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // Adds the multiplier and not a fixed 1, so the caller decides how much an entity counts. The
  // three entities of the test below make a total of 3.
  void ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL) override {
    gs.gs_lsCurrent.ls_ctSecretsTotal.Add(iMultiplier);
  }
};
CDataType *CStatsSecretEntity::mdGetDataType(void) const { return mdTypeOf<CStatsSecretEntity>(); }
// Describes the entity class to the reflection under its name and base; the block declared further
// down hands this table to the module.
constexpr SDeclRecord _adrStatsTest[] = {mdStruct<CStatsSecretEntity>("CStatsSecretEntity").Base("SBaseEntity")};

TEST_F(GameStats, ALevelStartsAfreshWithTheGamesDifficultyAndTheTotalsOfItsEntities) {
  // A module is declared once by name; if it is already there, just its blocks are declared. This
  // comes before the entities are created, as their creation asks for the declared type.
  if (modFindModule("StatsTest") == nullptr) mdDeclareModule("StatsTest");
  else mdDeclareModuleBlocks("StatsTest");
  for (INDEX i = 0; i < 3; i++) {
    CStatsSecretEntity *pen = new (mdTypeOf<CStatsSecretEntity>()) CStatsSecretEntity;
    wldAddEntity(pen);
  }
  SetGame(GT_SINGLEPLAYER, GD_HARD);
  gi_pgie->en_iScoreMultiplier = 40;
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_iRespawnCredits = 5;
  // Stale values that the start must wipe: the score has to read 0, and the secrets 3 from the
  // entities, not 7 + 3 = 10.
  Stats().gs_lsCurrent.ls_slScore.Set(99);
  Stats().gs_lsCurrent.ls_ctSecretsTotal.Set(7);
  gi_pgie->StartLevelStatistics();
  const CLevelStats &ls = Stats().gs_lsCurrent;
  EXPECT_EQ(ls.ls_slScore.Get(), 0);
  EXPECT_EQ(ls.ls_gdDifficulty, GD_HARD);
  EXPECT_EQ(ls.ls_ulScoreMultiplier.Get(), 40);
  EXPECT_EQ(ls.ls_ctSecretsTotal.Get(), 3);
  EXPECT_EQ(Stats().gs_iRespawnCredits.Get(), 5);
}

TEST_F(GameStats, TheScoreNeverFallsBelowZeroAndStopsWhileFrozenOrInADeathmatch) {
  const struct {
    EGameType gt;
    BOOL bFrozen;
    SLONG slStart;
    SLONG slPoints;
    SLONG slExpected;
  } acases[] = {
    {GT_SINGLEPLAYER, FALSE, 10, 25, 35},   {GT_SINGLEPLAYER, FALSE, 10, -25, 0},
    {GT_COOPERATIVE, FALSE, 10, -10, 0},    {GT_SINGLEPLAYER, TRUE, 10, 25, 10},
    {GT_DEATHMATCH, FALSE, 10, 25, 10},     {GT_DEATHMATCH, FALSE, 10, -25, 10},
    {GT_SINGLEPLAYER, FALSE, 0x7FFFFFF0, 100, 0x7FFFFFFF},
  };
  // Each case sets game type, freeze and score anew, so none depends on the one before. A loss of
  // 25 from 10 stops at 0, and 0x7FFFFFF0 + 100 would pass the 32-bit limit, so it stops at
  // 0x7FFFFFFF.
  for (const auto &c : acases) {
    SetGame(c.gt);
    Stats().gs_bFrozenStatistic.Set(c.bFrozen);
    Stats().gs_lsCurrent.ls_slScore.Set(c.slStart);
    gamAddScore(c.slPoints);
    EXPECT_EQ(Stats().gs_lsCurrent.ls_slScore.Get(), c.slExpected) << c.gt << " " << c.slPoints;
  }
  Stats().gs_bFrozenStatistic.Set(1);
  EXPECT_TRUE(IsStatisticFrozen());
  EXPECT_EQ(GetGameStatsPointer(), &Stats());
}

TEST_F(GameStats, TheFiftiethSecretOfASinglePlayerGameAndEachLaterOneAwardLookItsASecret) {
  // A stored level with 30 secrets and 18 in the current one make 48. The first CountSecret
  // reaches 49 and awards nothing, the next two reach 50 and 51 and award once each.
  Stats().gs_alsLevelStats.Push().ls_ctSecrets.Set(30);
  Stats().gs_lsCurrent.ls_ctSecrets.Set(18);
  gi_pgie->CountSecret();
  EXPECT_TRUE(sf_env.se_astrAwards.empty());
  gi_pgie->CountSecret();
  gi_pgie->CountSecret();
  EXPECT_EQ(sf_env.se_astrAwards, std::vector<std::string>({"LookItsASecret", "LookItsASecret"}));
  EXPECT_EQ(Stats().gs_lsCurrent.ls_ctSecrets.Get(), 21);
  // Cooperative secrets count but award nothing.
  SetGame(GT_COOPERATIVE, GD_NORMAL, 2);
  gi_pgie->CountSecret();
  EXPECT_EQ(sf_env.se_astrAwards.size(), 2u);
}

TEST_F(GameStats, ACheatingGameOnlyLogsItsAwardsAndAnEnvironmentWithoutAwardsHearsNothing) {
  // Already past fifty, so each CountSecret below would earn the award if its one obstacle were
  // not there.
  Stats().gs_lsCurrent.ls_ctSecrets.Set(60);
  {
    CLogLines ll(LL_INFO);
    Stats().gs_bCheating.Set(1);
    gi_pgie->CountSecret();
    EXPECT_TRUE(ll.Has("Achievement 'LookItsASecret' earned, but not awarded due to cheating.\n"));
  }
  Stats().gs_bCheating.Set(0);
  Stats().gs_bTampered.Set(1);
  gi_pgie->CountSecret();
  Stats().gs_bTampered.Set(0);
  // With the other two flags cleared, the missing active user is now the only thing that keeps the
  // award away.
  sf_env.se_iActiveUser = -1;
  gi_pgie->CountSecret();
  EXPECT_TRUE(sf_env.se_astrAwards.empty());
}

TEST_F(GameStats, AFailedCheckOfTheProcessMarksTheGamesStatistics) {
  // A step with the process's mark unset comes first, to show that stepping alone does not mark
  // the game. The mark is then copied into the statistics by the next step.
  gi_pgie->OnStep();
  EXPECT_EQ(Stats().gs_bTampered.Get(), 0);
  syn_ulTampered.store(1);
  gi_pgie->OnStep();
  EXPECT_EQ(Stats().gs_bTampered.Get(), 1);
}

TEST_F(GameStats, AFinishedLevelReplacesItsOlderRecordAndTheCurrentOneStartsAgain) {
  Stats().gs_lsCurrent.ls_slScore.Set(5);
  Stats().StoreLevelStats("Levels/A.wld");
  Stats().StoreLevelStats("Levels/B.wld");
  Stats().gs_bFrozenStatistic.Set(1);
  Stats().gs_lsCurrent.ls_slScore.Set(7);
  // Level names are compared without regard to case, so this replaces "Levels/A.wld". The old
  // record is removed and the new one appended, which leaves B first and the newest last, in its
  // new spelling.
  Stats().StoreLevelStats("levels/a.WLD");
  ASSERT_EQ(Stats().gs_alsLevelStats.Count(), 2);
  EXPECT_STREQ(Stats().gs_alsLevelStats[0].ls_strLevelFN, "Levels/B.wld");
  EXPECT_STREQ(Stats().GetLastLevelStats()->ls_strLevelFN, "levels/a.WLD");
  EXPECT_EQ(Stats().GetLastLevelStats()->ls_slScore.Get(), 7);
  EXPECT_EQ(Stats().gs_bFrozenStatistic.Get(), 0);
  EXPECT_TRUE(Stats().gs_lsCurrent.ls_strLevelFN.IsEmpty());
  // Clearing empties the list, for which GetLastLevelStats returns null, and sets the respawn
  // credits to -1 and not to 0.
  Stats().Clear();
  EXPECT_EQ(Stats().GetLastLevelStats(), nullptr);
  EXPECT_EQ(Stats().gs_iRespawnCredits.Get(), -1);
}

TEST_F(GameStats, TheServerSendsTheEndOfALevelToItsClients) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  FinishLevel(STATS_SAMPLE_WORLD, 100, 60);
  // One call goes out and the server's own list holds one record, so sending does not store the
  // level a second time.
  EXPECT_EQ(gn.gn_astrSent, std::vector<std::string>({"RecordEndOfLevelStats_net"}));
  EXPECT_EQ(Stats().gs_alsLevelStats.Count(), 1);
}

TEST_F(GameStats, AClientSentTheSameLevelTwiceKeepsOneRecordTheNewest) {
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  netSetNetworkInterface(&gn);
  for (INDEX iScore : {300, 200}) {
    // Set before each call because it does not last beyond one: the final call of this test comes
    // without it and changes nothing.
    netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
    gi_pgie->RecordEndOfLevelStats_net("", FALSE, iScore, 60, 1, 2, 3, 4, STATS_SAMPLE_WORLD, GD_EASY, 1, iScore,
                                       LSF_FINISHED);
  }
  ASSERT_EQ(Stats().gs_alsLevelStats.Count(), 1);
  const CLevelStats &ls = Stats().gs_alsLevelStats[0];
  // The lower second total wins, since the newest record counts and not the best.
  EXPECT_EQ(ls.ls_ulTotalScore.Get(), 200);
  EXPECT_EQ(ls.ls_ctSecretsTotal.Get(), 4);
  EXPECT_EQ(ls.ls_gdDifficulty, GD_EASY);
  // The running game carries what the client holds.
  ASSERT_NE(ecf_game.pi_pgsCarriedStats, nullptr);
  EXPECT_EQ(ecf_game.pi_pgsCarriedStats->gs_alsLevelStats.Count(), 1);
  ecf_game.pi_pgsCarriedStats.reset();
  // Called on a client without the server, it does nothing.
  gi_pgie->RecordEndOfLevelStats_net("", FALSE, 1, 1, 1, 1, 1, 1, "Levels/Other.wld", GD_EASY, 1, 1, 0);
  EXPECT_EQ(Stats().gs_alsLevelStats.Count(), 1);
}

TEST_F(GameStats, AShotMarksTheLevelAndTheSumsCoverFinishedAndCurrentLevels) {
  FinishLevel(STATS_SAMPLE_WORLD, 100, 60);
  Stats().gs_lsCurrent.ls_ctKills.Set(4);
  // Marks the current record, as the finished level was already stored. That is why the flag shows
  // up in the sum that includes the current level and not in the other.
  gi_pgie->MarkFiredBullet();
  CLevelStats lsWithout;
  CLevelStats lsWith;
  const SQUAD sqTotal = Stats().SumLevelStats(lsWithout, FALSE);
  Stats().SumLevelStats(lsWith, TRUE);
  // 100 points and (300 - 60) seconds early at 20 points a second.
  EXPECT_EQ(sqTotal, 100 + 240 * 20);
  EXPECT_EQ(lsWithout.ls_ctKills.Get(), 0);
  EXPECT_EQ(lsWith.ls_ctKills.Get(), 4);
  EXPECT_EQ(lsWithout.ls_ulLevelStatsFlags, LSF_FINISHED);
  EXPECT_EQ(lsWith.ls_ulLevelStatsFlags, LSF_FINISHED | LSF_FIREDBULLET);
}

TEST_F(GameStats, TheGamesTotalsStartAfreshAndWithoutARecordAreEmpty) {
  FinishLevel(STATS_SAMPLE_WORLD, 100, 60, LSF_LOADED);
  FinishLevel(stats_astrEpisode[0], 200, 30);
  Stats().gs_lsCurrent.ls_ctSecrets.Set(2);
  Stats().gs_lsCurrent.ls_ulLevelStatsFlags = LSF_FIREDBULLET;
  CLevelStats lsTotals;
  // Leftovers in the caller's record that must not be added to: the secrets come out as 2, not 52.
  lsTotals.ls_ctSecrets.Set(50);
  lsTotals.ls_ulTotalScore.Set(7);
  // 4900 and 11 600: each level's total with its time bonus.
  EXPECT_EQ(prjSumGameStatistics(&Stats(), lsTotals, TRUE), 4900 + 11600);
  EXPECT_EQ(lsTotals.ls_ulTotalScore.Get(), 4900 + 11600);
  EXPECT_EQ(lsTotals.ls_slPlayingTime.Get(), 90);
  EXPECT_EQ(lsTotals.ls_ctSecrets.Get(), 2);
  // Flags are united over the levels: loaded from the first, fired bullet from the current one.
  EXPECT_EQ(lsTotals.ls_ulLevelStatsFlags, LSF_FINISHED | LSF_LOADED | LSF_FIREDBULLET);
  EXPECT_EQ(prjSumGameStatistics(&Stats(), lsTotals, FALSE), 4900 + 11600);
  EXPECT_EQ(lsTotals.ls_ctSecrets.Get(), 0);
  dbgRearmCodeGuardSites();
  // Taken after the guard sites are armed again and just before the call with null, so the rise by
  // one is that call's own report.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(prjSumGameStatistics(nullptr, lsTotals, TRUE), 0);
  EXPECT_EQ(lsTotals.ls_slPlayingTime.Get(), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

}  // namespace
// Stands at file scope, so the unnamed namespace is closed before it and opened again after it;
// _adrStatsTest stays visible within the same source file.
MD_DECLARE_BLOCK("StatsTest", "StatsTest", _adrStatsTest);

namespace {

// The statistics travel with the game information wherever it is copied:
// into the next world on a level change, and into saved games.
TEST_F(GameStats, ACopyOfTheGameInformationKeepsItsStatistics) {
  FinishLevel(STATS_SAMPLE_WORLD, 100, 60, LSF_FIREDBULLET);
  // Set after the level is finished, so the copy has to carry both a stored record and a current
  // one that differs from it.
  Stats().gs_lsCurrent.ls_ctKills.Set(9);
  Stats().gs_bCheating.Set(1);
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), mdTypeOf<CGameInfoEntity>(), gi_pgie);
  ASSERT_TRUE(mp.IsValid());
  CGameInfoEntity *pgieCopy = static_cast<CGameInfoEntity *>(mp.mp_pvObject);
  const CGameStats &gs = pgieCopy->en_gsGameStats;
  EXPECT_EQ(gs.gs_bCheating.Get(), 1);
  EXPECT_EQ(gs.gs_lsCurrent.ls_ctKills.Get(), 9);
  ASSERT_EQ(gs.gs_alsLevelStats.Count(), 1);
  EXPECT_STREQ(gs.gs_alsLevelStats[0].ls_strLevelFN, STATS_SAMPLE_WORLD);
  EXPECT_EQ(gs.gs_alsLevelStats[0].ls_ulTotalScore.Get(), Stats().gs_alsLevelStats[0].ls_ulTotalScore.Get());
  EXPECT_EQ(gs.gs_alsLevelStats[0].ls_ulLevelStatsFlags, LSF_FINISHED | LSF_FIREDBULLET);
  // The duplicate belongs to the test and is deleted through the type it was made with.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

}  // namespace
