// Moving built mechanisms: as a whole, with and without the move test, and
// what they answer about their box; then tearing them down.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>

namespace {

class MechanismPlacementTest : public MechanismRigFixture {
protected:
  static QuatVect At(const Vector3f &v) { return QuatVect(Quaternion::Identity(), v); }
  // Root (dynamic box) at the origin, an arm (dynamic) above it and a lid
  // (bodiless) beside it.
  CMechanism &ThreeParts(const QuatVect &qv) {
    Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                            {"Arm", 0, Vector3f(0, 2, 0), Vector3f(0.5f, 1, 0.5f), MRB_DYNAMIC},
                                            {"Lid", 0, Vector3f(0, 0, 2), Vector3f(1, 0.2f, 1), MRB_NONE}});
    CMechanism &mch = NewMechanism();
    mch.CreateFromModel(IDENT(MRG_TEMPLATE), NewRenderable(pmc, qv));
    return mch;
  }
  // Each part's placement in the renderable's space.
  static std::vector<QuatVect> Offsets(const CMechanism &mch) {
    std::vector<QuatVect> aqv;
    for (INDEX i = 0; i < mch.GetPartCount(); i++) {
      aqv.push_back(asRelativePlacement(mch.GetPlacement(), mch.mch_aptMechanismParts[i].GetPlacement()));
    }
    return aqv;
  }
  static void ExpectNear(const QuatVect &qv, const QuatVect &qvExpected, const char *strWhat) {
    mrgExpectNearPlacement(qv, qvExpected, strWhat);
  }
};

}  // namespace

TEST_F(MechanismPlacementTest, AMechanismWithoutPartsMovesOnlyItsRenderable) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  CModelRenderable *pmr = NewRenderable(pmc, At(Vector3f(1, 0, 0)));
  // Something else of the same owner stands beside it.
  CModelRenderable *pmrOther = NewRenderable(pmc, At(Vector3f(-1, 0, 0)));
  CMechanism &mch = NewMechanism();
  mch.mch_pre = pmr;
  const QuatVect qvNew(mthAxisAngleToQuaternion(0, 1, 0, 0.5f), Vector3f(4, 5, 6));
  for (ULONG ulFlags : {(ULONG)0, (ULONG)MSP_TESTMOVE}) {
    EXPECT_TRUE(mch.SetPlacement(qvNew, ulFlags));
    EXPECT_EQ(pmr->GetAbsolutePlacement(), qvNew);
    EXPECT_EQ(mch.GetPlacement(), qvNew);
  }
  EXPECT_EQ(pmrOther->GetAbsolutePlacement(), At(Vector3f(-1, 0, 0)));
  EXPECT_EQ(mch.GetPartCount(), 0);
  Box3f box;
  mch.GetBoundingBox(box);
  EXPECT_EQ(box, Box3f::Empty());
  // Without a renderable it is at the identity.
  CMechanism &mchBare = NewMechanism();
  EXPECT_EQ(mchBare.GetPlacement(), QuatVect::Identity());
  EXPECT_TRUE(mchBare.SetPlacement(qvNew));
}

TEST_F(MechanismPlacementTest, MovingTheWholeMechanismKeepsEveryPartsOffset) {
  CMechanism &mch = ThreeParts(At(Vector3f(0, 0, 0)));
  ASSERT_EQ(mch.GetPartCount(), 3);
  const std::vector<QuatVect> aqvBefore = Offsets(mch);
  struct {
    QuatVect qv;
    const char *strWhat;
  } acase[] = {
    {At(Vector3f(5, -2, 3)), "translation"},
    {QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 1.2f), Vector3f(-3, 1, 7)), "turn"},
  };
  for (const auto &c : acase) {
    ASSERT_TRUE(mch.SetPlacement(c.qv));
    ExpectNear(mch.GetPlacement(), c.qv, c.strWhat);
    const std::vector<QuatVect> aqvAfter = Offsets(mch);
    for (INDEX i = 0; i < mch.GetPartCount(); i++) ExpectNear(aqvAfter[i], aqvBefore[i], c.strWhat);
  }
  // The bodies are awake after the move.
  EXPECT_NE(mch.mch_aptMechanismParts[1].mp_pboBody->as_ulFlags & ASF_ACTIVE, 0u);
}

