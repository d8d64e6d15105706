// The hulls of a mechanism part made from its shape entries: which entries
// make hulls, where they sit, their materials and masses, and how they hang
// below the part's body or become its main hull.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Templates/PartHulls.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <vector>

namespace {

class PartHullsTest : public MechanismRigFixture {
protected:
  CMechanism pht_mch;
  CMechanismPartTemplate pht_mpt;
  CMechanismPartMassProperties pht_mpmp;
  Ptr<CMaterialAttributes> pht_pmaShape, pht_pmaPart, pht_pmaMechanism;

  void SetUp() override {
    MechanismRigFixture::SetUp();
    pht_mch.mch_penOwner = mrg_penOwner;
    pht_pmaShape = NewMaterial(500.0f);
    pht_pmaPart = NewMaterial(1000.0f);
    pht_pmaMechanism = NewMaterial(2000.0f);
    pht_mch.mch_pma = pht_pmaMechanism;
  }
  static Ptr<CMaterialAttributes> NewMaterial(FLOAT fDensity) {
    Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
    pma->ma_fBuoyancyDensity = fDensity;
    return pma;
  }
  // Shape entries: a box of (1, 1, 1) at (1, 0, 0) with its own material, a
  // virtual sphere, an entry without hull template, a unit sphere at
  // (0, 0, 2) without material; three shape masses.
  void FillShapes(void) {
    pht_mpt.mpt_astShapes.New(4);
    pht_mpt.mpt_astShapes[0].mst_phtHull = mrgNewBoxShape(Vector3f(1, 1, 1), Vector3f(1, 0, 0));
    pht_mpt.mpt_astShapes[0].mst_pmaMaterial = pht_pmaShape;
    pht_mpt.mpt_astShapes[1].mst_phtHull = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
    pht_mpt.mpt_astShapes[1].mst_bVirtual = TRUE;
    CPrimitiveHullTemplate *phtSphere = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
    phtSphere->hut_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 2));
    pht_mpt.mpt_astShapes[3].mst_phtHull = phtSphere;
    for (FLOAT f : {600.0f, 5.0f, 7.0f}) pht_mpmp.mpmp_afShapeMass.Push() = f;
  }
  // The hulls below an aspect, in attachment order.
  static std::vector<CPrimitiveHull *> Children(CAspect *pas) {
    std::vector<CPrimitiveHull *> aphu;
    for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
      aphu.insert(aphu.begin(), static_cast<CPrimitiveHull *>(pasChild));
    }
    return aphu;
  }
  static void ExpectPlacement(const QuatVect &qv, const QuatVect &qvExpected) {
    EXPECT_NEAR(qv.v.x, qvExpected.v.x, 1e-5f);
    EXPECT_NEAR(qv.v.y, qvExpected.v.y, 1e-5f);
    EXPECT_NEAR(qv.v.z, qvExpected.v.z, 1e-5f);
    EXPECT_NEAR(std::fabs(qv.q.x * qvExpected.q.x + qv.q.y * qvExpected.q.y + qv.q.z * qvExpected.q.z +
                          qv.q.w * qvExpected.q.w), 1.0f, 1e-5f);
  }
  INDEX HullsInDomain(void) { return mrg_pwo->wo_pcdCollision->cd_chuHulls.Count(); }
};

}  // namespace

TEST_F(PartHullsTest, ABodysPartHangsItsStretchedHullsBelowTheBody) {
  FillShapes();
  pht_mpt.mpt_pmaMaterial = pht_pmaPart;
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->as_penOwner = mrg_penOwner;
  const QuatVect qvPart(mthAxisAngleToQuaternion(0, 1, 0, 1.5707964f), Vector3f(0, 5, 0));
  pbo->SetAbsolutePlacement(qvPart);
  pbo->Activate();
  CMechanismPart &mp = pht_mch.mch_aptMechanismParts.Push();
  mp.mp_pboBody = pbo;

  const INDEX ctHullsBefore = HullsInDomain();
  EXPECT_EQ(phyCreatePartHulls(pht_mch, pht_mpt, mp, qvPart, nullptr, pht_mpmp, Vector3f(2, 1, 3)), 4);
  // Neither the virtual entry nor the one without a template made a hull.
  EXPECT_EQ(HullsInDomain(), ctHullsBefore + 2);
  const std::vector<CPrimitiveHull *> aphu = Children(pbo);
  ASSERT_EQ(aphu.size(), 2u);
  EXPECT_EQ(mp.mp_phuHull, nullptr);

  // The box: its offset stretched to (2, 0, 0) inside the turned part, its
  // own material and the first shape mass (600 kg in 2 x 1 x 3 m³ at 500).
  CPrimitiveHull *phuBox = aphu[0];
  ExpectPlacement(phuBox->GetAbsolutePlacement(), qvPart * QuatVect(Quaternion::Identity(), Vector3f(2, 0, 0)));
  EXPECT_NEAR(phuBox->GetAbsolutePlacement().v.z, -2.0f, 1e-5f);
  EXPECT_EQ(phuBox->hu_pdPrimitive, CPrimitiveDesc(PRT_BOX, 2, 1, 3));
  EXPECT_EQ(phuBox->GetMaterial(), pht_pmaShape.Get());
  EXPECT_FLOAT_EQ(phuBox->hu_fBuoyancyAdjustment, 0.2f);
  // The sphere: the part template's material and the fourth mass, which
  // the record does not have (0 kg).
  CPrimitiveHull *phuSphere = aphu[1];
  ExpectPlacement(phuSphere->GetAbsolutePlacement(), qvPart * QuatVect(Quaternion::Identity(), Vector3f(0, 0, 6)));
  EXPECT_EQ(phuSphere->GetMaterial(), pht_pmaPart.Get());
  EXPECT_EQ(phuSphere->hu_fBuoyancyAdjustment, 0.0f);
  for (CPrimitiveHull *phu : aphu) {
    EXPECT_EQ(phu->GetBody(), pbo);
    EXPECT_EQ(phu->hu_pmchMechanism, &pht_mch);
    EXPECT_EQ(phu->GetOwner(), mrg_penOwner);
    EXPECT_TRUE(phu->IsInitialized());
    EXPECT_TRUE(phu->as_ulFlags & ASF_ADDEDTODOMAIN);
  }
}

