/*
 * Reads the system's monotonic clock as a single count of nanoseconds.
 */
#include "Platform/PlatformTime.h"

#include <time.h>

UQUAD pltGetMonotonicNanoseconds(void) {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (UQUAD)ts.tv_sec * 1000000000ULL + (UQUAD)ts.tv_nsec;
}
