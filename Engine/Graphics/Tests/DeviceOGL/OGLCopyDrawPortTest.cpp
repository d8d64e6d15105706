// Copies between draw ports on the GL device: a rectangle of a render
// canvas stretched into the top-left corner of a texture canvas, rows kept
// top first, read back from the texture canvas.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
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

}  // namespace
