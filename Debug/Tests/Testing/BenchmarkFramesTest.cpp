// The benchmark's window driven by a controlled clock: it begins and ends by
// itself at its times, stops at once, refuses bad times, and its report.

#include "Debug/Testing/Benchmark.h"
#include "Debug/Testing/BenchmarkReport.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// The log's lines since ll began, as one text.
std::string Joined(const CLogLines &ll) {
  std::string str;
  for (const std::string &strLine : ll.Lines()) str += strLine;
  return str;
}

Time bft_tmNow = {0};
Time ClockNow(void) { return bft_tmNow; }
SQUAD bft_sqCounter = 0;
SQUAD CounterNow(void) { return bft_sqCounter; }

class BenchmarkFrames : public ::testing::Test {
protected:
  SBenchmarkMeasures bf_bmOld;
  INDEX bf_bOldOnScreen = 1;
  void SetUp() override {
    bf_bmOld = bmkGetMeasures();
    bf_bOldOnScreen = bmk_bOnScreenReport;
    bft_tmNow = Time{100 * TIM_ONESECOND};
    bft_sqCounter = 1000;
    timSetRealTimeSource(ClockNow);
    prfSetCounters(nullptr, CounterNow);
  }
  void TearDown() override {
    bmkEndRun();
    bmkSetMeasures(bf_bmOld);
    bmk_bOnScreenReport = bf_bOldOnScreen;
    timSetRealTimeSource(nullptr);
    prfSetCounters(nullptr, nullptr);
  }
  // One main-loop frame ending fSeconds later; a tenth of a second of
  // counter ticks passes in it.
  static void Frame(FLOAT fSeconds) {
    bft_tmNow = bft_tmNow + Time{(SQUAD)((DOUBLE)fSeconds * TIM_ONESECOND)};
    bft_sqCounter += timGetCounterFrequency() / 10;
    bmkEndFrame();
  }
  // Measures as a run of these frames, all charged to the rest.
  static void Measure(const std::vector<FLOAT> &af, SQUAD sqRunTicks) {
    SBenchmarkMeasures bm;
    bm.bm_afFrameSeconds = af;
    DOUBLE d = 0;
    for (const FLOAT f : af) d += f;
    bm.bm_asqSectionTicks[0] = (SQUAD)std::llround(d * (DOUBLE)timGetCounterFrequency());
    bm.bm_sqRunTicks = sqRunTicks;
    bmkSetMeasures(bm);
  }
};

TEST_F(BenchmarkFrames, AWindowBeginsAndEndsByItselfAtItsTimes) {
  CLogLines ll;
  bmkStartBenchmarking(2.0f, 10.0f);
  for (INDEX i = 0; i < 4; i++) Frame(0.5f);  // 2 s: the window begins
  EXPECT_TRUE(bmkIsBenchmarking());
  EXPECT_TRUE(bmkGetMeasures().bm_afFrameSeconds.empty());
  for (INDEX i = 0; i < 19; i++) Frame(0.5f);  // 11.5 s
  EXPECT_TRUE(bmkIsBenchmarking());
  EXPECT_TRUE(ll.Lines().empty());
  Frame(0.5f);  // 12 s: ends and reports
  EXPECT_FALSE(bmkIsBenchmarking());
  EXPECT_FALSE(bmkIsBenchmarkPending());
  EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 20u);
  EXPECT_EQ(Joined(ll).rfind("\n- benchmark results -\n\n Duration: 2.0 seconds (20 frames)\n", 0), 0u) << Joined(ll);
  // Nothing more happens after the run.
  Frame(5.0f);
  EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 20u);
}

TEST_F(BenchmarkFrames, TheDemoBenchmarkWithoutDurationNeverEndsByItself) {
  bmkStartBenchmark(0.0f, 0.0f);
  Frame(0.0f);
  EXPECT_TRUE(bmkIsBenchmarking());
  for (INDEX i = 0; i < 20; i++) Frame(1.0f);
  EXPECT_TRUE(bmkIsBenchmarking());
  EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 20u);
}

TEST_F(BenchmarkFrames, AWindowOfNoDurationEndsAtItsFirstFrame) {
  CLogLines ll;
  bmkStartBenchmarking(0.0f, 0.0f);
  Frame(0.0f);
  EXPECT_TRUE(bmkIsBenchmarking());
  Frame(0.1f);
  EXPECT_FALSE(bmkIsBenchmarking());
  EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 1u);
  EXPECT_TRUE(ll.HasSubstring("- benchmark results -"));
}

