// The lit scene through renRenderView on the GL device against its
// reference picture. Frames are stepped until the model group's cache is
// finished.
#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include <gtest/gtest.h>

namespace {

class LitSceneOGL : public CLitSceneOGL {};

}  // namespace

TEST_F(LitSceneOGL, TheLitSceneMatchesItsPicture) {
  EXPECT_TRUE(RenderUntilBatched());
  ls_bs.RenderFrame();
  const std::vector<ULONG> aul = ls_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("LitScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}
