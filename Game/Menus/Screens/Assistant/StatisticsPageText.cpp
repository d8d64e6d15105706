#include "Game/Menus/Screens/Assistant/StatisticsPageText.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Widgets/Assistant/LevelStatisticsSummary.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Stats/GameStats.h"
#include "Game/Stats/ProfileLevelUpdates.h"
#include "Game/Stats/SavedGameInfo.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

CString StatsLabel(const char *strKey) { return strToUpperUTF8(strTranslate(strKey)); }
CString StatsValue(const char *strText, const char *strKey) { return strGetKeyValue(strText, strKey, ";"); }
BOOL StatsIsTrue(const char *strText, const char *strKey) { return StatsValue(strText, strKey) == CString("TRUE"); }

// "  label: value" lines of one section.
void StatsLine(CString &strPage, const char *strLabel, const CString &strValue) {
  strPage += CString::PrintF("\t  %1: %2\n", StatsLabel(strLabel), strValue);
}
void StatsRatioLine(CString &strPage, const char *strLabel, const CString &strDone, const CString &strAll) {
  strPage += CString::PrintF("\t  %1: %2/%3\n", StatsLabel(strLabel), strDone, strAll);
}
// The flags of never having fired or loaded, after a section.
void StatsNeverLines(CString &strPage, const char *strText, const char *strPrefix, BOOL bLoadedLine) {
  if (StatsValue(strText, CString(strPrefix) + "FiredBullet") == CString("FALSE")) {
    strPage += CString::PrintF("  %1\n", StatsLabel("RORUStatistics.NeverFiredABullletOrShell=Never fired a bullet or shell!"));
  }
  if (bLoadedLine && StatsValue(strText, CString(strPrefix) + "Loaded") == CString("FALSE")) {
    strPage += CString::PrintF("  %1\n", StatsLabel("RORUStatistics.NeverLoaded=Never loaded!"));
  }
}

}  // namespace

BOOL menSavedGameTotalsEqualLevel(const char *strGameText, const char *strLevelText) {
  static const char *const _astrKeys[] = {"TotalScore",   "EnemiesKilled", "EnemiesTotal",
                                          "SecretsFound", "SecretsTotal",  "PlayTime"};
  for (const char *strKey : _astrKeys) {
    if (!(StatsValue(strGameText, CString("Game.") + strKey) == StatsValue(strLevelText, CString("Level.") + strKey))) {
      return FALSE;
    }
  }
  return TRUE;
}

