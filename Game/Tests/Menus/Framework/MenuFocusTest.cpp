// The focus and the marks of a screen: their counters and bits, the pulse
// that stays continuous when the focus leaves, the default focus and the
// focus under a point.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include <cmath>

using namespace wts;
using namespace mit;

namespace {

class MenuFocus : public WidgetFixture {
protected:
  CKeptMenuInput mf_kmi;
  std::vector<std::string> mf_astrHeard;
  CWidget *mf_pwidRoot = nullptr;

  void SetUp() override {
    WidgetFixture::SetUp();
    wf_pms->CreateRootWidget();
    mf_pwidRoot = wf_pms->ms_pwidRoot;
  }
  CInputWidget *Add(CWidget *pwidParent, const Box2f &box, const char *strName, ULONG ulStates = WS_FOCUSABLE) {
    return NewInputWidget(pwidParent != nullptr ? pwidParent : mf_pwidRoot, box, strName, ulStates, &mf_astrHeard);
  }
  void LayOutScreen(void) { wf_pms->LayoutRoot(); }
};

TEST_F(MenuFocus, FocusMovesItsBitAndCountersAndClearsAMouseTargetElsewhere) {
  CInputWidget *pwidA = Add(nullptr, Box2f(0, 0, 10, 10), "A");
  CInputWidget *pwidB = Add(nullptr, Box2f(0, 20, 10, 30), "B");
  wf_pms->ms_hwidMouseTarget = pwidA;
  wf_pms->SetFocusedWidget(pwidA, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidA);
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), pwidA);
  EXPECT_TRUE(pwidA->wid_wsStates & WS_FOCUSED);
  EXPECT_EQ(pwidA->wid_iGlowCounter, 1);
  EXPECT_EQ(pwidA->wid_iHighlightCounter, 1);
  // Focusing it again changes nothing.
  wf_pms->SetFocusedWidget(pwidA, FALSE);
  EXPECT_EQ(pwidA->wid_iGlowCounter, 1);

  wf_pms->SetFocusedWidget(pwidB, FALSE);
  EXPECT_FALSE(pwidA->wid_wsStates & WS_FOCUSED);
  EXPECT_EQ(pwidA->wid_iGlowCounter, 0);
  EXPECT_EQ(pwidA->wid_iHighlightCounter, 0);
  EXPECT_EQ(pwidB->wid_iHighlightCounter, 1);
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  wf_pms->SetFocusedWidget(nullptr, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), nullptr);
  EXPECT_EQ(pwidB->wid_iGlowCounter, 0);

  // A deleted focused widget is simply no longer focused.
  wf_pms->SetFocusedWidget(pwidA, FALSE);
  delete pwidA;
  EXPECT_EQ(wf_pms->GetFocusedWidget(), nullptr);
  wf_pms->SetFocusedWidget(pwidB, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidB);
}

TEST_F(MenuFocus, AWidgetLosingTheFocusContinuesItsPulseFromTheMirroredPhase) {
  CInputWidget *pwidA = Add(nullptr, Box2f(0, 0, 10, 10), "A");
  CInputWidget *pwidB = Add(nullptr, Box2f(0, 20, 10, 30), "B");
  men_fPulseFrequency = 1.3333f;
  const DOUBLE dF = men_fPulseFrequency;
  // Seconds after gaining the focus; a gained widget starts half a pulse in.
  for (DOUBLE dHeld : {0.0, 0.1, 0.2, 0.3, 0.55, 0.9, 2.4}) {
    wf_pms->SetFocusedWidget(nullptr, FALSE);
    const Time tmGained = Now();
    wf_pms->SetFocusedWidget(pwidA, FALSE);
    EXPECT_EQ(pwidA->wid_tmFocusStateTimestamp.value,
              tmGained.value - (SQUAD)std::llround(0.5 / dF * (DOUBLE)TIM_ONESECOND));
    EXPECT_NEAR(pwidA->GetPulseIntensity(), 1.0f, 1e-4f);

    SetSecondsAfter(tmGained, dHeld);
    const FLOAT fBefore = pwidA->GetPulseIntensity();
    const DOUBLE dCycles = (dHeld + 0.5 / dF) * dF;
    const DOUBLE f = dCycles - std::floor(dCycles);
    const DOUBLE d = (f > 0.5 ? 1.0 - f : f) / dF;
    wf_pms->SetFocusedWidget(pwidB, FALSE);
    EXPECT_NEAR((DOUBLE)(pwidA->wid_tmFocusStateTimestamp - Now()).value / (DOUBLE)TIM_ONESECOND, d, 1e-6)
      << dHeld;
    // The intensity runs on from where it was and falls to 0 at the
    // timestamp.
    EXPECT_NEAR(pwidA->GetPulseIntensity(), fBefore, 1e-3f) << dHeld;
    SetSecondsAfter(Now(), d);
    EXPECT_NEAR(pwidA->GetPulseIntensity(), 0.0f, 1e-3f) << dHeld;
  }
  // A frequency that is no positive number keeps the timestamps at now.
  for (FLOAT fBad : {0.0f, -1.0f, NAN}) {
    men_fPulseFrequency = fBad;
    wf_pms->SetFocusedWidget(pwidA, FALSE);
    EXPECT_EQ(pwidA->wid_tmFocusStateTimestamp, Now());
    wf_pms->SetFocusedWidget(pwidB, FALSE);
    EXPECT_EQ(pwidA->wid_tmFocusStateTimestamp, Now());
  }
}

