// Joints linked into their bodies by Attach, and the overload check of the
// solve, reported to the joints' owners after the step.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Holds its source's linear velocity at (0, target, 0) with one row per
// axis (the first jt_ctRows of them), the target taken in turn from
// jt_afTargets per substep; keeps what Attach handed to its anchors.
class CJointTestJoint : public CJoint {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJoint>(); }
  INDEX jt_ctRows = 3;
  std::vector<FLOAT> jt_afTargets = {0.0f};
  INDEX jt_ctSetups = 0;
  QuatVect jt_qvInSrc = QuatVect::Identity();
  QuatVect jt_qvInDst = QuatVect::Identity();
  BOOL jt_bAnchorResult = TRUE;
  INDEX jt_ctAnchorCalls = 0;

  BOOL SetAnchors(const QuatVect &qvInSrc, const QuatVect &qvInDst) override {
    jt_qvInSrc = qvInSrc;
    jt_qvInDst = qvInDst;
    jt_ctAnchorCalls++;
    return jt_bAnchorResult;
  }
  INDEX GetMaxEquations(void) const override { return jt_ctRows; }
  void SetupEquations(SSolverEquations &se) override {
    const FLOAT fTarget = jt_afTargets[std::min<size_t>(jt_ctSetups, jt_afTargets.size() - 1)];
    jt_ctSetups++;
    const INDEX iFirst = se.se_ctRows;
    for (INDEX iAxis = 0; iAxis < jt_ctRows; iAxis++) {
      se.JacobianSrc(iFirst + iAxis)[iAxis] = 1.0f;
      se.se_afBias[iFirst + iAxis] = iAxis == 1 ? fTarget : 0.0f;
    }
    se.se_ctRows = iFirst + jt_ctRows;
  }
};

}  // namespace

// An entity that notes the overloads it hears of and may act on them.
class CJointOwnerTestEntity : public CBaseEntity {
public:
  struct SHeard {
    CJoint *pjo;
    FLOAT fLoad;
  };
  std::vector<SHeard> jote_ahHeard;
  std::function<void(CJoint *)> jote_fnOnOverload;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJointOwnerTestEntity>(); }
  void OnJointOverload(CJoint *pjo, FLOAT fLoad) override {
    jote_ahHeard.push_back({pjo, fLoad});
    if (jote_fnOnOverload) jote_fnOnOverload(pjo);
  }
};

