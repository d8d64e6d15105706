/*
 * Answers the menus' questions about a profile's level records and looks up entries of the level
 * list. The profile queries that concern a given world go through prjFindProfileLevel and treat a
 * missing record as a plain "no" or an empty block. Nothing here changes the profile.
 */
#include "Game/Profile/ProfileLevelRecords.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"

INDEX prjFindProfileLevel(const CPlayerProfile *ppp, const char *strWorld) {
  if (ppp == nullptr || strWorld == nullptr) return -1;
  for (INDEX i = 0; i < ppp->pp_aplsLevelsStats.Count(); i++) {
    if (strCompareCase(ppp->pp_aplsLevelsStats[i].pls_strLevelPath, strWorld) == 0) return i;
  }
  return -1;
}

// A record alone is not enough: records are also added for levels not yet reached, so the flag
// decides.
BOOL prjIsLevelReached(const CPlayerProfile *ppp, const char *strWorld) {
  if (CODEGUARD_CHECK(ppp == nullptr)) return FALSE;
  const INDEX i = prjFindProfileLevel(ppp, strWorld);
  return i >= 0 && (ppp->pp_aplsLevelsStats[i].pls_ulLevelStatsFlags & PLSF_UNLOCKED) != 0;
}

CGameTypeLevelStats prjGetProfileLevelStats(const CPlayerProfile *ppp, const char *strWorld, BOOL bCoop) {
  CGameTypeLevelStats gtlsEmpty;
  gtlsEmpty.gtls_gdDifficulty = GD_NONE;
  // The multiplier -1 sets this block apart from a default one, whose multiplier is 0.
  gtlsEmpty.gtls_ulScoreMultiplier = (ULONG)-1;
  if (CODEGUARD_CHECK(ppp == nullptr)) return gtlsEmpty;
  const INDEX i = prjFindProfileLevel(ppp, strWorld);
  if (i < 0) return gtlsEmpty;
  const CProfileLevelStats &pls = ppp->pp_aplsLevelsStats[i];
  return bCoop ? pls.pls_gtlsCoop : pls.pls_gtlsSingle;
}

CString prjGetProfileLastCustomLevel(const CPlayerProfile *ppp) {
  // A last level of -1 means none and is no error; an index past the end trips the guard.
  if (ppp == nullptr || ppp->pp_iLastLevel < 0) return CString();
  if (CODEGUARD_CHECK(ppp->pp_iLastLevel >= ppp->pp_aplsLevelsStats.Count())) return CString();
  return ppp->pp_aplsLevelsStats[ppp->pp_iLastLevel].pls_strLevelPath;
}

INDEX prjGetProfileDifficulty(const CPlayerProfile *ppp) {
  if (CODEGUARD_CHECK(ppp == nullptr)) return 0;
  return ppp->pp_gdDifficulty;
}

BOOL prjHasFranticUnlock(const CPlayerProfile *ppp) {
  if (CODEGUARD_CHECK(ppp == nullptr)) return FALSE;
  const INDEX i = prjFindProfileLevel(ppp, PRJ_FRANTIC_UNLOCK_LEVEL);
  // Only the Brovik bit counts: flags of 0x18 (Normal and Hard) give FALSE, 0x28 gives TRUE.
  return i >= 0 && (ppp->pp_aplsLevelsStats[i].pls_ulDifficultyFlags & GDF_BROVIK) != 0;
}

BOOL prjFindLevelInfo(const char *strWorld, SLevelInfo &li) {
  if (strWorld == nullptr || !gdmAwaitLevelList(GDM_LEVEL_LIST_WAIT_MS)) return FALSE;
  // Taken after the wait, so the lock isn't held while waiting. It must live until the entry is
  // copied, since ali refers to the shared list.
  CLevelListReadLock llrl;
  if (!llrl.IsReady()) return FALSE;
  const CStaticStackArray<SLevelInfo> &ali = gdmGetLevelList();
  for (INDEX i = 0; i < ali.Count(); i++) {
    if (strCompareCase(ali[i].li_strWorldFileName, strWorld) == 0) {
      li = ali[i];
      return TRUE;
    }
  }
  return FALSE;
}
