// Line-of-sight requests between points and entities in a world of sphere
// hulls: what each test stores, when the target counts as seen, whom the
// outcome is told, the categories a request casts with, recasts, the
// shooting character's eye-to-muzzle check, and the record's reflection.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Physics/Tests/Support/LosTestEntity.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// A character whose eyes and muzzle are apart.
class CLosTestPuppet : public CPuppetEntity {
public:
  Vector3f ltp_vEyes, ltp_vMuzzle;
  // Only LRP_SHOOT starts at the muzzle; any other purpose gets the eyes. Neither placement is
  // turned.
  QuatVect GetLOSPlacement(LOSRequestPurpose lrp) override {
    return QuatVect(Quaternion::Identity(), lrp == LRP_SHOOT ? ltp_vMuzzle : ltp_vEyes);
  }
};

// Compares by component with a small tolerance, for points and directions that come out of ray
// arithmetic.
void ExpectNearPoint(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
}

}  // namespace

// Tests place entities and sphere hulls separately: an entity says where it looks from, while a
// hull is what rays hit, tied to the entity by its owner pointer alone. Moving one does not move
// the other. Entities are kept in m_apen for clean-up, and hulls are found again through the
// world's collision domain.
class LOSRequestTest : public PhysicsFixture {
protected:
  std::vector<CBaseEntity *> m_apen;

  void TearDown() override {
    // Hulls go first, so none is left naming a deleted owner. Deleting a subtree may remove
    // several at once, so the count is read afresh on each round. The base class comes last
    // because the world is still needed here.
    CCollisionDomain *pcd = m_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    for (CBaseEntity *pen : m_apen) {
      if (pen != nullptr) pen->Delete();
    }
    m_apen.clear();
    PhysicsFixture::TearDown();
  }
  CLosTestEntity *NewEntity(const Vector3f &vAt) {
    CLosTestEntity *pen = new (mdTypeOf<CLosTestEntity>()) CLosTestEntity;
    pen->lte_vAt = vAt;
    m_apen.push_back(pen);
    return pen;
  }
  void DeleteEntity(CBaseEntity *pen) {
    // The slot is set to null instead of being erased, so TearDown skips it and does not delete
    // the entity a second time.
    for (CBaseEntity *&penKept : m_apen) {
      if (penKept == pen) penKept = nullptr;
    }
    pen->Delete();
  }
  // A sphere hull at the point, owned by the entity (none: no owner).
  CPrimitiveHull *Sphere(const Vector3f &vAt, FLOAT fRadius, CEntity *penOwner) {
    // The primitive is described by its diameter, hence twice the radius.
    CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2 * fRadius, 0, 0), vAt);
    phu->as_penOwner = penOwner;
    return phu;
  }
};

TEST_F(LOSRequestTest, ANewRequestHasTheDefaultsAndResetKeepsTimeBackfaceAndAvatar) {
  CLOSRequest lrq;
  EXPECT_EQ(lrq.lrq_tmRequestTime.value, 0);
  EXPECT_TRUE(lrq.lrq_henFromEntity.IsNull() && lrq.lrq_henToEntity.IsNull());
  EXPECT_TRUE(lrq.lrq_henToNotify.IsNull() && lrq.lrq_henHitEntity.IsNull());
  EXPECT_TRUE(lrq.lrq_phlHitHull.IsNull() && lrq.lrq_hmechAvatar.IsNull());
  EXPECT_EQ(lrq.lrq_lrpRequestPurpose, LRP_INVALID);
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_INVALID);
  EXPECT_EQ(lrq.lrq_vHitNormal, Vector3f(0, 1, 0));
  EXPECT_EQ(lrq.lrq_vHitPoint, Vector3f(0, 0, 0));
  EXPECT_EQ(lrq.lrq_vDirection, Vector3f(0, 0, 0));
  EXPECT_TRUE(lrq.lrq_bSkipLastOnContinue);
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen || lrq.lrq_bCheckBackfaces || lrq.lrq_bUseSweptSphere);
  EXPECT_EQ(lrq.lrq_fHitDistance, 0.0f);
  EXPECT_TRUE(lrq.lrq_idCategory.IsEmpty() && lrq.lrq_idThickCategory.IsEmpty());
  EXPECT_EQ(lrq.lrq_psmHitMaterial.Get(), nullptr);

  CLosTestEntity *pen = NewEntity(Vector3f(0, 0, 0));
  // Not registered with the fixture, so the test deletes it itself at the end.
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  // This cast gives the request a type, a category and a time, so the checks after Reset have
  // something to tell apart from the defaults.
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, 5), IDENT("solid"), IDENT());
  lrq.lrq_bHitBackface = TRUE;
  lrq.lrq_hmechAvatar = pmch;
  lrq.lrq_henToNotify = pen;
  lrq.lrq_bSkipLastOnContinue = FALSE;
  lrq.lrq_fRayRadius = 0.5f;
  const Time tm = lrq.lrq_tmRequestTime;
  lrq.Reset();
  EXPECT_EQ(lrq.lrq_tmRequestTime, tm);
  EXPECT_TRUE(lrq.lrq_bHitBackface);
  EXPECT_EQ(lrq.lrq_hmechAvatar.Get(), pmch);
  EXPECT_TRUE(lrq.lrq_henToNotify.IsNull());
  EXPECT_TRUE(lrq.lrq_bSkipLastOnContinue);
  EXPECT_EQ(lrq.lrq_fRayRadius, 0.0f);
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_INVALID);
  EXPECT_TRUE(lrq.lrq_idCategory.IsEmpty());
  // The avatar's hulls are skipped.
  CPrimitiveHull *phu = Sphere(Vector3f(0, 0, -3), 1.0f, nullptr);
  // The sphere spans z = -2 to -4, across the ray to z = -5. With its mechanism named as the
  // avatar the line is clear; without, the same ray hits it.
  phu->hu_pmchMechanism = pmch;
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -5), IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  lrq.lrq_hmechAvatar = nullptr;
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -5), IDENT(), IDENT());
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phu);
  // The hull stays in the world until TearDown, so its link to the mechanism is cut before the
  // mechanism is deleted.
  phu->hu_pmchMechanism = nullptr;
  delete pmch;
}

