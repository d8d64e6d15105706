// The narrow phase's common frame: the contact emitter (query-only guard,
// the filter, single-sided pairs, walking contacts, list growth), the
// dispatch of primitive pairs by kinds, the oriented-box rejection and the
// thread contexts.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cstring>
#include <vector>

namespace {

class NarrowPhaseTest : public PhysicsFixture {
protected:
  SCollisionThreadContext m_ctc;

  void TearDown() override {
    for (INDEX a = PRT_SPHERE; a <= PRT_CYLINDER; a++) {
      for (INDEX b = PRT_SPHERE; b <= PRT_CYLINDER; b++) {
        phyRegisterPrimitivePairTest((PrimitiveType)a, (PrimitiveType)b, nullptr);
      }
    }
    phyRegisterRoundPairTests();
    PhysicsFixture::TearDown();
  }
  // A primitive hull of a shape on a new body (or alone), in the domain.
  CPrimitiveHull *NewPrimitive(const CPrimitiveDesc &pd, const Vector3f &vPosition, BOOL bWithBody = TRUE) {
    CPrimitiveHull *phu = phytNewPrimitiveHull(pd, vPosition, FALSE);
    if (bWithBody) {
      CDynamicBody *pbo = NewBody(vPosition);
      phu->SetParent(pbo);
      phu->SetBody(pbo);
    }
    phu->Activate();
    return phu;
  }
  SHullPair Pair(CHull *phuA, CHull *phuB, ULONG ulFlagsA = 0, ULONG ulFlagsB = 0) {
    SHullPair hp;
    hp.hp_phuA = phuA;
    hp.hp_phuB = phuB;
    hp.hp_ulFlagsA = ulFlagsA;
    hp.hp_ulFlagsB = ulFlagsB;
    return hp;
  }
};

// Spheres as the pair tests will treat them: overlap by the centre distance,
// one contact at the middle, stopping at the first 0 from the emitter.
INDEX CollideTestSpheres(SCollisionThreadContext &ctc, SHullPair &hp) {
  const CPrimitiveHull *phuA = static_cast<const CPrimitiveHull *>(hp.hp_phuA);
  const CPrimitiveHull *phuB = static_cast<const CPrimitiveHull *>(hp.hp_phuB);
  const Vector3f vDelta = phuB->as_qvAbsPlacement.v - phuA->as_qvAbsPlacement.v;
  const FLOAT fReach = (phuA->hu_pdPrimitive.pd_fSizeX + phuB->hu_pdPrimitive.pd_fSizeX) * 0.5f;
  const FLOAT fDistance = Length(vDelta);
  if (fDistance >= fReach) return 0;
  if (!phyBeginPairContacts(ctc, hp)) return 1;
  ctc.EmitContact(hp, nullptr, nullptr, phuA->as_qvAbsPlacement.v + vDelta * 0.5f, Normalize(vDelta),
                  fReach - fDistance, 0);
  return 1;
}

// The pairs a test received, in order.
std::vector<SHullPair> _ahpReceived;
INDEX RecordPair(SCollisionThreadContext &, SHullPair &hp) {
  _ahpReceived.push_back(hp);
  return 7;
}

}  // namespace

TEST_F(NarrowPhaseTest, QueryOnlyContextFindsOverlapButStoresNothing) {
  phyRegisterPrimitivePairTest(PRT_SPHERE, PRT_SPHERE, &CollideTestSpheres);
  CPrimitiveHull *phuA = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(1.5f, 0, 0));
  SHullPair hp = Pair(phuA, phuB);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  m_ctc.ctc_bQueryOnly = TRUE;
  EXPECT_NE(phyDispatchPrimitivePair(m_ctc, hp), 0);
  EXPECT_TRUE(m_ctc.ctc_bTouched);
  EXPECT_EQ(m_ctc.ctc_ahcContacts.Count(), 0);
  EXPECT_EQ(phuA->as_ulFlags & ASF_WASTESTED, 0u);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  // Calling the emitter itself is a fault, reported once for the run.
  EXPECT_EQ(m_ctc.EmitContact(hp, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(1, 0, 0), 0.5f, 0), 0);
  EXPECT_EQ(m_ctc.EmitContact(hp, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(1, 0, 0), 0.5f, 0), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(m_ctc.ctc_ahcContacts.Count(), 0);

  // In a normal context the same test stores its contact, with the default
  // material for hulls without one, and marks both hulls.
  m_ctc.ctc_bQueryOnly = FALSE;
  m_ctc.ctc_bTouched = FALSE;
  EXPECT_NE(phyDispatchPrimitivePair(m_ctc, hp), 0);
  ASSERT_EQ(m_ctc.ctc_ahcContacts.Count(), 1);
  const SHullContact &hc = m_ctc.ctc_ahcContacts[0];
  EXPECT_EQ(hc.hc_pboA, phuA->hu_pboBody);
  EXPECT_EQ(hc.hc_pboB, phuB->hu_pboBody);
  EXPECT_EQ(hc.hc_pmaA, phyGetDefaultMaterial());
  EXPECT_EQ(hc.hc_vNormal, Vector3f(1, 0, 0));
  EXPECT_FLOAT_EQ(hc.hc_fDepth, 0.5f);
  EXPECT_EQ(hc.hc_ulFlags, (ULONG)CF_VALID);
  EXPECT_NE(phuA->as_ulFlags & ASF_WASTESTED, 0u);
  EXPECT_NE(phuB->as_ulFlags & ASF_WASTESTED, 0u);
  // Apart, nothing touches.
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 0, 0)));
  m_ctc.ctc_bTouched = FALSE;
  EXPECT_EQ(phyDispatchPrimitivePair(m_ctc, hp), 0);
  EXPECT_FALSE(m_ctc.ctc_bTouched);
}

