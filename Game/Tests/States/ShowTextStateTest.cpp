// The show-text state: its fades and end, the skip that jumps to the
// fade-out and drops the pages behind, the keys and buttons that skip, the
// picture's box, the boot logos of the start-up and the pages' queries.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/States/ShowTextState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

using namespace pit;

namespace {

// Fixture for the text pages. It puts real time on the fake clock, so a page's elapsed time moves
// only as far as RunFor advances it, and it marks the start sequence as done, without which skips
// are refused.
class ShowTextState : public InstanceFixture {
protected:
  void SetUp(void) override {
    InstanceFixture::SetUp();
    timSetRealTimeSource(fid::ReadClock);
    if_ppi->pi_iStartSequence = SSQ_DONE;
  }
  void TearDown(void) override {
    timSetRealTimeSource(nullptr);
    InstanceFixture::TearDown();
  }
  // A page of 5 s with a 0.8 s fade, made current.
  CShowTextState *StartPage(INDEX bSkippable) {
    // With no text and no picture, the page consists of its timing and colours. Fade-in covers 0
    // to 0.8 s and fade-out 4.2 to 5 s.
    prjQueueSplashScreen(5.0f, 0.8f, 0xFFFFFFFFUL, 0xFF000000UL, bSkippable, nullptr, nullptr);
    // The clock is not advanced, so the page becomes current with an elapsed time of zero.
    if_ppi->pi_jsqStates.ProcessFrame();
    return dynamic_cast<CShowTextState *>(if_ppi->pi_jsqStates.ssq_pssCurrent);
  }
  // Steps the queue once a frame until the time has passed.
  void RunFor(DOUBLE dSeconds) {
    // The small margin absorbs the rounding of repeated 0.05 additions, which could otherwise add
    // a frame. RunFor(1.0) takes 20.
    for (DOUBLE d = 0.0; d < dSeconds - 1e-6; d += 0.05) {
      fid::AdvanceClock(0.05);
      if_ppi->pi_jsqStates.ProcessFrame();
    }
  }
};

TEST_F(ShowTextState, APageFadesInStaysAndFadesOutThenEnds) {
  CShowTextState *psts = StartPage(0);
  ASSERT_NE(psts, nullptr);
  struct SCase {
    FLOAT fElapsed;
    FLOAT fVisible;
  };
  // Halfway through the fade-in, 0.4 / 0.8 gives 0.5. On the way out, (5.0 - 4.6) / 0.8 gives 0.5
  // again. Past the end the value stays at 0 and does not go negative.
  const SCase aCases[] = {{0.0f, 0.0f}, {0.4f, 0.5f}, {0.8f, 1.0f}, {2.5f, 1.0f}, {4.2f, 1.0f}, {4.6f, 0.5f},
                          {5.0f, 0.0f}, {6.0f, 0.0f}};
  for (const SCase &c : aCases) EXPECT_NEAR(psts->GetVisibility(c.fElapsed), c.fVisible, 1e-5f) << c.fElapsed;
  RunFor(4.9);
  EXPECT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, psts);
  // 4.9 + 0.15 = 5.05 s, just past the page's duration.
  RunFor(0.15);
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
}

TEST_F(ShowTextState, ASkipJumpsToAShortFadeOutAndDropsThePagesBehindButNotTheMenu) {
  CShowTextState *psts = StartPage(1);
  prjQueueSplashScreen(3.0f, 0.8f, 0xFFFFFFFFUL, 0xFF000000UL, 1, nullptr, nullptr);
  prjQueueSplashScreen(3.0f, 0.8f, 0xFFFFFFFFUL, 0xFF000000UL, 1, nullptr, nullptr);
  if_ppi->OpenMenu("CStartScreenMenu", 0.5f, nullptr);
  // Two pages and the menu. The current page is not part of the waiting list.
  ASSERT_EQ(if_ppi->pi_jsqStates.ssq_cssQueue.Count(), 3);
  RunFor(1.0);
  // At 1 s the page is fully visible. The skip shortens the fade from 0.8 to 0.5 s and moves the
  // time to 5.0 - 0.5 = 4.5 s, where that fade begins. Clearing the skippable flag keeps a second
  // skip from doing it again.
  psts->Skip();
  EXPECT_FLOAT_EQ(psts->sts_fFadeTime, 0.5f);
  EXPECT_NEAR(psts->GetElapsed(), 4.5f, 1e-4f);
  EXPECT_FALSE(psts->sts_bSkippable);
  EXPECT_EQ(QueuedStates(), (std::vector<std::string>{"menu CStartScreenMenu 0.500000"}));
  // 4.95 s, still inside the fade. The next 0.1 s passes 5 s, after which the pointer is compared
  // but no longer followed.
  RunFor(0.45);
  EXPECT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, psts);
  RunFor(0.1);
  EXPECT_NE(if_ppi->pi_jsqStates.ssq_pssCurrent, psts);
}

