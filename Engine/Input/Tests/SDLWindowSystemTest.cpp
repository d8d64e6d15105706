// The SDL layer without a display (SDL's offscreen driver): injected SDL
// events become window events.
#include "Platform/PlatformSDL.h"
#include "Engine/Input/WindowSystem/SDL/WinSysImpSDL.h"
#include "Engine/Input/Tests/SDLOffscreenLayer.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/Clipboard.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Devices/KbdMouseInputDevice.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/WindowVariables.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pushes made-up events into SDL's queue, lets the window system pump them and compares the window
// events that come out with what is expected. The fixture starts the layer, installs a recording
// handler and empties both queue and recorder, so that each test sees what it injected. Tests
// inject first, then call UpdateMessageQueue, and only after that read the recorder or a device.
// The monitor order and clipboard tests at the end call plain functions and need no window.
struct SKey {
  INDEX k_iIndex;
  std::string k_strText;
  ULONG k_ulState;
  ULONG k_ulRepeat;
};

struct SRecorder {
  std::vector<ULONG> r_aulMouse;
  std::vector<SKey> r_akKeys;
  INDEX r_ctClose = 0;
};

// The fixture passes its recorder as pvUser. A close is answered with 0 and everything else with
// 1; the close test runs with that answer and still finds its window afterwards.
INDEX RecordSDLEvent(CWindow *, const SWindowEvent &we, void *pvUser) {
  SRecorder *pr = (SRecorder *)pvUser;
  if (we.GetType() == WET_MOUSE) pr->r_aulMouse.push_back(we.we_aulWords[WE_MOUSECODE]);
  if (we.GetType() == WET_KEY) {
    // The text is copied into the key's std::string, so this buffer need not outlive the call.
    char achText[4];
    we.GetKeyText(achText);
    pr->r_akKeys.push_back(SKey{(INDEX)we.we_aulWords[WE_KEYINDEX], achText, we.we_aulWords[WE_KEYSTATE],
                                we.we_aulWords[WE_KEYREPEAT]});
  }
  if (we.GetType() == WET_CLOSE) pr->r_ctClose++;
  return we.GetType() == WET_CLOSE ? 0 : 1;
}

class SDLLayer : public testing::Test {
protected:
  // SDL's offscreen video driver loads graphics libraries that keep blocks
  // for the whole process and unload where the leak checker cannot name
  // them; the layer's own objects are checked by the other window tests.
  CSDLDriverAllocations sl_sdaDrivers;
  // Declared after sl_sdaDrivers, so the window system is destroyed before it.
  CStdWndSystem sl_sws;
  CWindow *sl_pwnd = nullptr;
  SRecorder sl_r;

  void SetUp(void) override {
    const std::string strWhyNot = sdlStartOffscreenLayer(sl_sws, sl_pwnd, "Test", 40, 50, 320, 200);
    // The skip returns from SetUp here, so no handler is set on a window that may not exist, and
    // the test body does not run.
    if (!strWhyNot.empty()) GTEST_SKIP() << strWhyNot;
    sl_sws.SetWindowEventHandler(sl_pwnd, RecordSDLEvent, &sl_r);
    // Events left from the start-up are delivered first and the recorder is emptied afterwards. In
    // the other order they would count as the test's own.
    sl_sws.UpdateMessageQueue();
    sl_r = SRecorder();
  }
  Uint32 WindowID(void) const { return SDL_GetWindowID((SDL_Window *)sl_pwnd->wnd_pvNativeWindow); }
  void Wheel(FLOAT fNotches) {
    SDL_Event e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = WindowID();
    // The whole part goes into y and the exact value into preciseY: 0.5 gives y 0 and preciseY
    // 0.5.
    e.wheel.y = (Sint32)fNotches;
    e.wheel.preciseY = fNotches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
  }
  // Queues a key press and, if there is text, a text input event right behind it. A null text
  // stands for a key that types nothing, such as F1. No release is queued.
  void Key(SDL_Scancode sc, Uint16 uwMod, const char *strText, Uint8 ubRepeat = 0) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.repeat = ubRepeat;
    e.key.windowID = WindowID();
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = uwMod;
    SDL_PushEvent(&e);
    if (strText == nullptr) return;
    SDL_Event eText = {};
    eText.type = SDL_TEXTINPUT;
    eText.text.windowID = WindowID();
    strcpy(eText.text.text, strText);
    SDL_PushEvent(&eText);
  }
};

TEST_F(SDLLayer, WindowEndsAtTheRequestedClientRectangle) {
  // The box holds corners, not a size: 40 + 320 = 360 and 50 + 200 = 250.
  EXPECT_EQ(sl_sws.GetClientRect(sl_pwnd), Box2l(40, 50, 360, 250));
}

TEST_F(SDLLayer, WholeWheelNotchesGiveOneEventEachAndFractionsNone) {
  Wheel(3.0f);
  // The half notch must not be carried over: added to the -1 that follows it would leave -0.5, and
  // the expected wheel-down event would be lost.
  Wheel(0.5f);
  Wheel(-1.0f);
  EXPECT_TRUE(sl_sws.UpdateMessageQueue());
  EXPECT_EQ(sl_r.r_aulMouse, (std::vector<ULONG>{WMC_WHEEL_UP, WMC_WHEEL_UP, WMC_WHEEL_UP, WMC_WHEEL_DOWN}));
}