TEST_F(NarrowPhaseTest, ContactNeitherValidNorWantedIsNotStored) {
  CPrimitiveHull *phuA = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(1, 0, 0));
  for (ULONG ulPass : {(ULONG)HCF_PASS, (ULONG)(HCF_PASS | HCF_NOTIFY)}) {
    const SHullPair hp = Pair(phuA, phuB, 0, ulPass);
    EXPECT_EQ(m_ctc.EmitContact(hp, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(1, 0, 0), 0.1f, 0), 1);
    EXPECT_EQ(m_ctc.ctc_ahcContacts.Count(), 0);
  }
}

TEST_F(NarrowPhaseTest, SingleSidedPairsDropOneBody) {
  CPrimitiveHull *phuA = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = NewPrimitive(CPrimitiveDesc(PRT_BOX, 2, 2, 2), Vector3f(1, 0, 0));
  const ULONG ulWalking = CF_SRC_WALKING | CF_DST_WALKING;
  const struct {
    ULONG ulA, ulB;
    BOOL bBodyA, bBodyB;
    ULONG ulFlags;
  } acase[] = {
    {HCF_SINGLESIDED, 0, TRUE, FALSE, CF_VALID | CF_SINGLE_SIDED | CF_SRC_WALKING},
    {0, HCF_SINGLESIDED, FALSE, TRUE, CF_VALID | CF_SINGLE_SIDED | CF_DST_WALKING},
    // Both sides single-sided: side A's rule only.
    {HCF_SINGLESIDED, HCF_SINGLESIDED, TRUE, FALSE, CF_VALID | CF_SINGLE_SIDED | CF_SRC_WALKING},
    {0, 0, TRUE, TRUE, CF_VALID | ulWalking},
  };
  for (const auto &c : acase) {
    m_ctc.ctc_ahcContacts.PopAll();
    const SHullPair hp = Pair(phuA, phuB, c.ulA, c.ulB);
    ASSERT_EQ(m_ctc.EmitContact(hp, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(1, 0, 0), 0.1f, ulWalking), 1);
    ASSERT_EQ(m_ctc.ctc_ahcContacts.Count(), 1);
    const SHullContact &hc = m_ctc.ctc_ahcContacts[0];
    EXPECT_EQ(hc.hc_pboA, c.bBodyA ? phuA->hu_pboBody : nullptr) << c.ulA << " " << c.ulB;
    EXPECT_EQ(hc.hc_pboB, c.bBodyB ? phuB->hu_pboBody : nullptr) << c.ulA << " " << c.ulB;
    EXPECT_EQ(hc.hc_phuA, phuA);
    EXPECT_EQ(hc.hc_phuB, phuB);
    EXPECT_EQ(hc.hc_ulFlags, c.ulFlags) << c.ulA << " " << c.ulB;
  }
}

