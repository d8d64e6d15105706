// The physics step: its phases, contact reduction, contact joints and their
// notifications, body activation, islands and threads.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Solver/ContactReduction.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include <string>
#include <vector>

class PhysicsStepTest : public PhysicsFixture {};

// Profiling on, under a node of the test's own.
class PhysicsProfiledStepTest : public PhysicsFixture {
protected:
  CProfileTimer *m_pptBase = nullptr;
  void SetUp() override {
    PhysicsFixture::SetUp();
    prfRequestProfiling(TRUE);
    prfUpdateProfilingSwitch();
    m_pptBase = prfGetChildNode(prfGetRootNode(), IDENT("Test.PhysicsStep"));
    prfSetCurrentNode(m_pptBase);
  }
  void TearDown() override {
    prfRequestProfiling(FALSE);
    prfUpdateProfilingSwitch();
    prfSetCurrentNode(nullptr);
    PhysicsFixture::TearDown();
  }
};

namespace {
// The names of the node's children in the order they were first opened (the
// newest child is linked first).
std::vector<std::string> ChildNames(const CProfileTimer *ppt) {
  std::vector<std::string> astr;
  for (const CProfileTimer *pptChild = ppt->GetFirstChild(); pptChild != nullptr;
       pptChild = pptChild->GetNextSibling()) {
    astr.insert(astr.begin(), pptChild->pt_idName.GetName());
  }
  return astr;
}
}  // namespace

TEST_F(PhysicsProfiledStepTest, StepWithoutContactsRunsEveryPhaseInOrderAndMakesNoJoint) {
  CDynamicBody *pbo = NewBody(Vector3f(0, 10, 0));
  NewHull(pbo, Vector3f(0, 10, 0), 0.5f);
  Domain().Step();

  const CProfileTimer *pptPhysics = m_pptBase->FindChild(IDENT("Physics"));
  ASSERT_NE(pptPhysics, nullptr);
  const std::vector<std::string> astrPhases = {"Collision detection", "Contact reduction",
                                               "Contact joint creation", "Body activation",
                                               "Solving", "Contact joint reseting", "Send notifications"};
  EXPECT_EQ(ChildNames(pptPhysics), astrPhases);
  // Reduction counted nothing; no joint was made or left behind.
  const CProfileTimer *pptReduction = pptPhysics->FindChild(IDENT("Contact reduction"));
  ASSERT_NE(pptReduction, nullptr);
  EXPECT_EQ(pptReduction->FindChild(IDENT("Total contacts")), nullptr);
  EXPECT_EQ(pbo->bo_pjoFirst, nullptr);
  EXPECT_EQ(Domain().pd_acjContactJoints.Count(), 0);
  EXPECT_EQ(Domain().pd_ahcContacts.Count(), 0);
  // The body moved: it was solved.
  EXPECT_LT(pbo->as_qvAbsPlacement.v.y, 10.0f);
}

TEST_F(PhysicsStepTest, RunsOfFiveStayWholeLongerRunsAreReduced) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 1, 0));
  const struct {
    INDEX ctContacts;
    BOOL bSamePoint;    // every contact at one point with one depth
    INDEX ctExpected;   // -1: fewer than given, at least one
  } acase[] = {
    {5, FALSE, 5},
    {6, FALSE, -1},
    {6, TRUE, 1},
    {30, TRUE, 1},
  };
  for (const auto &c : acase) {
    CStaticStackArray<SHullContact> ahc;
    for (INDEX i = 0; i < c.ctContacts; i++) {
      const Vector3f vPoint = c.bSamePoint ? Vector3f(1, 0.5f, 2) : Vector3f((FLOAT)(i % 3), 0.5f, (FLOAT)(i / 3));
      ahc.Push(Contact(pboA, pboB, vPoint, Vector3f(0, 1, 0), c.bSamePoint ? 0.1f : 0.01f * i, CF_VALID));
    }
    phyReduceContacts(ahc);
    if (c.ctExpected >= 0) {
      EXPECT_EQ(ahc.Count(), c.ctExpected) << c.ctContacts;
    } else {
      EXPECT_GE(ahc.Count(), 1) << c.ctContacts;
      EXPECT_LE(ahc.Count(), 5) << c.ctContacts;
    }
  }
}