TEST_F(SDLLayer, KeyTextIsEmptyWithCtrlAndTheTypedTextOtherwise) {
  // This press has a text event too, so its empty text below comes from Ctrl and not from a lack
  // of input.
  Key(SDL_SCANCODE_A, KMOD_LCTRL, "a");
  Key(SDL_SCANCODE_A, KMOD_NONE, "a");
  Key(SDL_SCANCODE_F1, KMOD_NONE, nullptr);
  Key(SDL_SCANCODE_F1, KMOD_NONE, nullptr, 1);
  EXPECT_TRUE(sl_sws.UpdateMessageQueue());
  // Six events were pushed, but the two text inputs make no entries of their own. The assertion
  // also guards the indexing below.
  ASSERT_EQ(sl_r.r_akKeys.size(), 4u);
  EXPECT_EQ(sl_r.r_akKeys[2].k_ulRepeat, 0u);
  EXPECT_NE(sl_r.r_akKeys[3].k_ulRepeat, 0u);
  EXPECT_EQ(sl_r.r_akKeys[0].k_iIndex, 48);
  EXPECT_EQ(sl_r.r_akKeys[0].k_strText, "");
  EXPECT_EQ(sl_r.r_akKeys[1].k_strText, "a");
  EXPECT_EQ(sl_r.r_akKeys[1].k_ulState, (ULONG)WEKS_PRESSED);
  EXPECT_EQ(sl_r.r_akKeys[2].k_iIndex, 81);
  EXPECT_EQ(sl_r.r_akKeys[2].k_strText, "");
}

TEST_F(SDLLayer, KeysAndButtonsReachTheKeyboardAndMouseDevice) {
  CKbdMouseInputDevice kmd;
  kmd.Start();
  Key(SDL_SCANCODE_A, KMOD_NONE, "a");
  SDL_Event e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = WindowID();
  e.button.button = SDL_BUTTON_X1;
  e.button.state = SDL_PRESSED;
  e.button.clicks = 1;
  SDL_PushEvent(&e);
  Wheel(2.0f);
  EXPECT_TRUE(sl_sws.UpdateMessageQueue());
  // Polling follows the pump, because the injected events leave SDL's queue only there.
  kmd.Poll();
  EXPECT_FLOAT_EQ(kmd.GetControlValue(25), 0.5f);
  EXPECT_FLOAT_EQ(kmd.GetControlValue(KMC_MOUSEBUTTON1 + 3), 0.5f);
  EXPECT_FLOAT_EQ(kmd.GetControlValue(KMC_WHEELUP), 1.0f);
  // The fourth button gives the window no event; the wheel gives two.
  EXPECT_EQ(sl_r.r_aulMouse, (std::vector<ULONG>{WMC_WHEEL_UP, WMC_WHEEL_UP}));
}

TEST_F(SDLLayer, PlainWindowsArePaintedWithTheBackgroundColour) {
  CWindow *pwnd = sl_sws.NewWindowAt(nullptr, "Plain", 0, 0, 16, 16, WF_PLAIN | WF_VISIBLE, WRK_CLIENT);
  ASSERT_NE(pwnd, nullptr);
  SDL_Surface *ps = SDL_GetWindowSurface((SDL_Window *)pwnd->wnd_pvNativeWindow);
  if (ps == nullptr) GTEST_SKIP() << "no window surfaces here: " << SDL_GetError();
  Uint8 ubR = 0, ubG = 0, ubB = 0;
  // Reads the top left pixel as 32 bits and lets SDL split it by the surface's own format, so the
  // channel order does not matter.
  SDL_GetRGB(*(Uint32 *)ps->pixels, ps->format, &ubR, &ubG, &ubB);
  EXPECT_EQ(ubR, 64);
  EXPECT_EQ(ubG, 64);
  EXPECT_EQ(ubB, 64);
  sl_sws.DeleteWindow(pwnd);
}

TEST_F(SDLLayer, CloseRequestIsAnEventAndTheWindowStays) {
  sl_sws.CloseMainWindow();
  // A close request does not end the message loop: the pump returns false only after PostQuit
  // below.
  EXPECT_TRUE(sl_sws.UpdateMessageQueue());
  EXPECT_EQ(sl_r.r_ctClose, 1);
  EXPECT_EQ(sl_sws.GetMainWindow(), sl_pwnd);
  EXPECT_NE(sl_pwnd->wnd_pvNativeWindow, nullptr);
  sl_sws.PostQuit();
  EXPECT_FALSE(sl_sws.UpdateMessageQueue());
}

