/*
 * Checks how dynamic, kinematic and hybrid bodies keep their mass, inertia, velocities and sleep
 * state, and how they enter and leave a physics domain. The tests make bodies through the fixture,
 * drive them by calls or direct field writes, and read the fields back. Two domain lists carry the
 * shared state: pd_cboBodies keeps an activated body even while it sleeps, pd_cboActiveBodies
 * holds it only while awake, and ASF_ACTIVE has to agree with the second. Several tests call
 * Activate and then Sleep first, so that a later wake can be seen.
 */
#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include <cmath>

using BodyTest = BodyFixture;

TEST_F(BodyTest, NewBodiesHaveTheirKindsDefaults) {
  CDynamicBody *pboD = NewBodyOf<CDynamicBody>();
  CKinematicBody *pboK = NewBodyOf<CKinematicBody>();
  CHybridBody *pboH = NewBodyOf<CHybridBody>();
  // The casts give the braced list a single element type; three different pointer types would not
  // compile here.
  for (CBody *pbo : {(CBody *)pboD, (CBody *)pboK, (CBody *)pboH}) {
    EXPECT_EQ(pbo->bo_fMass, 1.0f);
    EXPECT_EQ(pbo->bo_iMechanismPart, -1);
    EXPECT_EQ(pbo->bo_iIslandIndex, -1);
    EXPECT_EQ(pbo->bo_pjoFirst, nullptr);
    EXPECT_EQ(pbo->bo_tmLastMove, Time{0});
    EXPECT_EQ(pbo->bo_fFrictionMultiplier, 1.0f);
    EXPECT_EQ(pbo->bo_fBounceMultiplier, 1.0f);
    EXPECT_EQ(pbo->bo_fGravityMultiplier, 1.0f);
    EXPECT_EQ(pbo->as_ulFlags & ASF_DAMPING, 0u);
  }
  EXPECT_EQ(pboD->bo_vI, Vector3f(1, 1, 1));
  EXPECT_EQ(pboD->bo_iDof, 6);
  EXPECT_EQ(pboK->bo_vI, Vector3f(0, 0, 0));
  // Comparing the masked value with both bits requires both flags; a plain truth test would pass
  // with only one of them set.
  EXPECT_EQ(pboK->as_ulFlags & (ASF_KINEMATIC | ASF_NOGRAVITY), (ULONG)(ASF_KINEMATIC | ASF_NOGRAVITY));
  EXPECT_EQ(pboH->bo_vI, Vector3f(1, 1, 1));
  EXPECT_EQ(pboH->bo_iDof, 3);
  // Only a hybrid body does not turn; every kind is simulated.
  EXPECT_TRUE(pboD->CanRotate());
  EXPECT_TRUE(pboK->CanRotate());
  EXPECT_FALSE(pboH->CanRotate());
  for (CBody *pbo : {(CBody *)pboD, (CBody *)pboK, (CBody *)pboH}) EXPECT_TRUE(pbo->IsSimulated());
}

TEST_F(BodyTest, ActivationAndWakingListTheBodyOnce) {
  CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
  pbo->Activate();
  pbo->Activate();
  pbo->WakeUp();
  EXPECT_TRUE(pbo->as_ulFlags & ASF_ACTIVE);
  EXPECT_EQ(Domain().pd_cboBodies.Count(), 1);
  EXPECT_EQ(CountActive(pbo), 1);

  // Sleeping takes the body off the active list but leaves it in the domain, so pd_cboBodies still
  // counts 1. A second Sleep must change nothing.
  pbo->Sleep();
  EXPECT_FALSE(pbo->as_ulFlags & ASF_ACTIVE);
  EXPECT_TRUE(pbo->as_ulFlags & ASF_JUSTSLEPT);
  EXPECT_EQ(CountActive(pbo), 0);
  EXPECT_EQ(Domain().pd_cboBodies.Count(), 1);
  pbo->Sleep();
  EXPECT_EQ(CountActive(pbo), 0);

  // Every way of waking lists it once again.
  pbo->AddForce(Vector3f(0, 1, 0));
  pbo->SetTorque(Vector3f(0, 1, 0));
  pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), Vector3f(1, 2, 3)));
  // After three calls in a row the count must still be 1: a call on a body that is already awake
  // must not list it again.
  EXPECT_EQ(CountActive(pbo), 1);
  EXPECT_EQ(pbo->bo_vForce, Vector3f(0, 1, 0));
}

