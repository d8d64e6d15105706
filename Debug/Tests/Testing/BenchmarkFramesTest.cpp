// The benchmark's frame bookkeeping driven by a controlled clock: the run
// begins and ends by itself at its times, and its report.

#include "Debug/Testing/Benchmark.h"
#include "Debug/Testing/BenchmarkReport.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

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
  void SetUp() override {
    bft_tmNow = Time{100 * TIM_ONESECOND};
    bft_sqCounter = 1000;
    timSetRealTimeSource(ClockNow);
    prfSetCounters(nullptr, CounterNow);
  }
  void TearDown() override {
    bmkEndRun();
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
};

TEST_F(BenchmarkFrames, ARunBeginsAndEndsByItselfAtItsTimes) {
  CLogLines ll;
  bmkStartBenchmark(0.5f, 1.0f);
  Frame(0.25f);
  EXPECT_TRUE(bmkIsBenchmarkPending());
  EXPECT_FALSE(bmkIsBenchmarking());
  Frame(0.25f);
  EXPECT_TRUE(bmkIsBenchmarking());
  Frame(0.5f);
  Frame(0.49f);
  EXPECT_TRUE(bmkIsBenchmarking());
  EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 2u);
  Frame(0.01f);
  EXPECT_FALSE(bmkIsBenchmarking());
  EXPECT_FALSE(bmkIsBenchmarkPending());
  // The frame times come from the section counter: a tenth each.
  ASSERT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 3u);
  EXPECT_NEAR(bmkGetMeasures().bm_afFrameSeconds[2], 0.1f, 1e-4f);
  EXPECT_EQ(Joined(ll).find("Benchmark: 0.30 s, 3 frames, 10.0 FPS average\n"), 0u) << Joined(ll);
  // Nothing more happens after the run.
  Frame(5.0f);
  EXPECT_FALSE(bmkIsBenchmarking());
  EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 3u);
}

TEST_F(BenchmarkFrames, AnEndNotLaterThanTheStartNeverComesByItself) {
  bmkStartBenchmark(0.0f, 0.0f);
  Frame(0.0f);
  EXPECT_TRUE(bmkIsBenchmarking());
  for (INDEX i = 0; i < 20; i++) Frame(1.0f);
  EXPECT_TRUE(bmkIsBenchmarking());
  EXPECT_EQ(bmkGetMeasures().bm_afFrameSeconds.size(), 20u);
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
    const std::string str = Joined(ll);
    EXPECT_EQ(str, std::string(bmkFormatResults().ConstData()) + "\n");
    EXPECT_NE(str.find("2 frames"), std::string::npos) << str;
  }
}

TEST_F(BenchmarkFrames, ResultsBeforeAnyRunWarn) {
  // A run that begins and is ended before its first frame measured nothing.
  bmkStartBenchmark(0.0f, 1.0f);
  Frame(0.0f);
  bmkEndRun();
  CLogLines ll;
  bmkResults();
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Benchmark hasn't been run yet.\n"});
}

TEST_F(BenchmarkFrames, TheSectionsShareTheFrame) {
  bmkStartBenchmark(0.0f, 1.0f);
  Frame(0.0f);
  const SQUAD sqTenth = timGetCounterFrequency() / 10;
  prfSetFrameSection(1);
  bft_sqCounter += sqTenth;
  prfSetFrameSection(4);
  Frame(0.1f);  // 0.1 s AI, 0.1 s rendering
  Frame(1.0f);  // ends: 0.1 s more rendering
  const CString strReport = bmkFormatResults();
  EXPECT_NE(std::string(strReport.ConstData()).find("AI 33.3%, physics 0.0%, rendering 66.7%"), std::string::npos)
    << strReport.ConstData();
}

TEST_F(BenchmarkFrames, StoppingEndsTheRunAndReports) {
  bmkStartBenchmarking(0.0f, 0.0f);
  Frame(0.0f);
  Frame(0.1f);
  CLogLines ll;
  bmkStopBenchmarking();
  EXPECT_FALSE(bmkIsBenchmarking());
  const std::string strReport = Joined(ll);
  EXPECT_EQ(strReport.rfind("Benchmark: 0.10 s, 1 frames, 10.0 FPS average\n", 0), 0u) << strReport;
  // A waiting one is dropped without a report.
  bmkStartBenchmarking(5.0f, 1.0f);
  bmkStopBenchmarking();
  EXPECT_FALSE(bmkIsBenchmarkPending());
  EXPECT_EQ(Joined(ll), strReport);
}

}  // namespace
