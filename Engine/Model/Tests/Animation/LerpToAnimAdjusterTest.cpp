// The lerp-to-animation adjuster: the capture on the first evaluation after
// a start, the blend while the fade runs, its end, bones outside the
// capture, the root bone carried between model placements, and fade times
// that cannot be divided by.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/Adjusters/LerpToAnimAdjuster.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

Quaternion LtaRotZ(FLOAT fAngle) { return Quaternion(0, 0, std::sin(fAngle / 2), std::cos(fAngle / 2)); }
Quaternion LtaRotY(FLOAT fAngle) { return Quaternion(0, std::sin(fAngle / 2), 0, std::cos(fAngle / 2)); }

void LtaExpectQuat(const Quaternion &q, const Quaternion &qExpected, const std::string &strWhat) {
  EXPECT_NEAR(q.x, qExpected.x, 1e-5f) << strWhat;
  EXPECT_NEAR(q.y, qExpected.y, 1e-5f) << strWhat;
  EXPECT_NEAR(q.z, qExpected.z, 1e-5f) << strWhat;
  EXPECT_NEAR(q.w, qExpected.w, 1e-5f) << strWhat;
}
void LtaExpectVec(const Vector3f &v, const Vector3f &vExpected, const std::string &strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f) << strWhat;
}

struct SLtaBone {
  const char *strName;
  Vector3f vPosition;
  Quaternion qRotation;
};

// A pose as an animation leaves it in a query: the results are the bones'
// placements, nothing marked changed.
void LtaMakePose(CEvaluationQuery &eq, std::initializer_list<SLtaBone> abones) {
  eq.Clear();
  for (const SLtaBone &b : abones) {
    eq.eq_aidEnvelopes.Push() = IDENT(b.strName);
    eq.eq_apePositions.Push().Reset(b.vPosition);
    eq.eq_areRotations.Push().Reset(b.qRotation);
  }
}

class LerpToAnimAdjuster : public CAnimTestFixture {
protected:
  CFixedTimeGame lta_game;
  CLerpToAnimAdjuster lta_adj;
  CModelInstance lta_mi;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    prjSetCurrentGame(&lta_game);
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    prjSetCurrentGame(nullptr);
    CAnimTestFixture::TearDown();
  }
  void SetGameTime(DOUBLE dSeconds) { lta_game.ftg_tmNow = atsSeconds(dSeconds); }

  // The pose the model shows when the adjuster starts, captured at 10 s.
  void StartAndCapture(std::initializer_list<SLtaBone> abones) {
    SetGameTime(10.0);
    lta_adj.Start(&lta_mi);
    CEvaluationQuery eq;
    LtaMakePose(eq, abones);
    ASSERT_FALSE(lta_adj.AdjustQuery(eq));
  }
};

}  // namespace

TEST_F(LerpToAnimAdjuster, NewHasTheDefaults) {
  CLerpToAnimAdjuster *plta = new (mdTypeOf<CLerpToAnimAdjuster>()) CLerpToAnimAdjuster;
  EXPECT_STREQ(plta->mdGetDataType()->GetNameText(), "CLerpToAnimAdjuster");
  EXPECT_EQ(plta->lta_abpBonesPlacements.Count(), 0);
  EXPECT_TRUE(plta->lta_bFirstEvaluation);
  EXPECT_EQ(plta->lta_tmStarted, Time{0});
  EXPECT_TRUE(plta->lta_idRootBone.IsEmpty());
  EXPECT_EQ(plta->lta_fFadeInTime, 1.0f);
  EXPECT_EQ(plta->lta_qvOld, QuatVect::Identity());
  EXPECT_EQ(plta->lta_qvNew, QuatVect::Identity());
  obDeleteObject(plta);
}

