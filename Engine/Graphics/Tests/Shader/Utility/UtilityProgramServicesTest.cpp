// The services of the engine's program sets and baker shaders: what they
// make on start and give back on stop.
#include "Engine/Graphics/Tests/Shader/Utility/UtilityTestDevice.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Texture/Bakers/HeightShader.h"
#include "Engine/Graphics/Texture/Bakers/SlopeShader.h"
#include <gtest/gtest.h>

namespace {
class UtilityProgramServices : public ::testing::Test {
protected:
  CUtdScene ups_us;
};

// Program numbers start at 1, as 0 stands for no program. Slots are tested one by one because the
// size of the array alone does not tell how many of them still hold a program.
INDEX UpsCountPrograms(void) {
  INDEX ct = 0;
  for (INDEX i = 1; i <= gfx_agpPrograms.Count(); i++) ct += gfxGetProgram(i) != nullptr ? 1 : 0;
  return ct;
}
}  // namespace

TEST_F(UtilityProgramServices, BlurAndColourConversionMakeTheirProgramsAndReleaseThem) {
  svcStartBlurShader();
  svcStartColorConvShader();
  for (INDEX i = 0; i < SHA_BLUR_VARIATIONS; i++) {
    EXPECT_NE(sha_aiBlurVertexPrograms[i], 0) << i;
    EXPECT_NE(sha_aiBlurPixelPrograms[i], 0) << i;
  }
  EXPECT_NE(sha_iColorConvPixelProgram, 0);
  // Four blur variations with a vertex and a pixel program each, plus the one conversion program:
  // 4 * 2 + 1 = 9.
  EXPECT_EQ(UpsCountPrograms(), 9);
  // The first flag counts 2 and the second 1, so exchanging them selects another variation.
  EXPECT_EQ(shaGetBlurVariation(TRUE, FALSE), 2);
  EXPECT_EQ(shaGetBlurVariation(FALSE, TRUE), 1);
  svcStopBlurShader();
  svcStopColorConvShader();
  EXPECT_EQ(sha_aiBlurPixelPrograms[3], 0);
  EXPECT_EQ(sha_iColorConvPixelProgram, 0);
  // Checks the device's programs themselves, since numbers reset to 0 would not reveal a program
  // that was never released.
  EXPECT_EQ(UpsCountPrograms(), 0);
}

TEST_F(UtilityProgramServices, NoProgramsWhereTheDeviceMakesNone) {
  // Switched before the services start, because that is when they make their programs or go
  // without.
  gfx_gaCurrentAPI = GFX_API_SWR;
  svcStartBlurShader();
  svcStartHeightShader();
  EXPECT_EQ(sha_aiBlurVertexPrograms[0], 0);
  EXPECT_EQ(sha_bssHeightShader.bss_iVertexProgram, 0);
  // The shader itself is there to draw with what the device offers.
  EXPECT_NE(sha_bssHeightShader.bss_pshShader.Get(), nullptr);
  svcStopHeightShader();
  svcStopBlurShader();
  // The scene's destructor does not restore the API, so it is put back here for the tests that
  // follow.
  gfx_gaCurrentAPI = GFX_API_OGL;
}

TEST_F(UtilityProgramServices, HeightAndSlopeShadersDrawOnePassWithTheirStreams) {
  static const FLOAT afNormals[9] = {0, 1, 0, 0, 1, 0, 0, 1, 0};
  // The scene supplies positions only, and these shaders draw from normals as well: three of them,
  // pointing straight up, 12 bytes apart to match its one triangle.
  shaSetStreamFromMemory(SHA_NORMAL, afNormals, GFX_FLOAT3, sizeof(afNormals), 12, IDENT());
  svcStartHeightShader();
  svcStartSlopeShader();
  CShader *pshHeight = sha_bssHeightShader.bss_pshShader.Get();
  CShader *pshSlope = sha_bssSlopeShader.bss_pshShader.Get();
  ASSERT_NE(pshHeight, nullptr);
  ASSERT_NE(pshSlope, nullptr);
  CDummyShaderArgs sa;
  EXPECT_EQ(pshHeight->Render(&sa, 0), 1);
  EXPECT_EQ(pshSlope->Render(&sa, 0), 1);
  EXPECT_EQ(ups_us.us_ud.ud_aDraws.size(), 2u);
  svcStopHeightShader();
  // Stopping has to give back both the shader and its programs; the slope service is still running
  // at this point and is not affected.
  EXPECT_EQ(sha_bssHeightShader.bss_pshShader.Get(), nullptr);
  EXPECT_EQ(sha_bssHeightShader.bss_iPixelProgram, 0);
  svcStopSlopeShader();
  // Without programs the GL device draws nothing and reports the failure.
  sha_bssSlopeShader.bss_pshShader = pshSlope = new (mdTypeOf<CSlopeShader>()) CSlopeShader;
  // This shader was made without its service, so it has no programs and must return -1 rather than
  // 0.
  EXPECT_EQ(pshSlope->Render(&sa, 0), -1);
  sha_bssSlopeShader.bss_pshShader = nullptr;
}
