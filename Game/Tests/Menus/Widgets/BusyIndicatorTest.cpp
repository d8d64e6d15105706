// The busy indicator follows its screen's busy counter: nothing for a wait
// shorter than its appear delay, then the spinner and the label fade in
// together, and out once the screen is no longer busy, hidden when faded.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Widgets/Images/BusyIndicator.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"

using namespace wts;

namespace {

// The fixture drives the indicator by layouts alone: LayOutAt sets the screen's busy counter and
// the test's clock, and the layout then lets the indicator update its fader. The tests read the
// result from the colours' alpha and from the visibility of the two parts.
class BusyIndicator : public WidgetFixture {
protected:
  Time bi_tmStart;
  CWidget *bi_pwidRoot = nullptr;
  CBusyIndicator *bi_pbi = nullptr;

  void SetUp() override {
    WidgetFixture::SetUp();
    // The start is kept because the tests move the clock; all their times count from it.
    bi_tmStart = Now();
    bi_pwidRoot = NewWidget<CHolderWidget>(nullptr, WTS_FULL, "Root");
    bi_pbi = widNewBusyIndicator(bi_pwidRoot, Box2f(20, 400, 320, 430));
  }
  void TearDown() override {
    // The indicator hangs under the root and goes with it, so it is not deleted by itself.
    delete bi_pwidRoot;
    wts_tmNow = bi_tmStart;
    WidgetFixture::TearDown();
  }
  // The screen's counter, then a layout at the time (seconds from the
  // start).
  void LayOutAt(DOUBLE dSeconds, INDEX ctBusy) {
    // The counter and the clock must both be set before LayOut, since that is when the indicator
    // reads them.
    wf_pms->ms_ctBusyCounter = ctBusy;
    SetSecondsAfter(bi_tmStart, dSeconds);
    LayOut(bi_pwidRoot);
  }
  // The alpha is the top byte of the colour, from 0 for clear to 255 for opaque.
  ULONG Alpha(const CWidget *pwid) const { return pwid->wid_wcsColorScheme.wcs_colDefaultBase >> 24; }
  // BothShown and BothHidden are not opposites: with just one part visible both are false, so the
  // tests catch parts that don't switch together.
  BOOL BothShown(void) const { return bi_pbi->wid_ppbProgress->IsVisible() && bi_pbi->wid_plwLabel->IsVisible(); }
  BOOL BothHidden(void) const { return !bi_pbi->wid_ppbProgress->IsVisible() && !bi_pbi->wid_plwLabel->IsVisible(); }
};

TEST_F(BusyIndicator, ANewIndicatorHoldsAHiddenSpinnerAndAHiddenPleaseWaitLabel) {
  ASSERT_NE(bi_pbi->wid_ppbProgress, nullptr);
  ASSERT_NE(bi_pbi->wid_plwLabel, nullptr);
  EXPECT_EQ(bi_pbi->wid_ppbProgress->GetParent(), bi_pbi);
  EXPECT_EQ(bi_pbi->wid_plwLabel->GetParent(), bi_pbi);
  EXPECT_TRUE(BothHidden());
  EXPECT_FALSE(bi_pbi->wid_bChildrenVisible);
  // The stored text holds the key of the translation together with its default text.
  EXPECT_STREQ(bi_pbi->wid_plwLabel->wid_mtxtText.GetStoredText(), "RORUMenu.PleaseWait=Please wait...");
  EXPECT_FLOAT_EQ(bi_pbi->wid_dfFader.df_fAppearDelay, 0.05f);
  EXPECT_FLOAT_EQ(bi_pbi->wid_dfFader.df_feFade.fe_fFadeInTime, 0.1f);
  EXPECT_FLOAT_EQ(bi_pbi->wid_dfFader.df_feFade.fe_fFadeOutTime, 0.35f);
  // A plain fader takes 0.15 s to fade in, so the 0.1 s above is the indicator's own setting.
  EXPECT_FLOAT_EQ(CDelayedFader().df_feFade.fe_fFadeInTime, 0.15f);
}

TEST_F(BusyIndicator, AScreenBusyForLessThanTheDelayNeverShowsIt) {
  for (INDEX i = 0; i <= 100; i++) {
    // Layouts 0 to 4 are busy, the last at 0.04 s, and the one at 0.05 s is already idle, so the
    // wait ends just before the delay does.
    LayOutAt(i * 0.01, i * 0.01 < 0.045 ? 1 : 0);
    ASSERT_TRUE(BothHidden()) << i;
    ASSERT_EQ(Alpha(bi_pbi->wid_ppbProgress), 0u) << i;
  }
  EXPECT_FALSE(bi_pbi->wid_bChildrenVisible);
  // The start planned for 0.05 s has to be cleared, or the indicator would come up after the wait
  // was over.
  EXPECT_EQ(bi_pbi->wid_dfFader.df_tmStart, TIME_NEVER);
}

TEST_F(BusyIndicator, TheSpinnerAndTheLabelFadeTogetherAndHideWhenFaded) {
  // Busy from 0 to 0.2 s: in from 0.05 s over 0.1 s, out over 0.35 s.
  const struct {
    DOUBLE dTime;
    INDEX ctBusy;
    // At 0.1 s the fade in is (0.1 - 0.05) / 0.1 = half done, and 127.5 is cut to 127. Idle from
    // 0.2 s, it is half out at 0.2 + 0.175 = 0.375 s and gone at 0.55 s. At a value of 0 the parts
    // are hidden, not just clear.
    ULONG ulAlpha;
    BOOL bShown;
  } acases[] = {
    {0.0, 1, 0, FALSE},    {0.05, 1, 0, FALSE},  {0.1, 1, 127, TRUE}, {0.15, 1, 255, TRUE},
    {0.2, 0, 255, TRUE},   {0.375, 0, 127, TRUE}, {0.55, 0, 0, FALSE}, {0.6, 0, 0, FALSE},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.dTime << " s");
    LayOutAt(c.dTime, c.ctBusy);
    EXPECT_EQ(Alpha(bi_pbi->wid_ppbProgress), c.ulAlpha);
    EXPECT_EQ(Alpha(bi_pbi->wid_plwLabel), c.ulAlpha);
    EXPECT_EQ(c.bShown ? BothShown() : BothHidden(), TRUE);
    EXPECT_EQ(bi_pbi->wid_bChildrenVisible, c.bShown);
  }
  // Faded out, the start is cleared: busy again, it waits its delay anew.
  EXPECT_EQ(bi_pbi->wid_dfFader.df_tmStart, TIME_NEVER);
  // Busy from 0.62 s it is due at 0.67 s: still hidden at 0.66 s and half faded in at 0.72 s.
  LayOutAt(0.62, 1);
  LayOutAt(0.66, 1);
  EXPECT_TRUE(BothHidden());
  LayOutAt(0.72, 1);
  EXPECT_TRUE(BothShown());
}

