// Texture uploads on the GL device: compressed uploads reach the driver as
// the texture layer's own blocks, and plain levels arrive where they belong.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/Pixels/TextureCompression.h"
#include "Engine/Graphics/Texture/Pixels/YV12Pictures.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The tests upload known pixels and read them back from the GL device to compare them with what
// the texture layer computes or holds in memory. Two of them build a mip chain in otu_aulChain,
// lend it to the texture in otu_ptx and call Upload; the third gives a planar picture straight to
// the device. The settings that steer an upload are globals: a test sets them before uploading,
// and TearDown puts them back.
class OGLTextureUpload : public testing::Test {
protected:
  CGfxDeviceOGL *otu_pgd = nullptr;
  std::vector<ULONG> otu_aulChain;
  Ptr<CStaticTexture> otu_ptx;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    otu_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(otu_pgd, nullptr);
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    otu_ptx = Ptr<CStaticTexture>(new (mdTypeOf<CStaticTexture>()) CStaticTexture);
  }
  void TearDown() override {
    // SetUp may have skipped before making the texture; the device pointer can then be null as
    // well.
    if (otu_ptx == nullptr) return;
    // The main texture and its proxy are separate device textures, and 0 stands for none. Clearing
    // the numbers keeps the object from naming a deleted texture.
    for (INDEX *pi : {&otu_ptx->tx_iGfxTexture, &otu_ptx->tx_iGfxProxy}) {
      if (*pi != 0) otu_pgd->DeleteTexture(*pi);
      *pi = 0;
    }
    // The pixels belong to otu_aulChain, so the texture must let go of them before it is released
    // itself.
    otu_ptx->tx_pubPixels = nullptr;
    // Reset here and not at the end of the tests, because a failed ASSERT leaves the test body
    // early.
    tex_bLowQuality = FALSE;
    cmp_iBaseMip = 0;
  }
  // An edited RGBA8 chain of w x h with texels that differ per level and place.
  void MakeOGLUploadChain(PIX pixSide) {
    otu_aulChain.clear();
    for (INDEX i = 0; i < texChainLevels(pixSide, pixSide); i++) {
      const PIX pix = std::max<PIX>(pixSide >> i, 1);
      // The level goes into the red byte and the place into the low 16 bits. Texel 3 of level 1 is
      // 0xFF01006F, as 3 * 37 = 111 = 0x6F. Since 37 is odd, the 65536 texels of a 256 x 256 level
      // all differ, so a shifted or swapped level shows up.
      for (PIX p = 0; p < pix * pix; p++) otu_aulChain.push_back(0xFF000000UL | (ULONG)i << 16 | (ULONG)(p * 37 & 0xFFFF));
    }
    otu_ptx->tx_pixWidth = otu_ptx->tx_pixHeight = pixSide;
    otu_ptx->tx_eFormat = TXF_RGBA8;
    otu_ptx->tx_ulFlags = TXF_MIPMAPS | TXF_MODIFIED;
    // The texture points into the vector, which therefore must not grow or be cleared while the
    // texture still uses the chain.
    otu_ptx->tx_pubPixels = (UBYTE *)otu_aulChain.data();
  }
};

