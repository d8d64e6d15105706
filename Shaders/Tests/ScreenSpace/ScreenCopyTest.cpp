// The screen copy of the screen-space shaders: the projected rectangle of a
// box, and the sizes of the leased texture and of the copy.
#include "Shaders/ScreenSpace/ScreenCopy.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>

namespace {

// A draw port of the size over no canvas: the projection reads its size only.
CDrawPort ScreenCopyPort(PIX pixWidth, PIX pixHeight) {
  CDrawPort dp;
  dp.dp_slFullRight = dp.dp_slVisRight = pixWidth;
  dp.dp_slFullBottom = dp.dp_slVisBottom = pixHeight;
  return dp;
}

// A 90-degree square view looking down -Z from the origin.
Matrix44f ScreenCopyProjection(void) {
  Matrix44f m;
  mthPerspectiveFromVerticalFOV(m, 3.14159265f / 2.0f, 1.0f, 0.1f, 100.0f);
  return m;
}

TEST(ScreenCopy, BoxesProjectToRectanglesAlignedOutwardsAndClamped) {
  const CDrawPort dp = ScreenCopyPort(200, 100);
  const Matrix44f m = ScreenCopyProjection();
  const struct {
    Box3f box;
    Box2l boxExpected;
  } acCases[] = {
    // At depth 1, x from -0.2025 to 0.2025 covers 79.75..120.25 of 200 and
    // y from -0.1025 to 0.1025 covers 44.875..55.125 of 100.
    {Box3f(-0.2025f, -0.1025f, -1.0f, 0.2025f, 0.1025f, -1.0f), Box2l(72, 40, 120, 56)},
    // Partly off screen to the right and top: clamped to the draw port.
    {Box3f(0.45f, 0.45f, -1.0f, 3.0f, 3.0f, -1.0f), Box2l(144, 0, 200, 32)},
    // Two corners behind the near plane: the whole draw port.
    {Box3f(-0.1f, -0.1f, -1.0f, 0.1f, 0.1f, 1.0f), Box2l(0, 0, 200, 100)},
  };
  for (const auto &c : acCases) {
    const Box2l box = shaProjectBoxToDrawPort(&dp, c.box, m);
    EXPECT_EQ(box, c.boxExpected) << box.x0 << "," << box.y0 << "," << box.x1 << "," << box.y1;
  }
}

TEST(ScreenCopy, TextureAndCopySizesFollowTheShiftAndTheLimit) {
  const struct {
    PIX pixPortW, pixPortH;
    Box2l boxRect;
    INDEX iShift;
    PIX pixMax;
    PIX pixTexW, pixTexH, pixCopyW, pixCopyH;
  } acCases[] = {
    {1920, 1080, Box2l(0, 0, 1920, 1080), 1, 1024, 960, 540, 960, 540},
    {1920, 1080, Box2l(0, 0, 1920, 1080), 0, 1024, 1024, 1024, 1024, 1024},
    {1920, 1080, Box2l(0, 0, 1920, 1080), 0, 2048, 1920, 1080, 1920, 1080},
    {1920, 1080, Box2l(400, 200, 800, 400), 2, 1024, 480, 270, 100, 50},
    {40, 20, Box2l(0, 0, 40, 20), 0, 1024, 40, 32, 40, 20},
    {40, 20, Box2l(0, 0, 40, 20), 1, 1024, 32, 32, 20, 10},
  };
  for (const auto &c : acCases) {
    SScreenCopy sc;
    shaGetScreenCopySize(c.pixPortW, c.pixPortH, c.boxRect, c.iShift, c.pixMax, sc);
    EXPECT_EQ(sc.sc_pixTextureWidth, c.pixTexW) << c.pixPortW << " >> " << c.iShift;
    EXPECT_EQ(sc.sc_pixTextureHeight, c.pixTexH) << c.pixPortH << " >> " << c.iShift;
    EXPECT_EQ(sc.sc_pixCopyWidth, c.pixCopyW);
    EXPECT_EQ(sc.sc_pixCopyHeight, c.pixCopyH);
  }
}

TEST(ScreenCopy, FaceForwardKeepsTheScaleAndTheTranslation) {
  // A quarter turn about Y with scale 2, placed at (1, 2, -5).
  const Matrix34f m(0, 0, 2, 1, 0, 2, 0, 2, -2, 0, 0, -5);
  EXPECT_EQ(shaMakeFaceForward(m), Matrix34f(2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, -5));
}

}  // namespace
