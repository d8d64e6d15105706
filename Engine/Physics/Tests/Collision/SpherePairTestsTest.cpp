// The closed-form pair tests of spheres: contact point, normal, depth and
// flags of each region, and where they touch no more.

#include "Engine/Physics/Tests/Support/PairTestFixture.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <string>
#include <utility>

namespace {

class SpherePairTest : public PairTestFixture {};


const ULONG _ulRolling = CF_USE_ROLLING_FRICTION | CF_USE_ROLLING_FRICTION_TWIST;

}  // namespace

TEST_F(SpherePairTest, SphereSphere) {
  // One centre: the normal is up, the depth both radii, the point half-way
  // between the surfaces along up.
  CPrimitiveHull *phuA = Hull(phytSphere(1.0f), Vector3f(1, 2, 3));
  CPrimitiveHull *phuB = Hull(phytSphere(0.5f), Vector3f(1, 2, 3));
  EXPECT_NE(Run(&phyCollideSphereSphere, phuA, phuB), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Contact(0).hc_vNormal, Vector3f(0, 1, 0));
  EXPECT_FLOAT_EQ(Contact(0).hc_fDepth, 1.5f);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vPoint, Vector3f(1, 2.25f, 3), 1e-6f);
  EXPECT_EQ(Contact(0).hc_ulFlags & ~(ULONG)CF_VALID, 0u);
  EXPECT_TRUE(phuA->as_ulFlags & ASF_WASTESTED);
  EXPECT_TRUE(phuB->as_ulFlags & ASF_WASTESTED);

  // Just touching: depth 0 on the touching point; a hair further, nothing.
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(2.5f, 2, 3)));
  EXPECT_NE(Run(&phyCollideSphereSphere, phuA, phuB), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_FLOAT_EQ(Contact(0).hc_fDepth, 0.0f);
  EXPECT_EQ(Contact(0).hc_vNormal, Vector3f(1, 0, 0));
  EXPECT_VECTOR_NEAR(Contact(0).hc_vPoint, Vector3f(2, 2, 3), 1e-6f);
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(2.51f, 2, 3)));
  EXPECT_EQ(Run(&phyCollideSphereSphere, phuA, phuB), 0);
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(m_ctc.ctc_bTouched);

  // Rolling friction when either sphere asks, with its twist.
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 3, 3)));
  phuB->hu_bUseRollingFriction = TRUE;
  Run(&phyCollideSphereSphere, phuA, phuB);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Contact(0).hc_ulFlags & _ulRolling, _ulRolling);
  EXPECT_FLOAT_EQ(Contact(0).hc_fDepth, 0.5f);
}

TEST_F(SpherePairTest, QueryOnlyContextTouchesAndEmitsNothing) {
  CPrimitiveHull *phuA = Hull(phytSphere(1.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytBox(2, 2, 2), Vector3f(1.5f, 0, 0));
  m_ctc.ctc_bQueryOnly = TRUE;
  EXPECT_NE(Run(&phyCollideSphereBox, phuA, phuB), 0);
  EXPECT_TRUE(m_ctc.ctc_bTouched);
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(phuA->as_ulFlags & ASF_WASTESTED);
}

TEST_F(SpherePairTest, SphereBoxRegions) {
  struct SCase {
    const char *strName;
    Vector3f vSphere;
    FLOAT fRadius;
    Vector3f vBoxSize;
    Vector3f vNormal, vPoint;
    FLOAT fDepth;
  };
  const SCase acCases[] = {
    // Outside: from the nearest box point.
    {"outside", Vector3f(1.5f, 0, 0), 1.0f, Vector3f(2, 2, 2), Vector3f(-1, 0, 0), Vector3f(1, 0, 0), 0.5f},
    // Centre inside, no face within the radius: out through the nearest
    // face, normal that face's normal negated, depth r + its distance.
    {"inside", Vector3f(1, 0.5f, -0.5f), 0.5f, Vector3f(10, 4, 6), Vector3f(0, -1, 0), Vector3f(1, 2, -0.5f), 2.0f},
    // Every face equally far: the first axis and its negative face.
    {"tie", Vector3f(0, 0, 0), 0.5f, Vector3f(4, 4, 4), Vector3f(1, 0, 0), Vector3f(-2, 0, 0), 2.5f},
    // Centre inside, one face within the radius.
    {"one face near", Vector3f(0, -0.75f, 0), 0.5f, Vector3f(4, 2, 4), Vector3f(0, 1, 0), Vector3f(0, -1, 0), 0.75f},
    // A slab thinner than the sphere: both faces within the radius, out
    // through the nearer.
    {"thin slab", Vector3f(0, 0.05f, 0), 0.5f, Vector3f(4, 0.4f, 4), Vector3f(0, -1, 0), Vector3f(0, 0.2f, 0), 0.65f},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.strName);
    CPrimitiveHull *phuA = Hull(phytSphere(c.fRadius), c.vSphere);
    CPrimitiveHull *phuB = Hull(phytBox(c.vBoxSize.x, c.vBoxSize.y, c.vBoxSize.z), Vector3f(0, 0, 0));
    EXPECT_NE(Run(&phyCollideSphereBox, phuA, phuB), 0);
    ASSERT_EQ(Count(), 1);
    EXPECT_VECTOR_NEAR(Contact(0).hc_vNormal, c.vNormal, 1e-6f);
    EXPECT_VECTOR_NEAR(Contact(0).hc_vPoint, c.vPoint, 1e-6f);
    EXPECT_NEAR(Contact(0).hc_fDepth, c.fDepth, 1e-6f);
  }
  // Turned boxes work in their frame: a box turned 90 degrees about z has
  // its y face where x was.
  CPrimitiveHull *phuA = Hull(phytSphere(1.0f), Vector3f(2.25f, 0, 0));
  CPrimitiveHull *phuB = Hull(phytBox(10, 3, 10), Vector3f(0, 0, 0), phytAxisRotation(Vector3f(0, 0, 1), 1.5707964f));
  Run(&phyCollideSphereBox, phuA, phuB);
  ASSERT_EQ(Count(), 1);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vNormal, Vector3f(-1, 0, 0), 1e-5f);
  EXPECT_NEAR(Contact(0).hc_fDepth, 0.25f, 1e-5f);
  // Apart.
  phuA->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(2.51f + 1.0f, 0, 0)));
  EXPECT_EQ(Run(&phyCollideSphereBox, phuA, phuB), 0);
  // Rolling friction follows the sphere only.
  phuA->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(2.25f, 0, 0)));
  phuB->hu_bUseRollingFriction = TRUE;
  Run(&phyCollideSphereBox, phuA, phuB);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Contact(0).hc_ulFlags & _ulRolling, 0u);
  phuA->hu_bUseRollingFriction = TRUE;
  Run(&phyCollideSphereBox, phuA, phuB);
  EXPECT_EQ(Contact(0).hc_ulFlags & _ulRolling, _ulRolling);
}

