// Carrying and throwing: the hold point and the joint's limits each step,
// the charge drawing the object in, and the push of a throw.
#include "Game/Tests/Puppet/Grabbing/GrabbingFixture.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Carrying = GrabbingFixture;

// Where the joint holds the object, in the world.
Vector3f HoldPoint(CPuppetEntity *pen) {
  // The joint's source side is the carrier's own body, so its placement there is taken to the
  // world through that body. The joint is used unchecked: call this only while an object is taken.
  const CManipulatorJoint *pjo = GrabbingFixture::JointOf(pen);
  return (pen->en_pbo->GetAbsolutePlacement() * pjo->jo_qvPosInSrc).v;
}

// A push reaches the body as a force over the coming step: the velocity it
// gives.
Vector3f ThrownVelocity(const CBody *pbo) { return pbo->bo_vForce * (prjGetTimeStep() / pbo->bo_fMass); }

// Zeroes what earlier steps left on the body, so that the force and torque read after a throw come
// from that throw alone.
void ClearPushes(CBody *pbo) {
  pbo->bo_vForce = Vector3f(0, 0, 0);
  pbo->bo_vTorque = Vector3f(0, 0, 0);
}

TEST_F(Carrying, HeavyObjectsAreNeitherTurnedNorCentred) {
  struct SCase {
    FLOAT fMass;
    ULONG ulFlags;
    BOOL bTurned, bCentred;
  };
  // The maximum mass in force is 100, as the 6000 force limit below is 60 times it. A mass equal
  // to the maximum already counts as heavy: 100 is treated like 300, while 20 is turned, and
  // centred too unless the flag forbids it.
  const SCase acases[] = {{20.0f, 0, TRUE, TRUE},
                          {20.0f, OMF_DISABLE_CENTERING, TRUE, FALSE},
                          {100.0f, 0, FALSE, FALSE},
                          {300.0f, 0, FALSE, FALSE}};
  const Vector3f vOffset(0.3f, 0.2f, 0);
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.fMass << " flags " << c.ulFlags);
    CGrbCarrier *pen = NewCarrier();
    CGrbObject *penObject = NewObject(c.fMass);
    penObject->go_ulFlags = c.ulFlags;
    GrabAndTake(pen, penObject, vOffset);
    const CManipulatorJoint *pjo = JointOf(pen);
    ASSERT_NE(pjo, nullptr);
    EXPECT_FLOAT_EQ(pjo->jo_fMaxForce, 6000.0f);
    // Taking alone sets a torque limit of 120 for this maximum. The update that GrabAndTake runs
    // replaces it with 6000 for an object that is turned, or 0 for a heavy one, which then hangs
    // freely from its grip.
    EXPECT_FLOAT_EQ(pjo->jo_fMaxTorque, c.bTurned ? 6000.0f : 0.0f);
    EXPECT_EQ(pjo->jo_qvPosInDst.q, pen->en_qvGrabRel.q);
    // A centred object is held at its body's origin, the others at the point where they were
    // grabbed. The rotation is the grabbed one in either case.
    EXPECT_EQ(pjo->jo_qvPosInDst.v, c.bCentred ? Vector3f(0, 0, 0) : pen->en_qvGrabRel.v);
    pen->ReleaseCarriedObject();
  }
}

