#pragma once
// Comparisons for the engine's sort (arrQuickSort, ArraySort.h) that the
// menu screens' lists share.

#include "Engine/Base/Types.h"

// Elements are CString: the reverse of strCompare, so that the newest of
// the numbered demo files comes first.
INDEX menCompareTextsDescending(const void *pv1, const void *pv2);
// Elements are pointers to SLevelInfo: strCompare of the world file names.
// A missing level trips the code guard and compares as equal.
INDEX menCompareLevelsByFileName(const void *pv1, const void *pv2);