TEST_F(LOSRequestTest, PointsWithNothingBetweenAreSeenAtTheirDistance) {
  // A fixed clock lets the request's time stamp be compared exactly.
  SetTime(123.5, 0.05f);
  Sphere(Vector3f(0, 10, 0), 1.0f, nullptr);  // beside the ray
  CLOSRequest lrq;
  // The offset is (3, 4, 0), so the length is 5 and the unit direction (0.6, 0.8, 0).
  const Vector3f vFrom(1, 2, 3), vTo(4, 6, 3);
  lrq.TestPoints(vFrom, vTo, IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_POINT_TO_POINT);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 5.0f);
  ExpectNearPoint(lrq.lrq_vHitPoint, vTo);
  ExpectNearPoint(lrq.lrq_vDirection, Vector3f(0.6f, 0.8f, 0));
  EXPECT_EQ(lrq.lrq_vFromPoint, vFrom);
  EXPECT_EQ(lrq.lrq_vToPoint, vTo);
  EXPECT_TRUE(lrq.lrq_phlHitHull.IsNull() && lrq.lrq_henHitEntity.IsNull());
  EXPECT_EQ(lrq.lrq_tmRequestTime, simSecondsToTime(123.5));

  // Along a direction (not normalised by the caller) as far as the distance.
  lrq.TestAlongDirection(Vector3f(0, 0, 0), Vector3f(0, 0, -2), IDENT(), IDENT(), 7.0f);
  // The direction has length 2 but the distance counts in world units: the end lies at z = -7, not
  // at -14.
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_POINT_DIRECTIONAL);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 7.0f);
  ExpectNearPoint(lrq.lrq_vHitPoint, Vector3f(0, 0, -7));
}

