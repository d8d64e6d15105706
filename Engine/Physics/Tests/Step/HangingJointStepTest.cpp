// Boxes hanging by the framework's point rows from kinematic bodies, swung
// sideways and stepped through the physics step: the anchors stay together,
// and worker threads do not change a bit of the result.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <vector>

namespace {

struct SHangingRun {
  std::vector<QuatVect> hr_aqvBoxes;   // at the end
  FLOAT hr_fWorstGap = 0.0f;           // the largest anchor gap seen
  FLOAT hr_fLowest = 1e9f;             // the lowest box centre seen
};

}  // namespace

class HangingJointStepTest : public PhysicsSceneFixture {
protected:
  // Four boxes, each hanging 1 m below its own kinematic body and let go
  // up to 14.5 degrees out, stepped at 0.01 s for 5 s.
  SHangingRun Run(INDEX ctThreads) {
    thr_iMaxWorkerThreads = ctThreads;
    phy_iMaxThreads = 16;
    svcStartWorkerThreadPool();
    std::list<CTestPointJoint> ljo;
    std::vector<CDynamicBody *> apboBoxes;
    std::vector<CKinematicBody *> apboAnchors;
    for (INDEX i = 0; i < 4; i++) {
      const Vector3f vAnchor(5.0f * i, 10, 0);
      CKinematicBody *pboAnchor = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
      pboAnchor->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vAnchor));
      pboAnchor->Activate();
      const FLOAT fOut = 0.25f - 0.05f * i;
      CDynamicBody *pboBox = NewBody(vAnchor + Vector3f(fOut, -std::sqrt(1.0f - fOut * fOut), 0));
      pboBox->SetMass(CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f), 2.0f);
      CTestPointJoint &jo = ljo.emplace_back();
      jo.Attach(nullptr, pboBox, pboAnchor, QuatVect(Quaternion::Identity(), vAnchor));
      apboBoxes.push_back(pboBox);
      apboAnchors.push_back(pboAnchor);
    }
    SHangingRun hr;
    DOUBLE dTime = 100.0;
    for (INDEX iStep = 1; iStep <= 500; iStep++) {
      dTime += 0.01;
      SetTime(dTime, 0.01f);
      Domain().Step();
      INDEX i = 0;
      for (const CTestPointJoint &jo : ljo) {
        const Vector3f vOnBox = apboBoxes[i]->as_qvAbsPlacement.TransformPoint(jo.jo_qvPosInSrc.v);
        const Vector3f vOnAnchor = apboAnchors[i]->as_qvAbsPlacement.TransformPoint(jo.jo_qvPosInDst.v);
        hr.hr_fWorstGap = std::max(hr.hr_fWorstGap, Length(vOnBox - vOnAnchor));
        hr.hr_fLowest = std::min(hr.hr_fLowest, apboBoxes[i]->as_qvAbsPlacement.v.y);
        i++;
      }
    }
    for (CDynamicBody *pbo : apboBoxes) hr.hr_aqvBoxes.push_back(pbo->as_qvAbsPlacement);
    // The joints still hold their rows' forces at the end.
    for (const CTestPointJoint &jo : ljo) EXPECT_NE(jo.jo_afSolution[1], 0.0f) << ctThreads;
    ljo.clear();
    ClearScene();
    svcStopWorkerThreadPool();
    return hr;
  }
};

TEST_F(HangingJointStepTest, BoxesHangingByPointRowsKeepTheirAnchorsTogetherOnOneAndFourThreads) {
  const INDEX iOldWorkers = thr_iMaxWorkerThreads;
  const SHangingRun hrOne = Run(1);
  const SHangingRun hrFour = Run(4);
  thr_iMaxWorkerThreads = iOldWorkers;

  EXPECT_LT(hrOne.hr_fWorstGap, 0.01f);
  // They swung down through the lowest point, 1 m below the anchors.
  EXPECT_LT(hrOne.hr_fLowest, 9.0f + 0.01f);
  EXPECT_GT(hrOne.hr_fLowest, 9.0f - 0.01f);
  ASSERT_EQ(hrOne.hr_aqvBoxes.size(), hrFour.hr_aqvBoxes.size());
  EXPECT_EQ(hrOne.hr_fWorstGap, hrFour.hr_fWorstGap);
  EXPECT_EQ(std::memcmp(hrOne.hr_aqvBoxes.data(), hrFour.hr_aqvBoxes.data(),
                        hrOne.hr_aqvBoxes.size() * sizeof(QuatVect)),
            0);
}
