// The move check of primitive hulls: which moves cast a ray, the fraction,
// point and normal of the contact it reports, the extensive check's thick
// ray, hulls that only pass, and the limit of hits it looks at.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cmath>
#include <vector>

namespace {

const char *const strIterations =
  "CPrimitiveHull::CheckMove used up all allowed iterations and still hasn't produced a result!\n";

class MoveCheckTest : public PhysicsFixture {
protected:
  std::vector<CPhtTestEntity *> m_apenOwners;

  void TearDown() override {
    phyt_paphuRayTests = nullptr;
    // The hulls go before their owners.
    CCollisionDomain *pcd = m_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    CPhysicsDomain &pd = Domain();
    while (pd.pd_cboBodies.Count() > 0) pd.pd_cboBodies[pd.pd_cboBodies.Count() - 1]->DeleteSubtree();
    for (CPhtTestEntity *pen : m_apenOwners) pen->Delete();
    m_apenOwners.clear();
    PhysicsFixture::TearDown();
  }
  CPhtTestEntity *Own(CHull *phu) {
    CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
    phu->as_penOwner = pen;
    m_apenOwners.push_back(pen);
    return pen;
  }
  // A sphere of the diameter at the origin, with an owner of its own.
  CPrimitiveHull *Mover(FLOAT fDiameter) {
    CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, fDiameter, fDiameter, fDiameter),
                                               Vector3f(0, 0, 0));
    Own(phu);
    return phu;
  }
  // A wall 0.1 thick across the x axis, its near face at x.
  CPrimitiveHull *Wall(FLOAT fNearX) {
    return phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 0.1f, 4, 4), Vector3f(fNearX + 0.05f, 0, 0));
  }
  // A test hull on the x axis that rays hit at the distance.
  CPhyTestHull *Target(FLOAT fX, FLOAT fHit) {
    CPhyTestHull *phu = phytNewHull(Vector3f(fX, 0, 0), Vector3f(0.01f, 0.5f, 0.5f));
    phu->th_fRayHit = fHit;
    phu->Activate();
    return phu;
  }
  static QuatVect At(FLOAT fX) { return QuatVect(Quaternion::Identity(), Vector3f(fX, 0, 0)); }
};

}  // namespace

TEST_F(MoveCheckTest, MovesShorterThanMostOfTheInnerRadiusCastNoRay) {
  CPrimitiveHull *phu = Mover(1.0f);
  Target(0.5f, 0.5f);
  std::vector<const CPhyTestHull *> aphuTested;
  phyt_paphuRayTests = &aphuTested;
  struct {
    FLOAT fMove;
    FLOAT fPenetration;
    BOOL bCasts;
  } acase[] = {
    {0.3f, 0.0f, FALSE},   // 0.45 > 0.3
    {0.44f, 0.0f, FALSE},
    {0.46f, 0.0f, TRUE},
    {0.3f, 0.2f, TRUE},    // the last step's penetration counts with the move
  };
  for (const auto &c : acase) {
    aphuTested.clear();
    phu->hu_fPenetrationDepth = c.fPenetration;
    CCollisionRayCaster crc;
    crc.SetMaxDistance(123.0f);   // a used caster is reset first
    SContactNotification cn;
    phu->CheckMove(At(0), At(c.fMove), &crc, &cn, nullptr);
    EXPECT_EQ(!aphuTested.empty(), c.bCasts != FALSE) << c.fMove;
    EXPECT_EQ(crc.GetMaxDistance() != 123.0f, c.bCasts != FALSE) << c.fMove;
  }
}

