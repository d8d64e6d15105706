// Primitive hulls in fluids and force fields: what the handlers record on
// the collision threads, what reaches the bodies on the main thread, and
// bodies that float in a stepped world.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/FieldTests/FieldPairHandlers.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// Notes the force-field notifications it receives.
class CFieldTestEntity : public CPhtTestEntity {
public:
  // Grows by one entry for each notification, in step with fte_aphuFields, so the same index in
  // both gives one push and the field it came from.
  std::vector<Vector3f> fte_avForces;
  std::vector<CHull *> fte_aphuFields;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CFieldTestEntity>(); }
  void OnForceField(CHull *, CHull *phuField, const Vector3f &vForce) override {
    fte_avForces.push_back(vForce);
    fte_aphuFields.push_back(phuField);
  }
};

// The base is given by its declared name, as a string, so it has to match the name under which
// CPhtTestEntity is declared.
static constexpr SDeclRecord _adrFieldPairTest[] = {
  mdStruct<CFieldTestEntity>("CFieldTestEntity").Base("CPhtTestEntity"),
};
MD_DECLARE_BLOCK("PhysicsTest", "FieldPairTypes", _adrFieldPairTest);

namespace {

// Compares component by component, so the tolerance bounds each axis on its own and not the length
// of the difference.
void ExpectFieldPairVector(const Vector3f &vExpected, const Vector3f &v, FLOAT fTolerance = 1e-4f) {
  EXPECT_NEAR(vExpected.x, v.x, fTolerance);
  EXPECT_NEAR(vExpected.y, v.y, fTolerance);
  EXPECT_NEAR(vExpected.z, v.z, fTolerance);
}

// Most tests here skip the broad detection: they feed one pair by hand through Collide, read the
// recorded entries, and call phyApplyFieldEntries to bring them to the bodies. The stepped tests
// let Domain().Step() do all of it.
class FieldPairTest : public PhysicsSceneFixture {
protected:
  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    phyRegisterPairHandlers();
  }
  void TearDown() override {
    // The contexts are fetched by thread index and do not belong to the fixture. Entries a test
    // recorded but never applied still point at its hulls, so they are dropped before ClearScene
    // and cannot reach the next test.
    for (INDEX i = 0; i < PHY_MAX_COLLISION_THREADS; i++) phyGetCollisionThreadContext(i).ctc_afeFieldEntries.PopAll();
    ClearScene();
    PhysicsSceneFixture::TearDown();
  }
  // Takes the place of Own where a test must read the pushes back. The entity joins m_apenOwners
  // like the fixture's other owners, so the caller keeps only a borrowed pointer.
  CFieldTestEntity *OwnRecorded(CHull *phu) {
    CFieldTestEntity *pen = new (mdTypeOf<CFieldTestEntity>()) CFieldTestEntity;
    phu->as_penOwner = pen;
    m_apenOwners.push_back(pen);
    return pen;
  }
  // A dynamic body of mass 1 with a primitive hull of the shape, awake.
  CPrimitiveHull *Body(const CPrimitiveDesc &pd, const Vector3f &v, CMaterialAttributes *pma = nullptr) {
    // Body and hull start at the same position, so the hull's centre is the body's centre and a
    // lift has no lever arm until a test moves one of them. The hull gets no owner here; tests
    // that need one add it afterwards.
    CDynamicBody *pbo = NewBody(v);
    pbo->SetMass(pd, 1.0f);
    CPrimitiveHull *phu = phytNewPrimitiveHull(pd, v, FALSE);
    phu->SetParent(pbo);
    phu->SetBody(pbo);
    phu->SetMaterial(pma, 1.0f);
    phu->Activate();
    phu->WakeUp();
    return phu;
  }
  // The field is placed at the identity, so the box bounds can be read as world coordinates.
  CForceFieldHull *Field(const Box3f &box) {
    CForceFieldHull *phu = new (mdTypeOf<CForceFieldHull>()) CForceFieldHull;
    phu->hu_boxField = box;
    phu->SetAbsolutePlacement(QuatVect::Identity());
    phu->Activate();
    Own(phu);
    return phu;
  }
  CFluidHull *Pool(const Vector3f &vPosition, const Box3f &box) {
    CFluidHull *phu = new (mdTypeOf<CFluidHull>()) CFluidHull;
    phu->hu_boxFluid = box;
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    phu->Activate();
    Own(phu);
    return phu;
  }
  // Every call prepares the context of thread 0 again, so references from earlier calls name the
  // same object and see its new mode. Take what is needed from one run before asking for the next.
  SCollisionThreadContext &Context(INDEX iMode = CLD_MODE_STEP) {
    SCollisionThreadContext &ctc = phyGetCollisionThreadContext(0);
    ctc.Prepare(&Domain(), iMode, 0);
    return ctc;
  }
  // One physics step of 0.01 s, the clock moved on first.
  void Step(DOUBLE &dTime) {
    dTime += 0.01;
    // This sets a tick of 0.01 s in place of the fixture's 0.05 s, so factors worked out for one
    // do not hold for the other.
    SetTime(dTime, 0.01f);
    Domain().Step();
  }
  // Returns all entries held by the context, not just those this pair added. A row of expected
  // zeros therefore also shows that the earlier pairs left nothing behind.
  INDEX Collide(SCollisionThreadContext &ctc, CHull *phuA, CHull *phuB) {
    SHullPair hp;
    hp.Setup(phuA, phuB);
    phyInvokeCollider(ctc, hp);
    return ctc.ctc_afeFieldEntries.Count();
  }
};