TEST_F(PhysicsStepTest, RunsFollowBodiesFlagsAndMaterialsButNotNotifyBits) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 1, 0));
  CDynamicBody *pboC = NewBody(Vector3f(0, 2, 0));
  // Six contacts A-B that differ only in their notify bits form one run and
  // are reduced; three A-C contacts form a run of their own and stay.
  CStaticStackArray<SHullContact> ahc;
  for (INDEX i = 0; i < 6; i++) {
    const ULONG ulNotify = (i & 1) ? CF_SRC_NOTIFY : CF_DST_NOTIFY;
    ahc.Push(Contact(pboA, pboB, Vector3f(0, 0.5f, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID | ulNotify));
  }
  for (INDEX i = 0; i < 3; i++) ahc.Push(Contact(pboA, pboC, Vector3f((FLOAT)i, 1, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID));
  EXPECT_EQ(phyCompareContactKeys(ahc[0], ahc[1]), 0);
  phyReduceContacts(ahc);
  INDEX ctAB = 0, ctAC = 0;
  for (INDEX i = 0; i < ahc.Count(); i++) (ahc[i].hc_pboB == pboB ? ctAB : ctAC)++;
  EXPECT_EQ(ctAB, 1);
  EXPECT_EQ(ctAC, 3);
}

TEST_F(PhysicsStepTest, ContactsAndHullPairsFollowTheOrderOfCreationNotOfAddresses) {
  CDynamicBody *pboFirst = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboSecond = NewBody(Vector3f(0, 1, 0));
  ASSERT_LT(pboFirst->bo_uqCreation, pboSecond->bo_uqCreation);
  // Whichever address each body got, the earlier made sorts first.
  const SHullContact hcFirst = Contact(pboFirst, nullptr, Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID);
  const SHullContact hcSecond = Contact(pboSecond, nullptr, Vector3f(0, 1, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID);
  EXPECT_EQ(phyCompareContactKeys(hcFirst, hcSecond), -1);
  EXPECT_EQ(phyCompareContactKeys(hcSecond, hcFirst), 1);
  const SHullContact hcWithB = Contact(pboFirst, pboSecond, Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID);
  EXPECT_EQ(phyCompareContactKeys(hcFirst, hcWithB), -1);
  // The same for hulls; a copy keeps the number and is told apart by address.
  const CPrimitiveHull huFirst, huSecond;
  EXPECT_TRUE(phyIsHullBefore(&huFirst, &huSecond));
  EXPECT_FALSE(phyIsHullBefore(&huSecond, &huFirst));
  CPrimitiveHull huCopy;
  huCopy.hu_uqCreation = huFirst.hu_uqCreation;
  EXPECT_NE(phyIsHullBefore(&huFirst, &huCopy), phyIsHullBefore(&huCopy, &huFirst));
}

TEST_F(PhysicsStepTest, GroupWhoseNormalsCancelKeepsItsNormalAndYieldsContacts) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 1, 0));
  // All sixteen seeds point up; the downward contacts after them join the
  // first group on ties, whose members then sum to zero.
  CStaticStackArray<SHullContact> ahc;
  for (INDEX i = 0; i < 32; i++) {
    const FLOAT fUp = i < 16 ? 1.0f : -1.0f;
    ahc.Push(Contact(pboA, pboB, Vector3f((FLOAT)(i % 6), 0.5f, 0), Vector3f(0, fUp, 0), 0.1f, CF_VALID));
  }
  phyReduceContacts(ahc);
  EXPECT_GE(ahc.Count(), 1);
  EXPECT_LE(ahc.Count(), 5);
}

