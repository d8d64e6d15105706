// The collider registry and the engine's own colliders: the first
// registration of a pair stays, a pair found only the other way round runs
// exchanged, the built-in colliders come from their service once, and
// detection registers nothing by itself.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Base/Tests/LogLines.h"
#include <vector>

namespace {

// Which recording collider ran, with the pair it was given.
struct SBuiltinTestCall {
  INDEX btc_iCollider;
  CHull *btc_phuA;
  CHull *btc_phuB;
};
std::vector<SBuiltinTestCall> _abtcCalls;

INDEX BuiltinTestFirst(SCollisionThreadContext &, SHullPair &hp) {
  _abtcCalls.push_back({1, hp.hp_phuA, hp.hp_phuB});
  return 1;
}
INDEX BuiltinTestSecond(SCollisionThreadContext &, SHullPair &hp) {
  _abtcCalls.push_back({2, hp.hp_phuA, hp.hp_phuB});
  return 1;
}

class BuiltinCollidersTest : public PhysicsSceneFixture {
protected:
  void TearDown() override {
    _abtcCalls.clear();
    ClearScene();
    // The dispatch's table as the built-in colliders leave it.
    phyRegisterRoundPairTests();
    PhysicsSceneFixture::TearDown();
  }
};

}  // namespace

TEST_F(BuiltinCollidersTest, TheFirstRegistrationOfAPairInEitherOrderStays) {
  phyClearColliders();
  CDataType *pdtTest = mdTypeOf<CPhyTestHull>();
  CDataType *pdtDummy = mdTypeOf<CDummyHull>();
  phyRegisterCollider(pdtTest, pdtDummy, &BuiltinTestFirst);
  phyRegisterCollider(pdtTest, pdtDummy, &BuiltinTestSecond);
  phyRegisterCollider(pdtDummy, pdtTest, &BuiltinTestSecond);
  EXPECT_EQ(phyGetCollider(pdtTest, pdtDummy), &BuiltinTestFirst);
  EXPECT_EQ(phyGetCollider(pdtDummy, pdtTest), nullptr);

  // A pair that reaches the registry as (dummy, test hull) runs the
  // collider of (test hull, dummy) with its hulls exchanged.
  CPhyTestHull *phuTest = NewHull(nullptr, Vector3f(0, 0, 0), 0.5f);
  CDummyHull *phuDummy = new (mdTypeOf<CDummyHull>()) CDummyHull;
  SHullPair hp;
  hp.Setup(phuDummy, phuTest);
  SCollisionThreadContext ctc;
  phyInvokeCollider(ctc, hp);
  ASSERT_EQ(_abtcCalls.size(), 1u);
  EXPECT_EQ(_abtcCalls[0].btc_iCollider, 1);
  EXPECT_EQ(_abtcCalls[0].btc_phuA, phuTest);
  EXPECT_EQ(_abtcCalls[0].btc_phuB, phuDummy);
  phuDummy->DeleteSubtree();

  // A type met first as hull B keeps the entries made before it.
  phyRegisterCollider(mdTypeOf<CWindHull>(), pdtTest, &BuiltinTestSecond);
  EXPECT_EQ(phyGetCollider(pdtTest, pdtDummy), &BuiltinTestFirst);
  EXPECT_EQ(phyGetCollider(mdTypeOf<CWindHull>(), pdtTest), &BuiltinTestSecond);
}

TEST_F(BuiltinCollidersTest, TheServiceRegistersTheSixPairsOfPrimitivesOnce) {
  phyClearColliders();
  CDataType *pdtPrimitive = mdTypeOf<CPrimitiveHull>();
  CDataType *apdtOthers[] = {pdtPrimitive,
                             mdTypeOf<CModelHull>(),
                             mdTypeOf<CFluidHull>(),
                             mdTypeOf<CForceFieldHull>(),
                             mdTypeOf<CWindHull>(),
                             mdTypeOf<CDummyHull>()};
  for (CDataType *pdt : apdtOthers) EXPECT_EQ(phyGetCollider(pdtPrimitive, pdt), nullptr);
  svcStartBuiltinColliders();
  for (CDataType *pdt : apdtOthers) EXPECT_NE(phyGetCollider(pdtPrimitive, pdt), nullptr) << pdt->GetNameText();
  // Wind and dummy hulls are met and ignored by one collider.
  EXPECT_EQ(phyGetCollider(pdtPrimitive, mdTypeOf<CWindHull>()), phyGetCollider(pdtPrimitive, mdTypeOf<CDummyHull>()));
  // No other pair of kinds meets.
  EXPECT_EQ(phyGetCollider(mdTypeOf<CModelHull>(), pdtPrimitive), nullptr);
  EXPECT_EQ(phyGetCollider(mdTypeOf<CModelHull>(), mdTypeOf<CFluidHull>()), nullptr);
  EXPECT_EQ(phyGetCollider(mdTypeOf<CDummyHull>(), mdTypeOf<CDummyHull>()), nullptr);

  // A second start registers nothing: the box pair's test set meanwhile
  // stays.
  phyRegisterPrimitivePairTest(PRT_BOX, PRT_BOX, &BuiltinTestSecond);
  svcStartBuiltinColliders();
  EXPECT_EQ(phyGetPrimitivePairTest(PRT_BOX, PRT_BOX), &BuiltinTestSecond);
  // Once the registry is cleared the next start registers again.
  phyClearColliders();
  svcStartBuiltinColliders();
  EXPECT_EQ(phyGetPrimitivePairTest(PRT_BOX, PRT_BOX), &phyCollideBoxBox);
  EXPECT_NE(phyGetCollider(pdtPrimitive, pdtPrimitive), nullptr);
}

