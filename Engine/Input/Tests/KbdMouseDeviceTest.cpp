// The keyboard-and-mouse device: transitions become values once a poll.
#include "Engine/Input/Devices/KbdMouseInputDevice.h"
#include "Engine/Input/WindowSystem/RawInput.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Engine/Input/WindowSystem/KeyboardTable.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Controls are numbered apart from scan codes: OnKey takes 0x1E, while the readers take 25 for the
// same key.
const INDEX iKeyA = 25;  // scan code 0x1E

TEST(KbdMouseDevice, KeyPressedAndReleasedWithinAFrameReadsAQuarter) {
  CKbdMouseInputDevice kmd;
  kmd.OnKey(0x1E, TRUE);
  // Both transitions come before the poll. The key is up again by then, but the press must not be
  // lost, so the poll reads 0.25 once and the next one, with no transitions, 0.
  kmd.OnKey(0x1E, FALSE);
  kmd.Poll();
  EXPECT_FLOAT_EQ(kmd.GetControlValue(iKeyA), 0.25f);
  kmd.Poll();
  EXPECT_FLOAT_EQ(kmd.GetControlValue(iKeyA), 0.0f);
}

TEST(KbdMouseDevice, HeldKeyReadsHalfThenOneAndRepeatsChangeNothing) {
  CKbdMouseInputDevice kmd;
  kmd.OnKey(0x1E, TRUE);
  // The key is already down, so this is no new press; the poll reads the same 0.5 as after a
  // single one.
  kmd.OnKey(0x1E, TRUE);  // auto-repeat
  kmd.Poll();
  EXPECT_FLOAT_EQ(kmd.GetControlValue(iKeyA), 0.5f);
  // The value is 0.5 both in the poll of the press and in that of the release. Only the state
  // tells them apart: 0x13 at the press, 0x19 while held, 0x0D at the release.
  EXPECT_EQ(kmd.GetControlState(iKeyA), 0x13u);
  kmd.Poll();
  EXPECT_FLOAT_EQ(kmd.GetControlValue(iKeyA), 1.0f);
  EXPECT_EQ(kmd.GetControlState(iKeyA), 0x19u);
  kmd.OnKey(0x1E, FALSE);
  kmd.Poll();
  EXPECT_FLOAT_EQ(kmd.GetControlValue(iKeyA), 0.5f);
  EXPECT_EQ(kmd.GetControlState(iKeyA), 0x0Du);
}

TEST(KbdMouseDevice, ValuesFollowTheFlagTable) {
  // The whole combination decides, not single bits: 0x18 gives 1 but 0x1A gives 0, as do all
  // combinations with no value of their own.
  const std::vector<std::pair<ULONG, FLOAT>> aCases = {
    {0x18, 1.0f}, {0x12, 0.5f}, {0x0C, 0.5f}, {0x06, 0.25f}, {0x1E, 0.75f},
    {0x0E, 0.2f}, {0x16, 0.3f}, {0x10, 0.0f}, {0x00, 0.0f}, {0x1A, 0.0f},
  };
  for (const auto &c : aCases) EXPECT_FLOAT_EQ(inpValueFromFlags(c.first), c.second) << c.first;
}

TEST(KbdMouseDevice, ThreeWheelNotchesGiveOneAndZeroInTurn) {
  CKbdMouseInputDevice kmd;
  kmd.OnWheel(3);
  std::vector<FLOAT> afUp;
  // Each notch takes two polls, a 1 and then a 0, so three notches need six. Without the zero
  // between them, three notches would look like one long press.
  for (INDEX i = 0; i < 6; i++) {
    kmd.Poll();
    afUp.push_back(kmd.GetControlValue(KMC_WHEELUP));
  }
  EXPECT_EQ(afUp, (std::vector<FLOAT>{1, 0, 1, 0, 1, 0}));
  // The six polls have used up the upward notches, so the downward one shows at the very next
  // poll.
  kmd.OnWheel(-1);
  kmd.Poll();
  EXPECT_FLOAT_EQ(kmd.GetControlValue(KMC_WHEELDOWN), 1.0f);
  // The wheel and the axes are analog controls.
  EXPECT_EQ(kmd.GetControlState(KMC_WHEELDOWN), 0u);
}