TEST_F(BodyTest, AVelocityWithinTheEpsilonLeavesASleepingBodyAsleep) {
  CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
  pbo->Activate();
  pbo->Sleep();
  const Vector3f vStored(1, 0, 0);
  // Written straight to the fields, because the setters could wake the body and spoil the starting
  // state.
  pbo->bo_vVelocity = vStored;
  pbo->bo_vAngVelocity = vStored;

  // 0.003 is within 0.00316, for both velocities.
  pbo->SetLinearVelocity(vStored + Vector3f(0.003f, 0, 0));
  // The epsilon applies to the change from the stored velocity, whatever its axis or sign, not to
  // the size of the velocity itself.
  pbo->SetAngularVelocity(vStored + Vector3f(0, 0, -0.003f));
  // A change within the epsilon is dropped, not just kept from waking the body, so the old values
  // must remain exactly.
  EXPECT_EQ(pbo->bo_vVelocity, vStored);
  EXPECT_EQ(pbo->bo_vAngVelocity, vStored);
  EXPECT_FALSE(pbo->as_ulFlags & ASF_ACTIVE);
  EXPECT_EQ(CountActive(pbo), 0);

  // 0.0032 is not: stored, woken, listed once.
  pbo->SetAngularVelocity(vStored + Vector3f(0, 0.0032f, 0));
  EXPECT_TRUE(pbo->as_ulFlags & ASF_ACTIVE);
  // The body is awake by now, so this call also shows that a second velocity change does not list
  // it twice.
  pbo->SetLinearVelocity(vStored + Vector3f(0, 0.0032f, 0));
  EXPECT_EQ(pbo->bo_vVelocity, vStored + Vector3f(0, 0.0032f, 0));
  EXPECT_EQ(CountActive(pbo), 1);
}

// Sizes are full lengths, not halves. The box 2 x 4 x 6 with mass 12 gives 12 / 12 * (16 + 36) =
// 52 about x, 4 + 36 = 40 about y and 4 + 16 = 20 about z. The sphere of diameter 2 and mass 5
// gives 2/5 * 5 * 1 = 2 on each axis.
TEST_F(BodyTest, SetMassTakesTheInertiaOfTheShapePerKind) {
  struct SCase {
    const char *strName;
    CPrimitiveDesc pd;
    FLOAT fMass;
    Vector3f vDynamic;  // the inertia a dynamic body takes
  } aCases[] = {
    {"box", CPrimitiveDesc(PRT_BOX, 2, 4, 6), 12.0f, Vector3f(52, 40, 20)},
    {"sphere", CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), 5.0f, Vector3f(2, 2, 2)},
    // r = 1, h = 6: m (1/4 + 3) about x and z, m / 2 about y.
    {"cylinder", CPrimitiveDesc(PRT_CYLINDER, 2, 6, 0), 4.0f, Vector3f(13, 2, 13)},
    {"capsule", CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0), 4.0f, Vector3f(13, 2, 13)},
    // Cones and ellipsoids keep what the body had.
    {"cone", CPrimitiveDesc(PRT_CONE, 2, 6, 0), 4.0f, Vector3f(7, 8, 9)},
    {"ellipsoid", CPrimitiveDesc(PRT_ELLIPSOID, 2, 6, 1), 4.0f, Vector3f(7, 8, 9)},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.strName);
    CDynamicBody *pboD = NewBodyOf<CDynamicBody>();
    CKinematicBody *pboK = NewBodyOf<CKinematicBody>();
    CHybridBody *pboH = NewBodyOf<CHybridBody>();
    // Three distinct values no other case yields, so the checks can tell an inertia that was kept
    // (hybrid) from one set from the shape (dynamic) or cleared (kinematic).
    pboD->bo_vI = pboH->bo_vI = pboK->bo_vI = Vector3f(7, 8, 9);
    pboD->SetMass(c.pd, c.fMass);
    pboK->SetMass(c.pd, c.fMass);
    pboH->SetMass(c.pd, c.fMass);
    EXPECT_EQ(pboD->bo_vI, c.vDynamic);
    EXPECT_EQ(pboK->bo_vI, Vector3f(0, 0, 0));
    EXPECT_EQ(pboH->bo_vI, Vector3f(7, 8, 9));
    EXPECT_EQ(pboD->GetMass(), c.fMass);
    EXPECT_EQ(pboK->GetMass(), c.fMass);
    EXPECT_EQ(pboH->GetMass(), c.fMass);
  }
}