static constexpr SDeclRecord _adrJointOverloadTest[] = {
  mdStruct<CJointOwnerTestEntity>("CJointOwnerTestEntity").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("PhysicsTest", "JointOverloadTypes", _adrJointOverloadTest);

class JointAttachOverloadTest : public PhysicsFixture {
protected:
  CJointOwnerTestEntity *m_penOwner = nullptr;

  void SetUp() override {
    PhysicsFixture::SetUp();
    m_penOwner = new (mdTypeOf<CJointOwnerTestEntity>()) CJointOwnerTestEntity;
  }
  void TearDown() override {
    m_penOwner->Delete();
    PhysicsFixture::TearDown();
  }
  CDynamicBody *NewFloatingBody(const Vector3f &v) {
    CDynamicBody *pbo = NewBody(v);
    pbo->as_ulFlags |= ASF_NOGRAVITY;
    return pbo;
  }
  static BOOL IsAwake(const CBody *pbo) { return (pbo->as_ulFlags & ASF_ACTIVE) != 0; }
};

static void ExpectSamePlacement(const QuatVect &qvA, const QuatVect &qvB) {
  EXPECT_NEAR(qvA.v.x, qvB.v.x, 1e-5f);
  EXPECT_NEAR(qvA.v.y, qvB.v.y, 1e-5f);
  EXPECT_NEAR(qvA.v.z, qvB.v.z, 1e-5f);
  EXPECT_NEAR(std::fabs(Dot(qvA.q, qvB.q)), 1.0f, 1e-5f);
}

TEST_F(JointAttachOverloadTest, AttachAnchorsInEachBodysFrameLinksWakesAndEnables) {
  const FLOAT fHalf = 0.70710677f;
  CDynamicBody *pboA = NewBody(Vector3f(1, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 2, 0));
  pboA->SetAbsolutePlacement(QuatVect(Quaternion(0, fHalf, 0, fHalf), Vector3f(1, 0, 0)));
  const QuatVect qvAnchor(Quaternion(fHalf, 0, 0, fHalf), Vector3f(1, 1, 0));

  // Without a destination the anchor is held against the world.
  pboA->Sleep();
  pboB->Sleep();
  CJointTestJoint jo;
  jo.jt_bAnchorResult = FALSE;
  EXPECT_FALSE(jo.Attach(m_penOwner, pboA, nullptr, qvAnchor));
  EXPECT_EQ(jo.jo_penOwner, m_penOwner);
  EXPECT_TRUE(jo.IsEnabled());
  EXPECT_TRUE(IsAwake(pboA));
  EXPECT_FALSE(IsAwake(pboB));
  EXPECT_EQ(jo.jo_pboSrc, pboA);
  EXPECT_EQ(jo.jo_pboDst, nullptr);
  EXPECT_EQ(pboA->bo_pjoFirst, &jo);
  ExpectSamePlacement(jo.jt_qvInSrc, asRelativePlacement(pboA->GetAbsolutePlacement(), qvAnchor));
  EXPECT_EQ(jo.jt_qvInDst, qvAnchor);
  // The anchor as the source sees it, carried back to the world, is W.
  ExpectSamePlacement(pboA->GetAbsolutePlacement() * jo.jt_qvInSrc, qvAnchor);

  // Attached again between both: first out of the old list, then into both
  // lists; both bodies wake.
  pboA->Sleep();
  pboB->Sleep();
  CJointTestJoint joOther;
  joOther.Link(pboA, nullptr);
  jo.jo_ulFlags &= ~JOF_ENABLED;
  jo.jt_bAnchorResult = TRUE;
  EXPECT_TRUE(jo.Attach(nullptr, pboB, pboA, qvAnchor));
  EXPECT_EQ(jo.jo_penOwner, nullptr);
  EXPECT_TRUE(jo.IsEnabled());
  EXPECT_TRUE(IsAwake(pboA));
  EXPECT_TRUE(IsAwake(pboB));
  EXPECT_EQ(pboB->bo_pjoFirst, &jo);
  EXPECT_EQ(pboA->bo_pjoFirst, &jo);
  EXPECT_EQ(jo.GetNextJoint(pboA), &joOther);
  EXPECT_EQ(jo.GetNextJoint(pboB), nullptr);
  EXPECT_EQ(joOther.GetNextJoint(pboA), nullptr);
  ExpectSamePlacement(jo.jt_qvInSrc, asRelativePlacement(pboB->GetAbsolutePlacement(), qvAnchor));
  ExpectSamePlacement(jo.jt_qvInDst, asRelativePlacement(pboA->GetAbsolutePlacement(), qvAnchor));
  EXPECT_EQ(jo.jt_ctAnchorCalls, 2);
  jo.Detach();
  joOther.Detach();
  EXPECT_EQ(pboA->bo_pjoFirst, nullptr);
  EXPECT_EQ(pboB->bo_pjoFirst, nullptr);

  // Without a source the code guard reports and nothing is attached.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(jo.Attach(m_penOwner, nullptr, pboB, qvAnchor));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(jo.jo_pboDst, nullptr);
  EXPECT_EQ(pboB->bo_pjoFirst, nullptr);
  EXPECT_EQ(jo.jt_ctAnchorCalls, 2);
}

TEST_F(JointAttachOverloadTest, OverloadedJointsReportToTheirOwnersOncePerSubstepWithTheLatestLoad) {
  // Two bodies per island and a tick of two substeps of 0.01 s. The source
  // is pushed to 1 m/s in the first substep (100 N) and to 3 m/s in the
  // second (200 N).
  SetTime(100.0, 0.02f);
  struct SCase {
    INDEX ctRows;
    FLOAT fBreakForce;
    INDEX ctReports;
  } acase[] = {
    {3, 50.0f, 2},
    {3, 150.0f, 1},   // only the second substep passes the limit
    {3, 0.0f, 0},     // no break force: never
    {3, -1.0f, 0},    // nor with the default of a new joint
    {2, 50.0f, 0},    // fewer than three rows: never
  };
  std::vector<std::optional<CJointTestJoint>> ajo(std::size(acase));
  for (size_t i = 0; i < std::size(acase); i++) {
    CDynamicBody *pboSrc = NewFloatingBody(Vector3f(10.0f * i, 0, 0));
    CDynamicBody *pboDst = NewFloatingBody(Vector3f(10.0f * i, 5, 0));
    CJointTestJoint &jo = ajo[i].emplace();
    jo.jt_ctRows = acase[i].ctRows;
    jo.jt_afTargets = {1.0f, 3.0f};
    jo.jo_fBreakForce = acase[i].fBreakForce;
    jo.Attach(m_penOwner, pboSrc, pboDst, QuatVect::Identity());
  }
  Domain().Step();
  for (size_t i = 0; i < std::size(acase); i++) {
    ASSERT_EQ(ajo[i]->jt_ctSetups, 2) << i;
    INDEX ctHeard = 0;
    for (const auto &h : m_penOwner->jote_ahHeard) {
      if (h.pjo != &*ajo[i]) continue;
      ctHeard++;
      // Every report carries the latest load.
      EXPECT_NEAR(h.fLoad, 200.0f, 1.0f) << i;
    }
    EXPECT_EQ(ctHeard, acase[i].ctReports) << i;
  }
  EXPECT_EQ(Domain().pd_ajoOverloadedJoints.Count(), 0);
  for (auto &jo : ajo) jo.reset();
}

TEST_F(JointAttachOverloadTest, AnOwnerMayDeleteListedJointsWhileItHearsOfThem) {
  SetTime(100.0, 0.02f);
  std::optional<CJointTestJoint> ajo[2];
  for (INDEX i = 0; i < 2; i++) {
    CJointTestJoint &jo = ajo[i].emplace();
    jo.jt_afTargets = {1.0f, 3.0f};
    jo.jo_fBreakForce = 50.0f;
    jo.Attach(m_penOwner, NewFloatingBody(Vector3f(10.0f * i, 0, 0)), NewFloatingBody(Vector3f(10.0f * i, 5, 0)),
              QuatVect::Identity());
  }
  // Each joint is listed twice; the first report breaks both.
  m_penOwner->jote_fnOnOverload = [&](CJoint *) {
    ajo[0].reset();
    ajo[1].reset();
  };
  Domain().Step();
  EXPECT_EQ(m_penOwner->jote_ahHeard.size(), 1u);
  EXPECT_EQ(Domain().pd_ajoOverloadedJoints.Count(), 0);
}