TEST_F(NarrowPhaseTest, WalkingContactsAboveTheFloorNeedABodyThatSticks) {
  CPrimitiveHull *phuFoot = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 1, 0));
  CPrimitiveHull *phuSupport = NewPrimitive(CPrimitiveDesc(PRT_BOX, 2, 2, 2), Vector3f(0, 0, 0));
  CPrimitiveHull *phuLoose = NewPrimitive(CPrimitiveDesc(PRT_BOX, 2, 2, 2), Vector3f(5, 0, 0), FALSE);
  const struct {
    CHull *phuB;
    ULONG ulBodyFlags;
    FLOAT fDepth;
    INDEX ctStored;
  } acase[] = {
    {phuSupport, 0, -0.1f, 0},                   // above the floor, not sticking: dropped
    {phuSupport, ASF_STICKTOFLOOR, -0.1f, 1},    // sticking bodies keep it
    {phuSupport, 0, 0.0f, 1},                    // on the floor
    {phuLoose, 0, -0.1f, 1},                     // no body to ask
  };
  for (const auto &c : acase) {
    m_ctc.ctc_ahcContacts.PopAll();
    if (CBody *pbo = c.phuB->hu_pboBody) pbo->as_ulFlags = (pbo->as_ulFlags & ~(ULONG)ASF_STICKTOFLOOR) | c.ulBodyFlags;
    const SHullPair hp = Pair(phuFoot, c.phuB);
    EXPECT_EQ(m_ctc.EmitContact(hp, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(0, -1, 0), c.fDepth, CF_DST_WALKING),
              1);
    EXPECT_EQ(m_ctc.ctc_ahcContacts.Count(), c.ctStored) << c.fDepth << " " << c.ulBodyFlags;
  }
  // On side A the same holds for CF_SRC_WALKING.
  m_ctc.ctc_ahcContacts.PopAll();
  phuSupport->hu_pboBody->as_ulFlags &= ~(ULONG)ASF_STICKTOFLOOR;
  const SHullPair hp = Pair(phuSupport, phuFoot);
  EXPECT_EQ(m_ctc.EmitContact(hp, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(0, 1, 0), -0.1f, CF_SRC_WALKING), 1);
  EXPECT_EQ(m_ctc.ctc_ahcContacts.Count(), 0);
}

TEST_F(NarrowPhaseTest, FullContactListGrowsByItsStep) {
  CPrimitiveHull *phuA = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(1, 0, 0));
  const SHullPair hp = Pair(phuA, phuB);
  for (INDEX i = 0; i < 16; i++) m_ctc.EmitContact(hp, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(1, 0, 0), 0.1f, 0);
  EXPECT_EQ(m_ctc.ctc_ahcContacts.sa_ctCapacity, 16);
  m_ctc.EmitContact(hp, nullptr, nullptr, Vector3f(0, 0, 0), Vector3f(1, 0, 0), 0.1f, 0);
  EXPECT_EQ(m_ctc.ctc_ahcContacts.Count(), 17);
  EXPECT_EQ(m_ctc.ctc_ahcContacts.sa_ctCapacity, 32);
}

TEST_F(NarrowPhaseTest, DispatchByKindsSwapsWhereTheTableSays) {
  // Every slot names the test of the kinds it takes, with the kind of its
  // hull A first; a slot is swapped exactly when its kinds come the other
  // way round.
  for (INDEX a = 0; a < 4; a++) {
    for (INDEX b = 0; b < 4; b++) {
      const SPrimitivePairSlot *pps = phyGetPrimitivePairSlot(a, b);
      ASSERT_NE(pps, nullptr);
      const SPrimitivePairSlot *ppsMirror = phyGetPrimitivePairSlot(b, a);
      EXPECT_STREQ(pps->pps_strTest, ppsMirror->pps_strTest);
      EXPECT_EQ(pps->pps_prtTestA, pps->pps_bSwapped ? b : a);
      if (a != b) {
        EXPECT_NE(pps->pps_bSwapped, ppsMirror->pps_bSwapped);
      }
    }
  }
  EXPECT_STREQ(phyGetPrimitivePairSlot(PRT_BOX, PRT_CAPSULE)->pps_strTest, "phyCollideCapsuleBox");
  EXPECT_EQ(phyGetPrimitivePairSlot(PRT_CONE, PRT_SPHERE), nullptr);

  // A box as hull A against a capsule: the capsule-box test receives the
  // capsule as hull A, with the flag fields exchanged.
  phyRegisterPrimitivePairTest(PRT_CAPSULE, PRT_BOX, &RecordPair);
  CPrimitiveHull *phuBox = NewPrimitive(CPrimitiveDesc(PRT_BOX, 2, 2, 2), Vector3f(0, 0, 0));
  CPrimitiveHull *phuCapsule = NewPrimitive(CPrimitiveDesc(PRT_CAPSULE, 1, 3, 0), Vector3f(0, 1, 0));
  _ahpReceived.clear();
  SHullPair hp = Pair(phuBox, phuCapsule, HCF_NOTIFY, HCF_PASS);
  EXPECT_EQ(phyDispatchPrimitivePair(m_ctc, hp), 7);
  ASSERT_EQ(_ahpReceived.size(), 1u);
  EXPECT_EQ(_ahpReceived[0].hp_phuA, phuCapsule);
  EXPECT_EQ(_ahpReceived[0].hp_phuB, phuBox);
  EXPECT_EQ(_ahpReceived[0].hp_ulFlagsA, (ULONG)HCF_PASS);
  EXPECT_EQ(_ahpReceived[0].hp_ulFlagsB, (ULONG)HCF_NOTIFY);
  // In the named order it passes unchanged.
  SHullPair hpNamed = Pair(phuCapsule, phuBox);
  EXPECT_EQ(phyDispatchPrimitivePair(m_ctc, hpNamed), 7);
  ASSERT_EQ(_ahpReceived.size(), 2u);
  EXPECT_EQ(_ahpReceived[1].hp_phuA, phuCapsule);
  // Two walking supports never meet; cones and unregistered slots give 0.
  phuBox->hu_bWalkingSupport = TRUE;
  phuCapsule->hu_bWalkingSupport = TRUE;
  EXPECT_EQ(phyDispatchPrimitivePair(m_ctc, hp), 0);
  phuCapsule->hu_bWalkingSupport = FALSE;
  EXPECT_EQ(phyDispatchPrimitivePair(m_ctc, hp), 7);
  phuCapsule->SetShape(CPrimitiveDesc(PRT_CONE, 1, 3, 0));
  EXPECT_EQ(phyDispatchPrimitivePair(m_ctc, hp), 0);
  phyRegisterPrimitivePairTest(PRT_CYLINDER, PRT_BOX, nullptr);
  phuCapsule->SetShape(CPrimitiveDesc(PRT_CYLINDER, 1, 3, 0));
  EXPECT_EQ(phyDispatchPrimitivePair(m_ctc, hp), 0);
  EXPECT_EQ(_ahpReceived.size(), 3u);
}

