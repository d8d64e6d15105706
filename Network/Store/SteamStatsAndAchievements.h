#pragma once
// The user's achievements on the store: the names registered by the
// configuration file, their states and texts fetched from the store once,
// and awards written back (stored at the next step).
//
//   CSteamStatsAndAchievements ssa;        // registers its callbacks
//   ssa.RegisterAchievement("GameMaster");
//   ssa.Step();                            // every frame: requests, stores
//   ssa.AwardAchievement("GameMaster");
//
// Main thread only; the store's events arrive inside its RunCallbacks.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CStoreUserStats;
struct SStoreEvent;

// One registered achievement as the menus list it.
struct SSteamAchievement {
  CString sa_strName;
  BOOL sa_bAchieved = FALSE;
  // The store has no icons: it stays null (dropped on an award, so that the
  // unlocked picture would be fetched next time).
  Ptr<CSmartObject> sa_psoIcon;
  CString sa_strDisplayName;
  CString sa_strDescription;
};

class CSteamStatsAndAchievements {
public:
  // Registrations of the stats-received, stats-stored and
  // achievement-stored callbacks; -1 when not registered.
  INDEX ssa_iStatsReceived = -1;
  INDEX ssa_iStatsStored = -1;
  INDEX ssa_iAchievementStored = -1;
  // The game's identifier: the low 24 bits of the application number.
  ULONG ssa_ulGameID = 0;
  BOOL ssa_bStatsRequested = FALSE;
  // The service's statistics area; null without a running service.
  CStoreUserStats *ssa_pusStats = nullptr;
  CStaticStackArray<SSteamAchievement> ssa_asaAchievements;
  BOOL ssa_bStorePending = FALSE;
  BOOL ssa_bStatsReceived = FALSE;

  // Registers the callbacks with the running service (none: the code guard
  // trips and the object stays idle).
  CSteamStatsAndAchievements();
  virtual ~CSteamStatsAndAchievements();
  CSteamStatsAndAchievements(const CSteamStatsAndAchievements &) = delete;
  CSteamStatsAndAchievements &operator=(const CSteamStatsAndAchievements &) = delete;

  // Adds a name (a name registered before is not added again).
  void RegisterAchievement(const char *strName);
  // The frame's step: requests the stats until a request was taken, and
  // stores pending awards.
  void Step(void);
  // Sets a registered achievement once; an unregistered name is logged.
  virtual void AwardAchievement(const char *strName);
  // Nothing before the stats arrived; else every registered achievement in
  // the order of registration.
  void GetAchievements(CStaticStackArray<SSteamAchievement> &asa) const;
  // The registered achievement of exactly that name, or null.
  SSteamAchievement *FindAchievement(const char *strName);

  // The stats-received callback (public for the service's handler).
  void OnUserStatsReceived(const SStoreEvent &se);
};
