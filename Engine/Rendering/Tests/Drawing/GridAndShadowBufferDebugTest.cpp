// Debug views: a 2-D grid's node squares and the shadow-buffer texture view.
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Rendering/Drawing/GridDrawing.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/Shadows/ShadowBufferDebug.h"
#include <utility>
#include <vector>

namespace {

// The line segments drawn, as pairs of end points.
std::vector<std::pair<Vector3f, Vector3f>> Lines(const CDrawingTestDevice &dev) {
  std::vector<std::pair<Vector3f, Vector3f>> aLines;
  for (const SDrawingTestDraw &d : dev.dtd_adDraws) {
    // Takes the first two positions of a draw, so it relies on each segment being a draw of its
    // own.
    if (d.dtd_gp == GFX_LINES && d.dtd_avPositions.size() >= 2) {
      aLines.emplace_back(d.dtd_avPositions[0], d.dtd_avPositions[1]);
    }
  }
  return aLines;
}

// A grid of side 8 whose nodes have the given child tables.
void MakeTree(CGenericGrid2D &gg, const std::vector<std::vector<INDEX>> &aaiChildren) {
  gg.gg_fGridWorldSize = 8.0f;
  // The node's place in the list is its index, and the child tables refer to it. An empty list
  // gives a grid without nodes.
  gg.gg_agnNodes.New((INDEX)aaiChildren.size());
  for (INDEX i = 0; i < (INDEX)aaiChildren.size(); i++) {
    // Each row needs four entries, with -1 for a slot that has no child.
    for (INDEX j = 0; j < 4; j++) gg.gg_agnNodes[i].gn_aiChild[j] = aaiChildren[i][j];
  }
}

TEST_F(DrawingTest, GridDrawsOneSolidSquarePerNodeEachChildAQuarterOfItsParent) {
  struct SCase {
    const char *strName;
    std::vector<std::vector<INDEX>> aaiChildren;
    size_t ctSquares;
  };
  const SCase acs[] = {
    {"no nodes", {}, 0},
    {"root alone", {{-1, -1, -1, -1}}, 1},
    {"root with quadrants 1 and 2, quadrant 2 with quadrant 3", {{-1, 1, 2, -1}, {-1, -1, -1, -1}, {-1, -1, -1, 3},
                                                                  {-1, -1, -1, -1}}, 4},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strName);
    // All cases share one device, so the draws of the previous case are dropped first.
    dt_dev.dtd_adDraws.clear();
    CGenericGrid2D gg;
    MakeTree(gg, cs.aaiChildren);
    renDrawGrid2D(gg, 2.0f, 0xFF102030UL);
    const auto aLines = Lines(dt_dev);
    ASSERT_EQ(aLines.size(), 4 * cs.ctSquares);
    for (const SDrawingTestDraw &d : dt_dev.dtd_adDraws) EXPECT_EQ(d.dtd_colConstant, 0xFF102030UL);
    for (const auto &ln : aLines) {
      EXPECT_EQ(ln.first.y, 2.0f);
      EXPECT_EQ(ln.second.y, 2.0f);
    }
    // Only the last case has enough squares for the position checks below.
    if (cs.ctSquares < 4) continue;
    // Root square first, c0-c1-c2-c3 around the whole side.
    EXPECT_EQ(aLines[0].first, Vector3f(-4, 2, -4));
    // A side of 8 centred on the origin runs from -4 to 4 on x and z.
    EXPECT_EQ(aLines[0].second, Vector3f(-4, 2, 4));
    EXPECT_EQ(aLines[1].second, Vector3f(4, 2, 4));
    EXPECT_EQ(aLines[2].second, Vector3f(4, 2, -4));
    // Slot 1: the upper half on x.
    EXPECT_EQ(aLines[4].first, Vector3f(0, 2, -4));
    EXPECT_EQ(aLines[5].second, Vector3f(4, 2, 0));
    // Slot 2: the upper half on z; its slot 3 the upper quarter of that on both.
    EXPECT_EQ(aLines[8].first, Vector3f(-4, 2, 0));
    EXPECT_EQ(aLines[9].second, Vector3f(0, 2, 4));
    // Node 3 is drawn after its parent, node 2. Its parent spans x -4 to 0 and z 0 to 4, and slot
    // 3 takes the upper half of both: x -2 to 0, z 2 to 4.
    EXPECT_EQ(aLines[12].first, Vector3f(-2, 2, 2));
    EXPECT_EQ(aLines[13].second, Vector3f(0, 2, 4));
  }
}