TEST_F(MoveCheckTest, AMoveOfLengthZeroIsNeverChecked) {
  // No inner radius: any length would be long enough.
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 0, 0, 0), Vector3f(0, 0, 0));
  Own(phu);
  Target(0.0f, 0.001f);
  std::vector<const CPhyTestHull *> aphuTested;
  phyt_paphuRayTests = &aphuTested;
  SContactNotification cn;
  CStaticStackArray<SPairNotification> ae;
  phu->CheckMove(At(0), At(0), nullptr, &cn, &ae);
  EXPECT_TRUE(aphuTested.empty());
  EXPECT_EQ(cn.cn_fDepth, 3e38f);
  EXPECT_EQ(cn.cn_ulFlags, 0u);
  EXPECT_EQ(ae.Count(), 0);
  // Walking supports are not checked at all.
  CPrimitiveHull *phuSupport = Mover(1.0f);
  phuSupport->hu_bWalkingSupport = TRUE;
  phuSupport->CheckMove(At(0), At(5), nullptr, &cn, &ae);
  EXPECT_TRUE(aphuTested.empty());
  EXPECT_EQ(cn.cn_fDepth, 3e38f);
}

TEST_F(MoveCheckTest, AHitGivesTheFractionPointNormalAndMaterialsOfItsContact) {
  CPrimitiveHull *phu = Mover(1.0f);
  CDynamicBody *pbo = NewBody(Vector3f(0, 0, 0));
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  pbo->bo_vVelocity = Vector3f(40, 0, 0);
  CPrimitiveHull *phuWall = Wall(1.5f);
  const FLOAT fR = 0.9f * 0.5f;
  SContactNotification cn;
  phu->CheckMove(At(0), At(2), nullptr, &cn, nullptr);
  EXPECT_EQ(cn.cn_ulFlags, (ULONG)CF_VALID);
  EXPECT_EQ(cn.cn_phuThis, phu);
  EXPECT_EQ(cn.cn_phuOther, phuWall);
  EXPECT_EQ(cn.cn_pmaThis, phyGetDefaultMaterial());
  EXPECT_EQ(cn.cn_pmaOther, phyGetDefaultMaterial());
  EXPECT_EQ(cn.cn_vVelocityThis, Vector3f(40, 0, 0));
  EXPECT_EQ(cn.cn_vVelocityOther, Vector3f(0, 0, 0));
  EXPECT_NEAR(cn.cn_fDepth, (1.5f - fR - 0.001f) / 2.0f, 1e-5f);
  // The thin ray's hit point; the normal is the wall's face turned round.
  EXPECT_NEAR(cn.cn_vPoint.x, 1.5f, 1e-5f);
  EXPECT_NEAR(cn.cn_vNormal.x, 1.0f, 1e-5f);

  // A contact nearer than any the move can give stays.
  SContactNotification cnNear;
  cnNear.cn_fDepth = 0.1f;
  phu->CheckMove(At(0), At(2), nullptr, &cnNear, nullptr);
  EXPECT_EQ(cnNear.cn_ulFlags, 0u);
  EXPECT_EQ(cnNear.cn_phuOther, nullptr);
  EXPECT_EQ(cnNear.cn_fDepth, 0.1f);
}

TEST_F(MoveCheckTest, AHitAtTheReachOrNearerGivesFractionZero) {
  CPrimitiveHull *phu = Mover(1.0f);
  const FLOAT fR = 0.9f * 0.5f;
  struct {
    BOOL bExtensive;
    FLOAT fBeyond;     // how far past r + 0.001 - c the hit lies
    FLOAT fFraction;   // expected; -1: zero within rounding
  } acase[] = {
    {FALSE, 0.0f, -1.0f},
    {FALSE, -0.2f, 0.0f},
    {FALSE, 0.5f, 0.25f},
    {TRUE, 0.0f, -1.0f},
    {TRUE, -0.04f, 0.0f},
    {TRUE, 0.5f, 0.25f},
  };
  for (const auto &c : acase) {
    phu->as_ulFlags = c.bExtensive ? (phu->as_ulFlags | ASF_EXTENSIVE_TUNNELING_CHECK)
                                   : (phu->as_ulFlags & ~(ULONG)ASF_EXTENSIVE_TUNNELING_CHECK);
    const FLOAT fThickness = c.bExtensive ? 0.8f * 0.5f : 0.0f;
    CPhyTestHull *phuTarget = Target(0.6f, fR + 0.001f - fThickness + c.fBeyond);
    SContactNotification cn;
    phu->CheckMove(At(0), At(2), nullptr, &cn, nullptr);
    EXPECT_EQ(cn.cn_phuOther, phuTarget);
    if (c.fFraction < 0.0f) {
      EXPECT_NEAR(cn.cn_fDepth, 0.0f, 1e-6f) << c.bExtensive;
    } else {
      EXPECT_NEAR(cn.cn_fDepth, c.fFraction, 1e-5f) << c.bExtensive << " " << c.fBeyond;
    }
    // The point lies the thickness past the hit.
    EXPECT_NEAR(cn.cn_vPoint.x, phuTarget->th_fRayHit + fThickness, 1e-5f);
    phuTarget->DeleteSubtree();
  }
}

