// Ropes and cloths: the ribbon and the grid built from the nodes, the short
// and oversized node arrays that give nothing, and their commands.
#include "Engine/Rendering/Renderables/Simple/SoftBodyGeometry.h"
#include "Engine/Rendering/Tests/Support/RecordedViews.h"
#include "Engine/Rendering/Tests/Support/SimpleRenderables.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

void ExpectNear(const Vector3f &a, const Vector3f &b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

std::vector<UWORD> Indices(const SSoftBodyGeometry &sbg) {
  std::vector<UWORD> auw;
  for (INDEX i = 0; i < sbg.sbg_auwIndices.Count(); i++) auw.push_back(sbg.sbg_auwIndices[i]);
  return auw;
}

TEST(RopeGeometry, TwoNodesGiveFourVerticesAndTwoTrianglesFacingTheViewer) {
  CTestRopeSoftBody rsb;
  tstFillRopeNodes(rsb, Vector3f(0, 0, 0), Vector3f(0, 2, 0), 2, 0.25f);
  SSoftBodyGeometry sbg;
  // The rope stands at x = 1, the viewer looks at it from +z.
  ASSERT_EQ(renBuildRopeGeometry(sbg, rsb, Vector3f(1, 0, 0), Vector3f(1, 1, 10)), 2);
  ASSERT_EQ(sbg.sbg_avPositions.Count(), 4);
  EXPECT_EQ(Indices(sbg), std::vector<UWORD>({0, 1, 3, 0, 3, 2}));
  // The ribbon spreads across the view (along x), half the thickness a side.
  ExpectNear(sbg.sbg_avPositions[0], Vector3f(1 - 0.25f, 0, 0));
  ExpectNear(sbg.sbg_avPositions[1], Vector3f(1 + 0.25f, 0, 0));
  ExpectNear(sbg.sbg_avPositions[2], Vector3f(1 - 0.25f, 2, 0));
  // The normal faces the viewer; the tangent runs along the rope.
  ExpectNear(sbg.sbg_avNormals[0], Vector3f(0, 0, 1));
  const FLOAT fScale = 1.0f / std::sqrt(4.0f + 1.0f);
  EXPECT_NEAR(sbg.sbg_avTangents[0].y, 2 * fScale, 1e-6f);
  EXPECT_NEAR(sbg.sbg_avTangents[0].w, -fScale, 1e-6f);
  EXPECT_EQ(sbg.sbg_avTexCoords[3], Vector2f(1, 1));
}

TEST(RopeGeometry, FewerThanTwoNodesDrawNothingAndADirectionAtTheCameraCollapses) {
  CTestRopeSoftBody rsb;
  SSoftBodyGeometry sbg;
  for (INDEX ctNodes : {0, 1}) {
    tstFillRopeNodes(rsb, Vector3f(0, 0, 0), Vector3f(0, 2, 0), ctNodes, 0.1f);
    EXPECT_EQ(renBuildRopeGeometry(sbg, rsb, Vector3f(0, 0, 0), Vector3f(0, 0, 5)), 0) << ctNodes;
    EXPECT_EQ(sbg.sbg_avPositions.Count(), 0) << ctNodes;
  }
  // A rope pointing straight at the camera: no side at its nodes.
  tstFillRopeNodes(rsb, Vector3f(0, 0, 0), Vector3f(0, 0, 2), 3, 0.1f);
  ASSERT_EQ(renBuildRopeGeometry(sbg, rsb, Vector3f(0, 0, 0), Vector3f(0, 0, 10)), 4);
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(sbg.sbg_avPositions[2 * i], sbg.sbg_avPositions[2 * i + 1]) << i;
    EXPECT_TRUE(std::isfinite(sbg.sbg_avNormals[2 * i].x)) << i;
  }
  // Indices are 16-bit: a rope of more vertices is not drawn.
  tstFillRopeNodes(rsb, Vector3f(0, 0, 0), Vector3f(0, 100, 0), SBG_MAX_VERTICES / 2 + 1, 0.1f);
  EXPECT_EQ(renBuildRopeGeometry(sbg, rsb, Vector3f(0, 0, 0), Vector3f(0, 0, 5)), 0);
}

