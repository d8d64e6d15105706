// The x/z geometry under the cut: crossings and their order around the
// footprint, the strict inside test, even-odd containment and the touch
// test the obstacles use.

#include "Game/Tests/AI/Navigation/Cutting/CutMeshSupport.h"
#include <gtest/gtest.h>

namespace {

std::vector<Vector3f> Plan(std::initializer_list<std::pair<FLOAT, FLOAT>> axz) {
  std::vector<Vector3f> av;
  for (const auto &xz : axz) av.push_back(Vector3f(xz.first, 7.0f, xz.second));
  return av;
}

}  // namespace

// A triangle edge through a footprint enters on one side and leaves on the
// other; the records come sorted around the footprint, not along the edge.
TEST(CutGeometry, CrossingsAreKindedAndSortedAroundTheFootprint) {
  // Mesh winding: (0,0) -> (0,10) -> (10,0) in x/z.
  const std::vector<Vector3f> avTri = Plan({{0, 0}, {0, 10}, {10, 0}});
  const std::vector<Vector3f> avFoot = CutRect(-2, 3, 2, 5);
  CStaticStackArray<SCutIntersection> acis;
  navFindFootprintIntersections(avTri.data(), 3, avFoot.data(), acis);
  ASSERT_EQ(acis.Count(), 2);
  // Entering across footprint edge 0 at (0, 3), halfway along it.
  EXPECT_EQ(acis[0].ci_iKind, 1);
  EXPECT_EQ(acis[0].ci_iPolygonEdge, 0);
  EXPECT_EQ(acis[0].ci_iFootprintEdge, 0);
  EXPECT_FLOAT_EQ(acis[0].ci_fSortKey, 0.5f);
  EXPECT_FLOAT_EQ(acis[0].ci_vPoint.x, 0.0f);
  EXPECT_FLOAT_EQ(acis[0].ci_vPoint.z, 3.0f);
  // Leaving across edge 2 at (0, 5).
  EXPECT_EQ(acis[1].ci_iKind, 0);
  EXPECT_EQ(acis[1].ci_iFootprintEdge, 2);
  EXPECT_FLOAT_EQ(acis[1].ci_fSortKey, 2.5f);
  EXPECT_FLOAT_EQ(acis[1].ci_vPoint.z, 5.0f);
  EXPECT_FALSE(acis[0].ci_bUsed || acis[1].ci_bUsed);

  // A footprint across a corner of the triangle: four crossings, in key order.
  acis.PopAll();
  const std::vector<Vector3f> avCorner = CutRect(-1, -1, 1, 1);
  navFindFootprintIntersections(avTri.data(), 3, avCorner.data(), acis);
  ASSERT_EQ(acis.Count(), 2);
  EXPECT_LT(acis[0].ci_fSortKey, acis[1].ci_fSortKey);
  // Appending keeps what was there.
  navFindFootprintIntersections(avTri.data(), 3, avFoot.data(), acis);
  EXPECT_EQ(acis.Count(), 4);
}

// The polygons on either side of an edge meet the footprint at the very
// same point, one entering where the other leaves, so they can share it.
TEST(CutGeometry, AnEdgeRunEitherWayCrossesAtTheSamePoint) {
  const std::vector<Vector3f> avFoot = CutRect(-1.3f, 14.1f, 41.7f, 15.9f);
  const Vector3f vA(10.0f, 0, 20.0f), vB(20.0f, 0, 10.0f), vC(30.0f, 0, 30.0f);
  const std::vector<Vector3f> avOne = {vA, vB, vC}, avOther = {vB, vA, Vector3f(0, 0, 0)};
  CStaticStackArray<SCutIntersection> acisOne, acisOther;
  navFindFootprintIntersections(avOne.data(), 3, avFoot.data(), acisOne);
  navFindFootprintIntersections(avOther.data(), 3, avFoot.data(), acisOther);
  INDEX ctShared = 0;
  for (INDEX i = 0; i < acisOne.Count(); i++) {
    if (acisOne[i].ci_iPolygonEdge != 0) continue;
    for (INDEX j = 0; j < acisOther.Count(); j++) {
      if (acisOther[j].ci_iPolygonEdge != 0 || acisOther[j].ci_iFootprintEdge != acisOne[i].ci_iFootprintEdge) continue;
      EXPECT_EQ(acisOne[i].ci_vPoint.x, acisOther[j].ci_vPoint.x);
      EXPECT_EQ(acisOne[i].ci_vPoint.z, acisOther[j].ci_vPoint.z);
      EXPECT_NE(acisOne[i].ci_iKind, acisOther[j].ci_iKind);
      ctShared++;
    }
  }
  EXPECT_EQ(ctShared, 2);
}

// An edge through two corners crosses four footprint edges but enters and
// leaves once.
TEST(CutGeometry, AnEdgeThroughCornersCrossesOnceEachWay) {
  const std::vector<Vector3f> avTri = Plan({{0, 0}, {0, 10}, {10, 0}});
  CStaticStackArray<SCutIntersection> acis;
  navFindFootprintIntersections(avTri.data(), 3, CutRect(4, 4, 6, 6).data(), acis);
  ASSERT_EQ(acis.Count(), 2);
  EXPECT_EQ(acis[0].ci_iKind + acis[1].ci_iKind, 1);
  EXPECT_EQ(acis[0].ci_iPolygonEdge, 1);
  EXPECT_EQ(acis[1].ci_iPolygonEdge, 1);
}