TEST_F(MoveCheckTest, TheExtensiveCheckIgnoresWallsFacingAlongTheMove) {
  CPrimitiveHull *phu = Mover(1.0f);
  const QuatVect qvUp(Quaternion::Identity(), Vector3f(0, 2, 0));
  // The test hull's face looks up (the caster's normal after a reset), along
  // this move.
  CPhyTestHull *phuFacing = phytNewHull(Vector3f(0, 1, 0), Vector3f(0.5f, 0.01f, 0.5f));
  phuFacing->th_fRayHit = 1.0f;
  phuFacing->Activate();
  for (const BOOL bExtensive : {FALSE, TRUE}) {
    if (bExtensive) phu->as_ulFlags |= ASF_EXTENSIVE_TUNNELING_CHECK;
    SContactNotification cn;
    phu->CheckMove(At(0), qvUp, nullptr, &cn, nullptr);
    if (!bExtensive) {
      EXPECT_EQ(cn.cn_phuOther, phuFacing);
      EXPECT_EQ(cn.cn_vNormal, Vector3f(0, -1, 0));
    } else {
      EXPECT_EQ(cn.cn_ulFlags, 0u);
      EXPECT_EQ(cn.cn_fDepth, 3e38f);
    }
  }
  phuFacing->DeleteSubtree();
  // A real wall ahead faces against the move: the thick ray meets it 0.4
  // before its face, and the point lies on the face.
  CPrimitiveHull *phuAhead = Wall(1.5f);
  SContactNotification cn;
  phu->CheckMove(At(0), At(2), nullptr, &cn, nullptr);
  EXPECT_EQ(cn.cn_ulFlags, (ULONG)CF_VALID);
  EXPECT_EQ(cn.cn_phuOther, phuAhead);
  EXPECT_NEAR(cn.cn_fDepth, (1.1f + 0.4f - 0.45f - 0.001f) / 2.0f, 1e-5f);
  EXPECT_NEAR(cn.cn_vPoint.x, 1.5f, 1e-5f);
  EXPECT_NEAR(cn.cn_vNormal.x, 1.0f, 1e-5f);
}

