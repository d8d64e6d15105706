// The straight-line queries over the mesh: moves within the step limits,
// the distance to the mesh edge, walks a damaged mesh would never end, the
// obstacle in the way, and the world information's forms of them.

#include "Game/Tests/AI/Navigation/Paths/NavPathsSupport.h"
#include "Game/AI/Navigation/Paths/NavigationRayCasts.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/Tests/AI/Navigation/Support/NavObstacleTestEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Worlds/World.h"

namespace {
using RayCasts = NavPathsFixture;
}  // namespace

TEST_F(RayCasts, AStraightMoveStaysOnTheMeshWithinTheSteps) {
  MakeField({
    "0120",
    "0..#",
  });
  LinkToNextInX(0, 0);
  LinkToNextInX(1, 0);
  LinkToNextInX(2, 0);
  const struct {
    Vector3f vA, vB;
    FLOAT fDown, fUp;
    BOOL bCan;
  } atc[] = {
    {CellCentre(0, 1), CellCentre(2, 1), 0.0f, 0.0f, TRUE},           // flat
    {CellCentre(0, 1), Vector3f(3.7f, 0, 1.7f), 0.0f, 0.0f, FALSE},   // into the hole
    {CellCentre(0, 1), Vector3f(2.9f, 2, 0.3f), 0.0f, 0.0f, FALSE},   // over the ledge of the raised row
    {CellCentre(0, 0), CellCentre(2, 0, 2.0f), 0.0f, 1.0f, TRUE},     // up twice by one metre
    {CellCentre(0, 0), CellCentre(2, 0, 2.0f), 0.0f, 0.9f, FALSE},
    {CellCentre(2, 0, 2.0f), CellCentre(3, 0), 2.0f, 0.0f, TRUE},     // down two metres
    {CellCentre(2, 0, 2.0f), CellCentre(3, 0), 1.9f, 0.0f, FALSE},
    {CellCentre(9, 0), CellCentre(0, 0), 9.0f, 9.0f, FALSE},          // off the mesh
  };
  for (const auto &tc : atc) {
    EXPECT_EQ(CanMoveOnMesh(tc.vA, tc.vB, tc.fDown, tc.fUp), tc.bCan) << tc.vB.x << " " << tc.vB.z;
    EXPECT_EQ(CanMoveFromAToB(tc.vA, tc.vB, tc.fDown, tc.fUp), tc.bCan);
    EXPECT_EQ(np_pwie->CanMoveFromAToB(tc.vA, tc.vB, tc.fDown, tc.fUp), tc.bCan);
    EXPECT_EQ(np_pwie->CanMoveDirectly(tc.vA, tc.vB, tc.fDown, tc.fUp), tc.bCan);
  }
  // Two points over one triangle can move, though the line between them
  // leaves the mesh beside it.
  EXPECT_TRUE(CanMoveOnMesh(Vector3f(0.2f, 0, 1.3f), Vector3f(-0.4f, 0, 1.1f), 0.0f, 0.0f));
}

TEST_F(RayCasts, TheDistanceToTheMeshEdgeFollowsTheDirectionInXZ) {
  MakeField({"00000", "01#00"});
  LinkToNextInX(0, 1);
  const struct {
    Vector3f vPoint, vDirection;
    FLOAT fDown, fUp, fDistance;
  } atc[] = {
    {CellCentre(0, 0), Vector3f(1, 0, 0), 1.0f, 1.0f, 4.5f},
    {CellCentre(0, 0), Vector3f(2, 7, 0), 1.0f, 1.0f, 4.5f},   // the height of the direction is left out
    {CellCentre(0, 0), Vector3f(-1, 0, 0), 1.0f, 1.0f, 0.5f},
    {CellCentre(0, 0), Vector3f(0, 0, -1), 1.0f, 1.0f, 0.5f},
    {CellCentre(3, 0), Vector3f(0, 0, 1), 1.0f, 1.0f, 1.5f},
    {CellCentre(0, 1), Vector3f(1, 0, 0), 1.0f, 1.0f, 1.5f},   // up the step to the hole
    {CellCentre(0, 1), Vector3f(1, 0, 0), 1.0f, 0.5f, 0.5f},   // the step is the edge
    {Vector3f(30, 0, 0), Vector3f(1, 0, 0), 1.0f, 1.0f, 0.0f},  // off the mesh
  };
  for (const auto &tc : atc) {
    EXPECT_NEAR(GetDistanceToMeshEdge(tc.vPoint, tc.vDirection, tc.fDown, tc.fUp), tc.fDistance, 1e-4f)
      << tc.vPoint.x << " " << tc.vPoint.z << " " << tc.vDirection.x << " " << tc.fUp;
    EXPECT_NEAR(np_pwie->GetDistanceToMeshEdge(tc.vPoint, tc.vDirection, tc.fDown, tc.fUp), tc.fDistance, 1e-4f);
  }
}