TEST_F(MechanismPlacementTest, TheMoveTestRefusesTheWholeMoveWhenAPartIsBlocked) {
  CMechanism &mch = ThreeParts(At(Vector3f(0, 0, 0)));
  ASSERT_EQ(mch.GetPartCount(), 3);
  // A wall across the x axis between the mechanism and where it is sent.
  phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 0.2f, 8, 8), Vector3f(3, 0, 0));
  std::vector<QuatVect> aqvParts;
  for (INDEX i = 0; i < mch.GetPartCount(); i++) aqvParts.push_back(mch.mch_aptMechanismParts[i].GetPlacement());
  const QuatVect qvRenderable = mch.GetPlacement();

  EXPECT_LT(mch.TestPartMove(0, At(Vector3f(6, 0, 0))), 1.0f);
  EXPECT_FALSE(mch.SetPlacement(At(Vector3f(6, 0, 0)), MSP_TESTMOVE));
  EXPECT_EQ(mch.GetPlacement(), qvRenderable);
  for (INDEX i = 0; i < mch.GetPartCount(); i++) EXPECT_EQ(mch.mch_aptMechanismParts[i].GetPlacement(), aqvParts[i]);

  // Away from the wall the test lets it go; without the test it goes anyway.
  EXPECT_EQ(mch.TestPartMove(0, At(Vector3f(-6, 0, 0))), 3e38f);
  EXPECT_TRUE(mch.SetPlacement(At(Vector3f(-6, 0, 0)), MSP_TESTMOVE));
  ExpectNear(mch.GetPlacement(), At(Vector3f(-6, 0, 0)), "back");
  EXPECT_TRUE(mch.SetPlacement(At(Vector3f(6, 0, 0))));
  ExpectNear(mch.GetPlacement(), At(Vector3f(6, 0, 0)), "through");
}

TEST_F(MechanismPlacementTest, TheBoundingBoxHoldsEveryHullInTheRenderablesSpace) {
  // Turned a quarter about y and moved: the box stays in model space.
  const QuatVect qv(mthAxisAngleToQuaternion(0, 1, 0, 3.14159265f * 0.5f), Vector3f(10, 0, 0));
  CMechanism &mch = ThreeParts(qv);
  ASSERT_EQ(mch.GetPartCount(), 3);
  Box3f box;
  mch.GetBoundingBox(box);
  // Root -0.5..0.5; arm up to 2.5; lid out to z 2.5.
  EXPECT_NEAR(box.x0, -0.5f, 1e-4f);
  EXPECT_NEAR(box.x1, 0.5f, 1e-4f);
  EXPECT_NEAR(box.y0, -0.5f, 1e-4f);
  EXPECT_NEAR(box.y1, 2.5f, 1e-4f);
  EXPECT_NEAR(box.z0, -0.5f, 1e-4f);
  EXPECT_NEAR(box.z1, 2.5f, 1e-4f);
}

