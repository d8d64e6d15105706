// The primitive hull: its defaults, material and buoyancy factor, its boxes
// with walking support, and its ray test (thin and thick, back faces, the
// swept sphere, the upper half of a walking support).

#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>

using PrimitiveHullTest = PrimitiveWorldFixture;

static void ExpectVector(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-5f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance);
  EXPECT_NEAR(v.y, vExpected.y, fTolerance);
  EXPECT_NEAR(v.z, vExpected.z, fTolerance);
}

// A thin ray from the origin along the direction, as a fresh caster.
static CCollisionRayCaster Ray(const Vector3f &vOrigin, const Vector3f &vDirection) {
  CCollisionRayCaster crc;
  crc.SetRay(vOrigin, vDirection);
  return crc;
}

TEST_F(PrimitiveHullTest, NewHullDefaultsAndDefaultMaterial) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  EXPECT_EQ(phu->hu_pdPrimitive, CPrimitiveDesc(PRT_SPHERE, 1, 1, 1));
  EXPECT_EQ(phu->hu_pmaMaterial.Get(), nullptr);
  EXPECT_EQ(phu->hu_fBuoyancyAdjustment, 1.0f);
  EXPECT_FALSE(phu->hu_bUseRollingFriction);
  EXPECT_FALSE(phu->hu_bWalkingSupport);
  obDeleteObject(phu);

  CMaterialAttributes *pma = phyGetDefaultMaterial();
  ASSERT_NE(pma, nullptr);
  EXPECT_EQ(pma, phyGetDefaultMaterial());
  EXPECT_EQ(pma->ma_fBuoyancyDensity, 1000.0f);
  EXPECT_EQ(pma->ma_fFriction, 0.707f);
  EXPECT_EQ(pma->ma_fRollingFriction, 0.1f);
  EXPECT_EQ(pma->ma_fBounce, 0.547722f);
}

TEST_F(PrimitiveHullTest, MaterialSetsTheBuoyancyFactor) {
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 1, 2, 1), Vector3f(0, 0, 0), FALSE);
  Ptr<CMaterialAttributes> pmaWater = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  pmaWater->ma_fBuoyancyDensity = 500.0f;
  // 2 m³ of 400 kg over a density of 500.
  phu->SetMaterial(pmaWater.Get(), 400.0f);
  EXPECT_EQ(phu->GetMaterial(), pmaWater.Get());
  EXPECT_FLOAT_EQ(phu->hu_fBuoyancyAdjustment, 0.4f);
  // Without a resource the material stays.
  phu->SetMaterial(nullptr, 200.0f);
  EXPECT_EQ(phu->GetMaterial(), pmaWater.Get());
  EXPECT_FLOAT_EQ(phu->hu_fBuoyancyAdjustment, 0.2f);
  // A resource of another kind, not from a file, clears it; no material
  // counts a density of 10000.
  Ptr<CResource> presOther = new (mdTypeOf<CDummyResource>()) CDummyResource;
  phu->SetMaterial(presOther.Get(), 20000.0f);
  EXPECT_EQ(phu->GetMaterial(), nullptr);
  EXPECT_FLOAT_EQ(phu->hu_fBuoyancyAdjustment, 1.0f);
  // So does one of another kind that a file holds.
  phu->SetMaterial(pmaWater.Get(), 400.0f);
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  presOther->rs_prf = prf;
  presOther->rs_iID = 1;
  ASSERT_TRUE(presOther->IsInFile());
  phu->SetMaterial(presOther.Get(), 20000.0f);
  EXPECT_EQ(phu->GetMaterial(), nullptr);
  presOther->rs_prf = nullptr;
  presOther->rs_iID = -1;
  obDeleteObject(prf);
  // Shapes without volume float with the factor 1.
  for (PrimitiveType prt : {PRT_CONE, PRT_ELLIPSOID}) {
    phu->SetShape(CPrimitiveDesc(prt, 1, 2, 1));
    phu->SetMaterial(pmaWater.Get(), 400.0f);
    EXPECT_EQ(phu->hu_fBuoyancyAdjustment, 1.0f) << prt;
  }
  phu->SetShape(CPrimitiveDesc(PRT_BOX, 0, 0, 0));
  phu->SetMaterial(pmaWater.Get(), 400.0f);
  EXPECT_EQ(phu->hu_fBuoyancyAdjustment, 1.0f);
  obDeleteObject(phu);
}

