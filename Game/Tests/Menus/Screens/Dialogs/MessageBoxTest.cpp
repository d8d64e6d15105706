// The message box: where it opens, its buttons by type, the three ways its
// answer travels, the countdown of a box with a lifetime and its layout.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <string>
#include <vector>

namespace {

// The one list that the screen's handler, the listener and the callback all write to, so its order
// shows who was told first. It is static and outlives a test, which is why SetUp and TearDown both
// empty it.
std::vector<std::string> &Heard(void) {
  static std::vector<std::string> astr;
  return astr;
}

// The screen a "StopGame" box is opened over.
class CStopGameScreen : public pit::CTestScreen {
public:
  // Defined below the tests, next to the records that declare the type.
  CDataType *mdGetDataType(void) const override;
  // The method's name is the box's title, an underscore and the event: "StopGame" answered with
  // "OnYes". It notes whether this screen is already the active one, which shows that the box was
  // gone before the handler ran.
  void StopGame_OnYes(void) {
    Heard().push_back(std::string("handler on ") + (menGetActiveScreen() == this ? "top" : "other"));
  }
};

// Stands in the instance's list of menu callbacks and notes each event with the title of the box
// it came from.
class CHearingCallback : public CBaseMenuEventCallback {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnMenuEvent(const char *strMenuName, const char *strEvent) override {
    Heard().push_back(std::string("listener ") + strMenuName + " " + strEvent);
  }
};

void HearAnswer(INDEX iPosition, INDEX iContext) {
  Heard().push_back("callback " + std::to_string(iPosition) + " " + std::to_string(iContext));
}

// Opens a screen from within the answer, so a test can see that the closing box does not take the
// new screen with it.
void AnswerByPushing(INDEX iPosition, INDEX iContext) {
  HearAnswer(iPosition, iContext);
  menPushScreen("CTestScreen", nullptr);
}

class MessageBoxes : public pit::InstanceFixture {
protected:
  // The value of men_bDisableMenuSystem before the test, put back by TearDown.
  INDEX mbx_bMenusOffBefore = 0;
  CHearingCallback mbx_hc;

  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    // The module is declared once; when an earlier test has already done so, only its blocks are
    // declared again.
    if (modFindModule("MessageBoxTest") == nullptr) mdDeclareModule("MessageBoxTest");
    else mdDeclareModuleBlocks("MessageBoxTest");
    mbx_bMenusOffBefore = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    // Real time now comes from the test's own clock, so countdowns move only when a test sets it
    // and no test has to wait.
    timSetRealTimeSource(wts::Now);
    MakeMenuStateCurrent();
    // The list holds the address of a member of this fixture, so TearDown must clear it before the
    // fixture is destroyed.
    if_ppi->pi_apmecMenuCallbacks.Push() = &mbx_hc;
    Heard().clear();
  }
  // The base goes last, because if_ppi is still needed here to empty the callback list.
  void TearDown(void) override {
    if_ppi->pi_apmecMenuCallbacks.Clear();
    Heard().clear();
    timSetRealTimeSource(nullptr);
    men_bDisableMenuSystem = mbx_bMenusOffBefore;
    pit::InstanceFixture::TearDown();
  }
  // A box laid out for a 1280 x 720 client.
  static void LayOut(CMSMessageBox *pmb) {
    // Layout is also where a lifetime is looked at: after the clock has moved, this call may
    // change the text or even answer and close the box.
    pmb->ms_vClientSize = Vector2l(1280, 720);
    pmb->LayoutRoot();
  }
  static CString LabelText(CMSMessageBox *pmb) { return pmb->GetMessageLabel()->wid_mtxtText.GetStoredText(); }
};

