#pragma once
// File times of the 64-bit kind that archives and other systems store:
// 100-nanosecond ticks since 1601-01-01 UTC. The program's times of files
// count from its base, 1970-01-01 UTC, as the disk file system reads them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

// The file time of the program's base moment.
#define FIL_BASE_FILE_TIME 116444736000000000LL
#define FIL_FILE_TIME_TICKS_PER_SECOND 10000000LL

// The time of a file time: the ticks since the base converted exactly (to
// 2^-32 s); times before the base are negative.
void SetTimeFromFileTime(Time &tmOut, SQUAD sqFileTime);
