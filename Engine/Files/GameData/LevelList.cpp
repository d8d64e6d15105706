// The level and player-model lists and their loading jobs.

#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Network/GameEnv/GameEnvInterface.h"

BOOL prj_bPlayerModelListInUse = FALSE;

namespace {

constinit FFillLevelList _pfFillLevelList = nullptr;
constinit FFillPlayerModelList _pfFillPlayerModelList = nullptr;
constinit CSyncEvent _seLevelList;
constinit CSyncEvent _sePlayerModelList;
// Held while a loader signals a list's event and while the events are
// closed: the waiter may already run on when the signal lands, so without it
// the event could be closed under the loader's feet, still inside Set().
constinit CSyncMutex _smListEvents;
// The level-list lock: readers against the delete job.
constinit CSyncMutex _smLevelList;
// A level-list loading is started and not stopped.
volatile BOOL _bLevelListActive = FALSE;
BOOL _bFollowingDLC = FALSE;

// Makes the event not set (kept when it exists, so a restart leaks nothing).
void PrepareEvent(CSyncEvent &se) {
  if (se.se_hEvent == nullptr) se.Create(SEF_MANUALRESET);
  else se.Reset();
}

BOOL IsEventSet(CSyncEvent &se) {
  // A manual-reset event stays set when tested.
  return se.IsSet();
}

// Fills one list on the loader thread and then signals it complete.
class CListLoadingTask : public CBaseTaskEx {
public:
  BOOL llt_bLevels = TRUE;

  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Execute(CTaskPool *) override {
    if (llt_bLevels) {
      if (_pfFillLevelList != nullptr) _pfFillLevelList(gdmGetLevelList(), gdmGetEpisodeList());
      CSyncLock slEvents(_smListEvents);
      _seLevelList.Set();
    } else {
      if (_pfFillPlayerModelList != nullptr) _pfFillPlayerModelList(gdmGetPlayerModelList());
      CSyncLock slEvents(_smListEvents);
      _sePlayerModelList.Set();
    }
  }
};

// Queues the loading task and waits for its event on the job thread.
void OverseeLoading(BOOL bLevels, CSyncEvent &se) {
  if (se.se_hEvent == nullptr) return;  // the loading was never started
  CListLoadingTask *ptask = new (nullptr) CListLoadingTask;
  ptask->llt_bLevels = bLevels;
  ptask->CaptureEnvironment();
  CTaskPool *ptp = res_ptpResourceLoader;
  if (CODEGUARD_CHECK(ptp == nullptr)) {
    // No loader thread: fill the list here rather than wait for ever.
    ptask->Execute(nullptr);
    ptask->Destroy();
  } else {
    ptp->AppendTask(ptask);
  }
  se.Wait();
}

void OnChangedDLC(void *, CObject *) { RestartLevelListLoading(); }

const IDENT &ChangedDLCEventName(void) {
  static const IDENT id("CGameEnv_ChangedDLCEvent");
  return id;
}

}  // namespace

void gdmSetLevelListFiller(FFillLevelList pf) { _pfFillLevelList = pf; }
void gdmSetPlayerModelListFiller(FFillPlayerModelList pf) { _pfFillPlayerModelList = pf; }

CStaticStackArray<SLevelInfo> &gdmGetLevelList(void) {
  static CStaticStackArray<SLevelInfo> *pali = new CStaticStackArray<SLevelInfo>;
  return *pali;
}

CStaticStackArray<SEpisodeInfo> &gdmGetEpisodeList(void) {
  static CStaticStackArray<SEpisodeInfo> *paei = new CStaticStackArray<SEpisodeInfo>;
  return *paei;
}

CStaticStackArray<SPlayerModelInfo> &gdmGetPlayerModelList(void) {
  static CStaticStackArray<SPlayerModelInfo> *papmi = new CStaticStackArray<SPlayerModelInfo>;
  return *papmi;
}

CSyncEvent &gdmGetLevelListEvent(void) { return _seLevelList; }
CSyncEvent &gdmGetPlayerModelListEvent(void) { return _sePlayerModelList; }

BOOL gdmWaitForLevelList(void) {
  if (!_bLevelListActive || _seLevelList.se_hEvent == nullptr) return FALSE;
  _seLevelList.Wait();
  return TRUE;
}