TEST_F(BodyTest, MatricesPerKind) {
  const Matrix33f mZero(0, 0, 0, 0, 0, 0, 0, 0, 0);
  CDynamicBody *pboD = NewBodyOf<CDynamicBody>();
  pboD->SetMass(CPrimitiveDesc(PRT_BOX, 2, 4, 6), 12.0f);
  EXPECT_EQ(pboD->GetInertiaTensor(), Matrix33f(52, 0, 0, 0, 40, 0, 0, 0, 20));
  EXPECT_EQ(pboD->GetInverseInertiaTensor(), Matrix33f(1 / 52.0f, 0, 0, 0, 1 / 40.0f, 0, 0, 0, 1 / 20.0f));
  EXPECT_EQ(pboD->GetInverseMassMatrix(), Matrix33f(1 / 12.0f, 0, 0, 0, 1 / 12.0f, 0, 0, 0, 1 / 12.0f));

  CKinematicBody *pboK = NewBodyOf<CKinematicBody>();
  // The tensor is the identity although bo_vI is zero; the zero inverses are what make a kinematic
  // body immune to impulses.
  EXPECT_EQ(pboK->GetInertiaTensor(), Matrix33f::Identity());
  EXPECT_EQ(pboK->GetInverseInertiaTensor(), mZero);
  EXPECT_EQ(pboK->GetInverseMassMatrix(), mZero);

  CHybridBody *pboH = NewBodyOf<CHybridBody>();
  // Mass is set directly, without a shape. The hybrid's tensors are zero even though its bo_vI
  // defaults to ones, while its inverse mass stays real: 1 / 2 = 0.5.
  pboH->bo_fMass = 2.0f;
  EXPECT_EQ(pboH->GetInertiaTensor(), mZero);
  EXPECT_EQ(pboH->GetInverseInertiaTensor(), mZero);
  EXPECT_EQ(pboH->GetInverseMassMatrix(), Matrix33f(0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f));
}

