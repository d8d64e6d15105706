// The test body and the test buggy: the body, hull and coloured shape made
// from the properties (fixed ones without a body), the buoyancy factor,
// waking or sleeping on boot and the shut-down's reset; the buggy's car,
// wheels and joints; editor boxes, deletion, repairs after reading and the
// world file.

#include "Game/WorldObjects/TestBodies/TestBodyEntity.h"
#include "Game/WorldObjects/TestBodies/TestBuggyEntity.h"
#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include <cmath>
#include <limits>
#include <vector>

namespace {

// NaN compares unequal to everything, itself included, so a field left at this value fails
// EXPECT_EQ against any default. The repair checks can therefore pass only once it has been
// replaced.
constexpr FLOAT tbt_fNaN = std::numeric_limits<FLOAT>::quiet_NaN();

// Entities are built from properties: a test takes a properties object from one of the two
// classes, changes fields, and then has it create the entity, whose bodies, hulls and shapes are
// looked up from there. Only the objects made by HangForeignHull are recorded for deletion by this
// fixture.
class TestBodies : public PropWorldFixture {
protected:
  CEntityClass *tbt_pecBody = nullptr;
  CEntityClass *tbt_pecBuggy = nullptr;
  // Hulls made by HangForeignHull; tbt_apenOwn holds their owners. A test must not delete either
  // kind itself, because TearDown does so through these raw pointers.
  std::vector<CAspect *> tbt_apasOwn;
  std::vector<CEntity *> tbt_apenOwn;

  void SetUp(void) override {
    PropWorldFixture::SetUp();
    tbt_pecBody = RegisterClass("CTestBodyEntity", "CTestBodyProperties", 0x9);
    tbt_pecBuggy = RegisterClass("CTestBuggyEntity", "CTestBuggyProperties", 0xD);
  }
  // The hulls go first because each one's as_penOwner points at an entity in the second list. Both
  // lists are emptied of live objects before the base fixture takes its world down.
  void TearDown(void) override {
    for (CAspect *pas : tbt_apasOwn) pas->DeleteSubtree();
    for (CEntity *pen : tbt_apenOwn) pen->Delete();
    PropWorldFixture::TearDown();
  }
  // Sets only the placement, without rotation, and leaves the other fields at their defaults.
  // Changes to them have to come before Place, since the entity is built from them there.
  CTestBodyProperties *NewBodyProperties(const Vector3f &vAt) {
    CTestBodyProperties *ptbp = static_cast<CTestBodyProperties *>(tbt_pecBody->CreateProperties());
    ptbp->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
    return ptbp;
  }
  // The qualified call runs the CEntityProperties version of CreateEntity even if a derived class
  // overrides it. The result is read back from ep_penEntity; an entity of another type, or none,
  // gives null, which callers check.
  static CTestBodyEntity *Place(CTestBodyProperties *ptbp) {
    ptbp->CEntityProperties::CreateEntity();
    return dynamic_cast<CTestBodyEntity *>(ptbp->ep_penEntity);
  }
  // Works like Place, but takes a whole placement and returns the buggy type.
  CTestBuggyEntity *PlaceBuggy(const QuatVect &qvAt) {
    CTestBuggyProperties *ptbp = static_cast<CTestBuggyProperties *>(tbt_pecBuggy->CreateProperties());
    ptbp->SetPlacement(qvAt);
    ptbp->CEntityProperties::CreateEntity();
    return dynamic_cast<CTestBuggyEntity *>(ptbp->ep_penEntity);
  }
  static BOOL IsAwake(const CAspect *pas) { return (pas->as_ulFlags & ASF_ACTIVE) != 0; }
  // Looks in the domain's list of active bodies instead of at the flag IsAwake reads, so a test
  // can see whether the two agree. Without a current domain the answer is FALSE.
  static BOOL IsListedAwake(CBody *pbo) {
    CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain();
    return ppd != nullptr && ppd->pd_cboActiveBodies.Contains(pbo);
  }
  // The coloured shape that hangs from the hull.
  static CPrimitiveRenderable *ShapeOf(CPrimitiveHull *phu) {
    // Only the first child is examined. If the hull is null, has no child, or has a child of
    // another type in first place, the result is null.
    return phu != nullptr ? dynamic_cast<CPrimitiveRenderable *>(phu->as_pasFirstChild) : nullptr;
  }
  // The same first-child lookup one level up. Together they follow the chain body, hull, shape, so
  // code that hangs something else in front of the hull makes the lookup fail.
  static CPrimitiveHull *HullOf(CBody *pbo) {
    return pbo != nullptr ? dynamic_cast<CPrimitiveHull *>(pbo->as_pasFirstChild) : nullptr;
  }
  // The tolerance is absolute and applies to each component separately. A failure is reported at
  // the lines in here, not at the caller's, and the test carries on.
  static void ExpectNear(const Vector3f &vGot, const Vector3f &vWanted) {
    EXPECT_NEAR(vGot.x, vWanted.x, 1e-4f);
    EXPECT_NEAR(vGot.y, vWanted.y, 1e-4f);
    EXPECT_NEAR(vGot.z, vWanted.z, 1e-4f);
  }
  // An aspect of another entity hung from the aspect.
  CAspect *HangForeignHull(CAspect *pasParent) {
    // The new entity owns the hull, although the hull hangs below an aspect of the entity under
    // test. That difference between owner and parent is what the deletion test relies on.
    CBaseEntity *penOther = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
    tbt_apenOwn.push_back(penOther);
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = penOther;
    phu->SetParent(pasParent);
    tbt_apasOwn.push_back(phu);
    return phu;
  }
};

}  // namespace

