// A legged puppet with a brain walking in a test world: along +X at a
// desired tempo of (1, 0, 0), looking along its path, it jumps a 1 m box in
// its way by itself, lands on the line it walked and keeps its brain in the
// default state; and the world's steps are the same, bit for bit, with one
// and with four worker threads.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Game/AI/Brains/CharacterBrainEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using CWalkTestPuppet = CGenericLeggedPuppetEntity;
using CWalkTestProperties = CGenericLeggedPuppetProperties;
using CWalkTestBrain = CGenericLeggedBrainEntity;

constexpr FLOAT LWT_DISTANCE = 10.0f;
constexpr FLOAT LWT_BOX_X = 4.0f;
constexpr INDEX LWT_MOST_WALKING_STEPS = 400;
constexpr INDEX LWT_STANDING_STEPS = 50;
// Heading -pi/2 looks along +X.
const Vector3f LWT_TEMPO(1, 0, 0);
const Vector3f LWT_LOOK(-MTH_PI * 0.5f, 0, 0);

// What one walk showed.
struct SLwtWalk {
  std::vector<QuatVect> wk_aqvPlacements;  // after every step
  INDEX wk_iArrivedStep = -1;               // the first step at or past 10 m
  FLOAT wk_fHighestBottom = -1e9f;          // of the capsule, while over the box
  FLOAT wk_fWidestAfterLanding = 0.0f;      // |z| once back on the floor past the box
  BOOL wk_bHadBrain = FALSE;
  BOOL wk_bBrainAlwaysDefault = TRUE;
};

class LeggedWalk : public LeggedWalkWorldFixture {
protected:
  // One puppet from the start of the line, walking until it is 10 m along,
  // then standing; it goes again before the next walk.
  SLwtWalk Walk(INDEX ctThreads) {
    CLwwWorkerThreads wt(ctThreads);
    SLwtWalk wk;
    CWalkTestProperties *ppr = NewLeggedProperties<CWalkTestProperties>(Vector3f(0, LWW_STANDING_Y, 0));
    CWalkTestPuppet *pen = NewLegged<CWalkTestPuppet>(ppr);
    CWalkTestBrain *pbr = dynamic_cast<CWalkTestBrain *>(pen->en_henBrain.Get());
    wk.wk_bHadBrain = pbr != nullptr;
    const Handle<CEntity> henBrain(pbr);
    for (INDEX iStep = 0; iStep < LWT_MOST_WALKING_STEPS + LWT_STANDING_STEPS; iStep++) {
      const BOOL bWalking = wk.wk_iArrivedStep < 0;
      if (!bWalking && iStep >= wk.wk_iArrivedStep + LWT_STANDING_STEPS) break;
      pen->SetDesiredTempoAndLookDir(bWalking ? LWT_TEMPO : Vector3f(0, 0, 0), LWT_LOOK);
      Steps(1);
      const QuatVect qv = PlacementOf(pen);
      wk.wk_aqvPlacements.push_back(qv);
      const FLOAT fBottom = qv.v.y - LWW_STANDING_Y;
      if (qv.v.x > LWT_BOX_X && qv.v.x < LWT_BOX_X + 1.0f) {
        wk.wk_fHighestBottom = std::max(wk.wk_fHighestBottom, fBottom);
      }
      if (qv.v.x > LWT_BOX_X + 1.0f + LCM_RADIUS && fBottom < 0.05f) {
        wk.wk_fWidestAfterLanding = std::max(wk.wk_fWidestAfterLanding, std::fabs(qv.v.z));
      }
      if (bWalking && qv.v.x >= LWT_DISTANCE) wk.wk_iArrivedStep = iStep;
      CWalkTestBrain *pbrNow = dynamic_cast<CWalkTestBrain *>(henBrain.Get());
      if (pbrNow == nullptr || pbrNow->en_bsState != BS_DEFAULT) wk.wk_bBrainAlwaysDefault = FALSE;
    }
    pen->OnShutDown();
    pen->Delete();
    Steps(1);
    return wk;
  }
  static void ExpectSameBits(const SLwtWalk &wkOne, const SLwtWalk &wkFour) {
    ASSERT_EQ(wkOne.wk_aqvPlacements.size(), wkFour.wk_aqvPlacements.size());
    for (size_t i = 0; i < wkOne.wk_aqvPlacements.size(); i++) {
      ASSERT_EQ(std::memcmp(&wkOne.wk_aqvPlacements[i], &wkFour.wk_aqvPlacements[i], sizeof(QuatVect)), 0)
        << "step " << i;
    }
  }
};

}  // namespace

TEST_F(LeggedWalk, TheWorldStepsAWalkerTheSameWithOneAndFourWorkerThreads) {
  const SLwtWalk wkOne = Walk(1);
  const SLwtWalk wkOneAgain = Walk(1);
  const SLwtWalk wkFour = Walk(4);
  ASSERT_TRUE(wkOne.wk_bHadBrain);
  ExpectSameBits(wkOne, wkOneAgain);
  ExpectSameBits(wkOne, wkFour);
  // It went along +X, on the floor, and stood up straight.
  const QuatVect &qvLast = wkOne.wk_aqvPlacements.back();
  EXPECT_GT(qvLast.v.x, 1.0f);
  EXPECT_NEAR(qvLast.v.y, LWW_STANDING_Y, 0.05f);
  EXPECT_GT(qvLast.q.Rotate(Vector3f(0, 1, 0)).y, 0.99f);
}

TEST_F(LeggedWalk, AWalkerJumpsABoxInItsWayByItselfAndLandsOnItsLine) {
  NewObstacle(LWT_BOX_X);
  const SLwtWalk wkOne = Walk(1);
  const SLwtWalk wkFour = Walk(4);
  ASSERT_TRUE(wkOne.wk_bHadBrain);
  EXPECT_GT(wkOne.wk_fHighestBottom, 1.0f) << "it did not jump the box";
  EXPECT_GE(wkOne.wk_iArrivedStep, 0) << "it did not get 10 m along; it stopped at x = "
                                      << wkOne.wk_aqvPlacements.back().v.x;
  EXPECT_LE(wkOne.wk_fWidestAfterLanding, 0.2f);
  EXPECT_LE(std::fabs(wkOne.wk_aqvPlacements.back().v.z), 0.2f);
  EXPECT_TRUE(wkOne.wk_bBrainAlwaysDefault);
  ExpectSameBits(wkOne, wkFour);
}
