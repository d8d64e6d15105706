// The joints of mechanism parts: made by the part templates' joint
// templates, attached between a part's body and its parent's (or the world,
// or the body the renderable hangs from) in the template's joint frame,
// carried along when the mechanism moves, and deleted with it.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/Memory.h"
#include <cmath>

namespace {

class MechanismJointTest : public MechanismRigFixture {
protected:
  void SetUp() override {
    MechanismRigFixture::SetUp();
    // The test joint kind.
    phytDeclareTypes();
  }
  // A test joint template with the frame relative to its part.
  static CTestPointJointTemplate *NewJointTemplate(const QuatVect &qvRel) {
    CTestPointJointTemplate *pjt = new (mdTypeOf<CTestPointJointTemplate>()) CTestPointJointTemplate;
    pjt->jt_qvRelPlacement = qvRel;
    return pjt;
  }
  static void ExpectSamePlacement(const QuatVect &qv, const QuatVect &qvExpected, const char *strWhat) {
    mrgExpectNearPlacement(qv, qvExpected, strWhat, 1e-4f);
  }
  static INDEX LiveJoints(void) { return memGetTypeCounters(mdTypeOf<CTestPointJoint>()).mc_slLiveObjects; }
};

}  // namespace

TEST_F(MechanismJointTest, PartsAreJoinedToTheirParentsInTheTemplatesFrameAndTheRootToTheWorld) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                          {"Arm", 0, Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f), MRB_DYNAMIC},
                                          {"Lid", 0, Vector3f(0, 0, 1), Vector3f(1, 0.1f, 1), MRB_NONE}});
  CMechanismTemplate &mt = *pmc->mc_pmthMechanisms->mts_cmtMechanisms[0];
  const QuatVect qvRootJoint(mthAxisAngleToQuaternion(1, 0, 0, 0.5f), Vector3f(0, -0.5f, 0.25f));
  const QuatVect qvArmJoint(mthAxisAngleToQuaternion(0, 0, 1, 0.8f), Vector3f(0, -0.5f, 0));
  mt.mt_mptRoot.mpt_pjtJoint = NewJointTemplate(qvRootJoint);
  mt.mt_mptRoot.mpt_aptChildren[0].mpt_pjtJoint = NewJointTemplate(qvArmJoint);
  // A part without a body gets no joint, whatever its template says.
  mt.mt_mptRoot.mpt_aptChildren[1].mpt_pjtJoint = NewJointTemplate(QuatVect::Identity());

  const INDEX ctBefore = LiveJoints();
  const QuatVect qvRenderable(mthAxisAngleToQuaternion(0, 1, 0, 1.2f), Vector3f(5, 2, -1));
  CMechanism &mch = NewMechanism();
  mch.CreateFromModel(IDENT(MRG_TEMPLATE), NewRenderable(pmc, qvRenderable));
  ASSERT_EQ(mch.GetPartCount(), 3);
  EXPECT_EQ(LiveJoints(), ctBefore + 2);

  const CMechanismPart &mpRoot = mch.mch_aptMechanismParts[0];
  const CMechanismPart &mpArm = mch.mch_aptMechanismParts[1];
  EXPECT_EQ(mch.mch_aptMechanismParts[2].mp_pjoJoint, nullptr);
  const auto *pjoRoot = dynamic_cast<const CTestPointJoint *>(mpRoot.mp_pjoJoint);
  const auto *pjoArm = dynamic_cast<const CTestPointJoint *>(mpArm.mp_pjoJoint);
  ASSERT_NE(pjoRoot, nullptr);
  ASSERT_NE(pjoArm, nullptr);

  // The renderable hangs from no body: the root is held to the world.
  const QuatVect qvRootFrame = qvRenderable * qvRootJoint;
  EXPECT_EQ(pjoRoot->jo_pboSrc, mpRoot.mp_pboBody);
  EXPECT_EQ(pjoRoot->jo_pboDst, nullptr);
  EXPECT_EQ(pjoRoot->jo_penOwner, mrg_penOwner);
  EXPECT_TRUE(pjoRoot->IsEnabled());
  ExpectSamePlacement(mpRoot.mp_pboBody->GetAbsolutePlacement() * pjoRoot->jo_qvPosInSrc, qvRootFrame, "root");
  ExpectSamePlacement(pjoRoot->jo_qvPosInDst, qvRootFrame, "root in the world");

  // The arm's frame is its part placement times the template's.
  const QuatVect qvArmFrame = qvRenderable * QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)) * qvArmJoint;
  EXPECT_EQ(pjoArm->jo_pboSrc, mpArm.mp_pboBody);
  EXPECT_EQ(pjoArm->jo_pboDst, mpRoot.mp_pboBody);
  EXPECT_EQ(pjoArm->jo_penOwner, mrg_penOwner);
  EXPECT_TRUE(pjoArm->IsEnabled());
  ExpectSamePlacement(mpArm.mp_pboBody->GetAbsolutePlacement() * pjoArm->jo_qvPosInSrc, qvArmFrame, "arm");
  ExpectSamePlacement(mpRoot.mp_pboBody->GetAbsolutePlacement() * pjoArm->jo_qvPosInDst, qvArmFrame,
                      "arm in the root");

  // Moving the mechanism carries the world's end of the root joint along;
  // the arm's joint stays whole inside it.
  const QuatVect qvMoved(mthAxisAngleToQuaternion(0, 1, 0, -0.4f), Vector3f(-3, 1, 7));
  ASSERT_TRUE(mch.SetPlacement(qvMoved));
  ExpectSamePlacement(mpRoot.mp_pboBody->GetAbsolutePlacement() * pjoRoot->jo_qvPosInSrc, pjoRoot->jo_qvPosInDst,
                      "root moved");
  ExpectSamePlacement(mpRoot.mp_pboBody->GetAbsolutePlacement() * pjoRoot->jo_qvPosInSrc, qvMoved * qvRootJoint,
                      "root frame moved");
  ExpectSamePlacement(mpArm.mp_pboBody->GetAbsolutePlacement() * pjoArm->jo_qvPosInSrc,
                      mpRoot.mp_pboBody->GetAbsolutePlacement() * pjoArm->jo_qvPosInDst, "arm moved");

  mch.Clear();
  EXPECT_EQ(LiveJoints(), ctBefore);
}

