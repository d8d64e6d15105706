// The rows of contact joints: counts by flags, the materials' products,
// push-out, bounce, friction directions; and contacts holding a body up
// through the physics step.
#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <cmath>

class ContactJointRowsTest : public BodyFixture {
protected:
  SolverContext &m_sc = *phyGetSolverContext(0);
  SSolverEquations &m_se = m_sc.sc_seEquations;
  CDynamicBody *m_pbo = nullptr;

  void SetUp() override {
    BodyFixture::SetUp();
    m_pwo->wo_vGravity = Vector3f(0, -10, 0);
    SetTime(100.0, 0.01f);
    m_pbo = NewAwakeBody(Vector3f(0, 0.5f, 0));
  }
  CDynamicBody *NewAwakeBody(const Vector3f &vPos) {
    CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
    pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), vPos));
    pbo->Activate();
    pbo->as_ulFlags |= ASF_NOGRAVITY;
    return pbo;
  }
  // A contact of the body on the static ground below it: the normal points
  // from the body down into the ground.
  void OnGround(CContactJoint &cj, FLOAT fDepth, ULONG ulFlags, CBody *pboSrc = nullptr, CBody *pboDst = nullptr) {
    cj.Setup(pboSrc != nullptr ? pboSrc : m_pbo, pboDst, nullptr, nullptr, nullptr, nullptr, Vector3f(0, 0, 0),
             Vector3f(0, -1, 0), fDepth, ulFlags);
  }
  // Sets the island up and lets the joint write its rows.
  INDEX WriteRows(CContactJoint &cj, std::vector<CBody *> apbo = {}) {
    if (apbo.empty()) apbo = {m_pbo};
    m_sc.PrepareStep((INDEX)apbo.size());
    m_sc.SetupBodies(apbo.data(), (INDEX)apbo.size());
    m_sc.SetupRows(cj.GetMaxEquations(), 1);
    m_sc.ResetRows();
    m_sc.PrepareBodies(apbo.data(), (INDEX)apbo.size());
    CJoint *apjo[] = {&cj};
    return m_sc.SetupJointEquations(apjo, 1);
  }
};

TEST_F(ContactJointRowsTest, RowCountsFollowTheFlagsAndTheDefaultMaterialsMultiply) {
  struct SCase {
    ULONG ulFlags;
    INDEX ctRows;
  } aCases[] = {
    {0, 3},
    {CF_USE_ROLLING_FRICTION, 5},
    {CF_USE_ROLLING_FRICTION | CF_USE_ROLLING_FRICTION_TWIST, 6},
    {CF_USE_ROLLING_FRICTION_TWIST, 3},
  };
  for (const SCase &c : aCases) {
    CContactJoint cj;
    OnGround(cj, 0.01f, c.ulFlags);
    EXPECT_EQ(cj.GetMaxEquations(), 6);
    ASSERT_EQ(WriteRows(cj), c.ctRows) << c.ulFlags;
    // Normal row: pushes only; the source part is -n with n x r.
    EXPECT_EQ(m_se.se_afLow[0], 0.0f);
    EXPECT_EQ(m_se.se_afHigh[0], 3e38f);
    EXPECT_EQ(m_se.se_aiFrictionRow[0], -1);
    // The point lies straight below the body: no lever about the normal.
    EXPECT_EQ(m_se.JacobianSrc(0)[1], 1.0f);
    EXPECT_EQ(Vector3f(m_se.JacobianSrc(0)[3], m_se.JacobianSrc(0)[4], m_se.JacobianSrc(0)[5]), Vector3f(0, 0, 0));
    for (INDEX r = 1; r < c.ctRows; r++) {
      // 0.7071 x 0.7071 for friction, 0.1 x 0.1 for rolling friction.
      const FLOAT fLimit = r < 3 ? 0.7071f * 0.7071f : 0.1f * 0.1f;
      EXPECT_FLOAT_EQ(m_se.se_afHigh[r], fLimit) << r;
      EXPECT_FLOAT_EQ(m_se.se_afLow[r], -fLimit) << r;
      EXPECT_EQ(m_se.se_aiFrictionRow[r], 0) << r;
      EXPECT_EQ(m_se.se_afRelaxation[r], 1e-4f) << r;
      EXPECT_EQ(m_se.se_afBias[r], 0.0f) << r;
    }
  }
}

