// The rows of a contact joint: a non-penetration row that pushes the bodies
// apart (and makes them bounce), two friction rows bounded by the normal
// row's force, and, when the contact asks, two rolling-friction rows and a
// twist row.

#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>
#include <cstring>

// Penetration left uncorrected, the share of the rest corrected per second
// and step, and the fastest push-out (units per second).
static constexpr FLOAT PUSH_OUT_SLOP = 0.015f;
static constexpr FLOAT PUSH_OUT_GAIN = 0.2f;
static constexpr FLOAT MAX_PUSH_OUT_SPEED = 1.0f;
// A single-sided contact pushes out softer and weaker.
static constexpr FLOAT SINGLE_SIDED_RELAXATION = 0.01f;
static constexpr FLOAT SINGLE_SIDED_PUSH_OUT = 0.4f;
// Bodies bounce only when approaching faster than 1.1 substeps of falling
// under a gravity of 30.
static constexpr FLOAT BOUNCE_GRAVITY = 30.0f;
static constexpr FLOAT BOUNCE_STEPS = 1.1f;
static constexpr FLOAT FRICTION_RELAXATION = 1e-4f;
static constexpr FLOAT MIN_FRICTION = 1e-6f;
static constexpr FLOAT MIN_SLIDING_SQ = 1e-8f;
static constexpr FLOAT TWO_PI = 6.2831853f;
// A walker whose velocity points down more steeply than this is falling.
static constexpr FLOAT WALKING_FALL_DIRECTION = -0.1f;

// The turn of a random friction direction, in [0, 1): drawn from the
// contact's own point, normal, depth and the source's velocity rather than
// from the shared generator, which islands solved on several threads at
// once would draw from in an order of their scheduling. The same contact in
// the same state turns the same way on every run.
static FLOAT ContactTurn(const Vector3f &vPoint, const Vector3f &vNormal, FLOAT fDepth, const Vector3f &vVelocity) {
  const FLOAT af[] = {vPoint.x, vPoint.y, vPoint.z, vNormal.x, vNormal.y, vNormal.z, fDepth,
                      vVelocity.x, vVelocity.y, vVelocity.z};
  ULONG ulHash = 2166136261u;
  for (FLOAT f : af) {
    ULONG ul;
    std::memcpy(&ul, &f, sizeof(ul));
    ulHash = (ulHash ^ ul) * 16777619u;
    ulHash ^= ulHash >> 15;
  }
  SRandomState rs = {ulHash * 1220703125u, ulHash ^ 0x12345678u};
  return (FLOAT)(mthRandomStepOf(rs) >> 8) * (1.0f / 16777216.0f);
}

// -1, +1, or the zero itself (with its sign).
static inline FLOAT SignOf(FLOAT f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : f); }

INDEX CContactJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_CONTACT).jk_ctMaxRows; }
INDEX CContactJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_CONTACT).jk_ctBilateralRows; }

// A body's linear and angular velocity in the island (zero without a body).
static void BodyVelocity(const SSolverEquations &se, const CBody *pbo, Vector3f &v, Vector3f &w) {
  v = w = Vector3f(0, 0, 0);
  if (pbo == nullptr) return;
  const INDEX o = pbo->bo_iIslandIndex * PHY_BODY_VELOCITY_STRIDE;
  v = SSolverEquations::GetBodyVector(se.se_afBodyVelocities, o);
  w = SSolverEquations::GetBodyVector(se.se_afBodyVelocities, o + 3);
}

// Writes one side of a row: the linear and the angular part.
static void SetRowSide(SSolverEquations &se, std::vector<FLOAT> &aMatrix, INDEX iRow, const Vector3f &vLinear,
                       const Vector3f &vAngular) {
  se.SetRowVector(aMatrix, iRow, 0, vLinear);
  se.SetRowVector(aMatrix, iRow, 3, vAngular);
}

