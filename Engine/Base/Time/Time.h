#pragma once
// Time values: seconds in signed 32.32 fixed point (value = seconds x 2^32).
// The high 32 bits hold the whole seconds, the low 32 bits the fraction in
// 2^-32 s units.
//
// Three clocks: the real-time clock (monotonic, high precision, never near
// zero), the wall clock (UTC seconds since 1970) and the global current time
// that simulation, rendering and script code read as "now".

#include "Engine/Base/Types.h"
#include <compare>

class CString;

struct Time {
  SQUAD value;

  // Adds with carry from the fraction into the seconds (wraps like the
  // 64-bit value it is).
  Time &operator+=(const Time &tmAmount) {
    value = (SQUAD)((UQUAD)value + (UQUAD)tmAmount.value);
    return *this;
  }
  // Signed 64-bit comparisons.
  auto operator<=>(const Time &tm) const = default;
};

// The largest time: an event that is not set (never).
constexpr Time TIME_NEVER = {0x7FFFFFFFFFFFFFFFLL};

#define TIM_ONESECOND ((SQUAD)1 << 32)

inline Time timAddTime(const Time &tm1, const Time &tm2) {
  return Time{(SQUAD)((UQUAD)tm1.value + (UQUAD)tm2.value)};
}
inline Time operator+(const Time &tm1, const Time &tm2) { return timAddTime(tm1, tm2); }
inline Time operator-(const Time &tm1, const Time &tm2) {
  return Time{(SQUAD)((UQUAD)tm1.value - (UQUAD)tm2.value)};
}

// Seconds as a float.
FLOAT timToSeconds(const Time &tm);
// Float seconds as a time: the float product with 2^32, rounded to the
// nearest unit. A value that is not finite, or beyond the range, gives 0.
Time timFromSeconds(FLOAT fSeconds);
// A time plus float seconds (converted as timFromSeconds).
inline Time timAddTime(const Time &tm, FLOAT fSeconds) { return timAddTime(tm, timFromSeconds(fSeconds)); }
// The time of a tick count at a tick frequency (ticks per second), exact to
// 2^-32 s and without floating point. A frequency that is not positive gives 0.
Time timFromTicks(SQUAD sqTicks, SQUAD sqFrequency);
// Where the time lies inside a period repeating every fPeriod seconds: [0, 1)
// for times from 0 on. A period that is not positive gives 0.
FLOAT timPhaseOfPeriod(const Time &tm, FLOAT fPeriod);

// The global current time: the moment that evaluation code reads. Code that
// evaluates at another moment saves it, sets it and restores it. Starts at 0;
// main thread only.
extern Time tim_tmCurrentTime;
void timSetCurrentTime(const Time &tm);
void timResetCurrentTime(void);

// The raw high-precision counter and its frequency in ticks per second.
SQUAD timReadPerformanceCounter(void);
SQUAD timGetCounterFrequency(void);
// Seconds as counter ticks: trunc(counter frequency x seconds).
SQUAD tmSecondsToTicks(FLOAT fSeconds);
// The real-time clock. Its start differs from run to run and lies between
// 10^8 and 2x10^8 s, so it is never near zero; fixed by the first reading.
Time timGetRealTime(void);
// Replaces the source of timGetRealTime (null: the counter again), so that
// code timed by real time can be driven by a controlled clock in tests.
typedef Time (*FRealTimeSource)(void);
void timSetRealTimeSource(FRealTimeSource pfSource);
// The wall clock: UTC seconds since 1970-01-01 00:00:00.
Time timGetSystemTime(void);

// A raw count of high-precision counter ticks.
class CHighResTime {
public:
  SQUAD hrt_sqTicks = 0;

  // Seconds of a tick count (timFromTicks at the counter frequency).
  static FLOAT GetSeconds(SQUAD sqTicks);
};

// The processor clock (time-stamp counter cycles per second). Measured at
// start-up through the measurement the core installs, and kept honest by the
// core's per-frame check; 1,000,000,000 when not measured.
typedef SQUAD (*FMeasureCPUSpeed)(void);
void timSetCPUSpeedMeasurement(FMeasureCPUSpeed pfMeasure);
// Off: the clock is not measured and reads 1,000,000,000.
void timSetMeasureCPUSpeed(BOOL bMeasure);
SQUAD timGetProcessorClock(void);
void timSetProcessorClock(SQUAD sqCyclesPerSecond);

// The per-frame check of the processor clock that timInitialize registers as
// a per-frame call on the main thread (the core installs its drift check).
typedef void (*FClockCheck)(void);
void timSetPerFrameClockCheck(FClockCheck pfCheck);
// How that per-frame call is posted: the core's frame callbacks register
// their poster at start-up. Without one nothing is posted, and a later
// timInitialize that finds one posts it.
typedef void (*FTimeFrameCall)(void *pvArgument);
typedef void (*FTimeFramePoster)(FTimeFrameCall pfCall);
void timSetFramePoster(FTimeFramePoster pfPoster);

// Starts the timer: reads the counter frequency, measures the processor clock,
// fixes the real-time clock's start and the start-up wall-clock time, logs
// the local date and time and registers the per-frame clock check (once per
// process). Run once by start-up.
void timInitialize(void);

// The local wall-clock time of a UTC time: its whole seconds moved into the
// current time zone (daylight saving as the system applies it), the fraction
// kept. A time the system cannot convert is returned unchanged.
Time timFromCalendarTime(const Time &tm);
// "YYYY/MM/DD hh:mm:ss" of the whole seconds read as UTC.
CString timFormatDateTime(const Time &tm);
// The whole seconds read as UTC, formatted by a strftime-style format in the
// user's locale. A null or empty format gives the empty string.
CString timFormatCalendarTime(const Time &tm, const char *strFormat);
// Characters reserved for the text of a format: its length plus an allowance
// per '%' by the character that follows it.
INDEX timGetCalendarTextAllowance(const char *strFormat);