TEST_F(BuiltinCollidersTest, DetectionWithoutTheServiceRegistersNothing) {
  phyClearColliders();
  NewPrimitive(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, 0, 0));
  NewPrimitive(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, 0.9f, 0));
  {
    CLogLines ll(LL_ERROR | LL_WARNING);
    m_pwo->wo_pcdCollision->DetectCollisions(CLD_MODE_STEP);
    EXPECT_TRUE(ll.Has("Unregistered hull type CPrimitiveHull.\n"));
  }
  EXPECT_EQ(Domain().pd_ahcContacts.Count(), 0);
  EXPECT_EQ(phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()), nullptr);
  // With the service the same pair touches.
  svcStartBuiltinColliders();
  m_pwo->wo_pcdCollision->DetectCollisions(CLD_MODE_STEP);
  EXPECT_EQ(Domain().pd_ahcContacts.Count(), 4);
  Domain().pd_ahcContacts.PopAll();
}

TEST_F(BuiltinCollidersTest, WalkingSupportsNeverMeetAndConesAndEllipsoidsMeetNothing) {
  const struct {
    CPrimitiveDesc pdA, pdB;
    BOOL bWalkingA, bWalkingB;
    BOOL bTouches;
  } atc[] = {
    {CPrimitiveDesc(PRT_BOX, 1, 1, 1), CPrimitiveDesc(PRT_BOX, 1, 1, 1), TRUE, TRUE, FALSE},
    {CPrimitiveDesc(PRT_BOX, 1, 1, 1), CPrimitiveDesc(PRT_BOX, 1, 1, 1), TRUE, FALSE, TRUE},
    {CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), CPrimitiveDesc(PRT_BOX, 1, 1, 1), TRUE, TRUE, FALSE},
    {CPrimitiveDesc(PRT_BOX, 1, 1, 1), CPrimitiveDesc(PRT_BOX, 1, 1, 1), FALSE, FALSE, TRUE},
    {CPrimitiveDesc(PRT_CONE, 1, 1, 1), CPrimitiveDesc(PRT_BOX, 1, 1, 1), FALSE, FALSE, FALSE},
    {CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), CPrimitiveDesc(PRT_ELLIPSOID, 1, 1, 1), FALSE, FALSE, FALSE},
    {CPrimitiveDesc(PRT_ELLIPSOID, 1, 1, 1), CPrimitiveDesc(PRT_CONE, 1, 1, 1), FALSE, FALSE, FALSE},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(::testing::Message() << tc.pdA.pd_prtType << " " << tc.pdB.pd_prtType << " " << tc.bWalkingA
                                      << tc.bWalkingB);
    CPrimitiveHull *phuA = phytNewPrimitiveHull(tc.pdA, Vector3f(0, 0, 0));
    CPrimitiveHull *phuB = phytNewPrimitiveHull(tc.pdB, Vector3f(0, 0.8f, 0));
    phuA->hu_bWalkingSupport = tc.bWalkingA;
    phuB->hu_bWalkingSupport = tc.bWalkingB;
    SCollisionThreadContext ctc;
    ctc.ctc_bQueryOnly = TRUE;
    SHullPair hp;
    hp.Setup(phuA, phuB);
    phyInvokeCollider(ctc, hp);
    EXPECT_EQ(ctc.ctc_bTouched, tc.bTouches);
    phuA->DeleteSubtree();
    phuB->DeleteSubtree();
  }
}