TEST_F(FieldPairTest, AForceFieldPushesTowardsItsSpeedAndDamps) {
  // The push fades linearly with the speed along the field, from full force at rest to none at the
  // field's speed. At 2.5 of 5 it is 10 * (1 - 2.5 / 5) = 5. Motion against the field does not
  // raise it above 10, and motion faster than the field does not turn it into a brake. Damping 2
  // over one tick gives exp(-0.1), about 0.905, so a speed of 5 becomes about 4.52.
  struct SCase {
    const char *strName;
    Vector3f vVelocity;
    FLOAT fDamping;
    Vector3f vForce;
    FLOAT fVelocityFactor;
  };
  // The simulation's tick is 0.05 s.
  const SCase acCases[] = {
    {"at rest", Vector3f(0, 0, 0), 0.0f, Vector3f(0, 0, -10), 1.0f},
    {"across the field", Vector3f(3, 0, 0), 0.0f, Vector3f(0, 0, -10), 1.0f},
    {"against the field", Vector3f(0, 0, 4), 0.0f, Vector3f(0, 0, -10), 1.0f},
    {"at half the speed", Vector3f(0, 0, -2.5f), 0.0f, Vector3f(0, 0, -5), 1.0f},
    {"at the field's speed, damped", Vector3f(0, 0, -5), 2.0f, Vector3f(0, 0, 0), std::exp(-2.0f * 0.05f)},
    {"faster than the field", Vector3f(0, 0, -9), 0.0f, Vector3f(0, 0, 0), 1.0f},
  };
  for (const SCase &c : acCases) {
    CForceFieldHull *phuField = Field(Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5)));
    phuField->hu_fForce = 10.0f;
    phuField->hu_fDampingFactor = c.fDamping;
    CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(1, 0, 0));
    CFieldTestEntity *pen = OwnRecorded(phu);
    CBody *pbo = phu->hu_pboBody;
    pbo->bo_vVelocity = c.vVelocity;
    pbo->bo_vAngVelocity = Vector3f(0, 2, 0);
    SCollisionThreadContext &ctc = Context();
    // An assertion that ends the test, because entry 0 is read right after it.
    ASSERT_EQ(1, Collide(ctc, phu, phuField)) << c.strName;
    // A reference into the context's array. It is read only before phyApplyFieldEntries, which
    // empties that array.
    const SFieldEntry &fe = ctc.ctc_afeFieldEntries[0];
    EXPECT_EQ(phu, fe.fe_phuPrimitive);
    ExpectFieldPairVector(c.vForce, fe.fe_vForce);
    ExpectFieldPairVector(c.vVelocity * c.fVelocityFactor, fe.fe_vLinearVelocity);
    // The spin drops from 2 to 1.98 in every case, with or without hu_fDampingFactor, so this one
    // percent does not depend on the field's damping.
    ExpectFieldPairVector(Vector3f(0, 1.98f, 0), fe.fe_vAngularVelocity);

    // On the main thread the body takes the velocities and the force, and
    // its owner hears of the push.
    phyApplyFieldEntries(0);
    // Applied entries are used up, so a second call could not push the body twice.
    EXPECT_EQ(0, ctc.ctc_afeFieldEntries.Count());
    ExpectFieldPairVector(c.vVelocity * c.fVelocityFactor, pbo->bo_vVelocity);
    ExpectFieldPairVector(Vector3f(0, 1.98f, 0), pbo->bo_vAngVelocity);
    ExpectFieldPairVector(c.vForce, pbo->bo_vForce);
    // The notice comes even where the force is zero, as for a body already at the field's speed.
    ASSERT_EQ(1u, pen->fte_avForces.size()) << c.strName;
    ExpectFieldPairVector(c.vForce, pen->fte_avForces[0]);
    EXPECT_EQ(phuField, pen->fte_aphuFields[0]);
    ClearScene();
  }
}

