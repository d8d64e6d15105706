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