TEST_F(MessageBoxes, ARunningMenuGetsTheBoxAtOnceOtherwiseItWaitsInAMenuStateOfItsOwn) {
  CMSMessageBox *pmb = menShowMessageBox("Here", "now", WMBT_OK, FALSE, nullptr, 0);
  ASSERT_NE(pmb, nullptr);
  EXPECT_EQ(menGetActiveScreen(), pmb);
  EXPECT_STREQ(pmb->ms_strMenuName, "Here");
  pmb->Close(0);
  // Two ways to a queued box: a menu runs but a new state is asked for, or the game runs and no
  // menu can take the box. The second case ends the menu state that the first one still relies on,
  // so their order matters.
  struct SCase {
    BOOL c_bGameRuns, c_bAsNewState;
  } acCases[] = {{FALSE, TRUE}, {TRUE, FALSE}};
  for (const SCase &c : acCases) {
    if (c.c_bGameRuns) {
      if_ppi->pi_jsqStates.FinishCurrent();
      MakeRecordingStateCurrent();
    }
    // A queued box does not exist yet, hence the null return and the empty screen stack.
    EXPECT_EQ(menShowMessageBox("Later", "then", WMBT_YESNO, c.c_bAsNewState, HearAnswer, 5), nullptr);
    ASSERT_EQ(QueuedStates(), std::vector<std::string>{"menu CMSMessageBox -1.000000"});
    EXPECT_EQ(menGetScreenStack().Count(), 0);
    // The queued state is opened by hand instead of letting the queue reach it.
    CMenuState *pms = dynamic_cast<CMenuState *>(if_ppi->pi_jsqStates.ssq_cssQueue[0]);
    pms->OpenScreen();
    pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
    ASSERT_NE(pmb, nullptr);
    EXPECT_STREQ(pmb->ms_strMessage, "then");
    // The callback came along, outside the named values.
    pmb->DispatchEvent(MC_BACK, 0);
    // Back on a yes/no box answers with No, position 3, and 5 is the context given above.
    EXPECT_EQ(Heard().back(), "callback 3 5");
    // Taken out of the queue before it is deleted, so that no dangling pointer stays there; the
    // next case also expects exactly one queued state.
    if_ppi->pi_jsqStates.ssq_cssQueue.RemoveAtKeepOrder(0);
    delete pms;
  }
}

TEST_F(MessageBoxes, BackPressesThePrimaryButtonAndAnOtherTypeHasNoButtons) {
  struct SCase {
    INDEX c_iType;
    // The position Back is expected to press. A lone OK sits at 0; with two buttons the refusing
    // one sits at 3, and 1 and 2 stay empty. Type 7 is none of the three known types and gives -1.
    INDEX c_iPrimary;
    std::vector<std::string> c_astrHeard;
  } acCases[] = {
    {WMBT_OK, 0, {"listener Box OnOK", "callback 0 9"}},
    {WMBT_OKCANCEL, 3, {"listener Box OnCancel", "callback 3 9"}},
    {WMBT_YESNO, 3, {"listener Box OnNo", "callback 3 9"}},
    {7, -1, {}},
  };
  for (const SCase &c : acCases) {
    Heard().clear();
    CMSMessageBox *pmb = menShowMessageBox("Box", "text", c.c_iType, FALSE, HearAnswer, 9);
    ASSERT_NE(pmb, nullptr);
    CAuxButtonHolder *pabh = pmb->GetButtonBar();
    EXPECT_EQ(pabh->wid_iPrimaryButton, c.c_iPrimary);
    EXPECT_EQ(pabh->GetButton(0) != nullptr, c.c_iPrimary >= 0) << c.c_iType;
    EXPECT_EQ(pabh->GetButton(3) != nullptr, c.c_iPrimary == 3) << c.c_iType;
    EXPECT_EQ(pabh->GetButton(1), nullptr);
    EXPECT_EQ(pabh->GetButton(2), nullptr);
    // Back counts as handled even when there is no button to press; the box then simply stays
    // open.
    EXPECT_TRUE(pmb->DispatchEvent(MC_BACK, 0));
    EXPECT_EQ(Heard(), c.c_astrHeard) << c.c_iType;
    EXPECT_EQ(menGetActiveScreen() == pmb, c.c_iPrimary < 0) << c.c_iType;
    // Only the box without buttons is still open here and has to be closed by hand before the next
    // case.
    if (menGetActiveScreen() == pmb) pmb->Close(0);
  }
}

TEST_F(MessageBoxes, YesTellsTheListenersThenTheUncoveredScreensHandlerThenTheCallback) {
  CMenuScreen *pmsBeneath = menPushScreen("CStopGameScreen", nullptr);
  CMSMessageBox *pmb = menShowMessageBox("StopGame", "Sure?", WMBT_YESNO, FALSE, AnswerByPushing, 42);
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->GetButtonBar()->GetButton(0)->wid_idIdentifier.GetName(), "Aux0");
  // Presses the button itself, where other tests go through Back.
  pmb->GetButtonBar()->GetButton(0)->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"listener StopGame OnYes", "handler on top", "callback 0 42"}));
  // What the callback opened lies over the uncovered screen.
  ASSERT_NE(menGetActiveScreen(), nullptr);
  EXPECT_EQ(menGetActiveScreen()->ms_pmsBelow, pmsBeneath);
  // Without a callback the box closes all the same.
  Heard().clear();
  pmb = menShowMessageBox("StopGame", "Sure?", WMBT_YESNO, FALSE, nullptr, 0);
  ASSERT_NE(pmb, nullptr);
  // The screen type has no method for OnNo, so the listener is the only one to hear this answer.
  pmb->GetButtonBar()->GetButton(3)->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(Heard(), std::vector<std::string>{"listener StopGame OnNo"});
  EXPECT_NE(menGetActiveScreen(), pmb);
}

