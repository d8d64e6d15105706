// Debug drawing: shapes of the fake light, outlines, planes and the
// frame-rate graph.
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Startup/RenderingStatistics.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Drawing/DebugDrawing.h"
#include "Engine/Rendering/Drawing/FrameRateGraph.h"

namespace {

TEST_F(DrawingTest, CapsuleIs288TrianglesTheSameBeforeAndAfterTheCircleTableIsFilled) {
  // The table is global, so it is saved here and emptied to make the first capsule take the path
  // that fills it. The second capsule then draws from the filled table.
  const SGfuCircleTable ctSaved = gfu_ctCircleTable;
  gfu_ctCircleTable = SGfuCircleTable{};
  gfuDrawShapeCapsule(0.5f, 3.0f, 0xFF80C0FFUL, FALSE);
  EXPECT_EQ(gfu_ctCircleTable.ct_ulMarker, GFU_CIRCLE_TABLE_FILLED);
  gfuDrawShapeCapsule(0.5f, 3.0f, 0xFF80C0FFUL, FALSE);
  // Put back ahead of the ASSERT, which leaves the test at once when it fails.
  gfu_ctCircleTable = ctSaved;
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 2u);
  const SDrawingTestDraw &d0 = dt_dev.dtd_adDraws[0], &d1 = dt_dev.dtd_adDraws[1];
  EXPECT_EQ(d0.dtd_gp, GFX_TRIANGLES);
  EXPECT_EQ(d0.dtd_ctPrimitives, 288);
  // Three positions for each of the 288 triangles, with no sharing of vertices.
  EXPECT_EQ(d0.dtd_avPositions.size(), 864u);
  // Exact equality, with no tolerance: filling the table must not change a single bit of the
  // result.
  EXPECT_EQ(d0.dtd_avPositions, d1.dtd_avPositions);
  EXPECT_EQ(d0.dtd_acolColors, d1.dtd_acolColors);
  // Inside the capsule's extent, reaching its ends and its radius.
  FLOAT fMaxY = -1e9f, fMinY = 1e9f, fMaxR = 0;
  for (const Vector3f &v : d0.dtd_avPositions) {
    fMaxY = std::max(fMaxY, v.y);
    fMinY = std::min(fMinY, v.y);
    fMaxR = std::max(fMaxR, sqrtf(v.x * v.x + v.z * v.z));
  }
  // The height of 3 includes the round ends, so the capsule reaches 1.5 each way from the origin.
  // Were it the straight part alone, the ends would lie at 2.
  EXPECT_NEAR(fMaxY, 1.5f, 1e-5f);
  EXPECT_NEAR(fMinY, -1.5f, 1e-5f);
  // The radius is the distance from the y axis, which is the capsule's long axis.
  EXPECT_NEAR(fMaxR, 0.5f, 1e-5f);
  // Culling is back on after the draw.
  EXPECT_EQ(dt_dev.gd_gpfCullFace, GFX_BACK);
}

TEST_F(DrawingTest, ShapeKindsBoxAndCapsuleDispatch) {
  // The vector holds full side lengths around the origin, so sides of 2, 4 and 6 put the corners
  // at 1, 2 and 3 from the centre on the three axes.
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(2, 4, 6)}, 0xFFFFFFFFUL, TRUE);
  gfxDrawShape(SGfxShape{GFX_SHAPE_CAPSULE, Vector3f(1, 3, 0)}, 0xFFFFFFFFUL, FALSE);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 2u);
  const SDrawingTestDraw &dBox = dt_dev.dtd_adDraws[0];
  EXPECT_EQ(dBox.dtd_gp, GFX_QUADS);
  EXPECT_EQ(dBox.dtd_ctPrimitives, 6);
  EXPECT_EQ(dBox.dtd_gpfCull, GFX_NONE);
  // Six quads of four corners each.
  ASSERT_EQ(dBox.dtd_avPositions.size(), 24u);
  for (const Vector3f &v : dBox.dtd_avPositions) {
    EXPECT_FLOAT_EQ(fabsf(v.x), 1.0f);
    EXPECT_FLOAT_EQ(fabsf(v.y), 2.0f);
    EXPECT_FLOAT_EQ(fabsf(v.z), 3.0f);
  }
  // Faces across z in the colour, across x and y darker.
  EXPECT_EQ(dBox.dtd_acolColors[0], 0xFFFFFFFFUL);
  // Each axis has two faces, which is eight vertices, so vertices 0, 8 and 16 begin the pairs of
  // faces. The second pair is dimmed to about three quarters and the third to about half.
  EXPECT_EQ(dBox.dtd_acolColors[8], colMultiply(0xFFFFFFFFUL, 0xFFBFBFBFUL));
  EXPECT_EQ(dBox.dtd_acolColors[16], colMultiply(0xFFFFFFFFUL, 0xFF7F7F7FUL));
  EXPECT_EQ(dt_dev.dtd_adDraws[1].dtd_ctPrimitives, 288);
}