TEST(ClothGeometry, AGridOfCellsWithItsTextureAndTangents) {
  CTestClothSoftBody csb;
  tstFillClothNodes(csb, 3, 2, 2.0f, 1.0f);
  SSoftBodyGeometry sbg;
  ASSERT_EQ(renBuildClothGeometry(sbg, csb), 4);
  EXPECT_EQ(Indices(sbg), std::vector<UWORD>({0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
  EXPECT_EQ(sbg.sbg_avTexCoords[0], Vector2f(0, 0));
  EXPECT_EQ(sbg.sbg_avTexCoords[4], Vector2f(0.5f, 1));
  EXPECT_EQ(sbg.sbg_avTexCoords[5], Vector2f(1, 1));
  // An edge node takes its tangent from itself and its one neighbour.
  const FLOAT fEdge = 1.0f / std::sqrt(2.0f), fInner = 1.0f / std::sqrt(5.0f);
  EXPECT_NEAR(sbg.sbg_avTangents[0].x, fEdge, 1e-6f);
  EXPECT_NEAR(sbg.sbg_avTangents[1].x, 2 * fInner, 1e-6f);
  EXPECT_NEAR(sbg.sbg_avTangents[1].w, -fInner, 1e-6f);
}

TEST(ClothGeometry, NarrowShortOrOversizedClothsDrawNoTriangles) {
  SSoftBodyGeometry sbg;
  struct SCase { INDEX ctW, ctH, ctDropped; const char *strWhy; } acase[] = {
    {5, 1, 0, "one row"}, {1, 5, 0, "one column"}, {0, 3, 0, "no columns"}, {-2, -3, 0, "negative counts"},
    {3, 3, 1, "one node short"},
  };
  for (const SCase &c : acase) {
    CTestClothSoftBody csb;
    tstFillClothNodes(csb, std::max<INDEX>(c.ctW, 1), std::max<INDEX>(c.ctH, 1), 1, 1);
    csb.csb_ctNodesWidth = c.ctW;
    csb.csb_ctNodesHeight = c.ctH;
    for (INDEX i = 0; i < c.ctDropped; i++) csb.csb_avNodesNormals.Pop();
    EXPECT_EQ(renBuildClothGeometry(sbg, csb), 0) << c.strWhy;
    EXPECT_EQ(sbg.sbg_avPositions.Count(), 0) << c.strWhy;
  }
  // Counts that claim more nodes than 16-bit indices reach, whatever the
  // arrays hold, and counts whose product overflows 32 bits.
  CTestClothSoftBody csb;
  tstFillClothNodes(csb, 2, 2, 1, 1);
  for (INDEX ct : {257, 65536, 0x10000 + 1}) {
    csb.csb_ctNodesWidth = ct;
    csb.csb_ctNodesHeight = ct;
    EXPECT_FALSE(renClothNodesUsable(csb)) << ct;
    EXPECT_EQ(renBuildClothGeometry(sbg, csb), 0) << ct;
  }
}

class SoftBodyRenderables : public CRecordedViewFixture {};

TEST_F(SoftBodyRenderables, CommandsSortByOpacityAndTheBoxesFollowTheBodies) {
  CTestRopeSoftBody rsb;
  tstFillRopeNodes(rsb, Vector3f(0, 0, 0), Vector3f(0, 3, 0), 4, 0.1f);
  CRopeRenderable *prr = tstPlaceRope(rsb, QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)), nullptr);
  EXPECT_EQ(prr->re_mlMirrorLevel, ML_DESTRUCTABLES);
  EXPECT_EQ(prr->GetBoundingBox(), Box3f(-6, -6, -6, 6, 6, 6));
  CObjRenCmd *porc = prr->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, RCK_OPAQUE);
  prr->rr_bOpaque = FALSE;
  porc = prr->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, RCK_TRANSLUCENT);
  prr->rr_prsb = nullptr;
  EXPECT_EQ(prr->GetBoundingBox(), Box3f(-1, -1, -1, 1, 1, 1));
  prr->DeleteSubtree();

  CTestClothSoftBody csb;
  tstFillClothNodes(csb, 3, 3, 2.0f, 2.0f);
  CClothRenderable *pcr = tstPlaceCloth(csb, QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)), nullptr);
  EXPECT_EQ(pcr->GetBoundingBox(), Box3f(0, -2, 0, 2, 0, 0));
  pcr->cr_bOpaque = FALSE;
  porc = pcr->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, RCK_TRANSLUCENT);
  pcr->cr_pcsb = nullptr;
  EXPECT_EQ(pcr->GetBoundingBox(), Box3f(0, 0, 0, 0.1f, 0.1f, 0.1f));
  pcr->DeleteSubtree();
}

TEST_F(SoftBodyRenderables, DrawingAShortClothReadsNothingAndAWideOneDrawsItsGrid) {
  CTestClothSoftBody csb;
  tstFillClothNodes(csb, 4, 3, 2.0f, 2.0f);
  CClothRenderable *pcr = tstPlaceCloth(csb, QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)), nullptr);
  pcr->cr_bRenderNodes = TRUE;
  pcr->cr_bRenderConstraints = TRUE;
  pcr->Render(nullptr);
  EXPECT_EQ(renGetClothGeometry().GetTriangleCount(), 12);
  // The body claims more rows than its arrays hold: no grid and no debug
  // view reads past them (the sanitizers would see it).
  csb.csb_ctNodesHeight = 40;
  rv_dev.ForgetDraws();
  pcr->Render(nullptr);
  EXPECT_EQ(renGetClothGeometry().GetTriangleCount(), 0);
  EXPECT_TRUE(rv_dev.rd_ardDraws.empty());
  pcr->DeleteSubtree();
}

}  // namespace