TEST_F(FieldPairTest, AForceFieldLeavesAloneWhatItDoesNotMove) {
  CForceFieldHull *phuField = Field(Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5)));
  CPrimitiveHull *phuFloating = Body(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, 0, 0));
  // A body exempt from gravity is exempt from force fields as well, though it sits in the middle
  // of the box.
  phuFloating->hu_pboBody->as_ulFlags |= ASF_NOGRAVITY;
  CPrimitiveHull *phuStatic = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(1, 0, 0));
  Own(phuStatic);
  // Spans y from 6.5 to 7.5, clear of the field's top at 5.
  CPrimitiveHull *phuOutside = Body(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, 7, 0));
  // Spans y from 4.9 to 5.9, so only its lowest 0.1 reaches into the field while its centre lies
  // outside.
  CPrimitiveHull *phuInside = Body(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, 5.4f, 0));
  SCollisionThreadContext &ctc = Context();
  EXPECT_EQ(0, Collide(ctc, phuFloating, phuField));
  EXPECT_EQ(0, Collide(ctc, phuStatic, phuField));
  EXPECT_EQ(0, Collide(ctc, phuOutside, phuField));
  // The contact display records nothing.
  SCollisionThreadContext &ctcDisplay = Context(CLD_MODE_DISPLAY);
  // The same pair gives an entry in step mode below, so the zero here comes from the mode and not
  // from the placement.
  EXPECT_EQ(0, Collide(ctcDisplay, phuInside, phuField));
  // A hull reaching into the box is pushed, whichever side the pair names.
  SCollisionThreadContext &ctcStep = Context();
  EXPECT_EQ(1, Collide(ctcStep, phuField, phuInside));
  EXPECT_TRUE(ctcStep.ctc_bTouched);
}

TEST_F(FieldPairTest, AForceFieldWithABrokenBoxOrPlacementPushesNothing) {
  const FLOAT fNaN = std::nanf("");
  struct SCase {
    const char *strName;
    Box3f box;
    Vector3f vPosition;
  };
  const SCase acCases[] = {
    {"minimum above maximum", Box3f(Vector3f(-5, 5, -5), Vector3f(5, -5, 5)), Vector3f(0, 0, 0)},
    {"thin and inverted", Box3f(Vector3f(-5, -5, 0.1f), Vector3f(5, 5, -0.1f)), Vector3f(0, 0, 0)},
    {"bound no number", Box3f(Vector3f(-5, -5, -5), Vector3f(fNaN, 5, 5)), Vector3f(0, 0, 0)},
    {"infinite bound", Box3f(Vector3f(-5, -INFINITY, -5), Vector3f(5, 5, 5)), Vector3f(0, 0, 0)},
    {"placed nowhere", Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5)), Vector3f(fNaN, 0, 0)},
  };
  // Reaches from -6 to 6 on each axis and so covers the whole field. A missing entry cannot be put
  // down to the hull lying outside.
  CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_BOX, 12, 12, 12), Vector3f(0, 0, 0));
  OwnRecorded(phu);
  for (const SCase &c : acCases) {
    // The field is first built whole, and the bad values are then written straight into its
    // members. That way the handler meets them as they are, without the placement call in between.
    CForceFieldHull *phuField = Field(Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5)));
    phuField->hu_boxField = c.box;
    phuField->as_qvAbsPlacement.v = c.vPosition;
    SCollisionThreadContext &ctc = Context();
    EXPECT_EQ(0, Collide(ctc, phu, phuField)) << c.strName;
    EXPECT_FALSE(ctc.ctc_bTouched) << c.strName;
  }
  // A fluid box read broken lifts nothing either.
  CFluidHull *phuFluid = Pool(Vector3f(0, 0, 0), Box3f(Vector3f(-10, 0, -10), Vector3f(10, -10, 10)));
  SCollisionThreadContext &ctc = Context();
  EXPECT_EQ(0, Collide(ctc, phu, phuFluid));
}

TEST_F(FieldPairTest, ABoxOfNoVolumeGetsNoBuoyancy) {
  CFluidHull *phuFluid = Pool(Vector3f(0, 0, 0), Box3f(Vector3f(-10, -10, -10), Vector3f(10, 0, 10)));
  // With a height of 0 the volume is 0 however deep the box lies. The handler then records no
  // entry at all, rather than one with a zero force.
  CPrimitiveHull *phuFlat = Body(CPrimitiveDesc(PRT_BOX, 2, 0, 2), Vector3f(0, -3, 0));
  CPrimitiveHull *phuSolid = Body(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, -3, 0));
  SCollisionThreadContext &ctc = Context();
  EXPECT_EQ(0, Collide(ctc, phuFlat, phuFluid));
  // The count of 1 belongs to the solid box alone, as the flat one left none. Both lie at the same
  // depth, so only the volume sets them apart.
  EXPECT_EQ(1, Collide(ctc, phuSolid, phuFluid));
  EXPECT_GT(ctc.ctc_afeFieldEntries[0].fe_vForce.y, 0.0f);
}

