#pragma once
// For tests of the joint kinds' rows: two awake dynamic bodies at solver
// indices 0 (the source) and 1 (the destination), a joint made by its
// template and attached to them, and an equation block sized by the joint
// into which it writes one substep of 0.01 s at the bodies' placements.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/JointPointer.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Base/Math/Algebra/Rotation.h"

constexpr FLOAT JKF_STEP = 0.01f;
constexpr FLOAT JKF_DEGREE = 3.1415927f / 180.0f;


class JointKindFixture : public PhysicsFixture {
protected:
  SSolverEquations m_se;
  CDynamicBody *m_pboSrc = nullptr;
  CDynamicBody *m_pboDst = nullptr;

  void SetUp() override {
    PhysicsFixture::SetUp();
    m_pboSrc = NewBody(Vector3f(0, 0, 0));
    m_pboDst = NewBody(Vector3f(0, 0, 0));
    m_pboSrc->bo_iIslandIndex = 0;
    m_pboDst->bo_iIslandIndex = 1;
    m_se.SetupBodies(2);
  }
  // The template's joint attached with its frame at the origin (without a
  // destination when bDst is off).
  template<class T> JointPtr<T> Make(const CJointTemplate &jt, BOOL bDst = TRUE,
                                     const QuatVect &qvFrame = QuatVect::Identity()) {
    JointPtr<T> pjo(static_cast<T *>(jt.CreateJoint()));
    pjo->Attach(nullptr, m_pboSrc, bDst ? m_pboDst : nullptr, qvFrame);
    return pjo;
  }
  // One substep's rows with the bodies at these placements; the rows
  // written.
  INDEX Setup(CJoint &jo, const QuatVect &qvSrc, const QuatVect &qvDst = QuatVect::Identity()) {
    m_se.SetupRows(jo.GetMaxEquations());
    m_se.ResetRows();
    m_se.se_fStepTime = JKF_STEP;
    m_se.SetBodyState(0, qvSrc);
    m_se.SetBodyState(1, qvDst);
    jo.SetupEquations(m_se);
    return m_se.se_ctRows;
  }
  // Part of a row of the source's (destination's) Jacobian: column 0 the
  // linear, 3 the angular part.
  Vector3f JSrc(INDEX iRow, INDEX iColumn) const {
    const FLOAT *pf = &m_se.se_mJacobianSrc[(size_t)iRow * PHY_ROW_STRIDE + iColumn];
    return Vector3f(pf[0], pf[1], pf[2]);
  }
  Vector3f JDst(INDEX iRow, INDEX iColumn) const {
    const FLOAT *pf = &m_se.se_mJacobianDst[(size_t)iRow * PHY_ROW_STRIDE + iColumn];
    return Vector3f(pf[0], pf[1], pf[2]);
  }
  Vector3f Bias3(INDEX iRow) const {
    return Vector3f(m_se.se_afBias[iRow], m_se.se_afBias[iRow + 1], m_se.se_afBias[iRow + 2]);
  }
  static QuatVect Turned(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fAngle, const Vector3f &v = Vector3f(0, 0, 0)) {
    return QuatVect(mthAxisAngleToQuaternion(fX, fY, fZ, fAngle), v);
  }
  static BOOL IsAwake(const CBody *pbo) { return (pbo->as_ulFlags & ASF_ACTIVE) != 0; }
};

#define EXPECT_VEC_NEAR(a, b, eps)  \
  do {                              \
    const Vector3f va_ = (a);       \
    const Vector3f vb_ = (b);       \
    EXPECT_NEAR(va_.x, vb_.x, eps); \
    EXPECT_NEAR(va_.y, vb_.y, eps); \
    EXPECT_NEAR(va_.z, vb_.z, eps); \
  } while (0)
