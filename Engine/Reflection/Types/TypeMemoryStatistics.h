#pragma once
// Memory statistics per data type for the statistics display: a row table
// kept parallel to the list of registered types, stamped with the time each
// type's counters last changed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// One row of the table, in the order of the registered types.
struct STypeMemoryRow {
  IDENT tmr_idName;
  SLONG tmr_slLiveObjects = 0;
  SLONG tmr_slLiveArrayBlocks = 0;
  SLONG tmr_slMemoryOperations = 0;
  Time tmr_tmLastChange = {0};
  BOOL tmr_bPinned = FALSE;
};

// One row handed to the display.
struct STypeMemoryChange {
  IDENT tmc_idName;
  SLONG tmc_slLiveObjects = 0;
  SLONG tmc_slLiveArrayBlocks = 0;
  SLONG tmc_slMemoryOperations = 0;
  SLONG tmc_slLiveBytes = 0;
  SLONG tmc_slReserved = 0;
  Time tmc_tmLastChange = {0};
  BOOL tmc_bPinned = FALSE;
};

// The row table. Users hold the metadata lock.
CStaticStackArray<STypeMemoryRow> &mdGetTypeMemoryRows(void);

// Brings the rows up to date (rebuilding the table through the display when
// it is out of step with the registered types) and appends to the list every
// row that is pinned or changed at most tmSpan ago (a negative span: all).
void mdCollectTypeMemoryChanges(CStaticStackArray<STypeMemoryChange> &atmcChanges, const Time &tmSpan);