TEST_F(FieldPairTest, ABodyInAForceFieldReachesTheFieldsSpeedInASteppedWorld) {
  // No gravity, so that only the field moves the body.
  m_pwo->wo_vGravity = Vector3f(0, 0, 0);
  CForceFieldHull *phuField = Field(Box3f(Vector3f(-20, -20, -20), Vector3f(20, 20, 20)));
  // The direction has length 2, yet the body is expected to end at 5 and not at 10: only its
  // heading counts.
  phuField->hu_vDirection = Vector3f(2, 0, 0);
  // On mass 1 the first step adds 100 * 0.01 = 1 to the speed, and each later one closes about a
  // fifth of the gap to 5. After 100 steps that gap is far below the tolerance, and the body has
  // covered somewhat less than 5 units, which keeps it inside the field.
  phuField->hu_fForce = 100.0f;
  phuField->hu_fVelocity = 5.0f;
  // World gravity is switched off instead of setting ASF_NOGRAVITY on this body, since that flag
  // would also keep the field from pushing it.
  CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(-10, 0, 0));
  CFieldTestEntity *pen = OwnRecorded(phu);
  CBody *pbo = phu->hu_pboBody;
  DOUBLE dTime = 100.0;
  for (INDEX iStep = 0; iStep < 100; iStep++) {
    Step(dTime);
    // Never faster than the field drives it.
    ASSERT_LE(pbo->bo_vVelocity.x, 5.0f + 1e-3f) << iStep;
  }
  ExpectFieldPairVector(Vector3f(5, 0, 0), pbo->bo_vVelocity, 0.05f);
  EXPECT_GT(pbo->as_qvAbsPlacement.v.x, -10.0f + 3.5f);
  // Pushes keep being reported as the force nears zero, so nearly every one of the 100 steps must
  // have left a notice.
  EXPECT_GE(pen->fte_avForces.size(), 90u);
}

TEST_F(FieldPairTest, WithoutASimulationAForceFieldDampsOverTwoHundredths) {
  CForceFieldHull *phuField = Field(Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5)));
  phuField->hu_fDampingFactor = 10.0f;
  // A field without speed pushes only what moves against it, and nothing
  // turns into NaN.
  phuField->hu_fVelocity = 0.0f;
  CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(0, 0, 0));
  CFieldTestEntity *pen = OwnRecorded(phu);
  phu->hu_pboBody->bo_vVelocity = Vector3f(0, 0, -1);
  // Recording and applying both run without a simulation, so no tick length can be read from it.
  // The factor then becomes exp(-10 * 0.02), about 0.819; a tick of 0.05 s would have given about
  // 0.607.
  simSetCurrentSimulation(nullptr);
  SCollisionThreadContext &ctc = Context();
  ASSERT_EQ(1, Collide(ctc, phu, phuField));
  const SFieldEntry fe = ctc.ctc_afeFieldEntries[0];
  ExpectFieldPairVector(Vector3f(0, 0, -std::exp(-10.0f * 0.02f)), fe.fe_vLinearVelocity);
  ExpectFieldPairVector(Vector3f(0, 0, 0), fe.fe_vForce);
  phyApplyFieldEntries(0);
  simSetCurrentSimulation(m_psim);
  // The owner is told of the push without a simulation too, although the force is zero.
  ASSERT_EQ(1u, pen->fte_avForces.size());
  ExpectFieldPairVector(Vector3f(0, 0, -std::exp(-10.0f * 0.02f)), phu->hu_pboBody->bo_vVelocity);
}

TEST_F(FieldPairTest, AForceFieldEntryOfAHullWithoutOwnerIsNotApplied) {
  CForceFieldHull *phuField = Field(Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5)));
  phuField->hu_fForce = 10.0f;
  // Body gives the hull no owner. The handler still records an entry, but with no force to notify,
  // and applying it leaves the body alone. With an owner the resting body would have taken (0, 0,
  // -10).
  CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(0, 0, 0));
  SCollisionThreadContext &ctc = Context();
  ASSERT_EQ(1, Collide(ctc, phu, phuField));
  ExpectFieldPairVector(Vector3f(0, 0, 0), ctc.ctc_afeFieldEntries[0].fe_vNotifiedForce);
  phyApplyFieldEntries(0);
  ExpectFieldPairVector(Vector3f(0, 0, 0), phu->hu_pboBody->bo_vForce);
}

TEST_F(FieldPairTest, WindsAndDummiesDoNothingToPrimitives) {
  CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(0.5f, 0.5f, 0.5f));
  CWindHull *phuWind = new (mdTypeOf<CWindHull>()) CWindHull;
  CDummyHull *phuDummy = new (mdTypeOf<CDummyHull>()) CDummyHull;
  // The casts give both list elements one type, without which the loop's initializer list could
  // not be deduced.
  for (CHull *phuOther : {(CHull *)phuWind, (CHull *)phuDummy}) {
    phuOther->Activate();
    Own(phuOther);
    SCollisionThreadContext &ctc = Context();
    EXPECT_EQ(0, Collide(ctc, phu, phuOther));
    EXPECT_EQ(0, ctc.ctc_ahcContacts.Count());
    EXPECT_FALSE(ctc.ctc_bTouched);
  }
}

