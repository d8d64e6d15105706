/*
 * Times a series of steps while a progress bar is drawn over the main window.
 * gfxRunPerformanceTest opens a view, runs the steps and closes the view again; between steps it
 * pumps window messages and redraws the bar when enough time has passed. SSpeedTestView carries
 * what OpenView created or switched off, and CloseView undoes exactly that. Without a window
 * system or a device the steps still run and are timed, just without a bar.
 */
#include "Engine/Graphics/Startup/SpeedTest.h"
#include "Engine/Graphics/Texture/TextureBudget.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/WindowSystem/Window.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>

INDEX gfx_iProgressBarColor = 0;

static constexpr SDeclRecord _adrSpeedTest[] = {
  MD_GLOBAL(gfx_iProgressBarColor, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Graphics/SpeedTest", _adrSpeedTest);

void gfxGetProgressBarColors(INDEX iSetting, COLOR &colBar, COLOR &colFrame) {
  static const ULONG aulColors[9] = {0x7F7F7F, 0xFF0000, 0x00BF00, 0x3F3FFF, 0x00BFBF,
                                     0xBF00BF, 0xBFBF00, 0xFF7F3F, 0xC87878};
  const ULONG ul = aulColors[std::clamp<INDEX>(iSetting, 0, 8)];
  colBar = 0xFF000000UL | ul;
  // The shift halves all three channels at once, and the mask clears the bit each channel drops
  // into the one below. 0xFF7F3F shifts to 0x7FBF9F and is masked to 0x7F3F1F.
  colFrame = 0xFF000000UL | ((ul >> 1) & 0x7F7F7FUL);
}

// The canvas the bar is drawn on, and what the run switched off.
struct SSpeedTestView {
  IWindowSystem *stv_pws = nullptr;
  // Stays null when the bar is drawn on the main window, which CloseView must not delete.
  CWindow *stv_pwndTest = nullptr;
  CWindowCanvas *stv_pwc = nullptr;
  BOOL stv_bMouseWasOn = FALSE;
  BOOL stv_bKeyboardWasOn = FALSE;
};

static void OpenView(SSpeedTestView &v) {
  IWindowSystem *pws = wnd_pWindowSystem;
  CGfxDevice *pgd = gfx_pGfxDevice;
  v.stv_pws = pws;
  if (pws == nullptr) return;
  CWindow *pwndMain = pws->GetMainWindow();
  if (pwndMain != nullptr && pgd != nullptr) {
    CWindow *pwnd = pwndMain;
    if (!(gfx_ulCapabilities & GFXF_FULLSCREEN)) {
      v.stv_pwndTest = pws->NewWindow(pwndMain, "TestPerf", pws->GetClientRect(pwndMain), WF_NO_FRAME | WF_VISIBLE,
                                      WRK_OUTER);
      // If the extra window can't be made, the bar falls back to the main window.
      if (v.stv_pwndTest != nullptr) pwnd = v.stv_pwndTest;
    }
    v.stv_pwc = pgd->CreateWindowCanvas(pwnd, GFX_DMAIN);
  }
  // The states are read before anything is switched off, so that CloseView turns on only what was
  // on before.
  v.stv_bMouseWasOn = pws->AreMouseEventsEnabled();
  v.stv_bKeyboardWasOn = pws->AreKeyboardEventsEnabled();
  if (v.stv_bMouseWasOn) pws->EnableMouseEvents(FALSE);
  if (v.stv_bKeyboardWasOn) pws->EnableKeyboardEvents(FALSE);
}

static void CloseView(SSpeedTestView &v) {
  if (v.stv_pws == nullptr) return;
  // The canvas goes before the window it was created on.
  if (v.stv_pwc != nullptr && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteCanvas(v.stv_pwc);
  if (v.stv_pwndTest != nullptr) v.stv_pws->DeleteWindow(v.stv_pwndTest);
  if (v.stv_bMouseWasOn) v.stv_pws->EnableMouseEvents(TRUE);
  if (v.stv_bKeyboardWasOn) v.stv_pws->EnableKeyboardEvents(TRUE);
}

static void DrawProgress(CWindowCanvas *pwc, INDEX iStep, INDEX ctSteps, COLOR colBar, COLOR colFrame) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pwc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->DisableDepthTest();
    pgd->DisableAlphaTest(FALSE);
    pgd->SetBlendType(GFU_BT_OPAQUE);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    const FLOAT fW = (FLOAT)pwc->cv_pixWidth, fTop = (FLOAT)(pwc->cv_pixHeight - 22);
    // A filled rectangle with a black one a pixel smaller on top leaves a one-pixel outline; the
    // bar starts one pixel further in.
    gfuDrawFilledRectangle(Box2f(8, fTop, fW - 8, fTop + 16), colFrame);
    gfuDrawFilledRectangle(Box2f(9, fTop + 1, fW - 9, fTop + 15), 0xFF000000UL);
    // Step + 1 makes the last step fill the bar. At width 800, step 4 of 10 gives 780 * 5 / 10 =
    // 390 pixels.
    const FLOAT fBar = (fW - 20) * (FLOAT)(iStep + 1) / (FLOAT)ctSteps;
    gfuDrawFilledRectangle(Box2f(10, fTop + 2, 10 + fBar, fTop + 14), colBar);
  }
  pgd->SwapBuffers(pwc, TRUE);
}

DOUBLE gfxRunPerformanceTest(INDEX ctSteps, FPerformanceStep pfStep) {
  // The clamped value is written back to the setting itself.
  gfx_iProgressBarColor = std::clamp<INDEX>(gfx_iProgressBarColor, 0, 8);
  COLOR colBar, colFrame;
  gfxGetProgressBarColors(gfx_iProgressBarColor, colBar, colFrame);
  SSpeedTestView v;
  OpenView(v);
  const Time tmStart = timGetRealTime();
  Time tmLastPump = tmStart, tmLastDraw = tmStart;
  for (INDEX i = 0; i < ctSteps; i++) {
    if (pfStep != nullptr) pfStep(i);
    // Each step is a frame of its own for the texture traffic.
    gfxResetTextureBudget();
    // Read after the step, so pumping and drawing happen at most once per step: a step of 0.5 s
    // holds up both for that long.
    const Time tmNow = timGetRealTime();
    if (timToSeconds(tmNow - tmLastPump) >= 0.1f) {
      tmLastPump = tmNow;
      if (v.stv_pws != nullptr) v.stv_pws->UpdateMessageQueue();
    }
    if (v.stv_pwc != nullptr && timToSeconds(tmNow - tmLastDraw) >= 0.03f) {
      tmLastDraw = tmNow;
      DrawProgress(v.stv_pwc, i, ctSteps, colBar, colFrame);
    }
  }
  // Includes the time spent on pumping and drawing, but not on opening or closing the view.
  const DOUBLE dSeconds = timToSeconds(timGetRealTime() - tmStart);
  CloseView(v);
  return dSeconds;
}
