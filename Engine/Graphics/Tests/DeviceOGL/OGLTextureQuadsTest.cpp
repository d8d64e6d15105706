// Textures uploaded to the GL device and drawn as textured quads, against
// their reference image: the default texture beside a DXT1 texture. Set
// VIMO_WRITE_REFERENCE=1 to write the reference again from this run.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

#define OGL_TEXQUADS_WIDTH 64
#define OGL_TEXQUADS_HEIGHT 32

class OGLTextureQuads : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  }
};

// A 32 x 32 DXT1 texture of blocks in two kinds: four colours between red
// and blue (c0 > c1), and three colours with transparent black (c0 <= c1).
// Every block of the content is filled, level 0 first.
void OGLTexQuadsMakeDXT1(CStaticTexture &tx) {
  tx.Initialize(32, 32, TXF_RGBc, 0);
  tx.AllocateContent();
  const INDEX ctBlocks = tx.tx_aubContent.Count() / 8;
  UBYTE *pub = ctBlocks > 0 ? &tx.tx_aubContent[0] : nullptr;
  for (INDEX iBlock = 0; iBlock < ctBlocks; iBlock++, pub += 8) {
    const INDEX iRow = (iBlock / 8) % 8, iColumn = iBlock % 8;
    // Colours of 5-6-5 bits: red with a green share by row, and blue.
    const UWORD uwWarm = (UWORD)(0xF800 | ((iRow * 8) << 5)), uwBlue = 0x001F;
    const BOOL bFour = (iRow + iColumn) % 2 == 0;
    const UWORD uw0 = bFour ? uwWarm : uwBlue;
    const UWORD uw1 = bFour ? uwBlue : uwWarm;
    pub[0] = (UBYTE)uw0;
    pub[1] = (UBYTE)(uw0 >> 8);
    pub[2] = (UBYTE)uw1;
    pub[3] = (UBYTE)(uw1 >> 8);
    // Each row of four texels walks the palette, shifted by row and column.
    for (INDEX iTexelRow = 0; iTexelRow < 4; iTexelRow++) {
      UBYTE ub = 0;
      for (INDEX iTexel = 0; iTexel < 4; iTexel++) ub |= (UBYTE)(((iTexel + iTexelRow + iColumn) & 3) << (2 * iTexel));
      pub[4 + iTexelRow] = ub;
    }
  }
}

// Draws both textures side by side into a new render canvas and grabs it
// (0xAARRGGBB, top row first).
std::vector<ULONG> OGLTexQuadsGrab(CTexture *ptxLeft, CTexture *ptxRight) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CRenderCanvas *prc = pgd->CreateRenderCanvas(OGL_TEXQUADS_WIDTH, OGL_TEXQUADS_HEIGHT, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  if (prc == nullptr) return {};
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->DisableDepthTest();
    pgd->DisableDepthWrite();
    pgd->DisableAlphaTest(FALSE);
    pgd->SetCullFace(GFX_NONE);
    pgd->SetBlendType(GFU_BT_OPAQUE);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF203040UL, 1.0f, 0);
    const Box3f boxTex(0, 0, 0, 1, 1, 0);
    const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
    const Vector3f avLeft[4] = {Vector3f(0, 0, 0), Vector3f(0, 32, 0), Vector3f(32, 32, 0), Vector3f(32, 0, 0)};
    const Vector3f avRight[4] = {Vector3f(32, 0, 0), Vector3f(32, 32, 0), Vector3f(64, 32, 0), Vector3f(64, 0, 0)};
    gfxDrawQuad(ptxLeft, avLeft, boxTex, acol);
    gfxDrawQuad(ptxRight, avRight, boxTex, acol);
  }
  UBYTE *pub = pgd->GrabCanvas(prc, 0, 0, OGL_TEXQUADS_WIDTH, OGL_TEXQUADS_HEIGHT, GFX_FACE_NONE, TRUE);
  std::vector<ULONG> aul;
  if (pub != nullptr) {
    const ULONG *pul = (const ULONG *)pub;
    aul.assign(pul, pul + OGL_TEXQUADS_WIDTH * OGL_TEXQUADS_HEIGHT);
    memFree(pub);
  }
  pgd->DeleteCanvas(prc);
  return aul;
}

TEST_F(OGLTextureQuads, DefaultAndDXT1TexturesMatchTheReferenceImage) {
  Ptr<CStaticTexture> ptxDefault = texCreateDefaultTexture();
  ASSERT_NE((CStaticTexture *)ptxDefault, nullptr);
  CStaticTexture txDXT1;
  OGLTexQuadsMakeDXT1(txDXT1);
  ASSERT_GE(txDXT1.tx_aubContent.Count(), 8 * 8 * 8);
  const std::vector<ULONG> aul = OGLTexQuadsGrab(ptxDefault, &txDXT1);
  ASSERT_EQ(aul.size(), (size_t)OGL_TEXQUADS_WIDTH * OGL_TEXQUADS_HEIGHT);
  // Both went up to the device.
  EXPECT_NE(ptxDefault->tx_iGfxTexture, 0);
  EXPECT_NE(txDXT1.tx_iGfxTexture, 0);

  const std::string strPath = gfxTestDataPath("ogl_texture_quads.ppm");
  const char *strWrite = getenv("VIMO_WRITE_REFERENCE");
  if (strWrite != nullptr && strWrite[0] == '1') {
    ASSERT_TRUE(gfxTestWritePPM(strPath, OGL_TEXQUADS_WIDTH, OGL_TEXQUADS_HEIGHT, aul.data()));
  }
  std::vector<ULONG> aulReference;
  ASSERT_TRUE(gfxTestReadPPM(strPath, OGL_TEXQUADS_WIDTH, OGL_TEXQUADS_HEIGHT, aulReference)) << strPath;
  // The same room for other Mesa versions as the device's own scene.
  EXPECT_LE(gfxTestCountDifferentPixels(aul.data(), aulReference.data(), (INDEX)aul.size(), 4), 16);
}

}  // namespace
