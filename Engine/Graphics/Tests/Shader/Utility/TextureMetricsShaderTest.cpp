// The texture-metrics shader and which engine shader answers for a shader
// that content names but cannot be found.
#include "Engine/Graphics/Tests/Shader/Utility/UtilityTestDevice.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Shader/Utility/TextureMetricsShader.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include <gtest/gtest.h>

namespace {

class TextureMetricsShader : public ::testing::Test {
protected:
  CUtdScene tms_us;
  INDEX tms_iOldVersion = 0;
  // The version is raised before the service starts, since the shader draws nothing below 30. The
  // old value is kept because the version is a global shared with other tests.
  void SetUp() override {
    tms_iOldVersion = gfx_iPixelProgramVersion;
    gfx_iPixelProgramVersion = 30;
    svcStartTextureMetricsShader();
  }
  void TearDown() override {
    svcStopTextureMetricsShader();
    gfx_iPixelProgramVersion = tms_iOldVersion;
  }
  CShader *Shader(void) { return sha_tmsTextureMetricsShader.tms_pshShader.Get(); }
};

}  // namespace

TEST_F(TextureMetricsShader, DrawsOnePassOfATexturedSurface) {
  ASSERT_NE(Shader(), nullptr);
  EXPECT_EQ(Shader()->rs_iID, 1002);
  EXPECT_EQ(shaGetTextureMetricsShader(), Shader());
  CTextureMetricsShaderArgs sa;
  sa.sp_ptxTexture.value = texCreateDefaultTexture();
  sa.sp_idUVMap.value = IDENT("Texture 1");
  sa.sp_fStretchU.value = 2.0f;
  sa.sp_fStretchV.value = 3.0f;
  // Deliberately below the permitted range, so that the draw has to raise it to 1. The shader
  // writes the corrected value back to this global.
  sha_fNominalTexelsPerMetre = 0.0f;
  EXPECT_EQ(Shader()->Render(&sa, 0), 1);
  ASSERT_EQ(tms_us.us_ud.ud_aDraws.size(), 1u);
  // Translucent over the surface it measures.
  EXPECT_TRUE(tms_us.us_ud.ud_aDraws[0].ud_bBlend);
  EXPECT_FALSE(tms_us.us_ud.ud_aDraws[0].ud_bDepthWrite);
  const PIX pixW = sa.sp_ptxTexture.value->GetWidth(), pixH = sa.sp_ptxTexture.value->GetHeight();
  // The program receives the texture size times the stretch of each axis: a texture of 64 by 32
  // texels would give 128 and 96 here.
  EXPECT_EQ(tms_us.us_ud.ud_avVertex[7], Vector4f(pixW * 2.0f, pixH * 3.0f, 0, 0));
  // The nominal density is kept within its range.
  EXPECT_FLOAT_EQ(sha_fNominalTexelsPerMetre, 1.0f);
  // The pixel program gets the corrected density and not the 0 set before the draw.
  EXPECT_FLOAT_EQ(tms_us.us_ud.ud_avPixel[0].x, 1.0f);
  sha_fNominalTexelsPerMetre = 64.0f;
}

TEST_F(TextureMetricsShader, DrawsNothingBelowPixelPrograms30OrWithoutTextureOrUVMap) {
  CTextureMetricsShaderArgs sa;
  sa.sp_idUVMap.value = IDENT("Texture 1");
  // Each request lacks one thing only. Here it is the texture, next the UV map; after that both
  // are present and render flag bit 0 alone stops the draw.
  EXPECT_EQ(Shader()->Render(&sa, 0), 0);
  sa.sp_ptxTexture.value = texCreateDefaultTexture();
  sa.sp_idUVMap.value = IDENT();
  EXPECT_EQ(Shader()->Render(&sa, 0), 0);
  sa.sp_idUVMap.value = IDENT("Texture 1");
  EXPECT_EQ(Shader()->Render(&sa, 1), 0);
  // The software device's pixel programs are 1.1.
  gfx_iPixelProgramVersion = 11;
  // Texture, UV map and flags are all in order now, so the version is the only thing left that can
  // prevent the draw.
  EXPECT_EQ(Shader()->Render(&sa, 0), 0);
  EXPECT_TRUE(tms_us.us_ud.ud_aDraws.empty());
}

TEST_F(TextureMetricsShader, ServiceStartedAfterTheDefaultShaderAnswersForMissingShaders) {
  // SetUp has already started this service. It is stopped and started again so that its
  // registration comes after that of the default shader.
  svcStopTextureMetricsShader();
  svcStartDefaultShader();
  svcStartTextureMetricsShader();
  // The latest registration of "CShader" answers.
  EXPECT_EQ(resCreateDefaultResource(IDENT("CShader")), Shader());
  // Taking away the latest registration uncovers the earlier one, so the default shader answers
  // again.
  svcStopTextureMetricsShader();
  EXPECT_EQ(resCreateDefaultResource(IDENT("CShader")), sha_dssDefaultShader.dss_pshShader.Get());
  svcStopDefaultShader();
  // Leaves the service running, as TearDown expects to find it.
  svcStartTextureMetricsShader();
}
