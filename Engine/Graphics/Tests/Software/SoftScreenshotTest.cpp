// The software device reads its canvas back, and its screenshot is the
// picture of that canvas.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/Texture/ImageFiles/Screenshot.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include <gtest/gtest.h>

namespace {

// Each test starts from a canvas whose pixels all differ, so a copy that is shifted, flipped or
// cut wrongly cannot pass.
class SoftScreenshot : public SoftDeviceFixture {
protected:
  void SetUp() override {
    SoftDeviceFixture::SetUp();
    for (PIX y = 0; y < sdf_pixHeight; y++) {
      // On the 64 x 48 canvas red reaches 252 and green 235, so neither spills into the next
      // channel. Pixel (2, 3) becomes 0x80080F01.
      for (PIX x = 0; x < sdf_pixWidth; x++) Pixel(x, y) = 0x80000000UL | (ULONG)(x * 4) << 16 | (ULONG)(y * 5) << 8 | (x ^ y);
    }
  }
};

TEST_F(SoftScreenshot, GrabsARectangleOfTheCanvas) {
  // Right and bottom are exclusive: 2..10 by 3..7 gives 8 x 4 pixels, in rows packed without
  // padding.
  ULONG *pul = (ULONG *)sdf_pgd->GrabCanvas(sdf_pcv, 2, 3, 10, 7, GFX_FACE_NONE, TRUE);
  ASSERT_NE(pul, nullptr);
  for (PIX y = 0; y < 4; y++) {
    for (PIX x = 0; x < 8; x++) EXPECT_EQ(pul[y * 8 + x], Pixel(2 + x, 3 + y)) << x << ", " << y;
  }
  // The grabbed buffer belongs to the caller.
  memFree(pul);
  // Nothing is read outside the canvas or from an empty rectangle.
  EXPECT_EQ(sdf_pgd->GrabCanvas(sdf_pcv, 5, 5, 5, 9, GFX_FACE_NONE, TRUE), nullptr);
  EXPECT_EQ(sdf_pgd->GrabCanvas(sdf_pcv, 100, 0, 200, 9, GFX_FACE_NONE, TRUE), nullptr);
}

TEST_F(SoftScreenshot, TheScreenshotIsTheCanvas) {
  CFileTestRoot ftr;
  CLogLines ll;
  gfuTakeScreenShot();
  gfxTakeScreenshot(sdf_pcv->cv_pdpDrawPort, 0, nullptr);
  EXPECT_FALSE(gfx_bScreenShotRequested);
  EXPECT_TRUE(ll.Has("Screenshot taken (Temp/ScreenShots/SShot_0000.tga, 64 x 48)\n"));
  PIX pixW = 0, pixH = 0;
  std::vector<ULONG> aulShot;
  ASSERT_TRUE(gfxTestReadTGA(ftr.Path("Temp/ScreenShots/SShot_0000.tga"), pixW, pixH, aulShot));
  ASSERT_EQ(pixW, sdf_pixWidth);
  ASSERT_EQ(pixH, sdf_pixHeight);
  for (size_t i = 0; i < aulShot.size(); i++) {
    // The canvas holds alpha 0x80, but the file must come out opaque, hence the OR.
    ASSERT_EQ(aulShot[i], sdf_aulColor[i] | 0xFF000000UL) << i;
  }
  // The next one takes the next number.
  gfuTakeScreenShot();
  // SShot_0000.tga still exists under the same test root, so the name moves on to 0001.
  gfxTakeScreenshot(sdf_pcv->cv_pdpDrawPort, 0, nullptr);
  EXPECT_TRUE(ftr.Exists("Temp/ScreenShots/SShot_0001.tga"));
}

TEST_F(SoftScreenshot, AFileThatCannotBeWrittenIsReported) {
  CFileTestRoot ftr;
  // A folder stands where the file should go.
  std::filesystem::create_directories(ftr.Path("Blocked.tga"));
  CLogLines ll(LL_WARNING);
  gfuTakeScreenShot();
  gfxTakeScreenshot(sdf_pcv->cv_pdpDrawPort, 0, "Blocked.tga");
  // A failed save must use up the request as well.
  EXPECT_FALSE(gfx_bScreenShotRequested);
  ASSERT_EQ(ll.Lines().size(), 1u);
  // rfind from position 0 can match only at the start, making this a prefix check that leaves the
  // reason open.
  EXPECT_EQ(ll.Lines()[0].rfind("Cannot save screenshot: ", 0), 0u) << ll.Lines()[0];
}

}  // namespace
