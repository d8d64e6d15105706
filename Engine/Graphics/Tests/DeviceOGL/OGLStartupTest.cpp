// The GL device comes up as API 1 on the main window and reports itself.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>

namespace {

class OGLStartup : public testing::Test {
protected:
  CGfxDeviceOGL *os_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    os_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(os_pgd, nullptr);
  }
};

TEST_F(OGLStartup, StartsAsAPIOneWithItsReportAndCapabilities) {
  EXPECT_EQ(gfx_gaCurrentAPI, GFX_API_OGL);
  EXPECT_EQ(gfx_iAPI, GFX_API_OGL);
  CLogLines ll;
  gfxGetInfoText();
  EXPECT_TRUE(ll.Has("Gfx API: OpenGL\n"));
  EXPECT_TRUE(ll.HasSubstring("llvmpipe"));
  // Mesa's software rasterizer: a newer-generation texture size.
  EXPECT_EQ(gfx_pixMaxTextureSize, 16384);
  EXPECT_EQ(gfx_iVertexProgramVersion, 31);
  EXPECT_EQ(gfx_iPixelProgramVersion, 31);
  EXPECT_EQ(gfx_ulCapabilities & GFXF_FULLSCREEN, 0u);
  for (ULONG ulBit : {GFXF_NONPOW2, GFXF_OCCLUSIONQUERY, GFXF_EVENTQUERY, GFXF_CLIPPLANES, GFXF_S3TC}) {
    EXPECT_NE(gfx_ulCapabilities & ulBit, 0u) << ulBit;
  }
  EXPECT_EQ(gfx_ulCapabilities & (GFXF_RAWDEPTH | GFXF_OLDRUNTIME), 0u);
  // llvmpipe reports no video memory: the assumption stands.
  EXPECT_EQ(gfx_ulVideoMemoryMB, 512u);
  EXPECT_EQ(d3d_iRenderingDevice, 0);
  // The simple shader's programs were made.
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_NE(gfu_aiSimpleVertexPrograms[i], 0) << i;
    EXPECT_NE(gfu_aiSimplePixelPrograms[i], 0) << i;
  }
}

}  // namespace
