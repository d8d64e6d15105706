/*
 * Drives one body at a wanted velocity against another body or the world, along a line or about an
 * axis, with bounded force. The linear kind writes a row for its direction and rows that hold the
 * sideways axes still; the angular kind hands a target spin to phyAddTorqueRows. Neither corrects
 * a position error, so neither setup divides by the step time. The linear setters wake the bodies
 * when a value really changes, and its forces decide through IsActive whether it takes part at
 * all.
 */
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// Below this requested velocity the direction row holds with the braking
// force.
static constexpr FLOAT MOTION_STILL_VELOCITY = 0.001f;

// After the base has stored the anchors, this records where the source stands relative to the
// destination, in the source's own axes: a source at (5, 0, 0) with a quarter turn about +Y and a
// destination at the origin gives (0, 0, 5). Without a destination it is the plain world position,
// and without a source the old offset stays.
BOOL CLinearMotionJoint::SetAnchors(const QuatVect &qvInSrc, const QuatVect &qvInDst) {
  CAnchoredJoint::SetAnchors(qvInSrc, qvInDst);
  if (jo_pboSrc == nullptr) return TRUE;
  const QuatVect &qvSrc = jo_pboSrc->as_qvAbsPlacement;
  if (jo_pboDst != nullptr) {
    jo_vOffset = qvSrc.q.Conjugate().Rotate(qvSrc.v - jo_pboDst->as_qvAbsPlacement.v);
  } else {
    jo_vOffset = qvSrc.v;
  }
  return TRUE;
}

// Changes up to this leave the bodies asleep.
static constexpr FLOAT MOTION_WAKE_CHANGE = 0.001f;

void CLinearMotionJoint::SetVelocity(FLOAT fVelocity) {
  // Compared with the stored value, which a skipped call leaves alone, so small steps add up until
  // they count: from 0, requests of 0.0005 are ignored, but a later 0.0015 is taken.
  if (std::fabs(fVelocity - jo_fVelocity) <= MOTION_WAKE_CHANGE) return;
  jo_fVelocity = fVelocity;
  WakeBodies();
}

void CLinearMotionJoint::SetAccelForce(FLOAT fForce) {
  // A skipped change also leaves IsActive as it was: a force raised from 0 to 0.0005 stays 0.
  if (std::fabs(fForce - jo_fAccelForce) <= MOTION_WAKE_CHANGE) return;
  jo_fAccelForce = fForce;
  WakeBodies();
}

// One body and one non-zero force are enough here, whereas SetupEquations also needs the source. A
// joint with both forces at 0 reserves no rows.
BOOL CLinearMotionJoint::IsActive(void) const {
  if (jo_pboSrc == nullptr && jo_pboDst == nullptr) return FALSE;
  return jo_fAccelForce != 0.0f || jo_fBreakForce != 0.0f;
}

INDEX CLinearMotionJoint::GetMaxEquations(void) const {
  if (!IsActive()) return 0;
  // Has to agree with the rows written by SetupEquations: direction and side, plus up when jo_im
  // is 3.
  return jo_im == 3 ? 3 : 2;
}

void CLinearMotionJoint::SetupEquations(SSolverEquations &se) {
  if (!IsActive() || jo_pboSrc == nullptr) return;
  const BOOL bDst = jo_pboDst != nullptr;
  const Vector3f vZero(0, 0, 0);
  const FLOAT fHold = jo_fBreakForce;
  INDEX iRow = se.se_ctRows;
  const BOOL bStill = std::fabs(jo_fVelocity) <= MOTION_STILL_VELOCITY;
  // Each row reads the source's velocity minus the destination's along the axis and acts through
  // the centres alone, as its angular parts are zero. iRow is captured by reference, so each call
  // moves on to the next row.
  const auto WriteRow = [&](const Vector3f &vAxis, FLOAT fBias, FLOAT fHigh) {
    phyWriteJointRow(se, iRow, vAxis, vZero, bDst, -vAxis, vZero, fBias);
    if (se.IsRowInBlock(iRow)) {
      se.se_afLow[iRow] = -fHold;
      se.se_afHigh[iRow] = fHigh;
    }
    iRow++;
  };
  // The braking force is the lower bound in either case. With an acceleration force of 100 and a
  // braking force of 300, a velocity of 5 gives -300 to 100, and a velocity of 0 gives -300 to
  // 300, so the joint holds still with full braking.
  WriteRow(jo_vDirectionAxis, jo_fVelocity, bStill ? fHold : jo_fAccelForce);
  WriteRow(jo_vSideAxis, 0.0f, fHold);
  if (jo_im == 3) WriteRow(jo_vUpAxis, 0.0f, fHold);
  se.se_ctRows = iRow;
}

