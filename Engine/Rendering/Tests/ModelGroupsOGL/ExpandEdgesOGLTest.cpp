// The model groups' edge-expanding copy on the GL device (llvmpipe): its
// programs compile, and texels a bake left empty take a baked neighbour's
// colour while the copy keeps the source's orientation.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/ModelGroups/ExpandEdges.h"
#include <gtest/gtest.h>

namespace {

class ExpandEdgesOGL : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    rttDeclareCore("Engine");
    shaRegisterEngineSources();
  }
};

}  // namespace

TEST_F(ExpandEdgesOGL, BothProgramsCompileWithoutAWord) {
  CString strText;
  ASSERT_TRUE(shaReadProgramSource("Engine/Rendering/Shaders/RenderingCache_ExpandEdges.sh", strText));
  CGfxDevice *pgd = gfx_pGfxDevice;
  for (BOOL bVertex : {TRUE, FALSE}) {
    CLogLines ll(LL_ERROR | LL_WARNING);
    const INDEX iProgram = bVertex ? pgd->CreateVertexProgram(strText, "mainVS", "")
                                   : pgd->CreatePixelProgram(strText, "mainPS", "");
    std::string strLog;
    for (const std::string &str : ll.Lines()) strLog += str;
    EXPECT_NE(iProgram, 0) << strLog;
    EXPECT_EQ(strLog, "");
    pgd->DeleteProgram(iProgram);
  }
  renStartRenderingCacheExpandEdges();
  EXPECT_NE(ren_iExpandEdgesVertexProgram, 0);
  EXPECT_NE(ren_iExpandEdgesPixelProgram, 0);
  renStopRenderingCacheExpandEdges();
  EXPECT_EQ(ren_iExpandEdgesVertexProgram, 0);
  EXPECT_EQ(ren_iExpandEdgesPixelProgram, 0);
}

// A 2 x 2 block baked at (1, 1) of an empty 8 x 8 canvas, copied whole and
// as its top-left quarter: the block grows by one texel all round.
TEST_F(ExpandEdgesOGL, EmptyTexelsTakeTheNearestBakedNeighbour) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CTextureCanvas *pcvBake = pgd->CreateTextureCanvas(8, 8, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 0);
  ASSERT_NE(pcvBake, nullptr);
  gfxPushDrawPort(pcvBake->cv_pdpDrawPort, 0);
  pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0x00000000UL, 1.0f, 0);
  pgd->Clear(GFX_COLOR_BUFFER, 1, 1, 2, 2, 0xFFFF0000UL, 1.0f, 0);
  gfxPopViewTransform(0);
  renStartRenderingCacheExpandEdges();
  for (PIX pixSize : {8, 4}) {
    const std::vector<ULONG> aul = gfxTestDrawAndGrab(pixSize, pixSize, [&](CDrawPort *pdp) {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, pdp, 0);
      pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0x00000000UL, 1.0f, 0);
      renCopyExpandedEdges(pcvBake, pixSize, pixSize);
    });
    ASSERT_EQ(aul.size(), (size_t)pixSize * pixSize);
    for (PIX y = 0; y < pixSize; y++) {
      for (PIX x = 0; x < pixSize; x++) {
        const ULONG ulExpected = x <= 3 && y <= 3 ? 0xFFFF0000UL : 0x00000000UL;
        EXPECT_EQ(aul[y * pixSize + x], ulExpected) << pixSize << ": " << x << "," << y;
      }
    }
  }
  renStopRenderingCacheExpandEdges();
  pgd->DeleteCanvas(pcvBake);
}