TEST_F(FieldPairTest, BuoyancyLiftsAgainstGravityByTheHullsDensityRatio) {
  CFluidHull *phuFluid = Pool(Vector3f(0, 0, 0), Box3f(Vector3f(-5, -5, -5), Vector3f(5, 0, 5)));
  // The expected lift is the product of all factors: gravity 30 * multiplier 2 * density 1000 *
  // the 0.5 passed in * adjustment 0.8 = 24000. The oil's 800 in place of 1000 gives 19200.
  CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, -3, 0));
  phu->hu_fBuoyancyAdjustment = 0.8f;
  phu->hu_pboBody->bo_fGravityMultiplier = 2.0f;
  // World gravity (0, -30, 0), no material: density 1000.
  ExpectFieldPairVector(Vector3f(0, 24000, 0), phyBuoyancyForce(*phu, *phuFluid, 0.5f), 0.05f);
  Ptr<CMaterialAttributes> pmaOil = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  pmaOil->ma_fBuoyancyDensity = 800.0f;
  phuFluid->hu_pmaMaterial = pmaOil;
  ExpectFieldPairVector(Vector3f(0, 19200, 0), phyBuoyancyForce(*phu, *phuFluid, 0.5f), 0.05f);
  // The pool lives on until TearDown, so it lets go of the material before the local pointer goes
  // out of scope.
  phuFluid->hu_pmaMaterial = nullptr;
}

TEST_F(FieldPairTest, SubmergedPartsOfBoxesCapsulesCylindersAndSpheres) {
  // The surface at y = 0.
  CFluidHull *phuFluid = Pool(Vector3f(0, 0, 0), Box3f(Vector3f(-10, -10, -10), Vector3f(10, 0, 10)));
  // Area of a regular octagon drawn around a circle of radius 0.5: its corners lie at 0.5 / cos(pi
  // / 8), and the area is 2 * sqrt(2) times that squared, about 0.828 against 0.785 for the
  // circle. Times the submerged length this is the expected volume of capsules and cylinders.
  const FLOAT fPrism = 2.0f * std::sqrt(2.0f) * std::pow(0.5f / std::cos(3.1415927f / 8.0f), 2.0f);
  struct SCase {
    const char *strName;
    CPrimitiveDesc pd;
    Vector3f vPosition;
    FLOAT fVolume;
    FLOAT fCenterY;
  };
  // The quarter box spans y from -0.5 to 1.5, so 0.5 * 1 * 3 = 1.5 lies under water with its
  // centre at -0.25. The spheres have diameter 2; half of one has its centroid 3/8 of the radius
  // below the cut, at -0.375.
  const SCase acCases[] = {
    {"box above", CPrimitiveDesc(PRT_BOX, 1, 2, 3), Vector3f(0, 1.5f, 0), 0.0f, 0.0f},
    {"box below", CPrimitiveDesc(PRT_BOX, 1, 2, 3), Vector3f(0, -4, 0), 6.0f, -4.0f},
    {"box half in", CPrimitiveDesc(PRT_BOX, 1, 2, 3), Vector3f(2, 0, 1), 3.0f, -0.5f},
    {"box a quarter in", CPrimitiveDesc(PRT_BOX, 1, 2, 3), Vector3f(0, 0.5f, 0), 1.5f, -0.25f},
    // The surface lies at the hull's origin: a centre just below it is
    // still measured against the top face.
    {"box mostly in", CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, -0.25f, 0), 0.75f, -0.375f},
    // A capsule counts as its enclosing prism over its whole length.
    {"capsule below", CPrimitiveDesc(PRT_CAPSULE, 1, 3, 0), Vector3f(0, -5, 0), fPrism * 3.0f, -5.0f},
    {"cylinder half in", CPrimitiveDesc(PRT_CYLINDER, 1, 2, 0), Vector3f(0, 0, 0), fPrism, -0.5f},
    {"sphere half in", CPrimitiveDesc(PRT_SPHERE, 2, 2, 2), Vector3f(0, 0, 0), 2.0f / 3.0f * 3.1415927f, -0.375f},
    {"sphere below", CPrimitiveDesc(PRT_SPHERE, 2, 2, 2), Vector3f(0, -3, 0), 4.0f / 3.0f * 3.1415927f, -3.0f},
  };
  for (const SCase &c : acCases) {
    CPrimitiveHull *phu = phytNewPrimitiveHull(c.pd, c.vPosition, FALSE);
    SSubmergedPart sp;
    // TRUE means that the shape can be answered, not that any of it is wet: the box above the
    // surface returns it too, with volume 0.
    EXPECT_TRUE(phyGetSubmergedPart(*phu, *phuFluid, sp)) << c.strName;
    EXPECT_NEAR(c.fVolume, sp.sp_fVolume, 1e-4f) << c.strName;
    // With nothing submerged there is no centre to compare.
    if (c.fVolume > 0.0f) {
      EXPECT_NEAR(c.fCenterY, sp.sp_vCenter.y, 1e-4f) << c.strName;
    }
    // These hulls are not handed to Own, so each is deleted where it was made.
    phu->DeleteSubtree();
  }
  // A tilted box half in keeps half its volume.
  const Quaternion q(std::sin(0.3f), 0, 0, std::cos(0.3f));
  // The half angle of 0.3 tilts the box by 0.6 radians about x. The surface passes through its
  // centre, and any plane through the centre of a box cuts it into equal halves.
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 1, 1, 1), QuatVect(q, Vector3f(0, 0, 0)), FALSE);
  SSubmergedPart sp;
  phyGetSubmergedBox(*phu, *phuFluid, sp);
  EXPECT_NEAR(0.5f, sp.sp_fVolume, 1e-4f);
  phu->DeleteSubtree();
  // Cones are left unanswered.
  CPrimitiveHull *phuCone = phytNewPrimitiveHull(CPrimitiveDesc(PRT_CONE, 1, 1, 1), Vector3f(0, 0, 0), FALSE);
  EXPECT_FALSE(phyGetSubmergedPart(*phuCone, *phuFluid, sp));
  // The part still held the tilted box's 0.5, so the zero shows that the call resets it even for a
  // shape it does not answer.
  EXPECT_EQ(0.0f, sp.sp_fVolume);
  phuCone->DeleteSubtree();
}

