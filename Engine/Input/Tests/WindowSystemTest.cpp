// The window system over the windowless layer: pump, passes, timers, events
// and the registry of platform layers.
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The log that Record fills through its user pointer. ev_bHandled is what Record returns for an
// event, so by default it claims each one as handled.
struct SEvents {
  std::vector<std::string> ev_astr;
  BOOL ev_bHandled = TRUE;
};

// Mouse and timer events carry their code or ID in the text, so comparing logs checks the payload
// and not just the kind and order. A kind without a case still shows up, by its number.
std::string Describe(const SWindowEvent &we) {
  switch (we.GetType()) {
    case WET_MOUSE: return "mouse" + std::to_string(we.we_aulWords[WE_MOUSECODE]);
    case WET_TIMER: return "timer" + std::to_string(we.we_aulWords[WE_TIMERID]);
    case WET_PAINT: return "paint";
    case WET_PAINT_BEGIN: return "paintbegin";
    case WET_PAINT_END: return "paintend";
    case WET_REDRAW: return "redraw";
    case WET_MOVED: return "moved";
    case WET_IDLE_BEGIN: return "idlebegin";
    case WET_IDLE: return "idle";
    default: return "type" + std::to_string(we.GetType());
  }
}

// pvUser must point to an SEvents that lives as long as it is set on the window.
INDEX Record(CWindow *, const SWindowEvent &we, void *pvUser) {
  SEvents *pev = (SEvents *)pvUser;
  pev->ev_astr.push_back(Describe(we));
  return pev->ev_bHandled;
}

// Googletest builds a new fixture for each test, so window lists, timer IDs and the event log
// start fresh. ws_pwsn and ws_sws.sws_pwsi point to the same layer; the typed pointer lets tests
// queue paints and timers or send events directly.
class WindowlessSystem : public testing::Test {
protected:
  CStdWndSystem ws_sws;
  CWinSysImp_NULL *ws_pwsn = new CWinSysImp_NULL;
  SEvents ws_ev;

  void SetUp(void) override { ws_sws.sws_pwsi = ws_pwsn; }
  // Replaces the handler a main window starts with, so WET_CLOSE is only logged here and does not
  // quit. WRK_CLIENT makes the given numbers the client area.
  CWindow *MakeMain(void) {
    CWindow *pwnd = ws_sws.NewMainWindowAt("Main", 100, 100, 640, 480, WF_APP_WINDOW | WF_VISIBLE, WRK_CLIENT);
    ws_sws.SetWindowEventHandler(pwnd, Record, &ws_ev);
    return pwnd;
  }
};

TEST_F(WindowlessSystem, PumpRunsUntilQuitOrCloseOfTheMainWindow) {
  MakeMain();
  EXPECT_EQ(ws_sws.UpdateMessageQueue(), TRUE);
  EXPECT_EQ(ws_sws.UpdateMessageQueue(), TRUE);
  ws_sws.PostQuit();
  EXPECT_EQ(ws_sws.UpdateMessageQueue(), FALSE);

  // A second system is needed because the first has already been told to quit.
  CStdWndSystem sws;
  sws.sws_pwsi = new CWinSysImp_NULL;
  sws.NewMainWindowAt("Other", 0, 0, 10, 10, WF_APP_WINDOW, WRK_OUTER);
  EXPECT_EQ(sws.UpdateMessageQueue(), TRUE);
  sws.CloseMainWindow();
  EXPECT_EQ(sws.UpdateMessageQueue(), FALSE);
}