TEST_F(LerpToAnimAdjuster, TheFirstEvaluationShowsTheAnimationAndRecordsItTheSecondBlendsFromIt) {
  lta_adj.lta_fFadeInTime = 2.0f;
  // Through the model's evaluation, as the renderer runs it.
  lta_mi.AddMotionHandler(&lta_adj);
  SetGameTime(10.0);
  lta_adj.Start(&lta_mi);
  CEvaluationQuery eq;
  LtaMakePose(eq, {{"Hand", Vector3f(1, 0, 0), LtaRotZ(0.4f)}, {"Root", Vector3f(0, 1, 0), LtaRotZ(0.0f)}});
  ASSERT_TRUE(mdlBeginEvaluation(&lta_mi.mi_aqAnimQueue));
  mdlEvaluateEnvelopes(eq);
  mdlEndEvaluation(&lta_mi.mi_aqAnimQueue);
  EXPECT_EQ(eq.eq_apePositions[0].er_vResult, Vector3f(1, 0, 0));
  EXPECT_EQ(eq.eq_areRotations[0].er_vResult, LtaRotZ(0.4f));
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 0u);
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 0u);
  EXPECT_FALSE(lta_adj.lta_bFirstEvaluation);
  EXPECT_EQ(lta_adj.lta_tmStarted, atsSeconds(10.0));
  ASSERT_EQ(lta_adj.lta_abpBonesPlacements.Count(), 2);
  EXPECT_EQ(lta_adj.lta_abpBonesPlacements[0].bp_idName, IDENT("Hand"));
  EXPECT_EQ(lta_adj.lta_abpBonesPlacements[0].bp_vPosition, Vector3f(1, 0, 0));
  EXPECT_EQ(lta_adj.lta_abpBonesPlacements[0].bp_qRotation, LtaRotZ(0.4f));
  EXPECT_EQ(lta_adj.lta_abpBonesPlacements[1].bp_idName, IDENT("Root"));

  // Half a second of two: a quarter of the way to the new animation's pose.
  SetGameTime(10.5);
  LtaMakePose(eq, {{"Hand", Vector3f(3, 0, 0), LtaRotZ(1.2f)}, {"Root", Vector3f(0, 1, 0), LtaRotZ(0.0f)}});
  ASSERT_TRUE(mdlBeginEvaluation(&lta_mi.mi_aqAnimQueue));
  mdlEvaluateEnvelopes(eq);
  mdlEndEvaluation(&lta_mi.mi_aqAnimQueue);
  LtaExpectVec(eq.eq_apePositions[0].er_vResult, Vector3f(1.5f, 0, 0), "hand position");
  LtaExpectQuat(eq.eq_areRotations[0].er_vResult, LtaRotZ(0.6f), "hand rotation");
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 1u);
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 1u);
  // The capture is kept as it was.
  EXPECT_EQ(lta_adj.lta_abpBonesPlacements[0].bp_vPosition, Vector3f(1, 0, 0));
  lta_mi.RemoveMotionHandler(&lta_adj);
}

TEST_F(LerpToAnimAdjuster, AtTheEndEveryCapturedBoneShowsTheAnimationAndAfterThatNothingChanges) {
  StartAndCapture({{"Hand", Vector3f(1, 0, 0), LtaRotZ(0.4f)}, {"Root", Vector3f(0, 1, 0), LtaRotY(-2.5f)}});
  const Vector3f vHand(3, 2, 1), vRoot(0, 4, 0);
  // The root's animated rotation lies on the other hemisphere from its
  // capture: the blend takes the short way and still ends on it.
  const Quaternion qHand = LtaRotZ(1.2f), qRoot = LtaRotY(2.5f);
  CEvaluationQuery eq;
  SetGameTime(11.0);
  LtaMakePose(eq, {{"Hand", vHand, qHand}, {"Root", vRoot, qRoot}});
  EXPECT_TRUE(lta_adj.AdjustQuery(eq));
  LtaExpectVec(eq.eq_apePositions[0].er_vResult, vHand, "hand at the end");
  LtaExpectVec(eq.eq_apePositions[1].er_vResult, vRoot, "root at the end");
  LtaExpectQuat(eq.eq_areRotations[0].er_vResult, qHand, "hand at the end");
  const Quaternion &qRootResult = eq.eq_areRotations[1].er_vResult;
  EXPECT_NEAR(std::fabs(Dot(qRootResult, qRoot)), 1.0f, 1e-5f) << "root at the end";

  for (DOUBLE dLater : {11.001, 30.0}) {
    SetGameTime(dLater);
    LtaMakePose(eq, {{"Hand", vHand, qHand}, {"Root", vRoot, qRoot}});
    EXPECT_FALSE(lta_adj.AdjustQuery(eq)) << dLater;
    EXPECT_EQ(eq.eq_apePositions[0].er_vResult, vHand);
    EXPECT_EQ(eq.eq_areRotations[1].er_vResult, qRoot);
    EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 0u);
    EXPECT_EQ(eq.eq_areRotations[1].er_ulChanged, 0u);
  }
}

