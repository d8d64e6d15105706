// The auxiliary bar: what its buttons show in each input mode, how they are
// pressed by their commands from any device, their places along the bar,
// the "Select" rule, the focus steps and the focus repair.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

using namespace frt;

namespace {

class AuxButtonHolder : public FrameFixture {
protected:
  CAuxButtonHolder *abh_pabh = nullptr;
  // A focusable, markable row beside the bar that takes the automatic focus.
  CButtonWidget *abh_pbwItem = nullptr;

  void SetUp(void) override {
    FrameFixture::SetUp();
    ff_pfts->CreateRootWidget();
    abh_pabh = widNewAuxButtonHolder(ff_pfts->ms_pwidRoot, Box2f(0, 440, 640, 480));
  }
  void AddItem(BOOL bMarkable) {
    abh_pbwItem = new CButtonWidget;
    abh_pbwItem->wid_idIdentifier = IDENT("Item");
    abh_pbwItem->SetText("Item");
    if (bMarkable) abh_pbwItem->wid_wsStates |= WS_MARKABLE;
    abh_pbwItem->SetRelativeBox(Box2f(100, 100, 300, 140));
    abh_pbwItem->SetParent(ff_pfts->ms_pwidRoot);
  }
  // The screen's widgets made: the bar joins the command handlers.
  void Built(void) {
    menPostCreateWidgets(ff_pfts->ms_pwidRoot);
    LayOut();
  }
  void LayOut(void) { ff_pfts->LayoutRoot(); }
  CButtonWidget *Button(INDEX i) { return abh_pabh->GetButton(i); }
};

TEST_F(AuxButtonHolder, EachModeShowsItsPresetAndAnEmptyLabelReadsNone) {
  // The pad's Y picture for the test, the set's own back at its end.
  struct SKeptSlot {
    Ptr<CResource> ks_presWas = menGetResourceSet().mrs_apresTextures[MTS_PAD_BUTTON_Y_FRAME];
    ~SKeptSlot() { menGetResourceSet().mrs_apresTextures[MTS_PAD_BUTTON_Y_FRAME] = ks_presWas; }
  } ks;
  Ptr<CImageMatrix> pimY = wtpFrameImage();
  menGetResourceSet().mrs_apresTextures[MTS_PAD_BUTTON_Y_FRAME] = pimY.Get();
  abh_pabh->SetButtonLabel(2, MC_F2, "", ABAA_NONE);
  // Any other preset does nothing.
  abh_pabh->SetButtonLabel(1, MC_LEFT, "Left", ABAA_NONE);
  Built();
  EXPECT_EQ(Button(1), nullptr);
  CAuxButton &ab = abh_pabh->wid_aabAuxButton[2];
  ASSERT_NE(ab.ab_pwidAuxButton, nullptr);
  EXPECT_STREQ(ab.ab_pwidAuxButton->wid_idIdentifier.GetName(), "Aux2");
  ASSERT_EQ(ab.ab_aabmdModes.Count(), 3);
  for (INDEX i = 0; i < ab.ab_aabmdModes.Count(); i++) {
    EXPECT_STREQ(ab.ab_aabmdModes[i].abmd_strLabel.ConstData(), "RORUMenu.None=None");
    EXPECT_EQ(ab.ab_aabmdModes[i].abmd_mcTrigger, MC_F2);
  }
  struct {
    const char *strMode;
    const char *strShortcut;
    BOOL bPicture;
    BOOL bKeyCap;
  } aCases[] = {
    {MEN_INPUT_MODE_KEYBOARD, "F2", FALSE, TRUE},
    {MEN_INPUT_MODE_MOUSE, "F2", FALSE, TRUE},
    {MEN_INPUT_MODE_GAMEPAD, "", TRUE, FALSE},
  };
  for (const auto &c : aCases) {
    menSetInputMode(c.strMode);
    LayOut();
    EXPECT_STREQ(ab.ab_pwidLabel->GetTitleText().ConstData(), "None") << c.strMode;
    EXPECT_STREQ(ab.ab_pwidShortcut->GetTitleText().ConstData(), c.strShortcut) << c.strMode;
    EXPECT_EQ(ab.ab_pwidShortcut->wid_pimImage.Get() == pimY.Get(), c.bPicture) << c.strMode;
    EXPECT_EQ(ab.ab_pwidShortcut->wid_pimBorder.Get() != nullptr, c.bKeyCap) << c.strMode;
    // The key cap or the picture takes a 4:3 cell of the bar's height.
    const Vector2l vShortcut = widPixelBoxSize(ab.ab_pwidShortcut->wid_boxAbsolute);
    EXPECT_NEAR(vShortcut.x, 40 * 4 / 3, 1) << c.strMode;
  }
  EXPECT_STREQ(ab.FindMode(IDENT(MEN_INPUT_MODE_KEYBOARD))->abmd_strShortcut.ConstData(), "RORUKbdMInput.F2=F2");
}

TEST_F(AuxButtonHolder, ThePadsBackPressesTheBackButtonThatIsNotFocused) {
  AddItem(TRUE);
  abh_pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  Built();
  ff_pfts->SetFocusedWidget(abh_pbwItem, FALSE);
  ASSERT_TRUE(menGetScreenStack().Contains(ff_pfts));
  menOnBoundCommandPressed(MC_BACK, FALSE);
  EXPECT_TRUE(menIsInputMode(MEN_INPUT_MODE_GAMEPAD));
  // The holder's own action closed the screen; the screen's handler did
  // not run.
  EXPECT_FALSE(menGetScreenStack().Contains(ff_pfts));
  EXPECT_EQ(ff_pfts->fts_actAux[0], 0);
}

TEST_F(AuxButtonHolder, AGrayedButtonSoundsItsErrorAndDoesNotClick) {
  abh_pabh->SetButtonLabel(1, MC_F2, "Options", ABAA_NONE);
  Built();
  menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  EXPECT_TRUE(ff_pfts->DispatchEvent(MC_F2, 0));
  EXPECT_EQ(ff_pfts->fts_actAux[1], 1);
  EXPECT_EQ(CountPlaying(ff_psndSelect.Get()), 1);
  abh_pabh->EnableButton(1, FALSE);
  EXPECT_TRUE(ff_pfts->DispatchEvent(MC_F2, 0));
  EXPECT_EQ(ff_pfts->fts_actAux[1], 1);
  EXPECT_EQ(CountPlaying(ff_psndError.Get()), 1);
  EXPECT_EQ(CountPlaying(ff_psndSelect.Get()), 1);
  // Held or with a modifier the command is not the button's.
  abh_pabh->EnableButton(1, TRUE);
  EXPECT_FALSE(abh_pabh->OnCommandPressed(MC_F2, 1));
  EXPECT_FALSE(abh_pabh->OnCommandPressed(MC_F3, 0));
  EXPECT_EQ(ff_pfts->fts_actAux[1], 1);
}

TEST_F(AuxButtonHolder, ButtonsCloseTogetherKeepOneBarHeightApart) {
  abh_pabh->wid_aabAuxButton[1].ab_fNormPosition = 0.33f;
  abh_pabh->wid_aabAuxButton[2].ab_fNormPosition = 0.34f;
  abh_pabh->SetButtonLabel(1, MC_OK, "Apply", ABAA_NONE);
  abh_pabh->SetButtonLabel(2, MC_F2, "Defaults", ABAA_NONE);
  for (const char *strMode : {MEN_INPUT_MODE_MOUSE, MEN_INPUT_MODE_GAMEPAD}) {
    menSetInputMode(strMode);
    Built();
    const Box2f box1 = Button(1)->wid_boxRelative, box2 = Button(2)->wid_boxRelative;
    EXPECT_GT(box1.x1, box1.x0) << strMode;
    EXPECT_FLOAT_EQ(box2.x0, box1.x1 + 40.0f) << strMode;
    EXPECT_GE(Button(2)->wid_boxAbsolute.x0, Button(1)->wid_boxAbsolute.x1 + 39) << strMode;
  }
}

TEST_F(AuxButtonHolder, ButtonsAtTheEndsStayWithinTheMargins) {
  abh_pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  abh_pabh->SetButtonLabel(3, MC_OK, "RORUMenu.Select=Select", ABAA_SELECT);
  AddItem(TRUE);
  Built();
  // 4 % and 96 % of 640; the left end is moved by whole units.
  EXPECT_NEAR(Button(0)->wid_boxRelative.x0, 26.0f, 0.5f);
  EXPECT_NEAR(Button(3)->wid_boxRelative.x1, 614.0f, 0.01f);
  EXPECT_FLOAT_EQ(Button(3)->wid_boxRelative.y1, 40.0f);
}

TEST_F(AuxButtonHolder, AnIndexOutsideTheBarTripsTheCodeGuardOnce) {
  dbgRearmCodeGuardSites();
  const INDEX ctWas = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) abh_pabh->SetButton(4, MC_OK, IDENT(MEN_INPUT_MODE_MOUSE), "Four", nullptr, "");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctWas + 1);
  EXPECT_EQ(abh_pabh->wid_cwidWidgets.Count(), 0);
  // A button never made cannot be grayed.
  abh_pabh->EnableButton(2, FALSE);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctWas + 2);
  EXPECT_EQ(Button(2), nullptr);
}

