// The road's centre line and regions without a world: the Hermite point,
// how far the subdivision refines and where it stops, the widths along a
// segment, the knot frames and the texture coordinates along the road.

#include "Game/Environment/Roads/RoadCentreLine.h"
#include "Game/Environment/Roads/RoadRegions.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

SRoadControlPoint Point(const Vector3f &v, FLOAT fHeading, FLOAT fTangent, FLOAT fWidth) {
  SRoadControlPoint rcp;
  rcp.rcp_qvPlacement = QuatVect(Quaternion(0, std::sin(fHeading * 0.5f), 0, std::cos(fHeading * 0.5f)), v);
  rcp.rcp_fTangentLength = fTangent;
  rcp.rcp_fWidth = fWidth;
  return rcp;
}

BOOL HasKnot(const CStaticStackArray<Vector3f> &av, const Vector3f &v) {
  for (INDEX i = 0; i < av.Count(); i++) {
    if (Length(av[i] - v) < 1e-4f) return TRUE;
  }
  return FALSE;
}

}  // namespace

TEST(RoadCentreLine, HermitePointRunsFromTheStartToTheEndAlongTheTangents) {
  const Vector3f vP0(1, 2, 3), vT0(4, 0, 0), vP1(5, 2, -1), vT1(0, 0, -4);
  EXPECT_EQ(mthHermitePoint(vP0, vT0, vP1, vT1, 0.0f), vP0);
  EXPECT_EQ(mthHermitePoint(vP0, vT0, vP1, vT1, 1.0f), vP1);
  // At 0.5: (P0 + P1) / 2 + (T0 - T1) / 8.
  const Vector3f vMid = mthHermitePoint(vP0, vT0, vP1, vT1, 0.5f);
  EXPECT_NEAR(vMid.x, 3.5f, 1e-5f);
  EXPECT_NEAR(vMid.z, 1.5f, 1e-5f);
}

TEST(RoadCentreLine, SubdivisionRefinesToTheToleranceAndStopsAtTheKnotCap) {
  // A straight run with tangents of the points' distance: every mid point
  // lies on the chord.
  CStaticStackArray<SRoadControlPoint> arcpLine;
  arcpLine.Push() = Point(Vector3f(0, 0, 0), 0.0f, 10.0f, 2.0f);
  arcpLine.Push() = Point(Vector3f(0, 0, -10), 0.0f, 10.0f, 2.0f);
  // A 90-degree bend.
  CStaticStackArray<SRoadControlPoint> arcpBend;
  arcpBend.Push() = Point(Vector3f(0, 0, 0), 0.0f, 20.0f, 2.0f);
  arcpBend.Push() = Point(Vector3f(20, 0, -20), -1.5707964f, 20.0f, 2.0f);
  arcpBend.Push() = Point(Vector3f(40, 0, -20), -1.5707964f, 20.0f, 2.0f);

  CStaticStackArray<Vector3f> av;
  CStaticStackArray<FLOAT> af;
  envBuildRoadCentreLine(arcpLine, 0.0001f, 10000, av, af);
  ASSERT_EQ(av.Count(), 2);
  EXPECT_EQ(av[0], Vector3f(0, 0, 0));
  EXPECT_EQ(av[1], Vector3f(0, 0, -10));

  envBuildRoadCentreLine(arcpBend, 1.0f, 10000, av, af);
  const INDEX ctCoarse = av.Count();
  EXPECT_GT(ctCoarse, 3);
  envBuildRoadCentreLine(arcpBend, 0.1f, 10000, av, af);
  EXPECT_GT(av.Count(), ctCoarse);
  EXPECT_EQ(af.Count(), av.Count());

  // The cap: more knots than the maximum end new steps, steps under way
  // still add mid points, and every control point stays a knot.
  struct SCase {
    INDEX ctMax;
  } const acs[] = {{1}, {4}, {7}};
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.ctMax);
    envBuildRoadCentreLine(arcpBend, 0.0001f, c.ctMax, av, af);
    EXPECT_GT(av.Count(), c.ctMax);
    EXPECT_LE(av.Count(), c.ctMax + arcpBend.Count());
    for (INDEX i = 0; i < arcpBend.Count(); i++) EXPECT_TRUE(HasKnot(av, arcpBend[i].rcp_qvPlacement.v));
  }
}

