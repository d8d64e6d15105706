/*
 * Keeps a local copy of the user's store achievements and passes awards back to the store service.
 * Registered names gather in one array; Step requests the stats, and the answer comes later
 * through the callback that the constructor registered, which fills in states and texts. An award
 * goes to the service's stats area at once, but is stored only by the next Step. The service must
 * run before the object is made: otherwise the stats pointer stays null, and requests and awards
 * stop at the code guard.
 */
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreUserStats.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

CSteamStatsAndAchievements::CSteamStatsAndAchievements() {
  ssa_asaAchievements.SetAllocationStep(16);
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return;
  ssa_pusStats = &pss->UserStats();
  // The mask keeps the low 24 bits, so 0x050001F4 becomes 0x0001F4; incoming events are matched
  // against this value.
  ssa_ulGameID = pss->GetAppID() & 0xFFFFFFUL;
  ssa_iStatsReceived =
    pss->RegisterCallback(SEK_USER_STATS_RECEIVED, [this](const SStoreEvent &se) { OnUserStatsReceived(se); });
  // Stored stats and achievements need nothing further.
  ssa_iStatsStored = pss->RegisterCallback(SEK_USER_STATS_STORED, [](const SStoreEvent &) {});
  ssa_iAchievementStored = pss->RegisterCallback(SEK_USER_ACHIEVEMENT_STORED, [](const SStoreEvent &) {});
}

CSteamStatsAndAchievements::~CSteamStatsAndAchievements() {
  CStoreService *pss = stoGetService();
  if (pss == nullptr) return;
  // The received callback captures this object, so it must leave the service before the object
  // goes. A negative index holds no registration.
  for (INDEX *piRegistration : {&ssa_iStatsReceived, &ssa_iStatsStored, &ssa_iAchievementStored}) {
    if (*piRegistration >= 0) pss->UnregisterCallback(*piRegistration);
    *piRegistration = -1;
  }
}

void CSteamStatsAndAchievements::RegisterAchievement(const char *strName) {
  if (strName == nullptr || strName[0] == 0 || FindAchievement(strName) != nullptr) return;
  ssa_asaAchievements.Push().sa_strName = strName;
  // A name added after the stats arrived is read with the next answer.
  ssa_bStatsRequested = FALSE;
}

SSteamAchievement *CSteamStatsAndAchievements::FindAchievement(const char *strName) {
  for (INDEX i = 0; i < ssa_asaAchievements.Count(); i++) {
    // Exactly that name: the store tells achievements apart by case too.
    if (strcmp(ssa_asaAchievements[i].sa_strName, strNonNull(strName)) == 0) return &ssa_asaAchievements[i];
  }
  return nullptr;
}

void CSteamStatsAndAchievements::Step(void) {
  if (ssa_asaAchievements.Count() == 0) return;
  if (CODEGUARD_CHECK(ssa_pusStats == nullptr)) return;
  // A refused request leaves the flag FALSE, so the next frame asks again.
  if (!ssa_bStatsRequested) ssa_bStatsRequested = ssa_pusStats->RequestCurrentStats();
  if (ssa_bStorePending) {
    ssa_pusStats->StoreStats();
    ssa_bStorePending = FALSE;
  }
}

void CSteamStatsAndAchievements::OnUserStatsReceived(const SStoreEvent &se) {
  if (se.se_ulGameID != ssa_ulGameID) return;
  if (se.se_iResult != STO_RESULT_OK) {
    conError("Requesting stats from Steam failed: %1\n", se.se_iResult);
    return;
  }
  if (CODEGUARD_CHECK(ssa_pusStats == nullptr)) return;
  for (INDEX i = 0; i < ssa_asaAchievements.Count(); i++) {
    SSteamAchievement &sa = ssa_asaAchievements[i];
    BOOL bAchieved = FALSE;
    // A name that cannot be read keeps its former state and texts; the loop goes on with the
    // others.
    if (!ssa_pusStats->GetAchievement(sa.sa_strName, bAchieved)) {
      conError("Cannot read the state of the store achievement \"%1\"!\n", sa.sa_strName);
      continue;
    }
    sa.sa_bAchieved = bAchieved;
    sa.sa_strDisplayName = ssa_pusStats->GetAchievementDisplayAttribute(sa.sa_strName, "name").c_str();
    sa.sa_strDescription = ssa_pusStats->GetAchievementDisplayAttribute(sa.sa_strName, "desc").c_str();
  }
  ssa_bStatsReceived = TRUE;
}

void CSteamStatsAndAchievements::AwardAchievement(const char *strName) {
  SSteamAchievement *psa = FindAchievement(strName);
  if (psa == nullptr) {
    conError("Trying to award unregistered Steam achievement \"%1\"!\n", CString(strNonNull(strName)));
    return;
  }
  if (psa->sa_bAchieved) return;
  if (CODEGUARD_CHECK(ssa_pusStats == nullptr)) return;
  if (!ssa_pusStats->SetAchievement(psa->sa_strName)) {
    conError("Error awarding Steam achievement \"%1\"!\n", psa->sa_strName);
    return;
  }
  // Marked only after the service took the award, so a refused one can be tried again.
  psa->sa_bAchieved = TRUE;
  psa->sa_psoIcon = nullptr;
  ssa_bStorePending = TRUE;
}

// Appends to the caller's array without emptying it first.
void CSteamStatsAndAchievements::GetAchievements(CStaticStackArray<SSteamAchievement> &asa) const {
  if (!ssa_bStatsReceived) return;
  for (INDEX i = 0; i < ssa_asaAchievements.Count(); i++) {
    // The store has no pictures (GetAchievementIcon is always 0), so the
    // icon stays empty.
    asa.Push(ssa_asaAchievements[i]);
  }
}
