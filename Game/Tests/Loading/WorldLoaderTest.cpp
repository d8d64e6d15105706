// The world loader's request time and progress.

#include "Game/Loading/WorldLoader.h"
#include "Engine/Files/Resources/LoadingJobs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>

namespace {

// Checks the time stamp and the progress value of the world loader without loading a world. The
// loader reads its real time from this variable through WorldLoaderClock, so a test moves time by
// changing it. Progress is driven by writing the weights and the started flag straight into the
// loader.
Time wlt_tmClock{0};
Time WorldLoaderClock(void) { return wlt_tmClock; }

class WorldLoaderTest : public ::testing::Test {
protected:
  CWorldLoader wlt_wl;
  void SetUp() override {
    // Not zero, so that a recorded request differs from the Time{0} of a loader without one.
    wlt_tmClock = Time{(SQUAD)77 << 32};
    timSetRealTimeSource(WorldLoaderClock);
    // A guard site reports once, so it is armed again in case it has already fired in this
    // process.
    dbgRearmCodeGuardSites();
  }
  void TearDown() override { timSetRealTimeSource(nullptr); }
  // The weights the preload tasks add as they are queued and done.
  void Weights(INDEX ctDone, INDEX ctQueued) {
    // The total member takes the weight done and the expected member the weight queued.
    wlt_wl.wl_plpiProgress->lpi_ctTotal = ctDone;
    wlt_wl.wl_plpiProgress->lpi_ctExpected = ctQueued;
  }
};

}  // namespace

TEST_F(WorldLoaderTest, TheRequestTimeIsTheRealTimeOfTheLatestRequest) {
  EXPECT_EQ(wlt_wl.GetRequestTime(), Time{0});
  wlt_wl.Request("Content/A.wld", 3);
  EXPECT_EQ(wlt_wl.GetRequestTime(), Time{(SQUAD)77 << 32});
  wlt_tmClock.value += (SQUAD)5 << 32;
  wlt_wl.Request("Content/B.wld", 3);
  EXPECT_EQ(wlt_wl.GetRequestTime(), Time{(SQUAD)82 << 32});
  wlt_wl.Reset();
  EXPECT_EQ(wlt_wl.GetRequestTime(), Time{0});
}

TEST_F(WorldLoaderTest, ProgressIsTheShareOfTheQueuedWeightDone) {
  // Nothing requested: the code guard, once.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(wlt_wl.GetLoadProgress(), 0.0f);
  EXPECT_EQ(wlt_wl.GetLoadProgress(), 0.0f);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);

  wlt_wl.Request("Content/A.wld", 3);
  // These weights would give 3 / 12 = 0.25, so the zero below comes from the missing started flag.
  Weights(3, 12);
  // Requested, not started: nothing has been done for this request.
  EXPECT_EQ(wlt_wl.GetLoadProgress(), 0.0f);
  wlt_wl.wl_ulFlags |= WLF_STARTED;
  // With nothing queued the progress is 0 and no division takes place, and 15 of 12 is held at 1
  // instead of 1.25.
  const struct {
    INDEX ctDone, ctQueued;
    FLOAT fProgress;
  } aCases[] = {{0, 0, 0.0f}, {3, 0, 0.0f}, {3, 12, 0.25f}, {12, 12, 1.0f}, {15, 12, 1.0f}};
  for (const auto &c : aCases) {
    Weights(c.ctDone, c.ctQueued);
    EXPECT_EQ(wlt_wl.GetLoadProgress(), c.fProgress) << c.ctDone << "/" << c.ctQueued;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  // The flag was set by hand with no load behind it, so it is taken back before the loader is
  // destroyed.
  wlt_wl.wl_ulFlags &= ~WLF_STARTED;
}
