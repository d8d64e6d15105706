// Test runs: their counts, summary, failure lines and their own "temp:/".

#include "Debug/Testing/UnitTests.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/LogFilePaths.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include <gtest/gtest.h>

namespace {

Time utt_tmNow = {0};
Time UnitTestsClock(void) { return utt_tmNow; }

// The clock source is shared by the whole process, so TearDown withdraws this one; a later test
// still reading it would see time stand still.
class UnitTestRuns : public ::testing::Test {
protected:
  void SetUp() override {
    utt_tmNow = Time{50 * TIM_ONESECOND};
    timSetRealTimeSource(UnitTestsClock);
  }
  void TearDown() override { timSetRealTimeSource(nullptr); }
};

TEST_F(UnitTestRuns, CountAndSummarise) {
  tstStartTesting();
  // Begun after tstStartTesting, so that whatever the start logs stays out of the exact count of
  // two lines below: the failure and the summary.
  CLogLines ll;
  for (INDEX i = 0; i < 3; i++) tstReportSuccess();
  tstReportFailure("Vectors", "length");
  EXPECT_EQ(tstGetSucceededCount(), 3);
  EXPECT_EQ(tstGetFailedCount(), 1);
  // Multiplying first keeps the quarter: 9 / 4 alone would be 2 in integers, and the summary would
  // not read 2.25 seconds.
  utt_tmNow = utt_tmNow + Time{TIM_ONESECOND * 9 / 4};
  tstEndTesting();
  EXPECT_EQ(ll.Count(LL_ERROR, "Vectors: (length) Failed.\n"), 1);
  const std::string strSummary = std::string(logGetExecutablePath().GetFileName().ConstData()) +
                                 " : 3 tests succeeded, 1 failed in 2.25 seconds.\n";
  EXPECT_EQ(ll.Count(LL_INFO, strSummary), 1) << strSummary;
  EXPECT_EQ(ll.Lines().size(), 2u);
}

TEST_F(UnitTestRuns, FailuresTakeAnyTexts) {
  tstStartTesting();
  CLogLines ll(LL_ERROR);
  // Percent signs and bytes that are not valid UTF-8 must come out unchanged, which fails if the
  // text is ever used as a format string.
  const std::string strOdd("%1 \xff\xfe %%");
  tstReportFailure("", strOdd.c_str());
  tstReportFailure(CString(std::string(300, 'x').c_str()), "");
  EXPECT_EQ(tstGetFailedCount(), 2);
  EXPECT_EQ(ll.Lines().at(0), ": (" + strOdd + ") Failed.\n");
  EXPECT_EQ(ll.Lines().at(1), std::string(300, 'x') + ": () Failed.\n");
  tstEndTesting();
}

TEST_F(UnitTestRuns, TempFolderIsTheRunsOwn) {
  // Resolved before the start, because during a run the alias already leads to the run's own
  // folder.
  const CString strNormal = filResolvePathAliases("temp:/");
#ifdef NDEBUG
  const char *strBuild = "Static-Release/";
#else
  const char *strBuild = "Static-Debug/";
#endif
  tstStartTesting();
  EXPECT_STREQ(filResolvePathAliases("temp:/File.txt"), strNormal + "UnitTests/" + strBuild + "File.txt");
  // A second start stacks once more; each end undoes one.
  tstStartTesting();
  EXPECT_STREQ(filResolvePathAliases("temp:/"), strNormal + "UnitTests/" + strBuild + "UnitTests/" + strBuild);
  tstEndTesting();
  EXPECT_STREQ(filResolvePathAliases("temp:/"), strNormal + "UnitTests/" + strBuild);
  tstEndTesting();
  EXPECT_STREQ(filResolvePathAliases("temp:/"), strNormal);
}

TEST_F(UnitTestRuns, EndingWithoutAStartTripsTheGuardOnce) {
  // A guard site that tripped earlier in the process could otherwise stay silent, and the one
  // report expected below would be missed.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  const CString strNormal = filResolvePathAliases("temp:/");
  tstStartTesting();
  tstEndTesting();
  CLogLines ll(LL_INFO);
  // Both unmatched ends still log a summary, hence the two lines, but the second adds no guard
  // report.
  tstEndTesting();
  tstEndTesting();
  // The counts as they are, and the usual folder kept.
  EXPECT_EQ(ll.Count(LL_INFO, " : 0 tests succeeded, 0 failed in "), 2);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_STREQ(filResolvePathAliases("temp:/"), strNormal);
}

}  // namespace
