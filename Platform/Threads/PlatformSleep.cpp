/*
 * Sleeps to an absolute time, so a wait broken by a signal restarts with the same deadline.
 */
#include "Platform/Threads/PlatformSleep.h"
#include <cerrno>
#include <ctime>

void pltSleepUntilNanoseconds(UQUAD uqDeadline) {
  struct timespec ts;
  ts.tv_sec = (time_t)(uqDeadline / 1000000000ULL);
  ts.tv_nsec = (long)(uqDeadline % 1000000000ULL);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}
