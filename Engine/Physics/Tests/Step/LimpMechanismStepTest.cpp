// A two-part mechanism joined by a cone joint in a test world: dropped on a
// floor it falls limp and stays joined, and its skeleton blends from the
// animated pose onto the parts over the motion handler's 0.2 s, following
// them exactly from then on.

#include "Engine/Physics/Tests/Mechanisms/AnimatedRigSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Joints/Kinds/ConeJoint.h"
#include "Engine/Physics/Mechanisms/MechanismMotionHandler.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class LimpMechanismStepTest : public AnimatedRigFixture {
protected:
  CPrimitiveHull *lms_phuFloor = nullptr;
  CBaseEntity *lms_penFloor = nullptr;
  DOUBLE lms_dTime = 100.0;

  void SetUp() override {
    AnimatedRigFixture::SetUp();
    phyRegisterPairHandlers();
  }
  void TearDown() override {
    if (lms_phuFloor != nullptr) lms_phuFloor->DeleteSubtree();
    lms_phuFloor = nullptr;
    if (lms_penFloor != nullptr) lms_penFloor->Delete();
    lms_penFloor = nullptr;
    AnimatedRigFixture::TearDown();
    phyClearColliders();
  }
  void Step(INDEX ctSteps) {
    for (INDEX i = 0; i < ctSteps; i++) {
      lms_dTime += 0.01;
      SetNow(lms_dTime, 0.01f);
      mrg_pwo->wo_ppdPhysics->Step();
    }
  }
  // The part's placement as the model sees it: relative to the renderable.
  static QuatVect PartInModel(const CMechanism &mch, INDEX iPart) {
    const QuatVect qvModel = mch.mch_pre->GetAbsolutePlacement();
    const QuatVect qvPart = mch.mch_aptMechanismParts[iPart].GetPlacement();
    const Quaternion qInv = qvModel.q.Conjugate();
    return QuatVect(qInv * qvPart.q, qInv.Rotate(qvPart.v - qvModel.v));
  }
  static FLOAT AngleBetween(const Quaternion &qA, const Quaternion &qB) {
    return 2.0f * std::acos(std::min(std::fabs(Dot(qA, qB)), 1.0f));
  }
};

}  // namespace

TEST_F(LimpMechanismStepTest, AConeJointedMechanismFallsLimpAndItsSkeletonFollowsThePartsAfterTheBlend) {
  // A torso with an arm hanging from its bottom, swinging up to 30 degrees
  // either way; the two never collide with each other (pair 0-1).
  const std::vector<SMrgPart> aparts = {
    {"Torso", -1, Vector3f(0, 0, 0), Vector3f(0.6f, 1.0f, 0.4f), MRB_DYNAMIC},
    {"Arm", 0, Vector3f(0, -1.0f, 0), Vector3f(0.2f, 1.0f, 0.2f), MRB_DYNAMIC},
  };
  Ptr<CModelConfiguration> pmc = mrgModel(aparts);
  CMechanismTemplate *pmt = pmc->mc_pmthMechanisms->mts_cmtMechanisms[0];
  ASSERT_EQ(mrgAddJointTemplates(pmt->mt_mptRoot.mpt_aptChildren[0], "CConeJointTemplate",
                                 QuatVect(Quaternion::Identity(), Vector3f(0, 0.5f, 0))),
            1);
  pmt->mt_aubIntercollisionTable.Push() = 0x01;

  // The floor's top at y = 0; the mechanism dropped from 3 m, leaning.
  lms_penFloor = (CBaseEntity *)mrgNewByName("CBaseEntity");
  lms_phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 100, 1, 100), Vector3f(0, -0.5f, 0));
  lms_phuFloor->as_penOwner = lms_penFloor;
  CMechanism &mch = Build(pmc, QuatVect(artRotZ(0.5f), Vector3f(0, 3, 0)));
  ASSERT_EQ(mch.GetPartCount(), 2);
  const CConeJoint *pjo = dynamic_cast<const CConeJoint *>(mch.mch_aptMechanismParts[1].mp_pjoJoint);
  ASSERT_NE(pjo, nullptr);
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  ASSERT_NE(pmmh, nullptr);
  EXPECT_EQ(pmmh->mmh_fLerpDuration, 0.2f);

  // The arm kicked sideways: within 0.1 s it swings away from its rest
  // against the torso, and the bone has come half of the way.
  mch.mch_aptMechanismParts[1].mp_pboBody->SetAngularVelocity(Vector3f(0, 0, 3));
  Step(10);
  EXPECT_NEAR(pmmh->GetBlendFactor(), 0.5f, 1e-3f);
  const FLOAT fPartAngle = AngleBetween(PartInModel(mch, 1).q, PartInModel(mch, 0).q);
  ASSERT_GT(fPartAngle, 0.1f);
  const Matrix34f mTorso = mch.mch_pre->GetBoneModelMatrix(IDENT("Torso"));
  const Matrix34f mArm = mch.mch_pre->GetBoneModelMatrix(IDENT("Arm"));
  const FLOAT fBoneAngle = AngleBetween(mthMatrixToPlacement(mArm).q, mthMatrixToPlacement(mTorso).q);
  EXPECT_NEAR(fBoneAngle, fPartAngle * 0.5f, fPartAngle * 0.2f);

  // Limp on the floor after 3 s, still joined (the cone lets its anchors
  // 0.015 apart); the skeleton is where the parts are.
  const auto JointGap = [&]() {
    const Vector3f vOnArm = pjo->jo_pboSrc->GetAbsolutePlacement().TransformPoint(pjo->jo_qvPosInSrc.v);
    const Vector3f vOnTorso = pjo->jo_pboDst->GetAbsolutePlacement().TransformPoint(pjo->jo_qvPosInDst.v);
    return Length(vOnArm - vOnTorso);
  };
  FLOAT fWorstGap = 0.0f;
  for (INDEX i = 0; i < 290; i++) {
    Step(1);
    fWorstGap = std::max(fWorstGap, JointGap());
  }
  EXPECT_LT(fWorstGap, 0.1f);
  EXPECT_LT(JointGap(), 0.02f);
  EXPECT_EQ(pmmh->GetBlendFactor(), 1.0f);
  for (INDEX i = 0; i < 2; i++) {
    SCOPED_TRACE(aparts[i].mp_strName);
    const CMechanismPart &mp = mch.mch_aptMechanismParts[i];
    EXPECT_LT(mp.GetPlacement().v.y, 0.6f);
    EXPECT_GT(mp.GetPlacement().v.y, 0.0f);
    EXPECT_LT(Length(mp.mp_pboBody->GetLinearVelocity()), 0.1f);
    const QuatVect qvBone = mthMatrixToPlacement(mch.mch_pre->GetBoneModelMatrix(IDENT(aparts[i].mp_strName)));
    mrgExpectNearPlacement(qvBone, PartInModel(mch, i), "bone on its part", 1e-4f);
  }
}
