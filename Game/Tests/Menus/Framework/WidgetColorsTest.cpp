// The focus pulse and the colour a widget's text or image takes from its
// scheme, its state and its pulse, on the real-time clock the test sets.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include <cmath>
#include <cstddef>

using namespace wts;

namespace {

constexpr COLOR WCT_BASE = 0xFF204060UL, WCT_HIGHLIGHT = 0xFFE0C0A0UL, WCT_GLOW = 0xFF00FF00UL;

class WidgetColors : public WidgetFixture {
protected:
  CWidget *wc_pwidRoot = nullptr;
  CWidget *wc_pwidButton = nullptr;
  void SetUp() override {
    WidgetFixture::SetUp();
    wc_pwidRoot = NewWidget(nullptr, WTS_FULL, "Root");
    wc_pwidButton = NewWidget(wc_pwidRoot, Box2f(10, 10, 100, 40), "Button");
    wc_pwidButton->SetFocusable(TRUE);
    CWidgetColorScheme wcs;
    wcs.wcs_colDefaultBase = WCT_BASE;
    wcs.wcs_colDefaultHighlight = WCT_HIGHLIGHT;
    wcs.wcs_colDefaultGlow = WCT_GLOW;
    wcs.wcs_colDisabledBase = 0xFF101010UL;
    wcs.wcs_colMarkedBase = 0xFF303030UL;
    wc_pwidButton->SetColorScheme(wcs);
  }
  void TearDown() override {
    delete wc_pwidRoot;
    WidgetFixture::TearDown();
  }
  static FLOAT Pulse(DOUBLE dSeconds, FLOAT fFrequency) {
    DOUBLE dAngle = std::fmod(dSeconds * 6.283185307179586 * fFrequency, 6.283185307179586);
    return (FLOAT)(0.5 - 0.5 * std::cos(dAngle));
  }
};

TEST(WidgetColorScheme, ANewSchemeIsGreenRedAndBlueInMemberOrder) {
  const CWidgetColorScheme wcs;
  const COLOR acol[] = {wcs.wcs_colDefaultBase,  wcs.wcs_colDefaultHighlight,  wcs.wcs_colDefaultGlow,
                        wcs.wcs_colDisabledBase, wcs.wcs_colDisabledHighlight, wcs.wcs_colDisabledGlow,
                        wcs.wcs_colMarkedBase,   wcs.wcs_colMarkedHighlight,   wcs.wcs_colMarkedGlow};
  const COLOR acolExpected[] = {0xFF00BF00UL, 0xFF00FF00UL, 0xFF3FFF3FUL, 0xFFBF0000UL, 0xFFFF0000UL,
                                0xFFFF3F3FUL, 0xFF0000BFUL, 0xFF0000FFUL, 0xFF3F3FFFUL};
  for (INDEX i = 0; i < 9; i++) EXPECT_EQ(acol[i], acolExpected[i]) << i;
  // The members lie in that order, nine packed colours.
  EXPECT_EQ(sizeof(CWidgetColorScheme), 9 * sizeof(COLOR));
  EXPECT_EQ(offsetof(CWidgetColorScheme, wcs_colDisabledBase), 3 * sizeof(COLOR));
  EXPECT_EQ(offsetof(CWidgetColorScheme, wcs_colMarkedBase), 6 * sizeof(COLOR));
  EXPECT_EQ(offsetof(CWidgetColorScheme, wcs_colMarkedGlow), 8 * sizeof(COLOR));
}

TEST_F(WidgetColors, AFocusedWidgetPulsesAtTheFrequencyFromItsTimestamp) {
  const Time tmStamp = wts_tmNow;
  wc_pwidButton->wid_tmFocusStateTimestamp = tmStamp;
  wc_pwidButton->wid_wsStates |= WS_FOCUSED;
  for (const DOUBLE dT : {0.0, 0.1, 0.375, 0.74, 1.5, 10.2, 600.3}) {
    SetSecondsAfter(tmStamp, dT);
    const FLOAT fPulse = Pulse(dT, 1.3333f);
    EXPECT_NEAR(wc_pwidButton->GetPulseIntensity(), fPulse, 1e-4f) << dT;
    EXPECT_NEAR(wc_pwidButton->GetPulseIntensity(TRUE), 0.5f + 0.5f * fPulse, 1e-4f) << dT;
    // Base to highlight by the pulse; black to glow in the glow pass.
    const INDEX iFactor = (INDEX)std::lround(wc_pwidButton->GetPulseIntensity() * 255.0f);
    EXPECT_EQ(wc_pwidButton->GetCurrentColor(), colLerp(WCT_BASE, WCT_HIGHLIGHT, iFactor)) << dT;
    const INDEX iGlow = (INDEX)std::lround(wc_pwidButton->GetPulseIntensity(TRUE) * 255.0f);
    EXPECT_EQ(wc_pwidButton->GetCurrentColor(TRUE), colLerp(0xFF000000UL, WCT_GLOW, iGlow)) << dT;
  }
  // Full at half a period, nothing at a whole one.
  SetSecondsAfter(tmStamp, 0.5 / 1.3333);
  EXPECT_NEAR(wc_pwidButton->GetPulseIntensity(), 1.0f, 1e-4f);
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), WCT_HIGHLIGHT);
  // Another frequency.
  men_fPulseFrequency = 2.0f;
  SetSecondsAfter(tmStamp, 0.25);
  EXPECT_NEAR(wc_pwidButton->GetPulseIntensity(), 1.0f, 1e-4f);
}