TEST_F(BusyIndicator, ShownAgainTheSpinnerStartsAtAngleZero) {
  LayOutAt(0.0, 1);
  LayOutAt(0.06, 1);
  // The rotation counts from the layout that first shows the spinner, at 0.06 s, and not from the
  // start of the wait or the end of the delay.
  EXPECT_EQ(bi_pbi->wid_ppbProgress->wid_ipb.ipb_tmRotationStartTime, Now());
  EXPECT_EQ(bi_pbi->wid_ppbProgress->wid_ipb.GetAngle(Now()), 0.0f);
  // While it stays shown the rotation goes on.
  LayOutAt(0.5, 1);
  // The clock is turned back without a layout, so that Now() is again the time of the first
  // showing. The layout at 0.5 s must not have moved the start.
  SetSecondsAfter(bi_tmStart, 0.06);
  EXPECT_EQ(bi_pbi->wid_ppbProgress->wid_ipb.ipb_tmRotationStartTime, Now());
}

TEST_F(BusyIndicator, ACounterBelowZeroCountsAsNotBusy) {
  for (INDEX ctBusy : {-1, -5, 0}) {
    LayOutAt(0.5, ctBusy);
    EXPECT_FALSE(bi_pbi->wid_dfFader.df_bActive) << ctBusy;
    EXPECT_TRUE(BothHidden()) << ctBusy;
  }
  // The fader is active as soon as the screen is busy, although the delay still keeps the parts
  // hidden.
  LayOutAt(0.5, 2);
  EXPECT_TRUE(bi_pbi->wid_dfFader.df_bActive);
  // Without a screen the fader keeps its state.
  bi_pbi->SetMenuScreen(nullptr);
  // The counter is 0 now, which would switch the fader off if the indicator could still reach its
  // screen.
  LayOutAt(0.6, 0);
  EXPECT_TRUE(bi_pbi->wid_dfFader.df_bActive);
  bi_pbi->SetMenuScreen(wf_pms);
}

