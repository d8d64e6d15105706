#include "Game/Loading/LevelListLookups.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <cstdlib>

namespace {

// Copies what it needs out of the first record of the world while the lock
// is held; FALSE when there is none.
template<class FCopy> BOOL ReadLevelInfo(const char *strWorldFileName, FCopy Copy) {
  CLevelListReadLock llrl;
  if (!llrl.IsReady() || strWorldFileName == nullptr) return FALSE;
  const CStaticStackArray<SLevelInfo> &ali = gdmGetLevelList();
  for (INDEX i = 0; i < ali.Count(); i++) {
    if (strCompare(ali[i].li_strWorldFileName, strWorldFileName) == 0) {
      Copy(ali[i]);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

CString lvlGetLevelName(const char *strWorldFileName) {
  CString strName;
  ReadLevelInfo(strWorldFileName, [&strName](const SLevelInfo &li) { strName = li.li_strTitle; });
  return strName;
}

CString lvlGetLevelTime(const char *strWorldFileName) {
  CString strTime = "00:00:00";
  ReadLevelInfo(strWorldFileName, [&strTime](const SLevelInfo &li) { strTime = li.li_strEstimatedTime; });
  return strTime;
}

CString lvlGetEstimatedTime(const char *strWorldFileName) { return lvlGetLevelTime(strWorldFileName); }

INDEX lvlGetTimeBonusMultiplier(const char *strWorldFileName) {
  CString strMultiplier;
  if (!ReadLevelInfo(strWorldFileName,
                     [&strMultiplier](const SLevelInfo &li) { strMultiplier = li.li_strTimeBonusMultiplier; })) {
    return 1;
  }
  // The text is the content's: anything but a number counts as 1.
  const long slValue = strtol(strMultiplier, nullptr, 10);
  return (INDEX)std::clamp(slValue, 1L, 10L);
}
