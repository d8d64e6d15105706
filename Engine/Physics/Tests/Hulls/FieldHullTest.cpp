// Fluid, wind, force-field and dummy hulls: where the grid keeps them, what
// rays see of them, and their constructed values.
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Game/Environment/Wind/WindTypes.h"
#include <cmath>

namespace {

// Places field hulls in a test world and checks them along two paths: directly, through their
// boxes, wind and TestRay(), and through the world, where Activate() comes first and the grid
// query or CastRay() has to find them. Place() builds a hull without activating it, so hull data
// such as boxes and wind types can be set before the grid takes the hull in. The fixture also owns
// the one wind type a test may create, which has to outlive the hulls that point to it.
class FieldHullTest : public PrimitiveWorldFixture {
protected:
  CWindType *m_pwt = nullptr;

  // The wind type goes last, so a hull still present during the base teardown keeps a valid
  // wh_pwtWind. It is deleted by its own data type, because m_pwt may point to a derived type such
  // as CWindPoint.
  void TearDown() override {
    PrimitiveWorldFixture::TearDown();
    if (m_pwt != nullptr) mdDeleteObject(m_pwt->mdGetDataType(), m_pwt);
  }
  // The hull is placed but not activated. Tests that query the grid or call CastRay() activate it
  // themselves; those that call TestRay() need not.
  template<class T> T *Place(const QuatVect &qv) {
    T *phu = new (mdTypeOf<T>()) T;
    phu->SetAbsolutePlacement(qv);
    return phu;
  }
  template<class T> T *Place(const Vector3f &v) { return Place<T>(QuatVect(Quaternion::Identity(), v)); }
  // Whether the grid lists the hull among those near a box.
  BOOL FoundNear(const CHull *phu, const Box3f &box) {
    CDynamicContainer<CHull> chu;
    GetCollisionHullsNearBox(m_pcd->cd_pcgCollisionGrid, nullptr, chu, box);
    for (INDEX i = 0; i < chu.Count(); i++) {
      if (chu[i] == phu) return TRUE;
    }
    return FALSE;
  }
  // A cube with half side f: a point at x = 10 with f = 0.5 spans 9.5 to 10.5.
  static Box3f Around(const Vector3f &v, FLOAT f) { return Box3f(v - Vector3f(f, f, f), v + Vector3f(f, f, f)); }
};

void ExpectFieldVector(const Vector3f &vExpected, const Vector3f &v, FLOAT fTolerance = 1e-5f) {
  EXPECT_NEAR(vExpected.x, v.x, fTolerance);
  EXPECT_NEAR(vExpected.y, v.y, fTolerance);
  EXPECT_NEAR(vExpected.z, v.z, fTolerance);
}

TEST_F(FieldHullTest, NewHullsHaveTheirDefaults) {
  CForceFieldHull *phuField = Place<CForceFieldHull>(Vector3f(0, 0, 0));
  EXPECT_EQ(1.0f, phuField->hu_fForce);
  EXPECT_EQ(5.0f, phuField->hu_fVelocity);
  ExpectFieldVector(Vector3f(0, 0, -1), phuField->hu_vDirection);
  EXPECT_EQ(0.0f, phuField->hu_fDampingFactor);
  CFluidHull *phuFluid = Place<CFluidHull>(Vector3f(0, 0, 0));
  EXPECT_EQ(nullptr, phuFluid->hu_pmaMaterial.Get());
  EXPECT_EQ(1000.0f, phuFluid->GetDensity());
  CWindHull *phuWind = Place<CWindHull>(Vector3f(0, 0, 0));
  EXPECT_EQ(nullptr, phuWind->wh_pwtWind);
  EXPECT_EQ(-1, phuWind->hu_iPartIndex);
  // The casts give the braced list one common element type, without which the loop would not
  // compile.
  for (CHull *phu : {(CHull *)phuField, (CHull *)phuFluid, (CHull *)phuWind}) phu->DeleteSubtree();
}

TEST_F(FieldHullTest, RaysStopAtAFluidsSurfaceOnlyWhenCastersAskForFluids) {
  // A pool whose surface is the hull's y = 0, the hull placed at y = 2.
  CFluidHull *phu = Place<CFluidHull>(Vector3f(0, 2, 0));
  // The local top y = 0 lies at world y = 2, so the ray starting at y = 12 meets it after 10
  // units.
  phu->hu_boxFluid = Box3f(Vector3f(-5, -4, -5), Vector3f(5, 0, 5));
  phu->Activate();
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(1, 12, 1), Vector3f(0, -1, 0));
  crc.SetMaxDistance(100.0f);
  EXPECT_FALSE(crc.CastRay());

