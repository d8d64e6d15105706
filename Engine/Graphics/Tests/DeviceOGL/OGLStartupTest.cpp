// The GL device comes up as API 1 on the main window and reports itself.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>

namespace {

// The tests look at what start-up leaves behind in the engine's global state once the shared GL
// device is running. They check the chosen API and the reported capabilities, then the table of
// default textures through the engine's own queries, and last the pixel of one such texture
// through raw GL calls. SetUp skips a test when the device cannot start on this machine.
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
  // Set up before the report is written, so that its lines are caught.
  CLogLines ll;
  gfxGetInfoText();
  EXPECT_TRUE(ll.Has("Gfx API: OpenGL\n"));
  EXPECT_TRUE(ll.HasSubstring("llvmpipe"));
  // Mesa's software rasterizer: a newer-generation texture size.
  EXPECT_EQ(gfx_pixMaxTextureSize, 16384);
  EXPECT_EQ(gfx_iVertexProgramVersion, 31);
  EXPECT_EQ(gfx_iPixelProgramVersion, 31);
  EXPECT_EQ(gfx_ulCapabilities & GFXF_FULLSCREEN, 0u);
  // One bit at a time, so that a failure names the missing capability.
  for (ULONG ulBit : {GFXF_NONPOW2, GFXF_OCCLUSIONQUERY, GFXF_EVENTQUERY, GFXF_CLIPPLANES, GFXF_S3TC}) {
    EXPECT_NE(gfx_ulCapabilities & ulBit, 0u) << ulBit;
  }
  // Both bits must be clear: either one alone would make the result nonzero.
  EXPECT_EQ(gfx_ulCapabilities & (GFXF_RAWDEPTH | GFXF_OLDRUNTIME), 0u);
  // llvmpipe reports no video memory: the assumption stands.
  EXPECT_EQ(gfx_ulVideoMemoryMB, 512u);
  EXPECT_EQ(d3d_iRenderingDevice, 0);
  // The simple shader's programs were made.
  for (INDEX i = 0; i < GFU_PRG_COUNT; i++) {
    EXPECT_NE(gfu_aiSimpleVertexPrograms[i], 0) << i;
    EXPECT_NE(gfu_aiSimplePixelPrograms[i], 0) << i;
  }
}

TEST_F(OGLStartup, DefaultTexturesStandForEachRole) {
  struct SRole { GfxTextureRole gtr; GfxDefaultTexture gdt; };
  // Diffuse, mask and shade share one texture; normal maps and light maps have their own.
  const SRole ars[] = {{GFX_ROLE_DIFFUSE, GFX_TEX_DEFAULT}, {GFX_ROLE_NORMALMAP, GFX_TEX_FLAT_NORMAL},
                       {GFX_ROLE_MASK, GFX_TEX_DEFAULT}, {GFX_ROLE_SHADE, GFX_TEX_DEFAULT},
                       {GFX_ROLE_LIGHTMAP, GFX_TEX_HALF_WHITE}};
  for (const SRole &rs : ars) {
    // Checked apart from the comparison below, which two zeros would also satisfy.
    EXPECT_NE(gfxGetDefaultTexture(rs.gtr), 0) << rs.gtr;
    EXPECT_EQ(gfxGetDefaultTexture(rs.gtr), gfx_aiDefaultTextures[rs.gdt]) << rs.gtr;
  }
  // One past the last role and one before the first must both give 0 and not index the table.
  EXPECT_EQ(gfxGetDefaultTexture(GFX_ROLE_COUNT), 0);
  EXPECT_EQ(gfxGetDefaultTexture((GfxTextureRole)-1), 0);
  // The substitutes are 1 x 1, the cubes cube maps.
  for (GfxDefaultTexture gdt : {GFX_TEX_DEFAULT, GFX_TEX_HALF_WHITE, GFX_TEX_BLACK, GFX_TEX_FLAT_NORMAL}) {
    PIX w = 0, h = 0;
    gfxGetTextureSize(gfx_aiDefaultTextures[gdt], w, h);
    EXPECT_EQ(w, 1) << gdt;
    EXPECT_EQ(h, 1) << gdt;
  }
  EXPECT_TRUE(gfxIsCubeTexture(gfx_aiDefaultTextures[GFX_TEX_BLACK_CUBE]));
  EXPECT_TRUE(gfxIsCubeTexture(gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE_CUBE]));
}

// Light-map textures without a page bind it: one RGBA8 texel of half-alpha
// white, made with the device.
TEST_F(OGLStartup, TheLightMapStandInIsOneHalfAlphaWhiteTexel) {
  const INDEX iTexture = gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE];
  ASSERT_NE(iTexture, 0);
  EXPECT_EQ(gfxGetTextureFormat(iTexture), GFX_RGBA8);
  const SOGLTexture *pot = (const SOGLTexture *)gfxGetTexture(iTexture)->tx_pvObject;
  ASSERT_NE(pot, nullptr);
  ULONG ulTexel = 0;
  glBindTexture(GL_TEXTURE_2D, pot->ot_uiName);
  // This format and type pack a texel into one 32-bit word as 0xAARRGGBB. The single word has room
  // for the read because the texture is 1 x 1; a larger one would write past it.
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &ulTexel);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The binds above went straight to GL and not through the device, so it is reset before anything
  // else uses it.
  os_pgd->ResetDevice(FALSE, -1, -1);
  // Alpha 0x80 is 128 of 255, about one half, and the three colour bytes are full.
  EXPECT_EQ(ulTexel, 0x80FFFFFFu);
}

}  // namespace
