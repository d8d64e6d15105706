// The movie frame-rate statistics, the graphics stall counting and report,
// the memory display's guard and the profile lines.

#include "Debug/Stats/GfxStalls.h"
#include "Debug/Stats/MemoryDisplay.h"
#include "Debug/Stats/MovieFrameRate.h"
#include "Debug/Stats/ProfileLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <gtest/gtest.h>

namespace {

TEST(DebugMovieFrameRate, SteadyTwentyFiveCountsInvalidAfterTheWarmUp) {
  const SQUAD sqFrequency = timGetCounterFrequency();
  SMovieFrameRateStats mfs;
  // 100 frames, 0.04 s apart: the 26th comes at 1 s, still the warm-up.
  for (INDEX i = 0; i < 100; i++) dbgCountMovieFrame(mfs, 5000 + i * sqFrequency / 25);
  EXPECT_EQ(mfs.mfs_ctFrames, 100);
  // At 25 FPS each frame is below the limit of 30, but frames 0 to 25 fall in the first second and
  // are not judged: 100 - 26 = 74.
  EXPECT_EQ(mfs.mfs_ctInvalidFrames, 100 - 26);
  EXPECT_NEAR(mfs.mfs_fMinFPS, 25.0f, 0.01f);
  EXPECT_NEAR(mfs.mfs_fMaxFPS, 25.0f, 0.01f);
  EXPECT_NEAR(mfs.mfs_fMinWindowFPS, 25.0f, 0.01f);
  // The 100 frames span only 99 gaps, 99 * 0.04 = 3.96 s, so the average is 25.25 and not 25; the
  // log rounds it to 25.3.
  EXPECT_NEAR(mfs.mfs_fAvgFPS, 100.0f / 3.96f, 0.01f);
  CLogLines ll(LL_INFO);
  dbgLogMovieFrameRateStats(mfs);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Avg FPS: 25.3\n", "Min FPS: 25.0\n", "Max FPS: 25.0\n",
                                                  "Min avg FPS for 10 frames: 25.0\n",
                                                  "Max avg FPS for 10 frames: 25.0\n",
                                                  "Invalid frames (below 30.0) 74/100:\n"}));
}

TEST(DebugMovieFrameRate, OffMakesNoRecord) {
  const INDEX iOld = prf_iMovieFrameRateStats;
  // The setting is read at the start: with 0 no record is made, and the getter returns null.
  prf_iMovieFrameRateStats = 0;
  dbgStartMovieFrameRateStats();
  EXPECT_EQ(dbgGetMovieFrameRateStats(), nullptr);
  prf_iMovieFrameRateStats = 1;
  dbgStartMovieFrameRateStats();
  EXPECT_NE(dbgGetMovieFrameRateStats(), nullptr);
  CLogLines ll(LL_INFO);
  dbgStopMovieFrameRateStats();
  EXPECT_EQ(dbgGetMovieFrameRateStats(), nullptr);
  // Stopping logs the same six lines as the report above and drops the record.
  EXPECT_EQ(ll.Lines().size(), 6u);
  prf_iMovieFrameRateStats = iOld;
}

// The clock of the stall tests. It moves only when Frame advances it, so intervals close at exact,
// repeatable times.
Time gst_tmNow = {0};
Time GfxStallsClock(void) { return gst_tmNow; }

