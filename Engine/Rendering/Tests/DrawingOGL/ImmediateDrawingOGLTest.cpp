// Immediate drawing on the GL device, checked pixel by pixel: stippled
// dashes, thick points, outlined rectangles and mirrored textured quads.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>

namespace {

// Renders small scenes through a real GL device, grabs the 48 x 24 pixels and asks of single
// pixels whether they are lit. The tests share Draw, which runs a drawing function on a black
// canvas, and IsLit, which reads the grabbed rows. Expected pixels follow from coordinates at
// pixel centres, such as 10.5 for pixel 10.
#define IMM_W 48
#define IMM_H 24

class OGLImmediateDrawing : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    // On a machine where GL cannot start, the tests are skipped with the reason instead of
    // failing.
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  }
  // Draws on black in opaque white through the function and grabs.
  template<class FDraw> std::vector<ULONG> Draw(FDraw fDraw) {
    return gfxTestDrawAndGrab(IMM_W, IMM_H, [&](CDrawPort *pdp) {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
      gfxTestBeginOpaqueDrawing(gfx_pGfxDevice, 0xFF000000UL);
      fDraw();
    });
  }
  static BOOL IsLit(const std::vector<ULONG> &aul, PIX x, PIX y) {
    // The rows lie one after another, IMM_W pixels each. Alpha is masked off and the rest compared
    // as one number, which is enough to tell white from black.
    return (aul[(size_t)(y * IMM_W + x)] & 0xFFFFFF) > 0x7F7F7F;
  }
};

TEST_F(OGLImmediateDrawing, StippleDrawsDashesOfFourPixelsStartingOnAtTheFirstPoint) {
  const INDEX ctUploads = gfuGetStippleUploadCount();
  const std::vector<ULONG> aul = Draw([] {
    // From 2 to 34 is 32 pixels, one full run of the pattern.
    gfuDrawLine(Vector3f(2, 5.5f, 0), Vector3f(34, 5.5f, 0), 0xFFFFFFFFUL, 0xF0F0F0F0UL);
    gfuDrawLine(Vector3f(2, 9.5f, 0), Vector3f(34, 9.5f, 0), 0xFFFFFFFFUL, 0xF0F0F0F0UL);
  });
  ASSERT_EQ(aul.size(), (size_t)IMM_W * IMM_H);
  for (PIX y : {5, 9}) {
    // Pixels 2 to 5 are lit, 6 to 9 dark, and so on; pixel 34, at the end point itself, is left
    // unchecked.
    for (PIX x = 2; x < 34; x++) EXPECT_EQ(IsLit(aul, x, y), ((x - 2) / 4) % 2 == 0) << x << ", " << y;
    EXPECT_FALSE(IsLit(aul, 35, y));
  }
  // The second line with the same pattern did not upload it again.
  EXPECT_LE(gfuGetStippleUploadCount() - ctUploads, 1);
}

TEST_F(OGLImmediateDrawing, ThickLineOfSize3IsOne3PixelPoint) {
  const std::vector<ULONG> aul = Draw([] {
    gfxDrawThickLine(Vector3f(10.5f, 10.5f, 0), 0xFFFFFFFFUL, 3.0f);
    gfxDrawThickLine(Vector3f(30.5f, 10.5f, 0), 0xFFFFFFFFUL, 0.0001f);
  });
  ASSERT_EQ(aul.size(), (size_t)IMM_W * IMM_H);
  INDEX ctLit = 0;
  for (PIX y = 0; y < IMM_H; y++) {
    for (PIX x = 0; x < IMM_W; x++) {
      // A point of size 3 around 10.5 reaches from 9 to 12 and so covers pixels 9, 10 and 11.
      const BOOL bInside = x >= 9 && x <= 11 && y >= 9 && y <= 11;
      EXPECT_EQ(IsLit(aul, x, y), bInside) << x << ", " << y;
      ctLit += IsLit(aul, x, y);
    }
  }
  EXPECT_EQ(ctLit, 9);
}

TEST_F(OGLImmediateDrawing, RectangleIsOutlinedNotFilled) {
  const std::vector<ULONG> aul = Draw(
    [] { gfxDrawRectangle(Box3f(10.5f, 10.5f, 0, 20.5f, 15.5f, 0), 0xFFFFFFFFUL, GFU_STIPPLE_SOLID); });
  ASSERT_EQ(aul.size(), (size_t)IMM_W * IMM_H);
  // The corner pixels, where two segments meet, are left out.
  for (PIX x = 11; x < 20; x++) {
    EXPECT_TRUE(IsLit(aul, x, 10)) << x;
    EXPECT_TRUE(IsLit(aul, x, 15)) << x;
    for (PIX y = 11; y < 15; y++) EXPECT_FALSE(IsLit(aul, x, y)) << x << ", " << y;
  }
  for (PIX y = 11; y < 15; y++) {
    EXPECT_TRUE(IsLit(aul, 10, y)) << y;
    EXPECT_TRUE(IsLit(aul, 20, y)) << y;
  }
}

TEST_F(OGLImmediateDrawing, TexturedQuadOfNegativeWidthShowsTheImageMirroredInPlace) {
  // Eight texels: white on the left half, black on the right.
  std::vector<ULONG> aulTexels(8, 0xFF000000UL);
  for (INDEX i = 0; i < 4; i++) aulTexels[(size_t)i] = 0xFFFFFFFFUL;
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(8, 1, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aulTexels.data(), FALSE);
  for (FLOAT fWidth : {16.0f, -16.0f}) {
    const std::vector<ULONG> aul = Draw([&] {
      // Centred on (16, 8), the quad covers 8 to 24 whatever the sign of the width, two pixels to
      // a texel.
      gfxDrawTexturedQuad(ptx, Vector2f(16, 8), fWidth, 8, 0, 0xFFFFFFFFUL);
    });
    ASSERT_EQ(aul.size(), (size_t)IMM_W * IMM_H);
    const BOOL bMirrored = fWidth < 0;
    for (PIX y = 5; y < 11; y++) {
      // Pixels 9 and 22 fall in the first and last texel, far from the middle, where filtering may
      // blend white into black.
      EXPECT_EQ(IsLit(aul, 9, y), !bMirrored) << fWidth << ", " << y;
      EXPECT_EQ(IsLit(aul, 22, y), bMirrored) << fWidth << ", " << y;
      // The same place: nothing outside x 8..24, y 4..12.
      EXPECT_FALSE(IsLit(aul, 7, y));
      EXPECT_FALSE(IsLit(aul, 24, y));
    }
  }
}

}  // namespace