TEST_F(MechanismPlacementTest, ClearingTakesEverythingDownAndAllowsABuildAgain) {
  CMechanism &mch = ThreeParts(At(Vector3f(0, 0, 0)));
  CMechanism &mchOther = ThreeParts(At(Vector3f(0, 10, 0)));
  CMechanism &mchThird = NewMechanism();
  // Linked both ways, as the physics links them.
  mch.mch_cmechIgnoreList.Add(&mchOther);
  mchOther.mch_cmechIgnoreList.Add(&mchThird);
  mchOther.mch_cmechIgnoreList.Add(&mch);
  mchOther.mch_cmechIgnoreList.Add(&mchThird);
  CModelRenderable *pmr = mch.mch_pre;
  // A hull of no owner of the mechanism's hangs from the root part.
  CPrimitiveHull *phuForeign = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(0, 5, 0));
  phuForeign->SetParent(mch.GetPartAspect(0));
  const INDEX ctHulls = mrg_pwo->wo_pcdCollision->cd_chuHulls.Count();
  const INDEX ctBodies = mrg_pwo->wo_ppdPhysics->pd_cboBodies.Count();

  mch.Clear();
  EXPECT_EQ(mch.GetPartCount(), 0);
  EXPECT_EQ(mch.mch_pmmhMotionHandler, nullptr);
  EXPECT_TRUE(mch.mch_idMechanismName.IsEmpty());
  EXPECT_EQ(mch.mch_cmechIgnoreList.Count(), 0);
  EXPECT_EQ(pmr->as_pasParent, nullptr);
  // It stays, where it was, on its own.
  EXPECT_EQ(phuForeign->as_pasParent, nullptr);
  EXPECT_EQ(phuForeign->GetAbsolutePlacement().v, Vector3f(0, 5, 0));
  EXPECT_EQ(mrg_pwo->wo_pcdCollision->cd_chuHulls.Count(), ctHulls - 3);
  EXPECT_EQ(mrg_pwo->wo_ppdPhysics->pd_cboBodies.Count(), ctBodies - 2);
  // The other mechanism's list lost only this one.
  ASSERT_EQ(mchOther.mch_cmechIgnoreList.Count(), 2);
  EXPECT_EQ(mchOther.mch_cmechIgnoreList[0], &mchThird);
  EXPECT_EQ(mchOther.mch_cmechIgnoreList[1], &mchThird);

  mch.CreateFromModel(IDENT(MRG_TEMPLATE), pmr);
  EXPECT_EQ(mch.GetPartCount(), 3);
  EXPECT_EQ(mrg_pwo->wo_pcdCollision->cd_chuHulls.Count(), ctHulls);
}

TEST_F(MechanismPlacementTest, VelocityGoesToEveryBodyAndComesFromTheRoot) {
  CMechanism &mch = ThreeParts(At(Vector3f(0, 0, 0)));
  mch.SetLinearVelocity(Vector3f(1, 2, 3));
  EXPECT_EQ(mch.mch_vVelocity, Vector3f(1, 2, 3));
  EXPECT_EQ(mch.mch_aptMechanismParts[1].mp_pboBody->bo_vVelocity, Vector3f(1, 2, 3));
  EXPECT_EQ(mch.GetVelocity(), Vector3f(1, 2, 3));
  CMechanism &mchEmpty = NewMechanism();
  mchEmpty.SetLinearVelocity(Vector3f(4, 0, 0));
  EXPECT_EQ(mchEmpty.mch_vVelocity, Vector3f(4, 0, 0));
  EXPECT_EQ(mchEmpty.GetVelocity(), Vector3f(0, 0, 0));
}

TEST_F(MechanismPlacementTest, PartsStartOnTheirBonesAndOthersWhereTheTemplatePutsThem) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                          {"Arm", 0, Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f), MRB_DYNAMIC},
                                          {"Lid", 0, Vector3f(0, 0, 2), Vector3f(1, 0.2f, 1), MRB_NONE}});
  // The template puts the arm elsewhere than its bone, and names the lid
  // after no bone.
  CMechanismPartTemplate &mptRoot = pmc->mc_pmthMechanisms->mts_cmtMechanisms[0]->mt_mptRoot;
  mptRoot.mpt_aptChildren[0].mpt_qvRelPlacement.v = Vector3f(0, 3, 0);
  mptRoot.mpt_aptChildren[1].mpt_idPartName = IDENT("Hatch");
  CMechanism &mch = NewMechanism();
  mch.CreateFromModel(IDENT(MRG_TEMPLATE), NewRenderable(pmc, At(Vector3f(5, 0, 0))));
  ASSERT_EQ(mch.GetPartCount(), 3);
  ExpectNear(mch.mch_aptMechanismParts[1].GetPlacement(), At(Vector3f(5, 1, 0)), "arm on its bone");
  ExpectNear(mch.mch_aptMechanismParts[2].GetPlacement(), At(Vector3f(5, 0, 2)), "hatch from the template");
}
