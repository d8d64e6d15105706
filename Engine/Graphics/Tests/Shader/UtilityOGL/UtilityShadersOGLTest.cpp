// The engine's utility programs on the GL device: every program compiles,
// the default shader fills a surface in its colour, and the simple shader
// blends shared-exponent texels as the colours they hold.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

class UtilityShadersOGL : public testing::Test {
protected:
  CGfxDeviceOGL *uso_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    uso_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(uso_pgd, nullptr);
    shaRegisterEngineSources();
    modCreateEngineModuleFile();
  }
};

// Each program of a source, made as its service makes it.
struct SUsoProgram {
  const char *up_strSource;
  const char *up_strEntry;
  BOOL up_bVertex;
  const char *up_strMacros;
};

}  // namespace

TEST_F(UtilityShadersOGL, EveryProgramCompiles) {
  static const char *const strDefault = "Engine/Graphics/Shader/DefaultShaders.sh";
  static const char *const strMetrics = "Engine/Graphics/Shader/TextureMetricsShader.sh";
  static const char *const strBlur = "Engine/Graphics/Shader/BlurShaders.sh";
  static const char *const strSimple = "Engine/Graphics/Shader/SimpleShaders.sh";
  static const char *const strHeight = "Engine/Graphics/Texture/Bakers/Shaders/HeightShader.sh";
  static const char *const strSlope = "Engine/Graphics/Texture/Bakers/Shaders/SlopeShader.sh";
  const SUsoProgram aupPrograms[] = {
    {strDefault, "defaultVS", TRUE, ""},
    {strDefault, "defaultPS", FALSE, ""},
    {strMetrics, "texmetVS", TRUE, ""},
    {strMetrics, "texmetPS", FALSE, ""},
    {"Engine/Graphics/Color/ColorConvShader.psh", "mainPS", FALSE, ""},
    {strSimple, "simpleVS", TRUE, ""},
    {strSimple, "simplePS", FALSE, ""},
    {strSimple, "simpleRGBEPS", FALSE, ""},
    {strSimple, "nakedVS", TRUE, ""},
    {strSimple, "nakedPS", FALSE, ""},
    {strHeight, "mainVS", TRUE, ""},
    {strHeight, "mainPS", FALSE, ""},
    {strSlope, "mainVS", TRUE, ""},
    {strSlope, "mainPS", FALSE, ""},
    {strBlur, "BlurVS", TRUE, "STRETCHING=0;POINT_SAMPLING=0;"},
    {strBlur, "BlurPS", FALSE, "STRETCHING=0;POINT_SAMPLING=0;"},
    {strBlur, "BlurPS", FALSE, "STRETCHING=0;POINT_SAMPLING=1;"},
    {strBlur, "BlurPS", FALSE, "STRETCHING=1;POINT_SAMPLING=0;"},
    {strBlur, "BlurPS", FALSE, "STRETCHING=1;POINT_SAMPLING=1;"},
  };
  for (const SUsoProgram &up : aupPrograms) {
    CString strText;
    ASSERT_TRUE(shaReadProgramSource(up.up_strSource, strText)) << up.up_strSource;
    CLogLines ll(LL_ERROR | LL_WARNING);
    const INDEX iProgram = up.up_bVertex ? uso_pgd->CreateVertexProgram(strText, up.up_strEntry, up.up_strMacros)
                                         : uso_pgd->CreatePixelProgram(strText, up.up_strEntry, up.up_strMacros);
    std::string strLog;
    for (const std::string &str : ll.Lines()) strLog += str;
    EXPECT_NE(iProgram, 0) << up.up_strSource << " " << up.up_strEntry << " " << up.up_strMacros << "\n" << strLog;
    // Not even a warning of the compiler.
    EXPECT_EQ(strLog, "") << up.up_strSource << " " << up.up_strEntry;
    uso_pgd->DeleteProgram(iProgram);
  }
}

