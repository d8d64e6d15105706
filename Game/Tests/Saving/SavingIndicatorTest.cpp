// The saving indicator on a controlled clock: what it shows and how long
// the game holds after a saving whose jobs finished in its first frame.
#include "Game/Saving/SavingIndicator.h"
#include <gtest/gtest.h>

namespace {

// Kept outside the fixture because the time source is a plain function without context. The value
// lasts from test to test.
Time _tmSiNow = {(SQUAD)120000000 << 32};
Time SiNow(void) { return _tmSiNow; }

class SavingIndicator : public ::testing::Test {
protected:
  // Taken anew for each test, so SetTime counts from wherever the test before left the clock.
  Time si_tmStart = _tmSiNow;

  void SetUp(void) override { timSetRealTimeSource(SiNow); }
  void TearDown(void) override { timSetRealTimeSource(nullptr); }
  void SetTime(FLOAT fSeconds) {
    _tmSiNow = si_tmStart + Time{(SQUAD)((DOUBLE)fSeconds * (DOUBLE)TIM_ONESECOND)};
  }
  // A saving begun now whose jobs were both seen finished in its first frame.
  void BeginFinished(CSavingIndicator &si, const SSavingOptions &so) {
    SetTime(0.0f);
    si.Begin(so);
    // The done times are written directly, in place of jobs and a poll. Both equal the start, so
    // only the fade-in and the least hold decide when the fade-outs begin.
    si.si_tmPrepareDone = _tmSiNow;
    si.si_tmStoreDone = _tmSiNow;
  }
};

TEST_F(SavingIndicator, IsIdleUntilASavingBegins) {
  CSavingIndicator si;
  EXPECT_FALSE(si.IsBusy());
  EXPECT_FALSE(si.IsActive());
  EXPECT_FALSE(si.IsStillShowing());
  EXPECT_FALSE(si.PollJobs());
  FLOAT fMessage = -1.0f, fDimming = -1.0f;
  si.GetOpacities(fMessage, fDimming);
  EXPECT_EQ(fMessage, 0.0f);
  EXPECT_EQ(fDimming, 0.0f);
  const SSavingOptions so;
  EXPECT_TRUE(so.so_bFadeIn && so.so_bFadeInToo && so.so_bDimming && so.so_bShowIndicator && so.so_bScreenshot);
  EXPECT_FALSE(so.so_bStoreLater);
  EXPECT_EQ(si.si_aiActivity.ipb_fRotationFrequency, 1.0f);
}

TEST_F(SavingIndicator, JobsDoneInTheFirstFrameStillShowTheFades) {
  CSavingIndicator si;
  BeginFinished(si, SSavingOptions());
  struct SSample {
    FLOAT s_fTime, s_fMessage, s_fDimming;
    BOOL s_bHolds;
  };
  // The dimming fades in for 0.05 s, holds 0.5 s and fades out for 0.35 s, so it ends at 0.9 s and
  // the game's hold with it. The message takes 0.15, 2.0 and 0.35 s: at 2.325 s it is half-way
  // out, at 0.5.
  const SSample as[] = {
    {0.025f, 1.0f / 6.0f, 0.35f, TRUE},
    {0.5f, 1.0f, 0.7f, TRUE},
    {0.725f, 1.0f, 0.35f, TRUE},
    {0.9f - 0.002f, 1.0f, 0.004f, TRUE},
    {0.902f, 1.0f, 0.0f, FALSE},
    {2.325f, 0.5f, 0.0f, FALSE},
  };
  for (const SSample &s : as) {
    SetTime(s.s_fTime);
    EXPECT_EQ(si.IsStillShowing(), s.s_bHolds) << s.s_fTime;
    FLOAT fMessage = -1.0f, fDimming = -1.0f;
    si.GetOpacities(fMessage, fDimming);
    EXPECT_NEAR(fMessage, s.s_fMessage, 0.003f) << s.s_fTime;
    EXPECT_NEAR(fDimming, s.s_fDimming, 0.003f) << s.s_fTime;
    // Shown until both fades are out, even with nothing left to see.
    EXPECT_TRUE(si.IsActive()) << s.s_fTime;
  }
  // Past the message's end at 2.5 s the record goes idle just by being asked; nothing here ends it
  // explicitly.
  SetTime(2.502f);
  FLOAT fMessage = -1.0f, fDimming = -1.0f;
  si.GetOpacities(fMessage, fDimming);
  EXPECT_EQ(fMessage, 0.0f);
  EXPECT_EQ(fDimming, 0.0f);
  EXPECT_FALSE(si.IsActive());
  EXPECT_EQ(si.si_tmStart, TIME_NEVER);
  EXPECT_EQ(si.si_tmPrepareDone, TIME_NEVER);
  EXPECT_EQ(si.si_tmStoreDone, TIME_NEVER);
}

TEST_F(SavingIndicator, EachOfTheThreeDecidingOptionsOffSkipsTheFadeIn) {
  for (INDEX iOff = 0; iOff < 3; iOff++) {
    SSavingOptions so;
    BOOL *apb[3] = {&so.so_bFadeIn, &so.so_bFadeInToo, &so.so_bShowIndicator};
    *apb[iOff] = FALSE;
    CSavingIndicator si;
    BeginFinished(si, so);
    FLOAT fMessage = -1.0f, fDimming = -1.0f;
    si.GetOpacities(fMessage, fDimming);
    EXPECT_EQ(fMessage, 1.0f) << iOff;
    EXPECT_EQ(fDimming, 0.7f) << iOff;
    // With the indicator hidden the record is not active, yet the opacities are still worked out
    // and the game still holds.
    EXPECT_EQ(si.IsActive(), iOff != 2) << iOff;
    // The fade-out starts from full and takes the whole fade-out time.
    SetTime(0.5f + 0.175f);
    // Without fade-in the hold ends at 0.5 s; 0.175 s more is half of the fade-out, so 0.7 has
    // dropped to 0.35. The end comes at 0.85 s instead of 0.9 s.
    si.GetOpacities(fMessage, fDimming);
    EXPECT_NEAR(fDimming, 0.35f, 0.003f) << iOff;
    EXPECT_TRUE(si.IsStillShowing()) << iOff;
    SetTime(0.852f);
    EXPECT_FALSE(si.IsStillShowing()) << iOff;
  }
}

TEST_F(SavingIndicator, WithoutDimmingTheGameStillHoldsForTheDimmingsTime) {
  SSavingOptions so;
  so.so_bDimming = FALSE;
  CSavingIndicator si;
  BeginFinished(si, so);
  // The hold follows the dimming's timing and not its opacity, which stays 0 throughout.
  for (FLOAT fTime : {0.0f, 0.3f, 0.6f, 0.89f}) {
    SetTime(fTime);
    FLOAT fMessage = -1.0f, fDimming = -1.0f;
    si.GetOpacities(fMessage, fDimming);
    EXPECT_EQ(fDimming, 0.0f) << fTime;
    EXPECT_TRUE(si.IsStillShowing()) << fTime;
  }
  SetTime(0.902f);
  EXPECT_FALSE(si.IsStillShowing());
}

TEST_F(SavingIndicator, TheDimmingLastsUntilTheWorldIsCaptured) {
  CSavingIndicator si;
  SetTime(0.0f);
  si.Begin(SSavingOptions());
  // The prepare job runs on: the screen stays dimmed and the game held.
  SetTime(10.0f);
  FLOAT fMessage = -1.0f, fDimming = -1.0f;
  si.GetOpacities(fMessage, fDimming);
  EXPECT_EQ(fMessage, 1.0f);
  EXPECT_EQ(fDimming, 0.7f);
  EXPECT_TRUE(si.IsStillShowing());
  // Ten seconds are past the least hold, so the fade-out starts at this moment and ends at 10.35
  // s. The store time is still TIME_NEVER, which keeps the message full.
  si.si_tmPrepareDone = _tmSiNow;
  SetTime(10.36f);
  EXPECT_FALSE(si.IsStillShowing());
  si.GetOpacities(fMessage, fDimming);
  EXPECT_EQ(fMessage, 1.0f);
  EXPECT_TRUE(si.IsActive());
}

TEST_F(SavingIndicator, TheActivityIndicatorTurnsInWholeSteps) {
  CActivityIndicator ai;
  SetTime(0.0f);
  ai.Restart();
  const FLOAT aStep = ai.ipb_fRotationStep;
  // One turn a second in twelve steps makes a step about 0.083 s long: 0.08 s is still step 0 and
  // 0.09 s is step 1. The angle starts over after a turn, so 1.25 s, fifteen steps in, gives 3.
  for (const auto &[fTime, fSteps] : std::vector<std::pair<FLOAT, FLOAT>>{{0.0f, 0.0f}, {0.08f, 0.0f}, {0.09f, 1.0f},
                                                                         {0.5f, 6.0f}, {1.04f, 0.0f}, {1.25f, 3.0f}}) {
    SetTime(fTime);
    EXPECT_NEAR(ai.GetAngle(_tmSiNow), fSteps * aStep, 1e-4f) << fTime;
  }
}

}  // namespace
