/*
 * Keeps one row per registered type, matched by position, and reports the rows that are pinned or
 * recently changed. mdCollectTypeMemoryChanges first brings the table in step with the type list,
 * then copies the counters, then filters. It holds the metadata lock throughout and takes the heap
 * lock inside it, only for the copying.
 */
#include "Engine/Reflection/Types/TypeMemoryStatistics.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Memory/Memory.h"
#include "Game/Rules/StatisticsServices.h"
#include "Game/Menus/MenuServices.h"
#include <new>

namespace {

CStaticStackArray<STypeMemoryRow> *_parowRows = nullptr;

BOOL RowsInStep(const CStaticStackArray<STypeMemoryRow> &arow, const CStaticStackArray<CDataType *> &apdt) {
  // Order counts as well as names, since the collection pairs arow[i] with apdt[i].
  if (arow.Count() != apdt.Count()) return FALSE;
  for (INDEX i = 0; i < arow.Count(); i++) {
    if (arow[i].tmr_idName != apdt[i]->dt_idName) return FALSE;
  }
  return TRUE;
}

}  // namespace

CStaticStackArray<STypeMemoryRow> &mdGetTypeMemoryRows(void) {
  CSyncLock slMeta(mdGetMetadataLock());
  if (_parowRows == nullptr) {
    _parowRows = new (memAllocateRaw(sizeof(CStaticStackArray<STypeMemoryRow>))) CStaticStackArray<STypeMemoryRow>;
  }
  return *_parowRows;
}

void mdCollectTypeMemoryChanges(CStaticStackArray<STypeMemoryChange> &atmcChanges, const Time &tmSpan) {
  CSyncLock slMeta(mdGetMetadataLock());
  CStaticStackArray<STypeMemoryRow> &arow = mdGetTypeMemoryRows();
  CStaticStackArray<CDataType *> &apdt = mdGetDataTypeList();

  // A rebuild that leaves the table out of step would otherwise restart the
  // walk for ever.
  for (INDEX iAttempt = 0; !RowsInStep(arow, apdt); iAttempt++) {
    // Two rebuilds are tried, at attempts 0 and 1; if the table is still out of step, the call
    // returns with nothing appended.
    if (CODEGUARD_CHECK(iAttempt >= 2)) return;
    gamRebuildTypeMemoryRows();
    menMarkWatchedDataTypes();
  }

  const Time tmNow = tim_tmCurrentTime;
  {
    CSyncLock slHeap(memGetHeapLock());
    for (INDEX i = 0; i < apdt.Count(); i++) {
      const CDataType &dt = *apdt[i];
      STypeMemoryRow &row = arow[i];
      // An unchanged operation count leaves the row and its time alone, so the time tells when a
      // collection last noticed a change.
      if (dt.dt_mcMemory.mc_slMemoryOperations == row.tmr_slMemoryOperations) continue;
      row.tmr_slLiveObjects = dt.dt_mcMemory.mc_slLiveObjects;
      row.tmr_slLiveArrayBlocks = dt.dt_mcMemory.mc_slLiveArrayBlocks;
      row.tmr_slMemoryOperations = dt.dt_mcMemory.mc_slMemoryOperations;
      row.tmr_tmLastChange = tmNow;
    }
  }

  for (INDEX i = 0; i < arow.Count(); i++) {
    const STypeMemoryRow &row = arow[i];
    const BOOL bRecent = tmSpan.value < 0 || (tmNow - row.tmr_tmLastChange) <= tmSpan;
    if (!row.tmr_bPinned && !bRecent) continue;
    const CDataType *pdt = mdFindDataType(row.tmr_idName);
    // md_pdtUnknown may itself be null, hence the test where the live bytes are read.
    if (pdt == nullptr) pdt = md_pdtUnknown;
    STypeMemoryChange &tmc = atmcChanges.Push();
    tmc.tmc_idName = row.tmr_idName;
    tmc.tmc_slLiveObjects = row.tmr_slLiveObjects;
    tmc.tmc_slLiveArrayBlocks = row.tmr_slLiveArrayBlocks;
    tmc.tmc_slMemoryOperations = row.tmr_slMemoryOperations;
    tmc.tmc_slLiveBytes = pdt != nullptr ? pdt->dt_mcMemory.mc_slLiveBytes : 0;
    tmc.tmc_slReserved = 0;
    tmc.tmc_tmLastChange = row.tmr_tmLastChange;
    tmc.tmc_bPinned = row.tmr_bPinned;
  }
}