TEST_F(UtilityShadersOGL, DefaultShaderFillsInItsColour) {
  svcStartDefaultShader();
  CShader *psh = sha_dssDefaultShader.dss_pshShader.Get();
  ASSERT_NE(psh, nullptr);
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(16, 16, [psh](CDrawPort *pdp) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    gfxTestBeginOpaqueDrawing(gfx_pGfxDevice, 0xFF000000UL);
    static const FLOAT afQuad[12] = {2, 2, 0, 2, 14, 0, 14, 14, 0, 14, 2, 0};
    static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 2, 0);
    shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
    shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), 2, IDENT());
    CDefaultShaderArgs sa;
    // Both windings filled, no wire.
    sa.sp_colFill.value = sa.sp_colBackFill.value = 0xFF4080C0UL;
    sa.sp_colWire.value = 0;
    EXPECT_EQ(psh->Render(&sa, 0), 2);
    shaResetStreams();
  });
  svcStopDefaultShader();
  ASSERT_EQ(aul.size(), 256u);
  EXPECT_EQ(aul[8 * 16 + 8] & 0xFFFFFF, 0x4080C0UL);
  EXPECT_EQ(aul[0] & 0xFFFFFF, 0u);
}

// One white texel in the middle of a black 8 x 8 texture, blurred point by
// point with the 1-2-1 kernel: the texel spreads over its 3 x 3 neighbours
// with 4/16 in the middle, 2/16 at the edges and 1/16 at the corners.
TEST_F(UtilityShadersOGL, PointSampledBlurSpreadsATexelByTheKernel) {
  svcStartBlurShader();
  const INDEX iVariation = shaGetBlurVariation(FALSE, TRUE);
  ASSERT_NE(sha_aiBlurPixelPrograms[iVariation], 0);
  std::vector<ULONG> aulTexels(64, 0xFF000000UL);
  aulTexels[3 * 8 + 3] = 0xFFFFFFFFUL;
  const INDEX iTexture = uso_pgd->CreateTexture(8, 8, 1, FALSE, GFX_RGBA8);
  uso_pgd->UploadTexture(iTexture, aulTexels.data(), GFX_RGBA8, 0, 0, 0, 0);
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(8, 8, [&](CDrawPort *pdp) {
    CGfxDevice *pgd = gfx_pGfxDevice;
    pgd->SetDrawPort(pdp, 0);
    gfxTestBeginOpaqueDrawing(pgd, 0xFF000000UL);
    static const FLOAT afCorners[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    const FLOAT afConstants[8] = {1, 1, 0, 0, 1.0f / 8, 1.0f / 8, 0, 0};
    pgd->SetProgram(GFX_VERTEX_PROG, sha_aiBlurVertexPrograms[iVariation]);
    pgd->SetProgram(GFX_PIXEL_PROG, sha_aiBlurPixelPrograms[iVariation]);
    pgd->SetVertexProgramConstantsF(0, 2, afConstants);
    pgd->SetTexture(0, iTexture, FALSE);
    pgd->SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
    pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(0, afCorners, GFX_FLOAT2, sizeof(afCorners), 8);
    pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  });
  uso_pgd->DeleteTexture(iTexture);
  svcStopBlurShader();
  ASSERT_EQ(aul.size(), 64u);
  // Whatever the rows' order, the kernel's values each appear as often as it
  // has them, and nothing else is lit.
  INDEX actLevels[3] = {}, ctOther = 0;
  for (ULONG ul : aul) {
    const INDEX iRed = (ul >> 16) & 0xFF;
    if (iRed == 0) continue;
    if (abs(iRed - 16) <= 1) actLevels[0]++;
    else if (abs(iRed - 32) <= 1) actLevels[1]++;
    else if (abs(iRed - 64) <= 1) actLevels[2]++;
    else ctOther++;
  }
  EXPECT_EQ(actLevels[0], 4);
  EXPECT_EQ(actLevels[1], 4);
  EXPECT_EQ(actLevels[2], 1);
  EXPECT_EQ(ctOther, 0);
}

// A colour packed as RGBE8: the exponent from the largest channel, the
// channels divided by its scale.
TEST_F(UtilityShadersOGL, ColourConversionPacksRGBE8ByTheFormula) {
  svcStartColorConvShader();
  ASSERT_NE(sha_iColorConvPixelProgram, 0);
  const ULONG ulTexel = 0xFFFF8040UL;
  const INDEX iTexture = uso_pgd->CreateTexture(1, 1, 1, FALSE, GFX_RGBA8);
  uso_pgd->UploadTexture(iTexture, &ulTexel, GFX_RGBA8, 0, 0, 0, 0);
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(4, 4, [&](CDrawPort *pdp) {
    CGfxDevice *pgd = gfx_pGfxDevice;
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    gfxTestBeginOpaqueDrawing(pgd, 0);
    pgd->SetTexture(0, iTexture, FALSE);
    gfuSetSimpleShader(GFU_SHD_POS_TEX);
    pgd->SetProgram(GFX_PIXEL_PROG, sha_iColorConvPixelProgram);
    static const Vector3f avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, 4, 0), Vector3f(4, 4, 0), Vector3f(4, 0, 0)};
    static const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(GFU_SSI_POS, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f));
    pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
    pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  });
  uso_pgd->DeleteTexture(iTexture);
  svcStopColorConvShader();
  ASSERT_EQ(aul.size(), 16u);
  const FLOAT afColor[3] = {1.0f, 0x80 / 255.0f, 0x40 / 255.0f};
  const FLOAT fExp = ceilf(log2f(1.0f + exp2f(-17.0f)) * 8.0f * 255.0f / 256.0f + 128.0f) / 255.0f;
  const FLOAT fScale = exp2f(fExp * 32.0f - 16.0f);
  const ULONG ul = aul[5];
  EXPECT_NEAR((INDEX)(ul >> 24), fExp * 255.0f, 1.0f);
  EXPECT_NEAR((INDEX)((ul >> 16) & 0xFF), afColor[0] / fScale * 255.0f, 1.0f);
  EXPECT_NEAR((INDEX)((ul >> 8) & 0xFF), afColor[1] / fScale * 255.0f, 1.0f);
  EXPECT_NEAR((INDEX)(ul & 0xFF), afColor[2] / fScale * 255.0f, 1.0f);
}