class DebugGfxStalls : public ::testing::Test {
protected:
  INDEX gs_iOldShow = 0;
  FLOAT gs_fOldInterval = 1.0f;
  SGfxAllocationCounters gs_acOld = {};
  // Settings, device counters and stall state are shared by the program. Each test starts from
  // cleared counts and state, and TearDown puts the old settings and counters back.
  void SetUp() override {
    gs_iOldShow = prf_bShowGfxStalls;
    gs_fOldInterval = prf_tmGfxStallsInterval;
    gs_acOld = gfx_acCounters;
    gfx_acCounters = SGfxAllocationCounters{};
    gst_tmNow = Time{1000 * TIM_ONESECOND};
    timSetRealTimeSource(GfxStallsClock);
    dbg_gssGfxStalls = SGfxStallState();
  }
  void TearDown() override {
    prf_bShowGfxStalls = gs_iOldShow;
    prf_tmGfxStallsInterval = gs_fOldInterval;
    gfx_acCounters = gs_acOld;
    dbg_gssGfxStalls = SGfxStallState();
    // Takes the test clock out again; left in place, it would stand still for the tests that
    // follow.
    timSetRealTimeSource(nullptr);
  }
  // A frame fSeconds after the last, with that many textures uploaded.
  static BOOL Frame(FLOAT fSeconds, ULONG ctUploads, FLOAT afBars[GRC_STALL_KINDS]) {
    // Multiplied as DOUBLE before the cast, so fractions of a second such as 0.5 are kept.
    gst_tmNow = gst_tmNow + Time{(SQUAD)((DOUBLE)fSeconds * TIM_ONESECOND)};
    gfx_acCounters.ac_ctTexUploaded += ctUploads;
    // One megabyte for each texture, so the count and the MB figure in a report are the same
    // number.
    gfx_acCounters.ac_uqTexUploaded += ctUploads * 1048576ULL;
    return dbgCountGfxStalls(afBars);
  }
};

TEST_F(DebugGfxStalls, SettingsAreClampedAndWrittenBack) {
  // The mode is kept within 0 to 2 and the interval within 0.1 to 10 seconds. NaN compares false
  // with everything, so it has its own case and must end as 0.1.
  FLOAT af[GRC_STALL_KINDS];
  const std::tuple<INDEX, FLOAT, INDEX, FLOAT> aCases[] = {
    {5, 0.0f, 2, 0.1f}, {-3, 50.0f, 0, 10.0f}, {1, 2.5f, 1, 2.5f}, {2, std::nanf(""), 2, 0.1f}};
  for (const auto &[iShow, fInterval, iShown, fKept] : aCases) {
    prf_bShowGfxStalls = iShow;
    prf_tmGfxStallsInterval = fInterval;
    // No time passes and nothing is uploaded; the call is there because counting a frame writes
    // the clamped values back to the settings.
    Frame(0.0f, 0, af);
    EXPECT_EQ(prf_bShowGfxStalls, iShown);
    EXPECT_FLOAT_EQ(prf_tmGfxStallsInterval, fKept);
  }
}

