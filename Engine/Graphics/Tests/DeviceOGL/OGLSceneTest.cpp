// The fixed test scene on the GL device against its reference image. Set
// VIMO_WRITE_REFERENCE=1 to write the reference again from this run.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

class OGLScene : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  }
};

// Draws the scene into a new render canvas and grabs it (0xAARRGGBB, top row
// first).
std::vector<ULONG> OGLSceneGrab(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CRenderCanvas *prc =
    pgd->CreateRenderCanvas(GFX_TEST_SCENE_WIDTH, GFX_TEST_SCENE_HEIGHT, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  if (prc == nullptr) return {};
  gfxTestDrawScene(prc->cv_pdpDrawPort);
  UBYTE *pub = pgd->GrabCanvas(prc, 0, 0, GFX_TEST_SCENE_WIDTH, GFX_TEST_SCENE_HEIGHT, GFX_FACE_NONE, TRUE);
  std::vector<ULONG> aul;
  if (pub != nullptr) {
    const ULONG *pul = (const ULONG *)pub;
    aul.assign(pul, pul + GFX_TEST_SCENE_WIDTH * GFX_TEST_SCENE_HEIGHT);
    memFree(pub);
  }
  pgd->DeleteCanvas(prc);
  return aul;
}

TEST_F(OGLScene, MatchesTheReferenceImage) {
  const std::vector<ULONG> aul = OGLSceneGrab();
  ASSERT_EQ(aul.size(), (size_t)GFX_TEST_SCENE_WIDTH * GFX_TEST_SCENE_HEIGHT);
  const std::string strPath = gfxTestDataPath("ogl_scene.ppm");
  const char *strWrite = getenv("VIMO_WRITE_REFERENCE");
  if (strWrite != nullptr && strWrite[0] == '1') {
    ASSERT_TRUE(gfxTestWritePPM(strPath, GFX_TEST_SCENE_WIDTH, GFX_TEST_SCENE_HEIGHT, aul.data()));
  }
  std::vector<ULONG> aulReference;
  ASSERT_TRUE(gfxTestReadPPM(strPath, GFX_TEST_SCENE_WIDTH, GFX_TEST_SCENE_HEIGHT, aulReference)) << strPath;
  // llvmpipe gives the same bytes run after run; a little room is left for
  // other Mesa versions.
  EXPECT_LE(gfxTestCountDifferentPixels(aul.data(), aulReference.data(), (INDEX)aul.size(), 4), 16);
  // Drawing it again gives the very same image.
  EXPECT_EQ(OGLSceneGrab(), aul);
}

}  // namespace
