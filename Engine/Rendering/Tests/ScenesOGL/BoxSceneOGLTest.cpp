// The whole frame on the GL device: the box world collected, culled, sorted
// and drawn into the HDR buffer, resolved, copied into the canvas, and
// compared with reference pictures; the box behind the wall steps through
// its occlusion queries frame by frame.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include <gtest/gtest.h>

namespace {

class BoxSceneOGL : public testing::Test {
protected:
  CBoxSceneOGL bso_bs;
  FLOAT bso_fSizeRatio = ren_fRenderingSizeRatio;
  FLOAT bso_fPixelRatio = ren_fRenderingPixelRatio;
  INDEX bso_iRescalingFilter = ren_iRescalingFilter;
  INDEX bso_ctPassThreshold = ren_ctOcclusionPassThreshold;
  BOOL bso_bOcclusion = ren_bOcclusionCulling;

  void SetUp(void) override {
    std::string strWhy;
    if (!bso_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
  }
  void TearDown(void) override {
    bso_bs.Stop();
    ren_fRenderingSizeRatio = bso_fSizeRatio;
    ren_fRenderingPixelRatio = bso_fPixelRatio;
    ren_iRescalingFilter = bso_iRescalingFilter;
    ren_ctOcclusionPassThreshold = bso_ctPassThreshold;
    ren_bOcclusionCulling = bso_bOcclusion;
  }
};

TEST_F(BoxSceneOGL, BoxBehindTheWallIsDrawnOnceThenOnlyAsAHullUntilItsQuerySeesEnoughPixels) {
  CBoxRenderable *pbrHidden = bso_bs.bs_pbrHidden;
  // Frame 1 has no answer yet: the box is drawn (inside a query).
  bso_bs.RenderFrame();
  EXPECT_EQ(pbrHidden->br_ctRendered, 1);
  // Nothing of the frame outlives it: its world may go before the next.
  EXPECT_EQ(ren_sfFrame.sf_prdDomain, nullptr);
  // The query saw nothing: from now on only its hull is measured.
  for (INDEX iFrame = 2; iFrame <= 4; iFrame++) {
    bso_bs.RenderFrame();
    EXPECT_EQ(pbrHidden->br_ctRendered, 1) << "frame " << iFrame;
  }
  // The wall steps aside: the hull query of this frame sees the box ...
  bso_bs.MoveBox(bso_bs.bs_pbrWall, Vector3f(0, 40, -16));
  bso_bs.RenderFrame();
  EXPECT_EQ(pbrHidden->br_ctRendered, 1);
  // ... and the next frame draws it again.
  bso_bs.RenderFrame();
  EXPECT_EQ(pbrHidden->br_ctRendered, 2);
  bso_bs.RenderFrame();
  EXPECT_EQ(pbrHidden->br_ctRendered, 3);
}

TEST_F(BoxSceneOGL, APassThresholdAboveTheBoxsPixelsKeepsItHidden) {
  // The box in full view, but no query can see that many pixels.
  ren_ctOcclusionPassThreshold = 16777216;
  CBoxRenderable *pbrHidden = bso_bs.bs_pbrHidden;
  bso_bs.MoveBox(bso_bs.bs_pbrWall, Vector3f(0, 40, -16));
  bso_bs.RenderFrame();
  bso_bs.RenderFrame();
  bso_bs.RenderFrame();
  // Every query sees fewer pixels than the threshold.
  EXPECT_EQ(pbrHidden->br_ctRendered, 1);
}

TEST_F(BoxSceneOGL, PictureAtFullSize) {
  bso_bs.RenderFrame();
  bso_bs.RenderFrame();
  const std::vector<ULONG> aul = bso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("BoxScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}

TEST_F(BoxSceneOGL, PictureAtHalfSizeBroughtBackBilinear) {
  // The size ratio scales the shadows; the view itself renders smaller by
  // its pixel ratio.
  ren_fRenderingSizeRatio = 0.5f;
  ren_fRenderingPixelRatio = 0.5f;
  ren_iRescalingFilter = 1;
  bso_bs.RenderFrame();
  bso_bs.RenderFrame();
  const std::vector<ULONG> aul = bso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("BoxSceneHalfSize.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}

}  // namespace