TEST_F(PhysicsStepTest, ThirtyContactsWithThreeNormalsEndInThreeGroups) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 1, 0));
  // Ten contacts of each normal, each ten at one point and depth, so that
  // every group yields exactly one contact. The seeds are the first sixteen
  // (ten up, six along x): the duplicates stay empty or merge, and the
  // contacts along z, seeded nowhere, still end in a group of their own.
  const Vector3f avNormals[3] = {Vector3f(0, 1, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)};
  CStaticStackArray<SHullContact> ahc;
  for (INDEX i = 0; i < 30; i++) {
    const Vector3f &vN = avNormals[i / 10];
    ahc.Push(Contact(pboA, pboB, vN * 0.5f, vN, 0.1f, CF_VALID));
  }
  phyReduceContacts(ahc);
  ASSERT_EQ(ahc.Count(), 3);
  for (const Vector3f &vN : avNormals) {
    INDEX ctWithNormal = 0;
    for (INDEX i = 0; i < ahc.Count(); i++) ctWithNormal += ahc[i].hc_vNormal == vN ? 1 : 0;
    EXPECT_EQ(ctWithNormal, 1) << vN.x << " " << vN.y << " " << vN.z;
  }
}

TEST_F(PhysicsStepTest, NotifiedContactWithoutValidGivesTwoNotificationsAndNoJoint) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 1, 0));
  const ULONG ulFlags = CF_SRC_NOTIFY | CF_SRC_WALKING | CF_DST_NOTIFY | 0x1234;  // 0x01031234
  const SHullContact hc = Contact(pboA, pboB, Vector3f(1, 2, 3), Vector3f(0, 1, 0), 0.25f, ulFlags);
  // As a collider stores it: the contact and the touches its flags ask for,
  // handed over together.
  SCollisionThreadContext &ctc = phyGetCollisionThreadContext(0);
  ctc.Prepare(&Domain(), CLD_MODE_STEP, 0);
  ctc.ctc_ahcContacts.Push(hc);
  ctc.NoteTouches(hc);
  phyHandOverContacts(0);
  EXPECT_EQ(ctc.ctc_acnTouches.Count(), 0);
  ASSERT_EQ(Domain().pd_ahcContacts.Count(), 1);
  // Making the joints adds no notification of its own.
  Domain().CreateContactJoints();
  EXPECT_EQ(Domain().pd_acjContactJoints.Count(), 0);
  EXPECT_EQ(pboA->bo_pjoFirst, nullptr);
  const CContactNotificationQueue &cnq = *Domain().pd_pcnqNotifications;
  ASSERT_EQ(cnq.cnq_aeTouch.Count(), 2);
  const SContactNotification &cnSrc = cnq.cnq_aeTouch[0].cnqe_cn;
  const SContactNotification &cnDst = cnq.cnq_aeTouch[1].cnqe_cn;
  EXPECT_EQ(cnSrc.cn_ulFlags, ulFlags);
  // The mirror: side bytes exchanged, the low word kept, the normal negated.
  EXPECT_EQ(cnDst.cn_ulFlags, 0x03011234u);
  EXPECT_EQ(cnDst.cn_vNormal, Vector3f(0, -1, 0));
  EXPECT_EQ(cnDst.cn_vPoint, cnSrc.cn_vPoint);
  EXPECT_EQ(cnDst.cn_fDepth, 0.25f);
  Domain().pd_pcnqNotifications->Deliver();
  EXPECT_TRUE(Domain().pd_pcnqNotifications->IsEmpty());
  Domain().ResetContactJoints();
}