// The default action of a press: back closes the screen, select clicks the
// marked row when there is one, none leaves the press to the screen; an
// index past the bar or a button never made trips the code guard once.
TEST_F(AuxButtonHolder, TheDefaultActionFollowsTheButtonsAutoAction) {
  const struct {
    AuxButtonAutoAction abaa;
    BOOL bMarked;
    BOOL bClosed;
    INDEX ctItemClicks;
  } acases[] = {
    {ABAA_NONE, TRUE, FALSE, 0},
    {ABAA_SELECT, FALSE, FALSE, 0},
    {ABAA_SELECT, TRUE, FALSE, 1},
    {ABAA_BACK, TRUE, TRUE, 0},
  };
  AddItem(TRUE);
  abh_pabh->SetButtonLabel(2, MC_OK, "Go", ABAA_NONE);
  Built();
  for (const auto &c : acases) {
    SCOPED_TRACE(c.abaa * 10 + c.bMarked);
    abh_pabh->SetAutoAction(2, c.abaa);
    if (c.bMarked) ff_pfts->MarkWidgetInGroup(abh_pbwItem, IDENT(MEN_DEFAULT_WIDGET_GROUP));
    else ff_pfts->MarkWidgetInGroup(nullptr, IDENT(MEN_DEFAULT_WIDGET_GROUP));
    ASSERT_EQ(ff_pfts->GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP)), c.bMarked ? abh_pbwItem : nullptr);
    ff_pfts->fts_ctItemClicks = 0;
    abh_pabh->DoDefaultAction(2);
    EXPECT_EQ(ff_pfts->fts_ctItemClicks, c.ctItemClicks);
    EXPECT_EQ(ff_pfts->fts_actAux[2], 0);
    EXPECT_EQ(!menGetScreenStack().Contains(ff_pfts), c.bClosed);
  }
  dbgRearmCodeGuardSites();
  const INDEX ctWas = dbgGetCodeGuardReportCount();
  abh_pabh->DoDefaultAction(4);
  abh_pabh->DoDefaultAction(4);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctWas + 1);
  abh_pabh->DoDefaultAction(1);
  abh_pabh->DoDefaultAction(1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctWas + 2);
}

