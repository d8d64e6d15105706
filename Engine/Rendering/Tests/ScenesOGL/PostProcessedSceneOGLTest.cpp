// The lit scene finished through post-processing against its reference
// picture: two effect volumes blended by the installed handler, the eye
// adapting over fixed frame times, bloom, tone mapping and a colour ramp;
// and the same view rendered at half size, scaled back by the Lanczos filter.
#include "Engine/Rendering/Tests/ScenesOGL/PostProcessedSceneOGL.h"
#include "Engine/Rendering/ProgramServices/RescaleShaderService.h"
#include <gtest/gtest.h>

namespace {

class PostProcessedSceneOGL : public CPostProcessedSceneOGL {};

// Half-size rendering brought back by the Lanczos filter of the rescale
// programs; the settings and the service are put back however a test ends.
struct SHalfSizeLanczos {
  FLOAT hsl_fSizeRatio = ren_fRenderingSizeRatio, hsl_fPixelRatio = ren_fRenderingPixelRatio;
  INDEX hsl_iFilter = ren_iRescalingFilter;
  SHalfSizeLanczos() {
    ren_fRenderingSizeRatio = 0.5f;
    ren_fRenderingPixelRatio = 0.5f;
    ren_iRescalingFilter = 4;
    renStartRescaleShaderService();
  }
  ~SHalfSizeLanczos() {
    renStopRescaleShaderService();
    ren_fRenderingSizeRatio = hsl_fSizeRatio;
    ren_fRenderingPixelRatio = hsl_fPixelRatio;
    ren_iRescalingFilter = hsl_iFilter;
  }
};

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

TEST_F(PostProcessedSceneOGL, AtHalfSizeBroughtBackWithTheLanczosFilter) {
  SHalfSizeLanczos hsl;
  ren_bToneMapping = TRUE;
  efx_bAutoExposure = FALSE;
  EXPECT_TRUE(RenderUntilBatched());
  efx_bAutoExposure = TRUE;
  for (INDEX i = 0; i < 8; i++) RenderStep();
  const std::vector<ULONG> aul = ls_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("PostProcessedSceneHalfSizeLanczos.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}