TEST_F(PhysicsStepTest, MirroredNotificationOfSideBytesOneAndTwo) {
  SContactNotification cn;
  cn.cn_ulFlags = (0x01u << CF_SRC_SHIFT) | (0x02u << CF_DST_SHIFT);
  cn.cn_vNormal = Vector3f(0, 0, 1);
  const SContactNotification cnMirror = phyMirrorNotification(cn);
  EXPECT_EQ(cnMirror.cn_ulFlags, (0x02u << CF_SRC_SHIFT) | (0x01u << CF_DST_SHIFT));
  EXPECT_EQ(cnMirror.cn_vNormal, Vector3f(0, 0, -1));
  // -0 - 0 is -0.
  EXPECT_TRUE(std::signbit(cnMirror.cn_vNormal.x));
}

TEST_F(PhysicsStepTest, ContactJointLinksBothBodiesForOneStepOnly) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 2, 0));
  Domain().pd_ahcContacts.Push(Contact(pboA, pboB, Vector3f(0, 1, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID));
  Domain().pd_acjContactJoints.Reserve(1);
  Domain().CreateContactJoints();
  ASSERT_EQ(Domain().pd_acjContactJoints.Count(), 1);
  const CContactJoint &cj = Domain().pd_acjContactJoints[0];
  EXPECT_EQ(pboA->bo_pjoFirst, &cj);
  EXPECT_EQ(pboB->bo_pjoFirst, &cj);
  EXPECT_TRUE(cj.IsEnabled());
  EXPECT_EQ(cj.jo_vInSrc, Vector3f(0, 1, 0));
  EXPECT_EQ(cj.jo_vInDst, Vector3f(0, -1, 0));
  EXPECT_EQ(cj.jo_ulFlags, (ULONG)CF_VALID);
  Domain().ResetContactJoints();
  EXPECT_EQ(pboA->bo_pjoFirst, nullptr);
  EXPECT_EQ(pboB->bo_pjoFirst, nullptr);
  EXPECT_EQ(Domain().pd_acjContactJoints.Count(), 0);
}

TEST_F(PhysicsStepTest, AddContactOrdersSidesAndDropsContactsWithoutBodies) {
  CDynamicBody *pbo = NewBody(Vector3f(0, 0, 0));
  CPhysicsDomain &pd = Domain();
  // No bodies: nothing.
  pd.AddContact(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(0, 1, 0), 1.0f, 0);
  EXPECT_EQ(pd.pd_ahcContacts.Count(), 0);
  // Static side first: the body becomes side A, the normal and side bytes turn.
  pd.AddContact(nullptr, pbo, nullptr, nullptr, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(0, 1, 0), -1.0f,
                0x01u << CF_SRC_SHIFT);
  ASSERT_EQ(pd.pd_ahcContacts.Count(), 1);
  EXPECT_EQ(pd.pd_ahcContacts[0].hc_pboA, pbo);
  EXPECT_EQ(pd.pd_ahcContacts[0].hc_pboB, nullptr);
  EXPECT_EQ(pd.pd_ahcContacts[0].hc_vNormal, Vector3f(0, -1, 0));
  EXPECT_EQ(pd.pd_ahcContacts[0].hc_ulFlags, 0x01u << CF_DST_SHIFT);
  EXPECT_EQ(pd.pd_ahcContacts[0].hc_fDepth, 0.0f);
  pd.pd_ahcContacts.PopAll();
}

