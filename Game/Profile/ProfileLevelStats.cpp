/*
 * Keeps one statistics record per world file in the profile and turns a record's block into texts
 * for display. Lookups scan the array in order, and new records go only to its end, so indexes
 * already handed out stay valid.
 */
#include "Game/Profile/ProfileLevelStats.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/Log.h"

static INDEX FindLevelStats(const CPlayerProfile &pp, const char *strWorldFile) {
  for (INDEX i = 0; i < pp.pp_aplsLevelsStats.Count(); i++) {
    if (strCompareCase(pp.pp_aplsLevelsStats[i].pls_strLevelPath, strWorldFile) == 0) return i;
  }
  return -1;
}

// Does not look for duplicates; callers search first. The new record is last, so with 5 records
// before, the index is 5.
static INDEX AppendLevelStats(CPlayerProfile &pp, const char *strWorldFile) {
  CProfileLevelStats &pls = pp.pp_aplsLevelsStats.Push();
  pls.pls_strLevelPath = strWorldFile;
  return pp.pp_aplsLevelsStats.Count() - 1;
}

INDEX GetProfileLevelStats(CPlayerProfile &pp, const char *strWorldFile, BOOL bQuiet) {
  // Null is replaced before the search, so that the search, the warning and the new record use the
  // same text.
  strWorldFile = strNonNull(strWorldFile);
  const INDEX iFound = FindLevelStats(pp, strWorldFile);
  if (iFound >= 0) return iFound;
  if (!bQuiet) conWarning("Increasing player profile size for newly added '%1' world stats.\n", strWorldFile);
  return AppendLevelStats(pp, strWorldFile);
}

void AddMissingProfileLevelStats(CPlayerProfile &pp) {
  // A local list, filled by GetSortedLevelList.
  CStaticStackArray<SLevelInfo> ali;
  GetSortedLevelList(ali);
  for (INDEX i = 0; i < ali.Count(); i++) {
    const SLevelInfo &li = ali[i];
    // Custom levels keep nothing in the profile.
    if (li.li_bNoStatistics || li.li_bCustomLevel || FindLevelStats(pp, li.li_strWorldFileName) >= 0) continue;
    AppendLevelStats(pp, li.li_strWorldFileName);
  }
}

void GetLevelStatsValues(const CGameTypeLevelStats &gtls, FLOAT fPlayTimeEstimate, CStringMap &smValues) {
  // A block never played leaves the map untouched, including values already in it.
  if (gtls.gtls_gdDifficulty == GD_NONE) return;
  smValues.SetValue("Score", gtls.gtls_uqScore.Get());
  smValues.SetValue("Difficulty", mdGetEnumValueName(IDENT("EGameDifficulty"), gtls.gtls_gdDifficulty));
  smValues.SetValue("Scoremultiplier", (SQUAD)gtls.gtls_ulScoreMultiplier);
  smValues.SetValue("Kills", (SQUAD)gtls.gtls_ulEnemiesKIA);
  smValues.SetValue("Killsmax", (SQUAD)gtls.gtls_ulEnemiesMAX);
  smValues.SetValue("Secrets", (SQUAD)gtls.gtls_ulSecretsFound);
  smValues.SetValue("Secretsmax", (SQUAD)gtls.gtls_ulSecretsMAX);
  smValues.SetValue("Playtime", (SQUAD)gtls.gtls_slPlayTime);
  // The cast to SLONG drops the fraction: 90.7 becomes 90.
  smValues.SetValue("Playtimeest", (SQUAD)(SLONG)fPlayTimeEstimate);
}