// A grey ramp of RGBE8 texels rising 6 % a texel, its exponent stepping
// every texel or two, stretched 16 times across the picture with bilinear
// filtering, as a sky's face is drawn: the picture rises smoothly from each
// texel's centre to the next, without dips or jumps where the exponent
// steps.
TEST_F(UtilityShadersOGL, SimpleShaderBlendsRGBETexelsAsTheirColours) {
  constexpr PIX pixTexels = 8, pixStretch = 16, pixWidth = pixTexels * pixStretch;
  std::vector<ULONG> aulTexels;
  std::vector<FLOAT> afValues;
  for (PIX i = 0; i < pixTexels; i++) {
    afValues.push_back(0.6f * std::pow(1.06f, (FLOAT)i));
    aulTexels.push_back(gfxEncodeRGBE8(afValues.back(), afValues.back(), afValues.back()));
  }
  // The ramp crosses exponents, or it shows nothing.
  ASSERT_NE(aulTexels.front() >> 24, aulTexels.back() >> 24);
  const INDEX iTexture = uso_pgd->CreateTexture(pixTexels, 1, 1, FALSE, GFX_RGBE8);
  uso_pgd->UploadTexture(iTexture, aulTexels.data(), GFX_RGBE8, 0, 0, 0, 0);
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(pixWidth, 4, [&](CDrawPort *pdp) {
    CGfxDevice *pgd = gfx_pGfxDevice;
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    gfxTestBeginOpaqueDrawing(pgd, 0xFF000000UL);
    pgd->SetTexture(0, iTexture, FALSE);
    pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
    pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
    gfuSetSimpleShader(GFU_SHD_POS_TEX);
    gfuSetSimpleColor(0xFFFFFFFFUL);
    const Vector3f avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, 4, 0), Vector3f(pixWidth, 4, 0),
                                Vector3f(pixWidth, 0, 0)};
    static const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(GFU_SSI_POS, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f));
    pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
    pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  });
  uso_pgd->DeleteTexture(iTexture);
  ASSERT_EQ(aul.size(), (size_t)pixWidth * 4);
  // Along the middle row, from the first texel's centre to the last one's:
  // each pixel as bright as the one before (within a level of rounding) and
  // never more than the ramp's own slope brighter; the ends as the texels.
  const PIX y = 2;
  auto Grey = [&](PIX x) { return (INDEX)(aul[(size_t)(y * pixWidth + x)] & 0xFF); };
  const PIX x0 = pixStretch / 2, x1 = pixWidth - pixStretch / 2 - 1;
  EXPECT_NEAR(Grey(x0), afValues.front() * 255.0f, 3.0f);
  EXPECT_NEAR(Grey(x1), afValues.back() * 255.0f, 3.0f);
  for (PIX x = x0 + 1; x <= x1; x++) {
    EXPECT_GE(Grey(x), Grey(x - 1) - 1) << x;
    EXPECT_LE(Grey(x), Grey(x - 1) + 2) << x;
  }
}
