#include "Engine/Files/Metadata/DeepCopy.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include <atomic>

// A count, so that a deep copy started from inside another one does not turn
// the switch off under its caller.
static std::atomic<INDEX> _ctDeepCopies{0};

BOOL mdIsDeepCopying(void) { return _ctDeepCopies.load(std::memory_order_relaxed) > 0; }

CMetaPointer mdDeepCopyObject(CDataType *pdt, void *pvObject) {
  if (pdt == nullptr || pvObject == nullptr) return CMetaPointer();
  _ctDeepCopies.fetch_add(1, std::memory_order_relaxed);
  // What the object only refers to stays shared: the copy refers to it too.
  ULONG &ulShare = mdGetShareNonResourcesFlag();
  const ULONG ulShareWas = ulShare;
  ulShare = 1;
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), pdt, pvObject);
  ulShare = ulShareWas;
  _ctDeepCopies.fetch_sub(1, std::memory_order_relaxed);
  return mpCopy;
}
