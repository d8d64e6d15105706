// The depth and shadow programs on the GL device: every program the depth
// shader service makes compiles for every shadow format, and a shadow
// pass writes the caster's depth moments, cut by the mask where it has one.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Depth/DepthShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

class DepthProgramsOGL : public testing::Test {
protected:
  CGfxDeviceOGL *dpo_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    dpo_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(dpo_pgd, nullptr);
    shaRegisterEngineSources();
    shaClearSourceCache();
  }
  void TearDown() override {
    if (dpo_pgd != nullptr) renStopDepthShaderService();
  }
};

// A quad over the whole draw port at clip depth 0.8, its mask coordinates
// on "Base" running 0 to 1 from left to right.
void DpoDescribeQuad(void) {
  static const FLOAT afQuad[12] = {-1, -1, 0.8f, 1, -1, 0.8f, 1, 1, 0.8f, -1, 1, 0.8f};
  static const FLOAT afUV[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, 2, 0);
  shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
  shaSetStreamFromMemory(SHA_TEXCOORD0, afUV, GFX_FLOAT2, sizeof(afUV), 8, IDENT("Base"));
  shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), 2, IDENT());
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->SetViewPlacement(Matrix34f::Identity());
  pgd->SetProjection(Matrix44f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}

}  // namespace

TEST_F(DepthProgramsOGL, EveryProgramCompilesForEveryShadowFormat) {
  const INDEX iFormat = shb_iShadowFormat;
  for (INDEX iShadowFormat = 0; iShadowFormat <= 5; iShadowFormat++) {
    SCOPED_TRACE(iShadowFormat);
    shb_iShadowFormat = iShadowFormat;
    CLogLines ll(LL_ERROR | LL_WARNING);
    renStartDepthShaderService();
    ASSERT_NE(ren_dssDepthShader.dss_pshDepthShader.Get(), nullptr);
    // The vertex programs once; they do not depend on the format.
    if (iShadowFormat == 0) {
      for (INDEX iProgram : ren_dssDepthShader.dss_aiVertexPrograms) {
        ASSERT_NE(iProgram, 0);
        EXPECT_TRUE(dpo_pgd->CompileProgram(iProgram, FALSE));
      }
    }
    for (INDEX iProgram : ren_dssDepthShader.dss_aiPixelPrograms) {
      ASSERT_NE(iProgram, 0);
      EXPECT_TRUE(dpo_pgd->CompileProgram(iProgram, FALSE));
    }
    std::string strLog;
    for (const std::string &str : ll.Lines()) strLog += str;
    EXPECT_EQ(strLog, "");
    renStopDepthShaderService();
  }
  // A format outside 0..5 is clamped before it reaches the programs.
  shb_iShadowFormat = 9;
  renStartDepthShaderService();
  EXPECT_EQ(shb_iShadowFormat, 5);
  shb_iShadowFormat = iFormat;
}

TEST_F(DepthProgramsOGL, AChangedShadowFormatRemakesOnlyTheShadowPrograms) {
  const INDEX iFormat = shb_iShadowFormat;
  shb_iShadowFormat = 0;
  renStartDepthShaderService();
  const SDepthShaderService &dss = ren_dssDepthShader;
  EXPECT_EQ(dss.dss_iShadowFormat, 0);
  INDEX aiBefore[6];
  std::copy(dss.dss_aiPixelPrograms, dss.dss_aiPixelPrograms + 6, aiBefore);
  renUpdateDepthShadowPrograms();  // the same format: nothing to do
  EXPECT_TRUE(std::equal(aiBefore, aiBefore + 6, dss.dss_aiPixelPrograms));
  shb_iShadowFormat = 9;  // clamped to 5, a format of split moments
  CLogLines ll(LL_ERROR | LL_WARNING);
  renUpdateDepthShadowPrograms();
  EXPECT_EQ(shb_iShadowFormat, 5);
  EXPECT_EQ(dss.dss_iShadowFormat, 5);
  EXPECT_TRUE(std::equal(aiBefore, aiBefore + 3, dss.dss_aiPixelPrograms));
  for (INDEX i = 3; i < 6; i++) {
    ASSERT_NE(dss.dss_aiPixelPrograms[i], 0) << i;
    EXPECT_TRUE(dpo_pgd->CompileProgram(dss.dss_aiPixelPrograms[i], FALSE)) << i;
  }
  EXPECT_TRUE(ll.Lines().empty());
  renStopDepthShaderService();
  EXPECT_EQ(dss.dss_iShadowFormat, -1);
  shb_iShadowFormat = iFormat;
}

TEST_F(DepthProgramsOGL, AShadowPassWritesTheDepthMomentsWhereTheMaskLetsIt) {
  const INDEX iFormat = shb_iShadowFormat;
  shb_iShadowFormat = 0;
  renStartDepthShaderService();
  CShader *psh = ren_dssDepthShader.dss_pshDepthShader.Get();
  ASSERT_NE(psh, nullptr);
  // The mask: transparent on the left, opaque on the right.
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(2, 1, TXF_RGBA8, TXF_RESIDENT);
  const ULONG aulMask[2] = {0x00FFFFFFUL, 0xFFFFFFFFUL};
  ptx->SetContent((const UBYTE *)aulMask, FALSE);
  ASSERT_TRUE(ptx->Upload());
  const FLOAT afRange[2] = {0.0f, 2.0f};
  INDEX aiResults[2] = {};
  std::vector<ULONG> aaul[2];
  for (INDEX iPass = 0; iPass < 2; iPass++) {
    aaul[iPass] = gfxTestDrawAndGrab(16, 16, [&](CDrawPort *pdp) {
      CGfxDevice *pgd = gfx_pGfxDevice;
      pgd->SetDrawPort(pdp, 0);
      gfxTestBeginOpaqueDrawing(pgd, 0);
      DpoDescribeQuad();
      CDummyShaderArgs sa;
      if (iPass == 0) {
        aiResults[0] = psh->RenderDepth(&sa, afRange, TRUE);
      } else {
        pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
        aiResults[1] = shaRenderDepth(ptx.Get(), IDENT("Base"), nullptr, FALSE, afRange, TRUE);
      }
      shaResetStreams();
    });
  }
  EXPECT_EQ(aiResults[0], 1);
  EXPECT_EQ(aiResults[1], 1);
  ASSERT_EQ(aaul[0].size(), 256u);
  ASSERT_EQ(aaul[1].size(), 256u);
  // Without the shadow buffer's depth rows the clip depth 0.8 is stored as
  // 0.9; over the range 0 to 2 that is 0.45, and its square 0.2025.
  const ULONG ulMoments = aaul[0][8 * 16 + 8];
  EXPECT_NEAR((INDEX)((ulMoments >> 16) & 0xFF), 115, 1);
  EXPECT_NEAR((INDEX)((ulMoments >> 8) & 0xFF), 52, 1);
  // The mask discards its transparent half.
  EXPECT_EQ(aaul[1][8 * 16 + 2] & 0xFFFFFF, 0u);
  EXPECT_NEAR((INDEX)((aaul[1][8 * 16 + 13] >> 16) & 0xFF), 115, 1);
  shb_iShadowFormat = iFormat;
}