TEST(CutGeometry, InsideTestsAreStrictAndEvenOdd) {
  const std::vector<Vector3f> avFoot = CutTurnedSquare(5, 5, 2, 0.3f);
  EXPECT_TRUE(navIsPointInsideFootprint(Vector3f(5, 100, 5), avFoot.data()));
  EXPECT_FALSE(navIsPointInsideFootprint(avFoot[2], avFoot.data()));  // a corner is not inside
  EXPECT_FALSE(navIsPointInsideFootprint((avFoot[0] + avFoot[1]) * 0.5f, avFoot.data()));
  EXPECT_FALSE(navIsPointInsideFootprint(Vector3f(8, 0, 5), avFoot.data()));

  // An L-shaped ring: the notch is outside.
  const std::vector<Vector3f> avL = Plan({{0, 0}, {0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}});
  struct {
    FLOAT fX, fZ;
    BOOL bInside;
  } aCases[] = {{2, 8, TRUE}, {8, 2, TRUE}, {8, 8, FALSE}, {-1, 2, FALSE}, {11, 2, FALSE}, {2, 11, FALSE}};
  for (const auto &c : aCases) {
    EXPECT_EQ(navIsPointInsidePolygon(Vector3f(c.fX, 0, c.fZ), avL.data(), (INDEX)avL.size()), c.bInside)
        << c.fX << "," << c.fZ;
  }
  const std::vector<Vector3f> avSmall = Plan({{4.5f, 4.5f}, {4.5f, 5.5f}, {5.5f, 4.5f}});
  EXPECT_TRUE(navIsPolygonInsideFootprint(avSmall.data(), 3, avFoot.data()));
  EXPECT_FALSE(navIsPolygonInsideFootprint(avL.data(), (INDEX)avL.size(), avFoot.data()));
  EXPECT_FALSE(navIsPolygonInsideFootprint(avSmall.data(), 0, avFoot.data()));

  // Touching the border: in the closed footprint, or beside it.
  const std::vector<Vector3f> avSquare = CutRect(10, 10, 20, 20);
  const std::vector<Vector3f> avOnEdge = Plan({{10, 10}, {10, 20}, {20, 10}});
  const std::vector<Vector3f> avOutside = Plan({{10, 20}, {10, 30}, {20, 20}});
  EXPECT_FALSE(navIsPolygonInsideFootprint(avOnEdge.data(), 3, avSquare.data()));
  EXPECT_TRUE(navIsPolygonInClosedFootprint(avOnEdge.data(), 3, avSquare.data()));
  EXPECT_FALSE(navIsPolygonBesideFootprint(avOnEdge.data(), 3, avSquare.data()));
  EXPECT_FALSE(navIsPolygonInClosedFootprint(avOutside.data(), 3, avSquare.data()));
  EXPECT_TRUE(navIsPolygonBesideFootprint(avOutside.data(), 3, avSquare.data()));
  EXPECT_FALSE(navIsPolygonBesideFootprint(avL.data(), (INDEX)avL.size(), avFoot.data()));
}

TEST(CutGeometry, APolygonTouchesAFootprintItCrossesContainsOrLiesIn) {
  const std::vector<Vector3f> avTri = Plan({{0, 0}, {0, 10}, {10, 0}});
  struct {
    const char *strCase;
    std::vector<Vector3f> avFoot;
    BOOL bTouches;
  } aCases[] = {
      {"crossing an edge", CutRect(-2, 3, 2, 5), TRUE},
      {"inside the triangle", CutRect(1, 1, 2, 2), TRUE},
      {"covering the triangle", CutRect(-1, -1, 11, 11), TRUE},
      {"beside it", CutRect(8, 8, 9, 9), FALSE},
      {"far away", CutRect(-20, -20, -19, -19), FALSE},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(navDoesPolygonTouchFootprint(avTri.data(), 3, c.avFoot.data()), c.bTouches) << c.strCase;
  }
  EXPECT_FALSE(navDoesPolygonTouchFootprint(avTri.data(), 2, CutRect(-2, 3, 2, 5).data()));
}

TEST(CutGeometry, SegmentsMeetWhenTheyCrossOrTouch) {
  const Vector3f a(0, 0, 0), b(10, 0, 0);
  EXPECT_TRUE(navDoSegmentsMeet(a, b, Vector3f(5, 0, -1), Vector3f(5, 0, 1)));
  EXPECT_TRUE(navDoSegmentsMeet(a, b, Vector3f(5, 0, 0), Vector3f(5, 0, 1)));  // touching
  EXPECT_FALSE(navDoSegmentsMeet(a, b, Vector3f(5, 0, 1), Vector3f(5, 0, 2)));
  EXPECT_FALSE(navDoSegmentsMeet(a, b, Vector3f(11, 0, -1), Vector3f(11, 0, 1)));
  EXPECT_FALSE(navDoSegmentsMeet(a, b, Vector3f(5, 0, 5), Vector3f(5, 3, 5)));  // a point in x/z
}