CString menBuildStatisticsPageText(CMSOrvanta2 *pms, CPlayerProfile *ppp, BOOL bForLevel) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return CString();
  CGameInfoEntity *pgie = wldGetGameInfo();
  const CGameStats *pgs = pgie != nullptr ? &pgie->en_gsGameStats : nullptr;
  if (CODEGUARD_CHECK(pgs == nullptr)) return CString();
  const BOOL bCooperative = pgie->en_gamGameParams.sgp_gtGameType == GT_COOPERATIVE;
  const EGameDifficulty gd = pgie->GetDifficulty();

  const CString strGame = FormatSavedGameGameStats(pgs, gd, bForLevel);
  CString strLevel;
  CString strLevelFile;
  if (bForLevel) {
    CSimulation *psim = ppi->GetSimulation();
    strLevelFile = psim != nullptr ? psim->GetWorldFileName() : CString();
    strLevel = strLevelStatisticsSummary(pgs, nullptr, nullptr, strLevelFile);
  } else {
    const CLevelStats *plsLast =
      pgs->gs_alsLevelStats.Count() > 0 ? &pgs->gs_alsLevelStats[pgs->gs_alsLevelStats.Count() - 1] : nullptr;
    if (plsLast == nullptr) return CString();
    strLevelFile = plsLast->ls_strLevelFN;
    strLevel = strLevelStatisticsSummary(pgs, plsLast, nullptr, strLevelFile);
  }

  CString strPage;
  if (StatsIsTrue(strGame, "Game.Cheating")) {
    strPage += CString::PrintF("%1!\n", StatsLabel("RORUStatistics.Cheated=Cheated"));
  }
  if (!strLevel.IsEmpty()) {
    const BOOL bFinished = StatsIsTrue(strLevel, "Level.Finished");
    strPage += "\n";
    strPage += CString::PrintF("\t%1: %2\n", StatsLabel("RORUStatistics.LevelStatistics=Level Statistics"),
                               StatsValue(strLevel, "Level.Name"));
    StatsLine(strPage, "RORUMenu.Score=Score", StatsValue(strLevel, "Level.Score"));
    StatsRatioLine(strPage, "RORUMenu.Kills=Kills", StatsValue(strLevel, "Level.EnemiesKilled"),
                   StatsValue(strLevel, "Level.EnemiesTotal"));
    StatsRatioLine(strPage, "RORUMenu.Secrets=Secrets", StatsValue(strLevel, "Level.SecretsFound"),
                   StatsValue(strLevel, "Level.SecretsTotal"));
    StatsLine(strPage, "RORUStatistics.PlayingTime=Playing Time", StatsValue(strLevel, "Level.PlayTime"));
    StatsLine(strPage, "RORUStatistics.EstimatedTime=Estimated Time", StatsValue(strLevel, "Level.EstimatedTime"));
    if (bFinished) {
      StatsLine(strPage, "RORUStatistics.TimeBonusPerSecond=Time Bonus Per Second",
                StatsValue(strLevel, "Level.TimeBonusPerSecond"));
      StatsLine(strPage, "RORUStatistics.TimeBonus=Time Bonus", StatsValue(strLevel, "Level.TimeBonus"));
    }
    strPage += CString::PrintF("\t  %1: %2 (x%3)\n\n", StatsLabel("RORUMenu.Difficulty=Difficulty"),
                               StatsValue(strLevel, "Level.Difficulty"), StatsValue(strLevel, "Level.ScoreMultiplier"));
    if (bFinished) {
      strPage += CString::PrintF("\t  %1: %2\n\n", StatsLabel("RORUStatistics.TotalScore=Total Score"),
                                 StatsValue(strLevel, "Level.TotalScore"));
    }
    const SQUAD sqBest = ppp != nullptr ? prjGetProfileLevelStats(ppp, strLevelFile, bCooperative).gtls_uqScore.Get() : 0;
    strPage += CString::PrintF("\t  %1: %2\n\n", StatsLabel("RORUStatistics.MyHiScore=My High Score"),
                               strFromIntGrouped(sqBest));
    StatsNeverLines(strPage, strLevel, "Level.", !bForLevel);
  }
  if (!strGame.IsEmpty() && !menSavedGameTotalsEqualLevel(strGame, strLevel)) {
    const BOOL bEndOfGame = pms != nullptr && pms->ms_bEndOfGame;
    strPage += CString::PrintF("\n%1:\n", StatsLabel(bEndOfGame ? "RORUStatistics.GameStatistics=Game Statistics"
                                                                : "RORUStatistics.GameStatisticsSoFar=Game Statistics (so far)"));
    StatsLine(strPage, "RORUStatistics.TotalScore=Total Score", StatsValue(strGame, "Game.TotalScore"));
    StatsRatioLine(strPage, "RORUMenu.Kills=Kills", StatsValue(strGame, "Game.EnemiesKilled"),
                   StatsValue(strGame, "Game.EnemiesTotal"));
    StatsRatioLine(strPage, "RORUMenu.Secrets=Secrets", StatsValue(strGame, "Game.SecretsFound"),
                   StatsValue(strGame, "Game.SecretsTotal"));
    StatsLine(strPage, "RORUStatistics.PlayingTime=Playing Time", StatsValue(strGame, "Game.PlayTime"));
    const SQUAD sqBest = ppp != nullptr ? CGameStatsTotals(ppp, bCooperative, nullptr).gtls_uqScore.Get() : 0;
    strPage += CString::PrintF("\n\t  %1: %2\n\n", StatsLabel("RORUStatistics.MyHiScore=My High Score"),
                               strFromIntGrouped(sqBest));
    StatsNeverLines(strPage, strGame, "Game.", !bForLevel);
  }
  return strPage;
}
