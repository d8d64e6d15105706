/*
 * Hands arrays to the C library's qsort and supplies comparisons for it. arrQuickSort passes the
 * caller's function straight on, so that function must match the element layout: floats and the
 * integer-with-name records are read in place, while the address, descending name and priority
 * comparisons take each element as a pointer. Elements that compare equal end up in no guaranteed
 * order, as qsort is not stable.
 */
#include "Engine/Base/Containers/ArraySort.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstdlib>

void arrQuickSort(void *pvBase, INDEX ctCount, INDEX ctElementSize, FArrayCompare pfCompare) {
  // Returning here also keeps a negative count or size from becoming a huge size_t below.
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

INDEX arrCompareNamesDescending(const void *pvElement1, const void *pvElement2) {
  const SNamedSortRecord *pnsr1 = *(const SNamedSortRecord *const *)pvElement1;
  const SNamedSortRecord *pnsr2 = *(const SNamedSortRecord *const *)pvElement2;
  // The second name is passed first, which turns the ascending order around: for "a" and "b" the
  // call compares "b" with "a", so "b" sorts ahead.
  return strCompareNoCase(strNonNull(pnsr2->nsr_strName), strNonNull(pnsr1->nsr_strName));
}

// By sign, so priorities far apart cannot overflow the difference.
INDEX arrComparePriorities(const void *pvElement1, const void *pvElement2) {
  const SLONG sl1 = (*(const SPrioritySortRecord *const *)pvElement1)->psr_slPriority;
  const SLONG sl2 = (*(const SPrioritySortRecord *const *)pvElement2)->psr_slPriority;
  return sl1 < sl2 ? -1 : (sl1 > sl2 ? 1 : 0);
}

INDEX arrCompareIntegerNames(const void *pvElement1, const void *pvElement2) {
  const SIntegerNameSortRecord &r1 = *(const SIntegerNameSortRecord *)pvElement1;
  const SIntegerNameSortRecord &r2 = *(const SIntegerNameSortRecord *)pvElement2;
  const INDEX iNames = strCompareNoCase(strNonNull(r1.insr_strName), strNonNull(r2.insr_strName));
  if (iNames != 0) return iNames;
  // The signs are reversed against an ascending comparison: 5 against 3 returns -1, so 5 comes
  // first.
  return r1.insr_iValue > r2.insr_iValue ? -1 : (r1.insr_iValue < r2.insr_iValue ? 1 : 0);
}

INDEX arrCompareWordNameIntegers(const void *pvElement1, const void *pvElement2) {
  const SWordNameIntegerSortRecord &r1 = *(const SWordNameIntegerSortRecord *)pvElement1;
  const SWordNameIntegerSortRecord &r2 = *(const SWordNameIntegerSortRecord *)pvElement2;
  const INDEX iNames = strCompareNoCase(strNonNull(r1.wnisr_strName), strNonNull(r2.wnisr_strName));
  if (iNames != 0) return iNames;
  // The word takes no part in the order, so records differing only in it compare equal.
  return r1.wnisr_iValue < r2.wnisr_iValue ? -1 : (r1.wnisr_iValue > r2.wnisr_iValue ? 1 : 0);
}
