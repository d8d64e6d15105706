#include "Macro/Statements/SegmentUpgrades.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// Children are visited before their parents, and an upgrade changes only
// the visited segment's own members, so the walk is never disturbed.
void CVisitorUpgradeAfterRead::Visit(CMacroCodeSegment *pmcs) {
  if (pmcs == nullptr) return;
  CDataType *pdt = pmcs->mdGetDataType();
  if (pdt == nullptr) return;
  FValueOperation pfPostRead = (FValueOperation)pdt->FindOperation(DTO_POSTREAD);
  if (pfPostRead != nullptr) pfPostRead(pdt, pmcs);
}