TEST_F(LerpToAnimAdjuster, ABoneThatWasNotCapturedIsNeverBlended) {
  StartAndCapture({{"Hand", Vector3f(1, 0, 0), LtaRotZ(0.4f)}, {"Root", Vector3f(0, 1, 0), LtaRotZ(0.0f)}});
  CEvaluationQuery eq;
  SetGameTime(10.5);
  LtaMakePose(eq, {{"Hand", Vector3f(3, 0, 0), LtaRotZ(1.2f)}, {"Tail", Vector3f(5, 5, 5), LtaRotZ(0.9f)}});
  EXPECT_TRUE(lta_adj.AdjustQuery(eq));
  EXPECT_EQ(eq.eq_apePositions[1].er_vResult, Vector3f(5, 5, 5));
  EXPECT_EQ(eq.eq_areRotations[1].er_vResult, LtaRotZ(0.9f));
  EXPECT_EQ(eq.eq_apePositions[1].er_ulChanged, 0u);
  EXPECT_EQ(eq.eq_areRotations[1].er_ulChanged, 0u);

  // Started again over fewer bones: the earlier capture's others are gone.
  StartAndCapture({{"Root", Vector3f(0, 2, 0), LtaRotZ(0.0f)}});
  ASSERT_EQ(lta_adj.lta_abpBonesPlacements.Count(), 1);
  SetGameTime(10.5);
  LtaMakePose(eq, {{"Hand", Vector3f(3, 0, 0), LtaRotZ(1.2f)}, {"Root", Vector3f(0, 4, 0), LtaRotZ(0.0f)}});
  lta_adj.AdjustQuery(eq);
  EXPECT_EQ(eq.eq_apePositions[0].er_vResult, Vector3f(3, 0, 0));
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 0u);
  LtaExpectVec(eq.eq_apePositions[1].er_vResult, Vector3f(0, 3, 0), "root halfway");
}

// Each start captures anew over the last capture: the pose holds one
// placement per target of the last capture only, however often the owner
// starts the adjuster, so no earlier or empty placement (an unnamed bone
// would match an empty one) is ever blended toward.
TEST_F(LerpToAnimAdjuster, EveryStartReplacesTheCaptureWhole) {
  for (INDEX iStart = 0; iStart < 3; iStart++) {
    StartAndCapture({{"", Vector3f(5, 5, 5), LtaRotZ(0.0f)}, {"Root", Vector3f(0, 1, 0), LtaRotZ(0.0f)}});
    ASSERT_EQ(lta_adj.lta_abpBonesPlacements.Count(), 2) << iStart;
  }
  CEvaluationQuery eq;
  SetGameTime(10.5);
  LtaMakePose(eq, {{"", Vector3f(7, 7, 7), LtaRotZ(0.0f)}, {"Root", Vector3f(0, 3, 0), LtaRotZ(0.0f)}});
  EXPECT_TRUE(lta_adj.AdjustQuery(eq));
  LtaExpectVec(eq.eq_apePositions[0].er_vResult, Vector3f(6, 6, 6), "unnamed bone halfway");
  LtaExpectVec(eq.eq_apePositions[1].er_vResult, Vector3f(0, 2, 0), "root halfway");
}

