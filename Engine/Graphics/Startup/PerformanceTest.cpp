#include "Engine/Graphics/Startup/PerformanceTest.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/TextureUploadBudget.h"
#include "Engine/Input/WindowSystem/Window.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Rendering/Canvas.h"

FLOAT gfx_fVtxThroughput = 0.0f;
FLOAT gfx_fPixThroughput = 0.0f;

// The standard shader of "Bin/Shaders.module" and the loop that measures a
// shader's rate are not part of the program yet, so the test finds no shader
// and ends with both rates 0, as it does on any device without one.
static BOOL ObtainStandardShader(void) { return FALSE; }

void gfxRunGpuPerformanceTest(void) {
  gfx_fVtxThroughput = 0.0f;
  gfx_fPixThroughput = 0.0f;
  if (!ObtainStandardShader()) return;
  IWindowSystem *pws = wnd_pWindowSystem;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pws == nullptr || pgd == nullptr || pws->GetMainWindow() == nullptr) return;
  CWindow *pwndMain = pws->GetMainWindow();
  CWindow *pwndTest = nullptr;
  if (!(gfx_ulCapabilities & GFXF_FULLSCREEN)) {
    pwndTest = pws->NewWindow(nullptr, "TestPerf", pws->GetClientRect(pwndMain), WF_NO_FRAME | WF_VISIBLE, WRK_OUTER);
  }
  CWindowCanvas *pwc = pgd->CreateWindowCanvas(pwndTest != nullptr ? pwndTest : pwndMain, GFX_DMAIN);
  CRenderCanvas *prc = pwc != nullptr ? pgd->CreateRenderCanvas(512, 512, FALSE, GFX_RGBA16F, GFX_DMAIN, 1) : nullptr;
  if (prc != nullptr) {
    const INDEX iWaitVSyncs = gfx_iWaitVSyncs, iFinish = gfx_iFinish;
    gfx_iWaitVSyncs = 0;
    gfx_iFinish = 0;
    pgd->ResetDevice(FALSE, -1, -1);
    gfxPushDrawPort(pwc->cv_pdpDrawPort, 0);
    for (INDEX i = 0; i < 16; i++) {
      pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0, 1.0f, 0);
      pgd->SwapBuffers(pwc, TRUE);
      texResetUploadBudget();
    }
    gfxPopViewTransform(0);
    gfx_iFinish = iFinish;
    gfx_iWaitVSyncs = iWaitVSyncs;
    pgd->ResetDevice(FALSE, -1, -1);
  }
  pgd->DeleteCanvas(prc);
  pgd->DeleteCanvas(pwc);
  if (pwndTest != nullptr) pws->DeleteWindow(pwndTest);
  conLog("Vertex thruput: %1 Mvertices/s\n", gfx_fVtxThroughput);
  conLog("Pixel thruput: %1 Mpixels/s\n", gfx_fPixThroughput);
}

void gfxTestPerformance(void) {
  conLog("\n* Performace testing results...\n");
  gfxRunGpuPerformanceTest();
}

void jorrTestGPUPerformance(void) { gfxRunGpuPerformanceTest(); }
