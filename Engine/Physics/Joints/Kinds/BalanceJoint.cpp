/*
 * Turns the difference between the current and the wanted relative orientation into a target
 * angular velocity, which three torque rows then pursue. Setup works it out afresh from the body
 * states each time, so nothing carries over between substeps but the target and the two motor
 * settings. Without a destination body the identity stands in for its rotation.
 */
#include "Engine/Physics/Joints/Kinds/BalanceJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// The share of the remaining angle corrected per step.
static constexpr FLOAT BALANCE_GAIN = 0.8f;
// Below this sine of half the angle the error has no usable axis.
static constexpr FLOAT BALANCE_MIN_ERROR = 0.00001f;

INDEX CBalanceJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_BALANCE).jk_ctMaxRows; }
INDEX CBalanceJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_BALANCE).jk_ctBilateralRows; }

// The quaternion at unit length; the identity when it has no length (or
// none that is a number).
static Quaternion BalanceUnit(const Quaternion &q) {
  const FLOAT fLength2 = Dot(q, q);
  return fLength2 > 0.0f ? q * (1.0f / std::sqrt(fLength2)) : Quaternion::Identity();
}

void CBalanceJoint::SetupEquations(SSolverEquations &se) {
  // Written so that a force that is not a number also leaves the joint off.
  if (jo_pboSrc == nullptr || !(jo_fMotorForce > 0.0f) || !phyIsStepUsable(se)) return;
  const FLOAT fT = se.se_fStepTime;
  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  const BOOL bDst = jo_pboDst != nullptr;
  const Quaternion qDst = bDst ? qvDst.q : Quaternion::Identity();

  const Quaternion qCurrent = BalanceUnit(qvSrc.q.Conjugate() * qDst);
  // The rotation still missing: qCurrent times qError gives the wanted one.
  Quaternion qError = BalanceUnit(qCurrent.Conjugate() * jo_qDesiredDstInSrc);
  // The shorter way round; the scalar part stays as it is.
  if (qError.w < 0.0f) qError = Quaternion(-qError.x, -qError.y, -qError.z, qError.w);
  const Vector3f vError = qError.Vector();
  // The sine of half the remaining angle, as qError has unit length.
  const FLOAT fL = Length(vError);
  // Rounding can carry the length just past 1, where asin has no value. For 60 degrees left, fL is
  // 0.5 and the angle 1.047; with a step of 0.02 the term is 0.8 * 1.047 / 0.02, about 41.9
  // radians per second. A jo_fMotorVelocity of 5 would cap that at 10.
  const FLOAT fAngleTerm = BALANCE_GAIN * (2.0f * std::asin(std::clamp(fL, -1.0f, 1.0f))) / fT;
  const FLOAT fSpeed = std::min(fAngleTerm, 2.0f * jo_fMotorVelocity);
  // Dividing by fL gives the error vector the length fSpeed. Near the target a zero speed is asked
  // for instead, but the rows are still written and resist relative turning.
  const Vector3f vWanted = fL > BALANCE_MIN_ERROR ? vError * (fSpeed / fL) : Vector3f(0, 0, 0);
  const Vector3f vWorld = qvSrc.q.Rotate(vWanted);

  // Negated because the rows read the source's angular velocity minus the destination's.
  phyAddTorqueRows(se, bDst, -vWorld, jo_fMotorForce);
}

// Wakes the bodies even when the target is unchanged. The rotation need not have unit length,
// since setup normalises the error.
void CBalanceJoint::SetDesiredOrientation(const QuatVect &qvTarget) {
  jo_qDesiredDstInSrc = qvTarget.q;
  WakeBodies();
}

// The wanted orientation is no template parameter; it stays the identity until
// SetDesiredOrientation is called.
CJoint *CBalanceJointTemplate::CreateJoint(void) const {
  CBalanceJoint *pjo = NewJoint<CBalanceJoint>();
  pjo->jo_fMotorForce = jt_fMotorForce;
  pjo->jo_fMotorVelocity = jt_fMotorVelocity;
  return pjo;
}

CDataType *CBalanceJoint::mdGetDataType(void) const { return mdTypeOf<CBalanceJoint>(); }
CDataType *CBalanceJointTemplate::mdGetDataType(void) const { return mdTypeOf<CBalanceJointTemplate>(); }

// ---- reflection

namespace {
// Saved joints and templates name the members by these numbers.
constexpr SDeclMember _admBalanceJoint[] = {
  MD_MEMBER(CBalanceJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CBalanceJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CBalanceJoint, jo_vOffset, "Vector3f").Alias("3"),
  MD_MEMBER(CBalanceJoint, jo_qDesiredDstInSrc, "Quaternion4f").Alias("4"),
  MD_MEMBER(CBalanceJoint, jo_fMotorForce, "FLOAT").Alias("5"),
  MD_MEMBER(CBalanceJoint, jo_fMotorVelocity, "FLOAT").Alias("6"),
};
constexpr SDeclMember _admBalanceJointTemplate[] = {
  MD_MEMBER(CBalanceJointTemplate, jt_fMotorForce, "FLOAT").Alias("1").Display("Motor force"),
  MD_MEMBER(CBalanceJointTemplate, jt_fMotorVelocity, "FLOAT").Alias("2").Display("Motor velocity"),
};
constexpr SDeclRecord _adrBalanceJoint[] = {
  mdStruct<CBalanceJoint>("CBalanceJoint").Base("CJoint").Members(_admBalanceJoint),
  mdStruct<CBalanceJointTemplate>("CBalanceJointTemplate").Base("CJointTemplate").Display("Balance joint")
    .Members(_admBalanceJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/BalanceJoint", _adrBalanceJoint);