TEST_F(DebugGfxStalls, ChangedIntervalsAreReportedWithACounter) {
  prf_bShowGfxStalls = 2;
  prf_tmGfxStallsInterval = 1.0f;
  FLOAT af[GRC_STALL_KINDS];
  Frame(0.0f, 0, af);  // the first interval closes at once, empty
  CLogLines ll(LL_INFO);
  auto Joined = [&ll]() {
    std::string str;
    for (const std::string &strLine : ll.Lines()) str += strLine;
    return str;
  };
  // Intervals of three frames half a second apart.
  auto Interval = [&af](ULONG ct0, ULONG ct1, ULONG ct2) {
    // The second frame, at exactly 1.0 s, does not close the interval yet; the third, at 1.5 s,
    // does. So each interval has three frames, while the heading gives the set length of 1.0.
    Frame(0.5f, ct0, af);
    Frame(0.5f, ct1, af);
    Frame(0.5f, ct2, af);
  };
  Interval(1, 1, 1);
  EXPECT_EQ(Joined(), "! (1) GFX stalls for last 1.0 seconds (3 frames):\n"
                      "  3 (3.00 MB) textures uploaded (1.0 in 1.00 MB /frame).\n");
  // 3 uploads weighing 3 each, against a budget of 30 for each of the 3 frames: 9 / 90 = 0.1.
  EXPECT_FLOAT_EQ(af[1], 3.0f * 3 / (30.0f * 3));
  // The same counts again are not reported, nor an interval of none.
  Interval(1, 1, 1);
  Interval(0, 0, 0);
  // Still the heading and the one line of the first report. The bar is updated even when nothing
  // is reported, and falls to 0 with the empty interval.
  EXPECT_EQ(ll.Lines().size(), 2u);
  EXPECT_FLOAT_EQ(af[1], 0.0f);
  Interval(2, 0, 0);
  // The number counts reports, not intervals: this is the fourth interval here but only the second
  // report. Two textures over 3 frames give 0.7.
  EXPECT_EQ(Joined().substr(Joined().find("! (2)")), "! (2) GFX stalls for last 1.0 seconds (3 frames):\n"
                                                       "  2 (2.00 MB) textures uploaded (0.7 in 0.67 MB /frame).\n");
  // Mode 1 shows the bars without a report; off clears the counts.
  prf_bShowGfxStalls = 1;
  Interval(5, 5, 5);
  EXPECT_EQ(ll.Lines().size(), 4u);
  // 15 uploads * 3 / (30 * 3) = 0.5, while the log keeps its two reports of two lines.
  EXPECT_FLOAT_EQ(af[1], 0.5f);
  prf_bShowGfxStalls = 0;
  // When off, the call returns FALSE but still takes the device counters, so these 5 uploads are
  // in neither record afterwards and cannot turn up in a later interval.
  EXPECT_FALSE(Frame(0.5f, 5, af));
  EXPECT_TRUE(dbg_gssGfxStalls.gss_grcCounting.IsZero());
  EXPECT_EQ(gfx_acCounters.ac_ctTexUploaded, 0u);
}

TEST(DebugMemoryDisplay, WithoutADefaultFontTheGuardTripsOnce) {
  const INDEX iOld = prf_iShowMemory;
  CFontInstance *pfiOld = gfxGetDefaultFont();
  gfxSetDefaultFont(nullptr);
  // A guard site reports once until it is rearmed. Without this, a trip earlier in the program
  // would hide the one expected here.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  prf_iShowMemory = 1;
  dbgDrawMemoryDisplay(600, 10);
  dbgDrawMemoryDisplay(600, 10);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  prf_iShowMemory = 0;
  dbgDrawMemoryDisplay(600, 10);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  gfxSetDefaultFont(pfiOld);
  prf_iShowMemory = iOld;
}

TEST(DebugMemoryDisplay, LinesInMegabytesAndTheLowestFreeKept) {
  CString astr[4];
  // Bytes in, megabytes of 1048576 out with two decimals: 1048576 * 5 / 4 becomes 1.25.
  dbgFormatMemoryLines(SMemoryDisplayValues{1048576 * 3, 1048576 / 2, 1048576 * 5 / 4, 0}, astr);
  EXPECT_STREQ(astr[0], "Free: 3.00 MB");
  EXPECT_STREQ(astr[1], "Peak: 0.50 MB");
  EXPECT_STREQ(astr[2], "Alloc: 1.25 MB");
  EXPECT_STREQ(astr[3], "Extrn: 0.00 MB");
  const SMemoryDisplayValues mdv = dbgMeasureMemory(1);
  EXPECT_GT(mdv.mdv_uqFree, 0u);
  // The peak is the lowest free amount seen, that is, the moment of highest use, so it cannot be
  // above the present free amount.
  EXPECT_LE(mdv.mdv_uqPeak, mdv.mdv_uqFree);
  EXPECT_GT(mdv.mdv_uqAlloc, 0u);
}