TEST_F(ContactJointRowsTest, PushOutLeavesASlopAndIsCappedAtOneUnitPerSecond) {
  struct SCase {
    FLOAT fDepth;
    ULONG ulFlags;
    FLOAT fTarget;
    FLOAT fRelaxation;
  } aCases[] = {
    {0.015f, 0, 0.0f, 0.0f},
    {0.02f, 0, 0.2f / 0.01f * (0.02f - 0.015f), 0.0f},
    {1.0f, 0, 1.0f, 0.0f},
    {1.0f, CF_SINGLE_SIDED, 0.4f, 0.01f},
  };
  for (const SCase &c : aCases) {
    CContactJoint cj;
    OnGround(cj, c.fDepth, c.ulFlags);
    ASSERT_EQ(WriteRows(cj), 3) << c.fDepth;
    EXPECT_FLOAT_EQ(m_se.se_afBias[0], c.fTarget) << c.fDepth << " " << c.ulFlags;
    EXPECT_EQ(m_se.se_afRelaxation[0], c.fRelaxation);
  }
}

TEST_F(ContactJointRowsTest, BodiesBounceOnlyWhenApproachingFasterThan33StepsOfGravity) {
  // 0.54772 squared: 0.3 with the default materials on both sides.
  struct SCase {
    FLOAT fSpeed;
    FLOAT fTarget;
  } aCases[] = {{0.3f, 0.0f}, {0.34f, 0.34f * 0.54772f * 0.54772f}, {2.0f, 2.0f * 0.54772f * 0.54772f}};
  for (const SCase &c : aCases) {
    m_pbo->bo_vVelocity = Vector3f(0, -c.fSpeed, 0);
    CContactJoint cj;
    OnGround(cj, 0.0f, 0);
    ASSERT_EQ(WriteRows(cj), 3);
    EXPECT_FLOAT_EQ(m_se.se_afBias[0], c.fTarget) << c.fSpeed;
  }
}

TEST_F(ContactJointRowsTest, MaterialsAndBodyMultipliersMultiplyPerSide) {
  CDynamicBody *pboDst = NewAwakeBody(Vector3f(0, -0.5f, 0));
  Ptr<CMaterialAttributes> pmaA = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  Ptr<CMaterialAttributes> pmaB = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  pmaA->ma_fFriction = 0.8f;
  pmaA->ma_fRollingFriction = 0.2f;
  pmaA->ma_fBounce = 1.0f;
  pmaB->ma_fFriction = 0.5f;
  pmaB->ma_fRollingFriction = 0.3f;
  pmaB->ma_fBounce = 0.5f;
  m_pbo->bo_fFrictionMultiplier = 2.0f;
  m_pbo->bo_fBounceMultiplier = 0.5f;
  m_pbo->bo_vVelocity = Vector3f(0, -2, 0);
  CContactJoint cj;
  cj.Setup(m_pbo, pboDst, nullptr, nullptr, pmaA, pmaB, Vector3f(0, 0, 0), Vector3f(0, -1, 0), 0.0f,
           CF_USE_ROLLING_FRICTION);
  ASSERT_EQ(WriteRows(cj, {m_pbo, pboDst}), 5);
  EXPECT_FLOAT_EQ(m_se.se_afHigh[1], 0.8f * 2.0f * 0.5f);
  EXPECT_FLOAT_EQ(m_se.se_afHigh[3], 0.2f * 2.0f * 0.3f);
  EXPECT_FLOAT_EQ(m_se.se_afBias[0], 2.0f * 1.0f * 0.5f * 0.5f);
  // The destination pushes along +n with -(n x r_d).
  EXPECT_EQ(m_se.JacobianDst(0)[1], -1.0f);
  EXPECT_EQ(m_sc.sc_aiBodyB[0], 6);
}

TEST_F(ContactJointRowsTest, FrictionFollowsTheSlidingAndASeparatedContactWritesNothing) {
  m_pbo->bo_vVelocity = Vector3f(2, 0, 0);
  CContactJoint cj;
  OnGround(cj, 0.05f, 0);
  ASSERT_EQ(WriteRows(cj), 3);
  const FLOAT *pfT1 = m_se.JacobianSrc(1);
  const FLOAT *pfT2 = m_se.JacobianSrc(2);
  EXPECT_EQ(Vector3f(pfT1[0], pfT1[1], pfT1[2]), Vector3f(1, 0, 0));
  EXPECT_EQ(Vector3f(pfT2[0], pfT2[1], pfT2[2]), Cross(Vector3f(1, 0, 0), Vector3f(0, -1, 0)));

  // Without sliding the tangents stay perpendicular to the normal.
  m_pbo->bo_vVelocity = Vector3f(0, 0, 0);
  ASSERT_EQ(WriteRows(cj), 3);
  for (INDEX r = 1; r < 3; r++) {
    const Vector3f vT(m_se.JacobianSrc(r)[0], m_se.JacobianSrc(r)[1], m_se.JacobianSrc(r)[2]);
    EXPECT_NEAR(Length(vT), 1.0f, 1e-6f);
    EXPECT_NEAR(vT.y, 0.0f, 1e-6f);
  }

  // The body rose 0.1 since the contact was found at depth 0.05.
  m_sc.PrepareStep(1);
  CBody *apbo[] = {m_pbo};
  m_sc.SetupBodies(apbo, 1);
  QuatVect qv = m_se.GetBodyState(0);
  qv.v.y += 0.1f;
  m_se.SetBodyState(0, qv);
  m_sc.ResetRows();
  CJoint *apjo[] = {&cj};
  EXPECT_EQ(m_sc.SetupJointEquations(apjo, 1), 0);

  // Without a source body a contact joint stays unlinked and writes nothing.
  CContactJoint cjNone;
  cjNone.Setup(nullptr, m_pbo, nullptr, nullptr, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.1f, 0);
  EXPECT_EQ(cjNone.jo_pboSrc, nullptr);
  m_sc.ResetRows();
  cjNone.SetupEquations(m_sc.sc_seEquations);
  EXPECT_EQ(m_se.se_ctRows, 0);
}

