// A world whose floor a wall splits but for one gap: the navigation mesh
// is built from the floor's hulls by the mesh renderable's rebuild request,
// paths go through the gap, an obstacle pushed into the gap and hit by a
// straight-move test closes it from the next world step, and moving the
// obstacle away gives the first path back.

#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Tests/AI/Navigation/Support/NavObstacleTestEntity.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Mesh/NavMeshMarkerEntity.h"
#include "Game/AI/Navigation/Mesh/TriangularNavMeshRenderable.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/Paths/NavigationRayCasts.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The wall runs along z = 0 (from z = -0.5 to 0.5) across the whole floor
// but for the gap from x = -1.5 to 1.5.
constexpr FLOAT NAV_GAP_HALF = 1.5f;
constexpr FLOAT NAV_WALL_HALF = 0.5f;

class NavigationWorld : public WorldInfoFixture {
protected:
  CWitWorldInfo *nw_pwie = nullptr;
  std::vector<CNavMeshMarkerProperties *> nw_apep;
  std::vector<CModelHull *> nw_aphu;

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    CNavObstacleTestEntity::DeclareTypes();
    nw_pwie = NewWorldInfo();
    // The floor in three pieces: the halves either side of the wall, and
    // the gap between them. Under the wall there is none.
    AddFloor(-20, -20, 20, -NAV_WALL_HALF);
    AddFloor(-20, NAV_WALL_HALF, 20, 20);
    AddFloor(-NAV_GAP_HALF, -NAV_WALL_HALF, NAV_GAP_HALF, NAV_WALL_HALF);
    NewMarker(Vector3f(-10, 0, -10));
    NewMarker(Vector3f(10, 0, 10));
  }
  void TearDown(void) override {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    for (CNavMeshMarkerProperties *pep : nw_apep) obDeleteObject(pep);
    for (CModelHull *phu : nw_aphu) phu->DeleteSubtree();
    WorldInfoFixture::TearDown();
  }
  void AddFloor(FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1) {
    std::vector<Vector3f> av;
    std::vector<SMeshTestTriangle> att;
    phytMakeFloor(2, 2, (fX1 - fX0) * 0.5f, (fZ1 - fZ0) * 0.5f, 0.0f, av, att);
    CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
    phu->SetModelConfiguration(phytNewMeshConfiguration(phytNewCollisionMesh(av, att)));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f((fX0 + fX1) * 0.5f, 0, (fZ0 + fZ1) * 0.5f)));
    phu->Activate();
    nw_aphu.push_back(phu);
  }
  void NewMarker(const Vector3f &v) {
    CNavMeshMarkerProperties *pep = new (mdTypeOf<CNavMeshMarkerProperties>()) CNavMeshMarkerProperties;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), v);
    nw_apep.push_back(pep);
    CNavMeshMarkerEntity *pen = new (mdTypeOf<CNavMeshMarkerEntity>()) CNavMeshMarkerEntity;
    wldAddEntity(pen);
    pen->OnCreate(pep);
  }
  CTriangularNavMesh &Mesh(void) { return *ecf_pwo->wo_pndNavigation->nd_ptnmTriNavMesh; }
  // The points of the path across the wall; empty when there is none.
  std::vector<Vector3f> PathAcross(void) {
    std::unique_ptr<CTriangularPathFinder, void (*)(CTriangularPathFinder *)> ptpf(
      CreatePathFinder(Vector3f(-10, 0, -10), Vector3f(10, 0, 10), 4.0f, 2.0f),
      [](CTriangularPathFinder *p) { obDeleteObject(p); });
    std::vector<Vector3f> av;
    if (ptpf == nullptr) return av;
    for (INDEX i = 0; i < ptpf->GetPathPointCount(); i++) av.push_back(ptpf->GetPathPoint(i));
    return av;
  }
  // The domain step that starts every world step.
  void WorldStep(void) { ecf_pwo->wo_pndNavigation->Step(); }
};

}  // namespace

TEST_F(NavigationWorld, APathGoesThroughTheGapUntilAnObstacleClosesItAndComesBackWhenItMoves) {
  CTriangularNavMeshRenderable *pre = nw_pwie->en_hreTriNavMesh.Get();
  ASSERT_NE(pre, nullptr);
  pre->RequestRebuild();
  ASSERT_FALSE(Mesh().IsEmpty());

  // The path crosses z = 0 only within the gap.
  const std::vector<Vector3f> avFirst = PathAcross();
  ASSERT_GE(avFirst.size(), 3u);
  EXPECT_EQ(avFirst.front(), Vector3f(-10, 0, -10));
  EXPECT_EQ(avFirst.back(), Vector3f(10, 0, 10));
  INDEX ctCrossings = 0;
  for (size_t i = 1; i < avFirst.size(); i++) {
    const Vector3f &vA = avFirst[i - 1], &vB = avFirst[i];
    if ((vA.z < 0.0f) == (vB.z < 0.0f)) continue;
    const FLOAT fT = vA.z / (vA.z - vB.z);
    const FLOAT fX = vA.x + (vB.x - vA.x) * fT;
    EXPECT_LE(std::fabs(fX), NAV_GAP_HALF) << i;
    ctCrossings++;
  }
  EXPECT_EQ(ctCrossings, 1);

  // An obstacle away from the gap changes nothing.
  CNavObstacleTestEntity *pen = CNavObstacleTestEntity::Create(
    Box3f(-2.5f, 0.0f, -1.0f, 2.5f, 2.0f, 1.0f), QuatVect(Quaternion::Identity(), Vector3f(12, 0, -12)));
  WorldStep();
  EXPECT_EQ(PathAcross(), avFirst);

  // Pushed into the gap, it is in the moving-obstacle grid there after the
  // next step; a straight move through the gap meets it.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0)));
  WorldStep();
  EXPECT_EQ(PathAcross(), avFirst);
  EXPECT_FALSE(CanMoveFromAToB(Vector3f(0, 0, -3), Vector3f(0, 0, 3), 4.0f, 2.0f));
  EXPECT_NE(pen->noe_pnoObstacle->as_ulFlags & ASF_RAY_HIT, 0UL);

  // From the next world step its island is cut: no way leads across.
  WorldStep();
  EXPECT_EQ(pen->noe_pnoObstacle->no_iGridEntry, -1);
  EXPECT_TRUE(PathAcross().empty());

  // Moved away, the island is uncut at the next step and the first path
  // comes back exactly.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(12, 0, -12)));
  WorldStep();
  EXPECT_EQ(PathAcross(), avFirst);
  EXPECT_TRUE(CanMoveFromAToB(Vector3f(0, 0, -3), Vector3f(0, 0, 3), 4.0f, 2.0f));
}
