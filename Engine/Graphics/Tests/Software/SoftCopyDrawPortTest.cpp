// Copies between draw ports on the software device: a rectangle of one
// canvas stretched into a rectangle of another.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"

namespace {

using SoftCopyDrawPort = SoftDeviceFixture;

TEST_F(SoftCopyDrawPort, HalvesAnAreaIntoTheTopLeftOfAnotherCanvas) {
  // Four 4 x 4 blocks of colour at (8, 8) of the device's canvas.
  const COLOR acolBlocks[4] = {0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL, 0xFFFFFFFFUL};
  for (PIX y = 0; y < 8; y++) {
    for (PIX x = 0; x < 8; x++) Pixel(8 + x, 8 + y) = acolBlocks[(y / 4) * 2 + x / 4];
  }
  std::vector<ULONG> aulTarget(16 * 16, 0xFF000000UL);
  CRenderCanvas *pcvTarget = sdf_pgd->CreateRenderCanvas(16, 16, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  gfxBindSoftwareCanvasMemory(sdf_pgd, pcvTarget, aulTarget.data(), nullptr, 16, 16);
  CDrawPort dpSource, dpTarget;
  CDrawPort::GetSubDrawPort(*sdf_pcv->cv_pdpDrawPort, dpSource, Box2l(8, 8, 16, 16));
  CDrawPort::GetSubDrawPort(*pcvTarget->cv_pdpDrawPort, dpTarget, Box2l(0, 0, 4, 4));
  ASSERT_TRUE(sdf_pgd->CopyDrawPort(&dpSource, &dpTarget));
  // Each 2 x 2 target block takes its source block's colour; the rest of
  // the target is untouched.
  for (PIX y = 0; y < 4; y++) {
    for (PIX x = 0; x < 4; x++) {
      EXPECT_EQ(aulTarget[(size_t)y * 16 + x], acolBlocks[(y / 2) * 2 + x / 2]) << x << "," << y;
    }
  }
  EXPECT_EQ(aulTarget[4], 0xFF000000UL);
  EXPECT_EQ(aulTarget[4 * 16], 0xFF000000UL);
  sdf_pgd->DeleteCanvas(pcvTarget);
}

TEST_F(SoftCopyDrawPort, BlendsNeighboursWhenShrinkingByHalf) {
  // Black and white columns shrunk 2:1 blend to grey; the same area copied
  // at its own size stays exact.
  for (PIX y = 0; y < sdf_pixHeight; y++) {
    for (PIX x = 0; x < sdf_pixWidth; x++) Pixel(x, y) = (x & 1) ? 0xFFFFFFFFUL : 0xFF000000UL;
  }
  std::vector<ULONG> aulTarget(8 * 8, 0);
  CRenderCanvas *pcvTarget = sdf_pgd->CreateRenderCanvas(8, 8, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  gfxBindSoftwareCanvasMemory(sdf_pgd, pcvTarget, aulTarget.data(), nullptr, 8, 8);
  CDrawPort dpSource, dpTarget;
  CDrawPort::GetSubDrawPort(*sdf_pcv->cv_pdpDrawPort, dpSource, Box2l(0, 0, 8, 8));
  CDrawPort::GetSubDrawPort(*pcvTarget->cv_pdpDrawPort, dpTarget, Box2l(0, 0, 4, 4));
  ASSERT_TRUE(sdf_pgd->CopyDrawPort(&dpSource, &dpTarget));
  const INDEX iGrey = (INDEX)(aulTarget[0] & 0xFF);
  EXPECT_GT(iGrey, 0x40);
  EXPECT_LT(iGrey, 0xC0);
  CDrawPort::GetSubDrawPort(*pcvTarget->cv_pdpDrawPort, dpTarget, Box2l(0, 0, 8, 8));
  CDrawPort::GetSubDrawPort(*sdf_pcv->cv_pdpDrawPort, dpSource, Box2l(3, 0, 11, 8));
  ASSERT_TRUE(sdf_pgd->CopyDrawPort(&dpSource, &dpTarget));
  EXPECT_EQ(aulTarget[0], 0xFFFFFFFFUL);
  EXPECT_EQ(aulTarget[1], 0xFF000000UL);
  sdf_pgd->DeleteCanvas(pcvTarget);
}

TEST_F(SoftCopyDrawPort, RefusesDrawPortsWithoutCanvasOrArea) {
  CDrawPort dpNone, dpEmpty;
  EXPECT_FALSE(sdf_pgd->CopyDrawPort(&dpNone, sdf_pcv->cv_pdpDrawPort));
  EXPECT_FALSE(sdf_pgd->CopyDrawPort(sdf_pcv->cv_pdpDrawPort, nullptr));
  CDrawPort::GetSubDrawPort(*sdf_pcv->cv_pdpDrawPort, dpEmpty, Box2l(70, 0, 80, 10));
  EXPECT_FALSE(sdf_pgd->CopyDrawPort(&dpEmpty, sdf_pcv->cv_pdpDrawPort));
}

}  // namespace
