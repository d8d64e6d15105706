#include "Platform/Store/StoreUserStats.h"
#include "Platform/Store/StoreService.h"

CStoreUserStats::CStoreUserStats(CStoreService &ss) { (void)ss; }
CStoreUserStats::~CStoreUserStats() {}
BOOL CStoreUserStats::RequestCurrentStats(void) { return FALSE; }
BOOL CStoreUserStats::GetAchievement(const char *strName, BOOL &bAchieved) const {
  (void)strName;
  bAchieved = FALSE;
  return FALSE;
}
std::string CStoreUserStats::GetAchievementDisplayAttribute(const char *strName, const char *strKey) const {
  (void)strKey;
  return strName != nullptr ? strName : "";
}
BOOL CStoreUserStats::SetAchievement(const char *strName) { (void)strName; return FALSE; }
BOOL CStoreUserStats::ClearAchievement(const char *strName) { (void)strName; return FALSE; }
BOOL CStoreUserStats::StoreStats(void) { return FALSE; }