TEST_F(LOSRequestTest, TheFirstHullHitDecidesAndNamesItsOwner) {
  CLosTestEntity *penFrom = NewEntity(Vector3f(0, 0, 0));
  CLosTestEntity *penTo = NewEntity(Vector3f(20, 0, 0));
  CLosTestEntity *penObstacle = NewEntity(Vector3f(10, 0, 0));
  // The looking entity's own hull around its eyes is skipped.
  Sphere(penFrom->lte_vAt, 1.0f, penFrom);
  // Spheres of radius 1 at x = 10 and x = 20 put the near surfaces at 9 and 19, which are the hit
  // distances expected below.
  CPrimitiveHull *phuTo = Sphere(penTo->lte_vAt, 1.0f, penTo);
  CPrimitiveHull *phuObstacle = Sphere(penObstacle->lte_vAt, 1.0f, penObstacle);

  CLOSRequest lrq;
  lrq.TestEntities(penFrom, penTo, LRP_LOOK, IDENT(), IDENT());
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_ENTITY_TO_ENTITY);
  EXPECT_EQ(lrq.lrq_lrpRequestPurpose, LRP_LOOK);
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penObstacle);
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuObstacle);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 9.0f);
  ExpectNearPoint(lrq.lrq_vHitPoint, Vector3f(9, 0, 0));
  ExpectNearPoint(lrq.lrq_vHitNormal, Vector3f(-1, 0, 0));

  // Past the obstacle the target's own hull is hit: seen.
  lrq.Recast();
  // Recast keeps the target and goes on past the last hull hit, which it skips because
  // lrq_bSkipLastOnContinue is TRUE by default.
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penTo);
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuTo);

  // With the obstacle out of the way the target's hull is hit first.
  phuObstacle->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 5, 0)));
  // Five units up, the obstacle's sphere of radius 1 is well off the ray.
  lrq.TestEntities(penFrom, penTo, LRP_LOOK, IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penTo);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 19.0f);

  // Other kinds of test are seen only when nothing is hit: the target's own
  // hull blocks them.
  lrq.TestPoints(penFrom->lte_vAt, penTo->lte_vAt, IDENT(), IDENT());
  // TestPoints leaves the target of the earlier entity test in place. The hull hit belongs to that
  // very entity and still does not count as seen, because the request type decides.
  EXPECT_EQ(lrq.lrq_henToEntity.Get(), penTo);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penTo);
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);
  // The reach of 50 goes well past the target's surface at 19, so the hull is hit and not merely
  // out of range.
  lrq.TestEntityAlongDirection(penFrom, Vector3f(1, 0, 0), LRP_LOOK, IDENT(), IDENT(), 50.0f);
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_ENTITY_DIRECTIONAL);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penTo);
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);
  // A hull without an owner entity names none.
  CPrimitiveHull *phuLoose = Sphere(Vector3f(5, 0, 0), 1.0f, nullptr);
  // The loose hull's near surface is at x = 4, in front of the target. The hit entity must be
  // cleared here, since the previous test left the target in it.
  lrq.TestEntities(penFrom, penTo, LRP_LOOK, IDENT(), IDENT());
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuLoose);
  EXPECT_TRUE(lrq.lrq_henHitEntity.IsNull());
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);
}

TEST_F(LOSRequestTest, EntityTestsWithGoneEntitiesStoreTheirArgumentsAndCastNothing) {
  CLosTestEntity *penFrom = NewEntity(Vector3f(0, 0, 0));
  CLosTestEntity *penTo = NewEntity(Vector3f(0, 0, -10));
  Sphere(Vector3f(0, 0, -5), 1.0f, nullptr);
  CLOSRequest lrq;
  // A real cast first, blocked at distance 5 - 1 = 4. That 4 is the mark by which the later calls
  // show that they cast nothing.
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -10), IDENT(), IDENT());
  ASSERT_FALSE(lrq.lrq_bIsEntitySeen);
  // The handle is taken while the entity still exists; afterwards it can be passed on and
  // compared, which the bare pointer could not safely be.
  const Handle<CBaseEntity> henFrom(penFrom);
  DeleteEntity(penFrom);
  // The clock is moved before each group of calls, so the stamp shows which of them recorded a new
  // request.
  SetTime(200.0, 0.05f);

  lrq.TestEntityAlongDirection(henFrom, Vector3f(1, 0, 0), LRP_SHOOT, IDENT("solid"), IDENT(), 9.0f);
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_ENTITY_DIRECTIONAL);
  EXPECT_EQ(lrq.lrq_henFromEntity, henFrom);
  EXPECT_EQ(lrq.lrq_lrpRequestPurpose, LRP_SHOOT);
  EXPECT_EQ(lrq.lrq_vDirection, Vector3f(1, 0, 0));
  EXPECT_EQ(lrq.lrq_idCategory, IDENT("solid"));
  EXPECT_EQ(lrq.lrq_tmRequestTime, simSecondsToTime(200.0));
  // The results of the earlier cast stay.
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 4.0f);
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);

  SetTime(300.0, 0.05f);
  // With the entity gone, this call stores the end point and nothing else: time, category and
  // purpose are still those of the call before, although the clock now reads 300.
  lrq.TestFromEntityToPoint(henFrom, Vector3f(7, 7, 7), LRP_LOOK, IDENT("other"), IDENT());
  EXPECT_EQ(lrq.lrq_vToPoint, Vector3f(7, 7, 7));
  EXPECT_EQ(lrq.lrq_tmRequestTime, simSecondsToTime(200.0));
  EXPECT_EQ(lrq.lrq_idCategory, IDENT("solid"));
  EXPECT_EQ(lrq.lrq_lrpRequestPurpose, LRP_SHOOT);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 4.0f);

  // One missing end is enough to prevent the cast, even though the target exists. Unlike the call
  // above, this one does record its arguments and the time.
  lrq.TestEntities(henFrom, penTo, LRP_LOOK, IDENT(), IDENT());
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_ENTITY_TO_ENTITY);
  EXPECT_EQ(lrq.lrq_henToEntity.Get(), penTo);
  EXPECT_EQ(lrq.lrq_tmRequestTime, simSecondsToTime(300.0));
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 4.0f);
}

