// The round primitives' pair tests inside collision detection: the same
// contacts whether one thread or four run the pairs (hulls met by several
// pairs at once are marked tested from any thread).

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PairTestFixture.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include <algorithm>
#include <tuple>
#include <vector>

namespace {

class RoundPairDetectionTest : public PhysicsSceneFixture {
protected:
  INDEX m_iOldWorkers = 0;
  INDEX m_iOldCollisionThreads = 0;

  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    svcStartWorkerThreadPool();
    m_iOldWorkers = thr_iMaxWorkerThreads;
    m_iOldCollisionThreads = cld_iMaxThreads;
  }
  void TearDown() override {
    thr_iMaxWorkerThreads = m_iOldWorkers;
    cld_iMaxThreads = m_iOldCollisionThreads;
    svcStopWorkerThreadPool();
    ClearScene();
    PhysicsSceneFixture::TearDown();
  }
  // The contacts of one detection, in an order that threads do not change.
  std::vector<std::tuple<CHull *, CHull *, FLOAT, FLOAT, FLOAT, FLOAT>> Detect(INDEX ctThreads) {
    thr_iMaxWorkerThreads = ctThreads;
    cld_iMaxThreads = ctThreads;
    m_pwo->wo_pcdCollision->DetectCollisions(CLD_MODE_STEP);
    std::vector<std::tuple<CHull *, CHull *, FLOAT, FLOAT, FLOAT, FLOAT>> a;
    for (INDEX i = 0; i < Domain().pd_ahcContacts.Count(); i++) {
      const SHullContact &hc = Domain().pd_ahcContacts[i];
      a.emplace_back(hc.hc_phuA, hc.hc_phuB, hc.hc_vPoint.x, hc.hc_vPoint.y, hc.hc_vPoint.z, hc.hc_fDepth);
    }
    Domain().pd_ahcContacts.PopAll();
    std::sort(a.begin(), a.end());
    return a;
  }
};

}  // namespace

TEST_F(RoundPairDetectionTest, OneThreadAndFourFindTheSameContacts) {
  // A heap of spheres, capsules and cylinders, each touching several.
  std::vector<CPrimitiveHull *> aphu;
  const CPrimitiveDesc apd[3] = {phytSphere(0.6f), phytCapsule(0.4f, 1.6f), phytCylinder(0.5f, 1.0f)};
  for (INDEX i = 0; i < 48; i++) {
    const Vector3f v((FLOAT)(i % 4) * 0.9f, (FLOAT)(i / 16) * 0.9f, (FLOAT)((i / 4) % 4) * 0.9f);
    aphu.push_back(NewPrimitive(apd[i % 3], v));
  }
  const auto acOne = Detect(1);
  EXPECT_GT(acOne.size(), 48u);
  const auto acFour = Detect(4);
  EXPECT_EQ(acOne, acFour);
  for (CPrimitiveHull *phu : aphu) EXPECT_TRUE(phu->as_ulFlags & ASF_WASTESTED);
}
