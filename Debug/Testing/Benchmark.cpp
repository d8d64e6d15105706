/*
 * Keeps one benchmark's schedule and measures in two static records and moves the run through
 * pending, running and ended. bmkStartBenchmark only sets the times; bmkEndFrame, called once a
 * frame, begins the run, collects each frame and ends it. The measures outlast the run, so the
 * report can read them until the next one begins.
 */
#include "Debug/Testing/Benchmark.h"
#include "Debug/Testing/BenchmarkReport.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>

static SBenchmarkSchedule bmk_bsSchedule;
static SBenchmarkMeasures bmk_bmMeasures;

// Time counts in units of 1/2^32 second, so 0.5 s becomes 2147483648.
static Time SecondsToTime(FLOAT fSeconds) { return Time{(SQUAD)std::llround((double)fSeconds * 4294967296.0)}; }

void bmkStartBenchmark(FLOAT fDelay, FLOAT fDuration) {
  if (bmk_bsSchedule.bs_bRunning) {
    conWarning("Benchmark is already running.\n");
    return;
  }
  // A benchmark that is still pending does not stop this: a second call replaces its times.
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
  bmk_bmMeasures = SBenchmarkMeasures();
  bmk_bmMeasures.bm_afFrameSeconds.reserve(16);
  // The start is stored negated, so adding the end counter leaves the difference: -1000 + 5000 =
  // 4000 ticks.
  bmk_bmMeasures.bm_sqRunTicks = -prfReadHighPrecisionCounter();
  prfStartFrameSections();
}

void bmkEndRun(void) {
  if (bmk_bsSchedule.bs_bRunning) {
    bmk_bmMeasures.bm_sqRunTicks += prfReadHighPrecisionCounter();
    prfStopFrameSections();
  }
  // Only the schedule is reset, which also cancels a pending benchmark.
  bmk_bsSchedule = SBenchmarkSchedule();
}

const SBenchmarkMeasures &bmkGetMeasures(void) { return bmk_bmMeasures; }

// The frame's ticks per section go to the totals, its time to the list.
static void TakeFrame(void) {
  SQUAD asqFrame[PRF_FRAMESECTIONS];
  prfTakeFrameSectionTicks(asqFrame);
  SQUAD sqFrame = 0;
  for (INDEX i = 0; i < PRF_FRAMESECTIONS; i++) {
    bmk_bmMeasures.bm_asqSectionTicks[i] += asqFrame[i];
    sqFrame += asqFrame[i];
  }
  const SQUAD sqFrequency = std::max<SQUAD>(timGetCounterFrequency(), 1);
  bmk_bmMeasures.bm_afFrameSeconds.push_back((FLOAT)((DOUBLE)sqFrame / (DOUBLE)sqFrequency));
}

void bmkEndFrame(void) {
  const Time tmNow = timGetRealTime();
  const SBenchmarkSchedule &bs = bmk_bsSchedule;
  if (bs.bs_bRunning) {
    TakeFrame();
    // An end not later than the start never comes by itself.
    if (bs.bs_tmEnd > bs.bs_tmStart && bs.bs_tmEnd <= tmNow) {
      // The run must end first, since bmkResults refuses to report while one is going.
      bmkEndRun();
      bmkResults();
    }
  } else if (bs.bs_bStartSet && bs.bs_tmStart <= tmNow) {
    bmkBeginRun();
  }
}

const SBenchmarkSchedule &bmkGetSchedule(void) { return bmk_bsSchedule; }