TEST_F(FieldPairTest, ALighterThanWaterBoxFloatsWhereItsBuoyancyBalancesItsWeight) {
  // Water with its surface at y = 0; flat boxes 0.5 high whose materials
  // are lighter than water, dropped from above. Each settles with the share
  // of its height under water that its density is of the water's.
  Pool(Vector3f(0, 0, 0), Box3f(Vector3f(-10, -10, -10), Vector3f(10, 0, 10)));
  DOUBLE dTime = 100.0;
  // Density 500 against 1000 puts half of the 0.5 height under water, which leaves the centre on
  // the surface. Density 750 sinks 0.375 of it; the centre lies 0.25 above the bottom, so at
  // -0.125. The x positions keep the two boxes apart, as the first still floats while the second
  // is dropped.
  const struct { FLOAT fDensity; FLOAT fRestY; FLOAT fX; } acCases[] = {{500.0f, 0.0f, -4.0f}, {750.0f, -0.125f, 4.0f}};
  for (const auto &c : acCases) {
    Ptr<CMaterialAttributes> pmaWood = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
    pmaWood->ma_fBuoyancyDensity = c.fDensity;
    CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_BOX, 2, 0.5f, 2), Vector3f(c.fX, 1, 0), pmaWood.Get());
    Own(phu);
    CBody *pbo = phu->hu_pboBody;
    // Starts above any height the box can have, so the first step replaces it.
    FLOAT fLowest = 1e9f;
    for (INDEX iStep = 0; iStep < 500; iStep++) {
      Step(dTime);
      fLowest = std::min(fLowest, pbo->as_qvAbsPlacement.v.y);
    }
    // It went in, came up and rests where it floats.
    EXPECT_LT(fLowest, c.fRestY - 0.05f) << c.fDensity;
    EXPECT_NEAR(c.fRestY, pbo->as_qvAbsPlacement.v.y, 0.03f) << c.fDensity;
    // A box merely passing through its rest height would satisfy the position check, so the speed
    // has to be low as well.
    EXPECT_LT(Length(pbo->bo_vVelocity), 0.3f) << c.fDensity;
  }
  // A body denser than water sinks.
  CPrimitiveHull *phuStone = Body(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(5, -2, 5));
  Own(phuStone);
  for (INDEX iStep = 0; iStep < 50; iStep++) {
    Step(dTime);
  }
  // Half a second of free fall at 30 would cover 3.75 units; the water's lift takes part of that,
  // so only a drop of more than 1 is asked for.
  EXPECT_LT(phuStone->hu_pboBody->as_qvAbsPlacement.v.y, -3.0f);
}

}  // namespace

