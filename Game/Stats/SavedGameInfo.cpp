/*
 * Composes the information text of a saved game from the running game's statistics and turns its
 * values back into numbers. FormatSavedGameInfo finds the game information through the
 * simulation's world, has each section built as fields parted by ";", and joins the sections with
 * "#", so that the two levels of nesting stay apart. The reading half undoes the digit grouping
 * and the durations of the writing half, and menSavedGameTotalsEqualLevel uses it to compare two
 * sections. A change to a key or a number format therefore has to be made in both halves.
 */
#include "Game/Stats/SavedGameInfo.h"
#include "Game/Stats/GameStats.h"
#include "Game/Stats/DurationText.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Loading/LevelListLookups.h"
#include "Game/Menus/DifficultyNames.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include <cstring>

namespace {

const char *Flag(BOOL b) { return b ? "TRUE" : "FALSE"; }
CString Number(SQUAD sq) { return CString::PrintF("%1", sq); }
CString Timestamp(void) { return timFormatDateTime(timFromCalendarTime(timGetSystemTime())); }

// Appends one field of a section.
void Field(CString &strSection, const char *strKey, const char *strValue) {
  strAppendKeyValue(strSection, strKey, strValue, ";");
}

// The fields both sections write the same way under their own prefix
// ("Game." or "Level."): the playing time with the kills and secrets ...
void TimeAndCountFields(CString &str, const char *strPrefix, const CLevelStats &ls) {
  const CString strP(strPrefix);
  Field(str, strP + "PlayTime", FormatDurationText((FLOAT)ls.ls_slPlayingTime.Get()));
  Field(str, strP + "EnemiesKilled", Number(ls.ls_ctKills.Get()));
  Field(str, strP + "EnemiesTotal", Number(ls.ls_ctKillsTotal.Get()));
  Field(str, strP + "SecretsFound", Number(ls.ls_ctSecrets.Get()));
  Field(str, strP + "SecretsTotal", Number(ls.ls_ctSecretsTotal.Get()));
}
// ... and the time of writing, the difficulty and the flags.
void ClosingFields(CString &str, const char *strPrefix, const CGameStats &gs, EGameDifficulty gd, ULONG ulFlags) {
  const CString strP(strPrefix);
  // Each section reads the clock for itself, so the two timestamps of one text can differ
  // slightly.
  Field(str, strP + "Timestamp", Timestamp());
  Field(str, strP + "Difficulty", GetDifficultyName(gd));
  // Cheating belongs to the whole game and reads the same in both sections, while the two flags
  // below come from the section's own record or sum.
  Field(str, strP + "Cheating", Flag(gs.gs_bCheating.Get() != 0));
  Field(str, strP + "FiredBullet", Flag(ulFlags & LSF_FIREDBULLET));
  Field(str, strP + "Loaded", Flag(ulFlags & LSF_LOADED));
}

// Every link may be missing, and the cast also gives null for a world information of another
// class; null is passed down the chain so that the caller tests once.
CGameInfoEntity *GameInfoOfWorld(CSimulation *psim) {
  CWorld *pwo = psim != nullptr ? psim->GetWorld() : nullptr;
  CWorldInfoEntity *pwie = pwo != nullptr ? dynamic_cast<CWorldInfoEntity *>(pwo->wo_penWorldInfo) : nullptr;
  return pwie != nullptr ? pwie->GetGameInfo() : nullptr;
}

}  // namespace

CString FormatSavedGameGameStats(const CGameStats *pgs, EGameDifficulty gd, BOOL bIncludeCurrent) {
  if (CODEGUARD_CHECK(pgs == nullptr)) return CString();
  CLevelStats lsSum;
  // The total is taken from the return value because it is a 64-bit sum, while the score fields of
  // lsSum hold 32 bits.
  const SQUAD sqTotal = pgs->SumLevelStats(lsSum, bIncludeCurrent);
  CString str;
  // The same number goes out twice, with digit groups here and as plain digits in the next field.
  Field(str, "Game.TotalScore", strFromIntGrouped(sqTotal));
  Field(str, "Game.ScoreUF", Number(sqTotal));
  TimeAndCountFields(str, "Game.", lsSum);
  ClosingFields(str, "Game.", *pgs, gd, lsSum.ls_ulLevelStatsFlags);
  return str;
}