TEST_F(TestBodies, AFixedBodyHasNoBodyAndItsPlacementActsOnTheHull) {
  CTestBodyProperties *ptbp = NewBodyProperties(Vector3f(1, 2, 3));
  ptbp->ep_bFixed = TRUE;
  ptbp->ep_bActiveOnStart = TRUE;
  CTestBodyEntity *pen = Place(ptbp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_pboBody.Get(), nullptr);
  // Without a body there is no aspect to hand out, whereas a body that is not fixed returns its
  // CBody from the same call.
  EXPECT_EQ(pen->GetAspect(IDENT("Anything")), nullptr);
  CPrimitiveHull *phu = pen->en_phuHull.Get();
  ASSERT_NE(phu, nullptr);
  EXPECT_EQ(phu->as_pasParent, nullptr);
  EXPECT_EQ(phu->GetBody(), nullptr);
  EXPECT_EQ(phu->hu_caCategory.ca_idCategory, IDENT("prop"));
  ExpectNear(phu->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  const QuatVect qvMoved(Quaternion::Identity(), Vector3f(-4, 5, 6));
  // The setter and the getter are both checked against the hull, since it stands in for the
  // missing body here.
  pen->SetPlacement(qvMoved);
  ExpectNear(phu->GetAbsolutePlacement().v, qvMoved.v);
  QuatVect qv;
  pen->GetPlacement(qv);
  ExpectNear(qv.v, qvMoved.v);
  // The boot wakes only the hull; the shut-down puts it back.
  phu->Sleep();
  // The hull was put to sleep just before, so the awake flag checked next can only come from this
  // boot.
  pen->OnBoot();
  EXPECT_TRUE(IsAwake(phu));
  // The hull stands at (-4, 5, 6) by now; the shut-down must return it to (1, 2, 3), where it was
  // created.
  pen->OnShutDown();
  ExpectNear(phu->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  pen->SetLinearVelocity(1, 2, 3);  // nothing to move
  EXPECT_EQ(pen->en_pboBody.Get(), nullptr);
}

TEST_F(TestBodies, TheBuoyancyAdjustmentIsTheDensityOverTheMaterialsOrOneWithoutVolume) {
  // The smart pointer keeps the material alive through the whole loop, as the cases hold only a
  // raw pointer to it.
  Ptr<CMaterialAttributes> pmaLight = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  pmaLight->ma_fBuoyancyDensity = 500.0f;
  struct SCase {
    CPrimitiveDesc pd;
    FLOAT fMass;
    CMaterialAttributes *pma;
    FLOAT fAdjustment;
  };
  // The factor is mass / volume / reference density. With the 500 material, a unit box of 1000
  // gives 1000 / 500 = 2. The 0.1 expected without a material corresponds to a reference of 10000,
  // and doubling the volume halves it to 0.05. The cone is the case without a volume, where the
  // factor is 1 whatever the mass.
  const SCase acs[] = {
    {CPrimitiveDesc(PRT_BOX, 1, 1, 1), 1000.0f, nullptr, 0.1f},
    {CPrimitiveDesc(PRT_BOX, 2, 1, 1), 1000.0f, nullptr, 0.05f},
    {CPrimitiveDesc(PRT_BOX, 1, 1, 1), 1000.0f, pmaLight.Get(), 2.0f},
    {CPrimitiveDesc(PRT_CONE, 1, 1, 1), 1000.0f, nullptr, 1.0f},
  };
  for (const SCase &c : acs) {
    // The factor must come out the same with and without a body, so a fixed hull has to get it
    // from the mass in the properties too.
    for (BOOL bFixed : {FALSE, TRUE}) {
      CTestBodyProperties *ptbp = NewBodyProperties(Vector3f(0, 5, 0));
      ptbp->ep_pdPrimitive = c.pd;
      ptbp->ep_fMass = c.fMass;
      ptbp->ep_pmaMaterial = c.pma;
      ptbp->ep_bFixed = bFixed;
      CTestBodyEntity *pen = Place(ptbp);
      ASSERT_NE(pen, nullptr);
      CPrimitiveHull *phu = pen->en_phuHull.Get();
      ASSERT_NE(phu, nullptr);
      EXPECT_NEAR(phu->hu_fBuoyancyAdjustment, c.fAdjustment, 1e-5f) << c.pd.pd_prtType << " fixed " << bFixed;
      EXPECT_EQ(phu->GetMaterial(), c.pma);
    }
  }
}

TEST_F(TestBodies, TheBodyTakesTheKindMassGravityAndFlagsOfTheProperties) {
  struct SCase {
    BOOL bHybrid, bWalkingSupport, bDamping, bRollingFriction;
  };
  // Each flag is on in at least one case and off in another, so a setting that is ignored or stuck
  // shows up.
  const SCase acs[] = {{FALSE, FALSE, FALSE, FALSE}, {TRUE, TRUE, FALSE, TRUE}, {FALSE, TRUE, TRUE, FALSE}};
  for (const SCase &c : acs) {
    CTestBodyProperties *ptbp = NewBodyProperties(Vector3f(2, 3, 4));
    ptbp->ep_bHybrid = c.bHybrid;
    ptbp->ep_bWalkingSupport = c.bWalkingSupport;
    ptbp->ep_bDamping = c.bDamping;
    ptbp->ep_bRollingFriction = c.bRollingFriction;
    ptbp->ep_fMass = 250.0f;
    ptbp->ep_fGravityMultiplier = 0.5f;
    ptbp->ep_idCategory = IDENT("solid");
    ptbp->ep_colColor = 0xFF00FF80UL;
    CTestBodyEntity *pen = Place(ptbp);
    ASSERT_NE(pen, nullptr);
    CBody *pbo = pen->en_pboBody.Get();
    ASSERT_NE(pbo, nullptr);
    // The two casts must give opposite answers, which rules out a body that is neither kind or
    // counts as both.
    EXPECT_EQ(dynamic_cast<CHybridBody *>(pbo) != nullptr, c.bHybrid);
    EXPECT_EQ(dynamic_cast<CDynamicBody *>(pbo) != nullptr, !c.bHybrid);
    EXPECT_EQ(pen->GetAspect(IDENT()), pbo);
    EXPECT_FLOAT_EQ(pbo->GetMass(), 250.0f);
    EXPECT_FLOAT_EQ(pbo->bo_fGravityMultiplier, 0.5f);
    // Both flags are compared as one mask: walking support must set the pair and its absence must
    // clear the pair. One flag alone fails either way.
    const ULONG ulFloorFlags = ASF_STICKTOFLOOR | ASF_FALLPROTECTION;
    EXPECT_EQ(pbo->as_ulFlags & ulFloorFlags, c.bWalkingSupport ? ulFloorFlags : 0UL);
    EXPECT_EQ((pbo->as_ulFlags & ASF_DAMPING) != 0, c.bDamping);
    ExpectNear(pbo->GetAbsolutePlacement().v, Vector3f(2, 3, 4));
    CPrimitiveHull *phu = pen->en_phuHull.Get();
    ASSERT_EQ(HullOf(pbo), phu);
    EXPECT_EQ(phu->GetBody(), pbo);
    EXPECT_EQ(phu->hu_caCategory.ca_idCategory, IDENT("solid"));
    EXPECT_EQ(phu->hu_bWalkingSupport, c.bWalkingSupport);
    EXPECT_EQ(phu->hu_bUseRollingFriction, c.bRollingFriction);
    CPrimitiveRenderable *ppr = ShapeOf(phu);
    ASSERT_NE(ppr, nullptr);
    EXPECT_EQ(ppr->re_colColor, 0xFF00FF80UL);
    EXPECT_EQ(ppr->re_pdPrimitive, ptbp->ep_pdPrimitive);
    // The velocities reach the body.
    pen->SetLinearVelocity(0, 0, -3);
    ExpectNear(pbo->GetLinearVelocity(), Vector3f(0, 0, -3));
    pen->SetAngularVelocity(0, 2, 0);
    // A hybrid body is expected to keep an angular velocity of zero even after one of 2 about Y
    // has been set; only the dynamic body takes it on.
    ExpectNear(pbo->GetAngularVelocity(), c.bHybrid ? Vector3f(0, 0, 0) : Vector3f(0, 2, 0));
  }
}

TEST_F(TestBodies, EveryBootWakesABodyActiveOnStartAndPutsTheOthersToSleep) {
  for (BOOL bActive : {TRUE, FALSE}) {
    CTestBodyProperties *ptbp = NewBodyProperties(Vector3f(0, 3, 0));
    ptbp->ep_bActiveOnStart = bActive;
    CTestBodyEntity *pen = Place(ptbp);
    ASSERT_NE(pen, nullptr);
    CBody *pbo = pen->en_pboBody.Get();
    CPrimitiveHull *phu = pen->en_phuHull.Get();
    ASSERT_NE(pbo, nullptr);
    // The second round shows that the setting is applied on every boot, not just on the first.
    for (INDEX iBoot = 0; iBoot < 2; iBoot++) {
      // The opposite state first: each boot applies the setting again.
      if (bActive) {
        pbo->Sleep();
      } else {
        pbo->WakeUp();
      }
      // The Sleep above or the previous boot may have left this flag set. Cleared here, it tells
      // after OnBoot whether that boot itself put the body to sleep.
      pbo->as_ulFlags &= ~(ULONG)ASF_JUSTSLEPT;
      pen->OnBoot();
      EXPECT_EQ(IsAwake(pbo), bActive) << "boot " << iBoot;
      EXPECT_EQ(IsAwake(phu), bActive) << "boot " << iBoot;
      EXPECT_EQ(IsListedAwake(pbo), bActive) << "boot " << iBoot;
      EXPECT_EQ((pbo->as_ulFlags & ASF_JUSTSLEPT) != 0, !bActive) << "boot " << iBoot;
    }
    // A body asleep already is not changed by another sleep.
    if (!bActive) {
      // The body is still asleep from the last round. With the flag cleared by hand, it would
      // reappear if this boot went through the whole change to sleep again.
      pbo->as_ulFlags &= ~(ULONG)ASF_JUSTSLEPT;
      pen->OnBoot();
      EXPECT_EQ(pbo->as_ulFlags & ASF_JUSTSLEPT, 0UL);
    }
  }
}

TEST_F(TestBodies, TheShutDownPutsTheBodyBackAtRest) {
  CTestBodyEntity *pen = Place(NewBodyProperties(Vector3f(0, 3, 0)));
  ASSERT_NE(pen, nullptr);
  CBody *pbo = pen->en_pboBody.Get();
  // Everything the shut-down has to reset is first given a value other than its resting one. No
  // simulation step runs in between, so the force and torque are still stored in the body when
  // OnShutDown is called.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(7, 1, 7)));
  pen->SetLinearVelocity(1, 2, 3);
  pen->SetAngularVelocity(3, 2, 1);
  pbo->AddForce(Vector3f(0, 100, 0));
  pbo->AddTorque(Vector3f(10, 0, 0));
  pen->OnShutDown();
  QuatVect qv;
  pen->GetPlacement(qv);
  ExpectNear(qv.v, Vector3f(0, 3, 0));
  // The stored force and torque count as well as the velocities: left in place, they could set the
  // body moving again in a later step.
  for (const Vector3f &v : {pbo->bo_vVelocity, pbo->bo_vAngVelocity, pbo->bo_vForce, pbo->bo_vTorque}) {
    ExpectNear(v, Vector3f(0, 0, 0));
  }
}

TEST_F(TestBodies, TheBoxesAreThePrimitivesAndTheEditorSizeIsItsSizes) {
  CTestBodyProperties *ptbp = NewBodyProperties(Vector3f(0, 0, 0));
  EXPECT_EQ(ptbp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  // The size is written straight into the primitive, so the entity placed further down is built
  // with it.
  EXPECT_TRUE(ptbp->SetEditorSize(Vector3f(2, 4, 6)));
  EXPECT_EQ(ptbp->ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 2, 4, 6));
  Vector3f vSize;
  EXPECT_TRUE(ptbp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(2, 4, 6));
  CTestBodyEntity *pen = Place(ptbp);
  ASSERT_NE(pen, nullptr);
  Box3f box;
  pen->GetBoundingBox(box);
  // The box is centred on the origin, so each side lies at half the size: 2, 4, 6 gives ±1, ±2,
  // ±3.
  EXPECT_EQ(box, Box3f(-1, -2, -3, 1, 2, 3));
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  EXPECT_FLOAT_EQ(pen->GetRelevantDistance(), 100.0f);
  // The buggy's box: the wheels' reach and the car's top.
  CTestBuggyProperties *ptbgp = static_cast<CTestBuggyProperties *>(tbt_pecBuggy->CreateProperties());
  // With the default values, x reaches the side offset plus half the wheel thickness, 1.5 + 0.05 =
  // 1.55; z reaches the front offset plus the wheel radius, 2 + 0.5 = 2.5; and the top is half the
  // car's Y size, 0.5 / 2 = 0.25.
  EXPECT_EQ(ptbgp->GetEditorBox(), Box3f(-1.55f, -0.8f, -2.5f, 1.55f, 0.25f, 2.5f));
}

TEST_F(TestBodies, ADefaultBuggysWheelsSitBelowAtTheSidesFrontAndBackInFourColours) {
  CTestBuggyEntity *pen = PlaceBuggy(QuatVect(Quaternion::Identity(), Vector3f(10, 2, -5)));
  ASSERT_NE(pen, nullptr);
  CBody *pboCar = pen->en_pboCarBody.Get();
  ASSERT_NE(pboCar, nullptr);
  // Even when asked for "Wheel", the buggy answers with the car's body; wheels are reached through
  // GetWheel.
  EXPECT_EQ(pen->GetAspect(IDENT("Wheel")), pboCar);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  ExpectNear(pboCar->GetAbsolutePlacement().v, Vector3f(10, 2, -5));
  CPrimitiveHull *phuCar = HullOf(pboCar);
  ASSERT_NE(phuCar, nullptr);
  // The hull is 0.8 times the default car size in each direction: 3.0 becomes 2.4 and 0.5 becomes
  // 0.4. The mass below is computed from these reduced sizes, 1000 * 2.4 * 0.4 * 2.4 = 2304.
  EXPECT_EQ(phuCar->hu_pdPrimitive, CPrimitiveDesc(PRT_BOX, 2.4f, 0.4f, 2.4f));
  EXPECT_EQ(ShapeOf(phuCar)->re_colColor, 0xFFFF0000UL);
  EXPECT_NEAR(pboCar->GetMass(), 1000.0f * 2.4f * 0.4f * 2.4f, 0.01f);
  // The index order is part of the check: the sign of x changes with each wheel, the sign of z
  // after two. The colours below follow the same order. The offsets can be added to the car's
  // position directly because the buggy is placed without rotation.
  const Vector3f avOffsets[4] = {Vector3f(-1.5f, -0.6f, 2), Vector3f(1.5f, -0.6f, 2), Vector3f(-1.5f, -0.6f, -2),
                                 Vector3f(1.5f, -0.6f, -2)};
  const COLOR acol[4] = {0xFFFFFF00UL, 0xFF00FF00UL, 0xFF0000FFUL, 0xFFFF00FFUL};
  for (INDEX i = 0; i < 4; i++) {
    CBody *pboWheel = pen->GetWheel(i);
    ASSERT_NE(pboWheel, nullptr);
    ExpectNear(pboWheel->GetAbsolutePlacement().v, Vector3f(10, 2, -5) + avOffsets[i]);
    CPrimitiveHull *phu = HullOf(pboWheel);
    ASSERT_NE(phu, nullptr);
    // The cylinder is described by its full sizes: twice the radius of 0.5 in X and Z, and the
    // thickness of 0.1 along its own Y axis.
    EXPECT_EQ(phu->hu_pdPrimitive, CPrimitiveDesc(PRT_CYLINDER, 1.0f, 0.1f, 1.0f));
    EXPECT_EQ(phu->GetBody(), pboWheel);
    // The cylinder's axis lies across the car.
    const Vector3f vAxis = phu->GetAbsolutePlacement().q.Rotate(Vector3f(0, 1, 0));
    // The absolute value lets the axis point to either side, since a wheel turned a quarter one
    // way or the other lies equally across the car.
    ExpectNear(Vector3f(std::fabs(vAxis.x), vAxis.y, vAxis.z), Vector3f(1, 0, 0));
    EXPECT_EQ(ShapeOf(phu)->re_colColor, acol[i]);
    // Density times cylinder volume, with 0.25 as the squared radius: 1000 * pi * 0.25 * 0.1 is
    // about 78.5.
    EXPECT_NEAR(pboWheel->GetMass(), 1000.0f * MTH_PI * 0.25f * 0.1f, 0.01f);
    CWheelJoint *pjo = pen->GetWheelJoint(i);
    ASSERT_NE(pjo, nullptr);
    EXPECT_TRUE(pjo->IsEnabled());
    EXPECT_EQ(pjo->jo_penOwner, pen);
    // The direction matters: the wheel is the joint's source and the car its destination, for all
    // four wheels.
    EXPECT_EQ(pjo->jo_pboSrc, pboWheel);
    EXPECT_EQ(pjo->jo_pboDst, pboCar);
  }
}

TEST_F(TestBodies, DeletingKeepsTheAspectsOfOtherEntitiesWhereTheyAre) {
  CTestBodyEntity *penBody = Place(NewBodyProperties(Vector3f(0, 3, 0)));
  CTestBodyProperties *ptbpFixed = NewBodyProperties(Vector3f(0, 6, 0));
  ptbpFixed->ep_bFixed = TRUE;
  CTestBodyEntity *penFixed = Place(ptbpFixed);
  CTestBuggyEntity *penBuggy = PlaceBuggy(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 10)));
  ASSERT_TRUE(penBody != nullptr && penFixed != nullptr && penBuggy != nullptr);
  // The four parents cover a dynamic body, a hull without a body, the car and a wheel, because
  // each is a separate place where deletion could take a foreign child along.
  CAspect *pasOnBody = HangForeignHull(penBody->en_pboBody.Get());
  CAspect *pasOnFixed = HangForeignHull(penFixed->en_phuHull.Get());
  CAspect *pasOnCar = HangForeignHull(penBuggy->en_pboCarBody.Get());
  CAspect *pasOnWheel = HangForeignHull(penBuggy->en_pboWheel2.Get());
  // Deletion must detach the foreign hulls, not delete them with the tree they hang in. They are
  // read again right after this, and TearDown deletes them later.
  penBody->Delete();
  penFixed->Delete();
  penBuggy->Delete();
  // The rest went with the entities (the leak check sees the joints).
  for (CAspect *pas : {pasOnBody, pasOnFixed, pasOnCar, pasOnWheel}) EXPECT_EQ(pas->as_pasParent, nullptr);
}