namespace {

class FluidSubmersionTest : public FieldPairTest {
protected:
  // A pool of water with its surface at y = 0.
  CFluidHull *Water(void) { return Pool(Vector3f(0, 0, 0), Box3f(Vector3f(-10, -10, -10), Vector3f(10, 0, 10))); }
  // With sides of 1 the submerged volume, the submerged share and the depth of a half sunk cube
  // are the same number.
  CPrimitiveHull *Cube(const Vector3f &v) { return Body(CPrimitiveDesc(PRT_BOX, 1, 1, 1), v); }
};

TEST_F(FluidSubmersionTest, TheFluidListsHullsPartlyInItAndOwnedHullsInIt) {
  CFluidHull *phuFluid = Water();
  CPrimitiveHull *phuHalfOwned = Cube(Vector3f(-3, 0, 0));
  OwnRecorded(phuHalfOwned);
  CPrimitiveHull *phuDeepOwned = Cube(Vector3f(0, -3, 0));
  OwnRecorded(phuDeepOwned);
  CPrimitiveHull *phuDeep = Cube(Vector3f(3, -3, 0));
  CPrimitiveHull *phuHalf = Cube(Vector3f(5, 0, 0));
  SCollisionThreadContext &ctc = Context();
  // The order of this list is the order in which the hulls appear in the fluid's lists, which the
  // indices below rely on.
  for (CPrimitiveHull *phu : {phuHalfOwned, phuDeepOwned, phuDeep, phuHalf}) Collide(ctc, phu, phuFluid);
  phyApplyFieldEntries(0);

  // This list asks only whether the surface cuts the hull, so the cube without an owner is in it
  // and both deep ones are not.
  const CStaticStackArray<SPartlySubmergedHull> &apsh = phuFluid->hu_fsSubmersion.GetPartlySubmerged();
  ASSERT_EQ(2, apsh.Count());
  EXPECT_EQ(phuHalfOwned, apsh[0].psh_hhuHull.Get());
  EXPECT_EQ(phuFluid, apsh[0].psh_phuFluid);
  // The wet half reaches from -0.5 to 0, so its centre is at -0.25, straight below the hull's own.
  ExpectFieldPairVector(Vector3f(-3, -0.25f, 0), apsh[0].psh_vBuoyancyCenter);
  EXPECT_EQ(phuHalf, apsh[1].psh_hhuHull.Get());
  // Here the owner decides and not the depth: the half sunk owned cube is in both lists, while the
  // two cubes without owners are missing.
  const CStaticStackArray<SSubmergedHull> &assh = phuFluid->hu_fsSubmersion.GetSubmerged();
  ASSERT_EQ(2, assh.Count());
  EXPECT_EQ(phuHalfOwned, assh[0].ssh_hhuHull.Get());
  EXPECT_NEAR(0.5f, assh[0].ssh_fRatio, 1e-4f);
  EXPECT_NEAR(0.5f, assh[0].ssh_fDepth, 1e-4f);
  EXPECT_EQ(phuDeepOwned, assh[1].ssh_hhuHull.Get());
  EXPECT_EQ(phuFluid, assh[1].ssh_phuFluid);
  EXPECT_NEAR(1.0f, assh[1].ssh_fRatio, 1e-4f);
  // A hull deleted after the step is no longer there to read.
  phuHalf->DeleteSubtree();
  // The entry stays in its place and only its handle turns null, so readers must check the handle
  // and not just the count.
  EXPECT_EQ(nullptr, apsh[1].psh_hhuHull.Get());

  // The next simulated step starts over: the hulls have left.
  Context();
  // Nothing was collided since the context was prepared. Applying an empty set of entries is what
  // clears the lists.
  phyApplyFieldEntries(0);
  EXPECT_EQ(0, phuFluid->hu_fsSubmersion.GetPartlySubmerged().Count());
  EXPECT_EQ(0, phuFluid->hu_fsSubmersion.GetSubmerged().Count());
}

TEST_F(FluidSubmersionTest, ASteppedWorldListsWhatFloatsInItsFluidsStepByStep) {
  CFluidHull *phuFluid = Water();
  CPrimitiveHull *phu = Body(CPrimitiveDesc(PRT_BOX, 2, 0.5f, 2), Vector3f(0, 0, 0));
  OwnRecorded(phu);
  DOUBLE dTime = 100.0;
  Step(dTime);
  ASSERT_EQ(1, phuFluid->hu_fsSubmersion.GetPartlySubmerged().Count());
  EXPECT_EQ(phu, phuFluid->hu_fsSubmersion.GetPartlySubmerged()[0].psh_hhuHull.Get());
  ASSERT_EQ(1, phuFluid->hu_fsSubmersion.GetSubmerged().Count());
  EXPECT_GT(phuFluid->hu_fsSubmersion.GetSubmerged()[0].ssh_fRatio, 0.0f);
  // Lifted out, it leaves the lists with the next step.
  phu->hu_pboBody->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 5, 0)));
  // Body and hull are both moved, so neither is left in the water. One step of falling from there
  // is about 0.003, far from the surface.
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 5, 0)));
  Step(dTime);
  EXPECT_EQ(0, phuFluid->hu_fsSubmersion.GetPartlySubmerged().Count());
  EXPECT_EQ(0, phuFluid->hu_fsSubmersion.GetSubmerged().Count());
}

