// A jointed mechanism in a test world: three parts built from a ".mch"
// holder, joined by the test joint kind, fall onto a floor of mesh
// triangles, come to rest still joined, and then block a line of sight
// until one of its entities moves.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Tests/Support/LosTestEntity.h"
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class MechanismFallStepTest : public MechanismRigFixture {
protected:
  std::vector<CHull *> mfs_aphuStatic;
  std::vector<CBaseEntity *> mfs_apen;

  void SetUp() override {
    MechanismRigFixture::SetUp();
    // The test joint kind and the line-of-sight entities.
    phytDeclareTypes();
    phyRegisterPairHandlers();
  }
  void TearDown() override {
    for (CHull *phu : mfs_aphuStatic) phu->DeleteSubtree();
    mfs_aphuStatic.clear();
    for (CBaseEntity *pen : mfs_apen) pen->Delete();
    mfs_apen.clear();
    MechanismRigFixture::TearDown();
    phyClearColliders();
  }
  template<class T> T *NewEntity(void) {
    T *pen = new (mdTypeOf<T>()) T;
    mfs_apen.push_back(pen);
    return pen;
  }
  // A static hull of the test's own, deleted before the rig goes.
  template<class T> T *Keep(T *phu) {
    mfs_aphuStatic.push_back(phu);
    return phu;
  }
  static FLOAT JointGap(const CJoint *pjo) {
    const CTestPointJoint &jo = *static_cast<const CTestPointJoint *>(pjo);
    const Vector3f vOnSrc = jo.jo_pboSrc->GetAbsolutePlacement().TransformPoint(jo.jo_qvPosInSrc.v);
    const Vector3f vOnDst = jo.jo_pboDst->GetAbsolutePlacement().TransformPoint(jo.jo_qvPosInDst.v);
    return Length(vOnSrc - vOnDst);
  }
};

// A joint template of the test kind with its frame at a point of its part.
CJointTemplate *NewPointJoint(const Vector3f &vInPart) {
  CTestPointJointTemplate *pjt = new (mdTypeOf<CTestPointJointTemplate>()) CTestPointJointTemplate;
  pjt->jt_qvRelPlacement = QuatVect(Quaternion::Identity(), vInPart);
  return pjt;
}

}  // namespace

