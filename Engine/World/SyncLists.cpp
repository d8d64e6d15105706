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

// Filled by static registration before main: plain storage, no allocation.
static const char *wld_astrSyncListClasses[WLD_MAXSYNCLISTCLASSES];
static INDEX wld_ctSyncListClasses = 0;

void wldRegisterSyncListClass(const char *strClass) {
  if (CODEGUARD_CHECK(wld_ctSyncListClasses >= WLD_MAXSYNCLISTCLASSES)) return;
  wld_astrSyncListClasses[wld_ctSyncListClasses++] = strClass;
}

INDEX wldGetSyncListClassCount(void) { return wld_ctSyncListClasses; }

const char *wldGetSyncListClass(INDEX i) {
  if (CODEGUARD_CHECK(i < 0 || i >= wld_ctSyncListClasses)) return "";
  return wld_astrSyncListClasses[i];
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
  // The lists of the other registered classes follow the world's time too.
  if (CWorld *pwo = wldGetCurrentWorld()) {
    for (INDEX i = 0; i < pwo->wo_cslSyncLists.Count(); i++) {
      CBaseSyncList *psl = pwo->wo_cslSyncLists[i];
      if (psl == nullptr || psl == (CBaseSyncList *)wld_pmslCurrent || psl == (CBaseSyncList *)wld_psslCurrent ||
          psl == (CBaseSyncList *)wld_pvslCurrent) {
        continue;
      }
      psl->Update(tmNow);
    }
  }
  psUpdate.End();
  prfEndRootScope(pptBefore);
}

void wldStopSyncLists(void) {
  if (wld_psslCurrent != nullptr) wld_psslCurrent->Stop();
  if (wld_pmslCurrent != nullptr) wld_pmslCurrent->Stop();
  if (wld_pvslCurrent != nullptr) wld_pvslCurrent->Stop();
  // The lists of the other registered classes fall silent with them.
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
