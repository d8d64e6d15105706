/*
 * Builds the statistics page in two stages. The first picks a statistics record, has it written
 * out as two texts of keys and values, tells the browser which picture to show and looks up the
 * high scores. The second, menLayOutStatisticsPage, works from those two texts and the facts
 * struct alone, reading values back by key. Its helpers append to one growing string, so the order
 * of their calls is the order of the lines on the page.
 */
#include "Game/Menus/Screens/Assistant/StatisticsPageText.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Stats/GameStats.h"
#include "Game/Stats/SavedGameInfo.h"
#include "Game/Stats/ProfileLevelUpdates.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// Every label of the page is its translation in upper case.
CString StatsPageLabel(const char *strTransString) { return strToUpperUTF8(strTranslate(strTransString)); }

// Values stay text from the writers to the page; no number is parsed on the way.
CString StatsPageValue(const char *strSection, const char *strKey) { return strGetKeyValue(strSection, strKey, ";"); }

// A flag whose key is missing reads as empty and equals neither "TRUE" nor "FALSE", so a section
// text without the key earns no boast and no "Cheated" line.
BOOL StatsPageFlagIs(const char *strSection, const char *strKey, const char *strFlag) {
  return StatsPageValue(strSection, strKey) == strFlag;
}

// A line of a label alone ("%1!\n"), and "\t  LABEL: value\n" with its
// relatives.
void StatsPageLabelLine(CString &strPage, const char *strFormat, const char *strLabel) {
  strPage += CString::PrintF(strFormat, StatsPageLabel(strLabel));
}
void StatsPageLine(CString &strPage, const char *strFormat, const char *strLabel, const char *strValue) {
  strPage += CString::PrintF(strFormat, StatsPageLabel(strLabel), CString(strValue));
}
// With a label translated as "Kills", a count of 12 and a total of 40, the line reads "KILLS:
// 12/40" after its indent.
void StatsPageCountLine(CString &strPage, const char *strLabel, const char *strSection, const char *strCount,
                        const char *strTotal) {
  strPage += CString::PrintF("\t  %1: %2/%3\n", StatsPageLabel(strLabel), StatsPageValue(strSection, strCount),
                             StatsPageValue(strSection, strTotal));
}

// The lines a clean game earns: no shot fired, and (on a finished level's
// page) no saved game loaded.
void StatsPageBoastLines(CString &strPage, const char *strSection, const char *strPrefix, BOOL bForLevel) {
  // The prefix lets one function serve both sections: "Level." asks for the key
  // "Level.FiredBullet", "Game." for "Game.FiredBullet".
  if (StatsPageFlagIs(strSection, CString(strPrefix) + "FiredBullet", "FALSE")) {
    StatsPageLabelLine(strPage, "  %1\n", "RORUStatistics.NeverFiredABullletOrShell=Never fired a bullet or shell!");
  }
  if (!bForLevel && StatsPageFlagIs(strSection, CString(strPrefix) + "Loaded", "FALSE")) {
    StatsPageLabelLine(strPage, "  %1\n", "RORUStatistics.NeverLoaded=Never loaded!");
  }
}

