#pragma once
// Sorting arrays in place with the C library's quicksort. A comparison takes
// pointers to two elements and returns a negative number, 0 or a positive one.

#include "Engine/Base/Types.h"

typedef INDEX (*FArrayCompare)(const void *pvElement1, const void *pvElement2);

void arrQuickSort(void *pvBase, INDEX ctCount, INDEX ctElementSize, FArrayCompare pfCompare);

// Elements that are floats: ascending.
INDEX arrCompareFloats(const void *pvElement1, const void *pvElement2);
// Elements that are object pointers: ascending address.
INDEX arrComparePointers(const void *pvElement1, const void *pvElement2);

// Records sorted by the comparisons below. Users lay their records out so,
// or lead their own records with these members.
// A record with a name text (the saved-game lists sort pointers to them).
struct SNamedSortRecord {
  const char *nsr_strName;
};
// A record with a signed priority.
struct SPrioritySortRecord {
  SLONG psr_slPriority;
};
// {integer, name}: the console variables being saved.
struct SIntegerNameSortRecord {
  INDEX insr_iValue;
  const char *insr_strName;
};
// {word, name, integer}.
struct SWordNameIntegerSortRecord {
  UWORD wnisr_uwWord;
  const char *wnisr_strName;
  INDEX wnisr_iValue;
};

// Elements that are pointers to named records: names ignoring ASCII case,
// descending.
INDEX arrCompareNamesDescending(const void *pvElement1, const void *pvElement2);
// Elements that are pointers to records with a priority: ascending.
INDEX arrComparePriorities(const void *pvElement1, const void *pvElement2);
// {integer, name} records: names ignoring ASCII case, ascending; equal names
// put the larger integer first.
INDEX arrCompareIntegerNames(const void *pvElement1, const void *pvElement2);
// {word, name, integer} records: names ignoring ASCII case, ascending; equal
// names put the smaller integer first.
INDEX arrCompareWordNameIntegers(const void *pvElement1, const void *pvElement2);
