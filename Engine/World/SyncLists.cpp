/*
 * Keeps two things apart: an ordered table of registered sync-list types, and three pointers to
 * the sound, vibration and movie lists now in use. The table only answers lookups here, while the
 * pointers are set together and read by the getters. The per-frame update and the stop first call
 * the current lists, then walk the current world's array for the others. Nothing here deletes a
 * list, so whoever set the pointers must replace or clear them before those lists are destroyed.
 */
#include "Engine/World/SyncLists.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"

static CSoundSyncList *wld_psslCurrent = nullptr;
static CVibroSyncList *wld_pvslCurrent = nullptr;
static CMovieSyncList *wld_pmslCurrent = nullptr;

// Slots 0 to wld_ctSyncListTypes - 1 hold distinct, non-null types; slots past that may keep old
// pointers and must not be read.
static CDataType *wld_apdtSyncListTypes[WLD_MAXSYNCLISTTYPES];
static INDEX wld_ctSyncListTypes = 0;

static INDEX FindSyncListType(CDataType *pdt) {
  for (INDEX i = 0; i < wld_ctSyncListTypes; i++) {
    if (wld_apdtSyncListTypes[i] == pdt) return i;
  }
  return -1;
}

void wldAddSyncListType(CDataType *pdt) {
  if (CODEGUARD_CHECK(pdt == nullptr)) return;
  if (CODEGUARD_CHECK(FindSyncListType(pdt) >= 0)) return;
  if (CODEGUARD_CHECK(wld_ctSyncListTypes >= WLD_MAXSYNCLISTTYPES)) return;
  wld_apdtSyncListTypes[wld_ctSyncListTypes++] = pdt;
}

void wldRemoveSyncListType(CDataType *pdt) {
  const INDEX iType = FindSyncListType(pdt);
  if (CODEGUARD_CHECK(pdt == nullptr || iType < 0)) return;
  // The rest keep their order: worlds make their lists in it.
  for (INDEX i = iType + 1; i < wld_ctSyncListTypes; i++) wld_apdtSyncListTypes[i - 1] = wld_apdtSyncListTypes[i];
  // With A, B, C and A removed, B moves to slot 0 and C to slot 1; slot 2 still holds C but falls
  // outside the new count of 2.
  wld_ctSyncListTypes--;
}

// Null is a plain FALSE here and does not trip the code guard.
BOOL wldIsSyncListTypeRegistered(CDataType *pdt) { return pdt != nullptr && FindSyncListType(pdt) >= 0; }

INDEX wldGetSyncListTypeCount(void) { return wld_ctSyncListTypes; }

CDataType *wldGetSyncListType(INDEX i) {
  if (CODEGUARD_CHECK(i < 0 || i >= wld_ctSyncListTypes)) return nullptr;
  return wld_apdtSyncListTypes[i];
}

void wldSetCurrentSyncLists(CSoundSyncList *pssl, CVibroSyncList *pvsl, CMovieSyncList *pmsl) {
  wld_psslCurrent = pssl;
  wld_pvslCurrent = pvsl;
  wld_pmslCurrent = pmsl;
}

CVibroSyncList *wldGetVibroSyncList(void) { return wld_pvslCurrent; }
CSoundSyncList *wldGetSoundSyncList(void) { return wld_psslCurrent; }
CMovieSyncList *wldGetMovieSyncList(void) { return wld_pmslCurrent; }

void wldUpdateSyncLists(const Time &tmNow) {
  CProfileTimer *pptBefore = nullptr;
  CProfileScope psUpdate;
  if (prfIsProfilingActive()) {
    static const IDENT idMisc("Misc");
    static const IDENT idUpdate("wldUpdateSyncLists()");
    pptBefore = prfBeginRootScope(idMisc);
    psUpdate.Begin(idUpdate);
  }
  if (wld_pmslCurrent != nullptr) wld_pmslCurrent->Update(tmNow);
  if (wld_psslCurrent != nullptr) wld_psslCurrent->Update(tmNow);
  if (wld_pvslCurrent != nullptr) wld_pvslCurrent->Update(tmNow);
  // The lists of the other registered types follow the world's time too.
  if (CWorld *pwo = wldGetCurrentWorld()) {
    for (INDEX i = 0; i < pwo->wo_cslSyncLists.Count(); i++) {
      CBaseSyncList *psl = pwo->wo_cslSyncLists[i];
      // A current list may also stand in the world's array; without this test it would be updated
      // twice in one frame.
      if (psl == nullptr || psl == (CBaseSyncList *)wld_pmslCurrent || psl == (CBaseSyncList *)wld_psslCurrent ||
          psl == (CBaseSyncList *)wld_pvslCurrent) {
        continue;
      }
      psl->Update(tmNow);
    }
  }
  // The inner scope closes before its root. Both calls also run when profiling was off, with
  // pptBefore still null.
  psUpdate.End();
  prfEndRootScope(pptBefore);
}

void wldStopSyncLists(void) {
  if (wld_psslCurrent != nullptr) wld_psslCurrent->Stop();
  if (wld_pmslCurrent != nullptr) wld_pmslCurrent->Stop();
  if (wld_pvslCurrent != nullptr) wld_pvslCurrent->Stop();
  // The lists of the other registered types fall silent with them.
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  for (INDEX i = 0; i < pwo->wo_cslSyncLists.Count(); i++) {
    CBaseSyncList *psl = pwo->wo_cslSyncLists[i];
    if (psl != nullptr && psl != (CBaseSyncList *)wld_pvslCurrent) psl->Stop();
  }
}

static constexpr SDeclRecord _adrSyncLists[] = {
  mdStruct<CBaseSyncList>("CBaseSyncList"),
};
MD_DECLARE_BLOCK("Engine", "World/SyncLists", _adrSyncLists);
