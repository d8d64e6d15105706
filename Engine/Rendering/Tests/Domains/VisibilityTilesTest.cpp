// The quadtree of tiles inside a sector: stale links above their level,
// pushing them down once a tile is full, pulling them back as it empties,
// and the settings that shape the tree.

#include "Engine/Rendering/Tests/Domains/VisibilityTestSupport.h"

namespace {

// One room of 64 x 64 metres; tiles of the deepest level (5) are 2 m wide.
class TilesFixture : public VisibilityFixture {
protected:
  void SetUp() override {
    VisibilityFixture::SetUp();
    vis_iMaxTileLevels = 5;
    vis_iRenderablesPerLevelTreshold = 20;
    vis_bDisableTiling = FALSE;
    CVisibilityRooms vr(Domain());
    vr.AddRoom("Room", Box3f(0, 0, 0, 64, 8, 64));
    vr.Build();
  }
  // A small renderable in the middle of a deepest-level tile.
  CVdTestRenderable *AddSmall(INDEX i) { return Add(Vector3f(1.0f + 2.0f * i, 2, 1), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f)); }
  const CVisibilityTile &Root(void) { return Domain().vd_avtTiles[Domain().vd_avnNodes[0].vn_iRootTile]; }
  // Where the renderable's only link is held: the tile's depth, and whether stale.
  INDEX DepthOf(const CRenderable *pre, BOOL *pbStale = nullptr) {
    const CVisibilityDomain &vd = Domain();
    const CVisibilityLink &vl = vd.vd_avlLinks[pre->re_iFirstNodeLink];
    if (vl.vl_ctTileLinks != 1) return -1;
    const CVisibilityTileLink &vtl = vd.vd_avtlTileLinks[vl.vl_aiTileLinks[0]];
    if (pbStale != nullptr) *pbStale = vtl.vtl_bStale;
    INDEX ct = 0;
    for (INDEX i = vd.vd_avtTiles[vtl.vtl_iVisibilityTile].vt_iParentTile; i != -1; i = vd.vd_avtTiles[i].vt_iParentTile) ct++;
    return ct;
  }
  INDEX LiveTiles(void) {
    INDEX ct = 0;
    for (INDEX i = 0; i < Domain().vd_avtTiles.Count(); i++) ct += !(Domain().vd_avtTiles[i].vt_ulFlags & VFT_DELETED);
    return ct;
  }
};

TEST_F(TilesFixture, StaleLinksArePushedDownWhenATileFillsAndPulledBackWhenItEmpties) {
  std::vector<CVdTestRenderable *> apre;
  for (INDEX i = 0; i < 19; i++) apre.push_back(AddSmall(i));
  // The first 19 stay in the root, above their level.
  EXPECT_EQ(Root().vt_ctRenderables, 19);
  EXPECT_EQ(Root().vt_ctStaleRenderables, 19);
  BOOL bStale = FALSE;
  EXPECT_EQ(DepthOf(apre[0], &bStale), 0);
  EXPECT_TRUE(bStale);
  // The 20th already descends, one level: the root's total is 19 when it
  // comes, its child's is 0.
  apre.push_back(AddSmall(19));
  EXPECT_EQ(DepthOf(apre[19], &bStale), 1);
  EXPECT_TRUE(bStale);
  EXPECT_EQ(Root().vt_ctTotalRenderables, 20);
  EXPECT_TRUE(Root().vt_ulFlags & VTF_DIRTY_REARRANGE);
  // The next update pushes the stale links down: out of the root, into its
  // two children that the renderables lie in (16 and 4 of them).
  Domain().UpdateTiles();
  EXPECT_EQ(Root().vt_ctRenderables, 0);
  EXPECT_EQ(Root().vt_ctStaleRenderables, 0);
  for (CVdTestRenderable *pre : apre) EXPECT_EQ(DepthOf(pre), 1);
  EXPECT_EQ(Root().vt_ctChildTiles, 2);
  EXPECT_EQ(LiveTiles(), 3);
  EXPECT_EQ(Root().vt_ctTotalRenderables, 20);
  // The tiles know what they hold: bounds and cull distances up the tree.
  EXPECT_FLOAT_EQ(Root().vt_fHierarchyDistance, 100.0f);
  EXPECT_FLOAT_EQ(Root().vt_boxHierarchy.x0, 0.75f);
  EXPECT_FLOAT_EQ(Root().vt_boxHierarchy.x1, 39.25f);

  // One fewer: the split root's total is 19, and its subtree comes back.
  Remove(apre.back());
  apre.pop_back();
  Domain().UpdateTiles();
  EXPECT_EQ(Root().vt_ctRenderables, 19);
  EXPECT_EQ(Root().vt_ctChildTiles, 0);
  EXPECT_EQ(LiveTiles(), 1);
  for (CVdTestRenderable *pre : apre) EXPECT_EQ(DepthOf(pre), 0);
  // All gone: the root goes too.
  for (CVdTestRenderable *pre : apre) Remove(pre);
  Domain().UpdateTiles();
  EXPECT_EQ(LiveTiles(), 0);
  EXPECT_EQ(Domain().vd_avnNodes[0].vn_iRootTile, -1);
  EXPECT_EQ(Domain().vd_aiDirtyTiles.Count(), 0);
}

