// The mechanism made from a model's own mesh when it has no template of the
// wanted name.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

class MeshMechanismTest : public MechanismRigFixture {};

}  // namespace

TEST_F(MeshMechanismTest, OnePartWhoseHullIsTheModelOnABodyWhenAsked) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  const QuatVect qv(Quaternion::Identity(), Vector3f(3, 0, 1));
  for (BOOL bKinematic : {FALSE, TRUE}) {
    CModelRenderable *pmr = NewRenderable(pmc, qv, Vector3f(2, 2, 2));
    CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    // What the mechanism held before goes.
    pmch->CreateFromModelHull(pmr, FALSE);
    pmch->CreateFromModelHull(pmr, bKinematic);
    ASSERT_EQ(pmch->GetPartCount(), 1);
    const CMechanismPart &mp = pmch->mch_aptMechanismParts[0];
    EXPECT_TRUE(mp.mp_idPartName.IsEmpty());
    EXPECT_EQ(pmch->mch_pre, pmr);
    EXPECT_EQ(pmch->mch_penOwner, mrg_penOwner);
    CModelHull *phu = nullptr;
    if (bKinematic) {
      ASSERT_NE(dynamic_cast<CKinematicBody *>(mp.mp_pboBody), nullptr);
      EXPECT_EQ(mp.mp_pboBody->bo_pmchMechanism, pmch);
      INDEX ctHulls = 0;
      for (CAspect *pas = mp.mp_pboBody->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
        if (CModelHull *phuChild = dynamic_cast<CModelHull *>(pas)) {
          phu = phuChild;
          ctHulls++;
        }
      }
      ASSERT_EQ(ctHulls, 1);
      EXPECT_EQ(phu->hu_pboBody, mp.mp_pboBody);
    } else {
      EXPECT_EQ(mp.mp_pboBody, nullptr);
      phu = dynamic_cast<CModelHull *>(mp.mp_phuHull);
      ASSERT_NE(phu, nullptr);
      // Only a body is a root aspect; the part's aspect is the hull.
      EXPECT_EQ(pmch->GetRootAspect(), nullptr);
      EXPECT_EQ(pmch->GetPartAspect(0), phu);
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
    pmch->Clear();
    EXPECT_EQ(pmr->as_pasParent, nullptr);
    // Without a renderable it stays empty.
    pmch->CreateFromModelHull(nullptr, bKinematic);
    EXPECT_EQ(pmch->GetPartCount(), 0);
    memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
  }
}
