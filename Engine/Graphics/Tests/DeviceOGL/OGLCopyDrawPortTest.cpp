// Copies between draw ports on the GL device: a rectangle of a render
// canvas stretched into the top-left corner of a texture canvas, rows kept
// top first, read back from the texture canvas; a multisampled canvas
// resolved into a texture canvas of its size and into a smaller one. And 2D
// drawing into a draw port that its parent clips: it lands where its full
// rectangle puts it.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// Clears a rectangle of the canvas's draw port to a colour.
void OGLCopyClearRect(CCanvas *pcv, const Box2l &box, COLOR col) {
  CDrawPort dp;
  CDrawPort::GetSubDrawPort(*pcv->cv_pdpDrawPort, dp, box);
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, &dp, GFX_DRAW_2D);
  gfx_pGfxDevice->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, col, 1.0f, 0);
}

TEST(OGLCopyDrawPort, HalvesAnAreaIntoTheCornerOfATextureCanvas) {
  std::string strWhy;
  if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  CGfxDeviceOGL *pgd = COGLTestEnvironment::Device();
  ASSERT_NE(pgd, nullptr);
  CRenderCanvas *prc = pgd->CreateRenderCanvas(64, 64, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  CTextureCanvas *ptc = pgd->CreateTextureCanvas(32, 32, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 0);
  ASSERT_NE(prc, nullptr);
  ASSERT_NE(ptc, nullptr);
  OGLCopyClearRect(prc, Box2l(0, 0, 64, 64), 0xFF000000UL);
  OGLCopyClearRect(ptc, Box2l(0, 0, 32, 32), 0xFF808080UL);
  // Four 8 x 8 quadrants at (16, 16): red, green on top; blue, white below.
  const COLOR acol[4] = {0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL, 0xFFFFFFFFUL};
  for (INDEX i = 0; i < 4; i++) {
    const SLONG x = 16 + (i % 2) * 8, y = 16 + (i / 2) * 8;
    OGLCopyClearRect(prc, Box2l(x, y, x + 8, y + 8), acol[i]);
  }
  CDrawPort dpSource, dpTarget;
  CDrawPort::GetSubDrawPort(*prc->cv_pdpDrawPort, dpSource, Box2l(16, 16, 32, 32));
  CDrawPort::GetSubDrawPort(*ptc->cv_pdpDrawPort, dpTarget, Box2l(0, 0, 8, 8));
  ASSERT_TRUE(pgd->CopyDrawPort(&dpSource, &dpTarget));
  UBYTE *pub = pgd->GrabCanvas(ptc, 0, 0, 16, 16, GFX_FACE_NONE, TRUE);
  ASSERT_NE(pub, nullptr);
  const ULONG *pul = (const ULONG *)pub;
  EXPECT_EQ(pul[1 * 16 + 1], acol[0]);
  EXPECT_EQ(pul[1 * 16 + 6], acol[1]);
  EXPECT_EQ(pul[6 * 16 + 1], acol[2]);
  EXPECT_EQ(pul[6 * 16 + 6], acol[3]);
  // Outside the target rectangle the texture keeps its grey.
  EXPECT_EQ(pul[1 * 16 + 12], 0xFF808080UL);
  EXPECT_EQ(pul[12 * 16 + 1], 0xFF808080UL);
  memFree(pub);
  pgd->DeleteCanvas(ptc);
  pgd->DeleteCanvas(prc);
}

TEST(OGLCopyDrawPort, AClippedDrawPortDrawsWhereItsFullRectanglePutsIt) {
  std::string strWhy;
  if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  CGfxDeviceOGL *pgd = COGLTestEnvironment::Device();
  ASSERT_NE(pgd, nullptr);
  CRenderCanvas *prc = pgd->CreateRenderCanvas(64, 64, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  ASSERT_NE(prc, nullptr);
  OGLCopyClearRect(prc, Box2l(0, 0, 64, 64), 0xFF000000UL);
  // A panel over (8, 8)-(40, 40), and in it a row that starts 16 pixels
  // above the panel's top and reaches past its right edge: (20, -8)-(52, 8)
  // of the panel, of which (20, 0)-(32, 8) shows.
  CDrawPort dpPanel, dpRow;
  CDrawPort::GetSubDrawPort(*prc->cv_pdpDrawPort, dpPanel, Box2l(8, 8, 40, 40));
  CDrawPort::GetSubDrawPort(dpPanel, dpRow, Box2l(20, -8, 52, 8));
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, &dpRow, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_OPAQUE);
    // The row's lower half in its own coordinates: (28, 4)-(60, 16) on the
    // canvas, cut to (28, 8)-(40, 16).
    gfuDrawFilledRectangle(Box2f(0, 8, 32, 16), 0xFFFFFFFFUL);
    // A clear of the whole row is cut to its visible part too.
    pgd->Clear(GFX_COLOR_BUFFER, 0, 0, 4, 4, 0xFF0000FFUL, 1.0f, 0);
  }
  UBYTE *pub = pgd->GrabCanvas(prc, 0, 0, 64, 64, GFX_FACE_NONE, TRUE);
  ASSERT_NE(pub, nullptr);
  const ULONG *pul = (const ULONG *)pub;
  auto Pixel = [&](INDEX x, INDEX y) { return pul[y * 64 + x] | 0xFF000000UL; };
  EXPECT_EQ(Pixel(28, 8), 0xFFFFFFFFUL);
  EXPECT_EQ(Pixel(39, 15), 0xFFFFFFFFUL);
  // Not squeezed into the visible part: its left end is not white.
  EXPECT_EQ(Pixel(27, 12), 0xFF000000UL);
  EXPECT_EQ(Pixel(28, 16), 0xFF000000UL);
  // Nothing past the panel's right edge, nothing above its top.
  EXPECT_EQ(Pixel(40, 12), 0xFF000000UL);
  EXPECT_EQ(Pixel(30, 7), 0xFF000000UL);
  // The clear's corner (0, 0)-(4, 4) of the row lies above the panel.
  INDEX ctBlue = 0;
  for (INDEX i = 0; i < 64 * 64; i++) ctBlue += (pul[i] & 0x00FFFFFFUL) == 0x0000FFUL;
  EXPECT_EQ(ctBlue, 0);
  memFree(pub);
  pgd->DeleteCanvas(prc);
}

