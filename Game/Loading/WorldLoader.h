#pragma once
// The loader of a simulation's requested world: a preload of the world file
// (and the files its preload list names) queued on the resource loader's
// thread. The main thread polls it once a frame; the world is there when
// the preload has finished and its resource has loaded.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"

class CPreloadRequest;
class CLoadingProgressInfo;

// Bits of wl_ulFlags; the world-readiness query (CWorld::IsLoadReady) reads
// them.
#define WLF_PRELOADED 0x01UL   // the preload task has finished
#define WLF_REQUESTED 0x02UL   // a world is requested
#define WLF_STARTED   0x04UL   // the preload is queued
#define WLF_SUCCEEDED 0x08UL   // the result is recorded: the world loaded
#define WLF_FAILED    0x10UL   // the result is recorded: nothing loaded

class CWorldLoader {
public:
  ULONG wl_ulFlags = 0;
  CString wl_strWorld;                    // the requested world's file name
  Ptr<CResource> wl_presLoaded;           // the loaded resource, once recorded
  CPreloadRequest *wl_pprRequest = nullptr;     // owned while a preload is queued
  CLoadingProgressInfo *wl_plpiProgress = nullptr;  // owned
  INDEX wl_iCredentials = 3;              // credentials level the world file must have
  BOOL wl_bFailureTold = FALSE;           // the recorded failure has been reported
  Time wl_tmRequested{0};                 // real time of the request

  CWorldLoader();
  // Waits for a queued preload before freeing its request.
  ~CWorldLoader();
  CWorldLoader(const CWorldLoader &) = delete;
  CWorldLoader &operator=(const CWorldLoader &) = delete;

  // Requests the world (replacing an earlier request, which is reset), to be
  // read with the credentials level (0 to 3, the stock's).
  void Request(const CString &strWorld, INDEX iCredentials);
  BOOL IsRequested(void) const { return (wl_ulFlags & WLF_REQUESTED) != 0; }
  // The real time of the request (0 when none).
  Time GetRequestTime(void) const { return wl_tmRequested; }
  // How far the load has come, 0 to 1: the weight of the loads done against
  // the weight queued (0 while none is queued, and before the load has
  // started); 0 and the code guard when nothing is requested.
  FLOAT GetLoadProgress(void) const;
  // The requested world name; empty (and the code guard) when none.
  CString GetWorldName(void) const;
  // Queues the preload on the resource loader and sets "started".
  void Start(void);
  BOOL IsStarted(void) const { return (wl_ulFlags & WLF_STARTED) != 0; }
  // Polls the preload; TRUE once the world is ready to be taken (or the
  // load has failed). Never waits: the main loop runs the resource tasks
  // that a load leaves for the main thread.
  BOOL HasFinished(void);
  BOOL IsResultRecorded(void) const { return (wl_ulFlags & (WLF_SUCCEEDED | WLF_FAILED)) != 0; }
  // Takes the loaded resource: succeeded when it is there, else failed.
  void RecordResult(void);
  // The loaded resource (after RecordResult); null when the load failed.
  CResource *GetLoadedResource(void) const { return wl_presLoaded.Get(); }
  // TRUE once per recorded result: whoever tells a failed load (one that
  // gave no world) takes it, so that it is told once whatever path notices
  // it.
  BOOL TakeFailureReport(void);
  // No request, no name, no resource, progress cleared.
  void Reset(void);
};

// Runs the main thread's pending resource tasks for a loading world, one
// after another, until none is left or more than 0.01 s of real time have
// passed since the call began; the count run. A loader that has started no
// load trips the code guard and runs nothing.
INDEX wldRunLoadingTasks(CWorldLoader &wl);
