// The lit scene finished through post-processing against its reference
// picture: two effect volumes blended by the installed handler, the eye
// adapting over fixed frame times, bloom, tone mapping and a colour ramp.
#include "Engine/Rendering/Tests/ScenesOGL/PostProcessedSceneOGL.h"
#include <gtest/gtest.h>

namespace {

class PostProcessedSceneOGL : public CPostProcessedSceneOGL {};

}  // namespace

TEST_F(PostProcessedSceneOGL, ThePostProcessedSceneMatchesItsPicture) {
  ren_bToneMapping = TRUE;
  // A fixed exposure while the model group bakes; then the eye starts from
  // it and adapts over eight frames of 1/30 s.
  efx_bAutoExposure = FALSE;
  EXPECT_TRUE(RenderUntilBatched());
  efx_bAutoExposure = TRUE;
  for (INDEX i = 0; i < 8; i++) RenderStep();
  const std::vector<ULONG> aul = ls_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("PostProcessedScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}