TEST_F(SpherePairTest, SphereUnderAWalkingSupportBox) {
  // The box stands on the sphere: normal up, the sphere's top, depth the
  // top's height above the box centre.
  CPrimitiveHull *phuA = Hull(phytSphere(1.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytBox(4, 1, 4), Vector3f(0.5f, 1.2f, 0));
  phuB->hu_bWalkingSupport = TRUE;
  EXPECT_NE(Run(&phyCollideSphereBox, phuA, phuB), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Contact(0).hc_vNormal, Vector3f(0, 1, 0));
  EXPECT_VECTOR_NEAR(Contact(0).hc_vPoint, Vector3f(0, 1, 0), 1e-6f);
  EXPECT_NEAR(Contact(0).hc_fDepth, -0.2f, 1e-6f);
  EXPECT_TRUE(Contact(0).hc_ulFlags & CF_DST_WALKING);
  // A sphere above the box: its top lies farther than the half height from
  // the box's centre, so nothing.
  phuA->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 2.4f, 0)));
  EXPECT_EQ(Run(&phyCollideSphereBox, phuA, phuB), 0);
  EXPECT_EQ(Count(), 0);
  // Beside the footprint: the point rises on the sphere above the nearest
  // box point.
  phuA->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3.0f, 0.5f, 0)));
  EXPECT_NE(Run(&phyCollideSphereBox, phuA, phuB), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_NEAR(Contact(0).hc_vPoint.x, 2.5f, 1e-6f);
  EXPECT_NEAR(Contact(0).hc_vPoint.y, 0.5f + std::sqrt(0.75f), 1e-6f);
  EXPECT_NEAR(Contact(0).hc_fDepth, 0.5f + std::sqrt(0.75f) - 1.2f, 1e-6f);
}