TEST_F(MessageBoxes, AClickFromAnythingButAButtonTripsTheGuardAndChangesNothing) {
  CMSMessageBox *pmb = menShowMessageBox("Box", "text", WMBT_OK, FALSE, HearAnswer, 0);
  ASSERT_NE(pmb, nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Two wrong senders, a label and null, but one report more in all: the guard does not report the
  // second one again.
  pmb->Aux0_OnClick(pmb->GetMessageLabel());
  pmb->Aux0_OnClick(nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetActiveScreen(), pmb);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(MessageBoxes, AnAttachedRecordGetsThePositionAndAFreedOneIsSkipped) {
  CMSMessageBox *pmb = menShowMessageBox("Box", "text", WMBT_YESNO, FALSE, nullptr, 0);
  ASSERT_NE(pmb, nullptr);
  // The test owns the record and the box merely refers to it, so either may go first.
  std::unique_ptr<CMessageBoxResult> pmbr(new CMessageBoxResult);
  pmb->AttachResult(pmbr.get());
  // Attaching resets the record: -1 stands for no answer yet, and it stays active until the box is
  // answered.
  EXPECT_EQ(pmbr->mbr_iResult, -1);
  EXPECT_TRUE(pmbr->mbr_bActive);
  EXPECT_EQ(pmbr->mbr_hmsMessageBox.Get(), pmb);
  pmb->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(pmbr->mbr_iResult, 3);
  EXPECT_FALSE(pmbr->mbr_bActive);

  pmb = menShowMessageBox("Box", "text", WMBT_OK, FALSE, HearAnswer, 1);
  ASSERT_NE(pmb, nullptr);
  pmbr.reset(new CMessageBoxResult);
  pmb->AttachResult(pmbr.get());
  // The record is freed while the box is still open. The answer must skip it and still reach the
  // callback.
  pmbr.reset();
  pmb->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(Heard().back(), "callback 0 1");
}

TEST_F(MessageBoxes, ALifetimeCountsDownInTheTextAndAnswersNoWhenItRunsOut) {
  const Time tmStart = wts::Now();
  CMSMessageBox *pmb = menShowMessageBox("Keep", "Keep these?", WMBT_YESNO, FALSE, HearAnswer, 2);
  ASSERT_NE(pmb, nullptr);
  pmb->SetLifetime(15.0f);
  struct SCase {
    // Seconds since the box opened. The time left is rounded up: 15 - 0.5 = 14.5 shows 15, 15 - 1
    // = 14 shows 14, and 15 - 14.5 = 0.5 shows 1, so a running countdown does not show 0.
    DOUBLE c_dSeconds;
    const char *c_strEnd;
  } acCases[] = {{0.0, "\nReverting in 15 seconds."}, {0.5, "\nReverting in 15 seconds."},
                 {1.0, "\nReverting in 14 seconds."}, {14.5, "\nReverting in 1 seconds."}};
  for (const SCase &c : acCases) {
    wts::SetSecondsAfter(tmStart, c.c_dSeconds);
    LayOut(pmb);
    const std::string strText = LabelText(pmb).ConstData();
    EXPECT_EQ(strText, std::string("Keep these?") + c.c_strEnd) << c.c_dSeconds;
  }
  EXPECT_TRUE(Heard().empty());
  // Exactly at the end of the lifetime the next layout answers as No: position 3 with context 2.
  wts::SetSecondsAfter(tmStart, 15.0);
  LayOut(pmb);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"listener Keep OnNo", "callback 3 2"}));
  EXPECT_NE(menGetActiveScreen(), pmb);
  // The clock is shared between tests, so it is set back to where this one found it.
  wts::wts_tmNow = tmStart;
}

// An OK box has no No button for the countdown to press, so running out can only be reported.
TEST_F(MessageBoxes, AnOkBoxWhoseLifetimeRunsOutTripsTheGuardOnceAndStays) {
  const Time tmStart = wts::Now();
  CMSMessageBox *pmb = menShowMessageBox("Info", "Note.", WMBT_OK, FALSE, HearAnswer, 0);
  ASSERT_NE(pmb, nullptr);
  pmb->SetLifetime(2.0f);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  wts::SetSecondsAfter(tmStart, 3.0);
  // Laid out twice past the end, 3 seconds against a lifetime of 2, to show that the report is not
  // repeated with each layout.
  LayOut(pmb);
  LayOut(pmb);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetActiveScreen(), pmb);
  // The countdown line is gone and the plain message is back.
  EXPECT_STREQ(LabelText(pmb), "Note.");
  EXPECT_TRUE(Heard().empty());
  wts::wts_tmNow = tmStart;
}