TEST_F(PhysicsStepTest, WalkingContactsAgainstAHybridBodyKeepTheWalkerOnly) {
  CDynamicBody *pboWalker = NewBody(Vector3f(0, 1, 0));
  CDynamicBody *pboCrate = NewBody(Vector3f(0, 0, 0));
  CHybridBody *pboHybrid = new (mdTypeOf<CHybridBody>()) CHybridBody;
  pboHybrid->Activate();
  CPhysicsDomain &pd = Domain();
  const struct {
    const char *strWhat;
    CBody *pboA, *pboB;
    ULONG ulFlags;
    CBody *pboStoredB;
    FLOAT fNormalY;    // of the stored contact, given (0, 1, 0)
  } acase[] = {
    {"walker on a hybrid", pboWalker, pboHybrid, CF_SRC_WALKING, nullptr, 1.0f},
    {"walker on a dynamic body", pboWalker, pboCrate, CF_SRC_WALKING, pboCrate, 1.0f},
    {"walker on side B", pboHybrid, pboWalker, CF_DST_WALKING, nullptr, -1.0f},
    {"not walking", pboWalker, pboHybrid, 0, pboHybrid, 1.0f},
  };
  for (const auto &c : acase) {
    pd.pd_ahcContacts.PopAll();
    pd.AddContact(c.pboA, c.pboB, nullptr, nullptr, nullptr, nullptr, Vector3f(0, 0.5f, 0), Vector3f(0, 1, 0), -0.1f,
                  c.ulFlags);
    ASSERT_EQ(pd.pd_ahcContacts.Count(), 1) << c.strWhat;
    const SHullContact &hc = pd.pd_ahcContacts[0];
    EXPECT_EQ(hc.hc_pboA, c.ulFlags != 0 ? pboWalker : c.pboA) << c.strWhat;
    EXPECT_EQ(hc.hc_pboB, c.pboStoredB) << c.strWhat;
    EXPECT_EQ(hc.hc_vNormal.y, c.fNormalY) << c.strWhat;
    // The walking flag ends on the walker's side; a walking depth stays
    // negative, any other is raised to 0.
    EXPECT_EQ(hc.hc_ulFlags, c.ulFlags != 0 ? (ULONG)CF_SRC_WALKING : 0u) << c.strWhat;
    EXPECT_EQ(hc.hc_fDepth, c.ulFlags != 0 ? -0.1f : 0.0f) << c.strWhat;
  }
  pd.pd_ahcContacts.PopAll();
  pboHybrid->DeleteSubtree();
}

namespace {

// A joint of no rows: it only links its bodies.
class CLinkOnlyJoint : public CJoint {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJoint>(); }
};

}  // namespace

TEST_F(PhysicsStepTest, SleepingBodyLinkedToAnAwakeOneIsSolvedSleepingPairsStayAsleep) {
  CDynamicBody *pboAwake = NewBody(Vector3f(0, 10, 0));
  CDynamicBody *pboLinked = NewBody(Vector3f(5, 10, 0));
  CDynamicBody *pboTouched = NewBody(Vector3f(10, 10, 0));
  CDynamicBody *pboSleepA = NewBody(Vector3f(20, 10, 0));
  CDynamicBody *pboSleepB = NewBody(Vector3f(25, 10, 0));
  // An ordinary joint to the awake body, a contact to it, and a joint
  // between two bodies that both sleep.
  CJoint *pjoLinked = new (nullptr) CLinkOnlyJoint;
  pjoLinked->Attach(nullptr, pboAwake, pboLinked, QuatVect::Identity());
  CJoint *pjoSleeping = new (nullptr) CLinkOnlyJoint;
  pjoSleeping->Attach(nullptr, pboSleepA, pboSleepB, QuatVect::Identity());
  for (CBody *pbo : {pboLinked, pboTouched, pboSleepA, pboSleepB}) pbo->Sleep();
  ASSERT_EQ(Domain().pd_cboActiveBodies.Count(), 1);
  Domain().pd_ahcContacts.Push(Contact(pboAwake, pboTouched, Vector3f(7, 10, 0), Vector3f(1, 0, 0), 0.0f, CF_VALID));

  Domain().pd_acjContactJoints.Reserve(1);
  Domain().CreateContactJoints();
  EXPECT_TRUE(pboTouched->as_ulFlags & ASF_ACTIVE);
  Domain().ActivateBodies();
  EXPECT_TRUE(pboLinked->as_ulFlags & ASF_ACTIVE);
  EXPECT_FALSE(pboSleepA->as_ulFlags & ASF_ACTIVE);
  EXPECT_FALSE(pboSleepB->as_ulFlags & ASF_ACTIVE);
  CPhysicsDomain &pd = Domain();
  pd.pd_cboBodiesToSolve.PopAll();
  for (INDEX i = 0; i < pd.pd_cboActiveBodies.Count(); i++) pd.pd_cboBodiesToSolve.Add(pd.pd_cboActiveBodies[i]);
  pd.Solve();
  pd.ResetContactJoints();
  // Solved bodies fell; the sleeping pair stayed where it was.
  EXPECT_LT(pboAwake->as_qvAbsPlacement.v.y, 10.0f);
  EXPECT_LT(pboLinked->as_qvAbsPlacement.v.y, 10.0f);
  EXPECT_LT(pboTouched->as_qvAbsPlacement.v.y, 10.0f);
  EXPECT_EQ(pboSleepA->as_qvAbsPlacement.v.y, 10.0f);
  EXPECT_EQ(pboSleepB->as_qvAbsPlacement.v.y, 10.0f);
  memDeleteObject(pjoLinked);
  memDeleteObject(pjoSleeping);
}