TEST_F(ShowTextState, ASkipDuringTheFadeOutKeepsTheTimeAndStillDropsThePages) {
  CShowTextState *psts = StartPage(1);
  prjQueueSplashScreen(3.0f, 0.8f, 0xFFFFFFFFUL, 0xFF000000UL, 1, nullptr, nullptr);
  // 4.5 s is past 4.2 s, where the fade-out began. Changing the fade time now would make the
  // brightness jump, so the skip leaves the timing alone and just drops the waiting page.
  RunFor(4.5);
  const FLOAT fElapsed = psts->GetElapsed();
  psts->Skip();
  EXPECT_FLOAT_EQ(psts->GetElapsed(), fElapsed);
  EXPECT_FLOAT_EQ(psts->sts_fFadeTime, 0.8f);
  EXPECT_EQ(if_ppi->pi_jsqStates.ssq_cssQueue.Count(), 0);
}

TEST_F(ShowTextState, OnlyASkippablePageAfterTheStartSequenceSkips) {
  CShowTextState *psts = StartPage(0);
  RunFor(1.0);
  psts->Skip();
  EXPECT_NEAR(psts->GetElapsed(), 1.0f, 1e-4f);
  psts->sts_bSkippable = 1;
  // Now the page itself allows a skip but the start sequence is not done, so the time stays at 1 s
  // and the flag is kept for later.
  if_ppi->pi_iStartSequence = SSQ_ASSISTANT;
  psts->Skip();
  EXPECT_NEAR(psts->GetElapsed(), 1.0f, 1e-4f);
  EXPECT_TRUE(psts->sts_bSkippable);
}

TEST_F(ShowTextState, EscapeEnterSpaceAndTheLeftButtonSkipOtherInputDoesNot) {
  struct SKey {
    ULONG ulKey;
    ULONG ulKind;
    BOOL bConsumed;
  };
  // Press and release both count for the skipping keys. These pages are not queued, so the table
  // checks what the handler returns, not the jump in time.
  const SKey aKeys[] = {{96, WEKS_PRESSED, TRUE}, {101, WEKS_RELEASED, TRUE}, {102, WEKS_PRESSED, TRUE},
                        {40, WEKS_PRESSED, FALSE}};
  for (const SKey &k : aKeys) {
    CShowTextState sts;
    sts.sts_fDuration = 5.0f;
    // The handler reads the key from the first element and the kind of event from the last.
    const ULONG aulEvent[4] = {k.ulKey, 0, 0, k.ulKind};
    EXPECT_EQ(sts.OnKeyEvent(aulEvent), k.bConsumed) << k.ulKey;
  }
  const struct {
    INDEX iKind;
    BOOL bConsumed;
  } aMouse[] = {{4, TRUE}, {5, TRUE}, {6, FALSE}, {1, FALSE}};
  for (const auto &m : aMouse) {
    CShowTextState sts;
    EXPECT_EQ(sts.OnMouseEvent(m.iKind, 0, 0, 0, 0), m.bConsumed) << m.iKind;
  }
  // Through the running game: a key skips the current page.
  CShowTextState *psts = StartPage(1);
  RunFor(1.0);
  const ULONG aulEscape[4] = {96, 0, 0, WEKS_PRESSED};
  EXPECT_TRUE(psts->OnKeyEvent(aulEscape));
  // The same jump from 1 s to 4.5 s as a direct call of Skip.
  EXPECT_NEAR(psts->GetElapsed(), 4.5f, 1e-4f);
}