TEST_F(SpherePairTest, CapsuleSphere) {
  // A sphere centre on the core segment: the capsule's axis, towards the
  // sphere's side of the centre.
  const Quaternion qLying = phytAxisRotation(Vector3f(0, 0, 1), -1.5707964f);   // axis along +x
  CPrimitiveHull *phuA = Hull(phytCapsule(0.5f, 4.0f), Vector3f(0, 0, 0), qLying);
  CPrimitiveHull *phuB = Hull(phytSphere(0.25f), Vector3f(0.5f, 0, 0));
  EXPECT_NE(Run(&phyCollideCapsuleSphere, phuA, phuB), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vNormal, Vector3f(1, 0, 0), 1e-6f);
  EXPECT_FLOAT_EQ(Contact(0).hc_fDepth, 0.75f);
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-0.5f, 0, 0)));
  Run(&phyCollideCapsuleSphere, phuA, phuB);
  ASSERT_EQ(Count(), 1);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vNormal, Vector3f(-1, 0, 0), 1e-6f);

  // On the axis line beyond the segment's end: as two spheres.
  CPrimitiveHull *phuUp = Hull(phytCapsule(0.5f, 4.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuEnd = Hull(phytSphere(0.5f), Vector3f(0, 1.5f, 0));
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 2.2f, 0)));
  phuB->SetShape(phytSphere(0.5f));
  Run(&phyCollideCapsuleSphere, phuUp, phuB);
  ASSERT_EQ(Count(), 1);
  const SHullContact hcCapsule = Contact(0);
  Run(&phyCollideSphereSphere, phuEnd, phuB);
  ASSERT_EQ(Count(), 1);
  EXPECT_VECTOR_NEAR(hcCapsule.hc_vPoint, Contact(0).hc_vPoint, 1e-6f);
  EXPECT_VECTOR_NEAR(hcCapsule.hc_vNormal, Contact(0).hc_vNormal, 1e-6f);
  EXPECT_NEAR(hcCapsule.hc_fDepth, Contact(0).hc_fDepth, 1e-6f);
  // Beside the side, out of reach.
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1.01f, 0.3f, 0)));
  EXPECT_EQ(Run(&phyCollideCapsuleSphere, phuUp, phuB), 0);
}

TEST_F(SpherePairTest, CylinderSphereRegions) {
  struct SCase {
    const char *strName;
    Vector3f vSphere;
    Vector3f vNormal, vPoint;
    FLOAT fDepth;
  };
  const FLOAT fRim = 1.0f / std::sqrt(2.0f);
  // A cylinder of radius 1 and height 2 at the origin, a sphere of radius 0.5.
  const SCase acCases[] = {
    {"side", Vector3f(1.25f, 0.3f, 0), Vector3f(1, 0, 0), Vector3f(1, 0.3f, 0), 0.25f},
    {"top cap", Vector3f(0.3f, 1.25f, 0.2f), Vector3f(0, 1, 0), Vector3f(0.3f, 1, 0.2f), 0.25f},
    {"bottom cap", Vector3f(0.3f, -1.25f, 0.2f), Vector3f(0, -1, 0), Vector3f(0.3f, -1, 0.2f), 0.25f},
    {"at the cap's height", Vector3f(0.5f, 1.0f, 0), Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0), 0.5f},
    {"top rim", Vector3f(1.2f, 1.2f, 0), Vector3f(fRim, fRim, 0), Vector3f(1, 1, 0), 0.5f - 0.2f * std::sqrt(2.0f)},
    {"bottom rim", Vector3f(1.2f, -1.2f, 0), Vector3f(fRim, -fRim, 0), Vector3f(1, -1, 0),
     0.5f - 0.2f * std::sqrt(2.0f)},
  };
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytSphere(0.5f), Vector3f(0, 0, 0));
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.strName);
    phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), c.vSphere));
    EXPECT_NE(Run(&phyCollideCylinderSphere, phuA, phuB), 0);
    ASSERT_EQ(Count(), 1);
    EXPECT_VECTOR_NEAR(Contact(0).hc_vNormal, c.vNormal, 1e-5f);
    EXPECT_VECTOR_NEAR(Contact(0).hc_vPoint, c.vPoint, 1e-5f);
    EXPECT_NEAR(Contact(0).hc_fDepth, c.fDepth, 1e-5f);
  }
  // Out of reach above the cap, beyond the rim and beside the side.
  for (const Vector3f &v : {Vector3f(0, 1.5f, 0), Vector3f(1.4f, 1.4f, 0), Vector3f(0, 0, 1.51f)}) {
    phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    EXPECT_EQ(Run(&phyCollideCylinderSphere, phuA, phuB), 0);
    EXPECT_EQ(Count(), 0);
  }
}

TEST_F(SpherePairTest, CylinderSphereRollingFrictionByRegion) {
  // Which hull's switch counts: either for the side, the sphere's for the
  // caps and the rim above, the cylinder's for the rim below.
  struct SCase {
    const char *strName;
    Vector3f vSphere;
    BOOL bCylinderRolls, bSphereRolls;
    BOOL bRolling;
  };
  const SCase acCases[] = {
    {"rim above, sphere", Vector3f(1.2f, 1.2f, 0), FALSE, TRUE, TRUE},
    {"rim above, cylinder", Vector3f(1.2f, 1.2f, 0), TRUE, FALSE, FALSE},
    {"rim below, sphere", Vector3f(1.2f, -1.2f, 0), FALSE, TRUE, FALSE},
    {"rim below, cylinder", Vector3f(1.2f, -1.2f, 0), TRUE, FALSE, TRUE},
    {"cap, cylinder", Vector3f(0, -1.2f, 0), TRUE, FALSE, FALSE},
    {"cap, sphere", Vector3f(0, -1.2f, 0), FALSE, TRUE, TRUE},
    {"side, cylinder", Vector3f(1.2f, 0, 0), TRUE, FALSE, TRUE},
    {"side, sphere", Vector3f(1.2f, 0, 0), FALSE, TRUE, TRUE},
  };
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytSphere(0.5f), Vector3f(0, 0, 0));
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.strName);
    phuA->hu_bUseRollingFriction = c.bCylinderRolls;
    phuB->hu_bUseRollingFriction = c.bSphereRolls;
    phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), c.vSphere));
    Run(&phyCollideCylinderSphere, phuA, phuB);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Contact(0).hc_ulFlags & _ulRolling, c.bRolling ? _ulRolling : 0u);
  }
}