TEST_F(DrawingTest, GridNodeChildBoxHalvesTheHeightRange) {
  CGenericGrid2D gg;
  MakeTree(gg, {{-1, -1, -1, 1}, {-1, -1, -1, -1}});
  // Starts at a node with a box of its own, 4 wide and 8 high, instead of the grid's full square.
  renDrawGridNode(gg, 0, Box3f(Vector3f(0, 0, 0), Vector3f(4, 8, 4)), 0xFFFFFFFFUL);
  const auto aLines = Lines(dt_dev);
  ASSERT_EQ(aLines.size(), 8u);
  // The child's square lies at its minimum height, which stays the parent's.
  EXPECT_EQ(aLines[4].first, Vector3f(2, 0, 2));
  // Slot 3 halves the sides to x 2 to 4 and z 2 to 4. Halving the height from 0-8 to 0-4 leaves
  // the minimum at 0.
  EXPECT_EQ(aLines[5].second, Vector3f(4, 0, 4));
}

// A damaged tree (a child leading back to the root, a child index past the
// nodes) still draws and ends: one square per level down to the deepest.
TEST_F(DrawingTest, ADamagedGridTreeDrawsAndEnds) {
  struct SCase {
    const char *strName;
    std::vector<std::vector<INDEX>> aaiChildren;
    size_t ctSquares;
  };
  const SCase acs[] = {
    {"child index past the nodes", {{-1, 7, -1, -1}}, 1},
    {"root is its own child", {{0, -1, -1, -1}}, GG_MAXLEVELS + 1},
    {"two nodes in a loop", {{-1, -1, 1, -1}, {-1, -1, 0, -1}}, GG_MAXLEVELS + 1},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strName);
    dt_dev.dtd_adDraws.clear();
    CGenericGrid2D gg;
    MakeTree(gg, cs.aaiChildren);
    renDrawGrid2D(gg, 0.0f, 0xFFFFFFFFUL);
    EXPECT_EQ(Lines(dt_dev).size(), 4 * cs.ctSquares);
  }
}