TEST_F(Carrying, HoldingFireDrawsTheObjectInAndThrowsItAtFullCharge) {
  CGrbCarrier *pen = NewCarrier();
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  pen->en_henOperator = pbr;
  CGrbObject *penObject = NewObject(2.0f);
  GrabAndTake(pen, penObject);
  const Vector3f vEyes = pen->GetOriginPlacement(0).v;
  // Without charge the hold point lies 2 m in front of the eyes, along -z.
  EXPECT_NEAR(Length(HoldPoint(pen) - (vEyes + Vector3f(0, 0, -2))), 0.0f, 1e-3f);

  // Minimum 0.05 s, full after 0.5 s more.
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  ASSERT_NE(pggp, nullptr);
  ASSERT_FLOAT_EQ(pggp->ggp_fMinObjectShootoutTime, 0.05f);
  ASSERT_FLOAT_EQ(pggp->ggp_fMaxObjectShootoutTime, 0.5f);
  // Marks the first fire button as held, so the update derives a charge from the time it was
  // pressed.
  pen->en_ubLastSeenFireButtonStates = 1;
  struct SCase {
    FLOAT fHeld, fDistance;
  };
  // Charge is (held - 0.05) / 0.5, kept at 0 or above, and each unit of it draws the object in by
  // 1 m. Held 0.3 s gives 0.5 and 2 - 0.5 = 1.5 m; held 0.425 s gives 0.75 and 1.25 m.
  const SCase acases[] = {{0.0f, 2.0f}, {0.3f, 1.5f}, {0.425f, 1.25f}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "held " << c.fHeld);
    // The press is moved back in time instead of running ticks, so the carrier stays put and vEyes
    // remains valid for all cases.
    pen->en_tmFire0Pressed = prjGetCurrentTime() - simSecondsToTime(c.fHeld);
    pen->UpdateCarriedObject();
    EXPECT_NEAR(Length(HoldPoint(pen) - (vEyes + Vector3f(0, 0, -c.fDistance))), 0.0f, 1e-3f);
  }
  EXPECT_EQ(pbr->en_ubMustReleaseButtons, 0);

  // 0.6 s is past 0.05 + 0.5 = 0.55 s, so this update throws the object instead of holding it.
  pen->en_tmFire0Pressed = prjGetCurrentTime() - simSecondsToTime(0.6f);
  pen->UpdateCarriedObject();
  EXPECT_EQ(pen->en_henCarrying.Get(), nullptr);
  EXPECT_EQ(pen->en_hjoCarrying.Get(), nullptr);
  // All eight bits are set by the automatic throw, while charging left them at 0.
  EXPECT_EQ(pbr->en_ubMustReleaseButtons, 255);
  // A light object at full charge leaves at the maximum throw speed.
  EXPECT_NEAR(Length(ThrownVelocity(RootBody(penObject)) - Vector3f(0, 0, -20)), 0.0f, 1e-3f);
  pen->en_henOperator = nullptr;
}

TEST_F(Carrying, ThrowSpeedsFollowChargeAndMassUnderTheCap) {
  // Speed is 5 + 15 x charge, then limited to 200 / mass. At 2 kg and half charge that is 12.5,
  // well under the limit of 100. At 20 kg and full charge the limit is 200 / 20 = 10, and at 40 kg
  // it is 5, so charging no longer helps.
  struct SCase {
    FLOAT fMass, fCharge, fSpeed;
  };
  // Speeds 5 to 20; no impulse above 10 x 20.
  const SCase acases[] = {{2.0f, 0.0f, 5.0f}, {2.0f, 0.5f, 12.5f}, {2.0f, 1.0f, 20.0f},
                          {20.0f, 1.0f, 10.0f}, {40.0f, 0.0f, 5.0f}, {40.0f, 0.5f, 5.0f}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.fMass << " charge " << c.fCharge);
    CGrbCarrier *pen = NewCarrier();
    CGrbObject *penObject = NewObject(c.fMass);
    GrabAndTake(pen, penObject);
    CBody *pbo = RootBody(penObject);
    ClearPushes(pbo);
    pen->ThrowCarriedObject(c.fCharge);
    EXPECT_EQ(pen->en_henCarrying.Get(), nullptr);
    EXPECT_NEAR(Length(ThrownVelocity(pbo) - Vector3f(0, 0, -c.fSpeed)), 0.0f, 1e-3f);
    // Light objects are pushed at their centre.
    EXPECT_NEAR(Length(pbo->bo_vTorque), 0.0f, 1e-2f);
  }
}