TEST_F(ContactJointRowsTest, RandomFrictionTurnsTheTangentsWhenBothBodiesAskForIt) {
  m_pbo->as_ulFlags |= ASF_RANDOMFRICTION;
  m_pbo->bo_vVelocity = Vector3f(2, 0, 0);
  CContactJoint cj;
  OnGround(cj, 0.05f, 0);
  ASSERT_EQ(WriteRows(cj), 3);
  const Vector3f vT1(m_se.JacobianSrc(1)[0], m_se.JacobianSrc(1)[1], m_se.JacobianSrc(1)[2]);
  const Vector3f vT2(m_se.JacobianSrc(2)[0], m_se.JacobianSrc(2)[1], m_se.JacobianSrc(2)[2]);
  EXPECT_NEAR(Length(vT1), 1.0f, 1e-5f);
  EXPECT_NEAR(Length(vT2), 1.0f, 1e-5f);
  EXPECT_NEAR(Dot(vT1, vT2), 0.0f, 1e-5f);
  EXPECT_NEAR(vT1.y, 0.0f, 1e-6f);
  // The turn comes from the contact itself, not from the shared generator
  // (which islands on several threads would draw from in any order): the
  // same contact in the same state turns the same way and leaves the
  // shared sequence where it was.
  const SRandomState rsBefore = mth_rsRandom;
  CContactJoint cjAgain;
  OnGround(cjAgain, 0.05f, 0);
  ASSERT_EQ(WriteRows(cjAgain), 3);
  EXPECT_EQ(mth_rsRandom.rs_ulA, rsBefore.rs_ulA);
  EXPECT_EQ(mth_rsRandom.rs_ulB, rsBefore.rs_ulB);
  EXPECT_EQ(Vector3f(m_se.JacobianSrc(1)[0], m_se.JacobianSrc(1)[1], m_se.JacobianSrc(1)[2]), vT1);
  // Another state turns it another way.
  m_pbo->bo_vVelocity = Vector3f(2, 0, 0.5f);
  CContactJoint cjMoved;
  OnGround(cjMoved, 0.05f, 0);
  ASSERT_EQ(WriteRows(cjMoved), 3);
  EXPECT_NE(Vector3f(m_se.JacobianSrc(1)[0], m_se.JacobianSrc(1)[1], m_se.JacobianSrc(1)[2]), vT1);
}

// Through the physics step: a box held up by the contacts with a static box
// below it stays on top of it and falls asleep.
TEST_F(ContactJointRowsTest, ContactsHoldABodyOnTheGroundUntilItSleeps) {
  CDynamicBody *pbo = NewBody(Vector3f(0, 1.0f, 0));
  CPhyTestHull *phuBox = NewHull(pbo, Vector3f(0, 1.0f, 0), 0.5f);
  CPhyTestHull *phuGround = NewHull(nullptr, Vector3f(0, 0, 0), 0.5f);
  // Hulls of one owner never collide: give each its own.
  CPhtTestEntity *penBox = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
  CPhtTestEntity *penGround = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
  phuBox->as_penOwner = penBox;
  phuGround->as_penOwner = penGround;
  DOUBLE dTime = 100.0;
  for (INDEX iStep = 0; iStep < 300 && (pbo->as_ulFlags & ASF_ACTIVE); iStep++) {
    dTime += 0.01;
    SetTime(dTime, 0.01f);
    Domain().Step();
  }
  EXPECT_FALSE(pbo->as_ulFlags & ASF_ACTIVE);
  // Resting on the top face at 0.5 with at most the slop sunk in.
  EXPECT_GT(pbo->as_qvAbsPlacement.v.y, 1.0f - 0.02f);
  EXPECT_LT(pbo->as_qvAbsPlacement.v.y, 1.0f + 0.001f);
  phuBox->as_penOwner = nullptr;
  phuGround->as_penOwner = nullptr;
  penBox->Delete();
  penGround->Delete();
}