TEST_F(NarrowPhaseTest, CollisionDetectionReachesPrimitiveTestsThroughTheHullKinds) {
  phyRegisterPrimitivePairTest(PRT_SPHERE, PRT_SPHERE, &CollideTestSpheres);
  CPrimitiveHull *phuA = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = NewPrimitive(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 1.5f, 0));
  phuA->WakeUp();
  phuB->WakeUp();
  // Hulls without owners never meet.
  CPhtTestEntity *penA = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
  CPhtTestEntity *penB = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
  phuA->as_penOwner = penA;
  phuB->as_penOwner = penB;
  m_pwo->wo_pcdCollision->DetectCollisions(CLD_MODE_STEP);
  ASSERT_EQ(Domain().pd_ahcContacts.Count(), 1);
  EXPECT_FLOAT_EQ(Domain().pd_ahcContacts[0].hc_fDepth, 0.5f);
  Domain().pd_ahcContacts.PopAll();
  phuA->as_penOwner = nullptr;
  phuB->as_penOwner = nullptr;
  penA->Delete();
  penB->Delete();
  EXPECT_NE(&phyGetCollisionThreadContext(PHY_MAX_COLLISION_THREADS - 1), &phyGetCollisionThreadContext(0));
  EXPECT_EQ(PHY_MAX_COLLISION_THREADS, 16);
}

TEST(NarrowPhase, BoxBoxTrivialRejectionAtTheBoundIsNotTrivial) {
  const Vector3f vHalf(1, 1, 1);
  const OBox3f boxA(Matrix34f::Identity(), vHalf);
  // Centres exactly twice the summed squared half sizes apart (12 = 2 * 6):
  // not trivially rejected; the separating-axis test decides.
  const OBox3f boxAtBound(Matrix34f(Matrix33f::Identity(), Vector3f(2, 2, 2)), vHalf);
  EXPECT_EQ(phyBoxBoxTrivialRejection(boxA, boxAtBound), !OBox3f::Intersects(boxA, boxAtBound));
  const OBox3f boxBeyond(Matrix34f(Matrix33f::Identity(), Vector3f(2, 2, 2.01f)), vHalf);
  EXPECT_TRUE(phyBoxBoxTrivialRejection(boxA, boxBeyond));
  const OBox3f boxOverlapping(Matrix34f(Matrix33f::Identity(), Vector3f(1, 1, 1)), vHalf);
  EXPECT_FALSE(phyBoxBoxTrivialRejection(boxA, boxOverlapping));
  // Apart along x within the bound: the separating-axis test rejects.
  const OBox3f boxApart(Matrix34f(Matrix33f::Identity(), Vector3f(3, 0, 0)), vHalf);
  EXPECT_TRUE(phyBoxBoxTrivialRejection(boxA, boxApart));
}
