// A pyramid of spheres on a box floor, stepped through the physics step:
// the sphere contacts hold it up, it settles and falls asleep, and worker
// threads do not change a bit of the result.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct SPyramidRun {
  std::vector<QuatVect> pr_aqvPlacements;  // of each sphere at the end
  DOUBLE pr_dAllAsleep = -1.0;              // seconds until every sphere slept
  FLOAT pr_fLowestCentre = 0.0f;
};

}  // namespace

class PyramidStepTest : public PhysicsSceneFixture {
protected:

  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    phyRegisterPairHandlers();
  }
  // Ten spheres of diameter 1 in three layers (6, 3, 1) on a floor whose
  // top is at y = 0, stepped at 0.01 s for up to 3 s.
  SPyramidRun Run(INDEX ctThreads) {
    thr_iMaxWorkerThreads = ctThreads;
    phy_iMaxThreads = 16;
    svcStartWorkerThreadPool();
    // Rough rubber: friction 1 and rolling friction 0.25 between two of them.
    Ptr<CMaterialAttributes> pmaRubber = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
    pmaRubber->ma_fFriction = 1.0f;
    pmaRubber->ma_fRollingFriction = 0.5f;
    CPrimitiveHull *phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 20, 1, 20), Vector3f(0, -0.5f, 0));
    phuFloor->SetMaterial(pmaRubber, 0.0f);
    Own(phuFloor);
    std::vector<CDynamicBody *> apbo;
    const FLOAT fRow = std::sqrt(3.0f) * 0.5f;
    const FLOAT fLayer = std::sqrt(2.0f / 3.0f);
    for (INDEX iLayer = 0; iLayer < 3; iLayer++) {
      const INDEX ctSide = 3 - iLayer;
      // Each layer sits over the centres of the triangles below it.
      const Vector3f vOffset(0.5f * iLayer, 0.5f + 0.001f + (fLayer + 0.001f) * iLayer, fRow / 3.0f * iLayer);
      for (INDEX iRow = 0; iRow < ctSide; iRow++) {
        for (INDEX i = 0; i < ctSide - iRow; i++) {
          const Vector3f vPos = vOffset + Vector3f(i + 0.5f * iRow, 0, fRow * iRow);
          CDynamicBody *pbo = NewBody(vPos);
          pbo->SetMass(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), 1.0f);
          // Loose parts rest at the quick-sleep speeds, so the small pushes
          // of a settling stack do not keep it awake.
          pbo->as_ulFlags |= ASF_QUICKSLEEP;
          CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), vPos, FALSE);
          phu->hu_bUseRollingFriction = TRUE;
          phu->SetMaterial(pmaRubber, 1.0f);
          phu->SetParent(pbo);
          phu->SetBody(pbo);
          phu->Activate();
          phu->WakeUp();
          Own(phu);
          apbo.push_back(pbo);
        }
      }
    }
    EXPECT_EQ(apbo.size(), 10u);

    SPyramidRun pr;
    DOUBLE dTime = 100.0;
    for (INDEX iStep = 1; iStep <= 300; iStep++) {
      dTime += 0.01;
      SetTime(dTime, 0.01f);
      Domain().Step();
      BOOL bAwake = FALSE;
      for (CDynamicBody *pbo : apbo) bAwake |= (pbo->as_ulFlags & ASF_ACTIVE) != 0;
      if (!bAwake) {
        pr.pr_dAllAsleep = iStep * 0.01;
        break;
      }
    }
    pr.pr_fLowestCentre = 1e9f;
    for (CDynamicBody *pbo : apbo) {
      pr.pr_aqvPlacements.push_back(pbo->as_qvAbsPlacement);
      pr.pr_fLowestCentre = std::min(pr.pr_fLowestCentre, pbo->as_qvAbsPlacement.v.y);
    }
    // The top sphere still rests on the layers below.
    EXPECT_GT(apbo.back()->as_qvAbsPlacement.v.y, 0.5f + 2.0f * fLayer - 0.1f) << ctThreads;
    ClearScene();
    svcStopWorkerThreadPool();
    return pr;
  }
};

TEST_F(PyramidStepTest, APyramidOfTenSpheresSettlesSleepsAndIsTheSameOnOneAndFourThreads) {
  const INDEX iOldWorkers = thr_iMaxWorkerThreads;
  const SPyramidRun prOne = Run(1);
  const SPyramidRun prFour = Run(4);
  thr_iMaxWorkerThreads = iOldWorkers;

  EXPECT_GT(prOne.pr_dAllAsleep, 0.0);
  EXPECT_LE(prOne.pr_dAllAsleep, 3.0);
  // Nothing sank into the floor beyond the slop.
  EXPECT_GT(prOne.pr_fLowestCentre, 0.5f - 0.02f);
  ASSERT_EQ(prOne.pr_aqvPlacements.size(), prFour.pr_aqvPlacements.size());
  EXPECT_EQ(prOne.pr_dAllAsleep, prFour.pr_dAllAsleep);
  EXPECT_EQ(std::memcmp(prOne.pr_aqvPlacements.data(), prFour.pr_aqvPlacements.data(),
                        prOne.pr_aqvPlacements.size() * sizeof(QuatVect)),
            0);
}