TEST_F(AuxButtonHolder, LeftAndRightStepRoundTheButtonsThereAre) {
  for (INDEX i : {0, 2, 3}) abh_pabh->SetButtonLabel(i, MC_OK, "Go", ABAA_NONE);
  Built();
  // The mouse mode is one where the buttons may take the focus.
  ff_pfts->SetFocusedWidget(Button(0), FALSE);
  struct {
    MenuCommand mc;
    INDEX iFocused;
  } aSteps[] = {{MC_RIGHT, 2}, {MC_RIGHT, 3}, {MC_RIGHT, 0}, {MC_LEFT, 3}, {MC_LEFT, 2}, {MC_LEFT, 0}};
  for (const auto &s : aSteps) {
    EXPECT_TRUE(ff_pfts->DispatchEvent(s.mc, 0));
    EXPECT_EQ(ff_pfts->GetFocusedWidget(), Button(s.iFocused)) << s.mc << " " << s.iFocused;
  }
  // Outside the focusable modes the bar leaves the arrows alone.
  abh_pabh->SetFocusableInMode(IDENT(MEN_INPUT_MODE_MOUSE), FALSE);
  EXPECT_EQ(abh_pabh->wid_aidFocusableModes.Count(), 0);
  EXPECT_FALSE(abh_pabh->OnCommandPressed(MC_RIGHT, 0));
  EXPECT_EQ(ff_pfts->GetFocusedWidget(), Button(0));
}

TEST_F(AuxButtonHolder, TheOnlyButtonKeepsTheFocusOnASideStep) {
  abh_pabh->SetButtonLabel(1, MC_OK, "Go", ABAA_NONE);
  Built();
  ff_pfts->SetFocusedWidget(Button(1), FALSE);
  EXPECT_TRUE(abh_pabh->OnCommandPressed(MC_LEFT, 0));
  EXPECT_EQ(ff_pfts->GetFocusedWidget(), Button(1));
}

TEST_F(AuxButtonHolder, SelectWithNothingToSelectFollowsTheInputMode) {
  abh_pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  abh_pabh->SetButtonLabel(3, MC_OK, "RORUMenu.Select=Select", ABAA_SELECT);
  Built();
  struct {
    const char *strMode;
    BOOL bBackShown;
    BOOL bSelectShown;
  } aCases[] = {
    {MEN_INPUT_MODE_MOUSE, TRUE, FALSE},
    {MEN_INPUT_MODE_KEYBOARD, FALSE, FALSE},
    {MEN_INPUT_MODE_GAMEPAD, TRUE, TRUE},
  };
  for (const auto &c : aCases) {
    menSetInputMode(c.strMode);
    LayOut();
    EXPECT_EQ(Button(0)->IsVisible(), c.bBackShown) << c.strMode;
    EXPECT_EQ(Button(3)->IsVisible(), c.bSelectShown) << c.strMode;
  }
  // With a third button the keyboard keeps "Select".
  abh_pabh->SetButtonLabel(1, MC_F2, "Options", ABAA_NONE);
  menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  LayOut();
  EXPECT_TRUE(Button(3)->IsVisible());
}

