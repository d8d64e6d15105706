// Touch notifications of the physics step: noted by the collision context
// that stored the contact, queued by the collision job's collect and
// delivered once per contact after the results of solving are applied.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <vector>

namespace {

class TouchNotificationTest : public PhysicsSceneFixture {
protected:
  struct SPair {
    CPhyTestHull *pa_phuAsking;
    CPhyTestHull *pa_phuOther;
    Vector3f pa_vAskingStart;
  };
  INDEX m_iOldWorkers = 0;

  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    svcStartWorkerThreadPool();
    m_iOldWorkers = thr_iMaxWorkerThreads;
    // The owner of an asking hull wants to hear of its contacts; the other
    // side's owner is never asked.
    CCollisionCategory::SetRelation(CCollisionCategory("Test.Touch.Asking"), CCollisionCategory("Test.Touch.Other"),
                                    HCF_NOTIFY);
  }
  void TearDown() override {
    ClearScene();
    // The worker threads used contexts other than the main thread's: leave
    // them as unused as they were.
    for (INDEX i = 0; i < PHY_MAX_COLLISION_THREADS; i++) {
      phyGetCollisionThreadContext(i).Prepare(nullptr, CLD_MODE_STEP, 0);
    }
    for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) {
      phyGetSolverContext(i)->sc_ctSubsteps = -1;
      phyGetSolverContext(i)->ClearResults();
    }
    thr_iMaxWorkerThreads = m_iOldWorkers;
    svcStopWorkerThreadPool();
    PhysicsSceneFixture::TearDown();
  }
  // Two falling boxes overlapping by 0.1, apart from every other pair.
  SPair NewPair(FLOAT fX) {
    SPair pa;
    const Vector3f vAsking(fX, 10, 0), vOther(fX, 10.9f, 0);
    pa.pa_phuAsking = NewHull(NewBody(vAsking), vAsking, 0.5f);
    pa.pa_phuOther = NewHull(NewBody(vOther), vOther, 0.5f);
    pa.pa_phuAsking->SetCollisionType(CCollisionCategory("Test.Touch.Asking"));
    pa.pa_phuOther->SetCollisionType(CCollisionCategory("Test.Touch.Other"));
    Own(pa.pa_phuAsking);
    Own(pa.pa_phuOther);
    OwnerOf(pa.pa_phuAsking)->pte_ulAnswer = HCF_NOTIFY;
    pa.pa_vAskingStart = vAsking;
    return pa;
  }
  static CPhtTestEntity *OwnerOf(CHull *phu) { return static_cast<CPhtTestEntity *>(phu->as_penOwner); }
};

}  // namespace

TEST_F(TouchNotificationTest, AContactWhoseOwnerAskedReachesItsOnTouchOnceAfterTheResultsAreApplied) {
  // Pairs spread over the collision threads, whichever finds them.
  thr_iMaxWorkerThreads = 4;
  std::vector<SPair> apa;
  for (INDEX i = 0; i < 8; i++) apa.push_back(NewPair(10.0f * i));
  Domain().Step();
  for (const SPair &pa : apa) {
    const CPhtTestEntity *penAsking = OwnerOf(pa.pa_phuAsking);
    ASSERT_EQ(penAsking->pte_acnTouches.size(), 1u) << pa.pa_vAskingStart.x;
    const SContactNotification &cn = penAsking->pte_acnTouches[0];
    EXPECT_EQ(cn.cn_phuThis, pa.pa_phuAsking);
    EXPECT_EQ(cn.cn_phuOther, pa.pa_phuOther);
    EXPECT_NE(cn.cn_ulFlags & CF_SRC_NOTIFY, 0u);
    EXPECT_NE(cn.cn_ulFlags & CF_VALID, 0u);
    // Seen from the asking side: the normal points at the other box.
    EXPECT_EQ(cn.cn_vNormal, Vector3f(0, 1, 0));
    EXPECT_NEAR(cn.cn_fDepth, 0.1f, 1e-4f);
    // Told after the step moved the box: it stood where it stands now.
    const Vector3f vNow = pa.pa_phuAsking->as_qvAbsPlacement.v;
    EXPECT_LT(vNow.y, pa.pa_vAskingStart.y);
    EXPECT_EQ(penAsking->pte_avTouchedAt[0], vNow);
    EXPECT_TRUE(OwnerOf(pa.pa_phuOther)->pte_acnTouches.empty());
    EXPECT_TRUE(OwnerOf(pa.pa_phuOther)->pte_aulAsked.empty());
  }
  EXPECT_TRUE(Domain().pd_pcnqNotifications->IsEmpty());
}

TEST_F(TouchNotificationTest, TheContactDisplayQueuesNoTouch) {
  const SPair pa = NewPair(0.0f);
  m_pwo->wo_pcdCollision->DetectCollisions(CLD_MODE_DISPLAY);
  EXPECT_TRUE(Domain().pd_pcnqNotifications->IsEmpty());
  // The contact itself reaches the store, for the display to draw.
  EXPECT_EQ(Domain().pd_ahcContacts.Count(), 1);
  EXPECT_EQ(phyGetCollisionThreadContext(0).ctc_acnTouches.Count(), 0);
  Domain().pd_pcnqNotifications->Deliver();
  EXPECT_TRUE(OwnerOf(pa.pa_phuAsking)->pte_acnTouches.empty());
  Domain().pd_ahcContacts.PopAll();
}

TEST_F(TouchNotificationTest, CollectingMoreContextsThanThereAreMovesNothing) {
  CDynamicBody *pbo = NewBody(Vector3f(0, 0, 0));
  SCollisionThreadContext &ctc = phyGetCollisionThreadContext(0);
  ctc.Prepare(&Domain(), CLD_MODE_STEP, 0);
  const SHullContact hc = Contact(pbo, nullptr, Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID);
  ctc.ctc_ahcContacts.Push(hc);
  CCollisionThreadedWorker ctw;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  dbgRearmCodeGuardSites();
  ctw.Collect(PHY_MAX_COLLISION_THREADS);
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(Domain().pd_ahcContacts.Count(), 0);
  // The highest index there is collects as usual.
  ctw.Collect(PHY_MAX_COLLISION_THREADS - 1);
  EXPECT_EQ(Domain().pd_ahcContacts.Count(), 1);
  EXPECT_EQ(ctc.ctc_ahcContacts.Count(), 0);
  Domain().pd_ahcContacts.PopAll();
}

TEST_F(TouchNotificationTest, ReducingTheContactsLosesNoTouch) {
  // Six contacts of one pair at one point: reduction keeps one of them, yet
  // each was noted where it was found and is told once.
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 1, 0));
  SCollisionThreadContext &ctc = phyGetCollisionThreadContext(0);
  ctc.Prepare(&Domain(), CLD_MODE_STEP, 0);
  for (INDEX i = 0; i < 6; i++) {
    const SHullContact hc =
      Contact(pboA, pboB, Vector3f(0, 0.5f, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID | CF_SRC_NOTIFY);
    ctc.ctc_ahcContacts.Push(hc);
    ctc.NoteTouches(hc);
  }
  phyHandOverContacts(0);
  Domain().ReduceContacts();
  EXPECT_EQ(Domain().pd_ahcContacts.Count(), 1);
  Domain().pd_acjContactJoints.Reserve(Domain().pd_ahcContacts.Count());
  Domain().CreateContactJoints();
  EXPECT_EQ(Domain().pd_pcnqNotifications->cnq_aeTouch.Count(), 6);
  Domain().ResetContactJoints();
  Domain().pd_pcnqNotifications->Deliver();
}