TEST_F(BenchmarkFrames, ASecondStartWarnsAndChangesNothing) {
  bmkStartBenchmarking(0.0f, 5.0f);
  Frame(0.0f);
  const Time tmEnd = bmkGetSchedule().bs_tmEnd;
  CLogLines ll;
  bmkStartBenchmarking(1.0f, 1.0f);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Benchmark is already running.\n"});
  EXPECT_EQ(bmkGetSchedule().bs_tmEnd, tmEnd);
}

TEST_F(BenchmarkFrames, BadTimesAreRefusedWithAWarning) {
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity(), fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  Measure({0.1f}, 1);
  for (const auto &[fDelay, fDuration] : std::vector<std::pair<FLOAT, FLOAT>>{
         {-1.0f, 1.0f}, {1.0f, -0.5f}, {fNaN, 1.0f}, {1.0f, fInf}, {-fInf, 1.0f}, {3e38f, 1.0f}}) {
    CLogLines ll(LL_WARNING);
    bmkStartBenchmarking(fDelay, fDuration);
    ASSERT_EQ(ll.Lines().size(), 1u);
    EXPECT_EQ(ll.Lines()[0].rfind("bmkStartBenchmarking(): Cannot start in ", 0), 0u) << ll.Lines()[0];
    EXPECT_FALSE(bmkIsBenchmarkPending());
    // The last run's report stays.
    EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 1u);
  }
}

TEST_F(BenchmarkFrames, ResultsOnlyWarnDuringARunAndLogAfterIt) {
  bmkStartBenchmark(0.0f, 1.0f);
  Frame(0.0f);
  Frame(0.5f);
  {
    CLogLines ll;
    bmkResults();
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Cannot report results while benchmark is still running.\n"});
  }
  Frame(0.6f);
  ASSERT_FALSE(bmkIsBenchmarking());
  for (INDEX iCall = 0; iCall < 2; iCall++) {
    CLogLines ll;
    bmkResults();
    EXPECT_EQ(Joined(ll), std::string(bmkFormatResults().ConstData()) + "\n");
    EXPECT_NE(Joined(ll).find("(2 frames)"), std::string::npos) << Joined(ll);
  }
}

TEST_F(BenchmarkFrames, ResultsBeforeAnyRunWarn) {
  bmkStartBenchmark(0.0f, 1.0f);
  Frame(0.0f);
  bmkEndRun();
  CLogLines ll;
  bmkResults();
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Benchmark hasn't been run yet.\n"});
}

TEST_F(BenchmarkFrames, TheSectionsShareTheFrameLiveAndInTheReport) {
  bmkStartBenchmark(0.0f, 1.0f);
  Frame(0.0f);
  const SQUAD sqTenth = timGetCounterFrequency() / 10;
  prfSetFrameSection(1);
  bft_sqCounter += sqTenth;
  prfSetFrameSection(4);
  Frame(0.1f);  // 0.1 s AI, 0.1 s graphics
  EXPECT_STREQ(bmkFormatResults(), "FPS: 5\n AI: 50%\nPhy:  0%\nSfx:  0%\nGfx: 50%\nmsc:  0%\n");
  bmk_bOnScreenReport = 0;
  EXPECT_STREQ(bmkFormatResults(), "");
  Frame(1.0f);  // ends: 0.1 s more graphics
  const std::string str = bmkFormatResults().ConstData();
  EXPECT_NE(str.find(" Sections: AI=33%, phy=0%, sfx=0%, gfx=67%, msc=0%\n"), std::string::npos) << str;
}

TEST_F(BenchmarkFrames, StoppingEndsTheWindowAtOnce) {
  bmkStartBenchmarking(0.0f, 100.0f);
  Frame(0.0f);
  Frame(0.1f);
  CLogLines ll;
  bmkStopBenchmarking();
  EXPECT_FALSE(bmkIsBenchmarking());
  // The stop's own bookkeeping counts the frame it ends.
  EXPECT_NE(Joined(ll).find("(2 frames)"), std::string::npos) << Joined(ll);
  // A waiting window begins at its start and ends at its next frame.
  bmkStartBenchmarking(5.0f, 100.0f);
  bmkStopBenchmarking();
  EXPECT_TRUE(bmkIsBenchmarkPending());
  Frame(5.0f);
  EXPECT_TRUE(bmkIsBenchmarking());
  Frame(0.1f);
  EXPECT_FALSE(bmkIsBenchmarking());
  EXPECT_FALSE(bmkIsBenchmarkPending());
}

