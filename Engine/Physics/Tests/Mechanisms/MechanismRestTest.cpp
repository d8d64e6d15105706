// A mechanism moves while any of its bodies is awake, and comes to rest
// when all of them fall asleep; a bodiless part never counts.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Bodies/Body.h"
#include <gtest/gtest.h>

namespace {

// The tests build a mechanism from a small model configuration, then put its bodies to sleep and
// wake them one at a time, comparing the mechanism's answers with the bodies' own state.
class MechanismRest : public MechanismRigFixture {
protected:
  CMechanism &Build(CModelConfiguration *pmc) {
    CMechanism &mch = NewMechanism();
    mch.CreateFromModel(IDENT(MRG_TEMPLATE), NewRenderable(pmc, QuatVect::Identity(), Vector3f(1, 1, 1)));
    return mch;
  }
};

TEST_F(MechanismRest, AnyAwakeBodyMovesItAndSleepPutsItToRest) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                          {"Arm", 0, Vector3f(0, 1, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                          {"Lid", 0, Vector3f(0, 2, 0), Vector3f(1, 0.2f, 1), MRB_NONE}});
  CMechanism &mch = Build(pmc);
  ASSERT_EQ(mch.GetPartCount(), 3);
  // Parts follow the order of the model description: 0 is Root, 1 is Arm, 2 is Lid. MRB_NONE
  // leaves the Lid's body pointer null.
  CBody *pboRoot = mch.mch_aptMechanismParts[0].mp_pboBody;
  CBody *pboArm = mch.mch_aptMechanismParts[1].mp_pboBody;
  ASSERT_NE(pboRoot, nullptr);
  ASSERT_NE(pboArm, nullptr);
  EXPECT_EQ(mch.mch_aptMechanismParts[2].mp_pboBody, nullptr);
  // Sleeping first gives a known start, so the arm's WakeUp alone accounts for the change below.
  mch.Sleep();
  EXPECT_FALSE(mch.IsMoving());
  // One body of the two awake is enough.
  pboArm->WakeUp();
  EXPECT_TRUE(mch.IsMoving());
  EXPECT_TRUE(mch.HasActiveBody());
  pboRoot->WakeUp();
  mch.SetLinearVelocity(Vector3f(0, 0, 3));
  EXPECT_TRUE(mch.IsMoving());
  EXPECT_FLOAT_EQ(mch.GetVelocity().z, 3.0f);
  mch.Sleep();
  EXPECT_FALSE(mch.IsMoving());
  EXPECT_FALSE(mch.HasActiveBody());
  // Read from the bodies themselves, which shows that Sleep reached both of them.
  EXPECT_EQ(pboRoot->as_ulFlags & ASF_ACTIVE, 0u);
  EXPECT_EQ(pboArm->as_ulFlags & ASF_ACTIVE, 0u);
}

TEST_F(MechanismRest, AMechanismWithoutBodiesNeverMoves) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Lid", -1, Vector3f(0, 0, 0), Vector3f(1, 0.2f, 1), MRB_NONE}});
  CMechanism &mch = Build(pmc);
  EXPECT_FALSE(mch.IsMoving());
  // This one is never given a model, unlike the mechanism above, which has a part but no body.
  CMechanism &mchEmpty = NewMechanism();
  EXPECT_FALSE(mchEmpty.IsMoving());
  EXPECT_FALSE(mchEmpty.HasActiveBody());
  mchEmpty.Sleep();
  EXPECT_EQ(LengthSquared(mchEmpty.GetVelocity()), 0.0f);
}

}  // namespace