TEST_F(Carrying, AHeavyObjectIsPushedAtItsGrabPoint) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(100.0f);
  // The grip lies 0.4 m to the side of the body's position, which gives the forward push a lever
  // arm. Pushed at its centre, the object would get no torque and the check below would fail.
  GrabAndTake(pen, penObject, Vector3f(0.4f, 0, 0));
  CBody *pbo = RootBody(penObject);
  ClearPushes(pbo);
  pen->ThrowCarriedObject(1.0f);
  EXPECT_GT(Length(pbo->bo_vTorque), 1.0f);
}

TEST_F(Carrying, StandingOnTheCarriedObjectThrowsItWithoutCharge) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(2.0f);
  GrabAndTake(pen, penObject);
  CBody *pbo = RootBody(penObject);
  ClearPushes(pbo);
  // With the carried body as its own floor, the carrier throws at the next update instead of
  // moving what it stands on.
  pen->en_hboFloor = pbo;
  pen->UpdateCarriedObject();
  pen->en_hboFloor = nullptr;
  EXPECT_EQ(pen->en_henCarrying.Get(), nullptr);
  EXPECT_EQ(pen->en_hjoCarrying.Get(), nullptr);
  // 5 is the speed at charge 0, although the throw was not started by the fire button.
  EXPECT_NEAR(Length(ThrownVelocity(pbo) - Vector3f(0, 0, -5)), 0.0f, 1e-3f);
  EXPECT_EQ(penObject->go_astrNotes, (std::vector<std::string>{"taken", "thrown"}));
}

TEST_F(Carrying, ScriptChargesOutsideTheRangeAreBounded) {
  struct SCase {
    FLOAT fCharge, fSpeed;
  };
  // Below the range counts as charge 0 and above it as 1. NaN needs its own case because every
  // ordered comparison with it is false, so a simple clamp can let it through; it is expected to
  // act as charge 0.
  const SCase acases[] = {{-3.0f, 5.0f}, {7.0f, 20.0f}, {std::numeric_limits<FLOAT>::quiet_NaN(), 5.0f}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "charge " << c.fCharge);
    CGrbCarrier *pen = NewCarrier();
    CGrbObject *penObject = NewObject(2.0f);
    GrabAndTake(pen, penObject);
    CBody *pbo = RootBody(penObject);
    ClearPushes(pbo);
    pen->ThrowObject(c.fCharge);
    EXPECT_NEAR(Length(ThrownVelocity(pbo) - Vector3f(0, 0, -c.fSpeed)), 0.0f, 1e-3f);
  }
}

// The world's physics moves the object: the joint pulls its centre to the
// hold point in front of the eyes within a few ticks.
TEST_F(Carrying, TheJointCarriesTheObjectToTheHoldPointOverThePhysicsTicks) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(2.0f);
  GrabAndTake(pen, penObject);
  ASSERT_NE(JointOf(pen), nullptr);
  CBody *pbo = RootBody(penObject);
  const Vector3f vStart = pbo->GetAbsolutePlacement().v;
  const FLOAT fStartGap = Length(vStart - HoldPoint(pen));
  // The object must start clearly away from the hold point, or the shrinking gap checked at the
  // end would prove little.
  ASSERT_GT(fStartGap, 0.3f);
  FLOAT fGap = fStartGap;
  for (INDEX i = 0; i < 30; i++) {
    Ticks(1);
    // Checked on each tick because HoldPoint reads the joint unchecked, and a tick in which
    // carrying ended would leave none.
    ASSERT_NE(JointOf(pen), nullptr) << "tick " << i;
    fGap = Length(pbo->GetAbsolutePlacement().v - HoldPoint(pen));
  }
  // The two bounds work together: from a gap of 0.6 m this one asks for less than 0.15 m, while
  // for gaps above 0.8 m the fixed 0.2 m below is the stricter.
  EXPECT_LT(fGap, fStartGap * 0.25f);
  EXPECT_LT(fGap, 0.2f);

  pen->ReleaseCarriedObject();
}

}  // namespace