  // The ray and its maximum distance are set again after the reset; apart from crc_bTestFluids the
  // cast is the same as the one that missed.
  crc.Reset();
  crc.crc_bTestFluids = TRUE;
  crc.SetRay(Vector3f(1, 12, 1), Vector3f(0, -1, 0));
  crc.SetMaxDistance(100.0f);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(phu, crc.GetHitObject());
  EXPECT_NEAR(10.0f, crc.GetHitDistance(), 1e-4f);
  ExpectFieldVector(Vector3f(0, 1, 0), crc.GetHitNormal());
  EXPECT_EQ(nullptr, crc.GetHitMaterial());
}

TEST_F(FieldHullTest, AFluidRayTestTakesOnlyEntriesInsideTheWindow) {
  // A turned pool: the hull's x axis along the world's -z.
  const Quaternion q(0, std::sin(0.785398f), 0, std::cos(0.785398f));
  CFluidHull *phu = Place<CFluidHull>(QuatVect(q, Vector3f(0, 0, 0)));
  // Local x from 0 to 4 becomes world z from 0 down to -4. The ray from z = -10 therefore enters
  // at z = -4, after 6 units, and the normal is the hull's local +x turned to -z.
  phu->hu_boxFluid = Box3f(Vector3f(0, -1, -1), Vector3f(4, 1, 1));
  CCollisionRayCaster crc;
  crc.crc_bTestFluids = TRUE;
  crc.SetRay(Vector3f(0, 0, -10), Vector3f(0, 0, 1));
  crc.SetMaxDistance(100.0f);
  ASSERT_TRUE(phu->TestRay(crc));
  EXPECT_NEAR(6.0f, crc.GetHitDistance(), 1e-4f);
  ExpectFieldVector(Vector3f(0, 0, -1), crc.GetHitNormal());
  // The same entry again is not nearer; one before the min is not taken.
  EXPECT_FALSE(phu->TestRay(crc));
  // The hit had shortened the maximum distance to 6, so it is opened again to leave the minimum as
  // the one limit under test. With 6.5 the entry at 6 is too near, and the exit at z = 0, 10 units
  // away, does not count as a hit either.
  crc.SetMaxDistance(100.0f);
  crc.SetMinDistance(6.5f);
  EXPECT_FALSE(phu->TestRay(crc));
}

TEST_F(FieldHullTest, AThickRayMeetsAFluidBoxWhereItLies) {
  // The box lies off the hull's origin; a thick ray grows it by its radius
  // around the box's own centre.
  CFluidHull *phu = Place<CFluidHull>(Vector3f(0, 0, 0));
  // The radius of 0.5 lifts the top from y = 0 to 0.5, so the ray from y = 10 hits after 9.5.
  // Grown, the box spans x from 9.5 to 12.5, which leaves the second ray at x = 0 clear of it.
  phu->hu_boxFluid = Box3f(Vector3f(10, -2, -1), Vector3f(12, 0, 1));
  CCollisionRayCaster crc;
  crc.crc_bTestFluids = TRUE;
  crc.crc_fTestRadius = 0.5f;
  crc.SetRay(Vector3f(11, 10, 0), Vector3f(0, -1, 0));
  crc.SetMaxDistance(100.0f);
  ASSERT_TRUE(phu->TestRay(crc));
  EXPECT_NEAR(9.5f, crc.GetHitDistance(), 1e-4f);
  ExpectFieldVector(Vector3f(0, 1, 0), crc.GetHitNormal());
  // Near the hull's origin there is nothing to hit.
  crc.SetRay(Vector3f(0, 10, 0), Vector3f(0, -1, 0));
  crc.SetMaxDistance(100.0f);
  EXPECT_FALSE(phu->TestRay(crc));
}