TEST_F(TestBodies, ReadNumbersThatAreNoNumbersTakeTheirDefaults) {
  // Repair reports outlast a single read, so they are forgotten here and again at the end, which
  // keeps this test apart from others that count them.
  gmForgetValueRepairReports();
  CTestBodyProperties &tbdp = *NewBodyProperties(Vector3f(0, 0, 0));
  tbdp.ep_fMass = tbt_fNaN;
  tbdp.ep_fBuoyancyDensity = std::numeric_limits<FLOAT>::infinity();
  tbdp.ep_fGravityMultiplier = tbt_fNaN;
  // The repair works part by part: the unknown type becomes a box and the two NaN sizes become 1,
  // while the valid 2.0 in the middle has to survive.
  tbdp.ep_pdPrimitive = CPrimitiveDesc((PrimitiveType)77, tbt_fNaN, 2.0f, tbt_fNaN);
  tbdp.mdPostRead();
  EXPECT_EQ(tbdp.ep_fMass, 1000.0f);
  EXPECT_EQ(tbdp.ep_fBuoyancyDensity, 1000.0f);
  EXPECT_EQ(tbdp.ep_fGravityMultiplier, 1.0f);
  EXPECT_EQ(tbdp.ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 1.0f, 2.0f, 1.0f));

  struct SCase {
    FLOAT CTestBuggyProperties::*pf;
    FLOAT fDefault;
  };
  // Pairs each field, as a pointer to member, with its default, so that the same table drives both
  // the spoiling and the checking. A new number in the buggy's properties needs a row here to be
  // covered.
  const SCase acs[] = {
    {&CTestBuggyProperties::ep_fDensityWheel, 1000.0f},   {&CTestBuggyProperties::ep_fWheelRadius, 0.5f},
    {&CTestBuggyProperties::ep_fWheelThickness, 0.1f},    {&CTestBuggyProperties::ep_fWheelFrontOffset, 2.0f},
    {&CTestBuggyProperties::ep_fWheelSideOffset, 1.5f},   {&CTestBuggyProperties::ep_fDensityCar, 1000.0f},
    {&CTestBuggyProperties::ep_fCarXSize, 3.0f},          {&CTestBuggyProperties::ep_fCarYSize, 0.5f},
    {&CTestBuggyProperties::ep_fCarZSize, 3.0f},
  };
  CTestBuggyProperties &tbgp = *static_cast<CTestBuggyProperties *>(tbt_pecBuggy->CreateProperties());
  // All the fields are spoiled before the single read, so each must be repaired even though the
  // others are bad as well.
  for (const SCase &c : acs) tbgp.*c.pf = -std::numeric_limits<FLOAT>::infinity();
  tbgp.mdPostRead();
  for (const SCase &c : acs) EXPECT_EQ(tbgp.*c.pf, c.fDefault);
  gmForgetValueRepairReports();
}

