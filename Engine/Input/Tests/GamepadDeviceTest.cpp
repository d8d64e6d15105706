// Game pads on SDL's virtual controllers.
#include "Engine/Input/Devices/GamepadInputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Devices/InputDeviceRouter.h"
#include "Engine/Input/Tests/VirtualPads.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

// Virtual SDL pads are moved and pressed, a device object polls them, and the tests read back its
// control values and state bits. The fixture attaches one pad before each test and skips the test
// where SDL cannot make one; tests that need a second pad attach it themselves. A change on a
// virtual pad reaches the device's values only through Poll, so each step sets, polls and then
// reads. Later tests put a router over several pads, by hand and through the input service.
enum { LXP = 16, LXM = 17, LYP = 18, LT = 14, RT = 15, BUTTONA = 10 };

class Gamepads : public testing::Test {
protected:
  SVirtualPad gp_vp0, gp_vp1;
  void SetUp(void) override {
    if (!gp_vp0.Attach()) GTEST_SKIP() << "SDL makes no virtual controllers here: " << SDL_GetError();
  }
  // Both pads are detached whether or not the test attached them, and gpsUpdate runs last, after
  // the pads are gone.
  void TearDown(void) override {
    gp_vp1.Detach();
    gp_vp0.Detach();
    gpsUpdate();
  }
};

TEST_F(Gamepads, SticksHaveDeadZonesAndFullDeflectionReachesOne) {
  CGamepadInputDevice gpd(0);
  gpd.Start();
  EXPECT_TRUE(gpd.IsConnected());
  // 7849 is still inside the dead zone. Beyond it the rest of the travel is scaled: (32767 - 7849)
  // / 24918 is exactly 1.
  gp_vp0.Axis(SDL_CONTROLLER_AXIS_LEFTX, 7849);
  gpd.Poll();
  EXPECT_FLOAT_EQ(gpd.GetControlValue(LXP), 0.0f);
  gp_vp0.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  gpd.Poll();
  EXPECT_EQ(gpd.GetControlValue(LXP), 1.0f);
  gp_vp0.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  gpd.Poll();
  // The negative side reaches one step further, (32768 - 7849) / 24918, so the value ends slightly
  // above 1 and is not clamped.
  EXPECT_FLOAT_EQ(gpd.GetControlValue(LXM), 24919.0f / 24918.0f);
  EXPECT_FLOAT_EQ(gpd.GetControlValue(LXP), 0.0f);
  // Stick y: up (SDL's negative) is positive.
  gp_vp0.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  gpd.Poll();
  EXPECT_EQ(gpd.GetControlValue(LYP), 1.0f);
}

TEST_F(Gamepads, TriggersHaveAThresholdOfThirty) {
  CGamepadInputDevice gpd(0);
  gpd.Start();
  // A trigger at exactly 30 still counts as released: value 0 and no state bits.
  gp_vp0.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30);
  gp_vp0.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 255);
  gpd.Poll();
  EXPECT_FLOAT_EQ(gpd.GetControlValue(LT), 0.0f);
  EXPECT_FLOAT_EQ(gpd.GetControlValue(RT), 1.0f);
  EXPECT_EQ(gpd.GetControlState(LT), 0u);
}

TEST_F(Gamepads, ButtonsRampAndKeepPressAndReleaseBits) {
  CGamepadInputDevice gpd(0);
  gpd.Start();
  gp_vp0.Button(SDL_CONTROLLER_BUTTON_A, true);
  gpd.Poll();
  // The value moves by half per poll, 0.5 then 1 on a press and 0.5 then 0 on a release, so one
  // poll never gives a full press.
  EXPECT_FLOAT_EQ(gpd.GetControlValue(BUTTONA), 0.5f);
  EXPECT_EQ(gpd.GetControlState(BUTTONA), 0x13u);
  gpd.Poll();
  EXPECT_FLOAT_EQ(gpd.GetControlValue(BUTTONA), 1.0f);
  // Bit 0x02 is set only in the poll that sees the press; 0x10 stays while the button is held and
  // is gone on release.
  EXPECT_EQ(gpd.GetControlState(BUTTONA), 0x11u);
  gp_vp0.Button(SDL_CONTROLLER_BUTTON_A, false);
  gpd.Poll();
  EXPECT_FLOAT_EQ(gpd.GetControlValue(BUTTONA), 0.5f);
  EXPECT_EQ(gpd.GetControlState(BUTTONA), 0x0Du);
  gpd.Poll();
  EXPECT_FLOAT_EQ(gpd.GetControlValue(BUTTONA), 0.0f);
}