// With no wind type, both the absolute and the local box are the fixed cube from -1 to 1, and the
// placement has no part in either.
TEST_F(FieldHullTest, AWindHullWithoutWindTypeSitsAroundTheOriginWhereverItIsPlaced) {
  CWindHull *phu = Place<CWindHull>(Vector3f(100, 20, -60));
  phu->Activate();
  Box3f box;
  phu->GetAbsoluteBox(box);
  ExpectFieldVector(Vector3f(-1, -1, -1), box.Min());
  ExpectFieldVector(Vector3f(1, 1, 1), box.Max());
  phu->GetLocalBox(box);
  ExpectFieldVector(Vector3f(-1, -1, -1), box.Min());
  // The grid holds it in the cells of that box.
  EXPECT_TRUE(FoundNear(phu, Around(Vector3f(0.5f, 0, -0.5f), 0.1f)));
  // A query around the placement itself comes back without the hull, since the grid goes by the
  // box.
  EXPECT_FALSE(FoundNear(phu, Around(Vector3f(100, 20, -60), 1.0f)));
  ExpectFieldVector(Vector3f(0, 0, 0), phu->GetWindAt(Vector3f(0, 0, 0)));
  // Rays pass through winds.
  CCollisionRayCaster crc;
  // The ray is aimed down through the middle of that cube, so it does not pass beside the hull.
  crc.SetRay(Vector3f(0, 10, 0), Vector3f(0, -1, 0));
  EXPECT_FALSE(crc.CastRay());
}

TEST_F(FieldHullTest, AWindHullTakesItsWindTypesBoxAndWind) {
  CWindPoint *pwp = new (mdTypeOf<CWindPoint>()) CWindPoint;
  // Stored at once, so that TearDown() deletes the wind type even if a check fails.
  m_pwt = pwp;
  pwp->wp_fRadius = 2.0f;
  pwp->wt_fWindSpeed = 8.0f;
  CWindHull *phu = Place<CWindHull>(Vector3f(10, 0, 0));
  // Set before Activate(), so the box is already the wind's when the hull enters the grid: radius
  // 2 around x = 10 gives 8 to 12.
  phu->wh_pwtWind = pwp;
  phu->Activate();
  Box3f box;
  phu->GetAbsoluteBox(box);
  ExpectFieldVector(Vector3f(8, -2, -2), box.Min());
  ExpectFieldVector(Vector3f(12, 2, 2), box.Max());
  EXPECT_TRUE(FoundNear(phu, Around(Vector3f(10, 0, 0), 0.5f)));
  EXPECT_FALSE(FoundNear(phu, Around(Vector3f(0, 0, 0), 0.5f)));
  // One unit from the centre the full speed of 8 blows along +x; the next point, three units away,
  // is outside the radius of 2 and gets no wind.
  ExpectFieldVector(Vector3f(8, 0, 0), phu->GetWindAt(Vector3f(11, 0, 0)));
  ExpectFieldVector(Vector3f(0, 0, 0), phu->GetWindAt(Vector3f(13, 0, 0)));
}

TEST_F(FieldHullTest, AForceFieldsBoxFollowsItsPlacementAndRaysPassIt) {
  const Quaternion q(0, std::sin(0.785398f), 0, std::cos(0.785398f));   // 90 degrees about Y
  CForceFieldHull *phu = Place<CForceFieldHull>(QuatVect(q, Vector3f(0, 5, 0)));
  // The quarter turn sends local x (0 to 4) to world z (0 to -4) and local z to world x; y is just
  // raised by 5, giving 5 to 7.
  phu->hu_boxField = Box3f(Vector3f(0, 0, -1), Vector3f(4, 2, 1));
  phu->Activate();
  Box3f box;
  phu->GetAbsoluteBox(box);
  ExpectFieldVector(Vector3f(-1, 5, -4), box.Min(), 1e-4f);
  ExpectFieldVector(Vector3f(1, 7, 0), box.Max(), 1e-4f);
  CCollisionRayCaster crc;
  crc.crc_bTestFluids = TRUE;
  // This ray runs through the field's box at x = 0, z = -2, and asking for fluids does not make a
  // force field count as one.
  crc.SetRay(Vector3f(0, 10, -2), Vector3f(0, -1, 0));
  EXPECT_FALSE(crc.CastRay());
}

