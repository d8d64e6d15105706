// A wall mirror in the box world on the GL device: its reflection view is
// rendered into the mirror's canvas before the main view, which draws the
// surface sampling that canvas where each pixel lies on the screen.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Tests/Support/TestMirrors.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include <gtest/gtest.h>

namespace {

class MirrorSceneOGL : public testing::Test {
protected:
  CBoxSceneOGL mso_bs;
  CMirrorRenderable *mso_pmr = nullptr;

  void SetUp(void) override {
    std::string strWhy;
    if (!mso_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    // On the right, facing the room: it shows the boxes from the side.
    mso_pmr = tstCreateMirror(Vector3f(7, 0, -11), Vector3f(-1, 0, 0), 8.0f, 5.0f, FALSE);
    mso_pmr->Activate();
  }
  void TearDown(void) override {
    if (mso_pmr != nullptr) mso_pmr->DeleteSubtree();
    mso_bs.Stop();
  }
};

TEST_F(MirrorSceneOGL, TheWallMirrorShowsTheReflectedBoxes) {
  mso_bs.RenderFrame();
  mso_bs.RenderFrame();
  // The canvas was leased at the view's size (256 x 144 at quality 0.75).
  CCanvasTexture *pctx = dynamic_cast<CCanvasTexture *>(mso_pmr->mr_ptxReflection.Get());
  ASSERT_NE(pctx, nullptr);
  EXPECT_EQ(pctx->GetWidth(), 192);
  EXPECT_EQ(pctx->GetHeight(), 128);
  const std::vector<ULONG> aul = mso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("MirrorScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}

}  // namespace
