// The tooltip line: the focused (or marked) widget's tooltip, else the
// screen's own; the crawl starts over only for another text.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Frame/TooltipWidget.h"
#include <string>

using namespace wds;

namespace {

// The fixture hangs four buttons and a tooltip line under one root. A test changes the focus, the
// mark or the clock, then lays the tree out or draws it; only after that does the tooltip line
// show its new text, target and crawl start. The clock is a global shared with other tests, so it
// is saved when the fixture is constructed and put back in TearDown.
class TooltipWidget : public WidgetDrawingFixture {
protected:
  CWidget *tt_pwidRoot = nullptr;
  Time tt_tmNowWas = wts::wts_tmNow;
  CTooltipWidget *tt_ptw = nullptr;
  CWidget *tt_apwid[4] = {};

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    tt_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
    // Two widgets with the same tooltip, one with another, one with none.
    const char *astrTips[] = {"Same", "Same", "Other", nullptr};
    for (INDEX i = 0; i < 4; i++) {
      tt_apwid[i] = NewWidget(tt_pwidRoot, Box2f(0, 40.0f * i, 100, 40.0f * i + 30), "Button");
      tt_apwid[i]->wid_wsStates |= WS_FOCUSABLE | WS_MARKABLE;
      if (astrTips[i] != nullptr) tt_apwid[i]->SetTooltip(astrTips[i]);
    }
    tt_ptw = NewWidget<CTooltipWidget>(tt_pwidRoot, Box2f(0, 440, 640, 470), "Tooltip");
    tt_ptw->SetFontTemplate(IDENT(WDS_FONT));
    tt_ptw->SetFontSize(10.0f);
    wf_pms->SetTooltipDescription("The screen's own");
  }
  // The focus and the mark are cleared while the buttons still exist, so neither refers to a
  // widget of the deleted tree.
  void TearDown() override {
    wf_pms->SetFocusedWidget(nullptr, FALSE);
    wf_pms->MarkWidgetInGroup(nullptr, IDENT("WidgetGroup.Default"));
    delete tt_pwidRoot;
    wts::wts_tmNow = tt_tmNowWas;
    WidgetDrawingFixture::TearDown();
  }
  // Seconds count from the given time, not from the current clock, so successive calls do not add
  // up.
  void LayOutAt(const Time &tm, DOUBLE dSeconds) {
    wts::SetSecondsAfter(tm, dSeconds);
    LayOut(tt_pwidRoot);
  }
};

TEST_F(TooltipWidget, MovingTheFocusBetweenWidgetsWithTheSameTooltipGoesOnCrawling) {
  EXPECT_FALSE(tt_ptw->IsFocusable());
  EXPECT_FALSE(tt_ptw->wid_bSmoothStep);
  EXPECT_EQ(tt_ptw->wid_pwidTarget, nullptr);
  const Time tmStart = wts::wts_tmNow;
  // Nothing focused: the screen's tooltip.
  LayOutAt(tmStart, 0);
  EXPECT_STREQ(tt_ptw->wid_strText, "The screen's own");
  const struct {
    INDEX iFocused;  // -1 for none
    const char *strText;
    DOUBLE dRestartedAt;  // seconds; -1 when the crawl went on
  } acases[] = {
    {0, "Same", 1}, {1, "Same", -1}, {2, "Other", 3}, {0, "Same", 4}, {3, "", 5}, {-1, "The screen's own", 6},
    {-1, "The screen's own", -1},
  };
  Time tmRestart = wts::wts_tmNow;
  for (size_t i = 0; i < std::size(acases); i++) {
    const auto &c = acases[i];
    SCOPED_TRACE(i);
    wf_pms->SetFocusedWidget(c.iFocused >= 0 ? tt_apwid[c.iFocused] : nullptr, FALSE);
    LayOutAt(tmStart, (DOUBLE)(i + 1));
    EXPECT_STREQ(tt_ptw->wid_strText, c.strText);
    EXPECT_EQ(tt_ptw->wid_pwidTarget, c.iFocused >= 0 ? tt_apwid[c.iFocused] : nullptr);
    // The stored start lies two seconds after the layout that changed the text: row 2, laid out at
    // 3, expects 5. Only the sign of dRestartedAt is read.
    if (c.dRestartedAt >= 0) tmRestart = timAddTime(wts::wts_tmNow, 2.0f);
    EXPECT_EQ(tt_ptw->wid_tmScrollingStartTime.value, tmRestart.value);
  }
}

TEST_F(TooltipWidget, TheMarkTriggerFollowsTheMarkedWidgetOfTheDefaultGroup) {
  tt_ptw->wid_tceTrigger = TCE_MARK_EVENT;
  // The focused button says "Other", so a line that still followed the focus would fail both text
  // checks.
  wf_pms->SetFocusedWidget(tt_apwid[2], FALSE);
  wf_pms->MarkWidgetInGroup(tt_apwid[0], IDENT("WidgetGroup.Default"));
  LayOut(tt_pwidRoot);
  EXPECT_STREQ(tt_ptw->wid_strText, "Same");
  EXPECT_EQ(tt_ptw->wid_pwidTarget, tt_apwid[0]);
  wf_pms->MarkWidgetInGroup(nullptr, IDENT("WidgetGroup.Default"));
  LayOut(tt_pwidRoot);
  EXPECT_STREQ(tt_ptw->wid_strText, "The screen's own");
}

TEST_F(TooltipWidget, ALongTooltipCrawlsInItsLine) {
  // Ten lines of 60 letters, 100 pixels high, in a line 30 high.
  std::string strTip;
  for (INDEX i = 0; i < 10; i++) strTip += std::string(60, 'A') + " ";
  tt_apwid[3]->SetTooltip(strTip.c_str());
  wf_pms->SetFocusedWidget(tt_apwid[3], FALSE);
  CWidgetColorScheme wcs;
  wcs.SetAll(0xFFFFFFFFUL);
  tt_ptw->SetColorScheme(wcs);
  const Time tmStart = wts::wts_tmNow;
  // The top of the text (not of its black shadow) on the canvas.
  auto Top = [&](DOUBLE dSeconds) {
    wts::SetSecondsAfter(tmStart, dSeconds);
    Draw(tt_pwidRoot);
    FLOAT fTop = 1e9f;
    for (const SDrawnQuad &dq : Glyphs()) {
      // The mask drops alpha, leaving black shadow glyphs at zero. Quads start half a pixel early:
      // 439.5 counts as 440.
      if ((dq.dq_col & 0x00FFFFFFUL) != 0) fTop = std::min(fTop, dq.OnCanvas().y0 + 0.5f);
    }
    return fTop;
  };
  EXPECT_FLOAT_EQ(Top(0), 440.0f);
  EXPECT_FLOAT_EQ(Top(2), 440.0f);
  // After two seconds at rest the text rises 5 pixels a second.
  EXPECT_FLOAT_EQ(Top(3), 435.0f);
  EXPECT_FLOAT_EQ(Top(4), 430.0f);
}

}  // namespace
