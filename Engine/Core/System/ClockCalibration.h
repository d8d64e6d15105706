#pragma once
// The processor clock: the time-stamp counter's rate, measured against the
// high-precision counter at start-up and kept honest by a check every frame.
// The engine's clock (Engine/Base/Time.h) holds the rate; this is where it
// comes from.

#include "Engine/Base/Types.h"

// The rate taken when the high-precision measurement is not allowed.
#define SYS_DEFAULT_CPU_SPEED 1000000000LL
// Rounds of the start-up measurement at most.
#define SYS_CLOCK_MEASURE_ROUNDS 5
// Interval ratios averaged by the per-frame check.
#define SYS_CLOCK_RATIOS 10

// The two counters the calibration compares. The engine reads the real ones;
// tests give their own.
class IClockCounters {
public:
  virtual ~IClockCounters() = default;
  virtual SQUAD ReadTimeStampCounter(void) = 0;
  virtual SQUAD ReadHighPrecisionCounter(void) = 0;
};

// Installs sysMeasureCPUSpeed as the clock's measurement and tells both
// whether the high-precision measurement is allowed (not with the start-up
// option "notimer"). The core main calls it before it starts the timer.
void sysSetupClockMeasurement(BOOL bHighPrecision);
BOOL sysIsClockMeasured(void);

// The time-stamp counter's rate in Hz: SYS_DEFAULT_CPU_SPEED when the
// high-precision measurement is not allowed, else measured (see
// sysMeasureClockRate) over sixteenths of a second.
SQUAD sysMeasureCPUSpeed(void);

// The measurement's rounds. Each round waits for the high-precision counter to
// change, then for it to advance by a sixteenth of its frequency, and scales
// the time-stamp ticks between by the frequency; it stops when an estimate is
// within 0.5% of the one before (the first is compared with sqFirstEstimate).
// A round in which either counter did not advance is not counted as an
// estimate. Returns the last estimate (SYS_DEFAULT_CPU_SPEED when no round
// gave one) and, when asked, the number of rounds run.
SQUAD sysMeasureClockRate(IClockCounters &cc, SQUAD sqCounterFrequency, SQUAD sqFirstEstimate,
                          INDEX *pctRounds);

// A 32-bit value of the system registry, by the full key path with the value
// name last. This system has no registry: always false (not found).
BOOL sysReadRegistryValue(const char *strPath, ULONG &ulValue);

// The per-frame check: compares the time-stamp counter's advance with the
// high-precision counter's and recalibrates the rate when they drift apart.
class CClockDriftCheck {
public:
  SQUAD cdc_sqLastTimeStamp = 0;
  SQUAD cdc_sqLastCounter = 0;
  FLOAT cdc_afRatios[SYS_CLOCK_RATIOS] = {};
  INDEX cdc_ctRatios = 0;

  // One check with the counters' current readings. The interval since the
  // last samples is skipped while the time-stamp counter has not advanced or
  // the high-precision counter has advanced by fewer than 10 ticks; otherwise
  // the readings become the new samples and an interval of at most a second
  // adds the ratio of the shorter to the longer of its two durations to the
  // ring. Every tenth ratio empties the ring; when their average is below
  // 0.99 the rate is set from the last interval. True when it was.
  BOOL Check(SQUAD sqTimeStamp, SQUAD sqCounter, SQUAD sqCounterFrequency, SQUAD &sqTimeStampFrequency);
};

// The per-frame call: re-reads the counter frequency and runs the check on the
// engine's clock. Does nothing while the high-precision measurement is not
// allowed. Main thread only.
void sysCheckProcessorClock(void);
