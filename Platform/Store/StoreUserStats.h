#pragma once
// The user's achievements, kept in the statistics file of the service's
// folder ("UserStats.bin": a checked format; a damaged file is refused with
// an error line and a fresh one is used). Every achievement name is known;
// its display name is the name itself and its description is empty. Icons
// do not exist.

#include "Engine/Base/Types.h"
#include <memory>
#include <string>

class CStoreService;
class CStoreStatsFile;

class CStoreUserStats {
public:
  explicit CStoreUserStats(CStoreService &ss);
  ~CStoreUserStats();
  CStoreUserStats(const CStoreUserStats &) = delete;
  CStoreUserStats &operator=(const CStoreUserStats &) = delete;

  // Loads the file and posts SEK_USER_STATS_RECEIVED (the game identifier,
  // STO_RESULT_OK). FALSE when the service does not run.
  BOOL RequestCurrentStats(void);
  // FALSE before the stats were requested (or once the service stopped)
  // and for an empty name or one longer than STO_STAT_NAME_MAX.
  BOOL GetAchievement(const char *strName, BOOL &bAchieved) const;
  // "name": the name; "desc": ""; anything else: "".
  std::string GetAchievementDisplayAttribute(const char *strName, const char *strKey) const;
  // Mark an achievement (its unlock time is the first setting's) or clear
  // it, in memory until StoreStats; FALSE as GetAchievement.
  BOOL SetAchievement(const char *strName);
  BOOL ClearAchievement(const char *strName);
  // Writes the file (atomically: a temporary file renamed over it) and posts
  // SEK_USER_STATS_STORED; FALSE when it cannot be written.
  BOOL StoreStats(void);
  // 0: no icons.
  INDEX GetAchievementIcon(const char *strName) const {
    (void)strName;
    return 0;
  }

  // The service folder's statistics file, which the leaderboards share:
  // loaded when first needed. Null while the service does not run.
  CStoreStatsFile *GetStatsFile(void);

private:
  struct SPrivate;
  std::unique_ptr<SPrivate> sus_pPrivate;
};
