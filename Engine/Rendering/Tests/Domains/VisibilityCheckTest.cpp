// Visibility data read from a world file is checked before use: a damaged
// domain loses its nodes with one warning naming the world.

#include "Engine/Rendering/Tests/Domains/VisibilityTestSupport.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Input/Tests/ReflectedGraph.h"
#include <functional>

namespace {

// Starts each test with two rooms side by side, joined by one doorway. Node 0 is A (x 0..10) and
// node 1 is B (x 10..20), and the expected indices below rest on that order.
class CheckFixture : public VisibilityFixture {
protected:
  void SetUp() override {
    VisibilityFixture::SetUp();
    BuildRooms();
  }
  // Also called within tests to get intact data back after a check has dropped the nodes.
  void BuildRooms(void) {
    CVisibilityRooms vr(Domain());
    INDEX iA = vr.AddRoom("A", Box3f(0, 0, 0, 10, 4, 10));
    INDEX iB = vr.AddRoom("B", Box3f(10, 0, 0, 20, 4, 10));
    // The portal box has no thickness in x: it lies in the shared wall at x = 10, spanning y 0..3
    // and z 4..6.
    vr.AddPortal(iA, iB, Box3f(10, 0, 4, 10, 3, 6));
    vr.Build();
    // One fog entry makes slot 0 valid and slot 1 the first index out of range.
    Domain().AddSectorFogEntry(Handle<CFogRenderable>());
  }
};

TEST_F(CheckFixture, TheBuiltRoomsAreConsistentAndReadNodesGetTheirIndices) {
  CVisibilityDomain &vd = Domain();
  CString strReason;
  EXPECT_TRUE(vd.IsConsistent(strReason)) << strReason.ConstData();
  // Both portal sides lead to each other; each room's polygons are its own.
  INDEX ctPortals = 0;
  for (INDEX i = 0; i < vd.vd_avpPolygons.Count(); i++) {
    const CVisibilityPolygon &vp = vd.vd_avpPolygons[i];
    // -1 marks a polygon that leads nowhere, such as a wall.
    if (vp.vp_iOtherPortal == -1) continue;
    ctPortals++;
    // The link must be mutual: following it twice returns to polygon i, and the two sides belong
    // to different nodes.
    EXPECT_EQ(vd.vd_avpPolygons[vp.vp_iOtherPortal].vp_iOtherPortal, i);
    EXPECT_NE(vd.vd_avpPolygons[vp.vp_iOtherPortal].vp_iNodeIndex, vp.vp_iNodeIndex);
  }
  // One doorway yields two polygons, one for each room.
  EXPECT_EQ(ctPortals, 2);
  for (INDEX iNode = 0; iNode < 2; iNode++) {
    const CVisibilityNode &vn = vd.vd_avnNodes[iNode];
    for (INDEX i = 0; i < vn.vn_ctPolygonCount; i++) {
      // A node owns the run of polygons from its offset up to offset plus count, and each of them
      // must name that node in return.
      EXPECT_EQ(vd.vd_avpPolygons[vn.vn_ulPolygonOffset + i].vp_iNodeIndex, iNode);
    }
  }
  // The stored index is not relied on: mdPostRead overwrites the 7 with the node's position in the
  // array, 1.
  vd.vd_avnNodes[1].vn_iNodeIndex = 7;
  vd.mdPostRead();
  EXPECT_EQ(vd.vd_avnNodes[1].vn_iNodeIndex, 1);
  // mdPostRead only marks the check as due; CheckAfterRead carries it out and returns TRUE only if
  // data had to be dropped.
  EXPECT_TRUE(vd.vd_bCheckPending);
  EXPECT_FALSE(vd.CheckAfterRead("world Content/Levels/Rooms.wld"));
  EXPECT_TRUE(m_astrWarnings.empty());
}

// Each case breaks one rule, several of them just past the limit. With two nodes, node index 2 is
// the first invalid one; a portal index equal to the polygon count is one past the end; a point
// range starting two before the end is too short for a polygon of three points.
TEST_F(CheckFixture, DamagedDataLosesItsNodesWithOneWarningNamingTheWorld) {
  typedef std::function<void(CVisibilityDomain &)> FDamage;
  const struct {
    const char *strWhat;
    FDamage pfDamage;
  } acases[] = {
    {"node polygon range", [](CVisibilityDomain &vd) { vd.vd_avnNodes[1].vn_ctPolygonCount = 1000; }},
    {"node polygon offset", [](CVisibilityDomain &vd) { vd.vd_avnNodes[0].vn_ulPolygonOffset = 0xFFFFFFF0UL; }},
    {"polygon point range", [](CVisibilityDomain &vd) { vd.vd_avpPolygons[3].vp_iPointOffset = vd.vd_avPoints.Count() - 2; }},
    {"negative point count", [](CVisibilityDomain &vd) { vd.vd_avpPolygons[3].vp_ctPoints = -4; }},
    {"occluder of two points", [](CVisibilityDomain &vd) { vd.vd_avpPolygons[2].vp_ctPoints = 2; }},
    {"polygon node", [](CVisibilityDomain &vd) { vd.vd_avpPolygons[0].vp_iNodeIndex = 2; }},
    {"polygon without node", [](CVisibilityDomain &vd) { vd.vd_avpPolygons[0].vp_iNodeIndex = -1; }},
    {"other portal", [](CVisibilityDomain &vd) { vd.vd_avpPolygons[0].vp_iOtherPortal = vd.vd_avpPolygons.Count(); }},
    {"fog slot", [](CVisibilityDomain &vd) { vd.vd_avnNodes[0].vn_iVisFogIndex = 1; }},
    {"point not finite", [](CVisibilityDomain &vd) { vd.vd_avPoints[0].x = NAN; }},
  };
  for (const auto &c : acases) {
    // The previous case left the domain without nodes, so each case needs fresh rooms.
    BuildRooms();
    CVisibilityDomain &vd = Domain();
    c.pfDamage(vd);
    // Marks the check as due again. The warnings are cleared after this step so that only those
    // from CheckAfterRead are counted.
    vd.mdPostRead();
    m_astrWarnings.clear();
    const ULONG ulAge = vd.vd_ulBuildAge;
    EXPECT_TRUE(vd.CheckAfterRead("world Content/Levels/Rooms.wld")) << c.strWhat;
    EXPECT_EQ(m_astrWarnings.size(), 1u) << c.strWhat;
    EXPECT_EQ(CountWarnings("world Content/Levels/Rooms.wld is damaged"), 1) << c.strWhat;
    EXPECT_EQ(vd.vd_avnNodes.Count(), 0) << c.strWhat;
    // Dropping the nodes must change the build age, since sector lists cache their node indices
    // against it.
    EXPECT_NE(vd.vd_ulBuildAge, ulAge);
    // Nothing is classified into it any more.
    CVdTestRenderable *pre = Add(Vector3f(5, 2, 5));
    // The point (5, 2, 5) would lie in room A, so -1 shows that no node was left to link to.
    EXPECT_EQ(pre->re_iFirstNodeLink, -1) << c.strWhat;
    // Taken out before the next pass builds the rooms again.
    Remove(pre);
  }
  // Valid -1 fog slots and wall polygons pass.
  BuildRooms();
  // Slot 0 is the one fog entry; node 1 keeps -1, which means no fog.
  Domain().vd_avnNodes[0].vn_iVisFogIndex = 0;
  CString strReason;
  EXPECT_TRUE(Domain().IsConsistent(strReason)) << strReason.ConstData();
}

TEST_F(CheckFixture, ADamagedPolygonGridIsMadeAgainAndTheDomainCheckedWhenFirstUsed) {
  CVisibilityDomain &vd = Domain();
  // A child index far past the node array. Unlike damaged polygons this costs no nodes, because
  // the grid can be derived from the polygons again.
  vd.vd_pggPolyGrid->gg_agnNodes[0].gn_aiChild[0] = 100000;
  vd.mdPostRead();
  m_astrWarnings.clear();
  // Not checked by a world: the first classification checks it.
  Add(Vector3f(5, 2, 5));
  // Add had to run the overdue check before classifying. No caller supplied a name, hence the
  // unnamed world in the warning.
  EXPECT_FALSE(vd.vd_bCheckPending);
  EXPECT_EQ(CountWarnings("The grid of the visibility domain of an unnamed world is damaged"), 1);
  // The grid is made again from the polygons, and classification works.
  EXPECT_EQ(vd.vd_avnNodes.Count(), 2);
  // x = 5 lies in room A, so the renderable is linked to node 0 alone.
  EXPECT_EQ(NodesOf(m_apre.back()), std::vector<INDEX>{0});
}

TEST_F(CheckFixture, TheDomainRoundTripsThroughAMetadataStreamWithoutItsRunTimeData) {
  CVisibilityDomain &vd = Domain();
  // Gives the source domain a link in node 0, so that its absence from the copy means something.
  Add(Vector3f(5, 2, 5));
  // Polygon 3 gets extra data through GetExtraData, so the stream also has to carry the structure
  // behind that pointer.
  vd.vd_avpPolygons[3].GetExtraData().vped_fFakePortalDistance = 12.5f;
  vd.vd_avnNodes[1].vn_iVisFogIndex = 0;
  CVisibilityDomain *pvdRead = new (mdTypeOf<CVisibilityDomain>()) CVisibilityDomain;
  rgr::RoundTrip("CVisibilityDomain", vd, *pvdRead);
  // Must precede CheckAfterRead: it sets the node indices and marks the check as due.
  pvdRead->mdPostRead();
  EXPECT_FALSE(pvdRead->CheckAfterRead("world Content/Levels/Rooms.wld"));
  ASSERT_EQ(pvdRead->vd_avnNodes.Count(), 2);
  EXPECT_STREQ(pvdRead->vd_avnNodes[1].vn_idName.GetName(), "B");
  EXPECT_EQ(pvdRead->vd_avnNodes[1].vn_iNodeIndex, 1);
  EXPECT_EQ(pvdRead->vd_avnNodes[1].vn_iVisFogIndex, 0);
  // The source node has a renderable linked, but the copy must start with an empty list.
  EXPECT_EQ(pvdRead->vd_avnNodes[0].vn_iFirstRenLink, -1);
  EXPECT_EQ(pvdRead->vd_avpPolygons.Count(), vd.vd_avpPolygons.Count());
  EXPECT_EQ(pvdRead->vd_avPoints.Count(), vd.vd_avPoints.Count());
  ASSERT_NE(pvdRead->vd_avpPolygons[3].vp_pvpedExtraData, nullptr);
  EXPECT_FLOAT_EQ(pvdRead->vd_avpPolygons[3].vp_pvpedExtraData->vped_fFakePortalDistance, 12.5f);
  EXPECT_EQ(pvdRead->vd_avpPolygons[0].vp_iOtherPortal, vd.vd_avpPolygons[0].vp_iOtherPortal);
  // Links, tiles and persistents are not stored.
  EXPECT_EQ(pvdRead->vd_avlLinks.Count(), 0);
  EXPECT_EQ(pvdRead->vd_avtTiles.Count(), 0);
  // Its grid finds the polygons again.
  CStaticStackArray<INDEX> aiNodes;
  // The box sits around x = 15, well inside room B, so only node 1 may be found.
  pvdRead->FindNodesOfBox(OBox3f(Matrix34f(Matrix33f::Identity(), Vector3f(15, 2, 5)), Vector3f(1, 1, 1)), aiNodes);
  ASSERT_EQ(aiNodes.Count(), 1);
  EXPECT_EQ(aiNodes[0], 1);
  obDeleteObject(pvdRead);
}

TEST_F(CheckFixture, AReadWorldChecksItsDomainNamingItself) {
  CVisibilityDomain &vd = Domain();
  // -1 is the only negative value allowed here, meaning no other side; -7 is damage.
  vd.vd_avpPolygons[1].vp_iOtherPortal = -7;
  vd.mdPostRead();
  m_astrWarnings.clear();
  // Verifying the world runs the check on its domain, so the data is settled before anything is
  // classified.
  m_pwo->mdVerify();
  EXPECT_FALSE(vd.vd_bCheckPending);
  EXPECT_EQ(vd.vd_avnNodes.Count(), 0);
  ASSERT_EQ(m_astrWarnings.size(), 1u);
  EXPECT_NE(m_astrWarnings[0].find("CVisibilityDomain::CheckAfterRead(): The visibility data of an unnamed world is damaged"), std::string::npos);
}

}  // namespace
