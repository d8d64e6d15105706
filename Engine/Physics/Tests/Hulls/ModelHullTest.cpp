// Model hulls: their boxes, rays cast through the collision domain that
// hit them, the triangles they hand to the navigation builder, and their
// place in the narrow phase's dispatch.

#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/MeshDispatch.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include <gtest/gtest.h>

namespace {

// Checks model hulls as other physics code meets them: in ray casts through the collision domain,
// as a source of triangles in another frame, as one side of a pair with a primitive, and in debug
// drawing. NewFloorHull gives each test its hull, a flat floor whose mesh, stretch, category and
// placement are set before Activate registers it. Two tests swap globals, namely the sphere's mesh
// test, the graphics device and the debug settings, and put them back at the end.
class ModelHullTest : public PrimitiveWorldFixture {
protected:
  // A floor of 8 x 8 cells, 8 wide, as a model hull at the placement.
  CModelHull *NewFloorHull(const QuatVect &qv, const Vector3f &vStretch = Vector3f(1, 1, 1)) {
    CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
    phu->SetModelConfiguration(phytNewMeshConfiguration(phytNewFloorMesh(8, 4.0f)));
    phu->SetStretch(vStretch);
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(qv);
    phu->Activate();
    return phu;
  }
};

}  // namespace

TEST_F(ModelHullTest, ARayCasterHitsAModelHullInTheCollisionDomain) {
  // Stretch 2 turns the floor's half width of 4 into 8, so x runs from 100 - 8 = 92 to 108 and z
  // from 42 to 58. The floor has no height, so both y bounds are -2.
  CModelHull *phuFloor = NewFloorHull(QuatVect(Quaternion::Identity(), Vector3f(100, -2, 50)), Vector3f(2, 1, 2));
  CPrimitiveHull *phuBall = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 0, 0), Vector3f(104, 0, 54));
  Box3f box;
  phuFloor->GetAbsoluteBox(box);
  EXPECT_EQ(box, Box3f(92, -2, 42, 108, -2, 58));
  // From y 10 down to the floor at -2 is 12. The thick ray meets the floor one radius earlier, at
  // 11.75.
  for (const FLOAT fRadius : {0.0f, 0.25f}) {
    SCOPED_TRACE(fRadius);
    CCollisionRayCaster crc;
    crc.SetRay(Vector3f(97, 10, 47), Vector3f(0, -1, 0));
    crc.SetRadius(fRadius);
    crc.SetRayType(CCollisionCategory("solid"));
    ASSERT_TRUE(crc.CastRay());
    EXPECT_EQ(crc.GetHitObject(), phuFloor);
    EXPECT_NEAR(crc.GetHitDistance(), 12.0f - fRadius, 1e-4f);
    EXPECT_NEAR(crc.GetHitNormal().y, 1.0f, 1e-5f);
    // The ball stands between the ray and the floor there.
    crc.Reset();
    crc.SetRay(Vector3f(104, 10, 54), Vector3f(0, -1, 0));
    crc.SetRadius(fRadius);
    crc.SetRayType(CCollisionCategory("solid"));
    ASSERT_TRUE(crc.CastRay());
    EXPECT_EQ(crc.GetHitObject(), phuBall);
    // Recast carries on along the same ray past the ball, so the floor below it becomes the next
    // hit.
    ASSERT_TRUE(crc.Recast(TRUE));
    EXPECT_EQ(crc.GetHitObject(), phuFloor);
  }
}

TEST_F(ModelHullTest, AModelHullWithoutInstanceIsNeverHit) {
  CModelHull *phu = NewFloorHull(QuatVect::Identity());
  mdlDeleteModelInstance(phu->hu_pmiModel);
  // TestRay has to cope with a null instance here, not with the address of a deleted one.
  phu->hu_pmiModel = nullptr;
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(0.5f, 10, 0.5f), Vector3f(0, -1, 0));
  EXPECT_FALSE(phu->TestRay(crc));
  EXPECT_EQ(crc.rca_fHitDistance, 3e38f);
}