TEST_F(MenuFocus, MarksAreOnePerGroupAndFollowTheFocusOnlyForKeysAndPads) {
  CInputWidget *pwidA = Add(nullptr, Box2f(0, 0, 10, 10), "A", WS_FOCUSABLE | WS_MARKABLE);
  CInputWidget *pwidB = Add(nullptr, Box2f(0, 20, 10, 30), "B", WS_FOCUSABLE | WS_MARKABLE);
  CInputWidget *pwidC = Add(nullptr, Box2f(0, 40, 10, 50), "C", WS_FOCUSABLE | WS_MARKABLE);
  pwidC->wid_pidPreferredMarkedGroup = IDENT("WidgetGroup.Other");
  const IDENT idDefault(MEN_DEFAULT_WIDGET_GROUP);

  menSetInputMode(MEN_INPUT_MODE_MOUSE);
  wf_pms->SetFocusedWidget(pwidA, FALSE);
  EXPECT_FALSE(pwidA->IsMarked());
  EXPECT_EQ(wf_pms->GetMarkedWidget(idDefault), nullptr);

  menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  wf_pms->SetFocusedWidget(pwidB, FALSE);
  EXPECT_EQ(wf_pms->GetMarkedWidget(idDefault), pwidB);
  EXPECT_TRUE(pwidB->IsMarked());
  // Focus and mark: two reasons to glow.
  EXPECT_EQ(pwidB->wid_iGlowCounter, 2);
  menSetInputMode(MEN_INPUT_MODE_GAMEPAD);
  wf_pms->SetFocusedWidget(pwidA, FALSE);
  EXPECT_EQ(wf_pms->GetMarkedWidget(idDefault), pwidA);
  EXPECT_FALSE(pwidB->IsMarked());
  EXPECT_EQ(pwidB->wid_iGlowCounter, 0);
  // Another group keeps its own mark.
  wf_pms->SetFocusedWidget(pwidC, FALSE);
  EXPECT_EQ(wf_pms->GetMarkedWidget(IDENT("WidgetGroup.Other")), pwidC);
  EXPECT_EQ(wf_pms->GetMarkedWidget(idDefault), pwidA);
  EXPECT_EQ(wf_pms->ms_amwMarkedWidgets.Count(), 2);
  // A grayed widget is not markable.
  wf_pms->SetFocusedWidget(nullptr, FALSE);
  pwidB->Gray();
  wf_pms->SetFocusedWidget(pwidB, FALSE);
  EXPECT_EQ(wf_pms->GetMarkedWidget(idDefault), pwidA);
  // Marking null empties the group's entry; unknown groups and gone
  // widgets read as none.
  wf_pms->MarkWidgetInGroup(nullptr, idDefault);
  EXPECT_FALSE(pwidA->IsMarked());
  EXPECT_EQ(pwidA->wid_iGlowCounter, 0);
  EXPECT_EQ(wf_pms->GetMarkedWidget(IDENT("WidgetGroup.None")), nullptr);
  delete pwidC;
  EXPECT_EQ(wf_pms->GetMarkedWidget(IDENT("WidgetGroup.Other")), nullptr);
  EXPECT_EQ(wf_pms->ms_amwMarkedWidgets.Count(), 2);
}