TEST_F(BusyIndicator, TheSpinnerKeepsAFourToThreeBoxWithTheLabelBesideIt) {
  for (FLOAT fScale : {1.0f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "scale " << fScale);
    men_fScaleOverride = fScale;
    // The indicator turns busy at this first layout, so its parts are still hidden, but they get
    // their boxes all the same.
    LayOutAt(0.2, 1);
    // The indicator is 30 high and 300 wide before scaling. At scale 1 the spinner is 40 x 30 and
    // the label runs from 40 to 300; at scale 2 they are 80 x 60 and 80 to 600. The boxes count
    // from the indicator's own corner.
    const SLONG slHeight = (SLONG)(30 * fScale);
    EXPECT_EQ(bi_pbi->wid_ppbProgress->wid_boxAbsolute, Box2l(0, 0, slHeight * 4 / 3, slHeight));
    EXPECT_EQ(bi_pbi->wid_plwLabel->wid_boxAbsolute, Box2l(slHeight * 4 / 3, 0, (SLONG)(300 * fScale), slHeight));
  }
}

TEST_F(BusyIndicator, TheFaderSwitchesOnAfterItsDelayAndOffCancelsAStartToCome) {
  CDelayedFader df;
  df.df_fAppearDelay = 0.05f;
  const Time tm0 = bi_tmStart;
  auto At = [&](DOUBLE d) { return Time{tm0.value + (SQUAD)(d * (DOUBLE)TIM_ONESECOND)}; };
  EXPECT_EQ(df.GetValue(At(0)), 0.0f);
  df.SetActive(TRUE, At(0));
  // Made with the fader's float delay and not with At(0.05), as the two could round to different
  // ticks and the comparison is exact.
  const Time tmAppear = At(0) + timFromSeconds(0.05f);
  EXPECT_EQ(df.df_tmStart, tmAppear);
  EXPECT_EQ(df.df_tmStop, TIME_NEVER);
  // Unchanged state does nothing.
  df.SetActive(TRUE, At(0.02));
  // A second switch on at 0.02 s must not push the start on to 0.07 s, or repeated busy layouts
  // would put it off for ever.
  EXPECT_EQ(df.df_tmStart, tmAppear);
  EXPECT_EQ(df.GetValue(At(0.04)), 0.0f);
  // With the default fade in of 0.15 s the half is reached at 0.05 + 0.075 = 0.125 s.
  EXPECT_NEAR(df.GetValue(At(0.125)), 0.5f, 1e-3f);
  df.SetActive(FALSE, At(0.3));
  EXPECT_EQ(df.df_tmStop, At(0.3));
  EXPECT_EQ(df.df_tmStart, tmAppear);
  // The fade out takes 0.35 s, so half of it is over at 0.3 + 0.175 = 0.475 s.
  EXPECT_NEAR(df.GetValue(At(0.475)), 0.5f, 1e-3f);
  // Asking for the value also changes the fader: once it has faded out, this call clears the start
  // that is checked next.
  EXPECT_EQ(df.GetValue(At(0.7)), 0.0f);
  EXPECT_EQ(df.df_tmStart, TIME_NEVER);
  // Off before it appeared: no start, nothing ever shows.
  df.SetActive(TRUE, At(1.0));
  df.SetActive(FALSE, At(1.03));
  // The start was due at 1.05 s, so switching off at 1.03 s takes it back, and no fade out
  // follows.
  EXPECT_EQ(df.df_tmStart, TIME_NEVER);
  for (DOUBLE d : {1.05, 1.1, 1.3}) EXPECT_EQ(df.GetValue(At(d)), 0.0f) << d;
}

}  // namespace
