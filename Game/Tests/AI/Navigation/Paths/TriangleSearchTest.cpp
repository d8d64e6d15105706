// The triangle under a point: how far beside a triangle a point may lie,
// the step limits against the triangle's surface, the choice between
// layers, and the point pulled onto the triangle.

#include "Game/Tests/AI/Navigation/Paths/NavPathsSupport.h"
#include <cmath>

namespace {
class TriangleSearch : public NavPathsFixture {
protected:
  // One triangle over (0, 0), (0, 10), (10, 0) at the height.
  void MakeTriangle(FLOAT fHeight = 0.0f, FLOAT fSize = 10.0f) {
    MakeMesh({Vector3f(0, fHeight, 0), Vector3f(0, fHeight, fSize), Vector3f(fSize, fHeight, 0)}, {0, 1, 2});
  }
};
}  // namespace

TEST_F(TriangleSearch, APointHalfAMetreBesideAnEdgeFindsItsTriangle) {
  MakeTriangle();
  const Vector3f vCentroid = np_ptnm->GetTriangleCentroid(0);
  const struct {
    Vector3f vPoint;
    INDEX iFound;
  } atc[] = {
    {Vector3f(5, 0, -0.5f), 0},
    {Vector3f(5, 0, -0.52f), -1},
    {Vector3f(-0.5f, 0, 5), 0},
    {Vector3f(-0.52f, 0, 5), -1},
    {Vector3f(5.3f, 0, 5.3f), 0},   // 0.42 beyond the slanted side
    {Vector3f(5.4f, 0, 5.4f), -1},  // 0.57 beyond
  };
  for (const auto &tc : atc) {
    Vector3f vAdjusted(7, 7, 7);
    EXPECT_EQ(np_ptnm->FindTriangle(tc.vPoint, 1.0f, 1.0f, vAdjusted), tc.iFound) << tc.vPoint.x << tc.vPoint.z;
    if (tc.iFound < 0) EXPECT_EQ(vAdjusted, Vector3f(7, 7, 7));
  }
  // Beside the edge: onto it, then a tenth of the way to the centroid.
  Vector3f vAdjusted;
  ASSERT_EQ(np_ptnm->FindTriangle(Vector3f(5, 0.5f, -0.5f), 1.0f, 1.0f, vAdjusted), 0);
  const Vector3f vOnEdge(5, 0, 0);
  const Vector3f vExpected = vOnEdge + (vCentroid - vOnEdge) * 0.1f;
  EXPECT_NEAR(vAdjusted.x, vExpected.x, 1e-5f);
  EXPECT_NEAR(vAdjusted.y, 0.0f, 1e-5f);
  EXPECT_NEAR(vAdjusted.z, vExpected.z, 1e-5f);
  // Inside, the point stays as it is, at its own height.
  ASSERT_EQ(np_ptnm->FindTriangle(Vector3f(2, 0.7f, 3), 1.0f, 1.0f, vAdjusted), 0);
  EXPECT_EQ(vAdjusted, Vector3f(2, 0.7f, 3));
}

TEST_F(TriangleSearch, AnAdjustedPointNearTheCentroidMovesOntoIt) {
  MakeTriangle(0.0f, 0.15f);
  Vector3f vAdjusted;
  ASSERT_EQ(np_ptnm->FindTriangle(Vector3f(-0.3f, 0, 0.05f), 1.0f, 1.0f, vAdjusted), 0);
  EXPECT_EQ(vAdjusted, np_ptnm->GetTriangleCentroid(0));
}

TEST_F(TriangleSearch, TheSurfaceMustLieWithinTheAllowedSteps) {
  MakeTriangle(0.0f);
  const struct {
    FLOAT fY, fDown, fUp;
    INDEX iFound;
  } atc[] = {
    {-1.0f, 4.0f, 0.5f, -1}, {-1.0f, 0.0f, 1.5f, 0},  // the surface above the point
    {1.0f, 0.5f, 4.0f, -1},  {1.0f, 1.5f, 0.0f, 0},   // below it
    {0.0f, 0.0f, 0.0f, 0},
  };
  for (const auto &tc : atc) {
    Vector3f vAdjusted;
    EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(2, tc.fY, 2), tc.fDown, tc.fUp, vAdjusted), tc.iFound) << tc.fY;
  }
  // Beside a sloped triangle the height compared is the surface's at its
  // nearest point.
  MakeMesh({Vector3f(0, 0, 0), Vector3f(0, 0, 10), Vector3f(10, 5, 0)}, {0, 1, 2});
  Vector3f vAdjusted;
  EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(10.3f, 5, -0.1f), 0.1f, 0.1f, vAdjusted), 0);
  EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(10.3f, 3, -0.1f), 0.1f, 0.1f, vAdjusted), -1);
}

TEST_F(TriangleSearch, TheLayerNearestInHeightWins) {
  MakeMesh({Vector3f(0, 0, 0), Vector3f(0, 0, 10), Vector3f(10, 0, 0), Vector3f(0, 3, 0), Vector3f(0, 3, 10),
            Vector3f(10, 3, 0)},
           {0, 1, 2, 3, 4, 5});
  Vector3f vAdjusted;
  EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(2, 2.5f, 2), 4.0f, 4.0f, vAdjusted), 1);
  EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(2, 0.4f, 2), 4.0f, 4.0f, vAdjusted), 0);
  // Between them, the nearer one.
  EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(2, 1.6f, 2), 4.0f, 4.0f, vAdjusted), 1);
}

TEST_F(TriangleSearch, DamagedOrUnusedTrianglesAreNoGround) {
  MakeTriangle();
  Vector3f vAdjusted;
  np_ptnm->tnm_auwNodeVertices[2] = 999;
  EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(2, 0, 2), 1.0f, 1.0f, vAdjusted), -1);
  MakeTriangle();
  np_ptnm->tnm_abTrianglesUsed.Set(0, FALSE);
  EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(2, 0, 2), 1.0f, 1.0f, vAdjusted), -1);
  MakeTriangle();
  EXPECT_EQ(np_ptnm->FindTriangle(Vector3f(2, std::nanf(""), 2), 1.0f, 1.0f, vAdjusted), -1);
}