TEST_F(PhysicsStepTest, IslandsRunFourSubstepsOfTwoBodiesOneOfALoneBody) {
  SetTime(100.0, 0.035f);
  CDynamicBody *pboA = NewBody(Vector3f(0, 10, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 12, 0));
  SolverContext *psc = phyGetSolverContext(0);
  ASSERT_NE(psc, nullptr);
  CBody *apboPair[2] = {pboA, pboB};
  phySolveIsland(0, apboPair, 2, nullptr, 0);
  EXPECT_EQ(psc->sc_ctSubsteps, 4);
  EXPECT_FLOAT_EQ(psc->sc_seEquations.se_fStepTime, 0.00875f);
  CBody *apboLone[1] = {pboA};
  phySolveIsland(0, apboLone, 1, nullptr, 0);
  EXPECT_EQ(psc->sc_ctSubsteps, 1);
  EXPECT_FLOAT_EQ(psc->sc_seEquations.se_fStepTime, 0.035f);
  Domain().ApplySolutionResults(0);
}

TEST_F(PhysicsStepTest, OneThreadOrFewerSolvesEveryIslandOnTheCallingThread) {
  svcStartWorkerThreadPool();
  const INDEX iOldWorkers = thr_iMaxWorkerThreads;
  thr_iMaxWorkerThreads = 4;
  std::vector<CDynamicBody *> apbo;
  for (INDEX i = 0; i < 12; i++) apbo.push_back(NewBody(Vector3f((FLOAT)i * 3, 10, 0)));
  FLOAT fY = 10.0f;
  for (INDEX iMax : {1, 0, -3}) {
    phy_iMaxThreads = iMax;
    Domain().Step();
    // Every body moved: the calling thread's results were applied.
    for (CDynamicBody *pbo : apbo) EXPECT_LT(pbo->as_qvAbsPlacement.v.y, fY) << iMax;
    fY = apbo[0]->as_qvAbsPlacement.v.y;
    for (INDEX iContext = 1; iContext < PHY_MAX_SOLVER_CONTEXTS; iContext++) {
      EXPECT_EQ(phyGetSolverContext(iContext)->sc_ctSubsteps, -1) << iMax << " " << iContext;
    }
    SetTime(100.0 + 0.05 * (2 - iMax), 0.05f);
  }
  thr_iMaxWorkerThreads = iOldWorkers;
  svcStopWorkerThreadPool();
}

