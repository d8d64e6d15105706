// Grabbing, taking and letting go: what starts carrying, the joint made at
// taking, and the ends of carrying.
#include "Game/Tests/Puppet/Grabbing/GrabbingFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Grabbing = GrabbingFixture;
using Notes = std::vector<std::string>;

// Grabbing only stores the object, its part and the relative grip. The joint, the ignore lists and
// the notes come with the next update.
TEST_F(Grabbing, GrabRemembersTheGripAndTheNextStepTakes) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(2.0f);
  const QuatVect qvBody = RootBody(penObject)->GetAbsolutePlacement();
  // The offset is added in world axes, unlike GrabAndTake, which takes it in body axes. The stored
  // grip is relative to the body, so the check below turns it back by the body's rotation.
  pen->GrabObject(GripOf(penObject), QuatVect(qvBody.q, qvBody.v + Vector3f(0.25f, 0.5f, 0)));
  EXPECT_EQ(pen->GetThrownObject().Get(), penObject);
  EXPECT_EQ(pen->en_iCarriedPartIndex, 0);
  EXPECT_EQ(pen->en_hjoCarrying.Get(), nullptr);
  EXPECT_NEAR(Length(qvBody.q.Rotate(pen->en_qvGrabRel.v) - Vector3f(0.25f, 0.5f, 0)), 0.0f, 1e-5f);

  pen->UpdateCarriedObject();
  CManipulatorJoint *pjo = JointOf(pen);
  ASSERT_NE(pjo, nullptr);
  EXPECT_EQ(pjo->jo_pboSrc, pen->en_pbo);
  EXPECT_EQ(pjo->jo_pboDst, RootBody(penObject));
  EXPECT_EQ(pen->en_hboCarrying.Get(), RootBody(penObject));
  // Each mechanism must list the other, so the collision is off whichever of the two is asked.
  EXPECT_TRUE(pen->en_pmch->mch_cmechIgnoreList.Contains(penObject->en_pmch));
  EXPECT_TRUE(penObject->en_pmch->mch_cmechIgnoreList.Contains(pen->en_pmch));
  EXPECT_EQ(pen->gc_astrNotes, Notes({"taken"}));
  EXPECT_EQ(penObject->go_astrNotes, Notes({"taken"}));
}

TEST_F(Grabbing, TakingLimitsFollowTheCarriedMass) {
  // The speed falls evenly from 30 to 1 over the share of the maximum mass: 50 of 100 gives 30 -
  // 29 x 0.5 = 15.5. The share stops at 1, so 400 of 100 still gives 1.
  struct SCase {
    FLOAT fMass, fMaxCarryingMass, fLinVel;
  };
  // Grab speeds 30 for a massless object down to 1 at the maximum; without
  // a positive maximum every object is heavy.
  const SCase acases[] = {{0.0f, 100.0f, 30.0f}, {50.0f, 100.0f, 15.5f}, {100.0f, 100.0f, 1.0f},
                          {400.0f, 100.0f, 1.0f}, {5.0f, 0.0f, 1.0f},    {5.0f, -3.0f, 1.0f}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.fMass << " of " << c.fMaxCarryingMass);
    // Changes the shared parameters before the grab; TearDown puts the saved ones back.
    Manipulation().omp_fMaxCarryingMass = c.fMaxCarryingMass;
    CGrbCarrier *pen = NewCarrier();
    CGrbObject *penObject = NewObject(c.fMass);
    pen->GrabObject(GripOf(penObject), RootBody(penObject)->GetAbsolutePlacement());
    // Called directly, because UpdateCarriedObject would go on to replace the torque limit set
    // here.
    pen->TakeObject();
    CManipulatorJoint *pjo = JointOf(pen);
    ASSERT_NE(pjo, nullptr);
    EXPECT_NEAR(pjo->jo_fMaxLinVel, c.fLinVel, 1e-4f);
    // The turning limit does not depend on the mass, unlike the linear one.
    EXPECT_NEAR(pjo->jo_fMaxAngVel, 12.566371f, 1e-5f);
    EXPECT_FLOAT_EQ(pjo->jo_fMaxForce, c.fMaxCarryingMass * 60.0f);
    // A fiftieth of the force limit: a maximum of 100 gives a force of 6000 and a torque of 120.
    EXPECT_FLOAT_EQ(pjo->jo_fMaxTorque, c.fMaxCarryingMass * 60.0f / 50.0f);
    pen->ReleaseCarriedObject();
  }
}

TEST_F(Grabbing, ThePuppetStepCarries) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(2.0f);
  pen->GrabObject(GripOf(penObject), RootBody(penObject)->GetAbsolutePlacement());
  // The qualified call goes past the override in CGrbCarrier, which would call UpdateCarriedObject
  // itself and prove nothing about the base class.
  pen->CPuppetEntity::StepCarriedObject();
  EXPECT_NE(JointOf(pen), nullptr);
}