TEST_F(LOSRequestTest, FromAnEntityToAPointKeepsTheTypeAndSkipsOnlyANamedEntity) {
  CLosTestEntity *pen = NewEntity(Vector3f(0, 0, 0));
  CPrimitiveHull *phuOwn = Sphere(pen->lte_vAt, 1.0f, pen);
  CLOSRequest lrq;
  // Gives the request a type that the next call would have to overwrite, and casts upwards from y
  // = 50, far from the hull.
  lrq.TestAlongDirection(Vector3f(0, 50, 0), Vector3f(0, 1, 0), IDENT(), IDENT(), 1.0f);
  // The entity is not stored: its own hull is hit from inside its back.
  lrq.lrq_bCheckBackfaces = TRUE;
  // The ray starts at the centre of the entity's own sphere, so the first surface it meets is the
  // inside of the shell, one radius away. Without back faces that surface would not count.
  lrq.TestFromEntityToPoint(pen, Vector3f(10, 0, 0), LRP_LOOK, IDENT(), IDENT());
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_POINT_DIRECTIONAL);
  EXPECT_TRUE(lrq.lrq_henFromEntity.IsNull());
  EXPECT_EQ(lrq.lrq_lrpRequestPurpose, LRP_INVALID);
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuOwn);
  EXPECT_TRUE(lrq.lrq_bHitBackface);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 1.0f);
  // Named as the looking entity, its hulls are skipped.
  lrq.lrq_henFromEntity = pen;
  // The field is set by hand because this call does not store the entity it is given. The ray then
  // runs the full 10 units, and the back-face mark of the previous hit must be gone.
  lrq.TestFromEntityToPoint(pen, Vector3f(10, 0, 0), LRP_LOOK, IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_FALSE(lrq.lrq_bHitBackface);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 10.0f);
}

TEST_F(LOSRequestTest, TheEntityToNotifyIsToldEachOutcome) {
  CLosTestEntity *penListener = NewEntity(Vector3f(0, 0, 0));
  CLosTestEntity *penTo = NewEntity(Vector3f(0, 0, -10));
  Sphere(penTo->lte_vAt, 1.0f, penTo);
  CLOSRequest lrq;
  lrq.lrq_henToNotify = penListener;
  // The target's hull is hit, and an entity test counts that as seen. The next call meets the same
  // hull as a plain point test and is blocked; the third runs beside it at x = 5.
  lrq.TestEntities(penListener, penTo, LRP_LOOK, IDENT(), IDENT());
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -20), IDENT(), IDENT());
  lrq.TestPoints(Vector3f(5, 0, 0), Vector3f(5, 0, -20), IDENT(), IDENT());
  const std::vector<std::string> astrExpected = {"clear 1", "blocked 0", "clear 1"};
  // Compared while the listener still exists, since the record lives in it.
  EXPECT_EQ(penListener->lte_astrTold, astrExpected);
  // A gone listener is told nothing.
  DeleteEntity(penListener);
  // The request still names the deleted entity, so this checks that the handle is resolved before
  // anyone is told.
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -20), IDENT(), IDENT());
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);
}