BOOL gdmIsLevelListActive(void) { return _bLevelListActive && _seLevelList.se_hEvent != nullptr; }

BOOL gdmWaitForPlayerModelList(void) {
  if (_sePlayerModelList.se_hEvent == nullptr) return FALSE;
  _sePlayerModelList.Wait();
  return TRUE;
}

CLevelListReadLock::CLevelListReadLock() {
  const BOOL bLoading = gdmWaitForLevelList();
  _smLevelList.Lock();
  // A restart may have begun between the wait and the lock: the loader then
  // writes the list without the lock, so it is not read until complete.
  llrl_bReady = bLoading && IsEventSet(_seLevelList);
}

CLevelListReadLock::~CLevelListReadLock() { _smLevelList.Unlock(); }

const SLevelInfo *gdmFindLevelInfo(const char *strWorldFileName) {
  if (!gdmWaitForLevelList()) return nullptr;
  CStaticStackArray<SLevelInfo> &ali = gdmGetLevelList();
  for (INDEX i = 0; i < ali.Count(); i++) {
    if (strCompareNoCase(ali[i].li_strWorldFileName, strWorldFileName) == 0) return &ali[i];
  }
  return nullptr;
}

// ---- the jobs

void CDeleteLevelListJob::Execute(CGameDataManager &) {
  if (!IsEventSet(_seLevelList)) return;
  CSyncLock slList(_smLevelList);
  gdmGetLevelList().Clear();
  gdmGetEpisodeList().Clear();
  _seLevelList.Reset();
}

void COverseeLevelListLoadingJob::Execute(CGameDataManager &) { OverseeLoading(TRUE, _seLevelList); }

void CDeletePlayerModelListJob::Execute(CGameDataManager &) {
  if (!IsEventSet(_sePlayerModelList)) return;
  gdmGetPlayerModelList().Clear();
  _sePlayerModelList.Reset();
  prj_bPlayerModelListInUse = FALSE;
}

void COverseePlayerModelListLoadingJob::Execute(CGameDataManager &) { OverseeLoading(FALSE, _sePlayerModelList); }

// ---- starting and stopping

void StartLevelListLoading(void) {
  PrepareEvent(_seLevelList);
  _bLevelListActive = TRUE;
  if (!_bFollowingDLC) {
    corAddGenericCallback(ChangedDLCEventName(), OnChangedDLC, nullptr);
    _bFollowingDLC = TRUE;
  }
  if (genvGetCurrent()->GetFlags() & GEF_NOLEVELLISTATSTARTUP) return;
  RestartLevelListLoading();
}

void RestartLevelListLoading(void) {
  gdmAddJob(new CDeleteLevelListJob);
  gdmAddJob(new COverseeLevelListLoadingJob);
}

void StopLevelListLoading(void) {
  if (_bFollowingDLC) {
    corRemoveGenericCallback(ChangedDLCEventName(), OnChangedDLC, nullptr);
    _bFollowingDLC = FALSE;
  }
  _bLevelListActive = FALSE;
  gdmAddJob(new CDeleteLevelListJob);
}

void StartPlayerModelListLoading(void) {
  PrepareEvent(_sePlayerModelList);
  gdmAddJob(new CDeletePlayerModelListJob);
  gdmAddJob(new COverseePlayerModelListLoadingJob);
}

void StopPlayerModelListLoading(void) { gdmAddJob(new CDeletePlayerModelListJob); }

void gdmCloseListEvents(void) {
  CSyncLock slEvents(_smListEvents);
  _seLevelList.Close();
  _sePlayerModelList.Close();
}

// ---- the title

CString GetCurrentLevelTitle(void) {
  IProjectInstance *ppi = sysGetCurrentInstance();
  CSimulation *psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  if (CODEGUARD_CHECK(psim == nullptr || !psim->IsRunning())) return CString();
  const CString strWorld = psim->GetWorldFileName();
  const SLevelInfo *pli = gdmFindLevelInfo(strWorld);
  if (pli != nullptr && !pli->li_strTitle.IsEmpty()) return pli->li_strTitle;
  return strWorld.GetFileName().RemoveExtension();
}
