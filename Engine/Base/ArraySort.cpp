/*
 * Sorts raw arrays of a runtime element size through qsort, with ready comparisons for floats and
 * for pointers.
 */
#include "Engine/Base/ArraySort.h"
#include <cstdlib>

void arrQuickSort(void *pvBase, INDEX ctCount, INDEX ctElementSize, FArrayCompare pfCompare) {
  // Fewer than two elements are already in order. Equal elements may end up in either order, since
  // qsort is not stable.
  if (pvBase == nullptr || ctCount < 2 || ctElementSize <= 0) return;
  qsort(pvBase, (size_t)ctCount, (size_t)ctElementSize, pfCompare);
}

INDEX arrCompareFloats(const void *pvElement1, const void *pvElement2) {
  const FLOAT f1 = *(const FLOAT *)pvElement1;
  const FLOAT f2 = *(const FLOAT *)pvElement2;
  return f1 < f2 ? -1 : (f1 > f2 ? 1 : 0);
}

// By sign: the difference of two 64-bit addresses does not fit the result.
INDEX arrComparePointers(const void *pvElement1, const void *pvElement2) {
  const uintptr_t up1 = (uintptr_t)*(const void *const *)pvElement1;
  const uintptr_t up2 = (uintptr_t)*(const void *const *)pvElement2;
  return up1 < up2 ? -1 : (up1 > up2 ? 1 : 0);
}