TEST_F(LOSRequestTest, EmptyCategoriesCastAsBullet) {
  // Bullets fly through glass; a category of its own stops at it.
  const CCollisionCategory caBullet("bullet"), caGlass("lostest_glass"), caProbe("lostest_probe");
  // Only bullet against glass is set to ignore. The probe category gets no such relation, so it
  // stops at the same hull.
  CCollisionCategory::SetRelation(caBullet, caGlass, HCF_IGNORE);
  CPrimitiveHull *phuGlass = Sphere(Vector3f(0, 0, -5), 1.0f, nullptr);
  phuGlass->SetCollisionType(caGlass);
  CLOSRequest lrq;
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -10), IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  // The caster keeps its settings after the cast, which lets the test see what the names were
  // turned into.
  EXPECT_EQ(lrq.lrq_crcCaster.crc_caCategory, caBullet);
  EXPECT_EQ(lrq.lrq_crcCaster.crc_caThickCategory, caBullet);
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -10), IDENT("lostest_probe"), IDENT());
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuGlass);
  // The two names fall back separately: a thin category of its own leaves the empty thick one as
  // bullet.
  EXPECT_EQ(lrq.lrq_crcCaster.crc_caCategory, caProbe);
  EXPECT_EQ(lrq.lrq_crcCaster.crc_caThickCategory, caBullet);
  // Thick, both empty: the glass is tested as a bullet and passed.
  lrq.lrq_fRayRadius = 0.25f;
  // The ray radius is handed to the caster, and its minimum distance becomes the negative of it,
  // here -0.25.
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -10), IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_crcCaster.crc_caThickCategory, caBullet);
  EXPECT_EQ(lrq.lrq_crcCaster.rca_fRadius, 0.25f);
  EXPECT_EQ(lrq.lrq_crcCaster.rca_fMinDistance, -0.25f);
  // A thick category of its own meets the glass with the ray's radius.
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -10), IDENT(), IDENT("lostest_probe"));
  // The glass begins at distance 4, and a ray of radius 0.25 touches it at 3.75. The thin category
  // is still bullet, which ignores glass, so the hit can come from the thick one alone.
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuGlass);
  EXPECT_NEAR(lrq.lrq_fHitDistance, 3.75f, 1e-4f);
  EXPECT_EQ(lrq.lrq_crcCaster.crc_caCategory, caBullet);
  // With a swept sphere the minimum distance is no longer the negative radius but a value just
  // below zero.
  lrq.lrq_bUseSweptSphere = TRUE;
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -10), IDENT(), IDENT("lostest_probe"));
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuGlass);
  EXPECT_EQ(lrq.lrq_crcCaster.rca_fMinDistance, -1.2e-7f);
  EXPECT_TRUE(lrq.lrq_crcCaster.rca_bUseSweptSphere);
}

TEST_F(LOSRequestTest, AThickRayMeetsWhatItOverlapsAtTheStartAtDistanceZero) {
  // The ray's sphere starts 0.2 deep in the hull's sphere.
  CPrimitiveHull *phu = Sphere(Vector3f(0, 0, 0), 1.0f, nullptr);
  // The radii add up to 1.5 and the centres are 1.3 apart, hence the overlap of 0.2. The hit is
  // reported at the starting point itself, with a distance of exactly zero and not a negative one.
  CLOSRequest lrq;
  lrq.lrq_fRayRadius = 0.5f;
  lrq.TestPoints(Vector3f(0, 0, -1.3f), Vector3f(0, 0, 5), IDENT(), IDENT());
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phu);
  EXPECT_EQ(lrq.lrq_fHitDistance, 0.0f);
  ExpectNearPoint(lrq.lrq_vHitPoint, Vector3f(0, 0, -1.3f));
  // Farther back than its radius it starts clear of the hull's front.
  lrq.TestPoints(Vector3f(0, 0, -1.7f), Vector3f(0, 0, 5), IDENT(), IDENT());
  // From 1.7 back, the spheres touch after 1.7 - 1.5 = 0.2.
  EXPECT_NEAR(lrq.lrq_fHitDistance, 0.2f, 1e-4f);
}

TEST_F(LOSRequestTest, ARecastThatSkipsTheLastHitNeverReportsOneHullTwiceInARow) {
  // Three spheres along the ray; back faces count, so each sphere is met at
  // its entry and again at its exit unless skipped.
  CPrimitiveHull *aphu[3];
  // Centres at z = -5, -10 and -15 give entries at 4, 9 and 14 and exits at 6, 11 and 16.
  for (INDEX i = 0; i < 3; i++) aphu[i] = Sphere(Vector3f(0, 0, -5.0f * (i + 1)), 1.0f, nullptr);
  for (BOOL bSkip : {TRUE, FALSE}) {
    SCOPED_TRACE(bSkip);
    CLOSRequest lrq;
    lrq.lrq_bCheckBackfaces = TRUE;
    lrq.lrq_bSkipLastOnContinue = bSkip;
    lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -30), IDENT(), IDENT());
    std::vector<CHull *> aphuHits;
    std::vector<FLOAT> afDistances;
    // At most six hits are expected; the limit of ten ends the loop if a recast keeps finding the
    // same hull.
    while (!lrq.lrq_phlHitHull.IsNull() && aphuHits.size() < 10) {
      // Hull and distance are noted before Recast overwrites them.
      aphuHits.push_back(lrq.lrq_phlHitHull.Get());
      afDistances.push_back(lrq.lrq_fHitDistance);
      lrq.Recast();
    }
    // The last recast finds nothing, which ends the loop as seen. Its distance is the whole 30, so
    // recasts measure from the original start and not from the last hit.
    EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
    EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 30.0f);
    if (bSkip) {
      EXPECT_EQ(aphuHits, std::vector<CHull *>({aphu[0], aphu[1], aphu[2]}));
      EXPECT_EQ(afDistances, std::vector<FLOAT>({4.0f, 9.0f, 14.0f}));
    } else {
      // Without skipping, the exit of each sphere comes right after its entry.
      EXPECT_EQ(aphuHits, std::vector<CHull *>({aphu[0], aphu[0], aphu[1], aphu[1], aphu[2], aphu[2]}));
      EXPECT_FLOAT_EQ(afDistances[1], 6.0f);
    }
  }
}