TEST(RoadCentreLine, WidthsFollowTheCurveParameter) {
  CStaticStackArray<SRoadControlPoint> arcp;
  arcp.Push() = Point(Vector3f(0, 0, 0), 0.0f, 20.0f, 2.0f);
  arcp.Push() = Point(Vector3f(20, 0, -20), -1.5707964f, 20.0f, 6.0f);
  CStaticStackArray<Vector3f> av;
  CStaticStackArray<FLOAT> af;
  envBuildRoadCentreLine(arcp, 1.0f, 10000, av, af);
  const SRoadControlPoint &rcp0 = arcp[0], &rcp1 = arcp[1];
  const Vector3f vHalf =
    mthHermitePoint(rcp0.rcp_qvPlacement.v, rcp0.rcp_qvPlacement.TransformDirection(Vector3f(0, 0, -20)),
                    rcp1.rcp_qvPlacement.v, rcp1.rcp_qvPlacement.TransformDirection(Vector3f(0, 0, -20)), 0.5f);
  INDEX iHalf = -1;
  for (INDEX i = 0; i < av.Count(); i++) {
    if (Length(av[i] - vHalf) < 1e-4f) iHalf = i;
  }
  ASSERT_GE(iHalf, 0);
  EXPECT_FLOAT_EQ(af[iHalf], 4.0f);
  EXPECT_FLOAT_EQ(af[0], 2.0f);
  EXPECT_FLOAT_EQ(af[af.Count() - 1], 6.0f);
}

TEST(RoadRegions, FramesAndCoordinatesRunAlongTheRoad) {
  // Knots 0, 10 and 20 m along -Z, 2 m wide.
  CStaticStackArray<Vector3f> avKnots;
  CStaticStackArray<FLOAT> afWidths;
  for (INDEX i = 0; i < 3; i++) {
    avKnots.Push() = Vector3f(0, 0, -10.0f * i);
    afWidths.Push() = 2.0f;
  }
  CStaticStackArray<Vector3f> avEdges;
  CStaticStackArray<FLOAT> afLength;
  envRoadKnotFrames(avKnots, avEdges, afLength);
  ASSERT_EQ(avEdges.Count(), 3);
  EXPECT_EQ(avEdges[1], Vector3f(-1, 0, 0));  // up x forward
  EXPECT_FLOAT_EQ(afLength[2], 20.0f);

  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  struct SCase {
    FLOAT fCoverage;
    FLOAT fU;  // at the last knot
  } const acs[] = {{8.0f, 2.5f}, {0.0f, 0.0f}, {-4.0f, 0.0f}, {fNaN, 0.0f}};
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.fCoverage);
    CStaticStackArray<CRoadSegmentRegion> arsr;
    Box3f boxWorld = Box3f::Empty();
    // The model stands 5 m up: the regions come out 5 m lower.
    const Matrix34f mWorldToModel(Matrix33f::Identity(), Vector3f(0, -5, 0));
    envBuildRoadRegions(avKnots, afWidths, avEdges, afLength, c.fCoverage, mWorldToModel, arsr, boxWorld);
    ASSERT_EQ(arsr.Count(), 2);
    const CRoadSegmentRegion &rsr = arsr[1];
    EXPECT_FLOAT_EQ(rsr.rsr_avCornerUVs[2].x, c.fU);
    EXPECT_FLOAT_EQ(rsr.rsr_avCornerUVs[2].y, 1.0f);
    EXPECT_EQ(rsr.rsr_avCorners[0], Vector3f(-1, 0, -10));  // A+, y cleared
    EXPECT_FLOAT_EQ(rsr.rsr_boxRegion.y0, -5.25f);
    EXPECT_EQ(boxWorld, Box3f(-1.25f, -0.25f, -20.25f, 1.25f, 0.25f, 0.25f));
    // Every corner lies on or inside all four planes.
    for (INDEX iCorner = 0; iCorner < 4; iCorner++) {
      const Vector3f v(rsr.rsr_avCorners[iCorner].x, -5.0f, rsr.rsr_avCorners[iCorner].z);
      for (INDEX iPlane = 0; iPlane < 4; iPlane++) {
        const Vector4f &pl = rsr.rsr_avPlanes[iPlane];
        EXPECT_GE(pl.x * v.x + pl.y * v.y + pl.z * v.z + pl.w, -1e-4f);
      }
    }
  }
}
