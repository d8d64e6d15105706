// Matching a mechanism to its model's pose: kinematic parts get the
// velocities that take them to their bones in one step (the short way
// round), hull-only parts are placed on their bones, jointed parts get
// targets, a still simulation drives nothing, and a mechanism without a
// handler is left alone. In a world, a part swung by a bone animation pushes
// a resting sphere aside.
#include "Engine/Physics/Tests/Mechanisms/AnimatedRigSupport.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Physics/Mechanisms/MechanismMotionHandler.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include <cmath>
#include <limits>

namespace {

constexpr FLOAT _fPi = 3.14159265f;

// Keeps the last target it was given.
class CMatTargetJoint : public CJoint {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJoint>(); }
  INDEX tj_ctTargets = 0;
  QuatVect tj_qvTarget = QuatVect::Identity();
  void SetDesiredOrientation(const QuatVect &qv) override {
    tj_ctTargets++;
    tj_qvTarget = qv;
  }
};

class MatchPhysicsToAnim : public AnimatedRigFixture {
protected:
  static CMechanismPart &Part(CMechanism &mch, INDEX i) { return mch.mch_aptMechanismParts[i]; }
};

}  // namespace

TEST_F(MatchPhysicsToAnim, APartOfNoBoneIsDrivenToTheRenderableWithItsOffset) {
  // No skeleton at all; the lid's centre of mass lies off its part.
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_KINEMATIC},
                                           {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 0.2f, 1), MRB_KINEMATIC}},
                                          FALSE);
  pmc->mc_pmthMechanisms->mts_cmtMechanisms[0]->mt_mptRoot.mpt_aptChildren[0].mpt_vMassCenterOffset =
    Vector3f(0, 0, 0.5f);
  CMechanism &mch = Build(pmc);
  ASSERT_NE(mch.mch_pmmhMotionHandler, nullptr);
  CBody *pboLid = Part(mch, 1).mp_pboBody;
  const QuatVect qvOffset = Part(mch, 1).mp_qvAspectOffset;
  artExpectVec(qvOffset.v, Vector3f(0, 0, 0.5f), 1e-5f, "the lid's offset");

  // The renderable turned a quarter about the vertical and moved.
  const QuatVect qvB(artRotY(_fPi / 2), Vector3f(0, 0, 2));
  mch.mch_pre->SetAbsolutePlacement(qvB);
  const Vector3f vLidBefore = pboLid->GetAbsolutePlacement().v;
  phyMatchPhysicsToAnim(&mch);
  const Vector3f vTarget = qvB.TransformPoint(qvOffset.v);
  artExpectVec(pboLid->GetLinearVelocity(), (vTarget - vLidBefore) * 20.0f, 1e-3f, "lid velocity");
  artExpectVec(pboLid->GetAngularVelocity(), Vector3f(0, _fPi / 2 * 20.0f, 0), 1e-3f, "lid turn");
}

TEST_F(MatchPhysicsToAnim, AKinematicPartAtItsTargetGetsNoVelocityAndSleepsOn) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_KINEMATIC},
                                           {"Lid", 0, Vector3f(0.3f, 1, 0), Vector3f(1, 0.2f, 1), MRB_KINEMATIC}});
  CMechanism &mch = Build(pmc, QuatVect(artRotY(0.8f), Vector3f(5, 1, -2)));
  mch.Sleep();
  for (INDEX i = 0; i < 2; i++) ASSERT_FALSE(Part(mch, i).mp_pboBody->as_ulFlags & ASF_ACTIVE);
  phyMatchPhysicsToAnim(&mch);
  for (INDEX i = 0; i < 2; i++) {
    CBody *pbo = Part(mch, i).mp_pboBody;
    EXPECT_LT(Length(pbo->GetLinearVelocity()), 1e-3f) << i;
    EXPECT_LT(Length(pbo->GetAngularVelocity()), 1e-3f) << i;
    EXPECT_FALSE(pbo->as_ulFlags & ASF_ACTIVE) << i;
  }
}

TEST_F(MatchPhysicsToAnim, ATargetOnTheOtherHemisphereTurnsTheShortWay) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_KINEMATIC},
                                           {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 0.2f, 1), MRB_KINEMATIC}});
  CMechanism &mch = Build(pmc);
  // The lid turned 190 degrees about the vertical, written with a negative
  // w: its bone's rotation (the identity) lies on the other hemisphere. It
  // is 170 degrees on, not 190 back.
  CBody *pboLid = Part(mch, 1).mp_pboBody;
  const FLOAT fHalf = 190.0f / 2 * _fPi / 180;
  pboLid->SetAbsolutePlacement(QuatVect(Quaternion(0, std::sin(fHalf), 0, std::cos(fHalf)), Vector3f(0, 1, 0)));
  phyMatchPhysicsToAnim(&mch);
  artExpectVec(pboLid->GetAngularVelocity(), Vector3f(0, 170.0f * _fPi / 180 * 20.0f, 0), 1e-2f, "lid turn");
  artExpectVec(pboLid->GetLinearVelocity(), Vector3f(0, 0, 0), 1e-3f, "lid in place");
}

