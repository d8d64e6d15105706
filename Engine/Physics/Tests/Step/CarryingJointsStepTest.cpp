// The parachuting, generic motor and manipulator joints stepped through the
// physics step in a test world: a box under a parachute falls at the speed
// where its drag bound meets its weight, a motor drives a box to its stop
// and turns it to a heading, and a manipulator carries a box to a turned
// target frame.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/JointPointer.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Joints/Kinds/ParachutingJoint.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>

class CarryingJointsStepTest : public PhysicsSceneFixture {
protected:
  DOUBLE m_dTime = 100.0;

  void TearDown() override {
    ClearScene();
    for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) phyGetSolverContext(i)->ClearResults();
    PhysicsSceneFixture::TearDown();
  }
  void Step(INDEX ctSteps) {
    for (INDEX i = 0; i < ctSteps; i++) {
      m_dTime += 0.01;
      SetTime(m_dTime, 0.01f);
      Domain().Step();
    }
  }
  CDynamicBody *NewBox(const Vector3f &vPosition, FLOAT fMass) {
    CDynamicBody *pbo = NewBody(vPosition);
    pbo->SetMass(CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f), fMass);
    return pbo;
  }
  static FLOAT AngleBetween(const Quaternion &qA, const Quaternion &qB) {
    return 2.0f * std::acos(std::min(std::fabs(Dot(qA, qB)), 1.0f));
  }
};

TEST_F(CarryingJointsStepTest, AParachuteFallsAtTheSpeedWhereItsDragMeetsItsWeight) {
  CDynamicBody *pbo = NewBox(Vector3f(0, 100, 0), 2.0f);
  CParachutingJointTemplate jt;
  JointPtr<> pjo(jt.CreateJoint());
  pjo->Attach(nullptr, pbo, nullptr, pbo->as_qvAbsPlacement);
  Step(200);
  // c v^2 = m g: v = sqrt(2 x 30 / 13.3).
  EXPECT_NEAR(pbo->GetLinearVelocity().y, -std::sqrt(60.0f / 13.3f), 0.1f);
  // Thrown upwards it rises unbraked.
  pbo->SetLinearVelocity(Vector3f(0, 10, 0));
  Step(1);
  EXPECT_NEAR(pbo->GetLinearVelocity().y, 10.0f - 0.3f, 0.05f);
  pjo.reset();
}

TEST_F(CarryingJointsStepTest, AMotorDrivesItsBoxToTheStopAndTurnsItToTheHeading) {
  CDynamicBody *pbo = NewBox(Vector3f(0, 5, 0), 1.0f);
  CGenericMotorJointTemplate jt;
  jt.jt_fLo_X = -1.0f;
  jt.jt_fHi_X = 1.0f;
  JointPtr<CGenericMotorJoint> pjo(static_cast<CGenericMotorJoint *>(jt.CreateJoint()));
  pjo->Attach(nullptr, pbo, nullptr, pbo->as_qvAbsPlacement);
  // X driven at 2 into its stop; Y and Z braked against gravity and drift;
  // the heading driven to a quarter turn; the pitch held.
  pjo->jo_jolXAxisLimit.SetMaxForce(1000.0f);
  pjo->jo_jolXAxisLimit.SetVelocity(2.0f);
  for (CJointLimit *pjol : {&pjo->jo_jolYAxisLimit, &pjo->jo_jolZAxisLimit, &pjo->jo_jolPitchLimit}) {
    pjol->SetMaxForce(1000.0f);
  }
  pjo->jo_jolHeadingLimit.SetMaxForce(1000.0f);
  pjo->jo_jolHeadingLimit.SetVelocity(3.0f);
  pjo->jo_jolHeadingLimit.SetDesiredPosition(3.1415927f / 2);
  pjo->WakeBodies();
  Step(25);
  // Halfway there at 2 units a second.
  EXPECT_NEAR(pbo->as_qvAbsPlacement.v.x, 0.5f, 0.05f);
  Step(175);
  const QuatVect &qv = pbo->as_qvAbsPlacement;
  EXPECT_NEAR(qv.v.x, 1.0f, 0.02f);
  EXPECT_NEAR(qv.v.y, 5.0f, 0.05f);
  EXPECT_NEAR(qv.v.z, 0.0f, 0.02f);
  EXPECT_LT(AngleBetween(qv.q, mthAxisAngleToQuaternion(0, 1, 0, 3.1415927f / 2)), 0.02f);
  pjo.reset();
}

TEST_F(CarryingJointsStepTest, AManipulatorCarriesABoxToATurnedTargetFrame) {
  CDynamicBody *pbo = NewBox(Vector3f(0, 1, 0), 1.0f);
  CManipulatorJointTemplate jt;
  jt.jt_fMaxForce = 1000.0f;
  jt.jt_fMaxTorque = 1000.0f;
  JointPtr<CManipulatorJoint> pjo(static_cast<CManipulatorJoint *>(jt.CreateJoint()));
  // The grip's frame is turned half a turn against the box.
  const Quaternion qGrip = mthAxisAngleToQuaternion(0, 1, 0, 3.1415927f);
  pjo->Attach(nullptr, pbo, nullptr, QuatVect(qGrip, pbo->as_qvAbsPlacement.v));
  // The target: 2 to the side and 1 up, the frame tilted 0.5 about z.
  const Quaternion qTilt = mthAxisAngleToQuaternion(0, 0, 1, 0.5f);
  pjo->jo_qvPosInDst = QuatVect(qTilt * qGrip, Vector3f(2, 2, 0));
  pjo->WakeBodies();
  Step(10);
  // On its way at no more than 10 units a second.
  EXPECT_LT(Length(pbo->GetLinearVelocity()), 10.5f);
  Step(290);
  const QuatVect &qv = pbo->as_qvAbsPlacement;
  EXPECT_NEAR(qv.v.x, 2.0f, 0.02f);
  EXPECT_NEAR(qv.v.y, 2.0f, 0.02f);
  EXPECT_NEAR(qv.v.z, 0.0f, 0.02f);
  EXPECT_LT(AngleBetween(qv.q, qTilt), 0.02f);
  pjo.reset();
}
