// The mechanism made from a model's own mesh when it has no template of the
// wanted name.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Game/LevelLogic/MeshMechanism.h"

namespace {

class MeshMechanismTest : public MechanismRigFixture {};

}  // namespace

TEST_F(MeshMechanismTest, OnePartWhoseHullIsTheModelOnABodyWhenAsked) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  const QuatVect qv(Quaternion::Identity(), Vector3f(3, 0, 1));
  for (BOOL bKinematic : {FALSE, TRUE}) {
    CModelRenderable *pmr = NewRenderable(pmc, qv, Vector3f(2, 2, 2));
    CMechanism *pmch = lvlNewMeshMechanism(pmr, bKinematic);
    ASSERT_NE(pmch, nullptr);
    ASSERT_EQ(pmch->GetPartCount(), 1);
    const CMechanismPart &mp = pmch->mch_aptMechanismParts[0];
    CModelHull *phu = nullptr;
    if (bKinematic) {
      ASSERT_NE(dynamic_cast<CKinematicBody *>(mp.mp_pboBody), nullptr);
      EXPECT_EQ(mp.mp_pboBody->bo_pmchMechanism, pmch);
      for (CAspect *pas = mp.mp_pboBody->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
        if (CModelHull *phuChild = dynamic_cast<CModelHull *>(pas)) phu = phuChild;
      }
      ASSERT_NE(phu, nullptr);
      EXPECT_EQ(phu->hu_pboBody, mp.mp_pboBody);
    } else {
      EXPECT_EQ(mp.mp_pboBody, nullptr);
      phu = dynamic_cast<CModelHull *>(mp.mp_phuHull);
      ASSERT_NE(phu, nullptr);
    }
    EXPECT_EQ(phu->hu_pmchMechanism, pmch);
    EXPECT_EQ(phu->as_penOwner, mrg_penOwner);
    EXPECT_EQ(phu->GetAbsolutePlacement(), qv);
    EXPECT_TRUE(phu->IsInitialized());
    EXPECT_EQ(pmr->as_pasParent, pmch->GetPartAspect(0));
    // It moves as any mechanism does, and goes as any mechanism does.
    const QuatVect qvNew(Quaternion::Identity(), Vector3f(-1, 0, 0));
    EXPECT_TRUE(pmch->SetPlacement(qvNew));
    EXPECT_EQ(pmr->GetAbsolutePlacement(), qvNew);
    EXPECT_EQ(phu->GetAbsolutePlacement(), qvNew);
    lvlDeleteMechanism(pmch);
    EXPECT_EQ(pmr->as_pasParent, nullptr);
  }
  EXPECT_EQ(lvlNewMeshMechanism(nullptr, TRUE), nullptr);
  lvlDeleteMechanism(nullptr);
}