TEST(KbdMouseDevice, FirstPollUsesATenthOfASecondAndMotionSplitsIntoHalves) {
  CStdWndSystem sws;
  sws.sws_pwsi = new CWinSysImp_NULL;
  IWindowSystem *pwsOld = wnd_pWindowSystem;
  // The global pointer now refers to a local object, so it has to be put back before the test
  // ends.
  wnd_pWindowSystem = &sws;
  CKbdMouseInputDevice kmd;
  sws.SetMousePosition(Vector2l(10, -5));
  kmd.Poll();
  // 10 pixels in 0.1 s at sensitivity 1: 10 / 0.1 * 0.001.
  EXPECT_NEAR(kmd.GetControlValue(KMC_MOUSEXPLUS), 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(kmd.GetControlValue(KMC_MOUSEXMINUS), 0.0f);
  // The vertical move is negative, so it goes to the minus half as a positive value: 5 / 0.1 *
  // 0.001 = 0.05. The opposite half of each axis reads 0.
  EXPECT_NEAR(kmd.GetControlValue(KMC_MOUSEYMINUS), 0.05f, 1e-6f);
  EXPECT_FLOAT_EQ(kmd.GetControlValue(KMC_MOUSEYPLUS), 0.0f);
  wnd_pWindowSystem = pwsOld;
}

TEST(KbdMouseDevice, ExclusiveModeCentresHidesAndGivesEverythingBack) {
  CStdWndSystem sws;
  sws.sws_pwsi = new CWinSysImp_NULL;
  IWindowSystem *pwsOld = wnd_pWindowSystem;
  wnd_pWindowSystem = &sws;
  sws.NewMainWindowAt("Main", 100, 200, 400, 300, WF_APP_WINDOW | WF_VISIBLE, WRK_CLIENT);
  // Any place other than the centre will do: this is the position that leaving exclusive mode must
  // restore.
  sws.SetMousePosition(Vector2l(7, 9));
  CKbdMouseInputDevice kmd;
  kmd.StartExclusiveMode();
  // The centre of the client area: 100 + 400 / 2 = 300 and 200 + 300 / 2 = 350.
  EXPECT_EQ(sws.GetMousePosition(), Vector2l(300, 350));
  EXPECT_FALSE(sws.IsMouseCursorVisible());
  EXPECT_FALSE(sws.AreMouseEventsEnabled());
  // Motion is measured from the centre, and the pointer goes back there.
  sws.SetMousePosition(Vector2l(310, 350));
  kmd.Poll();
  EXPECT_GT(kmd.GetControlValue(KMC_MOUSEXPLUS), 0.0f);
  EXPECT_EQ(sws.GetMousePosition(), Vector2l(300, 350));
  kmd.StopExclusiveMode();
  EXPECT_EQ(sws.GetMousePosition(), Vector2l(7, 9));
  EXPECT_TRUE(sws.IsMouseCursorVisible());
  EXPECT_TRUE(sws.AreMouseEventsEnabled());
  wnd_pWindowSystem = pwsOld;
}

namespace {

// A display whose pointer cannot be moved by the program (an offscreen one).
class CPinnedPointerImp : public CWinSysImp_NULL {
public:
  // Drops the request, so the pointer stays where it was after the device has asked for the
  // centre.
  void SetCursorPos(const Vector2l &) override {}
};

}  // namespace

TEST(KbdMouseDevice, APointerThatCannotBeCentredGivesNoMotionWhileItRests) {
  CStdWndSystem sws;
  sws.sws_pwsi = new CPinnedPointerImp;
  IWindowSystem *pwsOld = wnd_pWindowSystem;
  wnd_pWindowSystem = &sws;
  sws.NewMainWindowAt("Main", 100, 200, 400, 300, WF_APP_WINDOW | WF_VISIBLE, WRK_CLIENT);
  CKbdMouseInputDevice kmd;
  kmd.StartExclusiveMode();
  // Motion has to be measured from where the pointer really is. Measured from the requested centre
  // (300, 350), the resting pointer would read as moving at each poll. Several polls are made
  // because the error could also show up only after the first one.
  for (INDEX i = 0; i < 3; i++) {
    kmd.Poll();
    for (INDEX iControl : {KMC_MOUSEXPLUS, KMC_MOUSEXMINUS, KMC_MOUSEYPLUS, KMC_MOUSEYMINUS}) {
      EXPECT_EQ(kmd.GetControlValue(iControl), 0.0f) << "poll " << i << ", control " << iControl;
    }
  }
  kmd.StopExclusiveMode();
  wnd_pWindowSystem = pwsOld;
}

TEST(KbdMouseDevice, TransitionsArriveThroughThePlatformLayerFeed) {
  CKbdMouseInputDevice kmd;
  // The tests above call OnKey and OnWheel themselves; here the transitions come in through
  // wndFeedRawInput once the device is started.
  kmd.Start();
  wndFeedRawInput(SRawInput{RIK_KEY, 0x11C, TRUE});  // keypad Enter
  wndFeedRawInput(SRawInput{RIK_BUTTON, 2, TRUE});
  wndFeedRawInput(SRawInput{RIK_BUTTON, 9, TRUE});   // no such button
  kmd.Poll();
  EXPECT_FLOAT_EQ(kmd.GetControlValue(100), 0.5f);
  // The feed numbers buttons from 1, so button 2 is the control after KMC_MOUSEBUTTON1. Button 9
  // is dropped.
  EXPECT_FLOAT_EQ(kmd.GetControlValue(KMC_MOUSEBUTTON1 + 1), 0.5f);
}

TEST(KbdMouseDevice, OutOfRangeControlsReadZeroAndTakeNoWrites) {
  CKbdMouseInputDevice kmd;
  // KMC_CONTROLS is a count, so as an index it is the first one past the end.
  kmd.SetControlValue(KMC_CONTROLS, 1.0f);
  kmd.SetControlValue(-1, 1.0f);
  EXPECT_FLOAT_EQ(kmd.GetControlValue(KMC_CONTROLS), 0.0f);
  EXPECT_FLOAT_EQ(kmd.GetControlValue(-1), 0.0f);
  EXPECT_EQ(kmd.GetControlState(KMC_CONTROLS), 0u);
  EXPECT_STREQ(kmd.GetControlName(KMC_CONTROLS), "<error>");
  EXPECT_STREQ(kmd.GetControlDisplayName(-1), "<error>");
}

TEST(KbdMouseDevice, NamesAndDisplayTexts) {
  CKbdMouseInputDevice kmd;
  EXPECT_STREQ(kmd.GetControlName(63), "Enter");
  EXPECT_STREQ(kmd.GetControlName(111), "Mouse Y-");
  EXPECT_STREQ(kmd.GetControlDisplayName(12), "Q");
  // A letter shows as itself, but named keys come back as raw translation strings. The device does
  // not translate them; inpGetControlDisplayName does that for its callers.
  EXPECT_STREQ(kmd.GetControlDisplayName(46), "RORUKbdMInput.F1=F1");
  EXPECT_STREQ(kmd.GetControlDisplayName(91), "RORUKbdMInput.Num7=Num 7");
  EXPECT_STREQ(kmd.GetControlDisplayName(76), "RORUKbdMInput.Delete=Delete");
  EXPECT_STREQ(kmd.GetControlDisplayName(59), "RORUKbdMInput.Tilde=Tilde");
  EXPECT_STREQ(kmd.GetControlDisplayName(101), "RORUKbdMInput.MouseButton1=Left Mouse Button");
}

TEST(KeyboardTable, ScanCodesMapToKeyIndices) {
  EXPECT_EQ(wndGetKeyIndexFromScanCode(0x1C), 101);
  // 0x11C is 0x1C with 0x100 added for an extended key, which keeps keypad Enter apart from the
  // main one.
  EXPECT_EQ(wndGetKeyIndexFromScanCode(0x11C), 165);
  EXPECT_EQ(wndGetKeyIndexFromScanCode(0x15D), 120);
  EXPECT_EQ(wndGetKeyIndexFromScanCode(0x56), -1);
  // 512 is 0x200, one past the highest extended code, 0x1FF. Codes outside the range give -1, the
  // same as 0x56, which has no key.
  EXPECT_EQ(wndGetKeyIndexFromScanCode(512), -1);
  EXPECT_EQ(wndGetKeyIndexFromScanCode(-1), -1);
  // Every key control's scan code has a key index.
  for (INDEX i = 0; i < KMC_KEYS; i++) EXPECT_GE(wndGetKeyIndexFromScanCode(inpScanCodeOfKeyControl(i)), 0) << i;
}

}  // namespace
