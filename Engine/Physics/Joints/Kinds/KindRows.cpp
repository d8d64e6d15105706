/*
 * Supplies the arithmetic that joint kinds share: errors between two joint frames, angles, and the
 * writing of Jacobian rows with their biases and bounds. Placements come from the joint's
 * GetBodyStates for the current solver block, and a missing destination counts as the fixed world.
 * Functions that add rows start at se_ctRows and advance it, while the plain writers take a row
 * index and leave the count to their caller.
 */
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include <algorithm>
#include <cmath>

BOOL phyIsStepUsable(const SSolverEquations &se) { return std::isfinite(se.se_fStepTime) && se.se_fStepTime > 0.0f; }

FLOAT phyAxisAngle(FLOAT fA, FLOAT fB) {
  constexpr FLOAT fTwoPi = 2.0f * 3.1415927f;
  // The negated atan2 lies between -pi and pi, and negative results move up by a full turn: (1, 0)
  // gives -pi/2 and so 3 pi/2, about 4.71.
  FLOAT fAngle = std::fmod(-std::atan2(fA, fB), fTwoPi);
  if (fAngle < 0.0f) fAngle += fTwoPi;
  return fAngle;
}

// The gap points from the source's anchor to the destination's, so a positive multiple of it used
// as a bias draws the source in: anchors at x = 1 and x = 3 give +2.
Vector3f phyAnchorGap(const CAnchoredJoint &jo, const SSolverEquations &se) {
  QuatVect qvSrc, qvDst;
  jo.GetBodyStates(se, qvSrc, qvDst);
  const Vector3f vAnchorSrc = qvSrc.TransformPoint(jo.jo_qvPosInSrc.v);
  const Vector3f vAnchorDst = jo.jo_pboDst != nullptr ? qvDst.TransformPoint(jo.jo_qvPosInDst.v) : jo.jo_qvPosInDst.v;
  return vAnchorDst - vAnchorSrc;
}

void phyWriteJointRow(SSolverEquations &se, INDEX iRow, const Vector3f &vLinSrc, const Vector3f &vAngSrc,
                      BOOL bDst, const Vector3f &vLinDst, const Vector3f &vAngDst, FLOAT fBias) {
  // A row beyond the block is dropped silently. Columns 0 to 2 take the linear part and 3 to 5 the
  // angular one.
  if (!se.IsRowInBlock(iRow)) return;
  se.SetRowVector(se.se_mJacobianSrc, iRow, 0, vLinSrc);
  se.SetRowVector(se.se_mJacobianSrc, iRow, 3, vAngSrc);
  if (bDst) {
    se.SetRowVector(se.se_mJacobianDst, iRow, 0, vLinDst);
    se.SetRowVector(se.se_mJacobianDst, iRow, 3, vAngDst);
  }
  se.se_afBias[iRow] = fBias;
}

void phyWriteAngularRows(SSolverEquations &se, INDEX iRow, BOOL bDst, const Vector3f &vBias) {
  // The linear parts keep the block's zeros.
  se.SetRowBlock(se.se_mJacobianSrc, iRow, 3, Matrix33f::Identity());
  if (bDst) se.SetRowBlock(se.se_mJacobianDst, iRow, 3, Matrix33f::Identity() * -1.0f);
  se.SetRowValues(se.se_afBias, iRow, vBias);
}

// Takes the next three rows. fTorque must not be negative, or the low bound would lie above the
// high one.
void phyAddTorqueRows(SSolverEquations &se, BOOL bDst, const Vector3f &vBias, FLOAT fTorque) {
  const INDEX iRow = se.se_ctRows;
  phyWriteAngularRows(se, iRow, bDst, vBias);
  se.SetRowValues(se.se_afLow, iRow, Vector3f(1, 1, 1) * -fTorque);
  se.SetRowValues(se.se_afHigh, iRow, Vector3f(1, 1, 1) * fTorque);
  se.SetRowValues(se.se_afRelaxation, iRow, Vector3f(0, 0, 0));
  se.se_ctRows = iRow + 3;
}

Vector3f phyOrientationCorrection(const CAnchoredJoint &jo, const SSolverEquations &se) {
  QuatVect qvSrc, qvDst;
  jo.GetBodyStates(se, qvSrc, qvDst);
  const Quaternion qFrameSrc = qvSrc.q * jo.jo_qvPosInSrc.q;
  const Quaternion qFrameDst = (jo.jo_pboDst != nullptr ? qvDst.q : Quaternion::Identity()) * jo.jo_qvPosInDst.q;
  // The destination's frame as seen from the source's. It is brought to unit length first, and a
  // zero quaternion becomes the identity, which asks for no correction.
  Quaternion qError = qFrameSrc.Conjugate() * qFrameDst;
  const FLOAT fLength2 = Dot(qError, qError);
  qError = fLength2 > 0.0f ? qError * (1.0f / std::sqrt(fLength2)) : Quaternion::Identity();
  // q and -q are the same rotation; the one with w >= 0 turns by at most half a turn.
  if (qError.w < 0.0f) qError = -qError;
  // Twice the vector part is close to the angle for small errors: 0.1 radians at a gain of 0.2 and
  // a step of 1/60 asks for about 1.2 radians per second. It divides by the step, so callers test
  // phyIsStepUsable first.
  return qFrameSrc.Rotate(qError.Vector()) * (2.0f * PHY_JOINT_ERROR_GAIN / se.se_fStepTime);
}

