#include "Debug/Testing/Benchmark.h"
#include "Debug/Testing/BenchmarkReport.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>

static SBenchmarkSchedule bmk_bsSchedule;
static SBenchmarkMeasures bmk_bmMeasures;

static Time SecondsToTime(FLOAT fSeconds) { return Time{(SQUAD)std::llround((double)fSeconds * 4294967296.0)}; }

// The frame list keeps room for a long run, so that measuring does not
// allocate in the middle of it.
#define BMK_FRAMES_CAPACITY 4096
#define BMK_FRAMES_GROWTH 2048

static void ScheduleWindow(FLOAT fDelay, FLOAT fDuration, BOOL bEndAtFirstFrame) {
  if (bmk_bsSchedule.bs_bRunning) {
    conWarning("Benchmark is already running.\n");
    return;
  }
  // Times beyond the clock's range are out of reach: seconds times 2^32
  // must fit 63 bits.
  if (!std::isfinite(fDelay) || !std::isfinite(fDuration) || fDelay < 0 || fDuration < 0 || fDelay > 1e9f ||
      fDuration > 1e9f) {
    conWarning("bmkStartBenchmarking(): Cannot start in %1 seconds for %2 seconds.\n", fDelay, fDuration);
    return;
  }
  bmk_bsSchedule.bs_bStartSet = TRUE;
  bmk_bsSchedule.bs_tmStart = timGetRealTime() + SecondsToTime(fDelay);
  bmk_bsSchedule.bs_tmEnd = bmk_bsSchedule.bs_tmStart + SecondsToTime(fDuration);
  if (bEndAtFirstFrame && !(bmk_bsSchedule.bs_tmEnd > bmk_bsSchedule.bs_tmStart)) {
    bmk_bsSchedule.bs_tmEnd = bmk_bsSchedule.bs_tmStart + Time{1};
  }
  // The last run's measures stay until the next one is scheduled.
  bmk_bmMeasures.bm_afFrameSeconds.clear();
  if (bmk_bmMeasures.bm_afFrameSeconds.capacity() < BMK_FRAMES_CAPACITY) {
    bmk_bmMeasures.bm_afFrameSeconds.reserve(BMK_FRAMES_CAPACITY);
  }
  for (SQUAD &sq : bmk_bmMeasures.bm_asqSectionTicks) sq = 0;
  bmk_bmMeasures.bm_sqRunTicks = 0;
}

void bmkStartBenchmark(FLOAT fDelay, FLOAT fDuration) { ScheduleWindow(fDelay, fDuration, FALSE); }
void bmkStartBenchmarkWindow(FLOAT fDelay, FLOAT fDuration) { ScheduleWindow(fDelay, fDuration, TRUE); }

void bmkCutBenchmarkWindow(void) {
  if (!bmk_bsSchedule.bs_bStartSet) return;
  bmk_bsSchedule.bs_tmEnd = bmk_bsSchedule.bs_tmStart + SecondsToTime(0.001f);
  bmkEndFrame();
}

BOOL bmkIsBenchmarkPending(void) { return bmk_bsSchedule.bs_bStartSet && !bmk_bsSchedule.bs_bRunning; }
BOOL bmkIsBenchmarking(void) { return bmk_bsSchedule.bs_bRunning; }

BOOL bmkIsBeforeEndTime(void) {
  return bmk_bsSchedule.bs_bStartSet && timGetRealTime() < bmk_bsSchedule.bs_tmEnd;
}

void bmkBeginRun(void) {
  if (!bmk_bsSchedule.bs_bStartSet) return;
  bmk_bsSchedule.bs_bRunning = TRUE;
  bmk_bmMeasures.bm_sqRunTicks -= prfReadHighPrecisionCounter();
  prfStartFrameSections();
}

void bmkEndRun(void) {
  if (bmk_bsSchedule.bs_bRunning) {
    bmk_bmMeasures.bm_sqRunTicks += prfReadHighPrecisionCounter();
    prfStopFrameSections();
  }
  bmk_bsSchedule = SBenchmarkSchedule();
}

const SBenchmarkMeasures &bmkGetMeasures(void) { return bmk_bmMeasures; }
void bmkSetMeasures(const SBenchmarkMeasures &bm) { bmk_bmMeasures = bm; }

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
  std::vector<FLOAT> &af = bmk_bmMeasures.bm_afFrameSeconds;
  if (af.size() == af.capacity()) af.reserve(af.capacity() + BMK_FRAMES_GROWTH);
  af.push_back((FLOAT)((DOUBLE)sqFrame / (DOUBLE)sqFrequency));
}

void bmkEndFrame(void) {
  const Time tmNow = timGetRealTime();
  const SBenchmarkSchedule &bs = bmk_bsSchedule;
  if (bs.bs_bRunning) {
    TakeFrame();
    // An end not later than the start never comes by itself.
    if (bs.bs_tmEnd > bs.bs_tmStart && bs.bs_tmEnd <= tmNow) {
      bmkEndRun();
      bmkResults();
    }
  } else if (bs.bs_bStartSet && bs.bs_tmStart <= tmNow) {
    bmkBeginRun();
  }
}

const SBenchmarkSchedule &bmkGetSchedule(void) { return bmk_bsSchedule; }