TEST_F(Gamepads, DetachingThePadOfSlotOneLogsOnceAndFreezesItsValues) {
  ASSERT_TRUE(gp_vp1.Attach());
  CGamepadInputDevice gpd1(1);
  gpd1.Start();
  ASSERT_TRUE(gpd1.IsConnected());
  EXPECT_STREQ(gpd1.GetDisplayName(), "Gamepad");
  gp_vp1.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  gpd1.Poll();
  // The log collector has to exist before the pad goes away. The second Poll below checks that the
  // message is not repeated.
  CLogLines ll;
  gp_vp1.Detach();
  gpd1.Poll();
  gpd1.Poll();
  EXPECT_EQ(ll.Count(LL_ALL, "Gamepad 1 disconnected.\n"), 1);
  EXPECT_FALSE(gpd1.IsConnected());
  EXPECT_STREQ(gpd1.GetDisplayName(), "");
  // The stick still reads 1 from the last poll made while the pad was connected.
  EXPECT_EQ(gpd1.GetControlValue(LXP), 1.0f);
}

TEST_F(Gamepads, FirstPadMovedBecomesTheRoutersTarget) {
  ASSERT_TRUE(gp_vp1.Attach());
  CGamepadInputDevice gpd0(0), gpd1(1);
  gpd0.Start();
  gpd1.Start();
  CInputDeviceRouter idr;
  idr.AddMember(&gpd0);
  idr.AddMember(&gpd1);
  idr.SetSelectOnAnyControl(TRUE);
  gp_vp1.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  gpd0.Poll();
  gpd1.Poll();
  // The router itself is not polled; reading through it is enough to pick the pad that moved.
  EXPECT_EQ(idr.GetControlValue(LXP), 1.0f);
  EXPECT_EQ(idr.GetTarget(), &gpd1);
  // Afterwards a press on the first pad is not seen through the router.
  gp_vp0.Button(SDL_CONTROLLER_BUTTON_A, true);
  gpd0.Poll();
  gpd1.Poll();
  EXPECT_FLOAT_EQ(idr.GetControlValue(BUTTONA), 0.0f);
}

TEST_F(Gamepads, RouterServiceStandsForTheFourPadsAsGamepadX) {
  inpStartInputDevices();
  const INDEX ctDevices = inpGetDeviceCount();
  ASSERT_EQ(ctDevices, 6);
  inpStartDeviceRouter();
  const INDEX iRouter = inpFindDevice("GamepadX");
  // The router is appended after the six devices, so the indices 0 to 5 stay as they were.
  EXPECT_EQ(iRouter, 6);
  // The null device first, so an unknown name finds it.
  const char *astrNames[] = {"None", "Keyboard+Mouse", "Gamepad0", "Gamepad1", "Gamepad2", "Gamepad3", "GamepadX"};
  for (INDEX i = 0; i < 7; i++) EXPECT_STREQ(inpGetDevice(i)->GetName(), astrNames[i]) << i;
  // Names are matched without regard to case.
  EXPECT_EQ(inpFindDevice("gamepadx"), iRouter);
  EXPECT_EQ(inpFindDevice("Gamepad9"), 0);
  EXPECT_EQ(inpFindControl(iRouter, "NoSuchControl"), 0UL);
  gp_vp0.Button(SDL_CONTROLLER_BUTTON_B, true);
  inpPollDevices();
  const ULONG ulB = inpFindControl(iRouter, "ButtonB");
  // A control ID is made of the device index and the control index; ButtonB is 11, right after
  // ButtonA at 10.
  EXPECT_EQ(ulB, inpMakeControlID(iRouter, 11));
  EXPECT_FLOAT_EQ(inpGetControlValue(ulB), 0.5f);
  EXPECT_EQ(((CInputDeviceRouter *)inpGetDevice(iRouter))->GetTarget(), inpGetDevice(inpFindDevice("Gamepad0")));
  // The router is stopped before the devices it stands for.
  inpStopDeviceRouter();
  EXPECT_EQ(inpGetDeviceCount(), ctDevices);
  inpStopInputDevices();
  EXPECT_EQ(inpGetDeviceCount(), 0);
}

// No virtual pad is needed here, because names and index checks work on a device that was never
// started.
TEST(GamepadControls, NamesTextsAndOutOfRangeIndices) {
  CGamepadInputDevice gpd(2);
  EXPECT_STREQ(gpd.GetName(), "Gamepad2");
  EXPECT_STREQ(gpd.GetControlName(10), "ButtonA");
  EXPECT_STREQ(gpd.GetControlName(24), "<error>");
  EXPECT_STREQ(gpd.GetControlDisplayName(10), "\xEE\x81\x81");  // U+E041
  EXPECT_STREQ(gpd.GetControlDisplayName(6), "left \xEE\x81\xBB");
  EXPECT_STREQ(gpd.GetControlDisplayName(17), "RORUGamepad.Button.LThumbL=left thumbstick left");
  // Valid indices end at 23. Writes outside the range are ignored and reads there give 0.
  gpd.SetControlValue(24, 1.0f);
  gpd.SetControlValue(-1, 1.0f);
  EXPECT_FLOAT_EQ(gpd.GetControlValue(24), 0.0f);
  EXPECT_FLOAT_EQ(gpd.GetControlValue(-1), 0.0f);
}

}  // namespace