// Along the sides of the cells and of the mesh: the ray runs on edges and
// through vertices, and still goes on as far as the mesh does.
TEST_F(RayCasts, TheDistanceToTheMeshEdgeAlongTheEdgesOfItsTriangles) {
  MakeField({"0000", "0000"});
  const struct {
    Vector3f vPoint, vDirection;
    FLOAT fDistance;
  } atc[] = {
    {Vector3f(0.5f, 0, 1), Vector3f(1, 0, 0), 3.5f},    // between the rows
    {Vector3f(3.5f, 0, 1), Vector3f(-1, 0, 0), 3.5f},
    {Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0), 3.5f},    // along the front border
    {Vector3f(0.5f, 0, 2), Vector3f(1, 0, 0), 3.5f},    // along the back border
    {Vector3f(1, 0, 0.5f), Vector3f(0, 0, 1), 1.5f},    // between the columns
    {Vector3f(1, 0, 1.5f), Vector3f(0, 0, -1), 1.5f},
    {Vector3f(4, 0, 0.5f), Vector3f(0, 0, 1), 1.5f},    // along the right border
  };
  for (const auto &tc : atc) {
    EXPECT_NEAR(GetDistanceToMeshEdge(tc.vPoint, tc.vDirection, 1.0f, 1.0f), tc.fDistance, 1e-4f)
      << tc.vPoint.x << " " << tc.vPoint.z << " " << tc.vDirection.x << " " << tc.vDirection.z;
  }
}

TEST_F(RayCasts, AWalkThatLoopsEndsAtItsIterationLimitWithItsMessages) {
  MakeField({"...."});
  // The first cell's far side leads back into the cell: a walk along x
  // goes round for ever.
  np_ptnm->tnm_auwNodeLinks[1 * 3 + 1] = 0;
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(CanMoveFromAToB(Vector3f(0.3f, 0, 0.3f), Vector3f(3.5f, 0, 0.3f), 1.0f, 1.0f));
  EXPECT_TRUE(ll.Has("Navigation ray cast (can move from A to B) failed because maximum number of iterations was "
                     "exceeded\n"));
  EXPECT_TRUE(ll.Has(" Start node = 0 (#WorldLocation(0.33333334, 0, 0.33333334)); Dir = (1.0, 0.0, 0.0)\n"));
  EXPECT_EQ(ll.Count(LL_ERROR, "Stuck at node = "), 1);
  ll.Take();
  EXPECT_EQ(GetDistanceToMeshEdge(Vector3f(0.3f, 0, 0.3f), Vector3f(1, 0, 0), 1.0f, 1.0f), 0.0f);
  EXPECT_TRUE(ll.Has("Navigation ray cast failed because maximum number of iterations was exceeded\n"));
  EXPECT_TRUE(ll.HasPrefix(" Start node = 0 ("));
  EXPECT_EQ(ll.Count(LL_ERROR, "Stuck at node = "), 1);
}

TEST_F(RayCasts, LinksAndVerticesOffTheArraysEndTheWalk) {
  MakeField({"...."});
  np_ptnm->tnm_auwNodeLinks[1 * 3 + 1] = 999;
  EXPECT_FALSE(CanMoveOnMesh(CellCentre(0, 0), CellCentre(3, 0), 1.0f, 1.0f));
  EXPECT_NEAR(GetDistanceToMeshEdge(CellCentre(0, 0), Vector3f(1, 0, 0), 1.0f, 1.0f), 0.5f, 1e-4f);
  MakeField({"...."});
  np_ptnm->tnm_auwNodeVertices[2 * 3 + 1] = 999;
  EXPECT_FALSE(CanMoveOnMesh(CellCentre(0, 0), CellCentre(3, 0), 1.0f, 1.0f));
  EXPECT_NEAR(GetDistanceToMeshEdge(CellCentre(0, 0), Vector3f(1, 0, 0), 1.0f, 1.0f), 0.5f, 1e-4f);
}

