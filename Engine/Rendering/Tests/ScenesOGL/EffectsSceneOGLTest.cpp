// The effects scene through renRenderView on the GL device against its
// reference picture.
#include "Engine/Rendering/Tests/ScenesOGL/EffectsSceneOGL.h"
#include <gtest/gtest.h>

namespace {

class EffectsSceneOGL : public CEffectsSceneOGL {};

}  // namespace

TEST_F(EffectsSceneOGL, TheEffectsSceneMatchesItsPicture) {
  // Both boxes took the decal; the left one its side decal too.
  ASSERT_NE(fs_pmrLeft->GetModelInstance()->mi_pmdhDecals, nullptr);
  ASSERT_NE(fs_pmrRight->GetModelInstance()->mi_pmdhDecals, nullptr);
  EXPECT_GT(fs_pmrRight->GetModelInstance()->mi_pmdhDecals->mdh_ctTriangles, 0);
  fs_bs.RenderFrame();
  fs_bs.RenderFrame();
  const std::vector<ULONG> aul = fs_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("EffectsScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}