TEST_F(MechanismJointTest, TheRootOfARenderableHangingFromABodyIsJoinedToThatBody) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  const QuatVect qvJoint(Quaternion::Identity(), Vector3f(0, 0.5f, 0));
  pmc->mc_pmthMechanisms->mts_cmtMechanisms[0]->mt_mptRoot.mpt_pjtJoint = NewJointTemplate(qvJoint);
  const QuatVect qvAt(Quaternion::Identity(), Vector3f(0, 3, 0));
  CKinematicBody *pboCarrier = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  pboCarrier->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 4, 0)));
  pboCarrier->Activate();
  CModelRenderable *pmr = NewRenderable(pmc, qvAt);
  pmr->SetParent(pboCarrier);

  CMechanism &mch = NewMechanism();
  mch.CreateFromModel(IDENT(MRG_TEMPLATE), pmr);
  ASSERT_EQ(mch.GetPartCount(), 1);
  const CMechanismPart &mpRoot = mch.mch_aptMechanismParts[0];
  ASSERT_NE(mpRoot.mp_pjoJoint, nullptr);
  EXPECT_EQ(mpRoot.mp_pjoJoint->jo_pboSrc, mpRoot.mp_pboBody);
  EXPECT_EQ(mpRoot.mp_pjoJoint->jo_pboDst, pboCarrier);
  const auto *pjo = static_cast<const CTestPointJoint *>(mpRoot.mp_pjoJoint);
  ExpectSamePlacement(pboCarrier->GetAbsolutePlacement() * pjo->jo_qvPosInDst, qvAt * qvJoint, "carrier");
  // Clearing takes the joint out of the carrier's list.
  mch.Clear();
  EXPECT_EQ(pboCarrier->bo_pjoFirst, nullptr);
}
