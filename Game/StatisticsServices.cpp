/*
 * Rebuilds the type memory rows from the list of data types while holding the metadata lock: one
 * row per type, in list order, with the name filled in.
 */
#include "Game/StatisticsServices.h"
#include "Engine/Reflection/TypeMemoryStatistics.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Reflection/DataType.h"
#include "Engine/Base/Sync/Sync.h"

void gamRebuildTypeMemoryRows(void) {
  CSyncLock slMeta(mdGetMetadataLock());
  CStaticStackArray<STypeMemoryRow> &arow = mdGetTypeMemoryRows();
  const CStaticStackArray<CDataType *> &apdt = mdGetDataTypeList();
  arow.PopAll();
  for (INDEX i = 0; i < apdt.Count(); i++) arow.Push().tmr_idName = apdt[i]->dt_idName;
}
