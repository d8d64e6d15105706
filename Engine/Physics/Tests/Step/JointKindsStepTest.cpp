// Joint kinds stepped through the physics step in a test world: a door on
// a hinge that is pushed open stops at its stop, a ball-jointed chain hangs
// together, and a wheel rests on its spring.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Physics/Tests/Support/JointPointer.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr FLOAT JKS_PI = 3.1415927f;

}  // namespace

class JointKindsStepTest : public PhysicsSceneFixture {
protected:
  DOUBLE m_dTime = 100.0;

  void TearDown() override {
    ClearScene();
    for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) phyGetSolverContext(i)->ClearResults();
    PhysicsSceneFixture::TearDown();
  }
  void Step(void) {
    m_dTime += 0.01;
    SetTime(m_dTime, 0.01f);
    Domain().Step();
  }
  CDynamicBody *NewBox(const Vector3f &vPosition, const Vector3f &vSize, FLOAT fMass) {
    CDynamicBody *pbo = NewBody(vPosition);
    pbo->SetMass(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z), fMass);
    return pbo;
  }
};

TEST_F(JointKindsStepTest, ADoorPushedOpenStopsAtNinetyDegrees) {
  // A door 1 wide and 2 high, hinged to the world along its left edge.
  CDynamicBody *pboDoor = NewBox(Vector3f(0.5f, 1, 0), Vector3f(1, 2, 0.1f), 10.0f);
  CHingeJointTemplate jt;
  jt.jt_fLoLimit = -90.0f;
  jt.jt_fHiLimit = 90.0f;
  JointPtr<> pjo(jt.CreateJoint());
  pjo->Attach(nullptr, pboDoor, nullptr, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  // Kicked open, and kept pushed across its face.
  pboDoor->SetAngularVelocity(Vector3f(0, 4, 0));
  pboDoor->SetLinearVelocity(Vector3f(0, 0, -2));
  FLOAT fWidest = 0.0f, fWorstGap = 0.0f;
  FLOAT fAngle = 0.0f;
  for (INDEX i = 0; i < 300; i++) {
    pboDoor->AddForce(pboDoor->as_qvAbsPlacement.q.Rotate(Vector3f(0, 0, -50)));
    Step();
    const Quaternion &q = pboDoor->as_qvAbsPlacement.q;
    fAngle = 2.0f * std::atan2(q.y, q.w);
    fWidest = std::max(fWidest, fAngle);
    // The hinge edge stays where it was.
    const Vector3f vEdge = pboDoor->as_qvAbsPlacement.TransformPoint(Vector3f(-0.5f, 0, 0));
    fWorstGap = std::max(fWorstGap, Length(vEdge - Vector3f(0, 1, 0)));
  }
  EXPECT_LT(fWidest, JKS_PI / 2 + 5.0f * JKS_PI / 180.0f);
  EXPECT_NEAR(fAngle, JKS_PI / 2, 3.0f * JKS_PI / 180.0f);
  EXPECT_LT(fWorstGap, 0.05f);
  pjo.reset();
}

TEST_F(JointKindsStepTest, AChainOfBallJointsHangsTogetherFromItsAnchor) {
  CKinematicBody *pboAnchor = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  pboAnchor->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 10, 0)));
  pboAnchor->Activate();
  CBallJointTemplate jt;
  std::vector<JointPtr<>> apjo;
  std::vector<CDynamicBody *> apbo;
  CBody *pboAbove = pboAnchor;
  for (INDEX i = 0; i < 5; i++) {
    // Links of 0.5 leaning out sideways.
    CDynamicBody *pbo = NewBox(Vector3f(0.5f * (i + 0.5f), 10, 0), Vector3f(0.5f, 0.1f, 0.1f), 1.0f);
    JointPtr<> pjo(jt.CreateJoint());
    pjo->Attach(nullptr, pbo, pboAbove, QuatVect(Quaternion::Identity(), Vector3f(0.5f * i, 10, 0)));
    apjo.push_back(std::move(pjo));
    apbo.push_back(pbo);
    pboAbove = pbo;
  }
  FLOAT fWorstGap = 0.0f;
  for (INDEX iStep = 0; iStep < 200; iStep++) {
    Step();
    for (INDEX i = 0; i < 5; i++) {
      QuatVect qvInSrc, qvInDst;
      apjo[i]->GetAnchors(qvInSrc, qvInDst);
      const CBody *pboDst = apjo[i]->jo_pboDst;
      const Vector3f vA = apbo[i]->as_qvAbsPlacement.TransformPoint(qvInSrc.v);
      const Vector3f vB = pboDst->as_qvAbsPlacement.TransformPoint(qvInDst.v);
      fWorstGap = std::max(fWorstGap, Length(vA - vB));
    }
  }
  EXPECT_LT(fWorstGap, 0.1f);
  // It fell from level towards hanging below the anchor.
  EXPECT_LT(apbo[4]->as_qvAbsPlacement.v.y, 9.0f);
  apjo.clear();
}

TEST_F(JointKindsStepTest, AWheelOnItsSpringSettlesBelowItsChassisAnchor) {
  CKinematicBody *pboChassis = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  pboChassis->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 5, 0)));
  pboChassis->Activate();
  CDynamicBody *pboWheel = NewBox(Vector3f(1, 5, 0), Vector3f(0.2f, 0.6f, 0.6f), 1.0f);
  CWheelJointTemplate jt;
  JointPtr<> pjo(jt.CreateJoint());
  pjo->Attach(nullptr, pboWheel, pboChassis, QuatVect(Quaternion::Identity(), Vector3f(1, 5, 0)));
  for (INDEX i = 0; i < 300; i++) Step();
  // The spring holds the wheel's anchor about 0.2 below the chassis's,
  // a little lower under the wheel's weight.
  const FLOAT fY = pboWheel->as_qvAbsPlacement.v.y;
  EXPECT_LT(fY, 5.0f - 0.15f);
  EXPECT_GT(fY, 5.0f - 0.3f);
  EXPECT_NEAR(pboWheel->as_qvAbsPlacement.v.x, 1.0f, 0.02f);
  pjo.reset();
}