void StatsPageLevelSection(CString &strPage, const char *strLevel, const SStatisticsPageFacts &spf) {
  // Read once for two places below: the time bonus lines and the total score appear for a finished
  // level alone.
  const BOOL bFinished = StatsPageFlagIs(strLevel, "Level.Finished", "TRUE");
  strPage += "\n";
  StatsPageLine(strPage, "\t%1: %2\n", "RORUStatistics.LevelStatistics=Level Statistics",
                StatsPageValue(strLevel, "Level.Name"));
  StatsPageLine(strPage, "\t  %1: %2\n", "RORUMenu.Score=Score", StatsPageValue(strLevel, "Level.Score"));
  StatsPageCountLine(strPage, "RORUMenu.Kills=Kills", strLevel, "Level.EnemiesKilled", "Level.EnemiesTotal");
  StatsPageCountLine(strPage, "RORUMenu.Secrets=Secrets", strLevel, "Level.SecretsFound", "Level.SecretsTotal");
  StatsPageLine(strPage, "\t  %1: %2\n", "RORUStatistics.PlayingTime=Playing Time",
                StatsPageValue(strLevel, "Level.PlayTime"));
  StatsPageLine(strPage, "\t  %1: %2\n", "RORUStatistics.EstimatedTime=Estimated Time",
                StatsPageValue(strLevel, "Level.EstimatedTime"));
  if (bFinished) {
    StatsPageLine(strPage, "\t  %1: %2\n", "RORUStatistics.TimeBonusPerSecond=Time Bonus Per Second",
                  StatsPageValue(strLevel, "Level.TimeBonusPerSecond"));
    StatsPageLine(strPage, "\t  %1: %2\n", "RORUStatistics.TimeBonus=Time Bonus",
                  StatsPageValue(strLevel, "Level.TimeBonus"));
  }
  strPage += CString::PrintF("\t  %1: %2 (x%3)\n\n", StatsPageLabel("RORUMenu.Difficulty=Difficulty"),
                             StatsPageValue(strLevel, "Level.Difficulty"),
                             StatsPageValue(strLevel, "Level.ScoreMultiplier"));
  if (bFinished) {
    StatsPageLine(strPage, "\t  %1: %2\n\n", "RORUStatistics.TotalScore=Total Score",
                  StatsPageValue(strLevel, "Level.TotalScore"));
  }
  // The high score comes from the profile by way of the facts, not from the section text, so it is
  // formatted here with digit grouping.
  StatsPageLine(strPage, "\t  %1: %2\n\n", "RORUStatistics.MyHiScore=My High Score",
                strFromIntGrouped(spf.spf_sqLevelHighScore));
  StatsPageBoastLines(strPage, strLevel, "Level.", spf.spf_bForLevel);
}

void StatsPageGameSection(CString &strPage, const char *strGame, const SStatisticsPageFacts &spf) {
  StatsPageLabelLine(strPage, "\n%1:\n",
                     spf.spf_bEndOfGame ? "RORUStatistics.GameStatistics=Game Statistics"
                                        : "RORUStatistics.GameStatisticsSoFar=Game Statistics (so far)");
  StatsPageLine(strPage, "\t  %1: %2\n", "RORUStatistics.TotalScore=Total Score",
                StatsPageValue(strGame, "Game.TotalScore"));
  StatsPageCountLine(strPage, "RORUMenu.Kills=Kills", strGame, "Game.EnemiesKilled", "Game.EnemiesTotal");
  StatsPageCountLine(strPage, "RORUMenu.Secrets=Secrets", strGame, "Game.SecretsFound", "Game.SecretsTotal");
  StatsPageLine(strPage, "\t  %1: %2\n", "RORUStatistics.PlayingTime=Playing Time",
                StatsPageValue(strGame, "Game.PlayTime"));
  StatsPageLine(strPage, "\n\t  %1: %2\n\n", "RORUStatistics.MyHiScore=My High Score",
                strFromIntGrouped(spf.spf_sqGameHighScore));
  StatsPageBoastLines(strPage, strGame, "Game.", spf.spf_bForLevel);
}

// The statistics the page tells of: the world's game information (also the
// one the simulation carries into its next world), else what a cooperative
// game carries between worlds; null when there are none.
CGameStats *StatsPageRecord(CProjectInstance *ppi, CGameInfoEntity *&pgie) {
  // The order is a priority. pgie is a second result: it stays null when the carried statistics
  // are returned, and the caller relies on that for the game type and the difficulty. The returned
  // pointer is borrowed; the caller must not delete it.
  pgie = wldGetGameInfo();
  if (pgie == nullptr && simGetCurrentSimulation() != nullptr) pgie = gamGetGameInfoOfSimulation();
  if (pgie != nullptr) return &pgie->en_gsGameStats;
  return ppi->pi_pgsCarriedStats.get();
}

// The difficulty the level section names: the record's own, else the game's.
EGameDifficulty StatsPageDifficulty(const CLevelStats &ls, CGameInfoEntity *pgie) {
  // A value outside GD_CASUAL to GD_FRANTIC counts as not recorded. Without game information to
  // ask instead, the result is GD_NONE.
  if (ls.ls_gdDifficulty >= GD_CASUAL && ls.ls_gdDifficulty <= GD_FRANTIC) return ls.ls_gdDifficulty;
  return pgie != nullptr ? pgie->GetDifficulty() : GD_NONE;
}

}  // namespace

