// The ambient shadow under a model on the GL device: with the programs of
// the service "AmbientShadowShader" the floor around the red box's base
// darkens, and only there; without them nothing changes.
#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include "Engine/Rendering/ProgramServices/AmbientShadowService.h"
#include "Engine/Rendering/Renderables/ModelRenderingSettings.h"
#include <gtest/gtest.h>

namespace {

class AmbientShadowOGL : public CLitSceneOGL {
protected:
  BOOL as_bSaved = ren_bAmbientShadows;
  void TearDown(void) override {
    renStopAmbientShadowShaderService();
    ren_bAmbientShadows = as_bSaved;
    CLitSceneOGL::TearDown();
  }
  // The model placed at the position.
  CRenderable *ModelAt(const Vector3f &v) {
    for (CRenderable *pre : ls_apre) {
      const Vector3f d = pre->GetAbsolutePlacement().v - v;
      if (Dot(d, d) < 1e-6f) return pre;
    }
    return nullptr;
  }
  // The summed green of a window of the picture.
  static INDEX Green(const std::vector<ULONG> &aul, PIX x0, PIX y0, PIX x1, PIX y1) {
    INDEX iSum = 0;
    for (PIX y = y0; y < y1; y++) {
      for (PIX x = x0; x < x1; x++) iSum += (INDEX)((aul[(size_t)(y * BOX_SCENE_WIDTH + x)] >> 8) & 0xFF);
    }
    return iSum;
  }
};

}  // namespace

TEST_F(AmbientShadowOGL, TheFloorAroundTheBoxBaseDarkens) {
  CRenderable *preBox = ModelAt(Vector3f(-3, -2, -10));
  ASSERT_NE(preBox, nullptr);
  EXPECT_TRUE(RenderUntilBatched());
  ls_bs.RenderFrame();
  const std::vector<ULONG> aulPlain = ls_bs.Grab();
  ASSERT_EQ(aulPlain.size(), (size_t)(BOX_SCENE_WIDTH * BOX_SCENE_HEIGHT));

  // Marked, but without the programs: the same picture.
  preBox->as_ulFlags |= ASF_AMBIENT_SHADOW;
  ls_bs.RenderFrame();
  ls_bs.RenderFrame();
  EXPECT_EQ(ls_bs.Grab(), aulPlain);

  renStartAmbientShadowShaderService();
  ls_bs.RenderFrame();
  ls_bs.RenderFrame();
  const std::vector<ULONG> aulShadow = ls_bs.Grab();
  ASSERT_EQ(aulShadow.size(), aulPlain.size());
  // Around the base (the box spans about x 56..98, its base about y 100)
  // it is darker; the sky and the far side of the picture are not touched.
  EXPECT_LT(Green(aulShadow, 40, 95, 115, 115), Green(aulPlain, 40, 95, 115, 115) * 97 / 100);
  EXPECT_EQ(Green(aulShadow, 0, 0, 256, 30), Green(aulPlain, 0, 0, 256, 30));
  EXPECT_EQ(Green(aulShadow, 170, 110, 256, 144), Green(aulPlain, 170, 110, 256, 144));
}