// The absolute box is fixed from 0 to 1 on each axis, so the grid keeps the hull there although it
// is placed at (50, 3, 50).
TEST_F(FieldHullTest, ADummyHullIsFoundOnlyNearTheOrigin) {
  CDummyHull *phu = Place<CDummyHull>(Vector3f(50, 3, 50));
  phu->Activate();
  Box3f box;
  phu->GetAbsoluteBox(box);
  ExpectFieldVector(Vector3f(0, 0, 0), box.Min());
  ExpectFieldVector(Vector3f(1, 1, 1), box.Max());
  EXPECT_TRUE(FoundNear(phu, Around(Vector3f(0.5f, 0.5f, 0.5f), 0.1f)));
  EXPECT_FALSE(FoundNear(phu, Around(Vector3f(50, 3, 50), 2.0f)));
}

// TestRay() does use the placement, unlike the box: from z = 40 towards the hull at z = 50 the hit
// comes half a unit early, at 9.5. A radius of 2 must give the same distance; growing the target
// by it would give 7.5.
TEST_F(FieldHullTest, ARayThroughADummyHullHitsHalfAUnitBeforeItThinEvenWhenThick) {
  CDummyHull *phu = Place<CDummyHull>(Vector3f(50, 3, 50));
  for (FLOAT fRadius : {0.0f, 2.0f}) {
    CCollisionRayCaster crc;
    crc.crc_fTestRadius = fRadius;
    crc.crc_bHitDoubleSided = TRUE;
    crc.rca_bHitBackface = TRUE;
    // A material is put in beforehand, so the null expected below shows that the hit overwrites
    // it.
    crc.crc_psmHitMaterial = phyGetDefaultMaterial();
    crc.SetRay(Vector3f(50, 3, 40), Vector3f(0, 0, 1));
    crc.SetMaxDistance(100.0f);
    ASSERT_TRUE(phu->TestRay(crc)) << fRadius;
    EXPECT_NEAR(9.5f, crc.GetHitDistance(), 1e-4f) << fRadius;
    ExpectFieldVector(Vector3f(0, 0, -1), crc.GetHitNormal());
    EXPECT_EQ(nullptr, crc.GetHitMaterial());
    // The double-sided and backface flags are left as they were.
    EXPECT_TRUE(crc.crc_bHitDoubleSided);
    EXPECT_TRUE(crc.rca_bHitBackface);
  }
  // A ray passing beside it within a thick radius misses it.
  CCollisionRayCaster crc;
  // The ray passes 1 unit beside the centre: outside the half unit, but well within the radius of
  // 2.
  crc.crc_fTestRadius = 2.0f;
  crc.SetRay(Vector3f(51, 3, 40), Vector3f(0, 0, 1));
  crc.SetMaxDistance(100.0f);
  EXPECT_FALSE(phu->TestRay(crc));
  phu->DeleteSubtree();
}

TEST_F(FieldHullTest, ACastRayFindsADummyHullAtTheOrigin) {
  // Placed in the middle of the fixed 0 to 1 box, so the grid cells and the place where TestRay()
  // hits coincide. The surface is at y = 1, which is 9.5 below the ray's start at 10.5.
  CDummyHull *phu = Place<CDummyHull>(Vector3f(0.5f, 0.5f, 0.5f));
  phu->Activate();
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(0.5f, 10.5f, 0.5f), Vector3f(0, -1, 0));
  crc.SetMaxDistance(100.0f);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(phu, crc.GetHitObject());
  EXPECT_NEAR(9.5f, crc.GetHitDistance(), 1e-4f);
}

}  // namespace