TEST_F(PrimitiveHullTest, WalkingSupportKeepsItsWholeGridBoxButOnlyItsUpperLocalHalf) {
  // A capsule 1 wide and 4 high, lying along x (rotated about z by 90°).
  const Quaternion qLying = mthAxisAngleToQuaternion(0, 0, 1, 3.1415927f / 2.0f);
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_CAPSULE, 1, 4, 0),
                                             QuatVect(qLying, Vector3f(10, 0, 0)), FALSE);
  phu->hu_bWalkingSupport = TRUE;
  Box3f box;
  phu->GetLocalBox(box);
  EXPECT_EQ(box, Box3f(-0.5f, 0, -0.5f, 0.5f, 2, 0.5f));
  phu->GetAbsoluteBox(box);
  EXPECT_NEAR(box.x0, 8.0f, 1e-5f);
  EXPECT_NEAR(box.x1, 12.0f, 1e-5f);
  EXPECT_NEAR(box.y0, -0.5f, 1e-5f);
  EXPECT_NEAR(box.y1, 0.5f, 1e-5f);
  obDeleteObject(phu);
}

TEST_F(PrimitiveHullTest, ThinRayStartingInsideASphereHitsOnlyItsBackFace) {
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 5, 0), FALSE);
  Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  phu->SetMaterial(pma.Get(), 1.0f);
  CCollisionRayCaster crc = Ray(Vector3f(0, 5, 0), Vector3f(0, 0, -2));
  EXPECT_FALSE(phu->TestRay(crc));
  EXPECT_EQ(crc.rca_fHitDistance, 3e38f);
  EXPECT_FALSE(crc.rca_bHitBackface);

  crc.SetCheckBackfaces(TRUE);
  ASSERT_TRUE(phu->TestRay(crc));
  // Distances are in multiples of the direction: the exit lies 1 m away.
  EXPECT_FLOAT_EQ(crc.rca_fHitDistance, 0.5f);
  EXPECT_TRUE(crc.rca_bHitBackface);
  ExpectVector(crc.GetHitPoint(), Vector3f(0, 5, -1));
  ExpectVector(crc.crc_vHitNormal, Vector3f(0, 0, -1));
  EXPECT_EQ(crc.crc_psmHitMaterial, pma.Get());
  EXPECT_FALSE(crc.crc_bHitDoubleSided);
  obDeleteObject(phu);
}

TEST_F(PrimitiveHullTest, ThickSweptRayStartingInsideABoxHitsAtZero) {
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 2, 2, 2), Vector3f(0, 0, 0), FALSE);
  CCollisionRayCaster crc = Ray(Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0));
  crc.SetMinDistance(-1.0f);
  crc.crc_fTestRadius = 0.25f;
  crc.SetUseSweptSphere(TRUE);
  ASSERT_TRUE(phu->TestRay(crc));
  EXPECT_EQ(crc.rca_fHitDistance, 0.0f);
  EXPECT_FALSE(crc.rca_bHitBackface);
  // Without the swept sphere the grown box's entry lies behind the origin.
  CCollisionRayCaster crcPlain = Ray(Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0));
  crcPlain.SetMinDistance(-10.0f);
  crcPlain.crc_fTestRadius = 0.25f;
  ASSERT_TRUE(phu->TestRay(crcPlain));
  EXPECT_FLOAT_EQ(crcPlain.rca_fHitDistance, -1.75f);
  // The hit at 0 needs 0 beyond the min distance.
  CCollisionRayCaster crcFromZero = Ray(Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0));
  crcFromZero.crc_fTestRadius = 0.25f;
  crcFromZero.SetUseSweptSphere(TRUE);
  EXPECT_FALSE(phu->TestRay(crcFromZero));
  obDeleteObject(phu);
}

