// The ambient shadow under a model on the GL device: with the programs of
// the service "AmbientShadowShader" the floor around the red box's base
// darkens, and only there; without them nothing changes. Its volume is
// drawn from its own stream alone, whatever streams the draw before it left.
#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include "Engine/Rendering/ProgramServices/AmbientShadowService.h"
#include "Engine/Rendering/Renderables/ModelRenderingSettings.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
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
        // Outside, a step of one level is the filtering's rounding, not a shadow.
        if (bInside ? d < 0 : d < -1) (bInside ? ch.ch_ctDarkerInside : ch.ch_ctDarkerOutside)++;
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

TEST_F(AmbientShadowOGL, StreamsLeftByTheDrawBeforeDoNotStopIt) {
  EXPECT_TRUE(RenderUntilBatched());
  renStartAmbientShadowShaderService();
  ls_bs.RenderFrame();
  // A depth texture published as the prepass publishes its own, which a
  // model's draw finds.
  const ULONG ulLease = renLeaseTextureCanvas(renMakeLeaseKey(BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, REN_LEASEKEY_DEPTHPREPASS),
                                              BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, FALSE, GFX_R16F, GFX_FORMAT_NONE, 1,
                                              0.0f, nullptr);
  ASSERT_NE(ulLease, 0u);
  ASSERT_NE(ulLease, (ULONG)-1);
  renPublishDepthTexture(ulLease);
  ASSERT_NE(renGetDepthTexture(), 0);
  CGfxDevice *pgd = gfx_pGfxDevice;
  ASSERT_NE(pgd, nullptr);
  // The draw before left short streams beside the first one: a quad's
  // colours and coordinates, four vertices where the volume has eight.
  static const FLOAT afQuad[16] = {};
  for (INDEX iStream = 1; iStream < 4; iStream++) pgd->SetStreamFromMemory(iStream, afQuad, GFX_FLOAT4, 64, 16);
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  renDrawAmbientShadow(Matrix34f::Identity(), Box3f(-3.5f, -2.5f, -10.5f, -2.5f, -1.5f, -9.5f), 1.0f);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  renClearDepthTexture();
}
