/*
 * Estimates the time-stamp counter's rate by timing it against the high-precision counter, first
 * over several rounds and later through a running check. sysSetupClockMeasurement hands
 * sysMeasureCPUSpeed and sysCheckProcessorClock to the clock as callbacks and stores the flag that
 * both test first. The running check keeps its samples and ratios in _cdcEngine between calls, and
 * a new rate goes back to the clock only when Check returns true.
 */
#include "Engine/Core/System/ClockCalibration.h"
#include "Engine/Base/Time/Time.h"
#include "Platform/PlatformTime.h"
#include <atomic>

#define SYS_REGISTRY_CPU_MHZ "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0\\~MHz"

namespace {

std::atomic<BOOL> _bHighPrecision{TRUE};
CClockDriftCheck _cdcEngine;

class CSystemCounters : public IClockCounters {
public:
  SQUAD ReadTimeStampCounter(void) override { return (SQUAD)pltReadTimeStampCounter(); }
  SQUAD ReadHighPrecisionCounter(void) override { return timReadPerformanceCounter(); }
};

// a * b / c without overflow, saturated; c > 0.
SQUAD ScaleTicks(SQUAD sqA, SQUAD sqB, SQUAD sqC) {
  // The product needs 128 bits even where the quotient is small: 10,000,000,000 ticks times
  // 1,000,000,000 is 10^19, past the 64-bit limit of about 9.22 * 10^18.
  const __int128 i = (__int128)sqA * sqB / sqC;
  if (i > (__int128)INT64_MAX) return INT64_MAX;
  if (i < (__int128)INT64_MIN) return INT64_MIN;
  return (SQUAD)i;
}

}  // namespace

void sysSetupClockMeasurement(BOOL bHighPrecision) {
  _bHighPrecision = bHighPrecision ? TRUE : FALSE;
  timSetMeasureCPUSpeed(bHighPrecision);
  timSetCPUSpeedMeasurement(sysMeasureCPUSpeed);
  timSetPerFrameClockCheck(sysCheckProcessorClock);
}

BOOL sysIsClockMeasured(void) { return _bHighPrecision; }

BOOL sysReadRegistryValue(const char *strPath, ULONG &ulValue) {
  (void)strPath;
  (void)ulValue;
  return FALSE;
}

SQUAD sysMeasureClockRate(IClockCounters &cc, SQUAD sqCounterFrequency, SQUAD sqFirstEstimate,
                          INDEX *pctRounds) {
  if (pctRounds != nullptr) *pctRounds = 0;
  if (sqCounterFrequency <= 0) return SYS_DEFAULT_CPU_SPEED;
  // At 1 GHz this is 62,500,000 ticks. A frequency below 16 would divide to 0, so at least one
  // tick is waited for.
  const SQUAD sqWait = sqCounterFrequency / 16 > 0 ? sqCounterFrequency / 16 : 1;
  SQUAD sqPrevious = sqFirstEstimate;
  SQUAD sqEstimate = 0;
  for (INDEX iRound = 0; iRound < SYS_CLOCK_MEASURE_ROUNDS; iRound++) {
    if (pctRounds != nullptr) *pctRounds = iRound + 1;
    // Start on a fresh tick so that the round spans whole ticks.
    const SQUAD sqStart0 = cc.ReadHighPrecisionCounter();
    SQUAD sqStart;
    do {
      sqStart = cc.ReadHighPrecisionCounter();
    } while (sqStart == sqStart0);
    const SQUAD sqStamp0 = cc.ReadTimeStampCounter();
    SQUAD sqEnd;
    do {
      // A counter that steps backwards also ends the wait; the round then has a negative tick
      // count and is skipped below.
      sqEnd = cc.ReadHighPrecisionCounter();
    } while (sqEnd - sqStart < sqWait && sqEnd >= sqStart);
    const SQUAD sqStamp1 = cc.ReadTimeStampCounter();

    const SQUAD sqStampTicks = sqStamp1 - sqStamp0;
    const SQUAD sqCounterTicks = sqEnd - sqStart;
    if (sqStampTicks <= 0 || sqCounterTicks <= 0) continue;
    // 187,500,000 stamp ticks over 62,500,000 counter ticks at 1 GHz give 3,000,000,000 Hz.
    sqEstimate = ScaleTicks(sqStampTicks, sqCounterFrequency, sqCounterTicks);

    // Compared in units of 65536 Hz; an estimate below that never matches.
    const SQUAD sqPreviousUnits = sqPrevious / 65536;
    // Also keeps the division below from a zero divisor.
    if (sqPreviousUnits != 0) {
      const DOUBLE dRatio = (DOUBLE)(sqEstimate / 65536) / (DOUBLE)sqPreviousUnits;
      if (dRatio > 0.995 && dRatio < 1.005) break;
    }
    sqPrevious = sqEstimate;
  }
  return sqEstimate > 0 ? sqEstimate : SYS_DEFAULT_CPU_SPEED;
}

