/*
 * Runs the project's instance frame by frame and carries window events to it. appOnWindowEvent
 * only queues events; RunFrame applies them after the window system has updated its message queue
 * and before the simulation step. Quitting is a request: window close, quit signal and frame limit
 * all go through RequestQuit, and the loop ends when SimulationStep returns FALSE. The queue, the
 * current instance and the frame counter are plain shared state without locks.
 */
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/Texture/ImageFiles/Screenshot.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/TextureBudget.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Time/Time.h"
#include "Platform/PlatformSignals.h"
#include "Game/Project/Running/ProjectInstance.h"

INDEX sys_iQuitAfterFrames = 0;

static constexpr SDeclRecord _adrMainLoop[] = {
  MD_GLOBAL(sys_iQuitAfterFrames, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Core", "Core/MainLoop", _adrMainLoop);

static IProjectInstance *sys_pCurrentInstance = nullptr;
static ULONG sys_ulMainLoopFrames = 0;

static CStaticStackArray<SWindowEvent> &GetWindowEventQueue(void) {
  // Built on first use, so the queue exists whenever the first event arrives.
  static CStaticStackArray<SWindowEvent> awe;
  return awe;
}

IProjectInstance *sysGetCurrentInstance(void) { return sys_pCurrentInstance; }
void sysSetCurrentInstance(IProjectInstance *ppi) { sys_pCurrentInstance = ppi; }
ULONG sysGetMainLoopFrames(void) { return sys_ulMainLoopFrames; }
INDEX sysGetQueuedWindowEventCount(void) { return GetWindowEventQueue().Count(); }

INDEX appOnWindowEvent(CWindow *, const SWindowEvent &we, void *) {
  switch (we.GetType()) {
    case WET_MOVED:
    case WET_MOUSE:
    case WET_KEY:
      GetWindowEventQueue().Push(we);
      return TRUE;
    case WET_APP_ACTIVATED:
    case WET_APP_DEACTIVATED:
      GetWindowEventQueue().Push(we);
      return TRUE;
    case WET_CLOSE:
      GetWindowEventQueue().Push(we);
      return FALSE;
    case WET_PAINT:
      return TRUE;
    default:
      return FALSE;
  }
}

static BOOL IsAltEnter(const SWindowEvent &we) {
  // The repeat count must be 0, so holding the keys down switches the mode once and not over and
  // over.
  return we.we_aulWords[WE_KEYINDEX] == WKI_ENTER && we.we_aulWords[WE_KEYREPEAT] == 0 &&
         we.we_aulWords[WE_KEYSTATE] == WEKS_PRESSED && wnd_pWindowSystem != nullptr &&
         (wnd_pWindowSystem->GetModifierState() & WMOD_ALT) != 0;
}

static void OnWindowMoved(void) {
  const BOOL bAdapted = gfx_pGfxDevice == nullptr || gfx_pGfxDevice->ResizeWindowCanvas(gfx_pwcMainCanvas);
  // If the canvas could not be resized, the stored window settings stay as they were. Having no
  // device counts as adapted.
  if (!bAdapted) return;
  gfx_bLastGoodFullScreen = FALSE;

  IWindowSystem *pws = wnd_pWindowSystem;
  CWindow *pwndMain = pws != nullptr ? pws->GetMainWindow() : nullptr;
  if (pwndMain == nullptr || gfx_pwcMainCanvas == nullptr) return;
  const PIX pixWidth = gfx_pwcMainCanvas->cv_pixWidth, pixHeight = gfx_pwcMainCanvas->cv_pixHeight;
  gfx_bMaximized = pws->IsWindowMaximized(pwndMain);
  // A maximized size is not stored, so the normal one survives: a 1280x720 window maximized to
  // 1920x1080 keeps 1280 and 720 here.
  if (gfx_bMaximized) return;
  gfx_pixWinWidth = gfx_pixLastGoodWinWidth = pixWidth;
  gfx_pixWinHeight = gfx_pixLastGoodWinHeight = pixHeight;
  const Box2l boxWindow = pws->GetWindowRect(pwndMain);
  gfx_pixWinPosX = boxWindow.x0;
  gfx_pixWinPosY = boxWindow.y0;
}

void sysDispatchWindowEvent(const SWindowEvent &we) {
  const ULONG ulKind = we.GetType();
  if (ulKind == WET_MOVED) {
    OnWindowMoved();
    return;
  }
  if (ulKind == WET_KEY && IsAltEnter(we)) {
    gfx_bFullScreen = !gfx_bFullScreen;
    gfxRestartDevice();
    // The Enter of the switch reaches no menu or game command.
    inpInjectButton(inpFindControl(inpFindDevice("Keyboard+Mouse"), "Enter"));
    return;
  }
  IProjectInstance *ppi = sys_pCurrentInstance;
  if (ppi == nullptr) return;

  switch (ulKind) {
    case WET_KEY:
      // The instance gets a pointer into the event, starting at the key index. The event is the
      // dispatcher's local copy, so the pointer must not be kept after the call.
      ppi->OnInputEvent(&we.we_aulWords[WE_KEYINDEX]);
      return;
    case WET_MOUSE: {
      IWindowSystem *pws = wnd_pWindowSystem;
      CWindow *pwndMain = pws != nullptr ? pws->GetMainWindow() : nullptr;
      if (pwndMain == nullptr) return;
      const Vector2l vPos = pws->GetMousePosition();
      const Box2l boxClient = pws->GetClientRect(pwndMain);
      const Vector2l vOrigin = wndClientOriginOnScreen(pwndMain);
      // The position is made relative to the client area: a mouse at (500, 400) with the client
      // origin at (100, 50) is passed on as (400, 350).
      ppi->OnWindowMoved(vPos.x - vOrigin.x, vPos.y - vOrigin.y, we.we_aulWords[WE_MOUSECODE],
                         boxClient.x1 - boxClient.x0, boxClient.y1 - boxClient.y0);
      return;
    }
    case WET_APP_ACTIVATED:
      ppi->OnAppActivated();
      return;
    case WET_APP_DEACTIVATED:
      ppi->OnAppDeactivated();
      return;
    case WET_CLOSE:
      ppi->RequestQuit();
      return;
    default:
      return;
  }
}

void sysDispatchQueuedWindowEvents(void) {
  CStaticStackArray<SWindowEvent> &awe = GetWindowEventQueue();
  // Dispatching may queue more events, and moves the queue when it grows.
  for (INDEX i = 0; i < awe.Count(); i++) {
    const SWindowEvent we = awe[i];
    const SWindowEvent *pwePrevious = nullptr;
    if (wnd_pWindowSystem != nullptr) {
      // The window system holds a pointer to the local copy during the dispatch. The previous
      // pointer is put back afterwards, because the copy ends with this pass of the loop.
      pwePrevious = wnd_pWindowSystem->GetCurrentEvent();
      wnd_pWindowSystem->SetCurrentEvent(&we);
    }
    sysDispatchWindowEvent(we);
    if (wnd_pWindowSystem != nullptr) wnd_pWindowSystem->SetCurrentEvent(pwePrevious);
  }
  awe.PopAll();
}

// One frame; FALSE once the simulation step ends the run.
static BOOL RunFrame(IProjectInstance *ppi) {
  prfUpdateProfilingSwitch();
  prfSetFrameSection(0);
  sys_ulMainLoopFrames++;

  // Without a window system a quit signal still ends the run.
  BOOL bQuit = wnd_pWindowSystem != nullptr ? !wnd_pWindowSystem->UpdateMessageQueue() : pltIsQuitRequested();
  // The counter has already been raised for this frame, so a limit of 100 lets 100 frames pass and
  // asks in the 101st. Testing for above 0 first keeps a negative limit from becoming a huge
  // unsigned one.
  if (sys_iQuitAfterFrames > 0 && sys_ulMainLoopFrames > (ULONG)sys_iQuitAfterFrames) bQuit = TRUE;
  if (bQuit) ppi->RequestQuit();

  sysDispatchQueuedWindowEvents();

  // The per-frame callbacks run with the instance current, so the two calls around them must stay
  // paired.
  ppi->MakeCurrent();
  sysRunPerFrameCallbacks();
  ppi->ReleaseCurrent();

  // The frame that ends the run stops here: nothing is rendered or presented, and
  // EndBenchmarkFrame is not called for it.
  if (!ppi->SimulationStep()) return FALSE;
  prfSetFrameSection(4);

  gfxResetTextureBudget();
  // Fetched only now, since an Alt+Enter among this frame's events restarts the device. The draw
  // port may be null, and the render calls below are made even then.
  CGfxDevice *pgd = gfx_pGfxDevice;
  CWindowCanvas *pwc = gfx_pwcMainCanvas;
  CDrawPort *pdp = pwc != nullptr ? pwc->cv_pdpDrawPort : nullptr;
  // The instance's render step also updates the world's sync lists, once
  // per frame the game runs in.
  ppi->Render(pdp);
  ppi->DrawBenchmarkReport(pdp);

  gfxTakeRequestedScreenshot(pdp);

  if (pgd != nullptr && pwc != nullptr) {
    pgd->SwapBuffers(pwc, FALSE);
  } else {
    // Nothing to present (the dummy device): the frame keeps the pace all the same.
    gfxWaitForFrameRateLimit();
  }
  ppi->EndBenchmarkFrame();
  return TRUE;
}

void sysMainLoop(void) {
  IProjectInstance *ppi = prjCreateProjectInstance();
  if (ppi == nullptr) return;
  // Set before the first notifications, so code they reach can already ask for the current
  // instance.
  sys_pCurrentInstance = ppi;
  sys_ulMainLoopFrames = 0;
  appSetCurrentState(ppi);
  ppi->OnProjectLoaded();
  ppi->OnAppActivated();

  while (RunFrame(ppi)) {
  }

  ppi->EndGame();
  // Cleared only if it is still this instance; a state set by someone else in the meantime is left
  // alone. Both pointers are dropped before the delete, so neither is left pointing at freed
  // memory.
  if (appGetCurrentState() == ppi) appSetCurrentState(nullptr);
  sys_pCurrentInstance = nullptr;
  memDeleteObject(ppi);
}