TEST_F(TilesFixture, LevelsFollowTheSizeOfTheRenderable) {
  vis_iRenderablesPerLevelTreshold = 0;   // every link descends as far as it may
  // As large as the node: level 0, always in the root.
  CVdTestRenderable *preLarge = Add(Vector3f(32, 2, 32), Box3f(-32, -1, -32, 32, 1, 32));
  EXPECT_EQ(Domain().vd_avlLinks[preLarge->re_iFirstNodeLink].vl_iDesiredTileLevel, 0);
  EXPECT_EQ(DepthOf(preLarge), 0);
  // A quarter of it: level 2.
  CVdTestRenderable *preQuarter = Add(Vector3f(8, 2, 8), Box3f(-7, -1, -7, 7, 1, 7));
  EXPECT_EQ(Domain().vd_avlLinks[preQuarter->re_iFirstNodeLink].vl_iDesiredTileLevel, 2);
  // A small one on the boundary of two deepest tiles is held by both.
  CVdTestRenderable *preEdge = Add(Vector3f(4, 2, 1), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  const CVisibilityLink &vl = Domain().vd_avlLinks[preEdge->re_iFirstNodeLink];
  EXPECT_EQ(vl.vl_iDesiredTileLevel, 5);
  EXPECT_EQ(vl.vl_boxTileCoords, Box2l(1, 0, 2, 0));
  ASSERT_EQ(vl.vl_ctTileLinks, 2);
  EXPECT_NE(Domain().vd_avtlTileLinks[vl.vl_aiTileLinks[0]].vtl_iVisibilityTile,
            Domain().vd_avtlTileLinks[vl.vl_aiTileLinks[1]].vtl_iVisibilityTile);
  // A corner of four tiles: four tile links, never more.
  CVdTestRenderable *preCorner = Add(Vector3f(8, 2, 8), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  EXPECT_EQ(Domain().vd_avlLinks[preCorner->re_iFirstNodeLink].vl_ctTileLinks, 4);
  Domain().UpdateTiles();
  // The boundary renderable counts once in the tiles both its links share.
  EXPECT_EQ(Root().vt_ctTotalRenderables, 4);
}

TEST_F(TilesFixture, WithTilingDisabledNodesHaveNoTiles) {
  vis_bDisableTiling = TRUE;
  CVdTestRenderable *pre = AddSmall(0);
  for (INDEX i = 1; i < 30; i++) AddSmall(i);
  Domain().UpdateTiles();
  EXPECT_EQ(Domain().vd_avnNodes[0].vn_iRootTile, -1);
  EXPECT_EQ(Domain().vd_avtTiles.Count(), 0);
  EXPECT_EQ(Domain().vd_avlLinks[pre->re_iFirstNodeLink].vl_ctTileLinks, 0);
  EXPECT_EQ(NodesOf(pre), std::vector<INDEX>{0});
}

TEST_F(TilesFixture, TheLevelCountIsClampedAndWrittenBack) {
  const struct {
    INDEX iSet, iExpected;
  } acases[] = {{99, 15}, {-3, 0}, {15, 15}, {5, 5}};
  for (const auto &c : acases) {
    vis_iMaxTileLevels = c.iSet;
    Domain().UpdateTiles();
    EXPECT_EQ(vis_iMaxTileLevels, c.iExpected) << c.iSet;
  }
  // The deepest level: tiny renderables in a huge node stay within 32 bits.
  vis_iMaxTileLevels = 1000;
  vis_iRenderablesPerLevelTreshold = 0;
  CVdTestRenderable *pre = Add(Vector3f(63.8681640625f, 2, 63.8681640625f), Box3f(-0.0005f, -0.0005f, -0.0005f, 0.0005f, 0.0005f, 0.0005f));
  const CVisibilityLink &vl = Domain().vd_avlLinks[pre->re_iFirstNodeLink];
  EXPECT_EQ(vis_iMaxTileLevels, 15);
  EXPECT_EQ(vl.vl_iDesiredTileLevel, 15);
  EXPECT_LE(vl.vl_boxTileCoords.x1, 32767);
  EXPECT_EQ(DepthOf(pre), 15);
}

}  // namespace
