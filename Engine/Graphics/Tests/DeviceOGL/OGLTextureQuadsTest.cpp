// Textures uploaded to the GL device and drawn as textured quads, against
// their reference image: the default texture beside a DXT1 texture. Set
// VIMO_WRITE_REFERENCE=1 to write the reference again from this run.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <gtest/gtest.h>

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

// Both textures side by side, each over 32 x 32 pixels.
void OGLTexQuadsDraw(CDrawPort *pdp, CTexture *ptxLeft, CTexture *ptxRight) {
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  gfxTestBeginOpaqueDrawing(gfx_pGfxDevice, 0xFF203040UL);
  const Box3f boxTex(0, 0, 0, 1, 1, 0);
  const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
  const Vector3f avLeft[4] = {Vector3f(0, 0, 0), Vector3f(0, 32, 0), Vector3f(32, 32, 0), Vector3f(32, 0, 0)};
  const Vector3f avRight[4] = {Vector3f(32, 0, 0), Vector3f(32, 32, 0), Vector3f(64, 32, 0), Vector3f(64, 0, 0)};
  gfxDrawQuad(ptxLeft, avLeft, boxTex, acol);
  gfxDrawQuad(ptxRight, avRight, boxTex, acol);
}

TEST_F(OGLTextureQuads, DefaultAndDXT1TexturesMatchTheReferenceImage) {
  Ptr<CStaticTexture> ptxDefault = texCreateDefaultTexture();
  ASSERT_NE((CStaticTexture *)ptxDefault, nullptr);
  CStaticTexture txDXT1;
  OGLTexQuadsMakeDXT1(txDXT1);
  ASSERT_GE(txDXT1.tx_aubContent.Count(), 8 * 8 * 8);
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(
    OGL_TEXQUADS_WIDTH, OGL_TEXQUADS_HEIGHT, [&](CDrawPort *pdp) { OGLTexQuadsDraw(pdp, ptxDefault, &txDXT1); });
  ASSERT_EQ(aul.size(), (size_t)OGL_TEXQUADS_WIDTH * OGL_TEXQUADS_HEIGHT);
  // Both went up to the device.
  EXPECT_NE(ptxDefault->tx_iGfxTexture, 0);
  EXPECT_NE(txDXT1.tx_iGfxTexture, 0);
  // The same room for other Mesa versions as the device's own scene.
  const INDEX ctDifferent =
    gfxTestCompareWithReference("ogl_texture_quads.ppm", OGL_TEXQUADS_WIDTH, OGL_TEXQUADS_HEIGHT, aul, 4);
  ASSERT_GE(ctDifferent, 0) << "ogl_texture_quads.ppm";
  EXPECT_LE(ctDifferent, 16);
}

}  // namespace
