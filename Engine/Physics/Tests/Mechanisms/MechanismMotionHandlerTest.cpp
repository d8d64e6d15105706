// The mechanism's motion handler: bones take their parts' placements
// relative to the parent part (the renderable for the root), blended in
// after creation; parts that opt out, short poses and the matching switch
// leave the pose alone, and without a running simulation the parts show at
// once. The skeleton of a drawn model follows the bodies.
#include "Engine/Physics/Tests/Mechanisms/AnimatedRigSupport.h"
#include "Engine/Physics/Mechanisms/MechanismMotionHandler.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Base/Math/Algebra/Rotation.h"

namespace {

const std::vector<SMrgPart> _aLidParts = {
  {"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
  {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 0.2f, 1), MRB_DYNAMIC},
};

class MechanismMotionHandler : public AnimatedRigFixture {
protected:
  // A bone query of the rig's bones as the animation left them: "Lid" at
  // the given placement, "Root" at rest, nothing marked changed.
  static void PoseQuery(CEvaluationQuery &eq, const QuatVect &qvLid) {
    eq.Clear();
    eq.eq_aidEnvelopes.Push() = IDENT("Lid");
    eq.eq_apePositions.Push().Reset(qvLid.v);
    eq.eq_areRotations.Push().Reset(qvLid.q);
    eq.eq_afPosLengths.Push() = 1.0f;
    eq.eq_aidEnvelopes.Push() = IDENT("Root");
    eq.eq_apePositions.Push().Reset(Vector3f(0, 0, 0));
    eq.eq_areRotations.Push().Reset(Quaternion::Identity());
    eq.eq_afPosLengths.Push() = 1.0f;
  }
  static CBody *LidBody(CMechanism &mch) { return mch.mch_aptMechanismParts[1].mp_pboBody; }
};

}  // namespace

TEST_F(MechanismMotionHandler, WithoutALerpTheFirstEvaluationWritesThePartsPlacements) {
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  CMechanism &mch = Build(pmc);
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  ASSERT_NE(pmmh, nullptr);
  EXPECT_EQ(pmmh->mmh_fLerpDuration, 0.2f);
  EXPECT_FALSE(pmmh->mmh_bEvaluatingAnim);
  pmmh->mmh_fLerpDuration = 0.0f;
  // The lid knocked aside and turned by the physics.
  const QuatVect qvLid(artRotZ(0.3f), Vector3f(0.5f, 1.2f, 0));
  LidBody(mch)->SetAbsolutePlacement(qvLid);

  CEvaluationQuery eq;
  PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  EXPECT_TRUE(pmmh->AdjustQuery(eq));
  artExpectVec(eq.eq_apePositions[0].er_vResult, qvLid.v, 1e-5f, "lid");
  artExpectRot(eq.eq_areRotations[0].er_vResult, qvLid.q, "lid");
  artExpectVec(eq.eq_apePositions[1].er_vResult, Vector3f(0, 0, 0), 1e-5f, "root");
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_EQ(eq.eq_apePositions[i].er_ulChanged, 1u);
    EXPECT_EQ(eq.eq_areRotations[i].er_ulChanged, 1u);
  }
}

TEST_F(MechanismMotionHandler, AStretchedModelAtRestShowsItsSkeletonsRestPose) {
  // Built with the stretch, the parts stand at stretched places; the bones
  // are given in the model's own units.
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  CMechanism &mch = Build(pmc, QuatVect(artRotY(0.7f), Vector3f(3, 0, 1)), Vector3f(2, 2, 2));
  mch.mch_pmmhMotionHandler->mmh_fLerpDuration = 0.0f;
  CEvaluationQuery eq;
  PoseQuery(eq, QuatVect(artRotZ(1.0f), Vector3f(5, 5, 5)));
  EXPECT_TRUE(mch.mch_pmmhMotionHandler->AdjustQuery(eq));
  artExpectVec(eq.eq_apePositions[0].er_vResult, Vector3f(0, 1, 0), 1e-4f, "lid at rest");
  artExpectRot(eq.eq_areRotations[0].er_vResult, Quaternion::Identity(), "lid at rest");
  artExpectVec(eq.eq_apePositions[1].er_vResult, Vector3f(0, 0, 0), 1e-4f, "root at rest");
}

