// The timing loop of the graphics device's pixel-throughput test.
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>

#define SPEED_SEED_A 0x7219E535UL
#define SPEED_SEED_B 0x95511559UL

// Set by the performance test while it measures; main thread only.
static FRenderSpeedTestShader _pfTestShader = nullptr;
static void *_pvTestShaderData = nullptr;

// Must be called with a shader before gfxMeasureRenderingSpeed, which returns 0 without one. The
// data pointer is kept as given and must stay valid while the test runs.
void gfxSetRenderingSpeedTestShader(FRenderSpeedTestShader pfRender, void *pvData) {
  _pfTestShader = pfRender;
  _pvTestShaderData = pvData;
}

// For example 2 seconds for 100 frames of 10 renders give 0.002. The product is formed in DOUBLE,
// so large counts do not overflow INDEX.
FLOAT renSecondsPerRender(DOUBLE dSeconds, INDEX ctRenders, INDEX ctFrames) {
  if (ctRenders < 1 || ctFrames < 1) return 0.0f;
  return (FLOAT)(dSeconds / ((DOUBLE)ctRenders * (DOUBLE)ctFrames));
}

FLOAT gfxMeasureRenderingSpeed(COLOR &colOut, FLOAT fSeconds, INDEX ctRenders) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || _pfTestShader == nullptr || ctRenders < 1 || !(fSeconds >= 0.0f)) return 0.0f;
  // A trial render before the clock starts: a shader that reports failure ends the test here, and
  // its first-call work stays out of the measured time.
  if (!_pfTestShader(_pvTestShaderData, colOut)) return 0.0f;
  CDrawPort *pdp = pgd->gd_pdpCurrent;
  if (pdp == nullptr) return 0.0f;
  pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0, 1.0f, 0);
  // Waits for the work queued so far, which would otherwise be charged to the first frames.
  pgd->Finish(FALSE);
  // Off the window canvas the frames are shown through a draw port of the
  // window canvas of the overlapping size.
  CWindowCanvas *pwc = gfx_pwcMainCanvas;
  CDrawPort dpWindow;
  const BOOL bOffWindow = pwc != nullptr && pwc->cv_pdpDrawPort != nullptr && pdp->dp_pcvCanvas != pwc;
  if (bOffWindow) {
    const PIX pixW = std::min(pdp->GetFullWidth(), pwc->cv_pdpDrawPort->GetFullWidth());
    const PIX pixH = std::min(pdp->GetFullHeight(), pwc->cv_pdpDrawPort->GetFullHeight());
    pwc->cv_pdpDrawPort->GetSubDrawPort(dpWindow, Box2l(0, 0, pixW, pixH));
  }
  // Fixed seeds repeat the same colour sequence in each run.
  mthSetRandomSeed(SPEED_SEED_A, SPEED_SEED_B);
  const SQUAD sqStart = timReadPerformanceCounter();
  const SQUAD sqEnd = sqStart + tmSecondsToTicks(fSeconds);
  INDEX ctFrames = 0;
  // The time is checked once a frame, so a run overshoots by up to a frame; the result therefore
  // uses the time really elapsed, not fSeconds.
  while (timReadPerformanceCounter() <= sqEnd) {
    colOut = colLerp(mthRandomStep(), 0xFF7F7F7FUL, 128);
    pgd->SetDrawPort(pdp, 0);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0, 1.0f, 0);
    gfxResetViewTransform();
    for (INDEX i = 0; i < ctRenders; i++) _pfTestShader(_pvTestShaderData, colOut);
    if (bOffWindow) {
      pgd->CopyDrawPort(pdp, &dpWindow, TRUE);
      pgd->SetDrawPort(&dpWindow, 0);
    }
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0, 1.0f, 0);
    if (pwc != nullptr) pgd->SwapBuffers(pwc, TRUE);
    ctFrames++;
  }
  // The clock is read only after the device has finished, so that rendering still queued counts
  // too.
  pgd->Finish(FALSE);
  // The loop may leave dpWindow current, which is a local and ends with this function.
  pgd->SetDrawPort(pdp, 0);
  const DOUBLE dSeconds =
    (DOUBLE)(timReadPerformanceCounter() - sqStart) / (DOUBLE)std::max<SQUAD>(timGetCounterFrequency(), 1);
  return renSecondsPerRender(dSeconds, ctRenders, ctFrames);
}
