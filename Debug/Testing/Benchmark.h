#pragma once
// The benchmark's schedule: a benchmark measures the frames between a start
// and an end time in real time. Starting one sets the two times; the main
// loop's frame bookkeeping switches the run on at the start time and off at
// the end time. An end time not later than the start time never ends the run
// on its own. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <vector>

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
// The frame bookkeeping's switches: the run begins (the start time came; the
// measures start afresh) and the run ends (its times are unset).
void bmkBeginRun(void);
void bmkEndRun(void);
const SBenchmarkSchedule &bmkGetSchedule(void);

// What a run measured: each frame's time in seconds, the high-precision
// ticks charged to each frame section over the run, and the run's ticks
// (negative while it runs).
struct SBenchmarkMeasures {
  std::vector<FLOAT> bm_afFrameSeconds;
  SQUAD bm_asqSectionTicks[PRF_FRAMESECTIONS] = {};
  SQUAD bm_sqRunTicks = 0;
};
const SBenchmarkMeasures &bmkGetMeasures(void);

// The last step of every main-loop frame: while a run goes, the frame's
// section times are added and its frame time kept, and at the end time the
// run ends and reports (bmkResults); otherwise the run begins once its start
// time has come.
void bmkEndFrame(void);