TEST_F(LerpToAnimAdjuster, TheRootBoneStartsWhereItWasInTheWorld) {
  const QuatVect qvOld(LtaRotZ(0.3f), Vector3f(1, 0, 0));
  const QuatVect qvNew(LtaRotY(1.5707963f), Vector3f(2, 0, 5));
  const QuatVect qvRootCaptured(LtaRotZ(0.2f), Vector3f(0, 1, 0));
  const QuatVect qvHandCaptured(LtaRotZ(0.4f), Vector3f(1, 0, 0));
  lta_adj.lta_idRootBone = IDENT("Root");
  lta_adj.lta_qvOld = qvOld;
  lta_adj.lta_qvNew = qvNew;
  StartAndCapture({{"Hand", qvHandCaptured.v, qvHandCaptured.q}, {"Root", qvRootCaptured.v, qvRootCaptured.q}});

  // At the capture instant (t = 0) the blend shows its start.
  CEvaluationQuery eq;
  LtaMakePose(eq, {{"Hand", Vector3f(9, 9, 9), LtaRotZ(1.0f)}, {"Root", Vector3f(7, 7, 7), LtaRotZ(1.0f)}});
  EXPECT_TRUE(lta_adj.AdjustQuery(eq));
  const QuatVect qvRootStart(eq.eq_areRotations[1].er_vResult, eq.eq_apePositions[1].er_vResult);
  const QuatVect qvWorldBefore = qvOld * qvRootCaptured;
  const QuatVect qvWorldAfter = qvNew * qvRootStart;
  LtaExpectVec(qvWorldAfter.v, qvWorldBefore.v, "root position in the world");
  LtaExpectQuat(qvWorldAfter.q, qvWorldBefore.q, "root rotation in the world");
  // Other bones start from their capture as it is.
  LtaExpectVec(eq.eq_apePositions[0].er_vResult, qvHandCaptured.v, "hand");
  LtaExpectQuat(eq.eq_areRotations[0].er_vResult, qvHandCaptured.q, "hand");

  // With both placements the same, the root blends like any other bone.
  lta_adj.lta_qvOld = qvNew;
  LtaMakePose(eq, {{"Hand", Vector3f(9, 9, 9), LtaRotZ(1.0f)}, {"Root", Vector3f(7, 7, 7), LtaRotZ(1.0f)}});
  lta_adj.AdjustQuery(eq);
  LtaExpectVec(eq.eq_apePositions[1].er_vResult, qvRootCaptured.v, "root unmoved");
  LtaExpectQuat(eq.eq_areRotations[1].er_vResult, qvRootCaptured.q, "root unturned");
}

TEST_F(LerpToAnimAdjuster, AFadeTimeThatCannotBeDividedByShowsTheAnimationAtOnce) {
  const FLOAT afFades[] = {0.0f, -1.0f, std::numeric_limits<FLOAT>::quiet_NaN(),
                           std::numeric_limits<FLOAT>::infinity()};
  for (FLOAT fFade : afFades) {
    lta_adj.lta_fFadeInTime = fFade;
    StartAndCapture({{"Hand", Vector3f(1, 0, 0), LtaRotZ(0.4f)}});
    // Still at the capture instant, where 0 / 0 would be NaN.
    CEvaluationQuery eq;
    LtaMakePose(eq, {{"Hand", Vector3f(3, 0, 0), LtaRotZ(1.2f)}});
    lta_adj.AdjustQuery(eq);
    LtaExpectVec(eq.eq_apePositions[0].er_vResult, Vector3f(3, 0, 0), "fade " + std::to_string(fFade));
    LtaExpectQuat(eq.eq_areRotations[0].er_vResult, LtaRotZ(1.2f), "fade " + std::to_string(fFade));
  }
}

TEST_F(LerpToAnimAdjuster, AQueryWithoutPlacementsForEveryTargetIsLeftAlone) {
  CEvaluationQuery eq;
  SetGameTime(10.0);
  LtaMakePose(eq, {{"Hand", Vector3f(1, 0, 0), LtaRotZ(0.4f)}});
  eq.eq_areRotations.Clear();
  EXPECT_FALSE(lta_adj.AdjustQuery(eq));
  EXPECT_TRUE(lta_adj.lta_bFirstEvaluation);
  EXPECT_EQ(lta_adj.lta_abpBonesPlacements.Count(), 0);

  // An empty query is a caller's fault: reported once, nothing captured.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  eq.Clear();
  EXPECT_FALSE(lta_adj.AdjustQuery(eq));
  EXPECT_FALSE(lta_adj.AdjustQuery(eq));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_TRUE(lta_adj.lta_bFirstEvaluation);
}
