// The achievements, tested when a level's statistics are recorded and passed
// to the game environment by name.

#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Stats/DurationText.h"
#include "Game/Loading/LevelListLookups.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Network/GameEnv/GameEnvInterface.h"

#define FIRST_EPISODE_FOLDER "Content/BrovikVimo/Levels/00_Sunlands/"

namespace {

// The first episode's levels, all of which a game master finished.
const char *const _astrFirstEpisodeLevels[] = {
  FIRST_EPISODE_FOLDER "0_01_Ruvuzivede.wld",   FIRST_EPISODE_FOLDER "0_02_DryGorge.wld",
  FIRST_EPISODE_FOLDER "0_03_VaultOfAshes.wld", FIRST_EPISODE_FOLDER "0_04_HollowOfCrowns.wld",
  FIRST_EPISODE_FOLDER "0_06_Springs.wld",      FIRST_EPISODE_FOLDER "0_07_Drifts.wld",
  FIRST_EPISODE_FOLDER "0_08_Outskirts.wld",    FIRST_EPISODE_FOLDER "0_09_Culverts.wld",
  FIRST_EPISODE_FOLDER "0_10_Citadel.wld",      FIRST_EPISODE_FOLDER "0_11_AvenueOfIdols.wld",
  FIRST_EPISODE_FOLDER "0_12_Zoziru.wld",       FIRST_EPISODE_FOLDER "0_13_Vesharo.wld",
  FIRST_EPISODE_FOLDER "0_15_TheHighSpire.wld",
};

// Takes the bare file name and puts the episode folder in front, so the whole path is compared,
// without regard to case.
BOOL IsLevel(const CLevelStats &ls, const char *strName) {
  return strCompareNoCase(ls.ls_strLevelFN, CString(FIRST_EPISODE_FOLDER) + strName) == 0;
}

}  // namespace

void CGameInfoEntity::AwardAchievement(const char *strName) {
  // Goes on only while the active user's index is 0; for another index the achievement is dropped
  // without a log line.
  if (genvGetActiveUserIndex() != 0) return;
  // Earned, but a game with cheats or edited values gets nothing for it.
  if (IsCheating() || en_gsGameStats.gs_bTampered.Get() != 0 || synIsTampered()) {
    conInfo("Achievement '%1' earned, but not awarded due to cheating.\n", strName);
    return;
  }
  genvAwardAchievement(genvGetActiveUserIndex(), strName);
}

// RecordEndOfLevelStats_net calls this once the finished level is in the array, so the last entry
// is the level just played. Awards for a single level come first, those that need the whole
// episode after the loop that may return.
void CGameInfoEntity::CheckAchievements(CPlayerProfile *ppp) {
  (void)ppp;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (CODEGUARD_CHECK(pwie == nullptr)) return;
  const CGameStats &gs = en_gsGameStats;
  const CDifficultyOptions &dop = en_gamGameParams.sgp_doDifficulty;
  const BOOL bSingle = GetGameType() == GT_SINGLEPLAYER;
  // The players are counted now, at the level's end, and at least two must be there.
  const BOOL bCoopTogether = GetGameType() == GT_COOPERATIVE && pwie->en_ctPlayers >= 2;
  if (bSingle) AwardAchievement("BrovikBeginner");
  if (bCoopTogether) AwardAchievement("CoopBeginner");
  const INDEX ctLevels = gs.gs_alsLevelStats.Count();
  if (ctLevels > 0) {
    const CLevelStats &ls = gs.gs_alsLevelStats[ctLevels - 1];
    // At least the total is enough, so a count above it passes as well.
    if (bSingle && IsLevel(ls, "0_12_Zoziru.wld") && ls.ls_ctKills.Get() >= ls.ls_ctKillsTotal.Get()) {
      AwardAchievement("PerfectKill");
    }
    if (bSingle && IsLevel(ls, "0_10_Citadel.wld") && ls.ls_gdDifficulty >= GD_BROVIK &&
        !(ls.ls_ulLevelStatsFlags & LSF_LOADED)) {
      AwardAchievement("CitadelKing");
    }
    if (IsLevel(ls, "0_15_TheHighSpire.wld") && bCoopTogether && en_bOnlyHippieBloodUsed) {
      AwardAchievement("CoopHippie");
    }
  }
  // The first level without a record ends the whole check, so every award below needs all thirteen
  // levels.
  for (const char *strLevel : _astrFirstEpisodeLevels) {
    if (gs.FindLevelStats(strLevel) < 0) return;
  }
  AwardAchievement("GameMaster");
  if (bSingle) {
    if (dop.do_gdDifficulty >= GD_BROVIK) AwardAchievement("BrovikJorr");
    // One level can clear either flag for good. The loop goes over all recorded levels, also those
    // outside the first episode's list.
    BOOL bInTime = TRUE;
    BOOL bNoShot = TRUE;
    for (INDEX i = 0; i < ctLevels; i++) {
      // The time must be strictly below the estimate: for "00:07:05", which is 425 seconds, 424
      // passes and 425 does not. An unreadable estimate parses as -3661 and fails too.
      const CLevelStats &ls = gs.gs_alsLevelStats[i];
      // A level without an estimated time (0) can never be finished in it.
      if (ls.ls_slPlayingTime.Get() >= ParseTimeText(lvlGetEstimatedTime(ls.ls_strLevelFN))) bInTime = FALSE;
      if (ls.ls_ulLevelStatsFlags & LSF_FIREDBULLET) bNoShot = FALSE;
    }
    if (bInTime) AwardAchievement("BrovikRun");
    if (bNoShot) AwardAchievement("IAmInvincible");
  }
  // Difficulty alone is not enough here: it must also be customized, with an extra enemy strength
  // of 400 or more.
  if (bCoopTogether && dop.do_gdDifficulty >= GD_BROVIK && dop.do_bCustomizedDifficulty &&
      dop.do_iExtraEnemyStrength >= 400) {
    AwardAchievement("BrovikCoop");
  }
}