TEST_F(DrawingTest, ColourForFrameRate) {
  // The limits belong to the band above them: 60 is still cyan while 59.9 is green, and 10 still
  // has its own colour while 9.99 is red.
  const struct { FLOAT f; COLOR col; } atc[] = {{100, 0xFFFFFF}, {60, 0x00FFFF}, {59.9f, 0x00FF00}, {30, 0x00FF00},
                                                {20, 0xFFFF00}, {10, 0xFF7F7F}, {9.99f, 0xFF0000}, {0, 0xFF0000}};
  for (const auto &tc : atc) EXPECT_EQ(gfuColorForFrameRate(tc.f), tc.col) << tc.f;
}

TEST_F(DrawingTest, PlaneIsA2048SquareProjectedOntoIt) {
  // The plane through the origin facing up, so the square keeps y at 0 and runs from -1024 to 1024
  // on x and z.
  gfuDrawPlane(Plane4f(0, 1, 0, 0), 0x80FF0000UL, TRUE);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
  const SDrawingTestDraw &d = dt_dev.dtd_adDraws[0];
  EXPECT_EQ(d.dtd_gp, GFX_TRIANGLES);
  EXPECT_EQ(d.dtd_ctPrimitives, 2);
  EXPECT_EQ(d.dtd_gpfCull, GFX_NONE);
  EXPECT_EQ(d.dtd_colConstant, 0x80FF0000UL);
  Box3f box = Box3f::Empty();
  for (const Vector3f &v : d.dtd_avPositions) {
    box.x0 = std::min(box.x0, v.x), box.y0 = std::min(box.y0, v.y), box.z0 = std::min(box.z0, v.z);
    box.x1 = std::max(box.x1, v.x), box.y1 = std::max(box.y1, v.y), box.z1 = std::max(box.z1, v.z);
  }
  // Exact, as projecting onto this axis-aligned plane brings in no rounding.
  EXPECT_EQ(box, Box3f(-1024, 0, -1024, 1024, 0, 1024));
  EXPECT_EQ(dt_dev.gd_gpfCullFace, GFX_BACK);
  // A tilted plane: the corners lie on it; colour 0 draws nothing.
  Vector3f av[4];
  // The normal has unit length (0.36 + 0.64 = 1), so PointDistance measures in world units.
  const Plane4f pl(Vector3f(0.6f, 0, 0.8f), -5);
  gfuGetPlaneCorners(pl, av);
  // The tolerance is wide because the corners lie a thousand units or more out, where float
  // rounding is coarser.
  for (const Vector3f &v : av) EXPECT_NEAR(pl.PointDistance(v), 0.0f, 1e-2f);
  gfuDrawPlane(pl, 0, FALSE);
  // Still the one draw from the first plane.
  EXPECT_EQ(dt_dev.dtd_adDraws.size(), 1u);
}

TEST_F(DrawingTest, OutlinesAndEllipses) {
  gfuDrawBoxOutline(Box3f(0, 0, 0, 1, 2, 3), 0xFFFFFFFFUL, FALSE);
  // One draw for each of the box's 12 edges.
  EXPECT_EQ(dt_dev.dtd_adDraws.size(), 12u);
  EXPECT_TRUE(dt_dev.gd_bDepthTest);
  EXPECT_FALSE(dt_dev.gd_bDepthWrite);
  dt_dev.dtd_adDraws.clear();
  // Centre (1, 1, 1) with a radius of 2 along x and 3 along y, drawn as 32 separate segments.
  gfuDrawEllipse(Vector3f(1, 1, 1), Vector3f(1, 0, 0), Vector3f(0, 1, 0), 2, 3, 0xFFFFFFFFUL);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 32u);
  // The first segment starts at the full first radius: x = 1 + 2 = 3.
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_avPositions[0], Vector3f(3, 1, 1));
  // Segment 8 of 32 starts a quarter of the way round, at the full second radius: y = 1 + 3 = 4.
  EXPECT_NEAR(dt_dev.dtd_adDraws[8].dtd_avPositions[0].y, 4.0f, 1e-5f);
  // The last segment ends where the first began, which closes the ellipse.
  EXPECT_NEAR(dt_dev.dtd_adDraws[31].dtd_avPositions[1].x, 3.0f, 1e-5f);
}