TEST_F(PrimitiveHullTest, WalkingSupportCapsuleIsHitOnlyInItsUpperHalf) {
  // Radius 0.5, height 4, centred at y = 10: the upper half runs 10..12.
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_CAPSULE, 1, 4, 0), Vector3f(0, 10, 0), FALSE);
  phu->hu_bWalkingSupport = TRUE;
  CCollisionRayCaster crcDown = Ray(Vector3f(0, 20, 0), Vector3f(0, -1, 0));
  ASSERT_TRUE(phu->TestRay(crcDown));
  EXPECT_FLOAT_EQ(crcDown.rca_fHitDistance, 8.0f);
  ExpectVector(crcDown.crc_vHitNormal, Vector3f(0, 1, 0));
  // A sideways ray through the lower half misses; through the upper half
  // it hits.
  CCollisionRayCaster crcLow = Ray(Vector3f(-5, 9, 0), Vector3f(1, 0, 0));
  EXPECT_FALSE(phu->TestRay(crcLow));
  CCollisionRayCaster crcHigh = Ray(Vector3f(-5, 11, 0), Vector3f(1, 0, 0));
  ASSERT_TRUE(phu->TestRay(crcHigh));
  EXPECT_FLOAT_EQ(crcHigh.rca_fHitDistance, 4.5f);
  // Upside down, the upper half follows the hull's own Y axis.
  phu->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(1, 0, 0, 3.1415927f), Vector3f(0, 10, 0)));
  CCollisionRayCaster crcTurned = Ray(Vector3f(-5, 9, 0), Vector3f(1, 0, 0));
  EXPECT_TRUE(phu->TestRay(crcTurned));
  obDeleteObject(phu);
}

TEST_F(PrimitiveHullTest, RotatedShapesReportWorldNormals) {
  // A box 2 x 4 x 6 turned 90° about y: its z faces now face x.
  const Quaternion q = mthAxisAngleToQuaternion(0, 1, 0, 3.1415927f / 2.0f);
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 2, 4, 6), QuatVect(q, Vector3f(0, 0, 0)), FALSE);
  CCollisionRayCaster crc = Ray(Vector3f(-10, 0, 0), Vector3f(1, 0, 0));
  ASSERT_TRUE(phu->TestRay(crc));
  EXPECT_NEAR(crc.rca_fHitDistance, 7.0f, 1e-5f);
  ExpectVector(crc.crc_vHitNormal, Vector3f(-1, 0, 0));
  // A thin ray meets an ellipsoid (radii 1, 4, 1) at its surface, with its
  // curved normal; turned 90° about z it lies along x.
  CPrimitiveHull *phuE = phytNewPrimitiveHull(CPrimitiveDesc(PRT_ELLIPSOID, 2, 8, 2), Vector3f(0, 0, 0), FALSE);
  CCollisionRayCaster crcE = Ray(Vector3f(0, 10, 0), Vector3f(0, -1, 0));
  ASSERT_TRUE(phuE->TestRay(crcE));
  EXPECT_NEAR(crcE.rca_fHitDistance, 6.0f, 1e-5f);
  ExpectVector(crcE.crc_vHitNormal, Vector3f(0, 1, 0));
  CCollisionRayCaster crcBeside = Ray(Vector3f(1.01f, 10, 0), Vector3f(0, -1, 0));
  EXPECT_FALSE(phuE->TestRay(crcBeside));
  const Quaternion qLying = mthAxisAngleToQuaternion(0, 0, 1, 3.1415927f / 2.0f);
  CPrimitiveHull *phuLying =
    phytNewPrimitiveHull(CPrimitiveDesc(PRT_ELLIPSOID, 2, 8, 2), QuatVect(qLying, Vector3f(0, 0, 0)), FALSE);
  CCollisionRayCaster crcSide = Ray(Vector3f(10, 0, 0), Vector3f(-1, 0, 0));
  ASSERT_TRUE(phuLying->TestRay(crcSide));
  EXPECT_NEAR(crcSide.rca_fHitDistance, 6.0f, 1e-4f);
  ExpectVector(crcSide.crc_vHitNormal, Vector3f(1, 0, 0), 1e-4f);
  CCollisionRayCaster crcAbove = Ray(Vector3f(0, 10, 0), Vector3f(0, -1, 0));
  ASSERT_TRUE(phuLying->TestRay(crcAbove));
  EXPECT_NEAR(crcAbove.rca_fHitDistance, 9.0f, 1e-4f);
  obDeleteObject(phuLying);
  obDeleteObject(phu);
  obDeleteObject(phuE);
}