TEST_F(LOSRequestTest, OnlyGameMaterialsAreKept) {
  // Declares the game's types before the material's type is used to create one.
  mdDeclareModuleBlocks("BrovikVimo_Project");
  CPrimitiveHull *phu = Sphere(Vector3f(0, 0, -5), 1.0f, nullptr);
  Ptr<CJorrMaterial> psm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  phu->SetMaterial(psm.Get(), 1.0f);
  CLOSRequest lrq;
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -10), IDENT(), IDENT());
  EXPECT_EQ(lrq.lrq_psmHitMaterial.Get(), psm.Get());
  // A copy holds its own reference.
  CLOSRequest lrqCopy(lrq);
  EXPECT_EQ(lrqCopy.lrq_psmHitMaterial.Get(), psm.Get());
  Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  phu->SetMaterial(pma.Get(), 1.0f);
  // The hull is still hit, but its plain attributes are not a game material, so the field must
  // become null and not keep the material of the earlier test.
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -10), IDENT(), IDENT());
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phu);
  EXPECT_EQ(lrq.lrq_psmHitMaterial.Get(), nullptr);
}

TEST_F(LOSRequestTest, ACharacterShootsOnlyWhenNothingStandsBetweenItsEyesAndMuzzle) {
  mdDeclareModuleBlocks("BrovikVimo_Project");
  // The object is a CLosTestPuppet allocated under the reflected type of its base class. It
  // bypasses NewEntity, so it is added to the clean-up list by hand.
  CLosTestPuppet *penShooter = memNewTypedObject<CLosTestPuppet>(mdTypeOf<CPuppetEntity>());
  m_apen.push_back(penShooter);
  // Along z the eyes are at 0, the post at -2, the muzzle at -4 and the target at -20, so a ray
  // from the muzzle alone would never meet the post.
  penShooter->ltp_vEyes = Vector3f(0, 2, 0);
  penShooter->ltp_vMuzzle = Vector3f(0, 2, -4);
  CLosTestEntity *penTarget = NewEntity(Vector3f(0, 2, -20));
  CLosTestEntity *penPost = NewEntity(Vector3f(0, 2, -2));
  CLosTestEntity *penListener = NewEntity(Vector3f(0, 0, 0));
  Sphere(penShooter->ltp_vEyes, 0.5f, penShooter);
  Sphere(penTarget->lte_vAt, 1.0f, penTarget);
  // A post between the eyes and the muzzle.
  CPrimitiveHull *phuPost = Sphere(penPost->lte_vAt, 0.5f, penPost);

  CLOSRequest lrq;
  lrq.lrq_henToNotify = penListener;
  // Looking goes from the eyes, straight into the post.
  lrq.TestEntities(penShooter, penTarget, LRP_LOOK, IDENT(), IDENT());
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penPost);
  // Shooting from the muzzle would pass beyond the post; the eyes' check stops it.
  lrq.TestEntities(penShooter, penTarget, LRP_SHOOT, IDENT(), IDENT());
  // The request keeps its type, purpose and target, but the hit data are those of the eye check:
  // it starts at the eyes and stops at the post's surface, 2 - 0.5 = 1.5 away.
  EXPECT_EQ(lrq.lrw_lrtRequestType, LRT_ENTITY_TO_ENTITY);
  EXPECT_EQ(lrq.lrq_lrpRequestPurpose, LRP_SHOOT);
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penPost);
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuPost);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 1.5f);
  EXPECT_EQ(lrq.lrq_vFromPoint, penShooter->ltp_vEyes);
  EXPECT_EQ(lrq.lrq_henToEntity.Get(), penTarget);
  // With the post gone, the shot goes from the muzzle to the target.
  phuPost->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 2, -2)));
  // The eye check now passes and leaves no trace in the result: the start is the muzzle, and the
  // distance runs from z = -4 to the target's surface at -19.
  lrq.TestEntities(penShooter, penTarget, LRP_SHOOT, IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_vFromPoint, penShooter->ltp_vMuzzle);
  EXPECT_FLOAT_EQ(lrq.lrq_fHitDistance, 15.0f);
  // Each test is told once.
  const std::vector<std::string> astrExpected = {"blocked 0", "blocked 0", "clear 1"};
  // Two of the three tests were shots, yet there are three messages, so the eye check sends none
  // of its own.
  EXPECT_EQ(penListener->lte_astrTold, astrExpected);
  // An entity that is no character shoots from its placement alone.
  CLosTestEntity *penBeyondPost = NewEntity(Vector3f(0, 2, -4));
  // The post is put back at z = -2, behind the new entity at -4. An eye check like the character's
  // is not made for it, so the line is clear.
  phuPost->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 2, -2)));
  lrq.TestEntities(penBeyondPost, penTarget, LRP_SHOOT, IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
}