TEST_F(MessageBoxes, TheBandHoldsTheLinesOfTheTextAndOneMoreAboveTheBar) {
  CMSMessageBox *pmb = menShowMessageBox("Lines", "one\ntwo\nthree", WMBT_OK, FALSE, nullptr, 0);
  ASSERT_NE(pmb, nullptr);
  LayOut(pmb);
  CLabelWidget *plw = pmb->GetMessageLabel();
  CAuxButtonHolder *pabh = pmb->GetButtonBar();
  EXPECT_STREQ(plw->wid_mtxtText.GetStoredText(), "one\ntwo\nthree");
  const Box2f &boxLabel = plw->wid_boxRelative;
  const Box2f &boxBar = pabh->wid_boxRelative;
  // Three lines of text and one spare make four font sizes.
  EXPECT_FLOAT_EQ(boxLabel.y1 - boxLabel.y0, 4.0f * plw->wid_fFontSize);
  EXPECT_FLOAT_EQ(boxBar.y0, boxLabel.y1);
  EXPECT_FLOAT_EQ(boxBar.y1 - boxBar.y0, pabh->wid_fFontSize);
  // Centred, the message 0.8 and the bar 0.4 of the safe client width.
  const FLOAT fScale = menGetScale(720);
  const FLOAT fSafe = gfxGetSafeAreaX();
  EXPECT_NEAR((boxLabel.x0 + boxLabel.x1) * 0.5f, 640.0f / fScale, 0.01f);
  EXPECT_NEAR(boxLabel.x1 - boxLabel.x0, 0.8f * 1280.0f * fSafe / fScale, 0.01f);
  EXPECT_NEAR(boxBar.x1 - boxBar.x0, 0.4f * 1280.0f * fSafe / fScale, 0.01f);
  // Bar, four label lines and half a line of margin, centred as one block. With both font sizes at
  // 20 that is 20 + 80 + 10 = 110, so the label would start 55 above the middle.
  const FLOAT fTotal = pabh->wid_fFontSize + 4.0f * plw->wid_fFontSize + 0.5f * plw->wid_fFontSize;
  EXPECT_NEAR(boxLabel.y0, 360.0f / fScale - fTotal * 0.5f, 0.01f);
  // A long text is broken into lines no wider than the message.
  pmb->GetMessageLabel()->SetText(std::string(400, 'x').c_str());
  const CString strWrapped = pmb->WrapMessage(200.0f);
  EXPECT_NE(strchr(strWrapped, '\n'), nullptr);
}

TEST_F(MessageBoxes, ACallbackInTheNamedValuesIsIgnoredAndWrongKindsAreNotRead) {
  CMenuParamHolder mph;
  // Title, type and context are each given as the wrong kind and must keep their defaults; only
  // the message is a string as expected.
  mph.SetNamedValue("MenuParam.Title", CVariant::FromIndex(3));
  mph.SetNamedValue("MenuParam.Message", CVariant::FromString("text"));
  mph.SetNamedValue("MenuParam.Type", CVariant::FromString("3"));
  // This number is no function. Were it taken as the callback, answering the box would jump to it.
  mph.SetNamedValue("MenuParam.Callback", CVariant::FromIndex(0x1234));
  mph.SetNamedValue("MenuParam.Context", CVariant::FromFloat(2.0f));
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menPushScreen("CMSMessageBox", &mph));
  ASSERT_NE(pmb, nullptr);
  EXPECT_EQ(pmb->ms_pfCallback, nullptr);
  EXPECT_EQ(pmb->ms_iContext, 0);
  EXPECT_STREQ(pmb->ms_strMenuName, "");
  // The type "3" came as a string and was not read, so the box has no buttons and Back leaves it
  // open.
  EXPECT_EQ(pmb->GetButtonBar()->wid_iPrimaryButton, -1);
  EXPECT_TRUE(pmb->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetActiveScreen(), pmb);
  // Without any list the box is there, empty.
  CMSMessageBox *pmbBare = dynamic_cast<CMSMessageBox *>(menPushScreen("CMSMessageBox", nullptr));
  ASSERT_NE(pmbBare, nullptr);
  LayOut(pmbBare);
  EXPECT_STREQ(LabelText(pmbBare), "");
}

CDataType *CStopGameScreen::mdGetDataType(void) const { return mdTypeOf<CStopGameScreen>(); }

// Index 0 is the method's place in the record array below, so the method must stay the first
// record there.
constexpr SDeclTypeLink _adtlStopGameScreen[] = {mdByIndex(0)};
// The name given here is the one menPushScreen is called with to open the screen.
constexpr SDeclRecord _adrMessageBoxTest[] = {
  MD_METHOD(0, CStopGameScreen, StopGame_OnYes, "void"),
  mdStruct<CStopGameScreen>("CStopGameScreen").Base("CTestScreen").Methods(_adtlStopGameScreen),
};

}  // namespace

// The module name must be the one SetUp declares, or the screen's type would not be found.
MD_DECLARE_BLOCK("MessageBoxTest", "MessageBoxTest", _adrMessageBoxTest);
