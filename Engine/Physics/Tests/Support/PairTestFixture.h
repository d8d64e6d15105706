#pragma once
// For tests of single pair tests: primitive hulls in the current world,
// a pair test run on them in a collision context of the test's own, and the
// contacts it left.

#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include <gtest/gtest.h>
#include <cmath>

class PairTestFixture : public PrimitiveWorldFixture {
protected:
  SCollisionThreadContext m_ctc;
  SHullPair m_hp;

  void SetUp() override {
    PrimitiveWorldFixture::SetUp();
    // The dispatch's table as collision detection fills it.
    phyRegisterRoundPairTests();
  }

  // A hull of the shape at a placement (turned by q), in the domain.
  CPrimitiveHull *Hull(const CPrimitiveDesc &pd, const Vector3f &vPosition,
                       const Quaternion &q = Quaternion::Identity()) {
    return phytNewPrimitiveHull(pd, QuatVect(q, vPosition));
  }
  // Runs a test on hull A and hull B after clearing the context's results.
  INDEX Run(FPrimitivePairTest pfTest, CPrimitiveHull *phuA, CPrimitiveHull *phuB) {
    m_ctc.ctc_ahcContacts.PopAll();
    m_ctc.ctc_bTouched = FALSE;
    m_hp = SHullPair();
    m_hp.hp_phuA = phuA;
    m_hp.hp_phuB = phuB;
    return pfTest(m_ctc, m_hp);
  }
  INDEX Count(void) const { return m_ctc.ctc_ahcContacts.Count(); }
  const SHullContact &Contact(INDEX i) const { return m_ctc.ctc_ahcContacts[i]; }
};

// Shapes by their radius (and height) as the tests think of them.
inline CPrimitiveDesc phytSphere(FLOAT fRadius) { return CPrimitiveDesc(PRT_SPHERE, fRadius * 2.0f, 0, 0); }
inline CPrimitiveDesc phytBox(FLOAT fX, FLOAT fY, FLOAT fZ) { return CPrimitiveDesc(PRT_BOX, fX, fY, fZ); }
inline CPrimitiveDesc phytCapsule(FLOAT fRadius, FLOAT fHeight) {
  return CPrimitiveDesc(PRT_CAPSULE, fRadius * 2.0f, fHeight, 0);
}
inline CPrimitiveDesc phytCylinder(FLOAT fRadius, FLOAT fHeight) {
  return CPrimitiveDesc(PRT_CYLINDER, fRadius * 2.0f, fHeight, 0);
}

// A rotation by an angle (radians) about a unit axis.
inline Quaternion phytAxisRotation(const Vector3f &vAxis, FLOAT fAngle) {
  const FLOAT fS = std::sin(fAngle * 0.5f);
  return Quaternion(vAxis.x * fS, vAxis.y * fS, vAxis.z * fS, std::cos(fAngle * 0.5f));
}

#define EXPECT_VECTOR_NEAR(a, b, eps)   \
  do {                                  \
    const Vector3f _va = (a);           \
    const Vector3f _vb = (b);           \
    EXPECT_NEAR(_va.x, _vb.x, eps);     \
    EXPECT_NEAR(_va.y, _vb.y, eps);     \
    EXPECT_NEAR(_va.z, _vb.z, eps);     \
  } while (0)