TEST_F(RayCasts, AnObstacleInTheWayAnswersNoAndIsMarkedForCutting) {
  MakeField({"....", "...."});
  CNavigationDomain *pnd = wldGetCurrentWorld()->wo_pndNavigation;
  // Its box, grown by 0.2, spans x 1.75 .. 2.25 and z 0.25 .. 0.75.
  CNavObstacleTestEntity::DeclareTypes();
  CNavObstacleTestEntity *pen = CNavObstacleTestEntity::Create(Box3f(-0.05f, 0.0f, -0.05f, 0.05f, 1.0f, 0.05f),
                                                               QuatVect(Quaternion::Identity(), Vector3f(2, 0, 0.5f)));
  CNavObstacle *pno = pen->noe_pnoObstacle;
  ASSERT_TRUE(pno->IsRegistered());
  // Beside it: no mark.
  EXPECT_TRUE(CanMoveFromAToB(CellCentre(0, 1), CellCentre(3, 1), 1.0f, 1.0f));
  EXPECT_EQ(pno->as_ulFlags & ASF_RAY_HIT, 0u);
  // Walkable, but the obstacle is in the way.
  EXPECT_TRUE(CanMoveOnMesh(CellCentre(0, 0), CellCentre(3, 0), 1.0f, 1.0f));
  EXPECT_FALSE(CanMoveFromAToB(CellCentre(0, 0), CellCentre(3, 0), 1.0f, 1.0f));
  EXPECT_NE(pno->as_ulFlags & ASF_RAY_HIT, 0u);
  pno->as_ulFlags &= ~(ULONG)ASF_RAY_HIT;
  EXPECT_FALSE(np_pwie->CanMoveDirectly(CellCentre(0, 0), CellCentre(3, 0), 1.0f, 1.0f));
  EXPECT_NE(pno->as_ulFlags & ASF_RAY_HIT, 0u);
  pen->Delete();
  EXPECT_EQ(pnd->nd_cnoObstacles.IndexOf(pno), -1);
}

TEST_F(RayCasts, TheWorldInformationAnswersWhetherThereIsAMeshAndHowFarTheCastGoes) {
  EXPECT_FALSE(np_pwie->HasNavigationMesh());
  MakeField({"...#"});
  EXPECT_TRUE(np_pwie->HasNavigationMesh());
  // The whole way when walkable, else as far as the mesh goes that way.
  const Vector3f vA = CellCentre(0, 0);
  EXPECT_NEAR(np_pwie->NavigationRayCast(vA.x, 0, vA.z, 2.5f, 0, 0.5f, 1.0f, 1.0f), 2.0f, 1e-4f);
  EXPECT_NEAR(np_pwie->NavigationRayCast(vA.x, 0, vA.z, 3.7f, 0, 0.5f, 1.0f, 1.0f), 2.5f, 1e-4f);
  EXPECT_NEAR(np_pwie->NavigationRayCast(vA.x, 0, vA.z, 1.5f, 0, 0.5f, 1.0f, 1.0f), 1.0f, 1e-4f);
  EXPECT_EQ(np_pwie->NavigationRayCast(-5, 0, 0.5f, 1.5f, 0, 0.5f, 1.0f, 1.0f), -3e38f);
  np_ptnm->tnm_auwNodeLinks.PopAll();
  EXPECT_FALSE(np_pwie->HasNavigationMesh());
}

class RayCastsWithoutWorld : public GameTypesFixture {};

TEST_F(RayCastsWithoutWorld, NoWorldAnswersNoWithTheCodeGuard) {
  CWorld *pwoWas = wldGetCurrentWorld();
  wldSetCurrentWorld(nullptr, FALSE);
  CTestWorldInfo wi;
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(wi.HasNavigationMesh());
  EXPECT_FALSE(CanMoveOnMesh(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 1.0f, 1.0f));
  EXPECT_EQ(GetDistanceToMeshEdge(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 1.0f, 1.0f), 0.0f);
  EXPECT_FALSE(wi.CanMoveFromAToB(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 1.0f, 1.0f));
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports + 2);
  wldSetCurrentWorld(pwoWas, FALSE);
}