TEST_F(PartHullsTest, ABodilessPartGetsAMainHullBelowTheParentAndTheRestBelowIt) {
  FillShapes();
  CDynamicBody *pboParent = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pboParent->as_penOwner = mrg_penOwner;
  pboParent->Activate();
  CMechanismPart &mp = pht_mch.mch_aptMechanismParts.Push();
  const QuatVect qvPart(Quaternion::Identity(), Vector3f(0, 0, -4));

  phyCreatePartHulls(pht_mch, pht_mpt, mp, qvPart, pboParent, pht_mpmp, Vector3f(1, 1, 1));
  ASSERT_NE(mp.mp_phuHull, nullptr);
  CPrimitiveHull *phuMain = static_cast<CPrimitiveHull *>(mp.mp_phuHull);
  EXPECT_EQ(phuMain->hu_pdPrimitive.pd_prtType, PRT_BOX);
  // The main hull's place in the part is the part's aspect offset.
  EXPECT_EQ(mp.mp_qvAspectOffset, QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  EXPECT_EQ(phuMain->as_pasParent, pboParent);
  ExpectPlacement(phuMain->GetAbsolutePlacement(), QuatVect(Quaternion::Identity(), Vector3f(1, 0, -4)));
  const std::vector<CPrimitiveHull *> aphuUnderMain = Children(phuMain);
  ASSERT_EQ(aphuUnderMain.size(), 1u);
  ExpectPlacement(aphuUnderMain[0]->GetAbsolutePlacement(), QuatVect(Quaternion::Identity(), Vector3f(0, 0, -2)));
  // Both move with the parent's body; the sphere without a material of its
  // own or of its part takes the mechanism's.
  EXPECT_EQ(phuMain->GetBody(), pboParent);
  EXPECT_EQ(aphuUnderMain[0]->GetBody(), pboParent);
  EXPECT_EQ(aphuUnderMain[0]->GetMaterial(), pht_pmaMechanism.Get());
}

TEST_F(PartHullsTest, APartWithoutParentOrShapesMakesWhatItCan) {
  // No parent: the main hull is a root aspect without body.
  FillShapes();
  CMechanismPart &mp = pht_mch.mch_aptMechanismParts.Push();
  phyCreatePartHulls(pht_mch, pht_mpt, mp, QuatVect::Identity(), nullptr, pht_mpmp, Vector3f(1, 1, 1));
  ASSERT_NE(mp.mp_phuHull, nullptr);
  EXPECT_EQ(mp.mp_phuHull->as_pasParent, nullptr);
  EXPECT_EQ(mp.mp_phuHull->GetBody(), nullptr);

  // Only virtual entries and entries without template: no hull at all.
  CMechanismPartTemplate mptEmpty;
  mptEmpty.mpt_astShapes.New(2);
  mptEmpty.mpt_astShapes[0].mst_phtHull = new (mdTypeOf<CDummyHullTemplate>()) CDummyHullTemplate;
  mptEmpty.mpt_astShapes[0].mst_bVirtual = TRUE;
  CMechanismPart &mpEmpty = pht_mch.mch_aptMechanismParts.Push();
  const INDEX ctHullsBefore = HullsInDomain();
  EXPECT_EQ(phyCreatePartHulls(pht_mch, mptEmpty, mpEmpty, QuatVect::Identity(), nullptr, pht_mpmp,
                               Vector3f(1, 1, 1)), 2);
  EXPECT_EQ(HullsInDomain(), ctHullsBefore);
  EXPECT_EQ(mpEmpty.mp_phuHull, nullptr);
}
