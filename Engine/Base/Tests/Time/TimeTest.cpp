#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Time/Milliseconds.h"
#include "Engine/Base/Text/String.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <thread>

namespace {

Time Seconds(SLONG slSeconds, ULONG ulFraction = 0) {
  return Time{(SQUAD)(((UQUAD)(SQUAD)slSeconds << 32) | ulFraction)};
}
SLONG HighWord(const Time &tm) { return (SLONG)(tm.value >> 32); }
ULONG LowWord(const Time &tm) { return (ULONG)tm.value; }

// Sets the time zone for one test and restores the previous one.
class CTimeZone {
public:
  explicit CTimeZone(const char *strZone) {
    const char *strOld = getenv("TZ");
    tz_bHadOld = strOld != nullptr;
    if (tz_bHadOld) tz_strOld = strOld;
    setenv("TZ", strZone, 1);
    tzset();
  }
  ~CTimeZone() {
    if (tz_bHadOld) setenv("TZ", tz_strOld.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

private:
  bool tz_bHadOld;
  std::string tz_strOld;
};

}  // namespace

TEST(Time, ArithmeticCarriesBetweenWordsAndComparesSigned) {
  Time tm = Seconds(1, 0xFFFFFFFF);
  tm += Time{1};
  EXPECT_EQ(HighWord(tm), 2);
  EXPECT_EQ(LowWord(tm), 0u);

  const Time tmSum = timAddTime(Seconds(3, 0xC0000000), Seconds(4, 0x80000000));
  EXPECT_EQ(tmSum.value, Seconds(8, 0x40000000).value);
  EXPECT_EQ((Seconds(3, 0xC0000000) + Seconds(4, 0x80000000)).value, tmSum.value);

  // Borrow from the seconds into the fraction.
  const Time tmDiff = Seconds(2, 0) - Seconds(0, 0x40000000);
  EXPECT_EQ(HighWord(tmDiff), 1);
  EXPECT_EQ(LowWord(tmDiff), 0xC0000000u);
  EXPECT_EQ((Seconds(1) - Seconds(2)).value, -TIM_ONESECOND);

  EXPECT_TRUE(Time{-1} < Time{0});
  EXPECT_TRUE(Time{0} > Time{-1});
  EXPECT_TRUE(Seconds(-1) < Seconds(0, 1));
  EXPECT_TRUE(Seconds(5) >= Seconds(5));
  EXPECT_FALSE(Seconds(4, 0xFFFFFFFF) >= Seconds(5));
  EXPECT_TRUE(Seconds(5) == Seconds(5));
  EXPECT_TRUE(Seconds(5) != Seconds(5, 1));
}

TEST(Time, ToSeconds) {
  EXPECT_EQ(timToSeconds(Time{-0x80000000LL}), -0.5f);
  EXPECT_EQ(timToSeconds(Seconds(3, 0x40000000)), 3.25f);
  EXPECT_EQ(timToSeconds(Time{0}), 0.0f);
}

TEST(Time, FloatSecondsAreTheFloatProductRoundedToTheNearestUnit) {
  const struct {
    FLOAT fSeconds;
    SQUAD sqValue;
  } aCases[] = {
    {-100.0f, -100 * TIM_ONESECOND},
    {0.5f, TIM_ONESECOND / 2},
    // 0.1 as a float is 0.100000001490116..., exactly 429496736 units.
    {0.1f, 429496736LL},
    {1e-10f, 0},  // 0.43 of a unit
    {3e-10f, 1},  // 1.29 units
    {-3e-10f, -1},
    {std::numeric_limits<FLOAT>::infinity(), 0},
    {-std::numeric_limits<FLOAT>::infinity(), 0},
    {std::numeric_limits<FLOAT>::quiet_NaN(), 0},
    {3e9f, 0},  // beyond the range of a time
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(timFromSeconds(c.fSeconds).value, c.sqValue) << c.fSeconds;
    EXPECT_EQ(timAddTime(Seconds(10), c.fSeconds).value, Seconds(10).value + c.sqValue) << c.fSeconds;
  }
}

TEST(Time, FromTicksIsExact) {
  // Expected values computed independently by the shift-and-divide rule.
  struct { SQUAD sqTicks; SQUAD sqFrequency; SQUAD sqValue; } aCases[] = {
    {3, 2, 0x180000000LL},
    {10000000, 10000000, 0x100000000LL},
    // Frequencies above 2^31 are shifted down first and still give exact seconds.
    {3200000000LL, 3200000000LL, 0x100000000LL},
    {123456789012LL, 3579545, 0x86B98521595ELL},
    {987654321987LL, 3200000000LL, 0x134A45883A7LL},
    {1099511640121LL, 2999999999LL, 0x16E80FE4C5ELL},
    {5000000001LL, 1000000000, 0x500000004LL},
    {0, 1000000000, 0},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(timFromTicks(c.sqTicks, c.sqFrequency).value, c.sqValue) << c.sqTicks << " / " << c.sqFrequency;
  }
  for (SQUAD sqFrequency : {1LL, 1000LL, 2147483647LL, 2147483648LL, 3221225472LL, 4294967296LL, 10000000000LL}) {
    EXPECT_EQ(timFromTicks(sqFrequency, sqFrequency).value, TIM_ONESECOND) << sqFrequency;
  }
}

TEST(Time, FromTicksHandlesBadInput) {
  // A negative count lands below zero with a non-negative fraction.
  EXPECT_EQ(timFromTicks(-1, 2).value, -0x80000000LL);
  EXPECT_EQ(timFromTicks(-3, 2).value, -0x180000000LL);
  // No frequency: no time instead of a division by zero.
  EXPECT_EQ(timFromTicks(12345, 0).value, 0);
  EXPECT_EQ(timFromTicks(12345, -10).value, 0);
}

TEST(Time, MillisecondsConvertInSixteenBitSteps) {
  // Expected values by hand: ms x 65536 / 1000, truncated, shifted by 16.
  struct { SQUAD sqMs; SQUAD sqValue; SQUAD sqBack; } aCases[] = {
    {1000, 0x100000000LL, 1000},
    {1500, 0x180000000LL, 1500},
    {125, 0x20000000LL, 125},
    {-1000, -0x100000000LL, -1000},
    {0, 0, 0},
    // 65.536 units of 2^-16 s truncate to 65, which is not a whole ms back.
    {1, 0x410000LL, 0},
    {-1, -0x410000LL, 0},
    {86400000LL, 86400LL << 32, 86400000LL},
    // Beyond the range of a time: the nearest time that fits.
    {INT64_MAX, 0x7FFFFFFFFFBE0000LL, 2147483647998LL},
    {INT64_MIN, INT64_MIN, -2147483648000LL},
  };
  for (const auto &c : aCases) {
    const Time tm = timFromMilliseconds(c.sqMs);
    EXPECT_EQ(tm.value, c.sqValue) << c.sqMs;
    EXPECT_EQ(timToMilliseconds(tm), c.sqBack) << c.sqMs;
  }
  EXPECT_EQ(timToMilliseconds(Time{TIM_ONESECOND / 2}), 500);
  EXPECT_EQ(timToMilliseconds(TIME_NEVER), 2147483647999LL);
}

TEST(Time, PhaseOfPeriod) {
  EXPECT_EQ(timPhaseOfPeriod(Seconds(2, 0x80000000), 1.0f), 0.5f);
  EXPECT_EQ(timPhaseOfPeriod(Seconds(0, 0xC0000000), 0.5f), 0.5f);
  EXPECT_EQ(timPhaseOfPeriod(Seconds(7), 3.5f), 0.0f);
  EXPECT_NEAR(timPhaseOfPeriod(Seconds(10), 4.0f), 0.5f, 1e-6f);
  // The last unit of a period would round up to a whole one.
  const FLOAT fEnd = timPhaseOfPeriod(Time{TIM_ONESECOND - 1}, 1.0f);
  EXPECT_LT(fEnd, 1.0f);
  EXPECT_GT(fEnd, 0.99f);
  // Periods that cannot be divided by give 0 instead of a crash.
  EXPECT_EQ(timPhaseOfPeriod(Seconds(3), 0.0f), 0.0f);
  EXPECT_EQ(timPhaseOfPeriod(Seconds(3), -1.0f), 0.0f);
  EXPECT_EQ(timPhaseOfPeriod(Seconds(3), 1e-12f), 0.0f);
  EXPECT_EQ(timPhaseOfPeriod(Seconds(3), NAN), 0.0f);
  // A period longer than any time: the time itself is the position.
  EXPECT_NEAR(timPhaseOfPeriod(Seconds(1000), 1e10f), 1e-7f, 1e-12f);
}

TEST(Time, CurrentTimeIsSetAndReset) {
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(Seconds(42, 7));
  EXPECT_EQ(tim_tmCurrentTime.value, Seconds(42, 7).value);
  timResetCurrentTime();
  EXPECT_EQ(tim_tmCurrentTime.value, 0);
  timSetCurrentTime(tmSaved);
}

TEST(Time, RealTimeStartsFarFromZeroAndFollowsElapsedTime) {
  timInitialize();
  const Time tm1 = timGetRealTime();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const Time tm2 = timGetRealTime();
  EXPECT_GE(HighWord(tm1), 100000000);
  EXPECT_LE(HighWord(tm1), 200000000 + 1000000000);  // plus at most the machine's uptime
  const FLOAT fElapsed = timToSeconds(tm2 - tm1);
  EXPECT_GE(fElapsed, 0.025f);
  EXPECT_LT(fElapsed, 5.0f);
  EXPECT_EQ(timGetProcessorClock(), 1000000000);
  EXPECT_FLOAT_EQ(CHighResTime::GetSeconds(1500000000), 1.5f);
}

TEST(Time, ProcessorClockComesFromTheInstalledMeasurement) {
  timSetCPUSpeedMeasurement([]() -> SQUAD { return 3000000000LL; });
  timInitialize();
  EXPECT_EQ(timGetProcessorClock(), 3000000000LL);
  timSetMeasureCPUSpeed(FALSE);
  timInitialize();
  EXPECT_EQ(timGetProcessorClock(), 1000000000LL);
  timSetMeasureCPUSpeed(TRUE);
  timSetCPUSpeedMeasurement(nullptr);
}

TEST(Time, SystemTimeIsUTCSince1970) {
  const time_t tNow = time(nullptr);
  const Time tm = timGetSystemTime();
  EXPECT_LE(std::llabs((long long)HighWord(tm) - (long long)tNow), 2);
}

TEST(Time, FormatDateTime) {
  struct { Time tm; const char *strText; } aCases[] = {
    {Seconds(1270029841), "2010/03/31 10:04:01"},
    {Seconds(1236434709), "2009/03/07 14:05:09"},
    // The fraction never rounds up.
    {Seconds(1236434709, 0xFFFFFFFF), "2009/03/07 14:05:09"},
    {Seconds(0), "1970/01/01 00:00:00"},
    {Seconds(-1), "1969/12/31 23:59:59"},
    {Seconds(0x7FFFFFFF), "2038/01/19 03:14:07"},
    {Seconds(951782400), "2000/02/29 00:00:00"},
  };
  for (const auto &c : aCases) {
    EXPECT_STREQ(timFormatDateTime(c.tm), c.strText);
  }
}

TEST(Time, FromCalendarTimeMovesIntoTheLocalZone) {
  {
    CTimeZone tz("UTC0");
    // The calendar arithmetic must undo the system's breakdown exactly:
    // across leap years, month ends and the whole 32-bit range.
    for (SQUAD sq = -2147483648LL; sq <= 2147483647LL; sq += 86400LL * 7 + 3607) {
      const Time tm = Seconds((SLONG)sq, 0x12345678);
      ASSERT_EQ(timFromCalendarTime(tm).value, tm.value) << sq;
    }
  }
  {
    CTimeZone tz("XST-02");  // two hours east of UTC, no daylight saving
    const Time tm = timFromCalendarTime(Seconds(1270029841, 0xABCDEF01));
    EXPECT_EQ(HighWord(tm), 1270029841 + 7200);
    EXPECT_EQ(LowWord(tm), 0xABCDEF01u);
    EXPECT_STREQ(timFormatDateTime(tm), "2010/03/31 12:04:01");
  }
  {
    CTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(HighWord(timFromCalendarTime(Seconds(1270029841))), 1270029841 + 7200);  // summer
    EXPECT_EQ(HighWord(timFromCalendarTime(Seconds(1236434709))), 1236434709 + 3600);  // winter
    CTimeZone tzWest("XST+05");
    EXPECT_STREQ(timFormatDateTime(timFromCalendarTime(Seconds(0))), "1969/12/31 19:00:00");
  }
}

TEST(Time, FormatCalendarTime) {
  const Time tm = Seconds(1270029841);
  EXPECT_STREQ(timFormatCalendarTime(tm, nullptr), "");
  EXPECT_STREQ(timFormatCalendarTime(tm, ""), "");
  EXPECT_STREQ(timFormatCalendarTime(tm, "%Y-%m-%d %H:%M:%S"), "2010-03-31 10:04:01");
  EXPECT_STREQ(timFormatCalendarTime(tm, "%M:%S"), "04:01");
  EXPECT_STREQ(timFormatCalendarTime(tm, "at %H%%"), "at 10%");
  // A tab becomes a blank; bytes that are not printable ASCII the unknown
  // character 31.
  EXPECT_STREQ(timFormatCalendarTime(tm, "%M\t%S"), "04 01");
  EXPECT_STREQ(timFormatCalendarTime(tm, "a\x01" "b\x7F" "c"), "a\x1F" "b\x1F" "c");
  EXPECT_STREQ(timFormatCalendarTime(tm, "\xC3\xA9%S"), "\x1F\x1F" "01");
  // A field wider than the buffer gives nothing rather than an overrun.
  EXPECT_STREQ(timFormatCalendarTime(tm, "%300Y"), "");
}

TEST(Time, CalendarTextAllowance) {
  struct { const char *strFormat; INDEX ctAllowance; } aCases[] = {
    {"", 0},
    {"abc", 3},
    {"%A", 22},
    {"%b", 22},
    {"%x", 52},
    {"%X %c", 105},
    {"%#x", 103},
    {"%M:%S", 25},
    {"%", 11},
    {"%%", 22},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(timGetCalendarTextAllowance(c.strFormat), c.ctAllowance) << c.strFormat;
  }
}
