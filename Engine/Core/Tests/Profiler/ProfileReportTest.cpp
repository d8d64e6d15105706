// The profiler's report for the on-screen profile: the frame summary and the
// refresh of the measured interval with the scopes' figures per frame.
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>

namespace {

SQUAD _sqReportStamp = 0;
SQUAD ReportStamp(void) { return _sqReportStamp; }

// A million ticks a second, so that 1000 ticks are a millisecond; the report
// state and the clock are put back afterwards.
class ProfileReport : public testing::Test {
protected:
  SProfileReportState pr_prsSaved;
  SQUAD pr_sqClockSaved = 0;
  void SetUp() override {
    pr_prsSaved = prfReportState;
    pr_sqClockSaved = timGetProcessorClock();
    timSetProcessorClock(1000000);
    prfSetCounters(ReportStamp, nullptr);
  }
  void TearDown() override {
    prfSetCounters(nullptr, nullptr);
    timSetProcessorClock(pr_sqClockSaved);
    prfReportState = pr_prsSaved;
  }
  // A scope timed once from one stamp to another.
  static void Time(CProfileTimer *ppt, SQUAD sqFrom, SQUAD sqTo) {
    _sqReportStamp = sqFrom;
    ppt->Start();
    _sqReportStamp = sqTo;
    ppt->Stop();
  }
};

TEST_F(ProfileReport, TheFrameSummary) {
  EXPECT_STREQ(prfFormatFrameSummary(30, 1.0, 1.0 / 30.0, 0.0012),
               "30 frame(s) took 1.0 sec (33.3 ms, 30.0 FPS)\n (~1 ms profiler overhead)");
  EXPECT_STREQ(prfFormatFrameSummary(0, 0.5, 0.0, 0.0), "0 frame(s) took 0.5 sec (0.0 ms, 0.0 FPS)\n (~0 ms profiler overhead)");
}

TEST_F(ProfileReport, FramesAreTakenOncePerInterval) {
  CProfileTimer *pptScope = prfGetChildNode(prfGetRootNode(), IDENT("ReportInterval"));
  Time(pptScope, 0, 3000);
  pptScope->AddSample(5.0f, 2);
  prfReportState.prs_dIntervalStart = -1.0;
  prfReportState.prs_dOverheadSeconds = 0.004;
  prfTakeReportFrame(10.0, 1.0);  // the interval begins
  prfTakeReportFrame(10.5, 1.0);
  EXPECT_EQ(prfReportState.prs_ctFrames, pr_prsSaved.prs_ctFrames);
  prfTakeReportFrame(11.0, 1.0);
  EXPECT_EQ(prfReportState.prs_ctFrames, 2);
  EXPECT_DOUBLE_EQ(prfReportState.prs_dSecondsPerFrame, 0.5);
  EXPECT_DOUBLE_EQ(prfReportState.prs_dOverheadPerFrame, 0.002);
  EXPECT_EQ(prfReportState.prs_dOverheadSeconds, 0.0);
  // The figures shown are per frame of the interval: time, count and value.
  EXPECT_EQ(pptScope->pt_sqShownTicks, 1500);
  EXPECT_FLOAT_EQ(pptScope->pt_fShownCount, 1.5f);
  EXPECT_FLOAT_EQ(pptScope->pt_fShownValue, 2.5f);
  // The counters start again for the next interval.
  SQUAD sqTicks = -1;
  SLONG ctSamples = -1;
  ULONG ulFlags = 0;
  pptScope->ReadTotals(sqTicks, ctSamples, ulFlags);
  EXPECT_EQ(sqTicks, 0);
  EXPECT_EQ(ctSamples, 0);
}

TEST_F(ProfileReport, AFrozenProfileKeepsItsFigures) {
  CProfileTimer *pptScope = prfGetChildNode(prfGetRootNode(), IDENT("ReportFrozen"));
  prfReportState.prs_dIntervalStart = -1.0;
  prfTakeReportFrame(20.0, 1.0);
  prfTakeReportFrame(20.5, 1.0);
  prfTakeReportFrame(21.0, 1.0);
  ASSERT_EQ(prfReportState.prs_ctFrames, 2);
  Time(pptScope, 0, 3000);
  const BOOL bWasFrozen = prf_bProfileFrozen;
  prf_bProfileFrozen = TRUE;
  for (INDEX i = 1; i <= 30; i++) prfTakeReportFrame(21.0 + 0.1 * i, 1.0);
  prf_bProfileFrozen = bWasFrozen;
  EXPECT_EQ(prfReportState.prs_ctFrames, 2);
  EXPECT_DOUBLE_EQ(prfReportState.prs_dSecondsPerFrame, 0.5);
  SQUAD sqTicks = 0;
  SLONG ctSamples = 0;
  ULONG ulFlags = 0;
  pptScope->ReadTotals(sqTicks, ctSamples, ulFlags);
  EXPECT_EQ(sqTicks, 3000);
  pptScope->Reset();
}

TEST_F(ProfileReport, TickIntervalsAddUpInSeconds) {
  SQUAD sqMark = 0;
  FLOAT fSeconds = 0.5f;
  _sqReportStamp = 1000;
  sqMark -= _sqReportStamp;
  _sqReportStamp = 4000;
  prfAccumulateTickInterval(sqMark, fSeconds);
  EXPECT_FLOAT_EQ(fSeconds, 0.503f);
  EXPECT_EQ(sqMark, 0);
  EXPECT_DOUBLE_EQ(prfTicksToSeconds(2000000), 2.0);
}

}  // namespace
