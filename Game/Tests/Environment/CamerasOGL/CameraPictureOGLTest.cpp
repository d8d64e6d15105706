// A test camera made the world's current camera draws the box world on the
// GL device into a 256 x 204 canvas: letterboxed to 16:9 with black bars of
// 30 rows above and below, a translucent fade over the image only, matched
// against its reference picture.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include <gtest/gtest.h>

namespace {

#define CAMERA_PICTURE_WIDTH 256
#define CAMERA_PICTURE_HEIGHT 204

class OGLCameraPicture : public testing::Test {
protected:
  CBoxSceneOGL ocp_bs;
  CTextureCanvas *ocp_ptc = nullptr;
  CTestWorldInfo ocp_wie;
  BOOL ocp_bStarted = FALSE;

  void SetUp(void) override {
    std::string strWhy;
    if (!ocp_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    ocp_bStarted = TRUE;
    mdDeclareModuleBlocks("BrovikVimo_Project");
    ocp_ptc = ocp_bs.bs_pgd->CreateTextureCanvas(CAMERA_PICTURE_WIDTH, CAMERA_PICTURE_HEIGHT, FALSE, GFX_RGBA8,
                                                 GFX_DMAIN, 0);
    wldSetWorldInfo(&ocp_wie);
  }
  void TearDown(void) override {
    if (!ocp_bStarted) return;
    wldSetWorldInfo(nullptr);
    if (ocp_ptc != nullptr) ocp_bs.bs_pgd->DeleteCanvas(ocp_ptc);
    ocp_bs.Stop();
  }
};

TEST_F(OGLCameraPicture, TheCurrentCameraDrawsALetterboxedFadedFrame) {
  ASSERT_NE(ocp_ptc, nullptr);
  CTestCameraEntity *pcam = tstNewTestCamera();
  pcam->tc_fAspect = 1.7778f;
  pcam->tc_fFOV = 90.0f;
  pcam->tc_colFade = 0x80FF8000UL;
  ocp_wie.SetCamera(pcam);
  ASSERT_EQ(ocp_wie.GetCamera(), pcam);
  CGfxDeviceOGL *pgd = ocp_bs.bs_pgd;
  // The second frame has the occlusion answers of the first.
  for (INDEX iFrame = 0; iFrame < 2; iFrame++) {
    pgd->SetDrawPort(ocp_ptc->cv_pdpDrawPort, 0);
    gfxFillDrawPort(0xFFFFFFFFUL);
    ocp_wie.GetCamera()->RenderView();
    pgd->Finish(FALSE);
  }
  PIX pixW = 0, pixH = 0;
  UBYTE *pub = pgd->GrabDrawPort(ocp_ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
  ASSERT_NE(pub, nullptr);
  const std::vector<ULONG> aul((const ULONG *)pub, (const ULONG *)pub + (size_t)pixW * pixH);
  memFree(pub);
  ASSERT_EQ(aul.size(), (size_t)CAMERA_PICTURE_WIDTH * CAMERA_PICTURE_HEIGHT);
  const auto Pixel = [&](PIX x, PIX y) { return aul[(size_t)(y * CAMERA_PICTURE_WIDTH + x)] & 0xFFFFFFUL; };
  // The bars are black on every row outside 30 .. 173, the image is not.
  for (const PIX y : {0, 29, 174, 203}) {
    SCOPED_TRACE(y);
    for (const PIX x : {0, 128, 255}) EXPECT_EQ(Pixel(x, y), 0u);
  }
  EXPECT_NE(Pixel(0, 30), 0u);
  EXPECT_NE(Pixel(255, 173), 0u);
  ocp_wie.UnsetCamera(pcam);
  SCENE_PICTURE_EXPECT_MATCH_IN("Game/Tests/Data/", "ogl_camera_letterbox.tga.gz", CAMERA_PICTURE_WIDTH,
                                CAMERA_PICTURE_HEIGHT, aul);
}

}  // namespace