TEST_F(TestBodies, TheWorldFileKeepsTheShapesAndTheReadBuggyGetsItsJoints) {
  CWorldFileRoundTrip wfr(ecf_pwo);
  CTestBodyProperties *ptbp = new (mdTypeOf<CTestBodyProperties>()) CTestBodyProperties;
  ptbp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 4, 0)));
  ptbp->ep_bActiveOnStart = TRUE;
  wfr.AddEntity<CTestBodyEntity>(ptbp, 21);
  CTestBuggyProperties *ptbgp = new (mdTypeOf<CTestBuggyProperties>()) CTestBuggyProperties;
  ptbgp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 1, 0)));
  wfr.AddEntity<CTestBuggyEntity>(ptbgp, 22);
  // From here on the test looks at the entities found after reading, not at the properties built
  // above.
  ASSERT_NE(wfr.ReadBack(), nullptr);
  CTestBodyEntity *pen = wfr.FindEntity<CTestBodyEntity>();
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pboBody.Get(), nullptr);
  ASSERT_EQ(HullOf(pen->en_pboBody.Get()), pen->en_phuHull.Get());
  EXPECT_TRUE(pen->en_bActiveOnStart);
  ExpectNear(pen->en_qvDefault.v, Vector3f(0, 4, 0));
  EXPECT_NE(ShapeOf(pen->en_phuHull.Get()), nullptr);
  CTestBuggyEntity *penBuggy = wfr.FindEntity<CTestBuggyEntity>();
  ASSERT_NE(penBuggy, nullptr);
  ASSERT_NE(penBuggy->en_pboCarBody.Get(), nullptr);
  // A freshly placed buggy has its joints without a boot, as the default buggy's test shows; the
  // one read from the file is booted before its joints are looked up.
  penBuggy->OnBoot();
  for (INDEX i = 0; i < 4; i++) {
    ASSERT_NE(penBuggy->GetWheel(i), nullptr);
    CWheelJoint *pjo = penBuggy->GetWheelJoint(i);
    ASSERT_NE(pjo, nullptr);
    // The joints must connect the bodies of the buggy that was read, so both ends are compared
    // with its own wheel and car.
    EXPECT_EQ(pjo->jo_pboSrc, penBuggy->GetWheel(i));
    EXPECT_EQ(pjo->jo_pboDst, penBuggy->en_pboCarBody.Get());
  }
}