TEST_F(PhysicsStepTest, TouchingHullsMakeContactJointsForTheStep) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 10, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 10.9f, 0));
  CPhyTestHull *phuA = NewHull(pboA, Vector3f(0, 10, 0), 0.5f);
  CPhyTestHull *phuB = NewHull(pboB, Vector3f(0, 10.9f, 0), 0.5f);
  // Hulls of one owner (none at all included) never collide.
  CPhtTestEntity *penA = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
  CPhtTestEntity *penB = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
  phuA->as_penOwner = penA;
  phuB->as_penOwner = penB;
  // Detection and the joints happen inside the step: look at them through
  // the hulls' deepest contact, which outlives it.
  Domain().Step();
  EXPECT_NEAR(phuA->hu_fPenetrationDepth, 0.1f, 1e-4f);
  EXPECT_NEAR(phuB->hu_fPenetrationDepth, 0.1f, 1e-4f);
  EXPECT_EQ(pboA->bo_pjoFirst, nullptr);
  EXPECT_EQ(Domain().pd_acjContactJoints.Count(), 0);
  phuA->as_penOwner = nullptr;
  phuB->as_penOwner = nullptr;
  penA->Delete();
  penB->Delete();
}

TEST_F(PhysicsStepTest, WalkingBoxOverALedgeGetsAWallAndTheDeepestSupport) {
  CDynamicBody *pboWalker = NewBody(Vector3f(0, 1, 0));
  CDynamicBody *pboGroundA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboGroundB = NewBody(Vector3f(0, 0, 5));
  CPhyTestHull *phuBox = NewHull(pboWalker, Vector3f(0, 1, 0), 0.5f);
  // Support reaches x = 0.2 only: the +X side hangs 0.3 over the ledge.
  // Ground that is a primitive hull gives no protection.
  CPrimitiveHull huPrimitiveGround;
  const struct {
    ULONG ulBodyFlags, ulCorners;
    BOOL bOnPrimitive;
    INDEX ctWalls;
  } acase[] = {
    {ASF_FALLPROTECTION, ASF_SUPPORT_X0Z0 | ASF_SUPPORT_X0Z1, FALSE, 1},
    {ASF_FALLPROTECTION, 0, FALSE, 0},    // no corner marked
    {0, ASF_SUPPORT_X0Z0, FALSE, 0},      // the body is not protected
    {ASF_FALLPROTECTION, ASF_SUPPORT_X0Z0 | ASF_SUPPORT_X0Z1, TRUE, 0},
  };
  for (const auto &c : acase) {
    pboWalker->as_ulFlags = (pboWalker->as_ulFlags & ~(ULONG)ASF_FALLPROTECTION) | c.ulBodyFlags;
    phuBox->as_ulFlags = (phuBox->as_ulFlags & ~(ULONG)ASF_SUPPORT_MASK) | c.ulCorners;
    // Two walking contacts on two different grounds form one run.
    CStaticStackArray<SHullContact> ahc;
    ahc.Push(Contact(pboWalker, pboGroundA, Vector3f(0.2f, 0.5f, 0.5f), Vector3f(0, -1, 0), 0.02f, CF_SRC_WALKING));
    ahc.Push(Contact(pboWalker, pboGroundB, Vector3f(-0.5f, 0.5f, -0.5f), Vector3f(0, -1, 0), 0.05f, CF_SRC_WALKING));
    for (INDEX i = 0; i < ahc.Count(); i++) ahc[i].hc_phuA = phuBox;
    if (c.bOnPrimitive) ahc[1].hc_phuB = &huPrimitiveGround;
    phyReduceContacts(ahc);
    ASSERT_EQ(ahc.Count(), 1 + c.ctWalls) << c.ulCorners;
    if (c.ctWalls == 1) {
      EXPECT_EQ(ahc[0].hc_vNormal, Vector3f(1, 0, 0));
      EXPECT_NEAR(ahc[0].hc_fDepth, 0.3f, 1e-5f);
      EXPECT_EQ(ahc[0].hc_ulFlags, (ULONG)CF_FALLPROTECTION);
      EXPECT_EQ(phuBox->as_ulFlags & ASF_SUPPORT_MASK, 0u);
    }
    // The deepest walking contact comes last.
    EXPECT_EQ(ahc[ahc.Count() - 1].hc_fDepth, 0.05f);
  }
}