TEST_F(MechanismMotionHandler, WhileTheLerpRunsBonesMoveFromTheAnimationToTheParts) {
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  CMechanism &mch = Build(pmc);
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  EXPECT_EQ(pmmh->mmh_timStartTime, simSecondsToTime(100.0));
  LidBody(mch)->SetAbsolutePlacement(QuatVect(artRotZ(0.4f), Vector3f(1, 1, 0)));

  // 0.1 s of 0.2: halfway from the animated placement to the physical one;
  // the changed flags stay as the animation left them.
  SetNow(100.1, 0.05f);
  EXPECT_NEAR(pmmh->GetBlendFactor(), 0.5f, 1e-5f);
  CEvaluationQuery eq;
  PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  EXPECT_TRUE(pmmh->AdjustQuery(eq));
  artExpectVec(eq.eq_apePositions[0].er_vResult, Vector3f(0.5f, 1, 0), 1e-4f, "lid halfway");
  artExpectRot(eq.eq_areRotations[0].er_vResult, artRotZ(0.2f), "lid halfway");
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 0u);
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 0u);

  // The root starts where the mechanism would be had it kept moving at its
  // velocity since it was built (0.1 s and one tick of 0.05 s).
  mch.mch_vVelocity = Vector3f(2, 0, 0);
  PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  pmmh->AdjustQuery(eq);
  artExpectVec(eq.eq_apePositions[1].er_vResult, Vector3f(0.15f, 0, 0), 1e-4f, "root halfway from its drift");

  // Past the lerp: the physical placement, marked.
  SetNow(100.3, 0.05f);
  PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  pmmh->AdjustQuery(eq);
  artExpectVec(eq.eq_apePositions[0].er_vResult, Vector3f(1, 1, 0), 1e-5f, "lid after the lerp");
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 1u);
}

TEST_F(MechanismMotionHandler, WithoutARunningSimulationThePartsShowAtOnce) {
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  CMechanism &mch = Build(pmc);
  LidBody(mch)->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 1, 0)));
  simSetCurrentSimulation(nullptr);
  CEvaluationQuery eq;
  PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  const BOOL bChanged = mch.mch_pmmhMotionHandler->AdjustQuery(eq);
  simSetCurrentSimulation(mrg_psim);
  EXPECT_TRUE(bChanged);
  artExpectVec(eq.eq_apePositions[0].er_vResult, Vector3f(1, 1, 0), 1e-5f, "lid");
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 1u);
}

TEST_F(MechanismMotionHandler, BonesItMustNotTouchKeepTheirAnimation) {
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  CMechanism &mch = Build(pmc);
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  pmmh->mmh_fLerpDuration = 0.0f;
  LidBody(mch)->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 1, 0)));
  const QuatVect qvAnimated(artRotZ(0.5f), Vector3f(0, 1.5f, 0));
  CEvaluationQuery eq;

  // A part that opts out.
  mch.mch_aptMechanismParts[1].mp_bDisableMotionHandler = TRUE;
  PoseQuery(eq, qvAnimated);
  pmmh->AdjustQuery(eq);
  EXPECT_EQ(eq.eq_apePositions[0].er_vResult, qvAnimated.v);
  EXPECT_EQ(eq.eq_areRotations[0].er_vResult, qvAnimated.q);
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 0u);
  mch.mch_aptMechanismParts[1].mp_bDisableMotionHandler = FALSE;

  // A bone of no part.
  PoseQuery(eq, qvAnimated);
  eq.eq_aidEnvelopes[0] = IDENT("Tail");
  pmmh->AdjustQuery(eq);
  EXPECT_EQ(eq.eq_apePositions[0].er_vResult, qvAnimated.v);

  // A pose short of rotations or lengths, and any pose while the switch is
  // set: all left unchanged.
  for (INDEX iCase = 0; iCase < 3; iCase++) {
    PoseQuery(eq, qvAnimated);
    if (iCase == 0) eq.eq_areRotations.Pop();
    if (iCase == 1) eq.eq_afPosLengths.Pop();
    pmmh->mmh_bEvaluatingAnim = iCase == 2;
    EXPECT_FALSE(pmmh->AdjustQuery(eq)) << iCase;
    EXPECT_EQ(eq.eq_apePositions[0].er_vResult, qvAnimated.v) << iCase;
    EXPECT_EQ(eq.eq_apePositions[1].er_ulChanged, 0u) << iCase;
  }
  pmmh->mmh_bEvaluatingAnim = FALSE;

  // A handler without a mechanism changes nothing.
  CMechanismMotionHandler mmhLost;
  PoseQuery(eq, qvAnimated);
  EXPECT_FALSE(mmhLost.AdjustQuery(eq));
  EXPECT_EQ(mmhLost.FindPart(IDENT("Lid")), nullptr);
}

TEST_F(MechanismMotionHandler, TheDrawnSkeletonFollowsTheBodies) {
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  CMechanism &mch = Build(pmc, QuatVect(Quaternion::Identity(), Vector3f(0, 0, 4)));
  SetNow(101.0, 0.05f);
  LidBody(mch)->SetAbsolutePlacement(QuatVect(artRotZ(0.6f), Vector3f(1, 2, 4)));
  const Matrix34f mLid = mch.mch_pre->GetBoneModelMatrix(IDENT("Lid"));
  artExpectVec(mLid.Translation(), Vector3f(1, 2, 0), 1e-4f, "the lid bone in the model");
  artExpectRot(mthMatrixToPlacement(mLid).q, artRotZ(0.6f), "the lid bone in the model");
}