TEST_F(BodyTest, AHybridBodyNeverTurns) {
  CHybridBody *pbo = NewBodyOf<CHybridBody>();
  pbo->Activate();
  pbo->Sleep();
  // Far beyond the wake epsilon, yet the spin is discarded and the body stays asleep.
  pbo->SetAngularVelocity(Vector3f(0, 5, 0));
  EXPECT_EQ(pbo->bo_vAngVelocity, Vector3f(0, 0, 0));
  EXPECT_FALSE(pbo->as_ulFlags & ASF_ACTIVE);
  // Bypasses the setter to show that the getter answers zero by itself, whatever the field holds.
  pbo->bo_vAngVelocity = Vector3f(1, 2, 3);
  EXPECT_EQ(pbo->GetAngularVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(pbo->GetLinearVelocity(), Vector3f(0, 0, 0));
}

TEST_F(BodyTest, AnImpulseActsAtOnceAndWakes) {
  CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
  pbo->bo_fMass = 2.0f;
  pbo->bo_vI = Vector3f(1, 2, 4);
  pbo->Activate();
  pbo->Sleep();
  // At (1, 0, 0) along -z: moment (0, 10, 0), turned by I^-1 about y.
  pbo->ApplyImpulse(Vector3f(1, 0, 0), Vector3f(0, 0, -10));
  // Linear part: -10 / mass 2 = -5. Angular part: moment 10 / inertia 2 = 5 about y.
  EXPECT_EQ(pbo->bo_vVelocity, Vector3f(0, 0, -5));
  EXPECT_EQ(pbo->bo_vAngVelocity, Vector3f(0, 5, 0));
  EXPECT_EQ(CountActive(pbo), 1);

  // The inverse inertia turns with the body: rotated 90 degrees about x its
  // y axis lies along world z (inverse moment 1/4 about world y).
  const FLOAT fH = std::sqrt(0.5f);
  pbo->SetRelativePlacement(QuatVect(Quaternion(fH, 0, 0, fH), Vector3f(0, 0, 0)));
  // Cleared so that the second impulse is measured alone; otherwise its 10 / 4 = 2.5 would add to
  // the 5 left from the first.
  pbo->bo_vVelocity = pbo->bo_vAngVelocity = Vector3f(0, 0, 0);
  pbo->ApplyImpulse(Vector3f(1, 0, 0), Vector3f(0, 0, -10));
  EXPECT_NEAR(pbo->bo_vAngVelocity.y, 2.5f, 1e-5f);

  // A kinematic body is not pushed; a hybrid one only moves.
  CKinematicBody *pboK = NewBodyOf<CKinematicBody>();
  pboK->ApplyImpulse(Vector3f(1, 0, 0), Vector3f(0, 0, -10));
  EXPECT_EQ(pboK->bo_vVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(pboK->bo_vAngVelocity, Vector3f(0, 0, 0));
  CHybridBody *pboH = NewBodyOf<CHybridBody>();
  pboH->ApplyImpulse(Vector3f(1, 0, 0), Vector3f(0, 0, -10));
  // With the default mass of 1 the whole impulse becomes velocity, and the off-centre point adds
  // no spin.
  EXPECT_EQ(pboH->bo_vVelocity, Vector3f(0, 0, -10));
  EXPECT_EQ(pboH->bo_vAngVelocity, Vector3f(0, 0, 0));
  // A massless body takes no infinite velocity.
  CDynamicBody *pboMassless = NewBodyOf<CDynamicBody>();
  pboMassless->bo_fMass = 0.0f;
  pboMassless->ApplyImpulse(Vector3f(0, 0, 0), Vector3f(0, 0, -10));
  EXPECT_EQ(pboMassless->bo_vVelocity, Vector3f(0, 0, 0));
}

TEST_F(BodyTest, ReactivationFollowsTheActiveList) {
  CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
  pbo->Activate();
  // Makes flag and list disagree by hand. The list decides: the body is still on it, so Reactivate
  // sets the flag again without a second entry.
  pbo->as_ulFlags &= ~ASF_ACTIVE;
  pbo->Reactivate();
  EXPECT_TRUE(pbo->as_ulFlags & ASF_ACTIVE);
  EXPECT_EQ(CountActive(pbo), 1);
  Domain().pd_cboActiveBodies.Remove(pbo);
  pbo->Reactivate();
  // Not listed as awake: the flag is cleared, then activation wakes it.
  EXPECT_EQ(CountActive(pbo), 1);
  EXPECT_EQ(Domain().pd_cboBodies.Count(), 1);
}

// A test hull that counts how often it is put to sleep.
class CBodyTestHull : public CPhyTestHull {
public:
  INDEX bth_ctSleeps = 0;
  void Sleep(void) override {
    bth_ctSleeps++;
    // The base call keeps the hull's normal sleep behaviour; the override only adds the count.
    CPhyTestHull::Sleep();
  }
};

TEST_F(BodyTest, SleepTellsTheChildrenAndDestructionDetachesThem) {
  CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
  CBodyTestHull *phu = new (mdTypeOf<CPhyTestHull>()) CBodyTestHull;
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  pbo->Activate();
  pbo->Sleep();
  EXPECT_EQ(phu->bth_ctSleeps, 1);
  // Woken before deletion so that the body is on both lists and its destruction has to clear both.
  pbo->WakeUp();
  DeleteBody(pbo);
  EXPECT_EQ(phu->GetBody(), nullptr);
  EXPECT_EQ(Domain().pd_cboBodies.Count(), 0);
  EXPECT_EQ(Domain().pd_cboActiveBodies.Count(), 0);
  // The hull outlives its body, which only detaches it, so the test deletes it.
  obDeleteObject(phu);
}

TEST_F(BodyTest, ABodyDestroyedWhileAnotherWorldIsCurrentLeavesItsOwnDomain) {
  CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
  pbo->Activate();
  // Taken before the world changes, so the checks below read the domain the body was activated in.
  CPhysicsDomain *ppdOwn = &Domain();
  Ptr<CWorld> pwoHeld = m_pwo;
  Ptr<CWorld> pwoOther = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwoOther, FALSE);
  DeleteBody(pbo);
  EXPECT_EQ(ppdOwn->pd_cboBodies.Count(), 0);
  EXPECT_EQ(ppdOwn->pd_cboActiveBodies.Count(), 0);
  // Makes the fixture's world current again before pwoOther goes out of scope.
  wldSetCurrentWorld(m_pwo, FALSE);
}

TEST_F(BodyTest, ABodyOutlivingItsDomainLeavesNothingDangling) {
  CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
  pbo->Activate();
  m_pwo->DestroyDomains();
  m_pwo->CreateDomains();
  // Destroying the domains must clear the body's back pointer; otherwise the deletion below would
  // reach into a domain that is gone. The recreated domain never held this body.
  EXPECT_EQ(pbo->bo_ppdDomain, nullptr);
  DeleteBody(pbo);
  EXPECT_EQ(Domain().pd_cboBodies.Count(), 0);
}
