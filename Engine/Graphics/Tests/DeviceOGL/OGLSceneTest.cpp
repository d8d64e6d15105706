// The fixed test scene on the GL device against its reference image. Set
// VIMO_WRITE_REFERENCE=1 to write the reference again from this run.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include <gtest/gtest.h>

namespace {

class OGLScene : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  }
};

TEST_F(OGLScene, MatchesTheReferenceImage) {
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(GFX_TEST_SCENE_WIDTH, GFX_TEST_SCENE_HEIGHT, gfxTestDrawScene);
  ASSERT_EQ(aul.size(), (size_t)GFX_TEST_SCENE_WIDTH * GFX_TEST_SCENE_HEIGHT);
  // llvmpipe gives the same bytes run after run; a little room is left for
  // other Mesa versions.
  const INDEX ctDifferent =
    gfxTestCompareWithReference("ogl_scene.ppm", GFX_TEST_SCENE_WIDTH, GFX_TEST_SCENE_HEIGHT, aul, 4);
  ASSERT_GE(ctDifferent, 0) << "ogl_scene.ppm";
  EXPECT_LE(ctDifferent, 16);
  // Drawing it again gives the very same image.
  EXPECT_EQ(gfxTestDrawAndGrab(GFX_TEST_SCENE_WIDTH, GFX_TEST_SCENE_HEIGHT, gfxTestDrawScene), aul);
}

}  // namespace