TEST_F(MechanismMotionHandler, AStretchedTurnedRootStartsFromItsOriginalPlacementMovedByTheVelocity) {
  // Built turned about the vertical and stretched twice; the renderable
  // stays where it was built.
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  const QuatVect qvOrg(artRotY(0.5f), Vector3f(3, 0, 1));
  CMechanism &mch = Build(pmc, qvOrg, Vector3f(2, 2, 2));
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  mrgExpectNearPlacement(mch.mch_qvRenderableOrg, qvOrg, "the original placement");
  mrgExpectNearPlacement(mch.mch_pre->GetAbsolutePlacement(), qvOrg, "the renderable");
  mch.mch_vVelocity = Vector3f(2, 0, 0);
  // 0.1 s and one tick of 0.05 s of drift: 0.3 along the world's x.
  SetNow(100.1, 0.05f);
  CEvaluationQuery eq;
  PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  // The animation has the root half a model unit up.
  eq.eq_apePositions[1].er_vResult = Vector3f(0, 0.5f, 0);
  EXPECT_TRUE(pmmh->AdjustQuery(eq));
  // The start: the drift seen from the renderable, plus the animated
  // position, in model units; the root's part is at rest (0), so halfway.
  const Vector3f vDriftInModel = artRotY(-0.5f).Rotate(Vector3f(0.3f, 0, 0)) * 0.5f;
  artExpectVec(eq.eq_apePositions[1].er_vResult, (vDriftInModel + Vector3f(0, 0.5f, 0)) * 0.5f, 1e-4f, "root");
  artExpectRot(eq.eq_areRotations[1].er_vResult, Quaternion::Identity(), "root");
}

TEST_F(MechanismMotionHandler, RotationsCloserThanACosineOf099BlendLinearlyAndOthersAlongTheArc) {
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  CMechanism &mch = Build(pmc);
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  SetNow(100.1, 0.05f);
  const struct {
    FLOAT fAngle;
    BOOL bLinear;
  } acase[] = {
    // cos(0.1) = 0.995: the straight blend, a little shorter than a unit.
    {0.2f, TRUE},
    // cos(0.5) = 0.878: along the arc, a unit quaternion halfway.
    {1.0f, FALSE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fAngle);
    LidBody(mch)->SetAbsolutePlacement(QuatVect(artRotZ(c.fAngle), Vector3f(0, 1, 0)));
    CEvaluationQuery eq;
    PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
    pmmh->AdjustQuery(eq);
    const Quaternion q = eq.eq_areRotations[0].er_vResult;
    const Quaternion qEnd = artRotZ(c.fAngle);
    if (c.bLinear) {
      EXPECT_NEAR(q.w, 0.5f + 0.5f * qEnd.w, 1e-6f);
      EXPECT_NEAR(q.z, 0.5f * qEnd.z, 1e-6f);
      EXPECT_LT(Dot(q, q), 0.999f);
    } else {
      artExpectRot(q, artRotZ(c.fAngle * 0.5f), "halfway along the arc");
      EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
    }
  }
  // A physical rotation on the other hemisphere is blended the short way.
  LidBody(mch)->SetAbsolutePlacement(QuatVect(-artRotZ(1.0f), Vector3f(0, 1, 0)));
  CEvaluationQuery eq;
  PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  pmmh->AdjustQuery(eq);
  artExpectRot(eq.eq_areRotations[0].er_vResult, artRotZ(0.5f), "the short way");
}

TEST_F(MechanismMotionHandler, AModelStretchedToNothingAlongAnAxisGetsFiniteBones) {
  Ptr<CModelConfiguration> pmc = mrgModel(_aLidParts);
  CMechanism &mch = Build(pmc, QuatVect::Identity(), Vector3f(0, 2, 2));
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  ASSERT_NE(pmmh, nullptr);
  mch.mch_vVelocity = Vector3f(1, 1, 1);
  LidBody(mch)->SetAbsolutePlacement(QuatVect(artRotZ(0.3f), Vector3f(0.5f, 2, 0)));
  // While blending and after it.
  for (DOUBLE dNow : {100.1, 100.5}) {
    SetNow(dNow, 0.05f);
    CEvaluationQuery eq;
    PoseQuery(eq, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
    EXPECT_TRUE(pmmh->AdjustQuery(eq));
    for (INDEX i = 0; i < 2; i++) {
      const Vector3f &v = eq.eq_apePositions[i].er_vResult;
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << dNow << " " << i;
    }
    // The lid's height is divided by its stretch of 2; the flattened axis
    // divides by the model's least stretch, not by 0.
    EXPECT_NEAR(eq.eq_apePositions[0].er_vResult.y, 1.0f, 1e-4f);
  }
}