TEST_F(WindowlessSystem, EveryWindowOperationWorksWithoutANativeWindow) {
  CWindow *pwndMain = MakeMain();
  CWindow *pwndChild = ws_sws.NewWindowAt(pwndMain, "Child", 5, 6, 20, 30, WF_VISIBLE, WRK_OUTER);
  EXPECT_EQ(ws_sws.GetNativeWindow(pwndMain), nullptr);
  // Position plus size: 100 + 640 = 740 and 100 + 480 = 580.
  EXPECT_EQ(ws_sws.GetClientRect(pwndMain), Box2l(100, 100, 740, 580));
  EXPECT_EQ(ws_sws.GetWindowRect(pwndChild), Box2l(5, 6, 25, 36));
  EXPECT_EQ(ws_sws.GetWindowParent(pwndChild), pwndMain);
  CStaticStackArray<CWindow *> apwnd;
  ws_sws.GetChildWindows(pwndMain, apwnd);
  ASSERT_EQ(apwnd.Count(), 1);
  EXPECT_EQ(apwnd[0], pwndChild);

  ws_sws.SetWindowTitle(pwndChild, "Renamed");
  EXPECT_STREQ(ws_sws.GetWindowTitle(pwndChild), "Renamed");
  ws_sws.MaximizeWindow(pwndMain);
  ws_sws.RestoreWindow(pwndMain);
  ws_sws.HideWindow(pwndChild);
  EXPECT_FALSE(ws_sws.IsWindowVisible(pwndChild));
  ws_sws.SetFocusWindow(pwndChild);
  EXPECT_EQ(ws_sws.GetFocusWindow(), pwndChild);
  ws_sws.SetMousePosition(Vector2l(7, 8));
  EXPECT_EQ(ws_sws.GetMousePosition(), Vector2l(7, 8));
  SWindowCursor *pwc = ws_sws.CreateStandardCursor(WCK_HAND);
  ws_sws.SetCursor(pwc);
  ws_sws.DeleteCursor(pwc);
  ws_sws.HideMouseCursor();
  EXPECT_FALSE(ws_sws.IsMouseCursorVisible());
  EXPECT_EQ(ws_sws.GetModifierState(), 0u);

  // The main window survives DeleteWindow; DeleteMainWindow deletes it.
  ws_sws.DeleteWindow(pwndChild);
  // The child had the focus when it was deleted, so the system must drop that pointer too.
  EXPECT_EQ(ws_sws.GetFocusWindow(), nullptr);
  ws_sws.DeleteWindow(pwndMain);
  EXPECT_EQ(ws_sws.GetMainWindow(), pwndMain);
  ws_sws.DeleteMainWindow();
  EXPECT_EQ(ws_sws.GetMainWindow(), nullptr);
  EXPECT_EQ(ws_pwsn->wsi_apwndWindows.Count(), 0);
}

