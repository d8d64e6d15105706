#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <vector>

void GetSortedLevelList(CStaticStackArray<SLevelInfo> &ali) {
  ali.Clear();
  CLevelListReadLock llrl;
  if (!llrl.IsReady()) return;
  const CStaticStackArray<SLevelInfo> &aliList = gdmGetLevelList();
  std::vector<INDEX> aiOrder((size_t)aliList.Count());
  for (INDEX i = 0; i < aliList.Count(); i++) aiOrder[(size_t)i] = i;
  std::stable_sort(aiOrder.begin(), aiOrder.end(), [&aliList](INDEX i1, INDEX i2) {
    return strCompareNoCase(aliList[i1].li_strWorldFileName, aliList[i2].li_strWorldFileName) < 0;
  });
  for (INDEX i : aiOrder) ali.Push() = aliList[i];
}
