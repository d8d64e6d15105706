// The graphics memory panel: bar geometry, the panel and its draw order.
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Drawing/MemoryBars.h"

namespace {

// Checks the pure geometry of gfxMemoryBarBox against plain numbers, then the draws
// gfxDrawMemoryBars makes on a recording device. The drawing test takes its expected bar corners
// from gfxMemoryBarBox, so it relies on the geometry tests before it.
TEST(MemoryBars, BarEdgesFollowTheFractionWithoutClamping) {
  struct SCase {
    FLOAT fFraction;
    FLOAT fTop, fBottom;
  };
  // Panel at (100, 200): a full bar from y + 3 to y + 49, an empty one of
  // height 0 at y + 49; halves round up.
  const SCase acs[] = {
    {1.0f, 203, 249}, {0.0f, 249, 249}, {0.5f, 226, 249}, {0.25f, 238, 250},
    {1.5f, 180, 249}, {-0.5f, 272, 249},
  };
  for (const SCase &cs : acs) {
    // The full height is 46: half is 23, so the top is 249 - 23 = 226. A quarter is 11.5, and the
    // top 237.5 becomes 238. At 1.5 the bar rises 69 to 180, and at -0.5 its top lies below its
    // bottom.
    const Box2f box = gfxMemoryBarBox(100, 200, 0, cs.fFraction);
    EXPECT_FLOAT_EQ(box.y0, cs.fTop) << cs.fFraction;
    EXPECT_FLOAT_EQ(box.y1, cs.fBottom) << cs.fFraction;
  }
}

TEST(MemoryBars, FiveBarsTwentyThreeWideTwentyFourApartSpanThePanel) {
  for (INDEX i = 0; i < GFX_MEMORY_BARS; i++) {
    const Box2f box = gfxMemoryBarBox(10, 0, i, 1.0f);
    EXPECT_FLOAT_EQ(box.x0, 10.0f + 24 * i + 1) << i;
    EXPECT_FLOAT_EQ(box.x1 - box.x0, 23.0f) << i;
  }
  // The last bar starts at 4 * 24 + 1 = 97 and ends at 97 + 23 = 120, two short of the panel's
  // width.
  EXPECT_FLOAT_EQ(gfxMemoryBarBox(10, 0, 4, 1.0f).x1, 10.0f + 120);
  EXPECT_EQ(GFX_MEMORY_PANEL_WIDTH, 122);
  EXPECT_EQ(GFX_MEMORY_PANEL_HEIGHT, 50);
}

// Adds a window canvas and a draw port to the recording device, since the panel is not drawn
// without a current port.
class MemoryBarsDrawing : public DrawingTest {
protected:
  CWindowCanvas *mbd_pwc = nullptr;
  CDrawPort mbd_dp;
  void SetUp() override {
    DrawingTest::SetUp();
    mbd_pwc = new CWindowCanvas(&dt_dev, new SCanvasSurface, 256, 256);
    mbd_dp.InitForCanvas(mbd_pwc);
    dt_dev.gd_pcvCurrent = mbd_pwc;
    dt_dev.gd_pdpCurrent = &mbd_dp;
  }
  void TearDown() override {
    // Both pointers are cleared before the canvas goes, so the device never refers to a deleted
    // canvas.
    dt_dev.gd_pcvCurrent = nullptr;
    dt_dev.gd_pdpCurrent = nullptr;
    delete mbd_pwc;
    DrawingTest::TearDown();
  }
};

TEST_F(MemoryBarsDrawing, BarsThenTheBackgroundOverThemThenTheBorder) {
  const FLOAT afFractions[GFX_MEMORY_BARS] = {1.0f, 0.0f, 0.5f, 0.25f, 0.75f};
  gfxDrawMemoryBars(20, 30, afFractions);
  // Five bars, the background and the border; the bar of fraction 0 is still drawn, as a quad
  // without height.
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 7u);
  for (INDEX i = 0; i < GFX_MEMORY_BARS; i++) {
    const SDrawingTestDraw &d = dt_dev.dtd_adDraws[(size_t)i];
    EXPECT_EQ(d.dtd_gp, GFX_QUADS) << i;
    const Box2f box = gfxMemoryBarBox(20, 30, i, afFractions[i]);
    ASSERT_EQ(d.dtd_avPositions.size(), 4u);
    EXPECT_FLOAT_EQ(d.dtd_avPositions[0].x, box.x0) << i;
    EXPECT_FLOAT_EQ(d.dtd_avPositions[0].y, box.y0) << i;
    EXPECT_FLOAT_EQ(d.dtd_avPositions[2].x, box.x1) << i;
    EXPECT_FLOAT_EQ(d.dtd_avPositions[2].y, box.y1) << i;
    for (COLOR col : d.dtd_acolColors) EXPECT_EQ(col, 0x80FF0000UL) << i;
  }
  const SDrawingTestDraw &dBack = dt_dev.dtd_adDraws[5];
  EXPECT_EQ(dBack.dtd_avPositions[0], Vector3f(20, 30, 0));
  // 20 + 122 and 30 + 50.
  EXPECT_EQ(dBack.dtd_avPositions[2], Vector3f(142, 80, 0));
  // Alpha 0x55 is a third of 0xFF, so the bars beneath can show through.
  for (COLOR col : dBack.dtd_acolColors) EXPECT_EQ(col, 0x553F3F3FUL);
  const SDrawingTestDraw &dBorder = dt_dev.dtd_adDraws[6];
  EXPECT_EQ(dBorder.dtd_gp, GFX_LINESTRIP);
  // Half a unit inside the panel, the border runs through pixel centres.
  EXPECT_EQ(dBorder.dtd_avPositions[0], Vector3f(20.5f, 30.5f, 0));
  EXPECT_EQ(dBorder.dtd_avPositions[2], Vector3f(141.5f, 79.5f, 0));
}

TEST_F(MemoryBarsDrawing, NothingWithoutFractionsOrADrawPort) {
  gfxDrawMemoryBars(0, 0, nullptr);
  const FLOAT afFractions[GFX_MEMORY_BARS] = {};
  // Each call lacks one thing only: the first the fractions, the second the port.
  dt_dev.gd_pdpCurrent = nullptr;
  gfxDrawMemoryBars(0, 0, afFractions);
  EXPECT_TRUE(dt_dev.dtd_adDraws.empty());
}

}  // namespace