TEST_F(OGLTextureUpload, CompressedUploadsCarryTheLayersOwnBlocks) {
  if (!(gfx_ulCapabilities & GFXF_S3TC)) GTEST_SKIP() << "no DXT support in this driver";
  // With this set, the RGBA8 chain is expected to go up as GFX_RGBAc.
  tex_bLowQuality = TRUE;
  MakeOGLUploadChain(64);
  ASSERT_TRUE(otu_ptx->Upload());
  const INDEX iTexture = otu_ptx->tx_iGfxTexture;
  ASSERT_NE(iTexture, 0);
  EXPECT_EQ(gfxGetTexture(iTexture)->tx_ubFormat, GFX_RGBAc);
  std::vector<UBYTE> aubExpected((size_t)texChainSize(GFX_RGBAc, 64, 64));
  // The same chain is compressed here by the texture layer, so equal bytes mean that the driver
  // stored those blocks and did not compress again by itself.
  texCompressChain(otu_aulChain.data(), aubExpected.data(), 64, 64, TRUE, GFX_RGBAc);
  const SOGLTexture *pot = (const SOGLTexture *)gfxGetTexture(iTexture)->tx_pvObject;
  glBindTexture(GL_TEXTURE_2D, pot->ot_uiName);
  GLint iCompressed = 0, iBytes = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_COMPRESSED, &iCompressed);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &iBytes);
  ASSERT_TRUE(iCompressed);
  // 32 x 32 texels are 64 blocks of 4 x 4, at 16 bytes each: 1024 bytes.
  ASSERT_EQ(iBytes, 32 * 32);
  std::vector<UBYTE> aubLevel1((size_t)iBytes);
  glGetCompressedTexImage(GL_TEXTURE_2D, 1, aubLevel1.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  otu_pgd->ResetDevice(FALSE, -1, -1);
  const SQUAD sqLevel0 = texLevelSize(GFX_RGBAc, 64, 64);
  // Level 1 follows level 0 in the expected chain, so the comparison starts past the 64 x 64
  // level, 4096 bytes in.
  EXPECT_EQ(memcmp(aubLevel1.data(), aubExpected.data() + sqLevel0, aubLevel1.size()), 0);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(OGLTextureUpload, SkippedLevelsAndTheProxyReadBackFromTheirLevels) {
  // Leaves out the largest level, so a 256 chain arrives as a texture 128 wide.
  cmp_iBaseMip = 1;
  MakeOGLUploadChain(256);
  ASSERT_TRUE(otu_ptx->Upload());
  const INDEX iTexture = otu_ptx->tx_iGfxTexture;
  ASSERT_NE(iTexture, 0);
  EXPECT_EQ(gfxGetTexture(iTexture)->tx_uwWidth, 128);
  // Device level 0 is the chain's level 1; the proxy (16 x 16) its level 4.
  const SLONG aslBox[4] = {0, 0, 4, 1};
  const ULONG *pul = (const ULONG *)otu_pgd->LockTexture(iTexture, GFX_FACE_NONE, aslBox, 0, GFX_READ);
  ASSERT_NE(pul, nullptr);
  // The chain is packed without gaps, so level 1 starts after the 256 x 256 texels of level 0.
  const ULONG *pulLevel1 = otu_aulChain.data() + 256 * 256;
  EXPECT_EQ(pul[3], pulLevel1[3]);
  otu_pgd->UnlockTexture(iTexture);
  const INDEX iProxy = otu_ptx->tx_iGfxProxy;
  ASSERT_NE(iProxy, 0);
  EXPECT_EQ(gfxGetTexture(iProxy)->tx_uwWidth, 16);
  const ULONG *pulProxy = (const ULONG *)otu_pgd->LockTexture(iProxy, GFX_FACE_NONE, aslBox, 0, GFX_READ);
  ASSERT_NE(pulProxy, nullptr);
  // Steps over levels 1, 2 and 3 to reach the 16 x 16 level.
  const ULONG *pulLevel4 = pulLevel1 + 128 * 128 + 64 * 64 + 32 * 32;
  EXPECT_EQ(pulProxy[2], pulLevel4[2]);
  otu_pgd->UnlockTexture(iProxy);
}

// A planar picture (a movie's) lands in a YUV texture as the pixels the
// conversion gives; its strides are wider than its rows.
TEST_F(OGLTextureUpload, PlanarPicturesConvertIntoYUVTextures) {
  const PIX pixW = 6, pixH = 4;
  // Rows of 6 luma bytes lie 8 apart, and rows of 3 chroma bytes 4 apart. The padding holds values
  // of the running sequence too, so a wrong stride changes the picture: row 1 starts with byte 8,
  // which is 72, where tightly packed rows would take byte 6, which is 58.
  std::vector<UBYTE> aubY(8 * pixH), aubU(4 * 2), aubV(4 * 2);
  for (size_t i = 0; i < aubY.size(); i++) aubY[i] = (UBYTE)(16 + i * 7);
  for (size_t i = 0; i < aubU.size(); i++) {
    aubU[i] = (UBYTE)(60 + i * 20);
    aubV[i] = (UBYTE)(200 - i * 15);
  }
  SYV12Planes yp;
  yp.yp_pubY = aubY.data();
  yp.yp_pubU = aubU.data();
  yp.yp_pubV = aubV.data();
  yp.yp_slStrideY = 8;
  yp.yp_slStrideUV = 4;
  std::vector<ULONG> aulExpected((size_t)pixW * pixH);
  texConvertYV12(yp, aulExpected.data(), pixW, pixH);
  const INDEX iTexture = otu_pgd->CreateTexture(pixW, pixH, 1, FALSE, GFX_YUV);
  ASSERT_NE(iTexture, 0);
  // The source is the description of the three planes, not a pointer to pixels.
  otu_pgd->UploadTexture(iTexture, &yp, GFX_YV12, 0, 0, 0, 0);
  const SLONG aslBox[4] = {0, 0, pixW, pixH};
  const ULONG *pul = (const ULONG *)otu_pgd->LockTexture(iTexture, GFX_FACE_NONE, aslBox, 0, GFX_READ);
  ASSERT_NE(pul, nullptr);
  // The mask drops the top byte, so just the 24 colour bits are compared. One index runs through
  // both buffers, which relies on the locked rows following each other without padding.
  for (size_t i = 0; i < aulExpected.size(); i++) EXPECT_EQ(pul[i] & 0xFFFFFFUL, aulExpected[i] & 0xFFFFFFUL) << i;
  otu_pgd->UnlockTexture(iTexture);
  // This texture is not held by otu_ptx, so TearDown would not delete it.
  otu_pgd->DeleteTexture(iTexture);
}

}  // namespace
