// The default shader on a recording device: its passes, their states and
// what it tells the framework about itself.
#include "Engine/Graphics/Tests/Shader/Utility/UtilityTestDevice.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <gtest/gtest.h>

namespace {

// The scene is a member, so its device is current before SetUp starts the service and stays
// current until TearDown has stopped it. The programs are thus made and released on the same
// recording device.
class DefaultShader : public ::testing::Test {
protected:
  CUtdScene ds_us;
  void SetUp() override { svcStartDefaultShader(); }
  void TearDown() override { svcStopDefaultShader(); }
  // Reads the service's pointer on each call, because tests restart the service or install a
  // shader of their own.
  CShader *Shader(void) { return sha_dssDefaultShader.dss_pshShader.Get(); }
  const std::vector<SUtdDraw> &Draws(void) { return ds_us.us_ud.ud_aDraws; }
};

}  // namespace

TEST_F(DefaultShader, ServiceInstallsTheShaderOfTheEngineModuleWithItsPrograms) {
  ASSERT_NE(Shader(), nullptr);
  EXPECT_EQ(shaGetDefaultShader(), Shader());
  EXPECT_EQ(Shader()->rs_iID, 1001);
  EXPECT_NE(sha_dssDefaultShader.dss_iVertexProgram, 0);
  EXPECT_NE(sha_dssDefaultShader.dss_iPixelProgram, 0);
  // Stopped in the middle of the test and started again below, which leaves a running service for
  // TearDown to stop.
  svcStopDefaultShader();
  EXPECT_EQ(sha_dssDefaultShader.dss_iVertexProgram, 0);
  EXPECT_EQ(shaGetDefaultShader(), nullptr);
  // Started again, the same resource of the module is found.
  svcStartDefaultShader();
  EXPECT_EQ(Shader()->rs_iID, 1001);
}

TEST_F(DefaultShader, DefaultArgumentsDrawAGreyFillAndALightGreyWireOnFrontFaces) {
  CDefaultShaderArgs sa;
  // Bits 0 and 16 are the clear ones in these flags. Bit 0 has to be clear, since the shader draws
  // nothing when it is set; the other bits must not change the two passes.
  EXPECT_EQ(Shader()->Render(&sa, 0xFFFEFFFEUL), 2);
  ASSERT_EQ(Draws().size(), 2u);
  const SUtdDraw &udFill = Draws()[0], &udWire = Draws()[1];
  EXPECT_EQ(udFill.ud_gpmFill, GFX_FILL);
  // Culling the back faces is what makes this a front-face pass; the passes for back faces cull
  // GFX_FRONT instead.
  EXPECT_EQ(udFill.ud_gpfCull, GFX_BACK);
  EXPECT_FLOAT_EQ(udFill.ud_fSlopeBias, 0.0f);
  EXPECT_FLOAT_EQ(udFill.ud_vColor.x, 0xAA / 255.0f);
  EXPECT_EQ(udWire.ud_gpmFill, GFX_LINE);
  // The wire lies in the same plane as the fill. The negative slope bias brings it nearer to the
  // viewer, so that it does not lose the depth test against the fill on sloped triangles.
  EXPECT_FLOAT_EQ(udWire.ud_fSlopeBias, -1.0f);
  EXPECT_FLOAT_EQ(udWire.ud_vColor.x, 0xEE / 255.0f);
  for (const SUtdDraw &ud : Draws()) {
    EXPECT_FALSE(ud.ud_bBlend);
    EXPECT_TRUE(ud.ud_bDepthWrite);
  }
  // The states are put back.
  EXPECT_EQ(ds_us.us_ud.ud_gpmFill, GFX_FILL);
  EXPECT_EQ(ds_us.us_ud.ud_gpfCull, GFX_BACK);
  EXPECT_FLOAT_EQ(ds_us.us_ud.ud_fSlopeBias, 0.0f);
}

TEST_F(DefaultShader, PassesRunBackToFrontAndOnlyForVisibleColours) {
  struct SCase {
    COLOR c_colBackFill, c_colBackWire, c_colFill, c_colWire;
    INDEX c_ctPasses;
  };
  // Visibility depends on the alpha in the top byte and not on the colour: 0x00FFFFFF is white
  // with alpha 0 and gets no pass, while 0x01000000 is black with alpha 1 of 255 and gets one.
  const SCase acCases[] = {
    {0, 0, 0, 0, 0},
    {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0},
    {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 4},
    {0x01000000, 0, 0, 0, 1},
  };
  for (const SCase &c : acCases) {
    // The device appends its draws, so without this the last case would count 5, the 4 of the case
    // before it and its own 1.
    ds_us.us_ud.ud_aDraws.clear();
    CDefaultShaderArgs sa;
    sa.sp_colBackFill.value = c.c_colBackFill;
    sa.sp_colBackWire.value = c.c_colBackWire;
    sa.sp_colFill.value = c.c_colFill;
    sa.sp_colWire.value = c.c_colWire;
    EXPECT_EQ(Shader()->Render(&sa, 0), c.c_ctPasses);
    EXPECT_EQ((INDEX)Draws().size(), c.c_ctPasses);
  }
  // The four passes in order: back fill, back wire, front fill, front wire.
  const GfxPolyFace agpfCull[4] = {GFX_FRONT, GFX_FRONT, GFX_BACK, GFX_BACK};
  const GfxPolyMode agpmFill[4] = {GFX_FILL, GFX_LINE, GFX_FILL, GFX_LINE};
  const FLOAT afBias[4] = {0.0f, -1.0f, 0.0f, -1.0f};
  // Red is the second byte from the top: 0xFF102030 gives 0x10, or 16 / 255. The four reds differ,
  // so passes run in the wrong order would be noticed.
  const FLOAT afRed[4] = {0x10 / 255.0f, 0x40 / 255.0f, 0x70 / 255.0f, 0xA0 / 255.0f};
  ds_us.us_ud.ud_aDraws.clear();
  CDefaultShaderArgs sa;
  sa.sp_colBackFill.value = 0xFF102030;
  sa.sp_colBackWire.value = 0xFF405060;
  sa.sp_colFill.value = 0xFF708090;
  sa.sp_colWire.value = 0xFFA0B0C0;
  ASSERT_EQ(Shader()->Render(&sa, 0), 4);
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(Draws()[i].ud_gpfCull, agpfCull[i]) << i;
    EXPECT_EQ(Draws()[i].ud_gpmFill, agpmFill[i]) << i;
    EXPECT_FLOAT_EQ(Draws()[i].ud_fSlopeBias, afBias[i]) << i;
    EXPECT_FLOAT_EQ(Draws()[i].ud_vColor.x, afRed[i]) << i;
  }
  // Render flag bit 0 and missing arguments draw nothing.
  EXPECT_EQ(Shader()->Render(&sa, 1), 0);
  EXPECT_EQ(Shader()->Render(nullptr, 0), 0);
}

