/*
 * Keeps one static schedule that goes from unset to pending to running and back to unset.
 * bmkStartBenchmark sets the times; bmkBeginRun and bmkEndRun move the state without looking at
 * the clock, so their caller must have compared the times.
 */
#include "Debug/Benchmark.h"
#include "Engine/Base/Log/Log.h"
#include <cmath>

static SBenchmarkSchedule bmk_bsSchedule;

// One second is 2^32 units of Time: 1.5 seconds give 6442450944.
static Time SecondsToTime(FLOAT fSeconds) { return Time{(SQUAD)std::llround((double)fSeconds * 4294967296.0)}; }

void bmkStartBenchmark(FLOAT fDelay, FLOAT fDuration) {
  // Only a running benchmark refuses; a pending one simply gets new times.
  if (bmk_bsSchedule.bs_bRunning) {
    conWarning("Benchmark is already running.\n");
    return;
  }
  bmk_bsSchedule.bs_bStartSet = TRUE;
  bmk_bsSchedule.bs_tmStart = timGetRealTime() + SecondsToTime(fDelay);
  bmk_bsSchedule.bs_tmEnd = bmk_bsSchedule.bs_tmStart + SecondsToTime(fDuration);
}

BOOL bmkIsBenchmarkPending(void) { return bmk_bsSchedule.bs_bStartSet && !bmk_bsSchedule.bs_bRunning; }
BOOL bmkIsBenchmarking(void) { return bmk_bsSchedule.bs_bRunning; }

BOOL bmkIsBeforeEndTime(void) {
  return bmk_bsSchedule.bs_bStartSet && timGetRealTime() < bmk_bsSchedule.bs_tmEnd;
}

void bmkBeginRun(void) {
  if (!bmk_bsSchedule.bs_bStartSet) return;
  bmk_bsSchedule.bs_bRunning = TRUE;
}

void bmkEndRun(void) { bmk_bsSchedule = SBenchmarkSchedule(); }

const SBenchmarkSchedule &bmkGetSchedule(void) { return bmk_bsSchedule; }
