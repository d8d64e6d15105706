/*
 * Gives statistics tests a filled level list, a temporary player profile and an environment that
 * only notes what it is told. SetUp installs these as process-wide state, and TearDown takes them
 * out again in an order that matters while loading may still be going on. Between the two, SetGame
 * chooses the rules, and FinishLevel fills the current level record, has it archived and passes
 * the archived values to the game information.
 */
#include "Game/Tests/Stats/StatsSupport.h"
#include "Game/Profile/ProfileLevelStats.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Base/Text/StringMap.h"

const char *const stats_astrEpisode[13] = {
  STATS_EPISODE "0_01_Ruvuzivede.wld",    STATS_EPISODE "0_02_DryGorge.wld",  STATS_EPISODE "0_03_VaultOfAshes.wld",
  STATS_EPISODE "0_04_HollowOfCrowns.wld", STATS_EPISODE "0_06_Springs.wld", STATS_EPISODE "0_07_Drifts.wld",
  STATS_EPISODE "0_08_Outskirts.wld",     STATS_EPISODE "0_09_Culverts.wld",  STATS_EPISODE "0_10_Citadel.wld",
  STATS_EPISODE "0_11_AvenueOfIdols.wld", STATS_EPISODE "0_12_Zoziru.wld",   STATS_EPISODE "0_13_Vesharo.wld",
  STATS_EPISODE "0_15_TheHighSpire.wld",
};

namespace {

void FillStatsLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &) {
  const auto Add = [&ali](const char *strWorld, const char *strTitle, const char *strTime, BOOL bCustom) {
    SLevelInfo &li = ali.Push();
    li.li_strWorldFileName = strWorld;
    li.li_strTitle = strTitle;
    li.li_strEstimatedTime = strTime;
    li.li_strTimeBonusMultiplier = "2";
    li.li_bCustomLevel = bCustom;
  };
  // The first episode's levels have no names: they are listed by file.
  for (const char *strWorld : stats_astrEpisode) Add(strWorld, "", "00:10:00", FALSE);
  Add(STATS_SAMPLE_WORLD, "Sample Valley", "00:05:00", FALSE);
  Add(STATS_NOTIME_WORLD, "No Time", "00:00:00", FALSE);
  Add(STATS_CUSTOM_WORLD, "Custom", "00:10:00", TRUE);
}

}  // namespace

void CStatsEnvironment::AwardAchievement(INDEX iUser, const char *strName) {
  (void)iUser;
  se_astrAwards.push_back(strName);
}

INDEX CStatsEnvironment::LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX ctMax) {
  (void)iUser;
  (void)ctMax;
  // The score and time are kept as the text found in the record, so a score of 500 and a time of
  // 60 on board "A" are noted as "A:500:60".
  se_astrBoards.push_back(std::string(strBoard) + ":" + smRecord.GetValueOf("Score").ConstData() + ":" +
                          smRecord.GetValueOf("Playtimeest").ConstData());
  // The handle is the index of the entry just noted, so the first write returns 0.
  return (INDEX)se_astrBoards.size() - 1;
}

void StatsFixture::SetUp(void) {
  GameInfoFixture::SetUp();
  svcStartGameDataJobs();
  svcStartResourceLoader();
  // The filler has to be in place before loading starts, and the wait below lets a test begin with
  // the list complete.
  gdmSetLevelListFiller(FillStatsLevels);
  StartLevelListLoading();
  gdmWaitForLevelList();
  genvSetCurrent(&sf_env);
  // Reads the mark and clears it in one step; TearDown stores the old value again.
  sf_ulTamperedSaved = syn_ulTampered.exchange(0);
  sf_pppSaved = prjGetPlayerProfile();
  sf_ppp = new CPlayerProfile;
  // The temporary profile is never saved.
  sf_ppp->pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
  prjSetPlayerProfile(sf_ppp);
  SetGame(GT_SINGLEPLAYER);
}

void StatsFixture::TearDown(void) {
  // The saved profile goes back before the temporary one is deleted, so the global pointer is not
  // left on freed memory.
  prjSetPlayerProfile(sf_pppSaved);
  delete sf_ppp;
  // The environment is a member of the fixture and must not stay current after the fixture is
  // gone.
  genvSetCurrent(nullptr);
  syn_ulTampered.store(sf_ulTamperedSaved);
  StopLevelListLoading();
  gdmWaitForJobs();
  // The loader may still be reading a file the level list or a chapter asked
  // for, through the path aliases that stopping the game-data jobs removes.
  svcStopResourceLoader();
  svcStopGameDataJobs();
  // Removed only after the jobs that could call it have been stopped.
  gdmSetLevelListFiller(nullptr);
  GameInfoFixture::TearDown();
}

void StatsFixture::SetGame(EGameType gt, EGameDifficulty gd, INDEX ctPlayers) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = gt;
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = gd;
  gi_pwie->en_ctPlayers = ctPlayers;
  // Needs the profile that SetUp creates, so a test can call this only after SetUp.
  sf_ppp->pp_gdDifficulty = gd;
}

void StatsFixture::FinishLevel(const char *strLevel, SLONG slScore, SLONG slSeconds, ULONG ulFlags) {
  CLevelStats &ls = Stats().gs_lsCurrent;
  ls.ls_strLevelFN = strLevel;
  ls.ls_slScore.Set(slScore);
  ls.ls_slPlayingTime.Set(slSeconds);
  ls.ls_gdDifficulty = gi_pgie->GetDifficulty();
  ls.ls_ulScoreMultiplier.Set(1);
  // Flags already set on the current record stay, since the new ones are added to them.
  ls.ls_ulLevelStatsFlags |= LSF_FINISHED | ulFlags;
  // The time bonus is asked of the record itself, so this comes after the level, time and
  // difficulty are filled in.
  ls.ls_ulTotalScore.Set(CLevelStats::ComputeTotalScore(slScore, ls.GetTimeBonus(), 1));
  Stats().StoreLevelStats(strLevel);
  // What is recorded is read back from the archive, not from the current record filled above.
  const CLevelStats &lsDone = *Stats().GetLastLevelStats();
  gi_pgie->RecordEndOfLevelStats_net(
    "", Stats().gs_bCheating.Get(), lsDone.ls_slScore.Get(), lsDone.ls_slPlayingTime.Get(), lsDone.ls_ctKills.Get(),
    lsDone.ls_ctKillsTotal.Get(), lsDone.ls_ctSecrets.Get(), lsDone.ls_ctSecretsTotal.Get(), lsDone.ls_strLevelFN,
    lsDone.ls_gdDifficulty, lsDone.ls_ulScoreMultiplier.Get(), lsDone.ls_ulTotalScore.Get(),
    (INDEX)lsDone.ls_ulLevelStatsFlags);
}

// The reference points into the temporary profile, so it must not be used after TearDown.
CGameTypeLevelStats &StatsFixture::ProfileRecord(const char *strLevel, BOOL bCooperative) {
  CProfileLevelStats &pls = sf_ppp->pp_aplsLevelsStats[GetProfileLevelStats(*sf_ppp, strLevel, TRUE)];
  return bCooperative ? pls.pls_gtlsCoop : pls.pls_gtlsSingle;
}