TEST_F(MatchPhysicsToAnim, AHullOnlyPartFollowsThePoseExactly) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_KINEMATIC},
                                           {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 0.2f, 1), MRB_NONE}});
  artAddTurn(pmc, "Open", "Lid", artRotZ(_fPi / 2));
  const QuatVect qvB(artRotY(0.5f), Vector3f(1, 0, 3));
  CMechanism &mch = Build(pmc, qvB);
  CMechanismPart &mpLid = Part(mch, 1);
  ASSERT_EQ(mpLid.mp_pboBody, nullptr);
  ASSERT_NE(mpLid.mp_phuHull, nullptr);
  Play(mch, "Open");
  // Half a second in: the lid's bone is turned 45 degrees about z.
  SetNow(100.5, 0.05f);
  phyMatchPhysicsToAnim(&mch);
  const QuatVect qvExpected = qvB * QuatVect(artRotZ(_fPi / 4), Vector3f(0, 1, 0));
  const QuatVect qvLid = mpLid.GetPlacement();
  artExpectVec(qvLid.v, qvExpected.v, 1e-4f, "lid position");
  artExpectRot(qvLid.q, qvExpected.q, "lid rotation");
}

TEST_F(MatchPhysicsToAnim, AStillSimulationDrivesNoVelocitiesButTargetsAndPlacementsApply) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_KINEMATIC},
                                           {"Arm", 0, Vector3f(0, 1, 0), Vector3f(0.2f, 1, 0.2f), MRB_DYNAMIC},
                                           {"Lid", 0, Vector3f(1, 0, 0), Vector3f(1, 0.2f, 1), MRB_NONE}});
  artAddTurn(pmc, "Open", "Lid", artRotZ(_fPi / 2));
  CMechanism &mch = Build(pmc);
  Play(mch, "Open");
  // The arm's joint (none is made from templates yet) wants its target.
  CMatTargetJoint joArm;
  Part(mch, 1).mp_pjoJoint = &joArm;
  // The root is knocked aside; a tick of 0 (a paused world) has no step to
  // bring it back in.
  CBody *pboRoot = Part(mch, 0).mp_pboBody;
  pboRoot->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.5f, 0, 0)));
  mch.mch_pre->SetAbsolutePlacement(QuatVect::Identity());
  SetNow(101.0, 0.0f);
  phyMatchPhysicsToAnim(&mch);
  Part(mch, 1).mp_pjoJoint = nullptr;

  EXPECT_EQ(pboRoot->GetLinearVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(pboRoot->GetAngularVelocity(), Vector3f(0, 0, 0));
  // The arm's target: its parent's animated placement seen from its own.
  EXPECT_EQ(joArm.tj_ctTargets, 1);
  artExpectVec(joArm.tj_qvTarget.v, Vector3f(0, -1, 0), 1e-5f, "arm target");
  artExpectRot(joArm.tj_qvTarget.q, Quaternion::Identity(), "arm target");
  // The lid is placed on its bone below the root where the root now is.
  const QuatVect qvLid = Part(mch, 2).GetPlacement();
  artExpectVec(qvLid.v, Vector3f(1.5f, 0, 0), 1e-4f, "lid position");
  artExpectRot(qvLid.q, artRotZ(_fPi / 2), "lid rotation");
}

TEST_F(MatchPhysicsToAnim, APoseThatItsAnimationDataBrokeMovesNothing) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_KINEMATIC},
                                           {"Arm", 0, Vector3f(0, 1, 0), Vector3f(0.2f, 1, 0.2f), MRB_KINEMATIC},
                                           {"Lid", 0, Vector3f(1, 0, 0), Vector3f(1, 0.2f, 1), MRB_NONE}});
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  artAddTurn(pmc, "Broken", "Arm", Quaternion(fNaN, 0, 0, 1));
  artAddTurn(pmc, "BrokenToo", "Lid", Quaternion(0, fNaN, 0, 1));
  CMechanism &mch = Build(pmc);
  mch.mch_pre->NewClearState(0.0f);
  mch.mch_pre->AddAnimation(IDENT("Broken"), 0, 1.0f, 1.0f, 0);
  mch.mch_pre->AddAnimation(IDENT("BrokenToo"), 0, 1.0f, 1.0f, 0);
  const QuatVect qvLid = Part(mch, 2).GetPlacement();
  SetNow(100.5, 0.05f);
  phyMatchPhysicsToAnim(&mch);
  EXPECT_EQ(Part(mch, 1).mp_pboBody->GetLinearVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(Part(mch, 1).mp_pboBody->GetAngularVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(Part(mch, 2).GetPlacement(), qvLid);
}

TEST_F(MatchPhysicsToAnim, AMechanismWithoutAHandlerIsLeftAloneAndMatchingAgesTheQueueByTwo) {
  // One part of no bone: no handler.
  Ptr<CModelConfiguration> pmc = mrgModel({{"Crate", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_KINEMATIC}},
                                          FALSE);
  CMechanism &mchCrate = Build(pmc);
  ASSERT_EQ(mchCrate.mch_pmmhMotionHandler, nullptr);
  CAnimQueueImp &aqiCrate = *mchCrate.mch_pre->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
  const ULONG ulCrateAge = aqiCrate.aq_ulAge;
  mchCrate.mch_pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 0, 0)));
  phyMatchPhysicsToAnim(&mchCrate);
  EXPECT_EQ(Part(mchCrate, 0).mp_pboBody->GetLinearVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(aqiCrate.aq_ulAge, ulCrateAge);
  // Nor does an empty mechanism, or none, fail.
  phyMatchPhysicsToAnim(&NewMechanism());
  phyMatchPhysicsToAnim(nullptr);

  Ptr<CModelConfiguration> pmcLid = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_KINEMATIC},
                                              {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 0.2f, 1), MRB_KINEMATIC}});
  CMechanism &mch = Build(pmcLid);
  CAnimQueueImp &aqi = *mch.mch_pre->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
  const ULONG ulAge = aqi.aq_ulAge;
  phyMatchPhysicsToAnim(&mch);
  EXPECT_EQ(aqi.aq_ulAge, ulAge + 2);
  EXPECT_FALSE(mch.mch_pmmhMotionHandler->mmh_bEvaluatingAnim);
}