TEST_F(SpherePairTest, DispatchSwapsTheSphereToTheNamedSide) {
  phyRegisterRoundPairTests();
  // A box as hull A against a sphere: the sphere-box test takes the sphere
  // as hull A, and the normal points from the sphere towards the box.
  CPrimitiveHull *phuBox = Hull(phytBox(2, 2, 2), Vector3f(0, 0, 0));
  CPrimitiveHull *phuSphere = Hull(phytSphere(1.0f), Vector3f(0, 1.5f, 0));
  m_hp = SHullPair();
  m_hp.hp_phuA = phuBox;
  m_hp.hp_phuB = phuSphere;
  EXPECT_NE(phyDispatchPrimitivePair(m_ctc, m_hp), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Contact(0).hc_phuA, phuSphere);
  EXPECT_EQ(Contact(0).hc_vNormal, Vector3f(0, -1, 0));
  // Every sphere, capsule and cylinder pair has its test.
  for (INDEX a : {PRT_SPHERE, PRT_CAPSULE, PRT_CYLINDER}) {
    for (INDEX b : {PRT_SPHERE, PRT_CAPSULE, PRT_CYLINDER}) {
      const SPrimitivePairSlot *pps = phyGetPrimitivePairSlot(a, b);
      const INDEX iA = pps->pps_bSwapped ? b : a, iB = pps->pps_bSwapped ? a : b;
      EXPECT_NE(phyGetPrimitivePairTest((PrimitiveType)iA, (PrimitiveType)iB), nullptr) << a << " " << b;
    }
  }
  EXPECT_NE(phyGetPrimitivePairTest(PRT_SPHERE, PRT_BOX), nullptr);
}

TEST_F(SpherePairTest, EveryPairTestRunsInOnePrimPrimScope) {
  // The sphere tests open "prim-prim" themselves, the others get it from
  // the dispatch: one scope per test either way, "Not trivial" inside.
  phyRegisterRoundPairTests();
  prfRequestProfiling(TRUE);
  prfUpdateProfilingSwitch();
  // Nodes live as long as the process: a node of its own for each run.
  static INDEX iRun = 0;
  const std::string strBase = "Test.PrimPrimScope." + std::to_string(iRun++);
  CProfileTimer *pptBase = prfGetChildNode(prfGetRootNode(), IDENT(strBase.c_str()));
  prfSetCurrentNode(pptBase);
  CPrimitiveHull *phuSphereA = Hull(phytSphere(1.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuSphereB = Hull(phytSphere(1.0f), Vector3f(0, 1, 0));
  CPrimitiveHull *phuCapsuleA = Hull(phytCapsule(0.5f, 2.0f), Vector3f(5, 0, 0));
  CPrimitiveHull *phuCapsuleB = Hull(phytCapsule(0.5f, 2.0f), Vector3f(5.5f, 0, 0));
  for (const auto &ahu : {std::make_pair(phuSphereA, phuSphereB), std::make_pair(phuCapsuleA, phuCapsuleB)}) {
    m_hp = SHullPair();
    m_hp.hp_phuA = ahu.first;
    m_hp.hp_phuB = ahu.second;
    EXPECT_NE(phyDispatchPrimitivePair(m_ctc, m_hp), 0);
  }
  prfRequestProfiling(FALSE);
  prfUpdateProfilingSwitch();
  prfSetCurrentNode(nullptr);
  CProfileTimer *pptPrimPrim = pptBase->FindChild(IDENT("prim-prim"));
  ASSERT_NE(pptPrimPrim, nullptr);
  EXPECT_EQ(pptPrimPrim->pt_ctSamples, 2);
  EXPECT_EQ(pptPrimPrim->FindChild(IDENT("prim-prim")), nullptr);
  CProfileTimer *pptNotTrivial = pptPrimPrim->FindChild(IDENT("Not trivial"));
  ASSERT_NE(pptNotTrivial, nullptr);
  EXPECT_EQ(pptNotTrivial->pt_ctSamples, 2);
  EXPECT_EQ(Count(), 2);
}
