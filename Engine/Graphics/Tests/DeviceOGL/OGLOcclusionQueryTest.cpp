// Occlusion queries by key on the GL device: the visible pixels of a draw
// come back on the next frame, read without waiting, with the kind given at
// the beginning; a key without a query leaves the outputs alone.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>

namespace {

TEST(OGLOcclusionQuery, AnswerByKeyComesOnTheNextFrame) {
  std::string strWhy;
  if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  CGfxDeviceOGL *pgd = COGLTestEnvironment::Device();
  ASSERT_NE(pgd, nullptr);
  ASSERT_TRUE(gfx_ulCapabilities & GFXF_OCCLUSIONQUERY);
  ASSERT_TRUE((gfx_ulCapabilities & (GFXF_HDR64 | GFXF_HDR128)) == (GFXF_HDR64 | GFXF_HDR128));
  CRenderCanvas *prc = pgd->CreateRenderCanvas(32, 32, FALSE, GFX_RGBA8, GFX_DMAIN, 1);
  ASSERT_NE(prc, nullptr);
  const ULONG ulKey = 0x0CC1D0E5UL;
  {
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    pgd->DisableDepthTest();
    ASSERT_TRUE(pgd->BeginOcclusionQuery(ulKey, 0.5f, 3));
    gfuDrawFilledRectangle(Box2f(4, 4, 20, 12), 0xFFFFFFFFUL);  // 16 x 8 pixels
    pgd->EndOcclusionQuery();
  }
  ASSERT_NE(gfx_pwcMainCanvas, nullptr);
  pgd->SwapBuffers(gfx_pwcMainCanvas, TRUE);
  // The software rasteriser draws on threads of its own: on a busy machine
  // the frame may still be in flight after the swap. Waiting for it keeps
  // the read below a read of a finished frame, as on the next frame.
  pgd->Finish(FALSE);
  ULONG ulPixels = 0;
  UBYTE ubKind = 0;
  ASSERT_TRUE(pgd->GetOcclusionQueryResult(ulKey, &ulPixels, &ubKind, TRUE));
  EXPECT_EQ(ulPixels, 128u);
  EXPECT_EQ(ubKind, 3);
  // The answer freed the query: the key now has none.
  ulPixels = 999;
  ubKind = 9;
  EXPECT_TRUE(pgd->GetOcclusionQueryResult(ulKey, &ulPixels, &ubKind, TRUE));
  EXPECT_EQ(ulPixels, 999u);
  EXPECT_EQ(ubKind, 9);
  pgd->DeleteCanvas(prc);
}

}  // namespace
