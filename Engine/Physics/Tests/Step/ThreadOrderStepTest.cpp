// What the physics step hands back does not depend on which thread did
// which share: touches reach their owners in the order of their pairs
// whichever collision context found them, and the collect step applies the
// solved islands in the order they were taken, whichever solver context
// solved them, each with its own resting time.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <vector>

namespace {

class ThreadOrderTest : public PhysicsSceneFixture {
protected:
  void TearDown() override {
    ClearScene();
    for (INDEX i = 0; i < PHY_MAX_COLLISION_THREADS; i++) {
      phyGetCollisionThreadContext(i).Prepare(nullptr, CLD_MODE_STEP, 0);
    }
    for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) {
      SolverContext *psc = phyGetSolverContext(i);
      psc->ClearResults();
      psc->sc_cnqNotifications.cnq_aeTouch.PopAll();
      psc->sc_cnqNotifications.cnq_aeBlocked.PopAll();
    }
    PhysicsSceneFixture::TearDown();
  }
  // A hull on a body of its own, with an owner of its own that hears its
  // touches.
  CPhyTestHull *NewTouching(const Vector3f &v) {
    CPhyTestHull *phu = NewHull(NewBody(v), v, 0.5f);
    Own(phu);
    return phu;
  }
  static CPhtTestEntity *OwnerOf(CHull *phu) { return static_cast<CPhtTestEntity *>(phu->as_penOwner); }
  static SContactNotification Touch(CHull *phuThis, CHull *phuOther, FLOAT fDepth) {
    SContactNotification cn;
    cn.cn_ulFlags = CF_VALID | CF_SRC_NOTIFY;
    cn.cn_phuThis = phuThis;
    cn.cn_phuOther = phuOther;
    cn.cn_vPoint = Vector3f(0, 0, 0);
    cn.cn_vNormal = Vector3f(0, 1, 0);
    cn.cn_fDepth = fDepth;
    return cn;
  }
};

}  // namespace

TEST_F(ThreadOrderTest, TouchesFoundOnSeveralThreadsReachTheirOwnerInThePairsOrder) {
  // One hull touched by two others made after it: the pair with the earlier
  // made other hull first, however the threads shared the pairs.
  CPhyTestHull *phuAsking = NewTouching(Vector3f(0, 0, 0));
  CPhyTestHull *phuEarlier = NewTouching(Vector3f(0, 1, 0));
  CPhyTestHull *phuLater = NewTouching(Vector3f(1, 0, 0));
  for (const BOOL bLaterOnFirstThread : {TRUE, FALSE}) {
    SCOPED_TRACE(bLaterOnFirstThread ? "the later pair on the first thread" : "the earlier pair on the first thread");
    for (INDEX i = 0; i < 2; i++) phyGetCollisionThreadContext(i).Prepare(&Domain(), CLD_MODE_STEP, 0);
    SCollisionThreadContext &ctcEarlier = phyGetCollisionThreadContext(bLaterOnFirstThread ? 1 : 0);
    SCollisionThreadContext &ctcLater = phyGetCollisionThreadContext(bLaterOnFirstThread ? 0 : 1);
    ctcLater.ctc_acnTouches.Push(Touch(phuAsking, phuLater, 0.2f));
    ctcEarlier.ctc_acnTouches.Push(Touch(phuAsking, phuEarlier, 0.1f));
    ctcEarlier.ctc_acnTouches.Push(Touch(phuAsking, phuEarlier, 0.3f));
    phyHandOverContacts(1);
    Domain().pd_pcnqNotifications->Deliver();
    CPhtTestEntity *pen = OwnerOf(phuAsking);
    ASSERT_EQ(pen->pte_acnTouches.size(), 3u);
    // One pair's touches keep the order they were found in.
    EXPECT_EQ(pen->pte_acnTouches[0].cn_phuOther, phuEarlier);
    EXPECT_EQ(pen->pte_acnTouches[0].cn_fDepth, 0.1f);
    EXPECT_EQ(pen->pte_acnTouches[1].cn_phuOther, phuEarlier);
    EXPECT_EQ(pen->pte_acnTouches[1].cn_fDepth, 0.3f);
    EXPECT_EQ(pen->pte_acnTouches[2].cn_phuOther, phuLater);
    pen->pte_acnTouches.clear();
    pen->pte_avTouchedAt.clear();
  }
}

TEST_F(ThreadOrderTest, TheCollectAppliesIslandsInTheOrderTakenEachWithItsOwnRestingTime) {
  // Three islands of one body each, resting since the same time: island 0
  // and 2 solved by context 1, island 1 by context 0. Island 1's resting
  // time lies before the body's last move (it took more substeps), the
  // others' after it.
  const Time tmMoved = simSecondsToTime(50.0);
  const Time tmAfter = simSecondsToTime(51.0);
  const Time tmBefore = simSecondsToTime(49.0);
  struct SIsland {
    INDEX iContext;
    Time tmSleep;
    BOOL bSleeps;
  } aisl[] = {{1, tmAfter, TRUE}, {0, tmBefore, FALSE}, {1, tmAfter, TRUE}};
  std::vector<CPhyTestHull *> aphu;
  for (INDEX i = 0; i < 3; i++) aphu.push_back(NewTouching(Vector3f(3.0f * i, 0, 0)));
  // Each context lists its islands as it solved them, island 2 before 0 in
  // context 1; the context's own last resting time is the wrong one for
  // both.
  const INDEX aiSolvedOrder[] = {2, 1, 0};
  for (INDEX iIsland : aiSolvedOrder) {
    SolverContext &sc = *phyGetSolverContext(aisl[iIsland].iContext);
    CBody *pbo = aphu[iIsland]->GetBody();
    pbo->bo_tmLastMove = tmMoved;
    sc.sc_airIslands.push_back(SIslandResults{iIsland, sc.sc_asrResults.size(), sc.sc_apboResultBodies.size(),
                                              sc.sc_cnqNotifications.cnq_aeTouch.Count(),
                                              sc.sc_cnqNotifications.cnq_aeBlocked.Count(), aisl[iIsland].tmSleep});
    SSolverResult sr;
    sr.sr_pasAspect = pbo;
    sr.sr_qvPlacement = pbo->GetRelativePlacement();
    sc.sc_asrResults.push_back(sr);
    sc.sc_apboResultBodies.push_back(pbo);
    sc.sc_cnqNotifications.AddTouch(Touch(aphu[0], aphu[iIsland], 0.1f * (FLOAT)(iIsland + 1)));
    sc.sc_tmSleepThreshold = iIsland == 1 ? tmAfter : tmBefore;
  }
  Domain().ApplySolutionResults(1);
  for (INDEX i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    const BOOL bAwake = (aphu[i]->GetBody()->as_ulFlags & ASF_ACTIVE) != 0;
    EXPECT_EQ(bAwake, !aisl[i].bSleeps);
  }
  // Told island by island.
  const CPhtTestEntity *pen = OwnerOf(aphu[0]);
  ASSERT_EQ(pen->pte_acnTouches.size(), 3u);
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(pen->pte_acnTouches[(size_t)i].cn_phuOther, aphu[(size_t)i]) << i;
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_TRUE(phyGetSolverContext(i)->sc_airIslands.empty());
    EXPECT_TRUE(phyGetSolverContext(i)->sc_cnqNotifications.IsEmpty());
  }
}
