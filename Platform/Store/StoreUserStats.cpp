/*
 * Achievement calls work on an in-memory copy of the folder's statistics file, and changes reach
 * the disk only through StoreStats. RequestCurrentStats has to come first: it loads the file and
 * remembers which load it was, and reading, setting, clearing and storing answer FALSE until then.
 * GetStatsFile hands the same CStoreStatsFile object to the leaderboards, so StoreStats writes
 * their rows along with the achievements.
 */
#include "Platform/Store/StoreUserStats.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreStatsFile.h"
#include <cstring>
#include <ctime>

struct CStoreUserStats::SPrivate {
  explicit SPrivate(CStoreService &ss) : ss(ss) {}
  CStoreService &ss;
  CStoreStatsFile ssf;
  // The load of the file whose stats were requested (0: none yet).
  ULONG ulRequested = 0;

  // A request holds for one load of one folder. If the stats were requested at generation 1 and
  // another load makes it 2, the numbers differ and the game has to request again.
  BOOL IsRequested(void) const {
    return ss.IsRunning() && ssf.IsLoaded() && ulRequested == ssf.GetGeneration() &&
           ssf.GetFolder() == ss.GetFolder();
  }
  // The pointer goes into the vector itself, so adding an achievement or loading the file again
  // can leave it dangling.
  SStoreAchievementRecord *Find(const char *strName) {
    for (SStoreAchievementRecord &sar : ssf.Data().ssd_asarAchievements) {
      if (sar.sar_strName == strName) return &sar;
    }
    return nullptr;
  }
};

namespace {
BOOL UserStatsIsValidName(const char *strName) {
  if (strName == nullptr || strName[0] == 0 || strlen(strName) > STO_STAT_NAME_MAX) return FALSE;
  for (const char *pch = strName; *pch != 0; pch++) {
    // Without the cast, bytes from 0x80 up (UTF-8 names) would be negative where char is signed
    // and be refused as control characters.
    if ((unsigned char)*pch < 0x20) return FALSE;
  }
  return TRUE;
}
}  // namespace

CStoreUserStats::CStoreUserStats(CStoreService &ss) : sus_pPrivate(std::make_unique<SPrivate>(ss)) {}
CStoreUserStats::~CStoreUserStats() {}

CStoreStatsFile *CStoreUserStats::GetStatsFile(void) {
  CStoreService &ss = sus_pPrivate->ss;
  if (!ss.IsRunning() || !sus_pPrivate->ssf.Load(ss.GetFolder())) return nullptr;
  return &sus_pPrivate->ssf;
}

BOOL CStoreUserStats::RequestCurrentStats(void) {
  CStoreStatsFile *pssf = GetStatsFile();
  if (pssf == nullptr) return FALSE;
  sus_pPrivate->ulRequested = pssf->GetGeneration();
  SStoreEvent se;
  se.se_sekKind = SEK_USER_STATS_RECEIVED;
  se.se_ulGameID = sus_pPrivate->ss.GetAppID() & 0xFFFFFF;
  se.se_iResult = STO_RESULT_OK;
  se.se_uqID = sus_pPrivate->ss.GetUserID();
  sus_pPrivate->ss.PostEvent(se);
  return TRUE;
}

BOOL CStoreUserStats::GetAchievement(const char *strName, BOOL &bAchieved) const {
  bAchieved = FALSE;
  if (!sus_pPrivate->IsRequested() || !UserStatsIsValidName(strName)) return FALSE;
  const SStoreAchievementRecord *psar = sus_pPrivate->Find(strName);
  // A name without a record is simply not achieved. The return value only tells that the question
  // could be answered.
  bAchieved = psar != nullptr && psar->sar_bAchieved;
  return TRUE;
}

std::string CStoreUserStats::GetAchievementDisplayAttribute(const char *strName, const char *strKey) const {
  if (strName == nullptr || strKey == nullptr) return "";
  if (strcmp(strKey, "name") == 0) return strName;
  return "";
}

BOOL CStoreUserStats::SetAchievement(const char *strName) {
  if (!sus_pPrivate->IsRequested() || !UserStatsIsValidName(strName)) return FALSE;
  SStoreAchievementRecord *psar = sus_pPrivate->Find(strName);
  if (psar == nullptr) {
    std::vector<SStoreAchievementRecord> &asar = sus_pPrivate->ssf.Data().ssd_asarAchievements;
    // A reader refuses a whole file with more achievements than this, so the limit has to hold
    // before a record is added.
    if (asar.size() >= STO_MAX_ACHIEVEMENTS) return FALSE;
    asar.emplace_back();
    psar = &asar.back();
    psar->sar_strName = strName;
  }
  // Setting an achievement twice keeps the first time; only a clear in between gives it a new one.
  if (!psar->sar_bAchieved) {
    psar->sar_bAchieved = TRUE;
    psar->sar_uqUnlockTime = (UQUAD)time(nullptr);
  }
  return TRUE;
}

BOOL CStoreUserStats::ClearAchievement(const char *strName) {
  if (!sus_pPrivate->IsRequested() || !UserStatsIsValidName(strName)) return FALSE;
  SStoreAchievementRecord *psar = sus_pPrivate->Find(strName);
  // The record stays in the list, locked. An unknown name counts as cleared and adds no record.
  if (psar != nullptr) {
    psar->sar_bAchieved = FALSE;
    psar->sar_uqUnlockTime = 0;
  }
  return TRUE;
}

BOOL CStoreUserStats::StoreStats(void) {
  // A failed save posts no event, so the FALSE is the only sign of it here.
  if (!sus_pPrivate->IsRequested() || !sus_pPrivate->ssf.Save()) return FALSE;
  SStoreEvent se;
  se.se_sekKind = SEK_USER_STATS_STORED;
  se.se_ulGameID = sus_pPrivate->ss.GetAppID() & 0xFFFFFF;
  se.se_iResult = STO_RESULT_OK;
  se.se_uqID = sus_pPrivate->ss.GetUserID();
  sus_pPrivate->ss.PostEvent(se);
  return TRUE;
}
