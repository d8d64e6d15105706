/*
 * Orders texts and levels by strCompare for the menu lists; the sort hands over addresses of
 * elements, so both functions first cast to the element type.
 */
#include "Game/Menus/Screens/Shared/SortOrders.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/GameData/LevelList.h"

INDEX menCompareTextsDescending(const void *pv1, const void *pv2) {
  // The negated result puts "Demo2" ahead of "Demo1".
  return -strCompare(*(const CString *)pv1, *(const CString *)pv2);
}

INDEX menCompareLevelsByFileName(const void *pv1, const void *pv2) {
  const SLevelInfo *pli1 = *(const SLevelInfo *const *)pv1;
  const SLevelInfo *pli2 = *(const SLevelInfo *const *)pv2;
  if (CODEGUARD_CHECK(pli1 == nullptr || pli2 == nullptr)) return 0;
  return strCompare(pli1->li_strWorldFileName, pli2->li_strWorldFileName);
}