TEST_F(Grabbing, WhatCannotBeGrabbed) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(2.0f);
  CGrbObject *penOther = NewObject(2.0f);
  const QuatVect qvGrab = RootBody(penObject)->GetAbsolutePlacement();

  // The object it stands on.
  pen->en_hboFloor = RootBody(penObject);
  // Refused because the hull's body is the floor the carrier stands on.
  pen->GrabObject(GripOf(penObject), qvGrab);
  EXPECT_EQ(pen->en_henCarrying.Get(), nullptr);
  pen->en_hboFloor = nullptr;

  // A hull without body or owner, and no hull.
  CPrimitiveHull *phu = GripOf(penObject);
  // This lasts only until the next GripOf, which fills in the body again, so the grabs further
  // down use a complete hull.
  phu->hu_pboBody = nullptr;
  pen->GrabObject(phu, qvGrab);
  pen->GrabObject(nullptr, qvGrab);
  EXPECT_EQ(pen->en_henCarrying.Get(), nullptr);

  // Another object while one is carried.
  pen->GrabObject(GripOf(penObject), qvGrab);
  // Both grabs pass the same hull object, now pointed at penOther. The carrier must still hold the
  // first object, so it cannot rely on the hull to know what it carries.
  pen->GrabObject(GripOf(penOther), qvGrab);
  EXPECT_EQ(pen->en_henCarrying.Get(), penObject);
}

TEST_F(Grabbing, ATakenObjectKeepsCollidingWhenTheCarrierSaysSo) {
  CGrbCarrier *pen = NewCarrier();
  // Set before taking, since that is when the collision would be turned off.
  pen->gc_bKeepsCollision = TRUE;
  CGrbObject *penObject = NewObject(2.0f);
  GrabAndTake(pen, penObject);
  ASSERT_NE(JointOf(pen), nullptr);
  EXPECT_FALSE(pen->en_pmch->mch_cmechIgnoreList.Contains(penObject->en_pmch));
  // No carried mechanism is remembered, as there is no ignored collision to undo on release.
  EXPECT_EQ(pen->en_hmechCarried.Get(), nullptr);
}

TEST_F(Grabbing, OnlyAReleaseOfATakenObjectEndsCarrying) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(2.0f);
  // Grabbed but never taken: nothing to announce.
  pen->GrabObject(GripOf(penObject), RootBody(penObject)->GetAbsolutePlacement());
  // Without a joint the release still clears the grabbed object, but neither side is notified.
  pen->ReleaseCarriedObject();
  EXPECT_EQ(pen->en_henCarrying.Get(), nullptr);
  EXPECT_TRUE(pen->gc_astrNotes.empty());
  EXPECT_TRUE(penObject->go_astrNotes.empty());

  // The same pair is used again, which also shows that the early release left the carrier free to
  // grab.
  GrabAndTake(pen, penObject);
  pen->ReleaseCarriedObject();
  EXPECT_EQ(pen->en_hjoCarrying.Get(), nullptr);
  EXPECT_EQ(pen->en_hmechCarried.Get(), nullptr);
  EXPECT_FALSE(pen->en_pmch->mch_cmechIgnoreList.Contains(penObject->en_pmch));
  EXPECT_FALSE(penObject->en_pmch->mch_cmechIgnoreList.Contains(pen->en_pmch));
  EXPECT_EQ(pen->gc_astrNotes, Notes({"taken", "released"}));
  // The object hears of a plain release through OnThrown as well; only the carrier is told that it
  // was released.
  EXPECT_EQ(penObject->go_astrNotes, Notes({"taken", "thrown"}));
}

TEST_F(Grabbing, AVanishedObjectIsLetGo) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(2.0f);
  GrabAndTake(pen, penObject);
  ASSERT_NE(JointOf(pen), nullptr);
  // Deleted while the joint still exists. The next update has to notice this and drop the joint,
  // the object and the carried mechanism together.
  penObject->Delete();
  pen->UpdateCarriedObject();
  EXPECT_EQ(pen->en_hjoCarrying.Get(), nullptr);
  EXPECT_EQ(pen->en_henCarrying.Get(), nullptr);
  EXPECT_EQ(pen->en_hmechCarried.Get(), nullptr);
}

TEST_F(Grabbing, AWrongPartIsReportedAndNotTaken) {
  CGrbCarrier *pen = NewCarrier();
  CGrbObject *penObject = NewObject(2.0f);
  CPrimitiveHull *phu = GripOf(penObject);
  // Parts count from 0, so the part count is the first index that is out of range. The grab
  // accepts it, and the fault shows only when the object is to be taken.
  phu->hu_iPartIndex = penObject->en_pmch->GetPartCount();
  pen->GrabObject(phu, RootBody(penObject)->GetAbsolutePlacement());
  // Lets a guard site that has already reported do so again, so the result does not depend on
  // which tests ran before.
  dbgRearmCodeGuardSites();
  // Compared as a difference, since the counter may already hold reports from elsewhere.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pen->UpdateCarriedObject();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(pen->en_hjoCarrying.Get(), nullptr);
  // Rearmed once more so that the report made here does not silence the same site in a later test.
  dbgRearmCodeGuardSites();
}

}  // namespace
