#pragma once
// Tasks that tell the main thread how far background work has come: a boot
// fence ends a game-data job's boot stage, a load-complete marker ends a
// batch of loads. Each is queued after the work it fences, so it runs once
// that work is done.

#include "Engine/Core/Threads/TaskPool.h"

class CGameDataJob;
class CLoadingProgressInfo;

class CBootFenceTask : public CBaseTaskEx {
public:
  CGameDataJob *bft_pgdjJob = nullptr;

  CDataType *mdGetDataType(void) const override;
  // Clears the job's busy flag, notes the seconds since its boot stage began
  // and logs them. Without a job it trips the code guard once.
  void Execute(CTaskPool *ptp) override;
};

class CLoadCompleteMarker : public CBaseTask {
public:
  INDEX lcm_ctAmount = 0;
  CLoadingProgressInfo *lcm_plpiTarget = nullptr;

  CDataType *mdGetDataType(void) const override;
  // Under the target's lock: clears its busy flag and adds the amount to its
  // total. Without a target it trips the code guard once.
  void OnExecuteTask(CTaskPool *ptp) override;
};