void CContactJoint::SetupEquations(SSolverEquations &se) {
  const CBody *pboSrc = jo_pboSrc;
  const CBody *pboDst = jo_pboDst;
  if (pboSrc == nullptr) return;
  const INDEX iQ = se.se_ctRows;
  const FLOAT fT = se.se_fStepTime;
  Vector3f n = jo_vNormal;
  FLOAT fDepth = jo_fDepth;
  const BOOL bWalking = (jo_ulFlags & CF_SRC_WALKING) != 0;
  FLOAT fGain = PUSH_OUT_GAIN;
  if (bWalking) {
    // A walker that is not falling, on ground it can climb, is pushed
    // straight up; alone in its island it corrects at once.
    Vector3f vVel, wIgnored;
    BodyVelocity(se, pboSrc, vVel, wIgnored);
    const FLOAT fSpeed = Length(vVel);
    const Vector3f vDir = fSpeed > 0.0f ? vVel / fSpeed : Vector3f(0, 0, 0);
    const FLOAT fClimb = phyClimbSlopeCos(jo_pmaDst);
    if (vDir.y > WALKING_FALL_DIRECTION && -n.y > fClimb) {
      n = Vector3f(0, -1, 0);
      if (se.se_ctBodyStates == 1) fGain = 1.0f;
    }
    if (fDepth < 0.0f) {
      n = -n;
      fDepth = -fDepth;
    }
  }

  const FLOAT fMu = phyContactFriction(jo_pmaSrc, pboSrc, jo_pmaDst, pboDst);
  const FLOAT fRho = phyContactRollingFriction(jo_pmaSrc, pboSrc, jo_pmaDst, pboDst);

  // The contact point as each body carries it by its translation since the
  // contact was found, and the lever arms.
  const Vector3f vPosSrc = se.GetBodyState(pboSrc->bo_iIslandIndex).v;
  const Vector3f vPosDst = pboDst != nullptr ? se.GetBodyState(pboDst->bo_iIslandIndex).v : Vector3f(0, 0, 0);
  const Vector3f vPointSrc = vPosSrc + jo_vInSrc;
  const Vector3f vPointDst = vPosDst + jo_vInDst;
  const Vector3f rS = vPointSrc - vPosSrc;
  const Vector3f rD = vPointDst - vPosDst;

  // Bodies that have separated since the contact was found get no rows.
  const FLOAT fDepthNow = Dot(vPointSrc - vPointDst, n) + fDepth;
  if (fDepthNow < 0.0f) return;

  Vector3f vS, wS, vD, wD;
  BodyVelocity(se, pboSrc, vS, wS);
  BodyVelocity(se, pboDst, vD, wD);

  // Normal row: reads -n . (velocity of the source's point) + n . (that of
  // the destination's), bounded to push only.
  SetRowSide(se, se.se_mJacobianSrc, iQ, -n, Cross(n, rS));
  if (pboDst != nullptr) SetRowSide(se, se.se_mJacobianDst, iQ, n, -Cross(n, rD));
  se.se_afLow[iQ] = 0.0f;
  se.se_afHigh[iQ] = 3e38f;

  const FLOAT fExcess = std::max(fDepthNow - PUSH_OUT_SLOP, 0.0f);
  const FLOAT fPush = fGain / fT * fExcess;
  if (bWalking) {
    // Walking contacts write the normal row only.
    if (fGain != 1.0f) {
      se.se_afBias[iQ] = std::min(fPush, MAX_PUSH_OUT_SPEED);
    } else {
      se.se_afBias[iQ] = fPush;
      FLOAT &fCorrection = se.se_afContactCorrection[(size_t)pboSrc->bo_iIslandIndex * 3 + 1];
      if (std::fabs(fPush) > std::fabs(fCorrection)) fCorrection = fPush * SignOf(-n.y);
    }
    se.se_ctRows = iQ + 1;
    return;
  }
  FLOAT fBias = std::min(fPush, MAX_PUSH_OUT_SPEED);
  if (jo_ulFlags & CF_SINGLE_SIDED) {
    se.se_afRelaxation[iQ] = SINGLE_SIDED_RELAXATION;
    fBias *= SINGLE_SIDED_PUSH_OUT;
  }
  const FLOAT fBounce = phyContactBounce(jo_pmaSrc, pboSrc, jo_pmaDst, pboDst);
  const FLOAT fApproach = -(Dot(-n, vS) + Dot(Cross(n, rS), wS) + Dot(n, vD) + Dot(-Cross(n, rD), wD));
  if (fApproach > fT * BOUNCE_GRAVITY * BOUNCE_STEPS) fBias = std::max(fBias, fApproach * fBounce);
  se.se_afBias[iQ] = fBias;

  if (!(std::fabs(fMu) > MIN_FRICTION)) {
    se.se_ctRows = iQ + 1;
    return;
  }

  Vector3f vT1, vT2;
  mthMakePerpendicularVectors(-n, vT1, vT2);
  const BOOL bRandom = (pboSrc->as_ulFlags & ASF_RANDOMFRICTION) &&
                       (pboDst == nullptr || (pboDst->as_ulFlags & ASF_RANDOMFRICTION));
  if (bRandom) {
    const FLOAT fAngle = ContactTurn(jo_vPosition, jo_vNormal, jo_fDepth, vS) * TWO_PI;
    const FLOAT fC = std::cos(fAngle);
    const FLOAT fSn = std::sin(fAngle);
    const Vector3f vT1r = vT1 * fC + vT2 * fSn;
    const Vector3f vT2r = vT1 * fSn - vT2 * fC;
    vT1 = vT1r;
    vT2 = vT2r;
  } else {
    // The first direction follows the sliding of the contact point.
    const Vector3f vPointVel = vS + Cross(wS, rS) + (pboDst != nullptr ? vD + Cross(wD, rD) : Vector3f(0, 0, 0));
    const Vector3f vSlide = vT1 * Dot(vT1, vPointVel) + vT2 * Dot(vT2, vPointVel);
    const FLOAT fSlideSq = Dot(vSlide, vSlide);
    if (fSlideSq > MIN_SLIDING_SQ) {
      vT1 = vSlide * std::min(1.0f / std::sqrt(fSlideSq), 3e38f);
      vT2 = Cross(vT1, n);
    }
  }

  // A friction-like row bounded by fLimit times the normal row's force.
  auto BoundedRow = [&](INDEX iRow, FLOAT fLimit) {
    se.se_afLow[iRow] = -fLimit;
    se.se_afHigh[iRow] = fLimit;
    se.se_afRelaxation[iRow] = FRICTION_RELAXATION;
    se.se_aiFrictionRow[iRow] = iQ;
  };
  const Vector3f avT[2] = {vT1, vT2};
  for (INDEX i = 0; i < 2; i++) {
    const INDEX iRow = iQ + 1 + i;
    SetRowSide(se, se.se_mJacobianSrc, iRow, avT[i], Cross(rS, avT[i]));
    if (pboDst != nullptr) SetRowSide(se, se.se_mJacobianDst, iRow, -avT[i], -Cross(rD, avT[i]));
    BoundedRow(iRow, fMu);
  }
  if (!(jo_ulFlags & CF_USE_ROLLING_FRICTION)) {
    se.se_ctRows = iQ + 3;
    return;
  }
  for (INDEX i = 0; i < 2; i++) {
    const INDEX iRow = iQ + 3 + i;
    SetRowSide(se, se.se_mJacobianSrc, iRow, avT[i], Cross(avT[i], rS));
    if (pboDst != nullptr) SetRowSide(se, se.se_mJacobianDst, iRow, avT[i], Cross(rS, avT[i]));
    BoundedRow(iRow, fRho);
  }
  if (!(jo_ulFlags & CF_USE_ROLLING_FRICTION_TWIST)) {
    se.se_ctRows = iQ + 5;
    return;
  }
  const INDEX iTwist = iQ + 5;
  SetRowSide(se, se.se_mJacobianSrc, iTwist, Cross(n, rS), n);
  if (pboDst != nullptr) SetRowSide(se, se.se_mJacobianDst, iTwist, Cross(rD, n), n);
  BoundedRow(iTwist, fRho);
  se.se_ctRows = iQ + 6;
}