TEST_F(LOSRequestTest, AMeshWallBlocksTheLineOfSightUntilAnEntityMovesPastIt) {
  // A single-sided wall in the plane x = 0, 4 high and 6 wide, facing -x.
  const std::vector<Vector3f> av = {Vector3f(0, 0, -3), Vector3f(0, 4, -3), Vector3f(0, 0, 3), Vector3f(0, 4, 3)};
  // The corner order sets the facing: for the first triangle, (v2 - v0) x (v1 - v0) = (0, 0, 6) x
  // (0, 4, 0) = (-24, 0, 0), which points to -x. The second gives the same direction, so both
  // halves block from the same side.
  const std::vector<SMeshTestTriangle> att = {{{0, 2, 1}}, {{2, 3, 1}}};
  CLosTestEntity *penWall = NewEntity(Vector3f(0, 2, 0));
  CModelHull *phuWall = new (mdTypeOf<CModelHull>()) CModelHull;
  phuWall->SetModelConfiguration(phytNewMeshConfiguration(phytNewCollisionMesh(av, att)));
  phuWall->SetCollisionType(CCollisionCategory("solid"));
  phuWall->SetAbsolutePlacement(QuatVect::Identity());
  phuWall->Activate();
  phuWall->as_penOwner = penWall;
  CLosTestEntity *penA = NewEntity(Vector3f(-6, 1, 0));
  CLosTestEntity *penB = NewEntity(Vector3f(6, 1, 0));
  Sphere(penA->lte_vAt, 0.5f, penA);
  CPrimitiveHull *phuB = Sphere(penB->lte_vAt, 0.5f, penB);

  CLOSRequest lrq;
  lrq.lrq_henToNotify = penA;
  // The line runs along y = 1 from x = -6, meeting the wall at (0, 1, 0) after 6 units, short of
  // the target on the other side.
  lrq.TestEntities(penA, penB, LRP_LOOK, IDENT(), IDENT());
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuWall);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penWall);
  EXPECT_NEAR(lrq.lrq_fHitDistance, 6.0f, 1e-4f);
  ExpectNearPoint(lrq.lrq_vHitPoint, Vector3f(0, 1, 0));
  ExpectNearPoint(lrq.lrq_vHitNormal, Vector3f(-1, 0, 0));
  // From behind, the single-sided wall lets the line through.
  lrq.TestEntities(penB, penA, LRP_LOOK, IDENT(), IDENT());
  // Back faces are off by default, so the ray passes through the wall and reaches the hull of the
  // first entity, which is the target this time.
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);

  // B steps out past the wall's end.
  penB->lte_vAt = Vector3f(6, 1, 8);
  // The hull does not follow its entity, so both are moved. The line from (-6, 1, 0) to (6, 1, 8)
  // crosses x = 0 at z = 4, beyond the wall's end at z = 3.
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), penB->lte_vAt));
  lrq.TestEntities(penA, penB, LRP_LOOK, IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_phlHitHull.Get(), phuB);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penB);
  // The centres are sqrt(12 * 12 + 8 * 8) = sqrt(208) apart, about 14.42, less the target's radius
  // of 0.5.
  EXPECT_NEAR(lrq.lrq_fHitDistance, std::sqrt(208.0f) - 0.5f, 1e-4f);
  const std::vector<std::string> astrExpected = {"blocked 0", "clear 1", "clear 1"};
  EXPECT_EQ(penA->lte_astrTold, astrExpected);
}