TEST(DebugProfileLines, LinesMarkTheExcessOverTheMaximum) {
  // Builds a small tree by hand: the hidden top holds the root, the root holds Render and then
  // Count, and Render holds Child. Both parent and child links are needed, as printing walks down
  // and closing goes up.
  CProfileTimer ptTop, ptRoot, ptA, ptB, ptC;
  ptTop.pt_idName = IDENT("Top");
  ptRoot.pt_idName = IDENT("Root");
  ptA.pt_idName = IDENT("Render");
  ptB.pt_idName = IDENT("Count");
  ptC.pt_idName = IDENT("Child");
  ptTop.pt_pptFirstChild = &ptRoot;
  ptRoot.pt_pptParent = &ptTop;
  ptRoot.pt_pptFirstChild = &ptA;
  ptA.pt_pptParent = ptB.pt_pptParent = &ptRoot;
  ptA.pt_pptNextSibling = &ptB;
  ptA.pt_pptFirstChild = &ptC;
  ptC.pt_pptParent = &ptA;
  SProfileLineOutput plo;
  plo.plo_pixWidth = 60;
  plo.plo_dFrameMilliseconds = 10.0;
  // With 1000 ticks to a millisecond, 15000 ticks are 15 ms.
  plo.plo_dTicksPerMillisecond = 1000.0;
  plo.plo_pptHiddenTop = &ptTop;
  plo.plo_pptRoot = &ptRoot;
  // 15 ms against a maximum of 10 in a frame of 10: half a frame over.
  ptA.pt_sqShownTicks = 15000;
  ptA.pt_fShownValue = 3.0f;
  ptA.pt_fMaxMilliseconds = 10.0f;
  ptB.pt_fShownCount = 6.6f;
  // 15 ms of a 10 ms frame would be 150%, but the share is shown as 99 at most. The plus marks a
  // node with children that is closed.
  EXPECT_STREQ(dbgFormatProfileLine(plo, ptA, 1), "+Render                  3  15.0 (99%) max  10.0!!!!\n");
  // The marks grow with the excess as a part of the frame: 0.5 ms is 5% and gives one, 1.5 ms two,
  // 2.5 ms three. A time equal to the maximum gets none, so that line ends in the digit 0.
  for (const auto &[fMax, strMark] : std::vector<std::pair<FLOAT, std::string>>{
         {14.5f, "!\n"}, {13.5f, "!!\n"}, {12.5f, "!!!\n"}, {15.0f, "0\n"}}) {
    ptA.pt_fMaxMilliseconds = fMax;
    const std::string str = dbgFormatProfileLine(plo, ptA, 1).ConstData();
    EXPECT_EQ(str.substr(str.size() - strMark.size()), strMark) << str;
  }
  // A maximum of zero means none is set, and the line then leaves out the "max" part.
  ptA.pt_fMaxMilliseconds = 0;
  plo.plo_iSelectedLine = 1;
  plo.plo_bOpen = TRUE;
  dbgPrintProfileLines(plo, &ptTop);
  // The open applies after the selected line: its children follow.
  EXPECT_STREQ(plo.plo_strText, "globals:\n"
                                " +Render                 3  15.0 (99%)\n"
                                "   Child                 0\n"
                                "  Count                  7\n"
                                "\n");
  EXPECT_EQ(plo.plo_ctLines, 5);
  // The request is used up by the line it was meant for, so the next print does not open anything.
  EXPECT_FALSE(plo.plo_bOpen);
  // The path leaves out the root it is measured from, so the root itself gives an empty path.
  EXPECT_STREQ(dbgGetProfileScopePath(&ptC, &ptRoot), "Render/Child");
  EXPECT_STREQ(dbgGetProfileScopePath(&ptRoot, &ptRoot), "");
  // Closing at the child closes its parent and selects the parent's line.
  SProfileLineOutput ploClose = plo;
  // The copy keeps the width, the scales and the tree, but the text and line count of the first
  // print have to be cleared, since line numbers are matched against the selection.
  ploClose.plo_strText = "";
  ploClose.plo_ctLines = 0;
  ploClose.plo_iSelectedLine = 2;
  ploClose.plo_bClose = TRUE;
  dbgPrintProfileLines(ploClose, &ptTop);
  EXPECT_EQ(ploClose.plo_iSelectedLine, 1);
  EXPECT_EQ(ptA.pt_ulFlags & PTF_OPEN, 0u);
}

}  // namespace
