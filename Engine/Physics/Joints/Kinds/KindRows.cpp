#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Bodies/Body.h"
#include <cmath>

BOOL phyIsStepUsable(const SSolverEquations &se) { return std::isfinite(se.se_fStepTime) && se.se_fStepTime > 0.0f; }

FLOAT phyAxisAngle(FLOAT fA, FLOAT fB) {
  constexpr FLOAT fTwoPi = 2.0f * 3.1415927f;
  FLOAT fAngle = std::fmod(-std::atan2(fA, fB), fTwoPi);
  if (fAngle < 0.0f) fAngle += fTwoPi;
  return fAngle;
}

Vector3f phyAnchorGap(const CAnchoredJoint &jo, const SSolverEquations &se) {
  QuatVect qvSrc, qvDst;
  jo.GetBodyStates(se, qvSrc, qvDst);
  const Vector3f vAnchorSrc = qvSrc.TransformPoint(jo.jo_qvPosInSrc.v);
  const Vector3f vAnchorDst = jo.jo_pboDst != nullptr ? qvDst.TransformPoint(jo.jo_qvPosInDst.v) : jo.jo_qvPosInDst.v;
  return vAnchorDst - vAnchorSrc;
}

void phyWriteJointRow(SSolverEquations &se, INDEX iRow, const Vector3f &vLinSrc, const Vector3f &vAngSrc,
                      BOOL bDst, const Vector3f &vLinDst, const Vector3f &vAngDst, FLOAT fBias) {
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

void phyWriteBoundedAngularRows(SSolverEquations &se, INDEX iRow, BOOL bDst, const Vector3f &vBias, FLOAT fTorque) {
  phyWriteAngularRows(se, iRow, bDst, vBias);
  se.SetRowValues(se.se_afLow, iRow, Vector3f(1, 1, 1) * -fTorque);
  se.SetRowValues(se.se_afHigh, iRow, Vector3f(1, 1, 1) * fTorque);
  se.SetRowValues(se.se_afRelaxation, iRow, Vector3f(0, 0, 0));
}

Vector3f phyOrientationCorrection(const CAnchoredJoint &jo, const SSolverEquations &se) {
  QuatVect qvSrc, qvDst;
  jo.GetBodyStates(se, qvSrc, qvDst);
  const Quaternion qFrameSrc = qvSrc.q * jo.jo_qvPosInSrc.q;
  const Quaternion qFrameDst = (jo.jo_pboDst != nullptr ? qvDst.q : Quaternion::Identity()) * jo.jo_qvPosInDst.q;
  Quaternion qError = qFrameSrc.Conjugate() * qFrameDst;
  const FLOAT fLength2 = Dot(qError, qError);
  qError = fLength2 > 0.0f ? qError * (1.0f / std::sqrt(fLength2)) : Quaternion::Identity();
  if (qError.w < 0.0f) qError = -qError;
  return qFrameSrc.Rotate(qError.Vector()) * (2.0f * PHY_JOINT_ERROR_GAIN / se.se_fStepTime);
}
