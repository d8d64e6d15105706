// The software device brought up as API 3 draws the fixed test scene: the
// image matches its own reference and agrees with the hardware device's.
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// The agreement with the hardware device's image: at most 1 % of the pixels
// may differ by more than 8 in a colour channel from every hardware pixel
// within one pixel's distance. The neighbourhood allows for the two line
// conventions: the software device steps lines through (int(x), int(y)),
// while the hardware fills a one-pixel-wide rectangle around them, so lines
// along integer coordinates land one pixel apart.
#define SOFT_SCENE_TOLERANCE 8
#define SOFT_SCENE_MAX_PERCENT 1

INDEX SoftSceneCountUnmatched(const std::vector<ULONG> &aulSoft, const std::vector<ULONG> &aulHard, PIX pixW, PIX pixH) {
  INDEX ctUnmatched = 0;
  for (PIX y = 0; y < pixH; y++) {
    for (PIX x = 0; x < pixW; x++) {
      BOOL bMatched = FALSE;
      for (PIX dy = -1; dy <= 1 && !bMatched; dy++) {
        for (PIX dx = -1; dx <= 1 && !bMatched; dx++) {
          const PIX nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= pixW || ny >= pixH) continue;
          bMatched = gfxTestCountDifferentPixels(&aulSoft[(size_t)(y * pixW + x)], &aulHard[(size_t)(ny * pixW + nx)], 1,
                                                 SOFT_SCENE_TOLERANCE) == 0;
        }
      }
      ctUnmatched += !bMatched;
    }
  }
  return ctUnmatched;
}

class SoftScene : public testing::Test {
protected:
  void SetUp() override {
    gfxStartDummyDevice();
    // A display driver named by the test lets the start-up choose API 3; the
    // software device itself needs no window.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    wnd_bWindowlessMode = FALSE;
  }
  void TearDown() override {
    gfxShutdownAPI();
    GfxTestForgetTables();
    gfxStopDummyDevice();
    unsetenv("SDL_VIDEODRIVER");
  }
};

TEST_F(SoftScene, StartsAsAPI3AndDrawsTheFixedScene) {
  CExceptionContext ec;
  gfxStartup(ec, 0, 0, GFX_API_SWR, 0);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(gfx_gaCurrentAPI, GFX_API_SWR);
  CGfxDevice *pgd = gfx_pGfxDevice;
  EXPECT_EQ(gfx_pixMaxTextureSize, 4096);
  EXPECT_EQ(gfx_iPixelProgramVersion, 11);
  EXPECT_STREQ(gfxGetCurrentAdapter().ai_strDescription, "Software");
  EXPECT_EQ(gfx_ulCapabilities & GFXF_OCCLUSIONQUERY, 0u);

  const PIX pixW = GFX_TEST_SCENE_WIDTH, pixH = GFX_TEST_SCENE_HEIGHT;
  std::vector<ULONG> aulColor((size_t)pixW * pixH, 0), aulDepth((size_t)pixW * pixH, 0);
  CRenderCanvas *pcv = pgd->CreateRenderCanvas(pixW, pixH, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  ASSERT_NE(pcv, nullptr);
  gfxBindSoftwareCanvasMemory(pgd, pcv, aulColor.data(), aulDepth.data(), pixW, pixH);
  gfxTestDrawScene(pcv->cv_pdpDrawPort);
  pgd->DeleteCanvas(pcv);

  // A new reference is written on request only.
  if (getenv("VIMO_WRITE_REFERENCE_IMAGES") != nullptr) {
    ASSERT_TRUE(gfxTestWritePPM(gfxTestDataPath("soft_scene.ppm"), pixW, pixH, aulColor.data()));
  }
  std::vector<ULONG> aulReference;
  ASSERT_TRUE(gfxTestReadPPM(gfxTestDataPath("soft_scene.ppm"), pixW, pixH, aulReference));
  // The software device is exact: its own reference matches to the bit.
  EXPECT_EQ(gfxTestCountDifferentPixels(aulColor.data(), aulReference.data(), pixW * pixH, 0), 0);

  std::vector<ULONG> aulHardware;
  if (!gfxTestReadPPM(gfxTestDataPath("ogl_scene.ppm"), pixW, pixH, aulHardware)) {
    GTEST_SKIP() << "no hardware-device reference image to compare with";
  }
  const INDEX ctDifferent = SoftSceneCountUnmatched(aulColor, aulHardware, pixW, pixH);
  EXPECT_LE(ctDifferent * 100, pixW * pixH * SOFT_SCENE_MAX_PERCENT) << ctDifferent << " pixels differ";
}

TEST_F(SoftScene, FailedFullScreenLeavesTheDummyDevice) {
  // Without a window system no display mode can be set.
  CExceptionContext ec;
  gfxStartup(ec, 640, 480, GFX_API_SWR, 0);
  if (!ec.HasException()) GTEST_SKIP() << "a display mode could be set here";
  EXPECT_NE(std::string(ec.GetText()).find("Cannot setup full-screen mode for software renderer."),
            std::string::npos)
    << ec.GetText();
  EXPECT_EQ(gfx_pGfxDevice, gfx_pDummyDevice);
  EXPECT_EQ(gfx_gaCurrentAPI, GFX_API_NULL);
}

}  // namespace