TEST_F(DrawingTest, TangentFramesAndClothEdges) {
  const Vector3f avPos[2] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0)};
  const Vector3f avNor[2] = {Vector3f(0, 1, 0), Vector3f(0, 1, 0)};
  // The two vertices differ only in w, the handedness, so only their third axis may differ.
  const Vector4f avTan[2] = {Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, -1)};
  gfuDrawMeshTangentFrames(Matrix34f::Identity(), avPos, avNor, avTan, 2);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
  const SDrawingTestDraw &d = dt_dev.dtd_adDraws[0];
  EXPECT_EQ(d.dtd_gp, GFX_LINES);
  // Three axes for each of two vertices, with two positions to a line. Positions 5 and 11 are
  // therefore the far ends of each vertex's third line.
  EXPECT_EQ(d.dtd_ctPrimitives, 6);
  EXPECT_EQ(d.dtd_acolColors[0], 0xFF0000FFUL);
  // normal x tangent x handedness: (0, 1, 0) x (1, 0, 0) = (0, 0, -1), flipped on the second vertex.
  EXPECT_NEAR(d.dtd_avPositions[5].z, -0.1f, 1e-6f);
  // The same cross product with w = -1 points to +z, at the same length of 0.1.
  EXPECT_NEAR(d.dtd_avPositions[11].z, 0.1f, 1e-6f);
  // An edge naming a node the cloth lacks is left out.
  dt_dev.dtd_adDraws.clear();
  // Three edges: 0-1, 1-7 and 1-0. With two nodes, 7 is out of range and the middle edge drops
  // out, while the reversed repeat of the first edge stays.
  const UWORD auwEdges[6] = {0, 1, 1, 7, 1, 0};
  gfuDrawClothEdges(QuatVect::Identity(), avPos, 2, auwEdges, 3);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_ctPrimitives, 2);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_auwIndices, (std::vector<UWORD>{0, 1, 1, 0}));
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_colConstant, 0x000000FFUL);
}

// The frame-rate graph on a window canvas measured at 50 frames a second,
// with the real time stepped by the test.
Time _tmGraphNow = {0};
// Has the plain function form that timSetRealTimeSource takes, which is why the time is kept in a
// global.
Time GraphNow(void) { return _tmGraphNow; }

// The graph keeps its samples between calls, outside any fixture, so they are cleared both before
// and after a test by drawing once with the graph switched off. Settings and the current canvas
// are put in place by SetUp and taken back by TearDown.
class FrameRateGraph : public DrawingTest {
protected:
  CWindowCanvas *frg_pwc = nullptr;
  CDrawPort frg_dp;
  INDEX frg_iOldShow = 0;
  FLOAT frg_fOldInterval = 0;
  void SetUp() override {
    DrawingTest::SetUp();
    frg_pwc = new CWindowCanvas(&dt_dev, new SCanvasSurface, 64, 64);
    frg_pwc->wc_fFramesPerSecond = 50;
    frg_dp.InitForCanvas(frg_pwc);
    dt_dev.gd_pcvCurrent = frg_pwc;
    dt_dev.gd_pdpCurrent = &frg_dp;
    frg_iOldShow = prf_bShowFPSGraph;
    frg_fOldInterval = prf_tmRefreshInterval;
    prf_bShowFPSGraph = 0;
    gfuDrawFrameRateGraph(0, 0, 40, 20);  // starts afresh
    prf_bShowFPSGraph = 1;
    // A refresh interval equal to the step in Frame, so that time never holds back a sample.
    prf_tmRefreshInterval = 1.0f;
    _tmGraphNow = Time{100 * TIM_ONESECOND};
    timSetRealTimeSource(GraphNow);
  }
  void TearDown() override {
    timSetRealTimeSource(nullptr);
    prf_bShowFPSGraph = 0;
    // Must run while the canvas and draw port are still current, and with the graph off, to clear
    // what this test sampled.
    gfuDrawFrameRateGraph(0, 0, 40, 20);
    prf_bShowFPSGraph = frg_iOldShow;
    prf_tmRefreshInterval = frg_fOldInterval;
    // The device lets go of the canvas before it is deleted.
    dt_dev.gd_pcvCurrent = nullptr;
    dt_dev.gd_pdpCurrent = nullptr;
    delete frg_pwc;
    DrawingTest::TearDown();
  }
  void Frame(PIX pixWidth = 40, PIX pixHeight = 20) {
    // Draws first and steps the clock afterwards, so the first frame is drawn at 100 seconds and
    // the next at 101.
    gfuDrawFrameRateGraph(0, 0, pixWidth, pixHeight);
    _tmGraphNow += Time{TIM_ONESECOND};
  }
};