void CLinearMotionJoint::mdPostRead(void) {
  // Any saved value but 3 becomes 2, the two modes that the row count knows.
  if (jo_im != 3) jo_im = 2;
}

INDEX CAngularMotionJoint::GetMaxEquations(void) const {
  return phyGetJointKind(JK_ANGULAR_MOTION).jk_ctMaxRows;
}

void CAngularMotionJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr) return;
  // Makes the axis unit length so that the speed alone sets the rate: axis (0, 2, 0) at speed 3
  // asks for (0, 3, 0). The min caps the factor for an axis of length 0.
  const FLOAT fK = std::min(1.0f / Length(jo_vRotAxis), MTH_INFINITY);
  // All three world axes get a row, so turning across the wanted axis is resisted with the same
  // torque that drives the spin.
  phyAddTorqueRows(se, jo_pboDst != nullptr, (jo_vRotAxis * fK) * jo_fAngVelocity, jo_fTorque);
}

CJoint *CLinearMotionJointTemplate::CreateJoint(void) const {
  CLinearMotionJoint *pjo = NewJoint<CLinearMotionJoint>();
  // Direction and side are set to -Z and +X; the up axis, the forces and the velocity keep the
  // joint's defaults.
  pjo->jo_vDirectionAxis = Vector3f(0, 0, -1);
  pjo->jo_vSideAxis = Vector3f(1, 0, 0);
  return pjo;
}

CJoint *CAngularMotionJointTemplate::CreateJoint(void) const { return NewJoint<CAngularMotionJoint>(); }

CDataType *CLinearMotionJoint::mdGetDataType(void) const { return mdTypeOf<CLinearMotionJoint>(); }
CDataType *CAngularMotionJoint::mdGetDataType(void) const { return mdTypeOf<CAngularMotionJoint>(); }
CDataType *CLinearMotionJointTemplate::mdGetDataType(void) const { return mdTypeOf<CLinearMotionJointTemplate>(); }
CDataType *CAngularMotionJointTemplate::mdGetDataType(void) const {
  return mdTypeOf<CAngularMotionJointTemplate>();
}

// ---- reflection

namespace {
// Saved joints name the members by these numbers.
constexpr SDeclMember _admLinearMotionJoint[] = {
  MD_MEMBER(CLinearMotionJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CLinearMotionJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CLinearMotionJoint, jo_vOffset, "Vector3f").Alias("3"),
  MD_MEMBER(CLinearMotionJoint, jo_vDirectionAxis, "Vector3f").Alias("4"),
  MD_MEMBER(CLinearMotionJoint, jo_vSideAxis, "Vector3f").Alias("5"),
  MD_MEMBER(CLinearMotionJoint, jo_vUpAxis, "Vector3f").Alias("10"),
  MD_MEMBER(CLinearMotionJoint, jo_fBreakForce, "FLOAT").Alias("6"),
  MD_MEMBER(CLinearMotionJoint, jo_fAccelForce, "FLOAT").Alias("7"),
  MD_MEMBER(CLinearMotionJoint, jo_fVelocity, "FLOAT").Alias("8"),
  MD_MEMBER(CLinearMotionJoint, jo_im, "INDEX").Alias("9"),
};
constexpr SDeclMember _admAngularMotionJoint[] = {
  MD_MEMBER(CAngularMotionJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CAngularMotionJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CAngularMotionJoint, jo_fAngVelocity, "FLOAT").Alias("3"),
  MD_MEMBER(CAngularMotionJoint, jo_fTorque, "FLOAT").Alias("4"),
  MD_MEMBER(CAngularMotionJoint, jo_vRotAxis, "Vector3f").Alias("5"),
};
// The two templates list no members, so their records carry only a base and a display name.
constexpr SDeclRecord _adrMotionJoints[] = {
  mdStruct<CLinearMotionJoint>("CLinearMotionJoint").Base("CJoint").Members(_admLinearMotionJoint),
  mdStruct<CAngularMotionJoint>("CAngularMotionJoint").Base("CJoint").Members(_admAngularMotionJoint),
  mdStruct<CLinearMotionJointTemplate>("CLinearMotionJointTemplate").Base("CJointTemplate")
    .Display("Linear motion joint"),
  mdStruct<CAngularMotionJointTemplate>("CAngularMotionJointTemplate").Base("CJointTemplate")
    .Display("Angular motion joint"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/MotionJoints", _adrMotionJoints);