TEST_F(MoveCheckTest, HullsThatOnlyPassAreNotifiedAndTheCheckGoesOn) {
  const CCollisionCategory caMover("movecheck_pass_mover"), caScreen("movecheck_pass_screen");
  CCollisionCategory::SetRelation(caMover, caScreen, HCF_PASS | HCF_NOTIFY);
  CPrimitiveHull *phu = Mover(1.0f);
  phu->SetCollisionType(caMover);
  CPhtTestEntity *pen = static_cast<CPhtTestEntity *>(phu->as_penOwner);
  pen->pte_ulAnswer = HCF_NOTIFY;
  CPrimitiveHull *phuScreen = Wall(1.0f);
  phuScreen->SetCollisionType(caScreen);

  // Only the screen: notified, no contact.
  SContactNotification cn;
  CStaticStackArray<SPairNotification> ae;
  phu->CheckMove(At(0), At(3), nullptr, &cn, &ae);
  EXPECT_EQ(cn.cn_ulFlags, 0u);
  EXPECT_EQ(cn.cn_fDepth, 3e38f);
  ASSERT_EQ(ae.Count(), 1);
  EXPECT_EQ(ae[0].cnqe_ulHullThis, hndHandleFromObject(phu));
  EXPECT_EQ(ae[0].cnqe_ulHullOther, hndHandleFromObject(phuScreen));
  EXPECT_EQ(ae[0].cnqe_cn.cn_ulFlags, (ULONG)CF_SRC_NOTIFY);
  EXPECT_EQ(ae[0].cnqe_cn.cn_phuOther, phuScreen);
  EXPECT_NEAR(ae[0].cnqe_cn.cn_fDepth, (1.0f - 0.451f) / 3.0f, 1e-5f);
  EXPECT_EQ(pen->pte_aulAsked.size(), 1u);

  // A wall behind the screen stops the move; the screen is still told.
  CPrimitiveHull *phuWall = Wall(2.0f);
  ae.PopAll();
  phu->CheckMove(At(0), At(3), nullptr, &cn, &ae);
  EXPECT_EQ(cn.cn_ulFlags, (ULONG)CF_VALID);
  EXPECT_EQ(cn.cn_phuOther, phuWall);
  ASSERT_EQ(ae.Count(), 1);
  EXPECT_EQ(ae[0].cnqe_cn.cn_phuOther, phuScreen);

  // Without a list nobody asks to be told.
  SContactNotification cnQuiet;
  phu->CheckMove(At(0), At(3), nullptr, &cnQuiet, nullptr);
  EXPECT_EQ(cnQuiet.cn_ulFlags, (ULONG)CF_VALID);

  // The screen's side wants to hear of it too: the swapped record.
  CCollisionCategory::SetRelation(caScreen, caMover, HCF_PASS | HCF_NOTIFY);
  CPhtTestEntity *penScreen = Own(phuScreen);
  penScreen->pte_ulAnswer = HCF_NOTIFY;
  SContactNotification cnBoth;
  ae.PopAll();
  phu->CheckMove(At(0), At(3), nullptr, &cnBoth, &ae);
  ASSERT_EQ(ae.Count(), 2);
  const SContactNotification &cnSwapped = ae[1].cnqe_cn;
  EXPECT_EQ(ae[1].cnqe_ulHullThis, hndHandleFromObject(phuScreen));
  EXPECT_EQ(cnSwapped.cn_phuThis, phuScreen);
  EXPECT_EQ(cnSwapped.cn_phuOther, phu);
  EXPECT_EQ(cnSwapped.cn_ulFlags, (ULONG)(CF_SRC_NOTIFY | CF_DST_NOTIFY));
  EXPECT_NEAR(cnSwapped.cn_vNormal.x, -1.0f, 1e-5f);
  EXPECT_EQ(cnSwapped.cn_fDepth, ae[0].cnqe_cn.cn_fDepth);
}

TEST_F(MoveCheckTest, FiftyPassableHitsEndTheCheckWithAWarning) {
  const CCollisionCategory caMover("movecheck_many_mover"), caScreen("movecheck_many_screen");
  CCollisionCategory::SetRelation(caMover, caScreen, HCF_PASS);
  CPrimitiveHull *phu = Mover(1.0f);
  phu->SetCollisionType(caMover);
  for (const INDEX ctScreens : {49, 50}) {
    std::vector<CPhyTestHull *> aphu;
    for (INDEX i = 0; i < ctScreens; i++) {
      CPhyTestHull *phuScreen = Target(0.5f + 0.04f * i, 0.5f + 0.04f * i);
      phuScreen->SetCollisionType(caScreen);
      aphu.push_back(phuScreen);
    }
    // A wall past them would stop the move, were it reached.
    CPrimitiveHull *phuWall = Wall(2.8f);
    std::vector<const CPhyTestHull *> aphuTested;
    phyt_paphuRayTests = &aphuTested;
    CLogLines ll(LL_WARNING);
    SContactNotification cn;
    phu->CheckMove(At(0), At(3), nullptr, &cn, nullptr);
    phyt_paphuRayTests = nullptr;
    if (ctScreens == 50) {
      EXPECT_TRUE(ll.Has(strIterations));
      EXPECT_EQ(cn.cn_ulFlags, 0u);
    } else {
      EXPECT_FALSE(ll.Has(strIterations));
      EXPECT_EQ(cn.cn_phuOther, phuWall);
    }
    for (CPhyTestHull *phuScreen : aphu) phuScreen->DeleteSubtree();
    phuWall->DeleteSubtree();
  }
}
