// The HUD's 640 x 480 layout on the screen: each third keeps to its own
// edge (inside the safe area) at the HUD's scale; a rectangle keeps the
// anchor of its top-left corner. Without a draw port the screen is 640 x 480.
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include <gtest/gtest.h>

extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

namespace {

class HudLayout : public ::testing::Test {
protected:
  FLOAT hl_fScaleWas = hud_fCustomScale;
  FLOAT hl_fSafeXWas = gfx_fSafeAreaX, hl_fSafeYWas = gfx_fSafeAreaY;
  void TearDown(void) override {
    hud_fCustomScale = hl_fScaleWas;
    gfx_fSafeAreaX = hl_fSafeXWas;
    gfx_fSafeAreaY = hl_fSafeYWas;
  }
};

}  // namespace

TEST_F(HudLayout, EachThirdKeepsToItsOwnEdge) {
  // At twice the scale the anchors part: a point keeps twice its distance
  // from its anchor.
  hud_fCustomScale = 2.0f;
  gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
  const struct {
    FLOAT fX, fY, fScreenX, fScreenY;
  } aCases[] = {
    {213.33333f, 160.0f, 426.66666f, 320.0f},             // left and top, inclusive
    {213.34f, 320.0f, 320.0f - 2 * 106.66f, 400.0f},      // centre
    {426.66666f, 320.01f, 320.0f + 2 * 106.66666f, 480.0f - 2 * 159.99f},
    {426.67f, 470.0f, 640.0f - 2 * 213.33f, 460.0f},      // right and bottom
    {0.0f, 0.0f, 0.0f, 0.0f},
    {640.0f, 480.0f, 640.0f, 480.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fX << ", " << c.fY);
    const Vector2f v = CHudElement::MapToScreen(Vector2f(c.fX, c.fY));
    EXPECT_NEAR(v.x, c.fScreenX, 2e-3f);
    EXPECT_NEAR(v.y, c.fScreenY, 2e-3f);
  }
}

TEST_F(HudLayout, TheSafeAreaMovesTheOuterThirdsInward) {
  hud_fCustomScale = 1.0f;
  gfx_fSafeAreaX = 0.9f;
  gfx_fSafeAreaY = 0.8f;
  // A tenth of 640 and a fifth of 480, half on each side.
  const Vector2f vLeft = CHudElement::MapToScreen(Vector2f(10.0f, 10.0f));
  EXPECT_NEAR(vLeft.x, 10.0f + 32.0f, 1e-3f);
  EXPECT_NEAR(vLeft.y, 10.0f + 48.0f, 1e-3f);
  const Vector2f vRight = CHudElement::MapToScreen(Vector2f(630.0f, 470.0f));
  EXPECT_NEAR(vRight.x, 630.0f - 32.0f, 1e-3f);
  EXPECT_NEAR(vRight.y, 470.0f - 48.0f, 1e-3f);
  const Vector2f vMiddle = CHudElement::MapToScreen(Vector2f(300.0f, 250.0f));
  EXPECT_NEAR(vMiddle.x, 300.0f, 1e-3f);
  EXPECT_NEAR(vMiddle.y, 250.0f, 1e-3f);
}

TEST_F(HudLayout, ARectangleKeepsTheAnchorOfItsTopLeftCorner) {
  hud_fCustomScale = 2.0f;
  gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
  // The corner in the left third, the far side past the centre.
  const Box2f box = CHudElement::MapRectToScreen(Box2f(200.0f, 10.0f, 300.0f, 40.0f));
  EXPECT_NEAR(box.x0, 400.0f, 1e-3f);
  EXPECT_NEAR(box.y0, 20.0f, 1e-3f);
  EXPECT_NEAR(box.x1, 600.0f, 1e-3f);
  EXPECT_NEAR(box.y1, 80.0f, 1e-3f);
}