TEST_F(AuxButtonHolder, SelectClicksTheMarkedWidgetAndIsLeftAloneWhileOneCanBeMarked) {
  AddItem(TRUE);
  abh_pabh->SetButtonLabel(3, MC_OK, "RORUMenu.Select=Select", ABAA_SELECT);
  Built();
  menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  LayOut();
  EXPECT_TRUE(Button(3)->IsVisible());
  ff_pfts->MarkWidgetInGroup(abh_pbwItem, IDENT(MEN_DEFAULT_WIDGET_GROUP));
  // Clicked with the mouse: the holder's select runs, not the screen's
  // handler for the button.
  Button(3)->Act();
  EXPECT_EQ(ff_pfts->fts_ctItemClicks, 1);
  EXPECT_EQ(ff_pfts->fts_actAux[3], 0);
  EXPECT_EQ(CountPlaying(ff_psndSelect.Get()), 1);
}

TEST_F(AuxButtonHolder, FromKeyboardToMouseTheBarGivesUpTheAutomaticFocus) {
  abh_pabh->SetButtonLabel(0, MC_OK, "Go", ABAA_NONE);
  AddItem(FALSE);
  abh_pabh->SetFocusableInMode(IDENT(MEN_INPUT_MODE_KEYBOARD), TRUE);
  abh_pabh->SetFocusableInMode(IDENT(MEN_INPUT_MODE_MOUSE), FALSE);
  abh_pabh->SetPrimaryButton(0);
  menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  Built();
  // The bar comes first in the tree: its primary button took the default
  // focus.
  EXPECT_TRUE(Button(0)->CanAutoFocus());
  EXPECT_EQ(ff_pfts->GetFocusedWidget(), Button(0));
  menSetInputMode(MEN_INPUT_MODE_MOUSE);
  LayOut();
  EXPECT_FALSE(Button(0)->CanAutoFocus());
  // The next device that uses a default focus finds it elsewhere.
  menSetInputMode(MEN_INPUT_MODE_GAMEPAD);
  LayOut();
  EXPECT_FALSE(Button(0)->CanAutoFocus());
  EXPECT_EQ(ff_pfts->GetFocusedWidget(), abh_pbwItem);
}

TEST_F(AuxButtonHolder, FlashingWaitsFromWhenItWasTurnedOn) {
  abh_pabh->SetButtonLabel(0, MC_OK, "Go", ABAA_NONE);
  Built();
  CButtonWidget *pbw = Button(0);
  pbw->wid_tmFocusStateTimestamp = Time{0};
  abh_pabh->SetButtonFlashing(0, TRUE);
  EXPECT_TRUE(pbw->wid_wsStates & WS_FLASHING);
  const Time tmStarted = pbw->wid_tmFocusStateTimestamp;
  EXPECT_GT(tmStarted.value, 0);
  // Already flashing: the wait goes on.
  abh_pabh->SetButtonFlashing(0, TRUE);
  EXPECT_EQ(pbw->wid_tmFocusStateTimestamp, tmStarted);
  abh_pabh->SetButtonFlashing(0, FALSE);
  EXPECT_FALSE(pbw->wid_wsStates & WS_FLASHING);
  // A grayed button does not start a wait.
  abh_pabh->EnableButton(0, FALSE);
  pbw->wid_tmFocusStateTimestamp = Time{0};
  abh_pabh->SetButtonFlashing(0, TRUE);
  EXPECT_EQ(pbw->wid_tmFocusStateTimestamp, Time{0});
}

TEST_F(AuxButtonHolder, TheBarHidesBelowTheTopAndLeavesTheHandlersWithItsScreen) {
  abh_pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  Built();
  ASSERT_EQ(ff_pfts->ms_awidCommandHandlers.Count(), 1);
  // Made once: a second pass adds nothing.
  menPostCreateWidgets(ff_pfts->ms_pwidRoot);
  EXPECT_EQ(ff_pfts->ms_awidCommandHandlers.Count(), 1);
  CMenuScreen *pmsAbove = menPushScreen("CMenuScreen", nullptr);
  ASSERT_NE(pmsAbove, nullptr);
  LayOut();
  EXPECT_FALSE(abh_pabh->IsVisible());
  pmsAbove->Close(0);
  LayOut();
  EXPECT_TRUE(abh_pabh->IsVisible());
  // A new root takes the bar with the old one.
  ff_pfts->CreateRootWidget();
  EXPECT_EQ(ff_pfts->ms_awidCommandHandlers.Count(), 0);
}

}  // namespace