TEST_F(MechanismFallStepTest, AJointedMechanismFallsOntoAMeshRestsJoinedAndBlocksALineOfSight) {
  // Three flat boxes in a row, 0.1 apart; the side parts hang from the hub
  // by joints in the middle of the gaps, and the table keeps the hub's pairs
  // (bits 0 and 1) from colliding where the boxes meet as they turn.
  const std::vector<SMrgPart> aparts = {
    {"Hub", -1, Vector3f(0, 0, 0), Vector3f(0.9f, 0.5f, 1.0f), MRB_DYNAMIC},
    {"Left", 0, Vector3f(-1, 0, 0), Vector3f(0.9f, 0.5f, 1.0f), MRB_DYNAMIC},
    {"Right", 0, Vector3f(1, 0, 0), Vector3f(0.9f, 0.5f, 1.0f), MRB_DYNAMIC},
  };
  CMechanismTemplate *pmt = mrgNewTemplate(MRG_TEMPLATE, aparts);
  pmt->mt_mptRoot.mpt_aptChildren[0].mpt_pjtJoint = NewPointJoint(Vector3f(0.5f, 0, 0));
  pmt->mt_mptRoot.mpt_aptChildren[1].mpt_pjtJoint = NewPointJoint(Vector3f(-0.5f, 0, 0));
  pmt->mt_aubIntercollisionTable.Push() = 0x03;
  std::string strError;
  Ptr<CModelConfiguration> pmc = mrgModelThroughFile(pmt, aparts, strError);
  ASSERT_NE(pmc.Get(), nullptr) << strError;

  // A floor of mesh triangles, as a model hull.
  CModelHull *phuFloor = Keep(new (mdTypeOf<CModelHull>()) CModelHull);
  phuFloor->SetModelConfiguration(phytNewMeshConfiguration(phytNewFloorMesh(4, 10.0f)));
  phuFloor->SetCollisionType(CCollisionCategory("solid"));
  phuFloor->SetAbsolutePlacement(QuatVect::Identity());
  phuFloor->Activate();
  phuFloor->as_penOwner = NewEntity<CBaseEntity>();

  // Dropped from 3 m, tilted so that one side lands first.
  CMechanism &mch = NewMechanism();
  mch.CreateFromModel(IDENT(MRG_TEMPLATE),
                      NewRenderable(pmc, QuatVect(mthAxisAngleToQuaternion(0, 0, 1, 0.15f), Vector3f(0, 3, 0))));
  ASSERT_EQ(mch.GetPartCount(), 3);
  ASSERT_EQ(mch.mch_aubIntercollisionTable.Count(), 1);
  const CJoint *apjo[2] = {mch.mch_aptMechanismParts[1].mp_pjoJoint, mch.mch_aptMechanismParts[2].mp_pjoJoint};
  ASSERT_NE(apjo[0], nullptr);
  ASSERT_NE(apjo[1], nullptr);
  EXPECT_EQ(mch.mch_aptMechanismParts[0].mp_pjoJoint, nullptr);

  DOUBLE dTime = 100.0;
  FLOAT fLowest = 1e9f, fWorstGap = 0.0f;
  for (INDEX iStep = 1; iStep <= 300; iStep++) {
    dTime += 0.01;
    SetTime(dTime, 0.01f);
    mrg_pwo->wo_ppdPhysics->Step();
    for (INDEX i = 0; i < 3; i++) fLowest = std::min(fLowest, mch.mch_aptMechanismParts[i].GetPlacement().v.y);
    for (const CJoint *pjo : apjo) fWorstGap = std::max(fWorstGap, JointGap(pjo));
  }
  // At rest on the floor, flat, the parts still side by side; the joints
  // gave a little only as they landed.
  EXPECT_LT(fWorstGap, 0.05f);
  for (const CJoint *pjo : apjo) EXPECT_LT(JointGap(pjo), 0.005f);
  EXPECT_GT(fLowest, 0.25f - 0.08f);
  for (INDEX i = 0; i < 3; i++) {
    SCOPED_TRACE(aparts[i].mp_strName);
    const CMechanismPart &mp = mch.mch_aptMechanismParts[i];
    EXPECT_NEAR(mp.GetPlacement().v.y, 0.25f, 0.03f);
    EXPECT_LT(Length(mp.mp_pboBody->GetLinearVelocity()), 0.05f);
  }
  const Vector3f vHub = mch.mch_aptMechanismParts[0].GetPlacement().v;
  for (INDEX i = 1; i < 3; i++) {
    EXPECT_NEAR(Length(mch.mch_aptMechanismParts[i].GetPlacement().v - vHub), 1.0f, 0.03f);
  }

  // Two entities on either side of the hub, level with it.
  CLosTestEntity *penA = NewEntity<CLosTestEntity>();
  CLosTestEntity *penB = NewEntity<CLosTestEntity>();
  penA->lte_vAt = vHub + Vector3f(0, 0, -5);
  penB->lte_vAt = vHub + Vector3f(0, 0, 5);
  CPrimitiveHull *phuA = Keep(phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 0.6f, 0, 0), penA->lte_vAt));
  CPrimitiveHull *phuB = Keep(phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 0.6f, 0, 0), penB->lte_vAt));
  phuA->as_penOwner = penA;
  phuB->as_penOwner = penB;
  CLOSRequest lrq;
  lrq.lrq_henToNotify = penA;
  lrq.TestEntities(penA, penB, LRP_LOOK, IDENT(), IDENT());
  EXPECT_FALSE(lrq.lrq_bIsEntitySeen);
  ASSERT_NE(lrq.lrq_phlHitHull.Get(), nullptr);
  EXPECT_EQ(lrq.lrq_phlHitHull->hu_pmchMechanism, &mch);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), mrg_penOwner);
  EXPECT_NEAR(lrq.lrq_fHitDistance, 4.5f, 0.05f);
  // B climbs 4 m: the line passes above the mechanism.
  penB->lte_vAt = vHub + Vector3f(0, 4, 5);
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), penB->lte_vAt));
  lrq.TestEntities(penA, penB, LRP_LOOK, IDENT(), IDENT());
  EXPECT_TRUE(lrq.lrq_bIsEntitySeen);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penB);
  const std::vector<std::string> astrExpected = {"blocked 0", "clear 1"};
  EXPECT_EQ(penA->lte_astrTold, astrExpected);
}