TEST_F(WindowlessSystem, NullWindowsTripTheGuardAndDoNothing) {
  // The count is compared with its value at the start, as other tests may have raised reports. The
  // check needs at least one new report, not one for each call.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(ws_sws.GetWindowRect(nullptr), Box2l(0, 0, 0, 0));
  EXPECT_STREQ(ws_sws.GetWindowTitle(nullptr), "");
  EXPECT_EQ(ws_sws.GetNativeWindow(nullptr), nullptr);
  ws_sws.SetWindowTitle(nullptr, "x");
  ws_sws.DeleteWindow(nullptr);
  ws_sws.ShowWindow(nullptr);
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(WindowlessSystem, RectangleKindsEndAtTheRequestedRectangle) {
  CWindow *pwnd = ws_sws.NewWindow(nullptr, "W", Box2l(10, 20, 110, 220), 0, WRK_CLIENT);
  // With margins the outer rectangle grows around the client one.
  pwnd->wnd_boxMargins = Box2l(-4, -20, 4, 4);
  ws_sws.SetClientRect(pwnd, Box2l(10, 20, 110, 220));
  EXPECT_EQ(ws_sws.GetClientRect(pwnd), Box2l(10, 20, 110, 220));
  // Outer is client plus margins, side by side: 10 - 4 = 6, 20 - 20 = 0, 110 + 4 = 114, 220 + 4 =
  // 224.
  EXPECT_EQ(ws_sws.GetWindowRect(pwnd), Box2l(6, 0, 114, 224));
  // Here the outer corner lands on the requested corner, and the size grows by the margins: 100 +
  // 8 = 108 wide and 200 + 24 = 224 high. The client rectangle still reads back as requested.
  ws_sws.SetClientRectOuterAt(pwnd, Box2l(10, 20, 110, 220));
  EXPECT_EQ(ws_sws.GetWindowRect(pwnd), Box2l(10, 20, 118, 244));
  EXPECT_EQ(ws_sws.GetClientRect(pwnd), Box2l(10, 20, 110, 220));
  // The other direction: the client area is the outer one less the margins, so 0 + 4, 0 + 20, 50 -
  // 4 and 60 - 4.
  ws_sws.SetWindowRect(pwnd, Box2l(0, 0, 50, 60));
  EXPECT_EQ(ws_sws.GetClientRect(pwnd), Box2l(4, 20, 46, 56));
}

TEST_F(WindowlessSystem, MoveAtAnUnchangedPositionArrivesAsARefresh) {
  CWindow *pwnd = MakeMain();
  // This point lies inside the main window's client area, (100, 100) to (740, 580), so hover
  // tracking finds that window.
  ws_sws.SetMousePosition(Vector2l(150, 150));
  SWindowEvent we = wndMakeEvent(WET_MOUSE);
  we.we_aulWords[WE_MOUSECODE] = WMC_MOVE;
  ws_pwsn->SendEvent(pwnd, we);
  ws_pwsn->SendEvent(pwnd, we);
  EXPECT_TRUE(ws_sws.UpdateMessageQueue());
  std::vector<std::string> astrMouse;
  // The pump may log other kinds of events too; rfind from position 0 keeps only texts that begin
  // with "mouse".
  for (const std::string &str : ws_ev.ev_astr) {
    if (str.rfind("mouse", 0) == 0) astrMouse.push_back(str);
  }
  // The first move passes; the second is swallowed and refreshed; entering
  // the window comes from the hover tracking.
  EXPECT_EQ(astrMouse, (std::vector<std::string>{"mouse1", "mouse2", "mouse14"}));
}

TEST_F(WindowlessSystem, PaintPassAndSuspendedPainting) {
  CWindow *pwnd = MakeMain();
  // One pump and a clear get rid of what creating the window caused, so the exact comparison below
  // sees only the requested paint.
  ws_sws.UpdateMessageQueue();
  ws_ev.ev_astr.clear();
  ws_pwsn->AddPendingPaint(pwnd);
  ws_sws.InvalidateWindow(pwnd);
  ws_sws.UpdateMessageQueue();
  EXPECT_EQ(ws_ev.ev_astr, (std::vector<std::string>{"redraw", "paintbegin", "paint", "paintend"}));

  ws_ev.ev_astr.clear();
  ws_sws.SuspendPainting(TRUE);
  ws_sws.InvalidateWindow(pwnd);
  ws_pwsn->AddPendingPaint(pwnd);
  // Outside the main window, whose corner is at (100, 100), so no hover event can join the log.
  ws_sws.SetMousePosition(Vector2l(50, 50));
  SWindowEvent we = wndMakeEvent(WET_MOUSE);
  we.we_aulWords[WE_MOUSECODE] = WMC_MOVE;
  ws_pwsn->SendEvent(pwnd, we);
  // Does not loop on the redraw request, and nothing is painted.
  EXPECT_TRUE(ws_sws.UpdateMessageQueue());
  // An empty log also means that the mouse move sent above did not reach the handler while
  // painting was suspended.
  EXPECT_EQ(ws_ev.ev_astr, std::vector<std::string>{});
  ws_sws.SuspendPainting(FALSE);
  ws_sws.UpdateMessageQueue();
  // Nothing was requested again after resuming, so the redraw and the paint were kept from the
  // suspended time. The mouse move was not: it would show here as "mouse1".
  EXPECT_EQ(ws_ev.ev_astr, (std::vector<std::string>{"redraw", "paintbegin", "paint", "paintend"}));
}

// Context for TimerHandler, which needs the window system to remove a timer. A tc_iRemove of 0
// removes none, since the first timer gets ID 1.
struct STimerCase {
  CStdWndSystem *tc_psws;
  std::vector<std::string> tc_astr;
  INDEX tc_iRemove = 0;
};

// Logs first, then may remove the timer whose event is still being delivered.
INDEX TimerHandler(CWindow *, const SWindowEvent &we, void *pvUser) {
  STimerCase *ptc = (STimerCase *)pvUser;
  ptc->tc_astr.push_back(Describe(we));
  if (we.GetType() == WET_TIMER && (INDEX)we.we_aulWords[WE_TIMERID] == ptc->tc_iRemove) {
    ptc->tc_psws->RemoveTimer(ptc->tc_iRemove);
  }
  return 1;
}

TEST_F(WindowlessSystem, StageZeroTimerStaysPendingUntilAnIdleCycle) {
  CWindow *pwnd = MakeMain();
  STimerCase tc{&ws_sws, {}, 0};
  ws_sws.SetWindowEventHandler(pwnd, TimerHandler, &tc);
  const INDEX iID = ws_sws.AddTimer(0.0f, 0);
  EXPECT_EQ(iID, 1);
  // The windowless layer fires its timers while waiting.
  ws_pwsn->WaitForMessage();
  ASSERT_EQ(ws_pwsn->wsi_aiPendingTimers.Count(), 1);
  // An ordinary pump must leave the stage 0 timer queued; only the idle cycle below delivers it,
  // after the idle events.
  ws_sws.UpdateMessageQueue();
  EXPECT_EQ(ws_pwsn->wsi_aiPendingTimers.Count(), 1);
  tc.tc_astr.clear();
  ws_sws.RunIdleCycle(FALSE);
  EXPECT_EQ(tc.tc_astr, (std::vector<std::string>{"idlebegin", "idle", "timer1"}));
  EXPECT_EQ(ws_pwsn->wsi_aiPendingTimers.Count(), 0);

  // A timer removed by its own handler is not touched afterwards.
  const INDEX iID2 = ws_sws.AddTimer(0.0f, 2);
  tc.tc_iRemove = iID2;
  // Queued by hand rather than by waiting, so that the first timer, also due at once, is not fired
  // again.
  ws_pwsn->AddPendingTimer(iID2);
  ws_sws.UpdateMessageQueue();
  // The remaining timer is the first one: the pump delivered the stage 2 event and its handler
  // removed that timer.
  EXPECT_EQ(ws_pwsn->wsi_atmTimers.Count(), 1);
  // ID 2 was just freed but is not handed out again.
  EXPECT_EQ(ws_sws.AddTimer(1.0f, 2), 3);
}

TEST_F(WindowlessSystem, DefaultMainHandlerQuitsOnClose) {
  CWindow *pwnd = ws_sws.NewMainWindowAt("Main", 0, 0, 10, 10, WF_APP_WINDOW, WRK_OUTER);
  // The main window gets the handler with the window system as its context.
  EXPECT_EQ(pwnd->wnd_pfHandler, wndDefaultMainWindowHandler);
  EXPECT_EQ(pwnd->wnd_pvHandlerUserData, (void *)&ws_sws);
  // Every other kind is left unhandled and ends nothing.
  for (ULONG ulType = WET_FOCUS_GAINED; ulType <= WET_DISPLAY_CHANGED; ulType++) {
    // A close would post the quit; leaving it out lets the pump check after the loop prove that no
    // other kind does.
    if (ulType == WET_CLOSE) continue;
    EXPECT_EQ(wndDefaultMainWindowHandler(pwnd, wndMakeEvent(ulType), &ws_sws), 0) << ulType;
  }
  EXPECT_EQ(ws_sws.UpdateMessageQueue(), TRUE);
  EXPECT_EQ(ws_pwsn->SendEvent(pwnd, wndMakeEvent(WET_CLOSE)), 1);
  EXPECT_EQ(ws_sws.UpdateMessageQueue(), FALSE);
}

// Record reports both events as handled, so the activity state must follow them whatever the
// window's handler returns.
TEST_F(WindowlessSystem, ApplicationActivityFollowsTheActivationEvents) {
  CWindow *pwnd = MakeMain();
  EXPECT_TRUE(ws_sws.IsApplicationActive());
  ws_pwsn->SendEvent(pwnd, wndMakeEvent(WET_APP_DEACTIVATED));
  EXPECT_FALSE(ws_sws.IsApplicationActive());
  ws_pwsn->SendEvent(pwnd, wndMakeEvent(WET_APP_ACTIVATED));
  EXPECT_TRUE(ws_sws.IsApplicationActive());
}

// The unusual cursor position is a mark: reading it back tells which of two factories made the
// selected layer.
CWindowSystemImp *NewMarked(void) {
  CWinSysImp_NULL *pwsn = new CWinSysImp_NULL;
  pwsn->wsn_vCursorPos = Vector2l(42, 42);
  return pwsn;
}

TEST(WindowSystemRegistry, LaterRegistrationWinsAndUnregisteringRemovesOnlyIt) {
  const IDENT idName = IDENT::FromString("WindowSystem.Test");
  wndRegisterImplementation(idName, [] { return (CWindowSystemImp *)new CWinSysImp_NULL; });
  wndRegisterImplementation(idName, NewMarked);
  CStdWndSystem sws;
  wndSelectImplementation(&sws, idName);
  EXPECT_EQ(sws.GetMousePosition(), Vector2l(42, 42));
  // Takes away only the newest entry under the name; the cursor at (0, 0) below shows that the
  // first factory is in use again.
  wndUnregisterImplementation(idName);
  EXPECT_EQ(wndCountImplementations(idName), 1);
  wndSelectImplementation(&sws, idName);
  EXPECT_EQ(sws.GetMousePosition(), Vector2l(0, 0));
  wndUnregisterImplementation(idName);
  EXPECT_EQ(wndCountImplementations(idName), 0);
  // Unknown name: no layer, and the window system does nothing.
  wndSelectImplementation(&sws, idName);
  EXPECT_EQ(sws.sws_pwsi, nullptr);
  EXPECT_TRUE(sws.UpdateMessageQueue());
}

// Works on process-wide state, so it must put everything back: the system stopped, the mode flag
// cleared and the layer unregistered. The layer has to be registered and the flag set before
// wndStartWindowSystem chooses.
TEST(WindowSystemRegistry, WindowlessModeAndNoDisplaySelectTheWindowlessLayer) {
  wndStartWindowSystemImpNull();
  wnd_bWindowlessMode = TRUE;
  wndStartWindowSystem();
  ASSERT_NE(wnd_pWindowSystem, nullptr);
  EXPECT_NE(dynamic_cast<CWinSysImp_NULL *>(((CStdWndSystem *)wnd_pWindowSystem)->sws_pwsi), nullptr);
  wndStopWindowSystem();
  EXPECT_EQ(wnd_pWindowSystem, nullptr);
  wnd_bWindowlessMode = FALSE;
  wndStopWindowSystemImpNull();
  EXPECT_EQ(wndCountImplementations(IDENT::FromString("WindowSystem.Standard")), 0);
}

}  // namespace
