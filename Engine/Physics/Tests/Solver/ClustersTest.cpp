// Clusters of the physics job: a body left to solve takes everything
// joined to it, sleeping and kinematic bodies included, and every body and
// joint lands in exactly one cluster.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <vector>

namespace {

class ClustersTest : public PhysicsFixture {
protected:
  struct SCluster {
    std::vector<CBody *> cl_apbo;
    std::vector<CJoint *> cl_apjo;
  };

  // The clusters of the awake bodies, taken as the job's threads take them.
  std::vector<SCluster> TakeAll(void) {
    CPhysicsDomain &pd = Domain();
    pd.QueueBodiesToSolve();
    CStaticStackArray<CBody *> apbo;
    CStaticStackArray<CJoint *> apjo;
    std::vector<SCluster> acl;
    CSyncLock sl(pd.pd_smSolveLock);
    while (pd.TakeCluster(apbo, apjo)) {
      SCluster &cl = acl.emplace_back();
      cl.cl_apbo.assign(apbo.sa_pItems, apbo.sa_pItems + apbo.Count());
      cl.cl_apjo.assign(apjo.sa_pItems, apjo.sa_pItems + apjo.Count());
      for (INDEX i = 0; i < apjo.Count(); i++) apjo[i]->jo_ulFlags &= ~JOF_CLOSED;
    }
    return acl;
  }
  static BOOL Holds(const SCluster &cl, const CBody *pbo) {
    return std::find(cl.cl_apbo.begin(), cl.cl_apbo.end(), pbo) != cl.cl_apbo.end();
  }
  // A contact joint between two bodies, as the step makes them.
  void Touch(CBody *pboA, CBody *pboB) {
    const Vector3f vPoint = (pboA->as_qvAbsPlacement.v + pboB->as_qvAbsPlacement.v) * 0.5f;
    Domain().AddContact(pboA, pboB, nullptr, nullptr, nullptr, nullptr, vPoint, Vector3f(0, 1, 0), 0.01f, CF_VALID);
  }
  void MakeContactJoints(void) {
    Domain().pd_acjContactJoints.Reserve(Domain().pd_ahcContacts.Count());
    Domain().CreateContactJoints();
  }
};

}  // namespace

TEST_F(ClustersTest, TwoJoinedBoxesAndASeparateBoxMakeTwoClusters) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 10, 0));
  CDynamicBody *pboB = NewBody(Vector3f(2, 10, 0));
  CDynamicBody *pboAlone = NewBody(Vector3f(20, 10, 0));
  // A sleeping box joined to the pair is solved in the pair's cluster.
  CDynamicBody *pboAsleep = NewBody(Vector3f(4, 10, 0));
  CTestPointJoint joAB, joAsleep;
  joAB.Attach(nullptr, pboA, pboB, QuatVect(Quaternion::Identity(), Vector3f(1, 10, 0)));
  joAsleep.Attach(nullptr, pboB, pboAsleep, QuatVect(Quaternion::Identity(), Vector3f(3, 10, 0)));
  pboAsleep->Sleep();
  ASSERT_FALSE(pboAsleep->as_ulFlags & ASF_ACTIVE);

  const std::vector<SCluster> acl = TakeAll();
  ASSERT_EQ(acl.size(), 2u);
  const SCluster &clPair = Holds(acl[0], pboA) ? acl[0] : acl[1];
  const SCluster &clAlone = Holds(acl[0], pboA) ? acl[1] : acl[0];
  EXPECT_EQ(clPair.cl_apbo.size(), 3u);
  EXPECT_TRUE(Holds(clPair, pboB));
  EXPECT_TRUE(Holds(clPair, pboAsleep));
  EXPECT_EQ(clPair.cl_apjo.size(), 2u);
  ASSERT_EQ(clAlone.cl_apbo.size(), 1u);
  EXPECT_EQ(clAlone.cl_apbo[0], pboAlone);
  EXPECT_TRUE(clAlone.cl_apjo.empty());
  // Nothing is left for another thread, and no joint stays marked.
  EXPECT_EQ(Domain().pd_cboBodiesToSolve.Count(), 0);
  EXPECT_EQ(joAB.jo_ulFlags & JOF_CLOSED, 0u);
  joAB.Detach();
  joAsleep.Detach();
}

TEST_F(ClustersTest, AKinematicPlatformJoinsTwoPilesIntoOne) {
  for (const BOOL bOnPlatform : {FALSE, TRUE}) {
    SCOPED_TRACE(bOnPlatform);
    CKinematicBody *pboPlatform = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
    pboPlatform->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 0)));
    pboPlatform->Activate();
    CDynamicBody *apboLeft[2] = {NewBody(Vector3f(0, 1, 0)), NewBody(Vector3f(0, 2, 0))};
    CDynamicBody *apboRight[2] = {NewBody(Vector3f(10, 1, 0)), NewBody(Vector3f(10, 2, 0))};
    Touch(apboLeft[0], apboLeft[1]);
    Touch(apboRight[0], apboRight[1]);
    if (bOnPlatform) {
      Touch(apboLeft[0], pboPlatform);
      Touch(apboRight[0], pboPlatform);
    }
    MakeContactJoints();

    const std::vector<SCluster> acl = TakeAll();
    if (bOnPlatform) {
      ASSERT_EQ(acl.size(), 1u);
      EXPECT_EQ(acl[0].cl_apbo.size(), 5u);
      EXPECT_EQ(acl[0].cl_apjo.size(), 4u);
      EXPECT_TRUE(Holds(acl[0], pboPlatform));
    } else {
      // The platform, awake or not, holds nothing: the piles stay apart.
      INDEX ctPiles = 0;
      for (const SCluster &cl : acl) {
        if (cl.cl_apbo.size() == 1u && cl.cl_apbo[0] == pboPlatform) continue;
        EXPECT_EQ(cl.cl_apbo.size(), 2u);
        EXPECT_FALSE(Holds(cl, pboPlatform));
        ctPiles++;
      }
      EXPECT_EQ(ctPiles, 2);
    }
    Domain().ResetContactJoints();
    pboPlatform->DeleteSubtree();
    for (CBody *pbo : {apboLeft[0], apboLeft[1], apboRight[0], apboRight[1]}) pbo->DeleteSubtree();
  }
}

TEST_F(ClustersTest, AThreadPastTheSolverContextsLeavesEveryClusterToTheOthers) {
  CDynamicBody *pbo = NewBody(Vector3f(0, 10, 0));
  Domain().QueueBodiesToSolve();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Reported once per run, however often it happens.
  for (INDEX i = 0; i < 2; i++) Domain().SolveIslands(PHY_MAX_SOLVER_CONTEXTS);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(Domain().pd_cboBodiesToSolve.Count(), 1);
  // The thread of context 0 still takes and solves it.
  Domain().SolveIslands(0);
  EXPECT_EQ(Domain().pd_cboBodiesToSolve.Count(), 0);
  Domain().ApplySolutionResults(0);
  EXPECT_LT(pbo->as_qvAbsPlacement.v.y, 10.0f);
}