TEST_F(ShowTextState, APictureKeepsItsAspectWithinItsBox) {
  struct SCase {
    PIX pixPictureW, pixPictureH;
    BOOL bText;
    Box2f boxExpected;
  };
  // A 1000 x 500 port; the safe area is the whole port.
  const SCase aCases[] = {
    // 300 high, 300 wide.
    {256, 256, FALSE, Box2f(350.0f, 100.0f, 650.0f, 400.0f)},
    // 1200 wide at 300 high passes 600: 600 x 150.
    {1024, 256, FALSE, Box2f(200.0f, 175.0f, 800.0f, 325.0f)},
    // With a text: 166 high, centred at y 83.
    {256, 256, TRUE, Box2f(417.0f, 0.0f, 583.0f, 166.0f)},
    // No size: nothing.
    {0, 256, FALSE, Box2f(0.0f, 0.0f, 0.0f, 0.0f)},
    {256, 0, TRUE, Box2f(0.0f, 0.0f, 0.0f, 0.0f)},
  };
  // Without a text the limits are 300 high and 600 wide, 0.6 of the port each way. The box is
  // centred, as in (1000 - 300) / 2 = 350 for the left edge of the square picture.
  for (const SCase &c : aCases) {
    const Box2f box = stsGetPictureBox(1000, 500, 1000, 500, c.pixPictureW, c.pixPictureH, c.bText);
    EXPECT_FLOAT_EQ(box.x0, c.boxExpected.x0) << c.pixPictureW << " " << c.bText;
    EXPECT_FLOAT_EQ(box.y0, c.boxExpected.y0);
    EXPECT_FLOAT_EQ(box.x1, c.boxExpected.x1);
    EXPECT_FLOAT_EQ(box.y1, c.boxExpected.y1);
  }
  // The text begins at y 166, where the picture's box ends, with 50 left free on either side.
  const Box2f boxText = stsGetTextBox(1000, 500, 1000, 500, TRUE);
  EXPECT_FLOAT_EQ(boxText.x0, 50.0f);
  EXPECT_FLOAT_EQ(boxText.y0, 166.0f);
  EXPECT_FLOAT_EQ(boxText.x1, 950.0f);
  EXPECT_FLOAT_EQ(boxText.y1, 499.0f);
}

TEST_F(ShowTextState, APageWithoutTextOrPictureKeepsItsFadesAndItsQueries) {
  CShowTextState *psts = StartPage(1);
  ASSERT_NE(psts, nullptr);
  // Neither a text nor a picture was given, so there is nothing to wait for.
  EXPECT_FALSE(psts->IsLoading());
  EXPECT_EQ(psts->sts_colBackground, 0xFF000000UL);
  EXPECT_EQ(psts->sts_fiFont.fi_fShadowDistance, 0.0f);
  EXPECT_FLOAT_EQ(psts->sts_fiFont.fi_fScale, 0.4f);
  EXPECT_FALSE(psts->WantsMousePointer());
  EXPECT_FALSE(psts->AllowsInputCapture());
  EXPECT_FALSE(psts->AllowsNotifications());
  EXPECT_TRUE(psts->GetFrameResult());
  EXPECT_EQ(psts->GetReleaseLevel(), 0);
  // Drawing without a device does nothing.
  psts->Render(nullptr);
  EXPECT_FLOAT_EQ(psts->GetVisibility(2.0f), 1.0f);
}

TEST_F(ShowTextState, WithoutARunningGameNothingIsQueued) {
  // Without an instance there is no queue to add to. The call must report once and return. The
  // instance is set again before the test ends, and its queue is still empty.
  prjSetProjectInstance(nullptr);
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  prjQueueSplashScreen(3.0f, 0.8f, 0, 0, 1, nullptr, nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  prjSetProjectInstance(if_ppi);
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
}

}  // namespace
