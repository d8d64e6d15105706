// The write-back's runaway guards: a body whose placement leaves the finite
// numbers, or that falls below the world's floor, stays where it was and
// stops, and its owner is named in the log once, however often it happens
// and on however many solver threads.
#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cmath>

namespace {
const char *const strInfinity = "to prevent it from going into infinity.\n";
const char *const strFalling = "to prevent it from falling down from the world.\n";
}  // namespace

class RunawayGuardsTest : public BodyFixture {
protected:
  std::vector<CPhtTestEntity *> m_apen;

  void SetUp() override {
    BodyFixture::SetUp();
    // The messages go out once through the console's recent reports.
    svcStartConsole();
    SetTime(100.0, 0.01f);
  }
  void TearDown() override {
    for (CBody *pbo : bf_apbo) pbo->as_penOwner = nullptr;
    for (CPhtTestEntity *pen : m_apen) pen->Delete();
    m_apen.clear();
    BodyFixture::TearDown();
    svcStopConsole();
  }
  CPhtTestEntity *NewEntity(const char *strName, ULONG ulID) {
    CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
    pen->en_strName = strName;
    pen->en_ulEntityID = ulID;
    m_apen.push_back(pen);
    return pen;
  }
  // An awake body without gravity or damping, so its velocity is exactly
  // what the test gives it.
  CDynamicBody *NewMovingBody(const Vector3f &vPos, const Vector3f &vVelocity, CEntity *penOwner) {
    CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
    pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), vPos));
    pbo->Activate();
    pbo->as_ulFlags |= ASF_NOGRAVITY;
    pbo->as_ulFlags &= ~ASF_DAMPING;
    pbo->as_penOwner = penOwner;
    pbo->bo_vVelocity = vVelocity;
    return pbo;
  }
  void SolveAlone(CBody *pbo) {
    CBody *apbo[] = {pbo};
    phySolveIsland(0, apbo, 1, nullptr, 0);
    Domain().ApplySolutionResults(0);
  }
};

TEST_F(RunawayGuardsTest, ABodyGoingIntoInfinityStaysAndStopsAndItsEntityIsNamedOnce) {
  CPhtTestEntity *pen = NewEntity("Crate", 7);
  CDynamicBody *pbo = NewMovingBody(Vector3f(1, 2, 3), Vector3f(INFINITY, 0, 0), pen);
  pbo->bo_vAngVelocity = Vector3f(0, 1, 0);
  CLogLines ll(LL_ERROR);
  SolveAlone(pbo);
  EXPECT_EQ(pbo->as_qvAbsPlacement.v, Vector3f(1, 2, 3));
  EXPECT_EQ(pbo->bo_vVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(pbo->bo_vAngVelocity, Vector3f(0, 0, 0));
  EXPECT_TRUE(ll.Has("Entity Crate:7 was frozen at coordinates 1,2,3 (velocity +1.#INF,0,0) to prevent it from "
                     "going into infinity.\n"))
      << ::testing::PrintToString(ll.Lines());

  // Again, elsewhere: a text of its own, yet the entity was named already.
  pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), Vector3f(4, 5, 6)));
  pbo->bo_vVelocity = Vector3f(0, NAN, 0);
  SolveAlone(pbo);
  EXPECT_EQ(pbo->as_qvAbsPlacement.v, Vector3f(4, 5, 6));
  EXPECT_EQ(pbo->bo_vVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(ll.Count(LL_ERROR, strInfinity), 1);

  // Another entity is named in turn.
  CDynamicBody *pboOther = NewMovingBody(Vector3f(0, 0, 0), Vector3f(0, 0, -INFINITY), NewEntity("Barrel", 9));
  SolveAlone(pboOther);
  EXPECT_EQ(ll.Count(LL_ERROR, "Entity Barrel:9 was frozen"), 1);
  EXPECT_EQ(ll.Count(LL_ERROR, strInfinity), 2);
  EXPECT_EQ(Domain().pd_ahenFrozenEntities.Count(), 2);
}

TEST_F(RunawayGuardsTest, ABodyFallingBelowTheFloorStopsAboveIt) {
  struct SCase {
    Vector3f vPos;
    FLOAT fSpeed;
    BOOL bFrozen;
  } aCases[] = {
    {Vector3f(1, -3999.5f, 2), 100.0f, TRUE},   // would end at -4000.5
    {Vector3f(1, -3999.0f, 2), 50.0f, FALSE},   // ends at -3999.5
  };
  for (const SCase &c : aCases) {
    CLogLines ll(LL_ERROR);
    CDynamicBody *pbo = NewMovingBody(c.vPos, Vector3f(0, -c.fSpeed, 0), nullptr);
    SolveAlone(pbo);
    if (c.bFrozen) {
      EXPECT_EQ(pbo->as_qvAbsPlacement.v, c.vPos);
      EXPECT_EQ(pbo->bo_vVelocity, Vector3f(0, 0, 0));
      // Without an owner the body is nobody's.
      EXPECT_TRUE(ll.Has("Entity <unknown> was frozen at coordinates 1,-3999.5,2 (velocity 0,-100,0) to prevent it "
                         "from falling down from the world.\n"))
          << ::testing::PrintToString(ll.Lines());
    } else {
      EXPECT_NEAR(pbo->as_qvAbsPlacement.v.y, -3999.5f, 1e-3f);
      EXPECT_EQ(pbo->bo_vVelocity, Vector3f(0, -c.fSpeed, 0));
      EXPECT_EQ(ll.Count(LL_ERROR, strFalling), 0);
    }
    DeleteBody(pbo);
  }
}

// Two bodies of one entity, in islands of their own, freeze in one step on
// four solver threads: the collect step names the entity once.
TEST_F(RunawayGuardsTest, BodiesOfOneEntityFrozenOnSeveralThreadsNameItOnce) {
  const INDEX iOldWorkers = thr_iMaxWorkerThreads;
  thr_iMaxWorkerThreads = 4;
  svcStartWorkerThreadPool();
  CPhtTestEntity *pen = NewEntity("Robot", 3);
  for (INDEX i = 0; i < 8; i++) NewMovingBody(Vector3f(10.0f * i, -3999.9f, 0), Vector3f(0, -20.0f - i, 0), pen);
  CLogLines ll(LL_ERROR);
  for (INDEX iStep = 1; iStep <= 3; iStep++) {
    SetTime(100.0 + 0.01 * iStep, 0.01f);
    Domain().Step();
  }
  EXPECT_EQ(ll.Count(LL_ERROR, "Entity Robot:3 was frozen"), 1);
  for (CBody *pbo : bf_apbo) EXPECT_NEAR(pbo->as_qvAbsPlacement.v.y, -3999.9f, 1e-3f);
  svcStopWorkerThreadPool();
  thr_iMaxWorkerThreads = iOldWorkers;
}