INDEX phyAddSourceRow(SSolverEquations &se, const Vector3f &vLinear, const Vector3f &vAngular, FLOAT fBias,
                      FLOAT fLow, FLOAT fHigh) {
  const INDEX iRow = se.se_ctRows;
  const Vector3f vZero(0, 0, 0);
  phyWriteJointRow(se, iRow, vLinear, vAngular, FALSE, vZero, vZero, fBias);
  if (se.IsRowInBlock(iRow)) {
    se.se_afLow[iRow] = fLow;
    se.se_afHigh[iRow] = fHigh;
    se.se_afRelaxation[iRow] = 0.0f;
  }
  // The count grows even when the row did not fit, so callers that write more to the returned row
  // must test it with IsRowInBlock.
  se.se_ctRows = iRow + 1;
  return iRow;
}

// Goes through the same steps as phyAxisAngle and gives the same results.
FLOAT phyWrappedAngle(FLOAT fA, FLOAT fB) {
  const FLOAT fTwoPi = 2.0f * 3.1415927f;
  FLOAT fAngle = std::fmod(-std::atan2(fA, fB), fTwoPi);
  if (fAngle < 0.0f) fAngle += fTwoPi;
  return fAngle;
}

// The heading turns about the destination's Y axis and the pitch about the source's X axis. Mask
// bit 3 stands for the row between them, the heading limit starts at bit 4 and the pitch limit at
// bit 7; bits 0 to 2 are not touched here. avAxes returns both world axes.
void phyAddHeadingPitchRows(const CAnchoredJoint &jo, SSolverEquations &se, FLOAT fGain,
                            const CJointLimit &jolHeading, const CJointLimit &jolPitch, UWORD &uwActive,
                            Vector3f avAxes[2]) {
  QuatVect qvSrc, qvDst;
  jo.GetBodyStates(se, qvSrc, qvDst);
  const BOOL bDst = jo.jo_pboDst != nullptr;
  const Quaternion qFrameDst = (bDst ? qvDst.q : Quaternion::Identity()) * jo.jo_qvPosInDst.q;
  const Quaternion qFrameSrc = qvSrc.q * jo.jo_qvPosInSrc.q;
  const Vector3f vHeadingAxis = qFrameDst.Rotate(Vector3f(0, 1, 0));
  const Vector3f vPitchAxis = qFrameSrc.Rotate(Vector3f(1, 0, 0));
  avAxes[0] = vHeadingAxis;
  avAxes[1] = vPitchAxis;

  // The two axes kept perpendicular (parallel ones give a zero row).
  const Vector3f vCross = Cross(vPitchAxis, vHeadingAxis);
  const Vector3f vN = vCross * std::min(1.0f / Length(vCross), MTH_INFINITY);
  const Vector3f vZero(0, 0, 0);
  // The dot product is 0 when the axes are perpendicular. Turning the source along vN raises it,
  // hence the minus sign: a dot of 0.1 at a gain of 12 gives a bias of -1.2.
  phyWriteJointRow(se, se.se_ctRows, vZero, vN, bDst, vZero, -vN, -fGain * Dot(vHeadingAxis, vPitchAxis));
  phySetRowBits(uwActive, 3, 1);
  se.se_ctRows += 1;

  // Each axis is viewed from the other body's frame, where its direction shows the angle. Both
  // angles grow as the source turns positively about the axis in question.
  const Vector3f vPitchInDst = qFrameDst.Conjugate().Rotate(vPitchAxis);
  const Vector3f vHeadingInSrc = qFrameSrc.Conjugate().Rotate(vHeadingAxis);
  const FLOAT fHeading = phyWrappedAngle(vPitchInDst.z, vPitchInDst.x);
  const FLOAT fPitch = phyWrappedAngle(vHeadingInSrc.z, vHeadingInSrc.y);
  jolHeading.AddAngularRows(se, vHeadingAxis, fHeading, jo.jo_pboSrc, jo.jo_pboDst, se.se_ctRows, uwActive, 4);
  jolPitch.AddAngularRows(se, vPitchAxis, fPitch, jo.jo_pboSrc, jo.jo_pboDst, se.se_ctRows, uwActive, 7);
}
