// The octree box query: which nodes' indices it gathers and in which order,
// and that links from a broken file never make it loop.

#include "Engine/Base/Math/Geometry/TriangleClassifier.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Root 0 (cube +-4) with two children: node 1 at (-2, 0, 0) and node 2 at
// (2, 0, 0), half size 2; node 1 has child 3 at (-3, 0, 0), half size 1.
// Every node owns one triangle whose indices name the node (n, n, n).
CTriangleClassifier MakeOctree(void) {
  CTriangleClassifier tc;
  const Vector3f avCenters[4] = {Vector3f(0, 0, 0), Vector3f(-2, 0, 0), Vector3f(2, 0, 0), Vector3f(-3, 0, 0)};
  const FLOAT afHalf[4] = {4, 2, 2, 1};
  for (INDEX i = 0; i < 4; i++) {
    CTCNode &tcn = tc.tc_atcnNodes.Push();
    tcn.tcn_vCenter = avCenters[i];
    tcn.tcn_fSize = afHalf[i];
    tcn.tcn_iOffset = tc.tc_auwClassifiedPolygons.Count();
    tcn.tcn_iSize = 3;
    for (INDEX j = 0; j < 3; j++) tc.tc_auwClassifiedPolygons.Push((UWORD)i);
  }
  tc.tc_atcnNodes[0].tcn_aiChild[0] = 1;
  tc.tc_atcnNodes[0].tcn_aiChild[5] = 2;
  tc.tc_atcnNodes[1].tcn_aiChild[2] = 3;
  return tc;
}

// The nodes whose triangles came out, in order.
std::vector<INDEX> Nodes(CGlobalStackArray<UWORD> &auw) {
  std::vector<INDEX> ai;
  EXPECT_EQ(auw.Count() % 3, 0);
  for (INDEX i = 0; i + 2 < auw.Count(); i += 3) ai.push_back(auw[i]);
  return ai;
}

}  // namespace

TEST(TriangleClassifier, BoxQueryReachesNodesItMeets) {
  const CTriangleClassifier tc = MakeOctree();
  struct SCase {
    const char *strName;
    Box3f box;
    std::vector<INDEX> aiNodes;
  };
  const SCase acCases[] = {
    // The root's own indices come whatever the box.
    {"far away", Box3f(100, 100, 100, 101, 101, 101), {0}},
    {"inside node 2 only", Box3f(1, -1, -1, 2, 1, 1), {2, 0}},
    // Touching node 1's cube at its face x = 0 visits it; node 3 ends at -2.
    {"touching a face", Box3f(0, -1, -1, 1, 1, 1), {1, 2, 0}},
    {"meeting node 3", Box3f(-3.5f, -0.5f, -0.5f, -3.2f, 0.5f, 0.5f), {3, 1, 0}},
    // Everything: children's indices before their parent's.
    {"holding the whole octree", Box3f(-10, -10, -10, 10, 10, 10), {3, 1, 2, 0}},
    // Node 1 wholly inside: its subtree (3 then 1) without testing node 3.
    {"holding node 1", Box3f(-4, -2, -2, 0, 2, 2), {3, 1, 2, 0}},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.strName);
    CGlobalStackArray<UWORD> auw;
    EXPECT_TRUE(tc.FindTriangles(auw, c.box));
    EXPECT_EQ(Nodes(auw), c.aiNodes);
  }
}

TEST(TriangleClassifier, EmptyOctreeAndRepeatedQueries) {
  CTriangleClassifier tcEmpty;
  CGlobalStackArray<UWORD> auw;
  auw.Push(2)[0] = 77;
  EXPECT_FALSE(tcEmpty.FindTriangles(auw, Box3f(-1, -1, -1, 1, 1, 1)));
  EXPECT_EQ(auw.Count(), 2);  // untouched

  // The second query's indices only: the count is reset.
  const CTriangleClassifier tc = MakeOctree();
  tc.QueryBox(auw, Box3f(-10, -10, -10, 10, 10, 10));
  tc.QueryBox(auw, Box3f(1, -1, -1, 2, 1, 1));
  EXPECT_EQ(Nodes(auw), (std::vector<INDEX>{2, 0}));
}

TEST(TriangleClassifier, BrokenLinksAndRangesAreSkipped) {
  CTriangleClassifier tc = MakeOctree();
  // A child that links back to the root, one past the array, and a range
  // past the index list.
  tc.tc_atcnNodes[3].tcn_aiChild[0] = 0;
  tc.tc_atcnNodes[2].tcn_aiChild[1] = 99;
  tc.tc_atcnNodes[2].tcn_iOffset = 1000;
  CGlobalStackArray<UWORD> auw;
  tc.QueryBox(auw, Box3f(-10, -10, -10, 10, 10, 10));
  EXPECT_EQ(Nodes(auw), (std::vector<INDEX>{3, 1, 0}));
}
