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
  // Pixels whose green fell (inside and outside the window) and rose.
  struct SChanges {
    INDEX ch_ctDarkerInside = 0, ch_ctDarkerOutside = 0, ch_ctBrighter = 0;
  };
  static SChanges Changes(const std::vector<ULONG> &aulBefore, const std::vector<ULONG> &aulAfter, PIX x0, PIX y0,
                          PIX x1, PIX y1) {
    SChanges ch;
    for (PIX y = 0; y < BOX_SCENE_HEIGHT; y++) {
      for (PIX x = 0; x < BOX_SCENE_WIDTH; x++) {
        const size_t i = (size_t)(y * BOX_SCENE_WIDTH + x);
        const INDEX d = (INDEX)((aulAfter[i] >> 8) & 0xFF) - (INDEX)((aulBefore[i] >> 8) & 0xFF);
        const BOOL bInside = x >= x0 && x < x1 && y >= y0 && y < y1;
        if (d < 0) (bInside ? ch.ch_ctDarkerInside : ch.ch_ctDarkerOutside)++;
        if (d > 0) ch.ch_ctBrighter++;
      }
    }
    return ch;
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
  // Only the floor around the base (the box spans about x 75..105, its
  // base about y 100) darkens, and nothing brightens.
  const SChanges ch = Changes(aulPlain, aulShadow, 55, 85, 120, 110);
  EXPECT_GT(ch.ch_ctDarkerInside, 50);
  EXPECT_EQ(ch.ch_ctDarkerOutside, 0);
  EXPECT_EQ(ch.ch_ctBrighter, 0);
}