TEST_F(DrawingTest, ShadowBufferViewSizeIsClampedAndWrittenBack) {
  const INDEX iSaved = ren_iShowShadowBufferSize;
  struct SCase {
    INDEX iSetting;
    INDEX iDrawn;
  };
  // One size below the range of 64 to 1024, one above it and one inside, which has to stay as it
  // is.
  for (const SCase &cs : {SCase{20, 64}, SCase{5000, 1024}, SCase{512, 512}}) {
    SCOPED_TRACE(cs.iSetting);
    dt_dev.dtd_adDraws.clear();
    ren_iShowShadowBufferSize = cs.iSetting;
    // Blending and the depth test are switched on so that the checks at the end show the view
    // switching them off.
    dt_dev.EnableAlphaBlend();
    dt_dev.EnableDepthTest();
    renDrawShadowBufferTexture(7);
    EXPECT_EQ(ren_iShowShadowBufferSize, cs.iDrawn);
    ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
    const SDrawingTestDraw &d = dt_dev.dtd_adDraws[0];
    EXPECT_EQ(d.dtd_gp, GFX_QUADS);
    EXPECT_EQ(d.dtd_ctPrimitives, 1);
    EXPECT_EQ(d.dtd_gssLayout, GFU_SHD_POS_TEX);
    EXPECT_EQ(d.dtd_colConstant, 0xFFFFFFFFUL);
    const FLOAT fS = (FLOAT)cs.iDrawn;
    // The corners run down the left side, across and up the right side. The texture coordinates
    // follow the same order, so the whole texture fills the square at any size.
    const std::vector<Vector3f> avPos = {Vector3f(0, 0, 0), Vector3f(0, fS, 0), Vector3f(fS, fS, 0),
                                         Vector3f(fS, 0, 0)};
    const std::vector<Vector2f> avTex = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    EXPECT_EQ(d.dtd_avPositions, avPos);
    EXPECT_EQ(d.dtd_avTexCoords, avTex);
    const SRecordedSampler &rs = dt_dev.rd_arsSamplers[0];
    // The number passed in is the texture that ends up on sampler 0.
    EXPECT_EQ(rs.rs_iTexture, 7);
    EXPECT_FALSE(rs.rs_bSRGB);
    // Nearest filtering without mipmaps, together with sRGB off, shows the stored texels without
    // blending or conversion.
    EXPECT_EQ(rs.rs_gtf, GFX_NEAREST_NEAREST_NONE);
    EXPECT_EQ(rs.rs_iAnisotropy, 1);
    EXPECT_EQ(rs.rs_gtwU, GFX_CLAMP);
    EXPECT_EQ(rs.rs_gtwV, GFX_CLAMP);
    EXPECT_EQ(rs.rs_gtwW, GFX_CLAMP);
    EXPECT_FALSE(dt_dev.gd_bAlphaBlend);
    EXPECT_FALSE(dt_dev.gd_bDepthTest);
    EXPECT_FALSE(dt_dev.gd_bAlphaTest);
  }
  ren_iShowShadowBufferSize = iSaved;
}

TEST_F(DrawingTest, ShadowBufferViewSizeIsClampedAndWrittenBackWithoutADevice) {
  const INDEX iSaved = ren_iShowShadowBufferSize;
  // The setting must be clamped even when there is nothing to draw on.
  gfx_pGfxDevice = nullptr;
  for (const auto &[iSetting, iClamped] : {std::pair<INDEX, INDEX>{20, 64}, {5000, 1024}}) {
    ren_iShowShadowBufferSize = iSetting;
    renDrawShadowBufferTexture(7);
    EXPECT_EQ(ren_iShowShadowBufferSize, iClamped) << iSetting;
  }
  // The test device is made current again before TearDown runs.
  gfx_pGfxDevice = &dt_dev;
  EXPECT_TRUE(dt_dev.dtd_adDraws.empty());
  ren_iShowShadowBufferSize = iSaved;
}

TEST_F(DrawingTest, ShadowBufferNumberBeyondTheFramesCommandsShowsNothing) {
  const INDEX iSavedNumber = ren_iShowShadowBuffer, iSavedSize = ren_iShowShadowBufferSize;
  // The test depends on a frame without shadow-buffer commands, which puts every number tried
  // below out of range.
  ASSERT_EQ(ren_rfFrame.rf_lrcShadowBuffers.Count(), 0);
  // A size below the minimum of 64, so showing the view would give itself away by changing it.
  ren_iShowShadowBufferSize = 20;
  for (INDEX iNumber : {0, 1, 3}) {
    ren_iShowShadowBuffer = iNumber;
    // Goes through the chosen number, unlike the tests above that pass a texture directly.
    renShowChosenShadowBuffer();
  }
  EXPECT_TRUE(dt_dev.dtd_adDraws.empty());
  // Nothing shown: the size was not used, so it was not written back.
  EXPECT_EQ(ren_iShowShadowBufferSize, 20);
  ren_iShowShadowBuffer = iSavedNumber;
  ren_iShowShadowBufferSize = iSavedSize;
}

}  // namespace