TEST_F(FluidSubmersionTest, WithoutATimerTheFluidOnlyListsPartlySubmergedHullsAndDampsOverTwoHundredths) {
  CFluidHull *phuFluid = Water();
  CPrimitiveHull *phu = Cube(Vector3f(0, 0, 0));
  OwnRecorded(phu);
  CBody *pbo = phu->hu_pboBody;
  pbo->bo_vVelocity = Vector3f(1, 2, 3);
  simSetCurrentSimulation(nullptr);
  SCollisionThreadContext &ctc = Context();
  ASSERT_EQ(1, Collide(ctc, phu, phuFluid));
  const SFieldEntry fe = ctc.ctc_afeFieldEntries[0];
  EXPECT_FALSE(fe.fe_bTimed);
  // Without a material the fluid damps with factor 1, here over 0.02 s.
  EXPECT_NEAR(std::exp(-0.02f), fe.fe_fDamping, 1e-6f);
  phyApplyFieldEntries(0);
  simSetCurrentSimulation(m_psim);
  EXPECT_EQ(1, phuFluid->hu_fsSubmersion.GetPartlySubmerged().Count());
  EXPECT_EQ(0, phuFluid->hu_fsSubmersion.GetSubmerged().Count());
  ExpectFieldPairVector(Vector3f(0, 0, 0), pbo->bo_vForce);
  // The entry carries a damping, but an untimed one is not applied: velocity and force stay as
  // they were. A force field differs, as it damps the body even without a simulation.
  ExpectFieldPairVector(Vector3f(1, 2, 3), pbo->bo_vVelocity);
}

TEST_F(FluidSubmersionTest, TheFluidDampsHorizontalSpeedAndSpinByItsMaterialsFactor) {
  // Factor 4 over 0.05 s gives exp(-0.2), about 0.819, so the speeds 2 and 4 become about 1.64 and
  // 3.27. A negative factor is held at 1 and never speeds the body up; an endless one stops it.
  struct SCase {
    const char *strName;
    FLOAT fDampingFactor;  // no number: the fluid has no material
    FLOAT fFactor;
  };
  // The simulation's tick is 0.05 s.
  const SCase acCases[] = {
    {"no material", std::nanf(""), std::exp(-0.05f)},
    {"damping 4", 4.0f, std::exp(-0.2f)},
    {"negative damping", -3.0f, 1.0f},
    {"endless damping", INFINITY, 0.0f},
  };
  for (const SCase &c : acCases) {
    CFluidHull *phuFluid = Water();
    Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
    pma->ma_fDampingFactor = c.fDampingFactor;
    // The marker has to be found with isnan, since NaN compares unequal even to itself.
    if (!std::isnan(c.fDampingFactor)) phuFluid->hu_pmaMaterial = pma;
    CPrimitiveHull *phu = Cube(Vector3f(0, -3, 0));
    CBody *pbo = phu->hu_pboBody;
    pbo->bo_vVelocity = Vector3f(2, 3, 4);
    pbo->bo_vAngVelocity = Vector3f(1, 1, 1);
    SCollisionThreadContext &ctc = Context();
    ASSERT_EQ(1, Collide(ctc, phu, phuFluid)) << c.strName;
    EXPECT_NEAR(c.fFactor, ctc.ctc_afeFieldEntries[0].fe_fDamping, 1e-6f) << c.strName;
    phyApplyFieldEntries(0);
    // The vertical speed keeps its 3, and below the spin about y keeps its 1; only the other two
    // axes are damped.
    ExpectFieldPairVector(Vector3f(2 * c.fFactor, 3, 4 * c.fFactor), pbo->bo_vVelocity);
    ExpectFieldPairVector(Vector3f(c.fFactor, 1, c.fFactor), pbo->bo_vAngVelocity);
    phuFluid->hu_pmaMaterial = nullptr;
    ClearScene();
  }
  // A factor that is no number damps nothing either.
  EXPECT_EQ(1.0f, phyFieldDamping(std::nanf(""), 0.05f));
}

TEST_F(FluidSubmersionTest, TheLiftTurnsABodyOnlyWhenItActsBeyondAMillimetreFromItsCentre) {
  struct SCase {
    FLOAT fOffset;  // of the body's centre from the hull's, along x
    BOOL bTurns;
  };
  // The middle two offsets stand just below and just above 0.001, so they pin the threshold from
  // both sides.
  const SCase acCases[] = {{0.0f, FALSE}, {0.0009f, FALSE}, {0.0011f, TRUE}, {0.1f, TRUE}};
  for (const SCase &c : acCases) {
    CFluidHull *phuFluid = Water();
    CPrimitiveHull *phu = Cube(Vector3f(0, -3, 0));
    CBody *pbo = phu->hu_pboBody;
    // Only the body moves. The hull stays, and being fully under water it is lifted at its own
    // centre, which now lies at -fOffset along x as seen from the body.
    pbo->as_qvAbsPlacement.v.x += c.fOffset;
    SCollisionThreadContext &ctc = Context();
    ASSERT_EQ(1, Collide(ctc, phu, phuFluid)) << c.fOffset;
    const SFieldEntry &fe = ctc.ctc_afeFieldEntries[0];
    const Vector3f vLift = phyBuoyancyForce(*phu, *phuFluid, 1.0f);
    // A lift L along y at (-d, 0, 0) gives the torque (0, 0, -d * L). The 1.0 passed for the lift
    // is the volume of the whole cube.
    const Vector3f vTorque = c.bTurns ? Cross(Vector3f(-c.fOffset, 0, 0), vLift) : Vector3f(0, 0, 0);
    ExpectFieldPairVector(vTorque, fe.fe_vTorque);
    ClearScene();
  }
}

}  // namespace