SQUAD sysMeasureCPUSpeed(void) {
  if (!_bHighPrecision) return SYS_DEFAULT_CPU_SPEED;
  const SQUAD sqFrequency = timGetCounterFrequency();
  ULONG ulMHz = 0;
  // Without a registry value the first estimate is 1, which is 0 units of 65536 Hz, so the first
  // round cannot match and at least two are run.
  const SQUAD sqFirst = sysReadRegistryValue(SYS_REGISTRY_CPU_MHZ, ulMHz) ? (SQUAD)ulMHz * 1000000 : 1;
  CSystemCounters cc;
  return sysMeasureClockRate(cc, sqFrequency, sqFirst, nullptr);
}

BOOL CClockDriftCheck::Check(SQUAD sqTimeStamp, SQUAD sqCounter, SQUAD sqCounterFrequency,
                             SQUAD &sqTimeStampFrequency) {
  if (sqTimeStamp <= cdc_sqLastTimeStamp) return FALSE;
  if (sqCounter - cdc_sqLastCounter < 10) return FALSE;
  const SQUAD sqStampTicks = sqTimeStamp - cdc_sqLastTimeStamp;
  const SQUAD sqCounterTicks = sqCounter - cdc_sqLastCounter;
  // Both durations describe the same interval, each by its own counter; while the rate is right
  // they agree and their ratio is near 1.
  const FLOAT fStampSeconds = timToSeconds(timFromTicks(sqStampTicks, sqTimeStampFrequency));
  const FLOAT fCounterSeconds = timToSeconds(timFromTicks(sqCounterTicks, sqCounterFrequency));
  // Stored before the length test, so the next interval starts here however this one is judged.
  cdc_sqLastTimeStamp = sqTimeStamp;
  cdc_sqLastCounter = sqCounter;
  // A long interval (the first, or one after a stall) only restarts it.
  if (fCounterSeconds > 1.0f) return FALSE;

  const FLOAT fShorter = fStampSeconds < fCounterSeconds ? fStampSeconds : fCounterSeconds;
  const FLOAT fLonger = fStampSeconds < fCounterSeconds ? fCounterSeconds : fStampSeconds;
  // Written as a negation so that a NaN is refused along with zero, before the division.
  if (!(fLonger > 0.0f)) return FALSE;
  cdc_afRatios[cdc_ctRatios++] = fShorter / fLonger;
  if (cdc_ctRatios < SYS_CLOCK_RATIOS) return FALSE;

  cdc_ctRatios = 0;
  FLOAT fSum = 0.0f;
  for (INDEX i = 0; i < SYS_CLOCK_RATIOS; i++) fSum += cdc_afRatios[i];
  // Ten ratios of 0.98 lead to a new rate; one of 0.95 among nine of 1.0 averages 0.995 and does
  // not.
  if (fSum / SYS_CLOCK_RATIOS >= 0.99f || sqCounterFrequency <= 0) return FALSE;
  sqTimeStampFrequency = ScaleTicks(sqCounterFrequency, sqStampTicks, sqCounterTicks);
  return TRUE;
}

void sysCheckProcessorClock(void) {
  if (!_bHighPrecision) return;
  const SQUAD sqFrequency = timGetCounterFrequency();
  const SQUAD sqTimeStamp = (SQUAD)pltReadTimeStampCounter();
  // Passed by reference: Check uses the current rate to turn stamp ticks into seconds and
  // overwrites it only when it returns true.
  SQUAD sqRate = timGetProcessorClock();
  if (_cdcEngine.Check(sqTimeStamp, timReadPerformanceCounter(), sqFrequency, sqRate)) {
    timSetProcessorClock(sqRate);
  }
}
