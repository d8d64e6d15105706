// Blurring a rectangle of what is drawn: the edge inside it softens, the
// pixels outside it keep their colours, the current draw port stays; empty
// rectangles and radii that are no number blur nothing.
#include "Engine/Rendering/Tests/PassesOGL/ImagePassesOGL.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include <limits>

namespace {

class DrawPortBlurOGL : public CImagePassesOGL {};

INDEX RedOf(ULONG ul) { return (INDEX)((ul >> 16) & 0xFF); }

}  // namespace

TEST_F(DrawPortBlurOGL, TheRectangleSoftensAndTheRestStays) {
  const PIX pixW = 128, pixH = 32;
  CTextureCanvas *ptc = Canvas(pixW, pixH);
  ASSERT_NE(ptc, nullptr);
  // Black on the left half, white on the right.
  Fill(ptc, 0, 0, pixW, pixH, 0xFF000000UL);
  Fill(ptc, 64, 0, 64, pixH, 0xFFFFFFFFUL);
  gfxPushDrawPort(ptc->cv_pdpDrawPort, 0);
  CDrawPort *pdpBefore = ipo_pgd->gd_pdpCurrent;
  EXPECT_GE(gfxBlurDrawPort(Box2f(32.0f, 8.0f, 96.0f, 24.0f), 3.0f), 1);
  EXPECT_EQ(ipo_pgd->gd_pdpCurrent, pdpBefore);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  EXPECT_EQ(gfxBlurDrawPort(Box2f(40.0f, 10.0f, 40.0f, 20.0f), 3.0f), 0);
  EXPECT_EQ(gfxBlurDrawPort(Box2f(fNaN, 0.0f, 10.0f, 10.0f), 3.0f), 0);
  EXPECT_EQ(gfxBlurDrawPort(Box2f(200.0f, 0.0f, 300.0f, 10.0f), 3.0f), 0);
  EXPECT_EQ(gfxBlurDrawPort(Box2f(0.0f, 0.0f, 10.0f, 10.0f), fNaN), 0);
  gfxPopViewTransform(0);
  const std::vector<ULONG> aul = Grab(ptc->cv_pdpDrawPort);
  ASSERT_EQ(aul.size(), (size_t)pixW * pixH);
  const auto Red = [&](PIX x, PIX y) { return RedOf(aul[(size_t)(y * pixW + x)]); };
  // Inside, beside the edge: grey on both sides of it.
  EXPECT_GT(Red(62, 16), 10);
  EXPECT_LT(Red(65, 16), 245);
  // Inside, far from the edge, and everywhere outside: as drawn.
  EXPECT_EQ(Red(40, 16), 0);
  EXPECT_EQ(Red(90, 16), 255);
  EXPECT_EQ(Red(62, 2), 0);
  EXPECT_EQ(Red(65, 2), 255);
  EXPECT_EQ(Red(62, 29), 0);
  EXPECT_EQ(Red(65, 29), 255);
  ipo_pgd->DeleteCanvas(ptc);
}
