#pragma once
// What the task pools' hand-over tasks touch of the resource side: a
// game-data job's busy flag and boot timing, and the progress record of a
// batch of background loads.

#include "Engine/Base/Sync.h"
#include "Engine/Base/Time.h"
#include "Engine/Base/Types.h"

// A save, load or profile job of the pool "GameDataJobs".
class CGameDataJob {
public:
  // Set while the job's work is queued; cleared by its fence task.
  volatile BOOL gdj_bBusy = FALSE;
  // Real time when the boot stage began, and the seconds it took once its
  // fence ran.
  Time gdj_tmBootStarted = {0};
  FLOAT gdj_fBootSeconds = 0.0f;
};

// Progress of a batch of loads: the loading thread adds to the total and
// clears the busy flag under the lock; the main thread reads them under it.
class CLoadingProgressInfo {
public:
  CSyncMutex lpi_smLock;
  BOOL lpi_bBusy = FALSE;
  INDEX lpi_ctTotal = 0;      // weight of the loads done
  INDEX lpi_ctExpected = 0;   // weight of the loads queued

  CLoadingProgressInfo() { lpi_smLock.Setup(); }
  ~CLoadingProgressInfo() { lpi_smLock.sm_seEvent.Close(); }
  CLoadingProgressInfo(const CLoadingProgressInfo &) = delete;
  CLoadingProgressInfo &operator=(const CLoadingProgressInfo &) = delete;
};