TEST_F(FrameRateGraph, ShowsNothingUntilThreeSamples) {
  for (INDEX i = 0; i < 3; i++) {
    Frame();
    EXPECT_TRUE(dt_dev.dtd_adDraws.empty()) << "frame " << i;
  }
  // The count runs one behind the frames: three frames give two samples, and the fourth brings the
  // third sample that makes the graph appear.
  EXPECT_EQ(gfuGetFrameRateGraphSampleCount(), 2);
  Frame();
  EXPECT_EQ(gfuGetFrameRateGraphSampleCount(), 3);
  ASSERT_GE(dt_dev.dtd_adDraws.size(), 3u);
  // The background, the outline and the samples (38 inside a 40-wide box).
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_gp, GFX_QUADS);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_acolColors[0], 0x40000000UL);
  EXPECT_EQ(dt_dev.dtd_adDraws[1].dtd_gp, GFX_LINESTRIP);
  EXPECT_EQ(dt_dev.dtd_adDraws[1].dtd_colConstant, 0xFFFFFF00UL);
  const SDrawingTestDraw &dSamples = dt_dev.dtd_adDraws[2];
  EXPECT_EQ(dSamples.dtd_gp, GFX_LINESTRIP);
  // The outline takes one pixel on each side, which leaves 38 of the 40 and puts the first sample
  // at x = 1.
  ASSERT_EQ(dSamples.dtd_avPositions.size(), 38u);
  EXPECT_EQ(dSamples.dtd_avPositions[0].x, 1.0f);
  // The newest sample (50, the average) at the right; empty ones see-through.
  EXPECT_EQ(dSamples.dtd_acolColors[37], 0xC000FF00UL);
  // The average is drawn at half height: the 18 rows inside the outline give 9 above the bottom
  // edge at 20.
  EXPECT_FLOAT_EQ(dSamples.dtd_avPositions[37].y, 20.0f - 9.0f);
  // The top byte is the alpha, and 0 there hides a slot that has no sample yet.
  EXPECT_EQ(dSamples.dtd_acolColors[0] >> 24, 0u);
}

TEST_F(FrameRateGraph, NarrowRectanglesDrawNothingAndAResizeStartsOver) {
  for (INDEX i = 0; i < 6; i++) {
    // A side of 2 leaves no room inside the outline, whether it is the width or the height.
    Frame(2, 20);
    Frame(40, 2);
  }
  EXPECT_TRUE(dt_dev.dtd_adDraws.empty());
  for (INDEX i = 0; i < 5; i++) Frame(40, 20);
  ASSERT_FALSE(dt_dev.dtd_adDraws.empty());
  // A wider rectangle: the buffer is zeroed, only the current value stays.
  dt_dev.dtd_adDraws.clear();
  // The width goes from 40 to 30, which leaves 28 samples inside the outline. The graph is drawn
  // at once, without waiting for three new samples.
  Frame(30, 20);
  ASSERT_GE(dt_dev.dtd_adDraws.size(), 3u);
  const SDrawingTestDraw &dSamples = dt_dev.dtd_adDraws[2];
  ASSERT_EQ(dSamples.dtd_avPositions.size(), 28u);
  INDEX ctShown = 0;
  // Counts the samples with an alpha above 0, the visible ones.
  for (COLOR col : dSamples.dtd_acolColors) ctShown += (col >> 24) != 0;
  EXPECT_EQ(ctShown, 1);
}

}  // namespace
