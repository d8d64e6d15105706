/*
 * Copies one level's record out under the read lock, so the caller can use it after the lock is
 * released.
 */
#include "Game/Menus/Screens/Levels/SortedLevelList.h"

BOOL FindLevelInfo(const char *strWorldFileName, SLevelInfo &li) {
  if (strWorldFileName == nullptr || !gdmAwaitLevelList(GDM_LEVEL_LIST_WAIT_MS)) return FALSE;
  CLevelListReadLock llrl;
  if (!llrl.IsReady()) return FALSE;
  const SLevelInfo *pli = gdmFindLevelInfo(strWorldFileName);
  if (pli == nullptr) return FALSE;
  li = *pli;
  return TRUE;
}