TEST(OGLCopyDrawPort, AMultisampledCanvasResolvesAsItsOwnReadBackDoes) {
  std::string strWhy;
  if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  CGfxDeviceOGL *pgd = COGLTestEnvironment::Device();
  ASSERT_NE(pgd, nullptr);
  CRenderCanvas *prc = pgd->CreateRenderCanvas(32, 32, FALSE, GFX_RGBA16F, GFX_DMAIN, 4);
  CTextureCanvas *ptcSame = pgd->CreateTextureCanvas(32, 32, FALSE, GFX_RGBA16F, GFX_FORMAT_NONE, 0);
  CTextureCanvas *ptcHalf = pgd->CreateTextureCanvas(16, 16, FALSE, GFX_RGBA16F, GFX_FORMAT_NONE, 0);
  ASSERT_NE(prc, nullptr);
  ASSERT_NE(ptcSame, nullptr);
  ASSERT_NE(ptcHalf, nullptr);
  if (prc->GetSampleCount() < 2) GTEST_SKIP() << "no multisampling";
  // A white triangle over black: its slanted edge leaves pixels that only
  // some samples cover.
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    pgd->SetCullFace(GFX_NONE);
    const Vector3f av[3] = {Vector3f(0, 0, 0), Vector3f(32, 0, 0), Vector3f(0, 27, 0)};
    gfuSetSimpleShader(GFU_SHD_POS);
    gfuSetSimpleColor(0xFFFFFFFFUL);
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), 12);
    pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
  }
  ASSERT_TRUE(pgd->CopyDrawPort(prc->cv_pdpDrawPort, ptcSame->cv_pdpDrawPort));
  ASSERT_TRUE(pgd->CopyDrawPort(prc->cv_pdpDrawPort, ptcHalf->cv_pdpDrawPort));
  // Half floats, four per pixel, as the canvases keep them.
  UBYTE *pubOwn = pgd->GrabCanvas(prc, 0, 0, 32, 32, GFX_FACE_NONE, FALSE);
  UBYTE *pubSame = pgd->GrabCanvas(ptcSame, 0, 0, 32, 32, GFX_FACE_NONE, FALSE);
  UBYTE *pubHalf = pgd->GrabCanvas(ptcHalf, 0, 0, 16, 16, GFX_FACE_NONE, TRUE);
  ASSERT_NE(pubOwn, nullptr);
  ASSERT_NE(pubSame, nullptr);
  ASSERT_NE(pubHalf, nullptr);
  EXPECT_EQ(memcmp(pubOwn, pubSame, 32 * 32 * 8), 0);
  // Some pixel of the edge lies between black and white.
  INDEX ctBetween = 0;
  for (INDEX i = 0; i < 32 * 32; i++) {
    UWORD uwRed;
    memcpy(&uwRed, pubSame + i * 8, 2);
    ctBetween += uwRed != 0 && uwRed != 0x3C00;
  }
  EXPECT_GT(ctBetween, 0);
  // The smaller copy keeps the triangle's inside and the black beyond it.
  const ULONG *pulHalf = (const ULONG *)pubHalf;
  EXPECT_EQ(pulHalf[1 * 16 + 1] & 0xFFFFFFUL, gfxEncodeRGBE8(1, 1, 1) & 0xFFFFFFUL);
  EXPECT_EQ(pulHalf[15 * 16 + 15] & 0xFFFFFFUL, 0u);
  memFree(pubOwn);
  memFree(pubSame);
  memFree(pubHalf);
  pgd->DeleteCanvas(ptcHalf);
  pgd->DeleteCanvas(ptcSame);
  pgd->DeleteCanvas(prc);
}

}  // namespace