CString FormatSavedGameLevelStats(const CGameStats *pgs, EGameDifficulty gd, const CLevelStats *pls,
                                  const char *strLevelFN) {
  if (CODEGUARD_CHECK(pgs == nullptr)) return CString();
  const CLevelStats &ls = pls != nullptr ? *pls : pgs->gs_lsCurrent;
  // A name passed in wins over the record's own. The record of a running level takes its name only
  // when the level ends, which is why FormatSavedGameInfo passes the world's file name.
  const CString strLevel = strLevelFN != nullptr && strLevelFN[0] != 0 ? CString(strLevelFN) : ls.ls_strLevelFN;
  if (CODEGUARD_CHECK(strLevel.IsEmpty())) return CString();
  CString strName = lvlGetLevelName(strLevel);
  // A level without a listed name is shown by its file's base name.
  if (strName.IsEmpty()) strName = strLevel.GetFileBaseName();
  CString str;
  Field(str, "Level.ScoreMultiplier", Number(ls.ls_ulScoreMultiplier.Get()));
  Field(str, "Level.Score", strFromIntGrouped(ls.ls_slScore.Get()));
  Field(str, "Level.ScoreUF", Number(ls.ls_slScore.Get()));
  TimeAndCountFields(str, "Level.", ls);
  // Only a finished level has a final playing time; for a running one the seconds saved would
  // still be shrinking.
  if (ls.ls_ulLevelStatsFlags & LSF_FINISHED) {
    Field(str, "Level.Finished", "TRUE");
    Field(str, "Level.TimeBonusPerSecond", strFromIntGrouped(ls.GetTimeBonusPerSecond()));
    // The cast drops the fraction: a bonus of 125.9 is written as 125.
    Field(str, "Level.TimeBonus", strFromIntGrouped((SQUAD)ls.GetTimeBonus()));
  }
  Field(str, "Level.TotalScore", strFromIntGrouped(ls.ls_ulTotalScore.Get()));
  Field(str, "Level.Name", strName);
  Field(str, "Level.FileName", strLevel);
  Field(str, "Level.EstimatedTime", lvlGetEstimatedTime(strLevel));
  ClosingFields(str, "Level.", *pgs, gd, ls.ls_ulLevelStatsFlags);
  return str;
}

CString FormatSavedGameInfo(IProjectInstance *ppi, BOOL bDummyThumbnail) {
  CSimulation *psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  CGameInfoEntity *pgie = GameInfoOfWorld(psim);
  // A game information can only be reached through a simulation, so this check also covers the use
  // of psim below.
  if (CODEGUARD_CHECK(pgie == nullptr)) return CString();
  const EGameDifficulty gd = pgie->GetDifficulty();
  const CGameStats &gs = pgie->en_gsGameStats;
  CString strParams;
  Field(strParams, "SaveParam.DummyThumbnail", Flag(bDummyThumbnail));
  CString strInfo;
  strAppendKeyValue(strInfo, "GameStats", FormatSavedGameGameStats(&gs, gd, TRUE), "#");
  strAppendKeyValue(strInfo, "LevelStats", FormatSavedGameLevelStats(&gs, gd, nullptr, psim->GetWorldFileName()),
                    "#");
  strAppendKeyValue(strInfo, "SaveGameParams", strParams, "#");
  return strInfo;
}

