#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Platform/PlatformTime.h"
#include <atomic>
#include <bit>
#include <cmath>
#include <ctime>

#define TIM_UNITS_PER_SECOND 4294967296.0  // 2^32

// The counter behind the real-time clock is the system's monotonic clock in
// nanoseconds.
#define TIM_COUNTER_FREQUENCY 1000000000LL
// The processor clock when it is not measured.
#define TIM_DEFAULT_CPU_SPEED 1000000000LL
// The wall clock counts in units of 100 ns.
#define TIM_WALLCLOCK_FREQUENCY 10000000LL

Time tim_tmCurrentTime = {0};

namespace {

std::atomic<SQUAD> _sqProcessorClock{TIM_DEFAULT_CPU_SPEED};
std::atomic<FMeasureCPUSpeed> _pfMeasureCPUSpeed{nullptr};
std::atomic<BOOL> _bMeasureCPUSpeed{TRUE};
Time _tmStartUpWallClock = {0};

// A random start between 10^8 and 2x10^8 s, so that the real-time clock never
// starts near zero and differs from run to run. Computed in single precision.
SQUAD ComputeRealTimeOffset(void) {
  const FLOAT fRandom = (FLOAT)(pltReadTimeStampCounter() % 65536) / 65536.0f;
  const FLOAT fSeconds = (fRandom + 1.0f) * 100000000.0f;
  const FLOAT fUnits = fSeconds * 4294967296.0f;
  return (SQUAD)llroundf(fUnits);
}

// Fixed by the first reading of the real-time clock (or by timInitialize,
// whichever comes first), so the clock never jumps.
SQUAD GetRealTimeOffset(void) {
  static const SQUAD sqOffset = ComputeRealTimeOffset();
  return sqOffset;
}

// t's whole seconds (the sign-extended high word) as a system time.
time_t WholeSeconds(const Time &tm) { return (time_t)(SLONG)(tm.value >> 32); }

SLONG FloorDiv(SLONG slA, SLONG slB) {
  SLONG slQ = slA / slB;
  if ((slA % slB != 0) && ((slA < 0) != (slB < 0))) slQ--;
  return slQ;
}

BOOL IsLeapYear(SLONG slYear) {
  return (slYear % 4 == 0 && slYear % 100 != 0) || slYear % 400 == 0;
}

// Leap years in [slFrom, slTo).
SLONG LeapDaysBetween(SLONG slFrom, SLONG slTo) {
  return FloorDiv(slTo + 3, 4) - FloorDiv(slFrom + 3, 4) - FloorDiv(slTo + 99, 100) + FloorDiv(slFrom + 99, 100) +
         FloorDiv(slTo + 399, 400) - FloorDiv(slFrom + 399, 400);
}

// Seconds since 1970 of a broken-down time read as UTC, in 32 bits.
SLONG CalendarSeconds(const struct tm &tmBroken) {
  static const SLONG aslDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const SLONG slYear = tmBroken.tm_year + 1900;
  const SLONG slMonth = tmBroken.tm_mon >= 0 && tmBroken.tm_mon < 12 ? tmBroken.tm_mon : 0;
  ULONG ulDays = 365U * (ULONG)(slYear - 1970) + (ULONG)LeapDaysBetween(1970, slYear) +
                 (ULONG)aslDaysBeforeMonth[slMonth] + (ULONG)(tmBroken.tm_mday - 1);
  if (slMonth > 1 && IsLeapYear(slYear)) ulDays++;
  // Wraps like the 32-bit arithmetic it stands for.
  const ULONG ulSeconds = ulDays * 86400U + (ULONG)tmBroken.tm_hour * 3600U + (ULONG)tmBroken.tm_min * 60U +
                          (ULONG)tmBroken.tm_sec;
  return (SLONG)ulSeconds;
}

}  // namespace

FLOAT timToSeconds(const Time &tm) { return (FLOAT)((DOUBLE)tm.value / TIM_UNITS_PER_SECOND); }

Time timFromSeconds(FLOAT fSeconds) {
  // The product is taken in float, as stored times have always been made.
  const FLOAT fUnits = fSeconds * 4294967296.0f;
  if (!std::isfinite(fUnits) || std::fabs(fUnits) >= 9.2e18f) return Time{0};
  return Time{(SQUAD)std::llround(fUnits)};
}

Time timFromTicks(SQUAD sqTicks, SQUAD sqFrequency) {
  if (sqFrequency <= 0) return Time{0};
  // Shift the frequency below 2^31, so that a remainder scaled by 2^32 fits
  // in 64 bits.
  const UQUAD uqHigh = (UQUAD)sqFrequency >> 30;
  INDEX iShift = 0;
  if (uqHigh != 0) {
    iShift = (INDEX)std::bit_width(uqHigh) - 1;
    if (!std::has_single_bit(uqHigh)) iShift++;
  }
  const SQUAD sqFreq = sqFrequency >> iShift;
  const SQUAD sqTickCount = sqTicks >> iShift;
  SQUAD sqSeconds = sqTickCount / sqFreq;
  SQUAD sqRemainder = sqTickCount % sqFreq;
  // Whole seconds round down, so the fraction is never negative.
  if (sqRemainder < 0) {
    sqRemainder += sqFreq;
    sqSeconds--;
  }
  const UQUAD uqFraction = ((UQUAD)sqRemainder << 32) / (UQUAD)sqFreq;
  return Time{(SQUAD)(((UQUAD)sqSeconds << 32) + uqFraction)};
}

