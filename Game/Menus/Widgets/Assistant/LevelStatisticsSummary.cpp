/*
 * Builds one string of key and value records by appending field after field in a fixed order. Its
 * sources are settled first, and each can fall back on an earlier one: the record, the level
 * information, the file name and then the display name. The fields follow through small helpers
 * for flags, plain numbers and times, so values of a kind share one format. No state is kept
 * between calls.
 */
#include "Game/Menus/Widgets/Assistant/LevelStatisticsSummary.h"
#include "Game/Menus/DifficultyNames.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Stats/DurationText.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include <algorithm>
#include <cstdlib>

namespace {

void SummaryField(CString &str, const char *strKey, const char *strValue) {
  strAppendKeyValue(str, CString("Level.") + strKey, strValue, ";");
}
// Tests for nonzero, so a masked bit such as ulFlags & LSF_LOADED can be passed as it is.
const char *SummaryFlag(BOOL b) { return b ? "TRUE" : "FALSE"; }
CString SummaryNumber(SQUAD sq) { return CString::PrintF("%1", sq); }

// The information's factor, a number held to 1..10; 1 for none.
INDEX SummaryTimeBonusFactor(const SLevelInfo *pli) {
  if (pli == nullptr) return 1;
  // Text that does not start with a number reads as 0 and is raised to 1, while "25" is lowered to
  // 10. A factor of "3" makes the summary report 30 points a second.
  const long slFactor = strtol(pli->li_strTimeBonusMultiplier, nullptr, 10);
  return (INDEX)std::clamp(slFactor, 1L, 10L);
}

// A time text of the content written as the statistics write times; one
// that does not read as one counts as none.
CString SummaryTime(const char *strTime) {
  const SLONG slSeconds = ParseTimeText(strTime);
  return FormatDurationText((FLOAT)std::max(slSeconds, (SLONG)0));
}

}  // namespace

CString strLevelStatisticsSummary(const CGameStats *pgs, const CLevelStats *pls, const SLevelInfo *pli,
                                  const char *strLevelFN) {
  if (CODEGUARD_CHECK(pgs == nullptr)) return CString();
  const CLevelStats &ls = pls != nullptr ? *pls : pgs->gs_lsCurrent;
  // Declared at function level because pli may point to it until the last field is written.
  SLevelInfo liOwn;
  // A failed lookup leaves pli null, so the code below has to test it before each use.
  if (pli == nullptr && !ls.ls_strLevelFN.IsEmpty() && prjFindLevelInfo(ls.ls_strLevelFN, liOwn)) pli = &liOwn;
  CString strFile = strNonNull(strLevelFN);
  if (strFile.IsEmpty() && pli != nullptr) strFile = pli->li_strWorldFileName;
  if (strFile.IsEmpty()) strFile = ls.ls_strLevelFN;
  if (CODEGUARD_CHECK(strFile.IsEmpty())) return CString();
  CString strName = pli != nullptr ? pli->li_strTitle : CString();
  if (strName.IsEmpty()) strName = strFile.GetFileBaseName();
  const ULONG ulFlags = ls.ls_ulLevelStatsFlags;

  CString str;
  SummaryField(str, "ScoreMultiplier", SummaryNumber(ls.ls_ulScoreMultiplier.Get()));
  SummaryField(str, "Score", strFromIntGrouped(ls.ls_slScore.Get()));
  // The same score as above without digit grouping, for readers that need the bare number.
  SummaryField(str, "ScoreUF", SummaryNumber(ls.ls_slScore.Get()));
  SummaryField(str, "PlayTime", FormatDurationText((FLOAT)ls.ls_slPlayingTime.Get()));
  SummaryField(str, "EnemiesKilled", SummaryNumber(ls.ls_ctKills.Get()));
  SummaryField(str, "EnemiesTotal", SummaryNumber(ls.ls_ctKillsTotal.Get()));
  SummaryField(str, "SecretsFound", SummaryNumber(ls.ls_ctSecrets.Get()));
  SummaryField(str, "SecretsTotal", SummaryNumber(ls.ls_ctSecretsTotal.Get()));
  SummaryField(str, "Finished", SummaryFlag(ulFlags & LSF_FINISHED));
  SummaryField(str, "TimeBonusPerSecond", strFromIntGrouped(10 * SummaryTimeBonusFactor(pli)));
  SummaryField(str, "TimeBonus", strFromIntGrouped((SQUAD)ls.GetTimeBonus()));
  SummaryField(str, "TotalScore", strFromIntGrouped(ls.ls_ulTotalScore.Get()));
  SummaryField(str, "Name", strName);
  SummaryField(str, "FileName", strFile);
  SummaryField(str, "EstimatedTime", SummaryTime(pli != nullptr ? pli->li_strEstimatedTime.ConstData() : ""));
  // Taken at the time of the call, so two summaries of one unchanged record can differ here.
  SummaryField(str, "Timestamp", timFormatDateTime(timFromCalendarTime(timGetSystemTime())));
  SummaryField(str, "Difficulty", GetDifficultyName(ls.ls_gdDifficulty));
  // Cheating is read from the whole game's statistics and not from the level record, unlike the
  // flags around it.
  SummaryField(str, "Cheating", SummaryFlag(pgs->gs_bCheating.Get() != 0));
  SummaryField(str, "FiredBullet", SummaryFlag(ulFlags & LSF_FIREDBULLET));
  SummaryField(str, "Loaded", SummaryFlag(ulFlags & LSF_LOADED));
  return str;
}
