#pragma once
// The order of the device's paced frame records: each record starts with
// its priority, a signed 32-bit word, and higher priorities go first.

#include "Engine/Base/Types.h"

// qsort-style: negative when the first record's priority is the higher,
// positive when it is the lower, 0 for equal ones. The words are compared,
// never subtracted, so no pair of priorities overflows.
INDEX ComparePriorityDesc(const void *pRecord1, const void *pRecord2);
