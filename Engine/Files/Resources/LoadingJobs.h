#pragma once
// What the task pools' hand-over tasks touch of the resource side: a
// game-data job's busy flag and boot timing, and the progress record of a
// batch of background loads.

#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Types.h"
#include "Engine/Files/GameData/GameDataJobs.h"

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
