/*
 * Waits for the level list by polling its event, then copies it in sorted order under the read
 * lock. The state is checked again once the lock is held, and the caller's array is cleared first,
 * so each early return leaves it empty.
 */
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Platform/Threads/PlatformThread.h"
#include <algorithm>
#include <chrono>
#include <vector>

BOOL gdmAwaitLevelList(ULONG ulMilliseconds) {
  CSyncEvent &se = gdmGetLevelListEvent();
  if (!gdmIsLevelListActive()) return FALSE;
  // Looked at between short sleeps: the event has no timed wait.
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(ulMilliseconds);
  while (!se.IsSet()) {
    // Loading that stops during the wait ends it at once, without the warning.
    if (!gdmIsLevelListActive()) return FALSE;
    if (std::chrono::steady_clock::now() >= tmEnd) {
      conWarning("gdmAwaitLevelList(): The level list is not ready after %1 ms, going on without it.\n",
                 (INDEX)ulMilliseconds);
      return FALSE;
    }
    pltSleepMilliseconds(5);
  }
  return TRUE;
}

void GetSortedLevelList(CStaticStackArray<SLevelInfo> &ali) {
  ali.Clear();
  if (!gdmAwaitLevelList(GDM_LEVEL_LIST_WAIT_MS)) return;
  CLevelListReadLock llrl;
  if (!llrl.IsReady()) return;
  const CStaticStackArray<SLevelInfo> &aliList = gdmGetLevelList();
  // Indices are sorted instead of entries, which leaves the shared list untouched and copies each
  // entry once.
  std::vector<INDEX> aiOrder((size_t)aliList.Count());
  for (INDEX i = 0; i < aliList.Count(); i++) aiOrder[(size_t)i] = i;
  std::stable_sort(aiOrder.begin(), aiOrder.end(), [&aliList](INDEX i1, INDEX i2) {
    return strCompare(aliList[i1].li_strWorldFileName, aliList[i2].li_strWorldFileName) < 0;
  });
  for (INDEX i : aiOrder) ali.Push() = aliList[i];
}