namespace {

// The thin space strFromIntGrouped parts digit groups with.
const char _strSavedGameThinSpace[] = "\xE2\x80\x89";

// Appends one digit to a magnitude; FALSE past what a SQUAD holds.
BOOL AppendSavedGameDigit(UQUAD &uq, char ch, UQUAD uqBase) {
  const UQUAD uqDigit = (UQUAD)(ch - '0');
  // Tested before multiplying, so that uq itself cannot overflow. In base 10 with uq =
  // 922337203685477580, the digit 7 gives a limit of 922337203685477580 and passes; the digit 8
  // gives 922337203685477579 and is refused.
  if (uq > (0x7FFFFFFFFFFFFFFFull - uqDigit) / uqBase) return FALSE;
  uq = uq * uqBase + uqDigit;
  return TRUE;
}

// "h:m:s" in seconds, each part plain digits; FALSE when it is not one.
BOOL ReadSavedGameDuration(const char *str, UQUAD &uqSeconds) {
  // Hours, minutes and seconds in this order: "1:02:03" gives 3600 + 120 + 3 = 3723.
  static const UQUAD auqScale[3] = {3600, 60, 1};
  uqSeconds = 0;
  for (INDEX iPart = 0; iPart < 3; iPart++) {
    if (iPart > 0 && *str++ != ':') return FALSE;
    // Each part needs at least one digit, so "1::3" fails. Parts are not held below 60: "0:90:0"
    // reads as 5400.
    if (*str < '0' || *str > '9') return FALSE;
    UQUAD uqPart = 0;
    for (; *str >= '0' && *str <= '9'; str++) {
      if (!AppendSavedGameDigit(uqPart, *str, 10)) return FALSE;
    }
    UQUAD uqScaled = 0;
    // A part that fits by itself can still overflow once scaled to seconds, and so can the sum,
    // which is also held to what a SQUAD can take.
    if (__builtin_mul_overflow(uqPart, auqScale[iPart], &uqScaled)) return FALSE;
    if (__builtin_add_overflow(uqSeconds, uqScaled, &uqSeconds) || uqSeconds > 0x7FFFFFFFFFFFFFFFull) return FALSE;
  }
  // Anything left after the third part, as in "1:2:3:4", makes the text no duration.
  return *str == 0;
}

// A decimal whose digit groups may be parted by thin spaces (between
// digits only); FALSE when it is not one.
BOOL ReadSavedGameGrouped(const char *str, UQUAD &uq) {
  uq = 0;
  if (*str < '0' || *str > '9') return FALSE;
  // A thin space counts only with a digit right behind it, so a doubled or trailing one fails.
  // Group lengths are not checked. str[3] is read only after three matching bytes, which keeps it
  // within the string.
  while (*str != 0) {
    if (*str >= '0' && *str <= '9') {
      if (!AppendSavedGameDigit(uq, *str++, 10)) return FALSE;
    } else if (strncmp(str, _strSavedGameThinSpace, 3) == 0 && str[3] >= '0' && str[3] <= '9') {
      str += 3;
    } else {
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

SQUAD ReadSavedGameNumber(const char *strValue) {
  if (strValue == nullptr) return 0;
  UQUAD uq = 0;
  // A colon anywhere selects the duration reading, which takes no sign: "-1:00:00" gives 0.
  if (strchr(strValue, ':') != nullptr) return ReadSavedGameDuration(strValue, uq) ? (SQUAD)uq : 0;
  const BOOL bNegative = strValue[0] == '-';
  if (!ReadSavedGameGrouped(strValue + (bNegative ? 1 : 0), uq)) return 0;
  // The magnitude is at most 2^63 - 1, so negating it cannot overflow.
  return bNegative ? -(SQUAD)uq : (SQUAD)uq;
}

BOOL menSavedGameTotalsEqualLevel(const char *strGameStats, const char *strLevelStats) {
  static const char *const astrCompared[] = {
    "TotalScore", "PlayTime", "EnemiesKilled", "EnemiesTotal", "SecretsFound", "SecretsTotal",
  };
  const char *strGame = strNonNull(strGameStats);
  const char *strLevel = strNonNull(strLevelStats);
  for (const char *strName : astrCompared) {
    const CString strGameValue = strGetKeyValue(strGame, CString("Game.") + strName, ";");
    const CString strLevelValue = strGetKeyValue(strLevel, CString("Level.") + strName, ";");
    // Compared as numbers, so grouped and plain digits of one value are equal. Two values that
    // both fail to read also match, as 0 and 0.
    if (ReadSavedGameNumber(strGameValue) != ReadSavedGameNumber(strLevelValue)) return FALSE;
  }
  return TRUE;
}