TEST_F(ModelHullTest, CollectTrianglesGivesCornersInTheReferenceFrame) {
  CModelHull *phu = NewFloorHull(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  const Matrix34f mReference(mthQuaternionToMatrix(mthAxisAngleToQuaternion(0, 1, 0, 3.1415927f)),
                             Vector3f(0, 0, 10));
  CStaticStackArray<Vector3f> av;
  // 5 is no multiple of 3, so the capacity check below shows that the array still grows by the
  // caller's step.
  av.SetAllocationStep(5);
  // An entry the caller already has: corners must be appended behind it, which is why the counts
  // below subtract 1.
  av.Push(Vector3f(7, 7, 7));
  // In the reference frame the floor lies at z 6..14 (turned half round about
  // y, the origin moved by 10 along z).
  phu->CollectTriangles(mReference, Box3f(-0.5f, 0, 13.5f, 0.5f, 2, 14.5f), av);
  ASSERT_GT(av.Count(), 1);
  EXPECT_EQ((av.Count() - 1) % 3, 0);
  EXPECT_EQ(av.sa_ctCapacity % 5, 0);
  EXPECT_EQ(av[0], Vector3f(7, 7, 7));
  for (INDEX i = 1; i < av.Count(); i++) {
    EXPECT_NEAR(av[i].y, 1.0f, 1e-5f);
    // Triangles come whole, not clipped to the box. Cells are 1 wide, so the row that meets z 13.5
    // to 14.5 starts at 13, outside the box.
    EXPECT_GE(av[i].z, 12.9f);
    EXPECT_LE(av[i].z, 14.0f + 1e-4f);
  }
}

TEST_F(ModelHullTest, PrimitivesMeetModelHullsThroughTheMeshDispatch) {
  CModelHull *phuFloor = NewFloorHull(QuatVect::Identity());
  CPrimitiveHull *phuBall = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 0, 0), Vector3f(0, 0.4f, 0));
  // A sphere with this flag provokes the warning counted at the end, once for each order of the
  // pair.
  phuBall->hu_bWalkingSupport = TRUE;
  phyRegisterPairHandlers();
  // Static so that the lambda can count without a capture; set to 0 separately because it keeps
  // its value if the test runs again in the same process.
  static INDEX _ctCalls;
  _ctCalls = 0;
  const FPrimitivePairTest pfOld = phyGetPrimitiveMeshTest(PRT_SPHERE);
  phyRegisterPrimitiveMeshTest(PRT_SPHERE, [](SCollisionThreadContext &, SHullPair &hp) -> INDEX {
    _ctCalls++;
    // Holds for both orders: the dispatch hands over the primitive first and the model hull
    // second, even when the pair was set up the other way round.
    EXPECT_TRUE(dynamic_cast<CModelHull *>(hp.hp_phuB) != nullptr);
    return 1;
  });
  CLogLines ll(LL_ERROR | LL_WARNING);
  SCollisionThreadContext &ctc = phyGetCollisionThreadContext(0);
  for (const BOOL bSwapped : {FALSE, TRUE}) {
    SHullPair hp;
    if (bSwapped) {
      hp.Setup(phuFloor, phuBall);
    } else {
      hp.Setup(phuBall, phuFloor);
    }
    phyInvokeCollider(ctc, hp);
  }
  phyRegisterPrimitiveMeshTest(PRT_SPHERE, pfOld);
  EXPECT_EQ(_ctCalls, 2);
  EXPECT_FALSE(ll.HasPrefix("Unregistered hull type"));
  EXPECT_EQ(ll.Count(LL_WARNING, "is set up with the 'walking support' flag, but it is not set to be a box."), 2);
}

TEST_F(ModelHullTest, DebugDrawingShowsATestedHullOnceAndWalksToTheDebugNode) {
  CModelHull *phu = NewFloorHull(QuatVect::Identity(), Vector3f(-1, 1, 1));
  CGfxDevice *pgdOld = gfx_pGfxDevice;
  CGfxDevice gd;
  // The global now points at a local device, so it must be restored before this function returns.
  gfx_pGfxDevice = &gd;
  const INDEX iOldNode = phy_iDebugCollisionNode;
  const BOOL bOldWireframe = phy_bDebugCollisionWireframe;
  phu->as_ulFlags |= ASF_WASTESTED;
  // Asking for the colour uses up the tested mark: the first call gives the tested colour and
  // clears the flag, the second gives the ordinary one.
  EXPECT_EQ(phu->GetDebugColor(), 0x80FF7FFFUL);
  EXPECT_EQ(phu->GetDebugColor(), 0x800000BFUL);
  phu->as_ulFlags |= ASF_WASTESTED;
  // Tries -1 and 1000 as well as small node numbers, and wireframe only with node 3. The mark set
  // above must be gone after the drawing.
  for (const INDEX iNode : {-1, 0, 3, 1000}) {
    phy_iDebugCollisionNode = iNode;
    phy_bDebugCollisionWireframe = iNode == 3;
    phu->RenderDebug();
  }
  EXPECT_FALSE(phu->as_ulFlags & ASF_WASTESTED);
  phy_iDebugCollisionNode = iOldNode;
  phy_bDebugCollisionWireframe = bOldWireframe;
  gfx_pGfxDevice = pgdOld;
}
