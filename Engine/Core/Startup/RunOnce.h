#pragma once
// One-time initialisation that any thread may ask for first: the flag of the
// work is tested and set under one process-wide lock, so the work runs once
// and every caller returns only after it has run.
//
//   static SLONG _slTablesMade = 0;
//   sysRunOnce(_slTablesMade, MakeTables);

#include "Engine/Base/Types.h"

typedef void (*FRunOnce)(void);

// When the flag is 0: sets it to 1 and runs the work, both under the lock.
// The work may call sysRunOnce itself (the lock is recursive); its own flag
// is already set then.
void sysRunOnce(SLONG &slFlag, FRunOnce pfWork);
