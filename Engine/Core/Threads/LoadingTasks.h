#pragma once
// Tasks that tell the main thread how far background work has come: a boot
// fence ends a game-data job's boot stage, a load-complete marker ends a
// batch of loads. Each is queued after the work it fences, so it runs once
// that work is done.

#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Base/Time/Time.h"

class CGameDataJob;
class CLoadingProgressInfo;

// A boot stage of its own (not a job's): pending until its fence runs.
struct SBootStage {
  volatile BOOL bs_bPending = FALSE;
  Time bs_tmStarted = {0};
  FLOAT bs_fSeconds = 0.0f;
};

class CBootFenceTask : public CBaseTaskEx {
public:
  // What it fences: a job, or else a boot stage.
  CGameDataJob *bft_pgdjJob = nullptr;
  SBootStage *bft_pbsStage = nullptr;

  CDataType *mdGetDataType(void) const override;
  // Clears the job's busy flag or the stage's pending flag, notes the
  // seconds since the boot stage began and logs them. Without either it
  // trips the code guard once.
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