TEST_F(BenchmarkFrames, TheFrameListKeepsRoomForALongRun) {
  bmkStartBenchmarking(0.0f, 1000.0f);
  EXPECT_GE(bmkGetMeasures().bm_afFrameSeconds.capacity(), 4096u);
  Frame(0.0f);
  const size_t ctRoom = bmkGetMeasures().bm_afFrameSeconds.capacity();
  for (size_t i = 0; i <= ctRoom; i++) Frame(0.01f);
  EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.capacity(), ctRoom + 2048);
}

TEST_F(BenchmarkFrames, TheReportOfARun) {
  const SQUAD sqSecond = timGetCounterFrequency();
  struct SReportCase {
    std::vector<FLOAT> rc_af;
    const char *rc_strReport;
  };
  const SReportCase arc[] = {
    // 0.06666 s counts between 15 and 30, 0.01666 s above 60; the fast and
    // the slow frame are peaks.
    {{0.06666f, 0.01666f, 0.04f, 0.04f},
     "\n- benchmark results -\n\n"
     " Duration: 2.5 seconds (4 frames)\n"
     "  Average: 24.5 FPS (25.0 w/o peaks)\n"
     "   Spikes: 60.0 max, 15.0 min\n"
     " Sections: AI=0%, phy=0%, sfx=0%, gfx=0%, msc=100%\n"
     "    Highs: 1 in 0.0 seconds (60.0 FPS)\n"
     "     Lows: 1 in 0.1 seconds (15.0 FPS)\n"
     "15-30 FPS: 75%\n"
     " > 60 FPS: 25%\n"},
    // Equal frames: no peaks and no steady frame, so the average stands;
    // a share that rounds to 0 is left out.
    {std::vector<FLOAT>(300, 0.1f),
     "\n- benchmark results -\n\n"
     " Duration: 2.5 seconds (300 frames)\n"
     "  Average: 10.0 FPS (10.0 w/o peaks)\n"
     "   Spikes: 10.0 max, 10.0 min\n"
     " Sections: AI=0%, phy=0%, sfx=0%, gfx=0%, msc=100%\n"
     " < 15 FPS: 100%\n"},
  };
  for (const SReportCase &rc : arc) {
    Measure(rc.rc_af, sqSecond * 5 / 2);
    EXPECT_STREQ(bmkFormatResults(), rc.rc_strReport);
  }
  // A band below half a percent is left out.
  std::vector<FLOAT> af(300, 0.01f);
  af[0] = 0.05f;
  Measure(af, sqSecond);
  EXPECT_EQ(std::string(bmkFormatResults().ConstData()).find("15-30"), std::string::npos);
  // No section time: shares and rates are 0.
  Measure({0.0f, 0.0f}, 0);
  EXPECT_STREQ(bmkFormatResults(),
               "\n- benchmark results -\n\n"
               " Duration: 0.0 seconds (2 frames)\n"
               "  Average: 0.0 FPS (0.0 w/o peaks)\n"
               "   Spikes: 0.0 max, 0.0 min\n"
               " Sections: AI=0%, phy=0%, sfx=0%, gfx=0%, msc=0%\n"
               " > 60 FPS: 100%\n");
  Measure({}, 0);
  EXPECT_STREQ(bmkFormatResults(), "");
}

}  // namespace

#include "Debug/Fuzz/BenchmarkReportFuzzing.h"
#include <random>

// The fuzz entry on its seeds and on random sums and frames, among them
// negative, infinite and not-a-number ones.
TEST(BenchmarkReportFuzz, SeedsAndRandomMeasuresKeepTheReportsForm) {
  for (const std::string &str : dbgBenchmarkReportSeeds()) {
    dbgFuzzBenchmarkReport((const uint8_t *)str.data(), str.size());
  }
  std::mt19937 rng(1234);
  for (INDEX iCase = 0; iCase < 300; iCase++) {
    std::string str(rng() % 120, '\0');
    for (char &ch : str) ch = (char)rng();
    dbgFuzzBenchmarkReport((const uint8_t *)str.data(), str.size());
  }
}
