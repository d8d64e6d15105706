#include "Engine/Core/Startup/RunOnce.h"
#include "Engine/Base/Sync/Sync.h"

static constinit CSyncMutex sys_smRunOnce;

void sysRunOnce(SLONG &slFlag, FRunOnce pfWork) {
  // Always under the lock: the flag is set before the work ends, so a caller
  // that saw it set without waiting could go on before the work is done.
  CSyncLock sl(sys_smRunOnce);
  if (slFlag != 0) return;
  slFlag = 1;
  if (pfWork != nullptr) pfWork();
}
