#pragma once
// The benchmark's schedule: a benchmark measures the frames between a start
// and an end time in real time. Starting one sets the two times; the main
// loop's frame bookkeeping switches the run on at the start time and off at
// the end time. An end time not later than the start time never ends the run
// on its own. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

struct SBenchmarkSchedule {
  BOOL bs_bRunning = FALSE;
  BOOL bs_bStartSet = FALSE;  // a start time is set (the run may not have begun)
  Time bs_tmStart = {0};
  Time bs_tmEnd = {0};
};

// Schedules a benchmark to start fDelay seconds of real time from now and to
// end fDuration seconds after its start. While one runs it warns "Benchmark
// is already running.\n" and changes nothing.
void bmkStartBenchmark(FLOAT fDelay, FLOAT fDuration);
// A started benchmark waits for its start time.
BOOL bmkIsBenchmarkPending(void);
// A benchmark runs.
BOOL bmkIsBenchmarking(void);
// The real time is before the scheduled end time (FALSE when none is set).
BOOL bmkIsBeforeEndTime(void);
// The frame bookkeeping's switches: the run begins (the start time came) and
// the run ends (its times are unset).
void bmkBeginRun(void);
void bmkEndRun(void);
const SBenchmarkSchedule &bmkGetSchedule(void);
