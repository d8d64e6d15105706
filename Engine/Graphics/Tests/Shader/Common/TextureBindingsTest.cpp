// The frame's textures bound for the lit shaders.
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Tests/Shader/Common/CommonShadingFixture.h"
#include "Engine/Rendering/Canvas.h"

// Checks which texture and sampler state the binding routines leave on a unit, read back from the
// recording device's samplers. The screen textures come from the view command cs_vrc and the probe
// from the object light list. Where a case has no use for them or finds none, a default texture is
// expected in their place. The draw port, the view's fields and the light list are set before a
// bind, because the routines take their input from there.
TEST_F(CommonShading, FastLightBufferOnlyForLitSurfacesThatAddLight) {
  CDrawPort dp;
  dp.dp_slFullRight = 200;
  dp.dp_slFullBottom = 100;
  cs_cd->gd_pdpCurrent = &dp;
  cs_vrc.vrc_iFastLightTexture = 55;
  const INDEX iHalfWhite = gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE];
  struct SCase { GfuBlendType gbt; BOOL bLit; RenderingSettingsModes eMode; INDEX iTexture; FLOAT fU; };
  const SCase acCases[] = {
    {GFU_BT_OPAQUE, TRUE, RSM_NORMAL, 55, 0.005f},
    {GFU_BT_ADD, TRUE, RSM_NORMAL, 55, 0.005f},
    {GFU_BT_OPAQUE, TRUE, RSM_FULLBRIGHT, iHalfWhite, 0.005f},
    {GFU_BT_OPAQUE, FALSE, RSM_NORMAL, iHalfWhite, 1.0f},
    {GFU_BT_SHADE, TRUE, RSM_NORMAL, iHalfWhite, 1.0f},
    {GFU_BT_MULTIPLY, TRUE, RSM_NORMAL, iHalfWhite, 1.0f},
    {GFU_BT_INVMULTIPLY, TRUE, RSM_NORMAL, iHalfWhite, 1.0f},
  };
  for (const SCase &c : acCases) {
    cs_vrc.vrc_eRenderingMode = c.eMode;
    // The result scales pixels to texture coordinates: 1/200 = 0.005 and 1/100 = 0.01 for this
    // port. Full bright swaps the texture but keeps that scale, while unlit surfaces and the other
    // blend types get 1, 1.
    const Vector2f v = shaBindFastLightBuffer(3, c.gbt, c.bLit);
    const SRecordedSampler &rs = cs_cd->rd_arsSamplers[3];
    EXPECT_EQ(rs.rs_iTexture, c.iTexture) << c.gbt << " " << c.bLit << " " << c.eMode;
    EXPECT_FLOAT_EQ(v.x, c.fU) << c.gbt;
    EXPECT_FLOAT_EQ(v.y, c.fU == 1.0f ? 1.0f : 0.01f) << c.gbt;
    EXPECT_EQ(rs.rs_gtf, GFX_NEAREST);
    EXPECT_EQ(rs.rs_gtwV, GFX_CLAMP);
  }
  // dp lives on this test's stack, so the device must let go of it before the test returns.
  cs_cd->gd_pdpCurrent = nullptr;
}

TEST_F(CommonShading, SceneDepthTextureFallsBackToTheDefault) {
  EXPECT_EQ(shaGetSceneDepthTexture(), gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
  cs_vrc.vrc_iDepthPrepassTexture = 66;
  EXPECT_EQ(shaGetSceneDepthTexture(), 66);
}

TEST_F(CommonShading, ReflectionProbeGivesItsMipCountOrTheBlackCube) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_ulFlags = TXF_ATLASINGCHECKED | TXF_MIPMAPS;
  ptx->tx_pixWidth = ptx->tx_pixHeight = 256;
  ptx->tx_iGfxTexture = 44;
  const FLOAT afCoefficients[36] = {};
  renGetObjectLightList().AddProbe(afCoefficients, ptx, 0.5f);
  // A 256 texel wide chain has 9 levels, 256 down to 1.
  EXPECT_EQ(shaBindReflectionProbe(6, TRUE), 9);
  EXPECT_EQ(cs_cd->rd_arsSamplers[6].rs_iTexture, 44);
  EXPECT_EQ(cs_cd->rd_arsSamplers[6].rs_gtf, GFX_TRILINEAR);
  // With no width there is no chain to count, so the answer is 1 although the mipmap flag is set.
  ptx->tx_pixWidth = 0;
  EXPECT_EQ(shaBindReflectionProbe(6, TRUE), 1);
  ptx->tx_ulFlags &= ~TXF_MIPMAPS;
  ptx->tx_pixWidth = 256;
  EXPECT_EQ(shaBindReflectionProbe(6, TRUE), 1);

  EXPECT_EQ(shaBindReflectionProbe(6, FALSE), 0);
  EXPECT_EQ(cs_cd->rd_arsSamplers[6].rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_BLACK_CUBE]);
  EXPECT_EQ(cs_cd->rd_arsSamplers[6].rs_gtwW, GFX_CLAMP);
  EXPECT_EQ(cs_cd->rd_arsSamplers[6].rs_gtf, GFX_BILINEAR);
  renResetShaderLights();
  EXPECT_EQ(shaBindReflectionProbe(6, TRUE), 0);
  ptx->tx_iGfxTexture = 0;  // not the device's: never released
}