TEST_F(LOSRequestTest, EachTestIsTimedAsLineOfSightWhileProfiling) {
  CLOSRequest lrq;
  // Scopes opened by the tests become children of the node that is current here, so they are
  // looked up below it.
  CProfileTimer *pptRoot = prfGetCurrentNode();
  const IDENT idScope("Line of sight");
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -5), IDENT(), IDENT());
  // With profiling off, a test must not even create the timer.
  EXPECT_EQ(pptRoot->FindChild(idScope), nullptr);
  prf_bProfilingActive = TRUE;
  lrq.TestPoints(Vector3f(0, 0, 0), Vector3f(0, 0, -5), IDENT(), IDENT());
  lrq.TestAlongDirection(Vector3f(0, 0, 0), Vector3f(0, 0, -1), IDENT(), IDENT(), 5.0f);
  // Switched off before the checks, so a failing ASSERT cannot leave profiling on for later tests.
  prf_bProfilingActive = FALSE;
  // The current node is back where it began, so each scope that was opened has also been closed.
  EXPECT_EQ(prfGetCurrentNode(), pptRoot);
  CProfileTimer *ppt = pptRoot->FindChild(idScope);
  ASSERT_NE(ppt, nullptr);
  SQUAD sqTicks;
  SLONG ctSamples;
  ULONG ulFlags;
  ppt->ReadTotals(sqTicks, ctSamples, ulFlags);
  // Two tests ran while profiling was on; the earlier one is not counted.
  EXPECT_EQ(ctSamples, 2);
  // The cast is timed inside it.
  EXPECT_NE(ppt->FindChild(IDENT("Collision check ray")), nullptr);
}

TEST_F(LOSRequestTest, TheRecordIsReflectedWithItsMemberIdentifiers) {
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CLOSRequest>());
  ASSERT_NE(pdts, nullptr);
  const char *astrNames[] = {
    "lrq_tmRequestTime", "lrq_henFromEntity", "lrq_henToEntity", "lrq_henToNotify", "lrq_henHitEntity",
    "lrq_lrpRequestPurpose", "lrq_vFromPoint", "lrq_vToPoint", "lrq_vHitPoint", "lrq_vHitNormal",
    "lrq_bCheckBackfaces", "lrq_bConsiderPassNotifications", "lrq_bHitBackface", "lrq_bSkipLastOnContinue",
    "lrq_psmHitMaterial", "lrq_bDoubleSided", "lrq_phlHitHull", "lrq_fHitDistance", "lrw_lrtRequestType",
    "lrq_vDirection", "lrq_bIsEntitySeen", "lrq_idCategory", "lrq_idThickCategory", "lrq_fRayRadius",
    "lrq_bUseSweptSphere", "lrq_hmechAvatar",
  };
  // The identifiers belong to the members and do not follow from their positions:
  // lrq_bConsiderPassNotifications stands twelfth but has 26, and the members after it go on from
  // 12.
  const INDEX aiIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 26, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  // Stops the test on a different count, so the loop cannot run past the members.
  ASSERT_EQ(pdts->dtst_ctMembers, 26);
  for (INDEX i = 0; i < 26; i++) {
    EXPECT_STREQ(pdts->dtst_astmMembers[i].stm_idName.GetName(), astrNames[i]);
    // The alias holds the identifier as decimal text, so the number is turned into a string for
    // the comparison.
    EXPECT_EQ(std::string(pdts->dtst_astmMembers[i].stm_idAlias.GetName()), std::to_string(aiIds[i])) << i;
  }
  EXPECT_EQ(mdGetEnumValueName(IDENT("LOSRequestType"), LRT_POINT_DIRECTIONAL), CString("Point directional"));
  EXPECT_EQ(mdGetEnumValueName(IDENT("LOSRequestPurpose"), LRP_SHOOT), CString("Shoot"));

  // Made, arrayed and deleted through the type, each with the defaults.
  CExceptionContext ec;
  // Both creations report into the one exception context, so it is checked after each before the
  // pointer is used.
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdts);
  ASSERT_FALSE(ec.HasException());
  CLOSRequest *plrq = static_cast<CLOSRequest *>(mp.mp_pvObject);
  ASSERT_NE(plrq, nullptr);
  EXPECT_TRUE(plrq->lrq_bSkipLastOnContinue);
  // Shows that the caster inside the record was constructed too, and not just the record's own
  // fields.
  EXPECT_EQ(plrq->lrq_crcCaster.rca_vDirection, Vector3f(0, 0, -1));
  mdDeleteObject(pdts, plrq);
  CMetaPointer mpArray;
  mdCreateTypedArray_t(mpArray, ec, pdts, 3);
  ASSERT_FALSE(ec.HasException());
  CLOSRequest *alrq = static_cast<CLOSRequest *>(mpArray.mp_pvObject);
  ASSERT_NE(alrq, nullptr);
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(alrq[i].lrw_lrtRequestType, LRT_INVALID);
  // An array made through the type goes back through the matching array call, not through
  // mdDeleteObject.
  mdDeleteTypedArray(pdts, alrq);
}