TEST_F(SDLLayer, AltEnterTogglesFullScreenAndInjectsEnter) {
  inpStartInputDevices();
  // Replaces the recorder with the application's handler, so sl_r gets nothing in this test.
  sl_sws.SetWindowEventHandler(sl_pwnd, appOnWindowEvent, &sl_sws);
  IWindowSystem *pwsOld = wnd_pWindowSystem;
  // The global points at the fixture's member only for the pump and the dispatch; it must be put
  // back before that member is destroyed.
  wnd_pWindowSystem = &sl_sws;
  const BOOL bFullScreen = gfx_bFullScreen;
  // A pushed event carries its own modifiers but leaves SDL's modifier state alone, so Alt is set
  // in both places.
  SDL_SetModState(KMOD_LALT);
  Key(SDL_SCANCODE_RETURN, KMOD_LALT, nullptr);
  EXPECT_TRUE(sl_sws.UpdateMessageQueue());
  sysDispatchQueuedWindowEvents();
  SDL_SetModState(KMOD_NONE);
  wnd_pWindowSystem = pwsOld;
  EXPECT_EQ(gfx_bFullScreen, !bFullScreen);
  const ULONG ulEnter = inpFindControl(inpFindDevice("Keyboard+Mouse"), "Enter");
  EXPECT_NE(ulEnter, 0u);
  ASSERT_NE(inpGetInjectedButtons(), nullptr);
  EXPECT_TRUE(inpGetInjectedButtons()->Contains(ulEnter));
  inpStopInputDevices();
}

TEST_F(SDLLayer, CursorPixelsAreOpaqueFromHalfAlpha) {
  // Alpha 0x7F is just under half and clears the whole pixel, colour included; 0x80 makes it
  // opaque and keeps the colour.
  EXPECT_EQ(wndCursorPixel(0x7F123456UL), 0u);
  EXPECT_EQ(wndCursorPixel(0x80123456UL), 0xFF123456UL);
  SWindowCursor *pwcHelp = sl_sws.CreateStandardCursor(WCK_HELP);
  ASSERT_NE(pwcHelp, nullptr);
  sl_sws.DeleteCursor(pwcHelp);
}

TEST_F(SDLLayer, MonitorsAndModesComeFromTheDisplays) {
  wndPrepareWindowSystem();
  CStaticStackArray<SMonitor> amon;
  wndGetMonitors(amon);
  ASSERT_GE(amon.Count(), 1);
  EXPECT_EQ(amon[0].mon_bPrimary, 1);
  const Box2l &b = amon[0].mon_boxMonitor;
  EXPECT_EQ(wndGetPrimaryMonitorSize(), Vector2l(b.x1 - b.x0, b.y1 - b.y0));
  CStaticStackArray<SDisplayMode> adm;
  wndEnumerateDisplayModes(adm);
  EXPECT_GE(adm.Count(), 1);
}

TEST(Monitors, ThePrimaryMonitorIsMovedToTheFront) {
  struct SCase { std::vector<INDEX> abPrimary; std::vector<INDEX> aiOrder; } acases[] = {
    {{0, 0, 1, 1}, {2, 1, 0, 3}},  // the first primary one, swapped with the first
    {{1, 0, 1}, {2, 1, 0}},        // the search begins at the second
    {{0, 0}, {0, 1}},
    {{}, {}},
  };
  for (const SCase &c : acases) {
    CStaticStackArray<SMonitor> amon;
    for (size_t i = 0; i < c.abPrimary.size(); i++) {
      // Each monitor's left edge is its original index, so x0 still tells which monitor it was
      // after the move.
      amon.Push(SMonitor{c.abPrimary[i], Box2l((PIX)i, 0, (PIX)i + 1, 1), Box2l()});
    }
    wndMovePrimaryMonitorFirst(amon);
    for (size_t i = 0; i < c.aiOrder.size(); i++) EXPECT_EQ(amon[(INDEX)i].mon_boxMonitor.x0, c.aiOrder[i]);
  }
}

TEST(Clipboard, TextIsNormalizedWithoutOverrun) {
  const char achCRLF[] = "one\r\ntwo\r\n";
  EXPECT_STREQ(wndNormalizeClipboardText(achCRLF, 10), "one\ntwo\n");
  // Invalid sequences, a truncated one at the end and a lone CR.
  const char achBad[] = {'a', (char)0xC3, 'b', (char)0xFF, '\r', 'c', (char)0xE2, (char)0x82};
  // C3 without a continuation byte and FF become one replacement character each, the CR stays
  // because no LF follows, and the cut-off E2 82 gives one per byte. The literal is split before
  // b, which would otherwise be read as another hex digit.
  EXPECT_STREQ(wndNormalizeClipboardText(achBad, 8), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\rc\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_STREQ(wndNormalizeClipboardText("\xC3\xA9", 2), "\xC3\xA9");
  // Overlong and surrogate forms are not text.
  EXPECT_STREQ(wndNormalizeClipboardText("\xC0\xAF", 2), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_STREQ(wndNormalizeClipboardText("\xED\xA0\x80", 3), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  std::string strLong(100000, 'x');
  EXPECT_EQ(wndNormalizeClipboardText(strLong.data(), (INDEX)strLong.size()).Length(), 100000);
}

}  // namespace
