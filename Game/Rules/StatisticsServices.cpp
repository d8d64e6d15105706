/*
 * Refills the reflection's table of memory rows from the list of registered types.
 */
#include "Game/Rules/StatisticsServices.h"
#include "Engine/Reflection/Types/TypeMemoryStatistics.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Sync/Sync.h"

void gamRebuildTypeMemoryRows(void) {
  CSyncLock slMeta(mdGetMetadataLock());
  CStaticStackArray<STypeMemoryRow> &arow = mdGetTypeMemoryRows();
  const CStaticStackArray<CDataType *> &apdt = mdGetDataTypeList();
  // Emptying the table first keeps a repeated call from adding every type twice.
  arow.PopAll();
  for (INDEX i = 0; i < apdt.Count(); i++) arow.Push().tmr_idName = apdt[i]->dt_idName;
}