FLOAT timPhaseOfPeriod(const Time &tm, FLOAT fPeriod) {
  if (!(fPeriod > 0.0f)) return 0.0f;
  const FLOAT fPeriodUnits = fPeriod * 4294967296.0f;
  SQUAD sqRemainder;
  if (fPeriodUnits >= 9.2233720368547758e18f) {
    // Longer than any time can be: no period has completed yet.
    sqRemainder = tm.value;
  } else {
    const SQUAD sqPeriod = (SQUAD)llroundf(fPeriodUnits);
    if (sqPeriod <= 0) return 0.0f;
    sqRemainder = tm.value % sqPeriod;
  }
  FLOAT fPhase = (FLOAT)((DOUBLE)sqRemainder / TIM_UNITS_PER_SECOND / (DOUBLE)fPeriod);
  // The end of a period may round up to a whole one; the phase stays below 1.
  if (fPhase >= 1.0f) fPhase = std::nextafter(1.0f, 0.0f);
  if (fPhase <= -1.0f) fPhase = -std::nextafter(1.0f, 0.0f);
  return fPhase;
}

void timSetCurrentTime(const Time &tm) { tim_tmCurrentTime = tm; }
void timResetCurrentTime(void) { tim_tmCurrentTime = Time{0}; }

SQUAD timReadPerformanceCounter(void) { return (SQUAD)pltGetMonotonicNanoseconds(); }
SQUAD timGetCounterFrequency(void) { return TIM_COUNTER_FREQUENCY; }

SQUAD tmSecondsToTicks(FLOAT fSeconds) {
  // In double precision: a float product loses whole ticks above 2^24.
  const DOUBLE d = (DOUBLE)timGetCounterFrequency() * (DOUBLE)fSeconds;
  if (!(d > -9.2e18 && d < 9.2e18)) return d > 0 ? INT64_MAX : (d < 0 ? INT64_MIN : 0);
  return (SQUAD)d;
}

static std::atomic<FRealTimeSource> _pfRealTimeSource{nullptr};

void timSetRealTimeSource(FRealTimeSource pfSource) { _pfRealTimeSource = pfSource; }

Time timGetRealTime(void) {
  const FRealTimeSource pfSource = _pfRealTimeSource;
  if (pfSource != nullptr) return pfSource();
  const SQUAD sqOffset = GetRealTimeOffset();
  return timFromTicks(timReadPerformanceCounter(), timGetCounterFrequency()) + Time{sqOffset};
}

Time timGetSystemTime(void) {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  const SQUAD sqTicks = (SQUAD)ts.tv_sec * TIM_WALLCLOCK_FREQUENCY + (SQUAD)ts.tv_nsec / 100;
  return timFromTicks(sqTicks, TIM_WALLCLOCK_FREQUENCY);
}

FLOAT CHighResTime::GetSeconds(SQUAD sqTicks) {
  return timToSeconds(timFromTicks(sqTicks, timGetCounterFrequency()));
}

void timSetCPUSpeedMeasurement(FMeasureCPUSpeed pfMeasure) { _pfMeasureCPUSpeed = pfMeasure; }
void timSetMeasureCPUSpeed(BOOL bMeasure) { _bMeasureCPUSpeed = bMeasure; }
SQUAD timGetProcessorClock(void) { return _sqProcessorClock; }
void timSetProcessorClock(SQUAD sqCyclesPerSecond) {
  _sqProcessorClock = sqCyclesPerSecond > 0 ? sqCyclesPerSecond : TIM_DEFAULT_CPU_SPEED;
}

static FClockCheck _pfClockCheck = nullptr;
static constinit FTimeFramePoster _pfFramePoster = nullptr;

void timSetFramePoster(FTimeFramePoster pfPoster) { _pfFramePoster = pfPoster; }

void timSetPerFrameClockCheck(FClockCheck pfCheck) { _pfClockCheck = pfCheck; }

static void RunClockCheck(void *) {
  const FClockCheck pfCheck = _pfClockCheck;
  if (pfCheck != nullptr) pfCheck();
}

void timInitialize(void) {
  conLog("Initializing timer.\n");

  // The wall clock already counts from 1970-01-01 00:00:00 UTC: its epoch is 0.
  // The counter frequency is fixed (nanoseconds), so it needs no reading.
  const FMeasureCPUSpeed pfMeasure = _pfMeasureCPUSpeed;
  if (_bMeasureCPUSpeed && pfMeasure != nullptr) {
    timSetProcessorClock(pfMeasure());
  } else {
    timSetProcessorClock(TIM_DEFAULT_CPU_SPEED);
  }

  GetRealTimeOffset();
  _tmStartUpWallClock = timGetSystemTime();
  conLog("Timestamp: %1\n", timFormatDateTime(timFromCalendarTime(_tmStartUpWallClock)));

  static BOOL bCheckRegistered = FALSE;
  const FTimeFramePoster pfPoster = _pfFramePoster;
  if (!bCheckRegistered && pfPoster != nullptr) {
    bCheckRegistered = TRUE;
    pfPoster(RunClockCheck);
  }
}

Time timFromCalendarTime(const Time &tm) {
  const time_t tSeconds = WholeSeconds(tm);
  struct tm tmLocal = {};
  if (localtime_r(&tSeconds, &tmLocal) == nullptr) return tm;
  const SLONG slLocal = CalendarSeconds(tmLocal);
  return Time{(SQUAD)(((UQUAD)(SQUAD)slLocal << 32) | (UQUAD)(ULONG)tm.value)};
}