TEST_F(PhysicsStepTest, NotificationsReachTheOwnerOfTheFirstHullWhileBothHullsExist) {
  CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
  CPhyTestHull *phuOwned = NewHull(nullptr, Vector3f(0, 0, 0), 0.5f);
  CPhyTestHull *phuOther = NewHull(nullptr, Vector3f(0, 1, 0), 0.5f);
  CPhyTestHull *phuGone = NewHull(nullptr, Vector3f(0, 2, 0), 0.5f);
  phuOwned->as_penOwner = pen;
  CContactNotificationQueue cnq;
  SContactNotification cn;
  cn.cn_phuThis = phuOwned;
  cn.cn_phuOther = phuOther;
  cn.cn_fDepth = 1.0f;
  cnq.AddBlocked(cn);
  cnq.AddTouch(cn);
  cn.cn_phuOther = phuGone;
  cn.cn_fDepth = 2.0f;
  cnq.AddTouch(cn);
  // The other hull has no owner: a notification it heads goes nowhere.
  cn.cn_phuThis = phuOther;
  cnq.AddTouch(cn);
  phuGone->DeleteSubtree();
  cnq.Deliver();
  ASSERT_EQ(pen->pte_acnTouches.size(), 1u);
  EXPECT_EQ(pen->pte_acnTouches[0].cn_fDepth, 1.0f);
  ASSERT_EQ(pen->pte_acnBlocked.size(), 1u);
  EXPECT_TRUE(cnq.IsEmpty());
  phuOwned->as_penOwner = nullptr;
  pen->Delete();
}

TEST_F(PhysicsStepTest, FilterAsksNotifyingOwnersAndPassingPairsMakeNoJoint) {
  CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
  CPhyTestHull *phuA = NewHull(nullptr, Vector3f(0, 0, 0), 0.5f);
  CPhyTestHull *phuB = NewHull(nullptr, Vector3f(0, 1, 0), 0.5f);
  phuB->as_penOwner = pen;
  const struct {
    ULONG ulFlagsA, ulFlagsB, ulAnswer;
    BOOL bAsked;
    ULONG ulResult;
  } acase[] = {
    {HCF_COLLIDE, HCF_COLLIDE, 0, FALSE, CF_VALID},
    {HCF_PASS, HCF_COLLIDE, 0, FALSE, 0},
    {HCF_COLLIDE, HCF_NOTIFY, HCF_NOTIFY, TRUE, CF_VALID | CF_DST_NOTIFY},
    {HCF_COLLIDE, HCF_NOTIFY, HCF_PASS, TRUE, 0},
    {HCF_PASS, HCF_NOTIFY, HCF_NOTIFY, FALSE, 0},  // A passes and B does not: B is not asked
  };
  for (const auto &c : acase) {
    pen->pte_aulAsked.clear();
    pen->pte_ulAnswer = c.ulAnswer;
    SHullPair hp;
    hp.hp_phuA = phuA;
    hp.hp_phuB = phuB;
    hp.hp_ulFlagsA = c.ulFlagsA;
    hp.hp_ulFlagsB = c.ulFlagsB;
    ULONG ulFlags = 0;
    phyFilterContact(ulFlags, hp, nullptr, nullptr, Vector3f(0, 0.5f, 0), Vector3f(0, 1, 0), 0.1f, TRUE, TRUE);
    EXPECT_EQ(ulFlags, c.ulResult) << c.ulFlagsA << " " << c.ulFlagsB << " " << c.ulAnswer;
    EXPECT_EQ(pen->pte_aulAsked.size(), c.bAsked ? 1u : 0u);
    if (c.bAsked) { EXPECT_EQ(pen->pte_aulAsked[0], c.ulFlagsB); }
  }
  phuB->as_penOwner = nullptr;
  pen->Delete();
}