TEST_F(DefaultShader, HalfTransparentFillIsTranslucentAndBlendsWithoutDepthWrites) {
  CDefaultShaderArgs sa;
  // Alpha 0x80 is 128 of 255: visible, so the pass is drawn, but not opaque, so it must blend. The
  // wire keeps its opaque default.
  sa.sp_colFill.value = 0x80AAAAAA;
  SShaderState ss;
  Shader()->GetShaderState(&sa, &ss, 0);
  EXPECT_FALSE(ss.bOpaque);
  EXPECT_EQ(ss.eBlendType, GFU_BT_TRANSLUCENT);
  ASSERT_EQ(Shader()->Render(&sa, 0), 2);
  EXPECT_TRUE(Draws()[0].ud_bBlend);
  EXPECT_FALSE(Draws()[0].ud_bDepthWrite);
  // The opaque wire after it writes depth again.
  EXPECT_FALSE(Draws()[1].ud_bBlend);
  EXPECT_TRUE(Draws()[1].ud_bDepthWrite);
}

TEST_F(DefaultShader, StateOfTheDefaultArguments) {
  CDefaultShaderArgs sa;
  SShaderState ss;
  // Set explicitly because the bone limit of 71 is expected for this number of vertex constants.
  gfx_ctVertexConstantsF = 256;
  Shader()->GetShaderState(&sa, &ss, 0);
  EXPECT_EQ(ss.iMaxBones, 71);
  EXPECT_TRUE(ss.bOpaque);
  EXPECT_TRUE(ss.bDoubleSided);
  EXPECT_TRUE(ss.bFullBright);
  EXPECT_EQ(ss.eBlendType, GFU_BT_OPAQUE);
  sa.sp_colBackWire.value = 0xFFFFFFFF;
  sa.sp_bFullBright.value = FALSE;
  Shader()->GetShaderState(&sa, &ss, 0);
  // A visible wire colour for the back faces clears the double-sided flag, which was set while
  // only the front colours were visible. Full bright simply follows its argument.
  EXPECT_FALSE(ss.bDoubleSided);
  EXPECT_FALSE(ss.bFullBright);
}

TEST_F(DefaultShader, TextureWithoutUVMapDrawsTheDefaultTextureWithUnitMapping) {
  // A recognisable number in the default texture slot; finding it bound after the draw shows that
  // this slot was used and not the texture of the arguments.
  gfx_aiDefaultTextures[GFX_TEX_DEFAULT] = 7;
  CDefaultShaderArgs sa;
  sa.sp_ptxTexture.value = texCreateDefaultTexture();
  sa.sp_fTexStretchU.value = 4.0f;
  sa.sp_fTexOffsetV.value = 0.5f;
  ASSERT_EQ(Shader()->Render(&sa, 0), 2);
  EXPECT_EQ(ds_us.us_ud.ud_aiTextures[0], 7);
  const Vector4f &vMapping = ds_us.us_ud.ud_avVertex[6];
  // The stretch of 4 and the offset of 0.5 set above must not arrive here: without a UV map the
  // mapping stays at stretch 1 and offset 0.
  EXPECT_EQ(vMapping, Vector4f(1, 1, 0, 0));
  // Not an RGBE texture: unpacking is off.
  EXPECT_FLOAT_EQ(ds_us.us_ud.ud_avPixel[0].x, -1.0f);
  // Emptied again, because 7 names no real texture and later tests share this global.
  gfx_aiDefaultTextures[GFX_TEX_DEFAULT] = 0;
}

TEST_F(DefaultShader, GLDeviceWithoutProgramsFailsSoTheFallbackDraws) {
  svcStopDefaultShader();
  sha_dssDefaultShader.dss_pshShader = new (mdTypeOf<CDefaultShader>()) CDefaultShader;
  CDefaultShaderArgs sa;
  // The shader was made by hand after the service had stopped, so there are no programs to draw
  // with. The result is -1 for a failure, as opposed to the 0 of a draw with nothing to do.
  EXPECT_EQ(Shader()->Render(&sa, 0), -1);
  EXPECT_TRUE(Draws().empty());
}