TEST_F(MenuFocus, TheDefaultFocusTakesTheFirstWidgetThatCanDepthFirstAndNothingForTheMouse) {
  // root: P (not focusable) with P1 (hidden) and P2; then Q.
  CInputWidget *pwidP = Add(nullptr, Box2f(0, 0, 100, 100), "P", 0);
  Add(pwidP, Box2f(0, 0, 10, 10), "P1", WS_FOCUSABLE | WS_HIDDEN);
  CInputWidget *pwidP2 = Add(pwidP, Box2f(0, 20, 10, 30), "P2");
  CInputWidget *pwidQ = Add(nullptr, Box2f(0, 200, 10, 210), "Q", WS_FOCUSABLE | WS_MARKABLE);

  menSetInputMode(MEN_INPUT_MODE_MOUSE);
  wf_pms->ApplyDefaultFocus(nullptr, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), nullptr);

  menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  wf_pms->ApplyDefaultFocus(nullptr, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidP2);
  // A focus that can take the automatic focus stays.
  wf_pms->ApplyDefaultFocus(pwidQ, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidP2);
  // One that cannot gives way: to the widget given, else to the marked one.
  pwidP2->SetAutoFocus(FALSE);
  wf_pms->ApplyDefaultFocus(pwidQ, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidQ);
  wf_pms->SetFocusedWidget(pwidP2, FALSE);
  wf_pms->ApplyDefaultFocus(nullptr, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidQ);
  // Marking without a group marks in the default one, replacing its mark,
  // and the default focus prefers that widget to the first of the tree.
  CInputWidget *pwidR = Add(nullptr, Box2f(0, 300, 10, 310), "R", WS_FOCUSABLE | WS_MARKABLE);
  wf_pms->MarkWidget(pwidR);
  EXPECT_EQ(wf_pms->GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP)), pwidR);
  EXPECT_TRUE(pwidR->IsMarked());
  EXPECT_FALSE(pwidQ->IsMarked());
  wf_pms->SetFocusedWidget(pwidP2, FALSE);
  wf_pms->ApplyDefaultFocus(nullptr, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidR);
  pwidR->Hide();
  // Nothing that can: the focus is cleared.
  wf_pms->MarkWidget(nullptr);
  EXPECT_FALSE(pwidR->IsMarked());
  pwidQ->Hide();
  wf_pms->SetFocusedWidget(pwidP2, FALSE);
  wf_pms->ApplyDefaultFocus(nullptr, FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), nullptr);
}

TEST_F(MenuFocus, UnderAPointTheDeeperAndTheLaterWidgetWins) {
  // Two overlapping siblings; the first holds a child in the part they share.
  CInputWidget *pwidA = Add(nullptr, Box2f(100, 100, 300, 300), "A");
  CInputWidget *pwidB = Add(nullptr, Box2f(200, 200, 400, 400), "B");
  CInputWidget *pwidA1 = Add(pwidA, Box2f(150, 150, 200, 200), "A1");
  CInputWidget *pwidInert = Add(nullptr, Box2f(500, 0, 600, 100), "Inert", 0);
  (void)pwidInert;
  LayOutScreen();
  struct SCase {
    Vector2l vPoint;
    CWidget *pwidFocused;
  };
  const SCase aCases[] = {
    // The later sibling where they overlap, the deeper child over it.
    {Vector2l(150, 150), pwidA},  {Vector2l(220, 220), pwidB},   {Vector2l(350, 350), pwidB},
    {Vector2l(100, 100), pwidA},  {Vector2l(290, 290), pwidA1},  {Vector2l(300, 300), pwidA1},
    {Vector2l(301, 301), pwidB},  {Vector2l(550, 50), nullptr},  {Vector2l(50, 50), nullptr},
  };
  for (const SCase &c : aCases) {
    wf_pms->FocusWidgetAt(c.vPoint, FALSE);
    EXPECT_EQ(wf_pms->GetFocusedWidget(), c.pwidFocused) << c.vPoint.x << "," << c.vPoint.y;
  }
  // Its box on the screen is the parent's origin plus its box.
  const Box2l box = widGetScreenBox(pwidA1);
  EXPECT_EQ(box.x0, 250);
  EXPECT_EQ(box.y1, 300);
  // A scrolled parent moves its children with it.
  pwidA->wid_vPhysicalOffset = Vector2f(-100, 0);
  EXPECT_EQ(widGetScreenBox(pwidA1).x0, 150);
  wf_pms->FocusWidgetAt(Vector2l(190, 260), FALSE);
  EXPECT_EQ(wf_pms->GetFocusedWidget(), pwidA1);
}

}  // namespace