TEST_F(WidgetColors, AWidgetThatLostTheFocusFadesOutUntilItsTimestamp) {
  // The timestamp ahead by a quarter period: three quarters of the way
  // down from full.
  const Time tmNow = wts_tmNow;
  SetSecondsAfter(tmNow, 0.25 / 1.3333);
  wc_pwidButton->wid_tmFocusStateTimestamp = wts_tmNow;
  wts_tmNow = tmNow;
  EXPECT_NEAR(wc_pwidButton->GetPulseIntensity(), 0.5f, 1e-4f);
  // Reached and past: nothing.
  SetSecondsAfter(tmNow, 0.25 / 1.3333);
  EXPECT_NEAR(wc_pwidButton->GetPulseIntensity(), 0.0f, 1e-4f);
  SetSecondsAfter(tmNow, 3.0);
  EXPECT_EQ(wc_pwidButton->GetPulseIntensity(), 0.0f);
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), WCT_BASE);
}

TEST_F(WidgetColors, AFlashingWidgetBlinksTwiceAtTheStartOfEveryThreeSecondsAfterFive) {
  const Time tmStamp = wts_tmNow;
  wc_pwidButton->wid_tmFocusStateTimestamp = tmStamp;
  wc_pwidButton->wid_wsStates |= WS_FLASHING;
  const struct {
    DOUBLE dT;
    BOOL bOff;
  } acases[] = {
    {0.1, FALSE}, {4.9, FALSE}, {5.1, TRUE},  {5.3, FALSE}, {5.6, TRUE},  {5.8, FALSE},
    {7.9, FALSE}, {8.05, TRUE}, {8.3, FALSE}, {8.6, TRUE},  {9.0, FALSE}, {62.2, TRUE},
  };
  for (const auto &c : acases) {
    SetSecondsAfter(tmStamp, c.dT);
    EXPECT_EQ(wc_pwidButton->GetCurrentColor(), c.bOff ? 0UL : WCT_BASE) << c.dT;
  }
  // Neither a focused nor a grayed one blinks.
  SetSecondsAfter(tmStamp, 5.1);
  wc_pwidButton->Gray();
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), 0xFF101010UL);
  wc_pwidButton->Ungray();
  wc_pwidButton->wid_wsStates |= WS_FOCUSED;
  EXPECT_NE(wc_pwidButton->GetCurrentColor(), 0UL);
}

TEST_F(WidgetColors, ThePartsOfAFocusableWidgetTakeItsPulseAndTheRestTheirHighlightOrBase) {
  CWidget *pwidLabel = NewWidget(wc_pwidButton, WTS_FULL, "Label");
  CWidgetColorScheme wcsLabel;
  wcsLabel.wcs_colDefaultBase = 0xFF111111UL;
  wcsLabel.wcs_colDefaultHighlight = 0xFF999999UL;
  pwidLabel->SetColorScheme(wcsLabel);
  const Time tmStamp = wts_tmNow;
  wc_pwidButton->wid_tmFocusStateTimestamp = tmStamp;
  wc_pwidButton->wid_wsStates |= WS_FOCUSED;
  SetSecondsAfter(tmStamp, 0.5 / 1.3333);
  // The label's own colours, at the button's full pulse.
  EXPECT_EQ(pwidLabel->GetCurrentColor(), 0xFF999999UL);
  SetSecondsAfter(tmStamp, 1.0 / 1.3333);
  EXPECT_EQ(pwidLabel->GetCurrentColor(), 0xFF111111UL);
  // A hidden button gives the label no pulse: its base, or its highlight
  // while it has reasons for one.
  SetSecondsAfter(tmStamp, 0.5 / 1.3333);
  wc_pwidButton->Hide();
  EXPECT_EQ(pwidLabel->GetCurrentColor(), 0xFF111111UL);
  pwidLabel->wid_iHighlightCounter = 1;
  EXPECT_EQ(pwidLabel->GetCurrentColor(), 0xFF999999UL);
  EXPECT_EQ(pwidLabel->GetCurrentColor(TRUE), wcsLabel.wcs_colDefaultGlow);
  // Off the top screen nothing pulses: the button's base or highlight.
  wc_pwidButton->Show();
  CMenuScreen *pmsAbove = new CMenuScreen;
  MakeTop(pmsAbove);
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), WCT_BASE);
  wc_pwidButton->wid_iHighlightCounter = 2;
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), WCT_HIGHLIGHT);
  menGetScreenStack().mss_pmsTop = pmsAbove->ms_pmsBelow;
  pmsAbove->ms_pmsBelow = nullptr;
  delete pmsAbove;
  // Marked and grayed take their own triples.
  wc_pwidButton->wid_iHighlightCounter = 0;
  wc_pwidButton->wid_wsStates &= ~(ULONG)WS_FOCUSED;
  SetSecondsAfter(tmStamp, 10.0);
  wc_pwidButton->wid_wsStates |= WS_MARKED;
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), 0xFF303030UL);
  wc_pwidButton->Gray();
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), 0xFF101010UL);
}

// Every reason for the highlight adds one and takes its one away again:
// two on and one off leave one, and a widget that does not pulse shows its
// highlight.
TEST_F(WidgetColors, HighlightReasonsAddUp) {
  wc_pwidButton->SetFocusable(FALSE);
  const INDEX iWas = wc_pwidButton->wid_iHighlightCounter;
  ASSERT_EQ(wc_pwidButton->GetCurrentColor(), WCT_BASE);
  wc_pwidButton->ChangeHighlight(TRUE);
  wc_pwidButton->ChangeHighlight(TRUE);
  wc_pwidButton->ChangeHighlight(FALSE);
  EXPECT_EQ(wc_pwidButton->wid_iHighlightCounter, iWas + 1);
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), WCT_HIGHLIGHT);
  wc_pwidButton->ChangeHighlight(FALSE);
  EXPECT_EQ(wc_pwidButton->GetCurrentColor(), WCT_BASE);
}

}  // namespace