TEST_F(ContactJointRowsTest, WalkersOnClimbableGroundArePushedStraightUpByOneRow) {
  Ptr<CMaterialAttributes> pmaGround = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  pmaGround->ma_fClimbSlopeCos = 0.8f;
  struct SCase {
    FLOAT fNormalY;    // -n.y
    Vector3f vNormalRow;  // the source's linear part of the normal row
  } aCases[] = {{0.9f, Vector3f(0, 1, 0)}, {0.7f, Vector3f(-std::sqrt(1.0f - 0.49f), 0.7f, 0)}};
  for (const SCase &c : aCases) {
    const Vector3f n(std::sqrt(1.0f - c.fNormalY * c.fNormalY), -c.fNormalY, 0);
    CDynamicBody *pboOther = NewAwakeBody(Vector3f(5, 0, 0));
    m_pbo->bo_vVelocity = Vector3f(1, 0, 0);
    CContactJoint cj;
    cj.Setup(m_pbo, nullptr, nullptr, nullptr, nullptr, pmaGround, Vector3f(0, 0, 0), n, 1.0f, CF_SRC_WALKING);
    // Two bodies in the island: the push is capped at one unit per second.
    ASSERT_EQ(WriteRows(cj, {m_pbo, pboOther}), 1);
    const FLOAT *pfJ = m_se.JacobianSrc(0);
    EXPECT_NEAR(pfJ[0], c.vNormalRow.x, 1e-6f) << c.fNormalY;
    EXPECT_NEAR(pfJ[1], c.vNormalRow.y, 1e-6f) << c.fNormalY;
    EXPECT_EQ(m_se.se_afBias[0], 1.0f);
    DeleteBody(pboOther);
  }

  // Alone in its island the walker corrects the whole penetration less the
  // slop in one substep, and keeps the push as its vertical correction; the
  // larger of two contacts wins.
  CContactJoint cj1, cj2;
  cj1.Setup(m_pbo, nullptr, nullptr, nullptr, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(0, -1, 0), 0.115f,
            CF_SRC_WALKING);
  cj2.Setup(m_pbo, nullptr, nullptr, nullptr, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(0, -1, 0), 0.065f,
            CF_SRC_WALKING);
  m_pbo->bo_vVelocity = Vector3f(0, 0, 0);
  CBody *apbo[] = {m_pbo};
  CJoint *apjo[] = {&cj1, &cj2};
  m_sc.PrepareStep(1);
  m_sc.SetupBodies(apbo, 1);
  m_sc.SetupRows(12, 2);
  m_sc.ResetRows();
  m_sc.PrepareBodies(apbo, 1);
  ASSERT_EQ(m_sc.SetupJointEquations(apjo, 2), 2);
  const FLOAT fPush1 = 1.0f / 0.01f * (0.115f - 0.015f);
  EXPECT_FLOAT_EQ(m_se.se_afBias[0], fPush1);
  EXPECT_FLOAT_EQ(m_se.se_afBias[1], 1.0f / 0.01f * (0.065f - 0.015f));
  EXPECT_FLOAT_EQ(m_se.se_afContactCorrection[1], fPush1);
}

TEST_F(ContactJointRowsTest, TheWalkersCorrectionLeavesTheVelocityButNotThePosition) {
  CBody *apbo[] = {m_pbo};
  struct SCase {
    FLOAT fCorrection;
    FLOAT fVelocityChange;   // per second, from the rows
    FLOAT fVelocity;         // after the substep
  } aCases[] = {{5.0f, 1000.0f, 5.0f}, {20.0f, 1000.0f, 0.0f}, {-5.0f, -1000.0f, -5.0f}, {5.0f, -1000.0f, -10.0f}};
  for (const SCase &c : aCases) {
    m_pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), Vector3f(0, 0.5f, 0)));
    m_pbo->bo_vVelocity = Vector3f(0, 0, 0);
    m_sc.PrepareStep(1);
    m_sc.SetupBodies(apbo, 1);
    m_sc.SetupRows(0, 0);
    m_sc.ResetRows();
    m_sc.PrepareBodies(apbo, 1);
    m_sc.sc_afVelocityChanges[1] = c.fVelocityChange;
    m_se.se_afContactCorrection[1] = c.fCorrection;
    m_sc.Integrate(apbo, 1, TRUE);
    EXPECT_FLOAT_EQ(m_se.BodyVelocities(0)[1], c.fVelocity) << c.fCorrection << " " << c.fVelocityChange;
    EXPECT_FLOAT_EQ(m_se.GetBodyState(0).v.y, 0.5f + c.fVelocityChange * 0.01f * 0.01f);
  }
}
