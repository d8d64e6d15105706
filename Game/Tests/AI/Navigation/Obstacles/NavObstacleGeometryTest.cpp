// The shape of a navigation obstacle: its local box, its grid rectangle,
// its oriented box and the footprint rectangle the cutter takes out, and
// the ray test against the obstacles in the grid.
#include "Game/Tests/AI/Navigation/Support/NavObstacleWorldFixture.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/Obstacles/Cutting/CutGeometry.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>

namespace {

// Checks obstacle shapes against corners and boxes worked out in advance, then rays against those
// shapes. Footprints are tested on bare SNavObstacleBox values passed to navGetBoxFootprint, with
// no world. The later tests place obstacles through the fixture and send rays through the domain's
// FindObstacleOnRay, which answers the obstacle met or null. No test steps the domain, so the
// obstacles stay as they were placed.
constexpr FLOAT fS45 = 0.70710678f;

struct SFootprintCase {
  const char *strName;
  Vector3f vAngles;        // heading, pitch, bank
  Vector3f vHalfExtents;
  Vector3f vCenter;
  // For the box turned by 30 degrees, corner 0 is the turned x axis (0.866, -0.5) times 1 plus the
  // turned z axis (0.5, 0.866) times 2, which gives (1.866, 1.232).
  FLOAT afCorners[4][2];   // x, z
};

// Corner 0 is centre - a - b, with b along the chosen axis; the corners
// always turn the way footprints do.
const SFootprintCase _afc[] = {
  {"upright box heads along its depth", Vector3f(0, 0, 0), Vector3f(1, 2, 3), Vector3f(5, 7, 9),
   {{6, 12}, {4, 12}, {4, 6}, {6, 6}}},
  {"box on its side heads along its height", Vector3f(0, 0, 1.5707964f), Vector3f(1, 2, 0.5f), Vector3f(0, 0, 0),
   {{-2, 0.5f}, {-2, -0.5f}, {2, -0.5f}, {2, 0.5f}}},
  // The local y axis wins over x without z being asked, though z is longer.
  {"tilted box heads along y before a longer z", Vector3f(0, 0, 0.78539819f), Vector3f(1, 2, 3), Vector3f(0, 0, 0),
   {{-3 * fS45, 3}, {-3 * fS45, -3}, {3 * fS45, -3}, {3 * fS45, 3}}},
  {"box turned by 30 degrees", Vector3f(0.52359878f, 0, 0), Vector3f(1, 0.5f, 2), Vector3f(0, 0, 0),
   {{1.8660254f, 1.2320508f}, {0.1339746f, 2.2320508f}, {-1.8660254f, -1.2320508f}, {-0.1339746f, -2.2320508f}}},
};

TEST(NavObstacleFootprint, CornersOfTurnedBoxes) {
  for (const SFootprintCase &fc : _afc) {
    SNavObstacleBox nob;
    const Matrix33f m = mthAnglesToMatrix(fc.vAngles);
    // Column i of the rotation is the direction in which local axis i points once turned.
    for (INDEX i = 0; i < 3; i++) nob.nob_avAxes[i] = m.Column(i);
    nob.nob_vHalfExtents = fc.vHalfExtents;
    nob.nob_vCenter = fc.vCenter;
    Vector3f av[4];
    navGetBoxFootprint(nob, av);
    for (INDEX i = 0; i < 4; i++) {
      EXPECT_NEAR(av[i].x, fc.afCorners[i][0], 1e-5f) << fc.strName << " corner " << i;
      EXPECT_NEAR(av[i].z, fc.afCorners[i][1], 1e-5f) << fc.strName << " corner " << i;
      // Exact, not near: the footprint lies flat at y = 0 even for the upright box, whose centre
      // is at height 7.
      EXPECT_EQ(av[i].y, 0.0f) << fc.strName;
    }
    // The sign fixes the winding. The upright box's first edges are (-2, 0) and (0, -6) in x and
    // z, and give -12.
    EXPECT_LT(navCrossY(av[1] - av[0], av[2] - av[1]), 0.0f) << fc.strName;
  }
}

TEST(NavObstacleFootprint, ABoxWithNoExtentInTheGroundPlaneIsItsCentre) {
  SNavObstacleBox nob;
  nob.nob_vCenter = Vector3f(3, 4, 5);
  // Only the vertical half extent is left, so all four corners fall on the centre, with its height
  // of 4 dropped.
  nob.nob_vHalfExtents = Vector3f(0, 2, 0);
  Vector3f av[4];
  navGetBoxFootprint(nob, av);
  for (const Vector3f &v : av) EXPECT_EQ(v, Vector3f(3, 0, 5));
}

using NavObstacleShape = NavObstacleWorldFixture;

TEST_F(NavObstacleShape, TheOwnersBoxGrowsByAMarginAndTurnsWithThePlacement) {
  CNavObstacleTestEntity *pen = NewObstacle(Vector3f(10, 2, 20), 0.78539819f);
  CNavObstacle &no = *pen->noe_pnoObstacle;
  EXPECT_EQ(no.GetLocalBox(), Box3f(-0.7f, -0.2f, -0.7f, 0.7f, 1.2f, 0.7f));
  const Box2f boxGrid = no.GetGridRect();
  // A square of half side 0.7 turned by 45 degrees reaches 0.7 * (cos 45 + sin 45), about 0.99,
  // along x and z. The rectangle's y is the world's z.
  const FLOAT fReach = 1.4f * fS45;
  EXPECT_NEAR(boxGrid.x0, 10 - fReach, 1e-5f);
  EXPECT_NEAR(boxGrid.x1, 10 + fReach, 1e-5f);
  EXPECT_NEAR(boxGrid.y0, 20 - fReach, 1e-5f);
  EXPECT_NEAR(boxGrid.y1, 20 + fReach, 1e-5f);
  const SNavObstacleBox nob = no.GetOrientedBox();
  // Placement height 2 plus the local box's middle, (-0.2 + 1.2) / 2 = 0.5.
  EXPECT_NEAR(nob.nob_vCenter.y, 2.5f, 1e-6f);
  EXPECT_NEAR(nob.nob_vHalfExtents.x, 0.7f, 1e-6f);
  EXPECT_NEAR(nob.nob_vHalfExtents.y, 0.7f, 1e-6f);
  EXPECT_NEAR(Dot(nob.nob_avAxes[0], Vector3f(fS45, 0, -fS45)), 1.0f, 1e-5f);

  // Without an owner: the box of 1 about the placement.
  CNavObstacle *pnoLone = new (mdTypeOf<CNavObstacle>()) CNavObstacle;
  // No placement is set, so the box and its rectangle lie about the origin.
  pnoLone->as_ulFlags |= ASF_OWNERLESS;
  EXPECT_EQ(pnoLone->GetLocalBox(), Box3f(-1, -1, -1, 1, 1, 1));
  EXPECT_EQ(pnoLone->GetGridRect(), Box2f(-1, -1, 1, 1));
  pnoLone->DeleteSubtree();
}

class NavObstacleRay : public NavObstacleWorldFixture {
protected:
  // The tests pass directions of length 1, so fLength is a distance in world units.
  CNavObstacle *Ray(const Vector3f &vFrom, const Vector3f &vDirection, FLOAT fLength) {
    return nowf_pnd->FindObstacleOnRay(vFrom, vDirection, fLength);
  }
};

TEST_F(NavObstacleRay, TheNearestObstacleIsFoundFirstAndGetsTheHit) {
  CNavObstacle *pnoNear = NewObstacle(Vector3f(5, 0, 3))->noe_pnoObstacle;
  CNavObstacle *pnoFar = NewObstacle(Vector3f(25, 0, 3))->noe_pnoObstacle;
  CNavObstacle *pnoBack = NewObstacle(Vector3f(25, 0, 8))->noe_pnoObstacle;
  // Both boxes in this row lie within the ray's 40 units, with front faces at x = 4.3 and 24.3, so
  // the answer depends on distance and not just on a hit.
  EXPECT_EQ(Ray(Vector3f(0, 0.5f, 3), Vector3f(1, 0, 0), 40), pnoNear);
  EXPECT_TRUE(pnoNear->as_ulFlags & ASF_RAY_HIT);
  // Has to come before the next ray, which hits pnoFar itself.
  EXPECT_FALSE(pnoFar->as_ulFlags & ASF_RAY_HIT);
  EXPECT_EQ(Ray(Vector3f(40, 0.5f, 3), Vector3f(-1, 0, 0), 40), pnoFar);
  EXPECT_EQ(Ray(Vector3f(25, 0.5f, 20), Vector3f(0, 0, -1), 40), pnoBack);
  EXPECT_EQ(Ray(Vector3f(25, 0.5f, -20), Vector3f(0, 0, 1), 40), pnoFar);
  // Straight down: both ground directions run parallel to the cells.
  EXPECT_EQ(Ray(Vector3f(5, 10, 3), Vector3f(0, -1, 0), 20), pnoNear);
}

TEST_F(NavObstacleRay, RaysBesideShortOfOrOverTheBoxMissIt) {
  // With its margin the box spans x 4.3 to 5.7, y -0.2 to 1.2 and z 2.3 to 3.7. From x = 0 a
  // length of 4.2 ends before the face and 4.31 just passes it; z = 4 and height 1.5 lie outside.
  CNavObstacle *pno = NewObstacle(Vector3f(5, 0, 3))->noe_pnoObstacle;
  const struct {
    const char *strName;
    Vector3f vFrom, vDirection;
    FLOAT fLength;
    // A ray that starts inside counts as a hit even if it ends before reaching a face, as the last
    // case does with length 0.1.
    BOOL bHit;
  } arc[] = {
    {"beside", Vector3f(0, 0.5f, 4), Vector3f(1, 0, 0), 40, FALSE},
    {"short", Vector3f(0, 0.5f, 3), Vector3f(1, 0, 0), 4.2f, FALSE},
    {"just long enough", Vector3f(0, 0.5f, 3), Vector3f(1, 0, 0), 4.31f, TRUE},
    {"over it", Vector3f(0, 1.5f, 3), Vector3f(1, 0, 0), 40, FALSE},
    {"away from it", Vector3f(0, 0.5f, 3), Vector3f(-1, 0, 0), 40, FALSE},
    {"starting inside", Vector3f(5, 0.5f, 3), Vector3f(0, 0, 1), 0.1f, TRUE},
  };
  for (const auto &rc : arc) {
    EXPECT_EQ(Ray(rc.vFrom, rc.vDirection, rc.fLength), rc.bHit ? pno : nullptr) << rc.strName;
  }
}

TEST_F(NavObstacleRay, ATurnedObstacleIsMetByItsOwnBoxNotItsRectangle) {
  CNavObstacle *pno = NewObstacle(Vector3f(5, 0, 3), 0.78539819f)->noe_pnoObstacle;
  // Runs along the turned box's own x axis, so x + z stays constant on the ray. The centre has x +
  // z = 8, the box ends at about 8.99 and the rectangle's corner at about 9.98.
  const Vector3f vDiagonal(fS45, 0, -fS45);
  // The line x + z = 9.8 crosses the grid rectangle's corner only.
  EXPECT_EQ(Ray(Vector3f(-4.1f, 0.5f, 13.9f), vDiagonal, 30), nullptr);
  // Here x + z = 8.8, about 0.57 from the centre line and so within the half extent of 0.7.
  EXPECT_EQ(Ray(Vector3f(-5.1f, 0.5f, 13.9f), vDiagonal, 30), pno);
}

TEST_F(NavObstacleRay, WithoutAGridNothingIsHit) {
  NewObstacle(Vector3f(5, 0, 3));
  CGenericGrid2D *pgg = nowf_pnd->nd_pggDynObstaclesGrid;
  nowf_pnd->nd_pggDynObstaclesGrid = nullptr;
  // EXPECT and not ASSERT: a failed ASSERT would leave the test before the grid is put back.
  EXPECT_EQ(Ray(Vector3f(0, 0.5f, 3), Vector3f(1, 0, 0), 40), nullptr);
  nowf_pnd->nd_pggDynObstaclesGrid = pgg;
}

}  // namespace
