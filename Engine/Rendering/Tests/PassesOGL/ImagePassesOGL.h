/*
 * Test fixture that brings up the shared GL device and the services in SetUp, and gives derived
 * tests helpers to create a canvas, paint rectangles into it and read it back. A typical test
 * makes canvases, fills them, runs a pass from one draw port to another and checks the grabbed
 * pixels. Tests delete their own canvases, since TearDown only stops services.
 */
#pragma once
// The GL device with the programs of the image passes: the effect programs
// declared, the rescale and ambient-shadow services started, canvas leasing
// running. Everything is stopped again afterwards.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/ProgramServices/AmbientShadowService.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/ProgramServices/RescaleShaderService.h"
#include "ProcRender/ProcRenderSources.h"
#include <gtest/gtest.h>
#include <vector>

class CImagePassesOGL : public testing::Test {
protected:
  CGfxDevice *ipo_pgd = nullptr;
  // Set only at the end of SetUp. GoogleTest still calls TearDown after a skip in SetUp, and this
  // flag then keeps it from stopping services that were not started.
  BOOL ipo_bStarted = FALSE;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    rttDeclareCore("Engine");
    shaRegisterEngineSources();
    prcRegisterProcRenderSources();
    ipo_pgd = gfx_pGfxDevice;
    renStartRendererService();
    texStartTextureCanvasPool();
    renDeclareEffectProgramsFromSource();
    renStartRescaleShaderService();
    svcStartBlurShader();
    ipo_bStarted = TRUE;
  }
  void TearDown() override {
    if (!ipo_bStarted) return;
    // Reverse order of the starts. A test may already have stopped the rescale service itself, so
    // that stop has to tolerate a second call.
    svcStopBlurShader();
    renStopRescaleShaderService();
    renReleaseEffectPrograms();
    texStopTextureCanvasPool();
    renStopRendererService();
  }

  CTextureCanvas *Canvas(PIX w, PIX h, GfxColorFormat gcf = GFX_RGBA8) {
    return ipo_pgd->CreateTextureCanvas(w, h, FALSE, gcf, GFX_FORMAT_NONE, 0);
  }
  // Coordinates are pixels counted from the top left, and only the colour buffer is cleared.
  void Fill(CCanvas *pcv, PIX x, PIX y, PIX w, PIX h, COLOR col) {
    gfxPushDrawPort(pcv->cv_pdpDrawPort, 0);
    ipo_pgd->Clear(GFX_COLOR_BUFFER, x, y, w, h, col, 1.0f, 0);
    gfxPopViewTransform(0);
  }
  // The pixels (0xAARRGGBB, top row first).
  std::vector<ULONG> Grab(CDrawPort *pdp) {
    PIX w = 0, h = 0;
    UBYTE *pub = ipo_pgd->GrabDrawPort(pdp, w, h, TRUE);
    std::vector<ULONG> aul;
    if (pub != nullptr) {
      aul.assign((const ULONG *)pub, (const ULONG *)pub + (size_t)w * h);
      memFree(pub);
    }
    return aul;
  }
};
