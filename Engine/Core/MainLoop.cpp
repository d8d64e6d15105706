/*
 * Runs the game from the creation of the project instance to its deletion, one RunFrame at a time.
 * Window events are not acted on when they arrive: appOnWindowEvent queues them, and each frame
 * dispatches the queue after pumping messages and before the simulation step. Quit requests from
 * the window, the pump or the frame limit all go to the instance, and the loop ends only when its
 * SimulationStep returns FALSE.
 */
#include "Engine/Core/MainLoop.h"
#include "Engine/Graphics/Screenshot.h"
#include "Engine/Input/InjectedButtons.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/StaticStackArray.h"
#include "Engine/Core/FrameCallbacks.h"
#include "Engine/Core/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/AppWindowSystem.h"
#include "Engine/Reflection/Declare.h"
#include "Game/ProjectInstance.h"

INDEX sys_iQuitAfterFrames = 0;

static constexpr SDeclRecord _adrMainLoop[] = {
  MD_GLOBAL(sys_iQuitAfterFrames, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Core", "Core/MainLoop", _adrMainLoop);

// Set only while sysMainLoop runs; key, mouse and close events dispatched without it are dropped.
static CProjectInstance *sys_pCurrentInstance = nullptr;
static ULONG sys_ulMainLoopFrames = 0;

static CStaticStackArray<SWindowEvent> &GetWindowEventQueue(void) {
  static CStaticStackArray<SWindowEvent> awe;
  return awe;
}

CProjectInstance *sysGetCurrentInstance(void) { return sys_pCurrentInstance; }
ULONG sysGetMainLoopFrames(void) { return sys_ulMainLoopFrames; }
INDEX sysGetQueuedWindowEventCount(void) { return GetWindowEventQueue().Count(); }

// The result does not tell whether the event was queued: a close is queued yet gives FALSE, an
// activation is not queued yet gives TRUE.
INDEX appOnWindowEvent(void *, const SWindowEvent &we) {
  switch (we.GetKind()) {
    case WEK_MOVED:
    case WEK_MOUSE:
    case WEK_KEY:
      GetWindowEventQueue().Push(we);
      return TRUE;
    case WEK_CLOSE:
      GetWindowEventQueue().Push(we);
      return FALSE;
    case WEK_ACTIVATE:
      return TRUE;
    default:
      return FALSE;
  }
}

static BOOL IsAltEnter(const SWindowEvent &we) {
  // Only the first press counts; the repeats of a held key would switch the mode back and forth.
  return we.we_aulWords[WE_KEYCODE] == WEKC_ENTER && we.we_aulWords[WE_KEYREPEAT] == 0 &&
         we.we_aulWords[WE_KEYSTATE] == WEKS_PRESSED && win_pAppWindowSystem != nullptr &&
         (win_pAppWindowSystem->GetModifiers() & WIN_MODIFIER_ALT) != 0;
}

static void OnWindowMoved(void) {
  // With no device there is no canvas to adapt, which counts as success.
  const BOOL bAdapted = gfx_pGfxDevice == nullptr || gfx_pGfxDevice->AdaptWindowCanvas();
  if (!bAdapted) return;
  gfx_bLastGoodFullScreen = FALSE;

  IAppWindowSystem *paws = win_pAppWindowSystem;
  if (paws == nullptr || !paws->HasMainWindow() || gfx_pGfxDevice == nullptr) return;
  PIX pixWidth, pixHeight;
  if (!gfx_pGfxDevice->GetWindowCanvasSize(pixWidth, pixHeight)) return;
  gfx_bMaximized = paws->IsMainWindowMaximized();
  // A maximized window leaves the stored size and position alone, so they still describe the
  // normal window.
  if (gfx_bMaximized) return;
  gfx_pixWinWidth = gfx_pixLastGoodWinWidth = pixWidth;
  gfx_pixWinHeight = gfx_pixLastGoodWinHeight = pixHeight;
  paws->GetWindowPosition(gfx_pixWinPosX, gfx_pixWinPosY);
}

void sysDispatchWindowEvent(const SWindowEvent &we) {
  const ULONG ulKind = we.GetKind();
  // Comes before the instance check because a moved window matters to the device even without a
  // project.
  if (ulKind == WEK_MOVED) {
    OnWindowMoved();
    return;
  }
  CProjectInstance *ppi = sys_pCurrentInstance;
  if (ppi == nullptr) return;

  switch (ulKind) {
    case WEK_KEY:
      if (IsAltEnter(we)) {
        // The Enter of the combination must not stay pressed for the game.
        inpReleaseInjected("Keyboard+Mouse", "Enter");
        gfx_bFullScreen = !gfx_bFullScreen;
        gfxRestartDevice();
        return;
      }
      ppi->OnInputEvent(&we.we_aulWords[WE_KEYDATA]);
      return;
    case WEK_MOUSE: {
      IAppWindowSystem *paws = win_pAppWindowSystem;
      if (paws == nullptr || !paws->HasMainWindow()) return;
      PIX pixX, pixY, pixLeft, pixTop, pixRight, pixBottom;
      paws->GetCursorPosition(pixX, pixY);
      paws->GetClientRect(pixLeft, pixTop, pixRight, pixBottom);
      // The position is made relative to the client area: a cursor at 500 with the client's left
      // edge at 120 gives 380.
      ppi->OnMouseEvent(pixX - pixLeft, pixY - pixTop, &we.we_aulWords[WE_MOUSEDATA], pixRight - pixLeft,
                        pixBottom - pixTop);
      return;
    }
    case WEK_CLOSE:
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
    // The window system holds a pointer to the local copy, so the earlier event is put back before
    // the copy goes out of scope.
    const SWindowEvent *pwePrevious = nullptr;
    if (win_pAppWindowSystem != nullptr) {
      pwePrevious = win_pAppWindowSystem->GetCurrentEvent();
      win_pAppWindowSystem->SetCurrentEvent(&we);
    }
    sysDispatchWindowEvent(we);
    if (win_pAppWindowSystem != nullptr) win_pAppWindowSystem->SetCurrentEvent(pwePrevious);
  }
  // Emptied only after the loop, so events queued during dispatch are handled in the same pass.
  awe.PopAll();
}

// One frame; FALSE once the simulation step ends the run.
static BOOL RunFrame(CProjectInstance *ppi) {
  prfUpdateProfilingSwitch();
  prfSetFrameSection(0);
  sys_ulMainLoopFrames++;

  BOOL bQuit = win_pAppWindowSystem != nullptr && win_pAppWindowSystem->PumpMessages();
  // The counter has already been raised for this frame: with a limit of 3, frames 1 to 3 run
  // freely and frame 4 asks to quit. Zero or less means no limit.
  if (sys_iQuitAfterFrames > 0 && sys_ulMainLoopFrames > (ULONG)sys_iQuitAfterFrames) bQuit = TRUE;
  if (bQuit) ppi->RequestQuit();

  sysDispatchQueuedWindowEvents();

  ppi->MakeCurrent();
  sysRunPerFrameCallbacks();
  ppi->ReleaseCurrent();

  // Leaves before a draw port is made, so the last frame draws nothing and has nothing to release.
  if (!ppi->SimulationStep()) return FALSE;
  prfSetFrameSection(4);

  CGfxDevice *pgd = gfx_pGfxDevice;
  // Stays null without a device; the render, report and screenshot calls are still made with it.
  CDrawPort *pdp = pgd != nullptr ? pgd->CreateWindowDrawPort() : nullptr;
  ppi->RenderStep(pdp);
  ppi->DrawBenchmarkReport(pdp);

  if (gfx_iScreenShotFormat < 0) gfx_iScreenShotFormat = 0;
  if (gfx_iScreenShotFormat > 2) gfx_iScreenShotFormat = 2;
  // Taken after all drawing and before the swap, while the finished picture is still in the back
  // buffer.
  gfxTakeScreenshot(pdp, gfx_iScreenShotFormat, 0);

  if (pgd != nullptr) {
    pgd->SwapBuffers(pgd->GetWindowCanvas(), FALSE);
    pgd->UpdateFrameCounters();
  }
  ppi->EndBenchmarkFrame();
  if (pgd != nullptr) pgd->ReleaseWindowDrawPort(pdp);
  return TRUE;
}

void sysMainLoop(void) {
  CProjectInstance *ppi = prjCreateProjectInstance();
  if (ppi == nullptr) return;
  sys_pCurrentInstance = ppi;
  sys_ulMainLoopFrames = 0;
  ppi->OnProjectLoaded();
  ppi->Activate();

  while (RunFrame(ppi)) {
  }

  ppi->EndGame();
  // Cleared after EndGame, which can still reach the instance through sysGetCurrentInstance, and
  // before the deletion, so that nobody gets a dangling pointer from there.
  sys_pCurrentInstance = nullptr;
  memDeleteObject(ppi);
}