CString menLayOutStatisticsPage(const char *strGameStats, const char *strLevelStats, const SStatisticsPageFacts &spf) {
  // Null texts are replaced first, because the tests below read the first character.
  const char *strGame = strNonNull(strGameStats);
  const char *strLevel = strNonNull(strLevelStats);
  CString strPage;
  if (StatsPageFlagIs(strGame, "Game.Cheating", "TRUE")) {
    StatsPageLabelLine(strPage, "%1!\n", "RORUStatistics.Cheated=Cheated");
  }
  if (strLevel[0] != 0) StatsPageLevelSection(strPage, strLevel, spf);
  // When menSavedGameTotalsEqualLevel finds the game's totals equal to the level's, the page ends
  // after the level section instead of showing the same figures twice.
  if (strGame[0] != 0 && !menSavedGameTotalsEqualLevel(strGame, strLevel)) StatsPageGameSection(strPage, strGame, spf);
  return strPage;
}

CString menBuildStatisticsPageText(IStatisticsPageBrowser *pspb, CPlayerProfile *ppp, BOOL bForLevel) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return CString();
  // A missing browser trips the guard but doesn't stop the page: it is built without a picture
  // being set and with the end of game taken as FALSE.
  CODEGUARD_CHECK(pspb == nullptr);
  // No statistics is no fault: a first world still loading has none yet.
  CGameInfoEntity *pgie = nullptr;
  CGameStats *pgs = StatsPageRecord(ppi, pgie);
  if (pgs == nullptr) return CString();
  // Without game information the record can only be the one carried between worlds, which belongs
  // to a cooperative game, so cooperative is assumed. The choice decides which of the profile's
  // high scores are read below.
  const BOOL bCooperative = (pgie != nullptr ? pgie->GetGameType() : GT_COOPERATIVE) == GT_COOPERATIVE;
  const EGameDifficulty gdGame = pgie != nullptr ? pgie->GetDifficulty() : GD_NONE;

  const CString strGame = FormatSavedGameGameStats(pgs, gdGame, bForLevel);
  CString strLevel;
  CString strLevelFN;
  if (bForLevel) {
    CSimulation *psim = simGetCurrentSimulation();
    // The current simulation is preferred, with the project instance's own as the fallback. With
    // neither, or without a world file name, strLevel stays empty and the layout leaves the level
    // section out.
    if (psim == nullptr) psim = ppi->GetSimulation();
    if (psim != nullptr) strLevelFN = psim->GetWorldFileName();
    if (!strLevelFN.IsEmpty()) {
      // A running level is named by its file and has no finished record, hence the nullptr. The
      // other branch does the reverse: it passes the record and no file name.
      strLevel = FormatSavedGameLevelStats(pgs, StatsPageDifficulty(pgs->gs_lsCurrent, pgie), nullptr, strLevelFN);
    }
  } else {
    const CLevelStats *pls = pgs->GetLastLevelStats();
    // This return comes before the picture is set, so the browser keeps whatever picture it had.
    if (pls == nullptr) return CString();
    strLevelFN = pls->ls_strLevelFN;
    strLevel = FormatSavedGameLevelStats(pgs, StatsPageDifficulty(*pls, pgie), pls, "");
  }

  if (pspb != nullptr) {
    std::vector<std::pair<INDEX, INDEX>> aThemeAndIndex;
    pspb->CollectLevelMessages(aThemeAndIndex);
    // With the places (2, 5) and (2, 3) collected in that order, the picture is that of (2, 3). An
    // empty list still goes through the call, so that a picture from an earlier page is taken
    // away.
    const std::pair<INDEX, INDEX> pr = aThemeAndIndex.empty() ? std::pair<INDEX, INDEX>(-1, -1) : aThemeAndIndex.back();
    pspb->SetStatisticsPicture(pr.first, pr.second);
  }

  SStatisticsPageFacts spf;
  spf.spf_bForLevel = bForLevel;
  spf.spf_bEndOfGame = pspb != nullptr && pspb->IsEndOfGame();
  if (ppp != nullptr) {
    // strLevelFN was filled by whichever branch ran above, so the level's best score is looked up
    // for the same level the page describes.
    spf.spf_sqLevelHighScore = prjGetProfileLevelStats(ppp, strLevelFN, bCooperative).gtls_uqScore.Get();
    spf.spf_sqGameHighScore = CGameStatsTotals(ppp, bCooperative, nullptr).gtls_uqScore.Get();
  }
  return menLayOutStatisticsPage(strGame, strLevel, spf);
}
