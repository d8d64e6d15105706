/*
 * Takes one world at a time through request, start, polling and recording, with the flag bits
 * telling how far it has come. The preload request is shared with the loader thread from Start
 * until its done event is set; RecordResult then takes the resource out and frees it. Reset leads
 * back to the idle state from any step.
 */
#include "Game/Loading/WorldLoader.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Resources/LoadingJobs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include <algorithm>

CWorldLoader::CWorldLoader() { wl_plpiProgress = memNewObject<CLoadingProgressInfo>(); }

CWorldLoader::~CWorldLoader() {
  Reset();
  memDeleteObject(wl_plpiProgress);
}

void CWorldLoader::Request(const CString &strWorld, INDEX iCredentials) {
  // Must come first, as it clears the fields set below; it waits for a preload still under way.
  Reset();
  wl_strWorld = strWorld;
  wl_iCredentials = iCredentials;
  wl_tmRequested = timGetRealTime();
  wl_ulFlags |= WLF_REQUESTED;
}

FLOAT CWorldLoader::GetLoadProgress(void) const {
  if (CODEGUARD_CHECK(!IsRequested() && !IsStarted())) return 0.0f;
  if (!IsStarted()) return 0.0f;
  // Both counts are read under one lock, so that they belong together: 30 of 120 gives 0.25.
  CSyncLock sl(wl_plpiProgress->lpi_smLock);
  const INDEX ctExpected = wl_plpiProgress->lpi_ctExpected;
  if (ctExpected <= 0) return 0.0f;
  return std::min((FLOAT)wl_plpiProgress->lpi_ctTotal / (FLOAT)ctExpected, 1.0f);
}

CString CWorldLoader::GetWorldName(void) const {
  if (CODEGUARD_CHECK(!IsRequested())) return CString();
  return wl_strWorld;
}

void CWorldLoader::Start(void) {
  if (CODEGUARD_CHECK(!IsRequested() || IsStarted())) return;
  CPreloadRequest *ppr = memNewObject<CPreloadRequest>();
  ppr->pr_strFile = wl_strWorld;
  ppr->pr_pdtType = mdTypeOf<CWorld>();
  ppr->pr_iCredentials = wl_iCredentials;
  ppr->pr_plpiProgress = wl_plpiProgress;
  // The request and the flag are stored before queueing, so the loader's state is complete once
  // the thread can begin.
  wl_pprRequest = ppr;
  wl_ulFlags |= WLF_STARTED;
  resQueuePreload(ppr);
}

BOOL CWorldLoader::HasFinished(void) {
  if (!IsStarted()) return FALSE;
  if (!(wl_ulFlags & WLF_PRELOADED) && wl_pprRequest != nullptr && wl_pprRequest->pr_seDone.IsSet()) {
    wl_ulFlags |= WLF_PRELOADED;
  }
  // Read without resolving: a proxy that still loads must not be waited for.
  CSmartObject *pso = nullptr;
  // Recording frees the request, so from then on the pointer comes from the recorded result.
  if (wl_ulFlags & WLF_PRELOADED) pso = IsResultRecorded() ? wl_presLoaded.ptr_pso : wl_pprRequest->pr_pres.ptr_pso;
  return CWorld::IsLoadReady(wl_ulFlags, pso);
}

void CWorldLoader::RecordResult(void) {
  if (IsResultRecorded()) return;
  if (CODEGUARD_CHECK(wl_pprRequest == nullptr || !(wl_ulFlags & WLF_PRELOADED))) return;
  // Reading the pointer moves it from a loaded proxy to its resource.
  wl_presLoaded = wl_pprRequest->pr_pres.Get();
  // The preloaded flag checked above means the thread has signalled and no longer fills the
  // request.
  memDeleteObject(wl_pprRequest);
  wl_pprRequest = nullptr;
  wl_ulFlags |= wl_presLoaded.Get() != nullptr ? WLF_SUCCEEDED : WLF_FAILED;
}

BOOL CWorldLoader::TakeFailureReport(void) {
  // Success is not told apart from failure here; the caller must know that the load failed.
  if (!IsResultRecorded() || wl_bFailureTold) return FALSE;
  wl_bFailureTold = TRUE;
  return TRUE;
}

void CWorldLoader::Reset(void) {
  if (wl_pprRequest != nullptr) {
    // The loader thread fills the request until it signals.
    wl_pprRequest->pr_seDone.Wait();
    memDeleteObject(wl_pprRequest);
    wl_pprRequest = nullptr;
  }
  wl_ulFlags = 0;
  wl_bFailureTold = FALSE;
  wl_tmRequested = Time{0};
  wl_strWorld.Clear();
  wl_presLoaded = nullptr;
  CSyncLock sl(wl_plpiProgress->lpi_smLock);
  // The progress object outlives each request, so its counts are cleared rather than the object
  // replaced.
  wl_plpiProgress->lpi_ctTotal = 0;
  wl_plpiProgress->lpi_ctExpected = 0;
}

INDEX wldRunLoadingTasks(CWorldLoader &wl) {
  if (CODEGUARD_CHECK(!wl.IsStarted())) return 0;
  return resRunPendingResourceTasksFor(0.01);
}