TEST_F(MatchPhysicsToAnim, AKinematicPartSwungByABonePushesARestingSphereAside) {
  phyRegisterPairHandlers();
  // A paddle on a hinge: the paddle's box lies a metre out along x from
  // its bone, which the animation turns a quarter about the vertical in one
  // second, sweeping the paddle from +x to -z.
  Ptr<CModelConfiguration> pmc = mrgModel({{"Hinge", -1, Vector3f(0, 0.55f, 0), Vector3f(0.2f, 0.2f, 0.2f), MRB_KINEMATIC},
                                           {"Paddle", 0, Vector3f(0, 0, 0), Vector3f(1, 0.9f, 0.2f), MRB_KINEMATIC}});
  CMechanismPartTemplate &mptPaddle = pmc->mc_pmthMechanisms->mts_cmtMechanisms[0]->mt_mptRoot.mpt_aptChildren[0];
  mptPaddle.mpt_astShapes[0].mst_phtHull->hut_qvRelPlacement.v = Vector3f(1, 0, 0);
  artAddTurn(pmc, "Swing", "Paddle", artRotY(_fPi / 2));
  CMechanism &mch = Build(pmc);
  // A floor whose top is at y = 0, and a ball resting on it halfway round
  // the paddle's sweep.
  // Hulls of one owner never collide: the floor and the ball have their own.
  CBaseEntity *penFloor = (CBaseEntity *)mrgNewByName("CBaseEntity");
  CBaseEntity *penBall = (CBaseEntity *)mrgNewByName("CBaseEntity");
  CPrimitiveHull *phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 20, 1, 20), Vector3f(0, -0.5f, 0));
  phuFloor->as_penOwner = penFloor;
  const Vector3f vBallStart(0.78f, 0.3f, -0.78f);
  CDynamicBody *pboBall = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pboBall->as_penOwner = penBall;
  pboBall->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vBallStart));
  pboBall->SetMass(CPrimitiveDesc(PRT_SPHERE, 0.6f, 0, 0), 1.0f);
  pboBall->Activate();
  CPrimitiveHull *phuBall = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 0.6f, 0, 0), vBallStart, FALSE);
  phuBall->as_penOwner = penBall;
  phuBall->SetParent(pboBall);
  phuBall->SetBody(pboBall);
  phuBall->Activate();

  // The ball settles untouched first.
  CPhysicsDomain &pd = *mrg_pwo->wo_ppdPhysics;
  DOUBLE dNow = 100.0;
  for (INDEX i = 0; i < 20; i++) {
    dNow += 0.01;
    SetNow(dNow, 0.01f);
    phyMatchPhysicsToAnim(&mch);
    pd.Step();
  }
  artExpectVec(pboBall->GetAbsolutePlacement().v, vBallStart, 0.02f, "the ball at rest");

  Play(mch, "Swing");
  for (INDEX i = 0; i < 100; i++) {
    dNow += 0.01;
    SetNow(dNow, 0.01f);
    phyMatchPhysicsToAnim(&mch);
    pd.Step();
  }
  // The paddle has swung round, and the ball was pushed on round the sweep
  // (further toward -z, less far along x) without sinking into the floor.
  const QuatVect qvPaddle = Part(mch, 1).GetPlacement();
  artExpectRot(qvPaddle.q, artRotY(_fPi / 2), "the paddle swung round");
  const Vector3f vBall = pboBall->GetAbsolutePlacement().v;
  EXPECT_GT(Length(vBall - vBallStart), 0.3f);
  EXPECT_LT(std::atan2(vBall.x, -vBall.z), std::atan2(vBallStart.x, -vBallStart.z) - 0.3f);
  EXPECT_GT(vBall.y, 0.2f);

  pboBall->DeleteSubtree();
  phuFloor->DeleteSubtree();
  penFloor->Delete();
  penBall->Delete();
}
