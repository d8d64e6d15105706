// The crumbs baker shader on the GL device: its programs compile, and a
// triangle comes out as its depth z / w in red, green and blue over alpha 1.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "ProcRender/Crumbs/CrumbsBakerShader.h"
#include "ProcRender/ProcRenderSources.h"
#include <gtest/gtest.h>

namespace {

class CrumbsBakerOGL : public testing::Test {
protected:
  CGfxDeviceOGL *cbo_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    cbo_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(cbo_pgd, nullptr);
    shaRegisterEngineSources();
    prcRegisterProcRenderSources();
    shaClearSourceCache();
  }
  void TearDown() override {
    if (cbo_pgd != nullptr) svcStopCrumbsBakerShader();
  }
};

}  // namespace

TEST_F(CrumbsBakerOGL, TheProgramsCompileAndDepthComesOutInRedGreenAndBlue) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  svcStartCrumbsBakerShader();
  std::string strLog;
  for (const std::string &str : ll.Lines()) strLog += str;
  EXPECT_EQ(strLog, "");
  ASSERT_NE(prc_cbsCrumbsBaker.cbs_iVertexProgram, 0);
  ASSERT_NE(prc_cbsCrumbsBaker.cbs_iPixelProgram, 0);
  CShader *psh = prc_cbsCrumbsBaker.cbs_pshShader.Get();
  ASSERT_NE(psh, nullptr);

  // A triangle at view depth 2 under a projection with w = z: clip z is
  // 0.5 x 2 + 0.25 = 1.25, so z / w = 0.625 at every pixel.
  INDEX iResult = 0;
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(16, 16, [&](CDrawPort *pdp) {
    CGfxDevice *pgd = gfx_pGfxDevice;
    pgd->SetDrawPort(pdp, 0);
    gfxTestBeginOpaqueDrawing(pgd, 0);
    static const FLOAT afTriangle[9] = {-3, -3, 2, 3, -3, 2, 0, 3, 2};
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 1, 0);
    shaSetStreamFromMemory(SHA_POSITION, afTriangle, GFX_FLOAT3, sizeof(afTriangle), 12, IDENT());
    pgd->SetObjectPlacement(Matrix34f::Identity());
    pgd->SetViewPlacement(Matrix34f::Identity());
    pgd->SetProjection(Matrix44f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0.25f, 0, 0, 1, 0));
    CDummyShaderArgs sa;
    iResult = psh->Render(&sa, 0);
    shaResetStreams();
  });
  EXPECT_EQ(iResult, 1);
  ASSERT_EQ(aul.size(), 256u);
  const ULONG ul = aul[8 * 16 + 8];
  const INDEX iExpected = (INDEX)(0.625f * 255.0f + 0.5f);
  EXPECT_NEAR((INDEX)((ul >> 16) & 0xFF), iExpected, 1);
  EXPECT_NEAR((INDEX)((ul >> 8) & 0xFF), iExpected, 1);
  EXPECT_NEAR((INDEX)(ul & 0xFF), iExpected, 1);
  EXPECT_EQ(ul >> 24, 0xFFu);
  // Outside the triangle the cleared black stays.
  EXPECT_EQ(aul[0], 0u);
}
