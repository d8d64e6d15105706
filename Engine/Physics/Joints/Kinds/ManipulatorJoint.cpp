/*
 * Writes the rows that drag a carried body's anchor frame onto the frame of its carrier, or onto a
 * fixed placement when there is no destination. SetupEquations turns the position gap, and with a
 * torque the orientation error too, into capped correction speeds and bounds the forces that may
 * reach them. The template only fills in the four limits, and the tables at the end describe both
 * types to reflection.
 */
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// A torque this small turns the orientation rows off.
static constexpr FLOAT MANIPULATOR_NO_TORQUE = 0.00001f;
// The horizontal rows' force against the vertical row's, and the share of
// the force the vertical row may spend lifting.
static constexpr FLOAT MANIPULATOR_HORIZONTAL_FORCE = 100.0f;
static constexpr FLOAT MANIPULATOR_LIFT_SHARE = 0.1f;

INDEX CManipulatorJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_MANIPULATOR).jk_ctMaxRows; }
INDEX CManipulatorJoint::GetBilateralEquations(void) const {
  return phyGetJointKind(JK_MANIPULATOR).jk_ctBilateralRows;
}

// The vector shortened to the length when it is longer, its direction kept.
static Vector3f CappedToLength(const Vector3f &v, FLOAT fMaxLength) {
  // With a cap of 2.5, (3, 4, 0) has length 5 and becomes (1.5, 2, 0). A cap of 0 turns any longer
  // vector into zero, so a joint whose speeds were never set asks for no correction.
  const FLOAT fLength = Length(v);
  if (!(fLength > fMaxLength)) return v;
  return v * (fMaxLength * std::min(1.0f / fLength, MTH_INFINITY));
}

// A bound of the rows, kept finite.
static FLOAT RowBound(FLOAT f) { return std::clamp(f, -PHY_NO_BOUND, PHY_NO_BOUND); }

void CManipulatorJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  // The share of the gap to close in this step, as a speed: a gain of 0.2 and a step of 1/60 give
  // 12, so a gap of 0.5 asks for a speed of 6 before the cap.
  const FLOAT fG = PHY_JOINT_ERROR_GAIN / se.se_fStepTime;
  // Remembered before AddPointRows so that the bias and bounds below land on the three point rows.
  const INDEX iRow = se.se_ctRows;
  // The point rows' Jacobians; the manipulator keeps no row bits.
  UWORD uwNoBits = 0;
  AddPointRows(se, uwNoBits, -1);
  se.SetRowValues(se.se_afBias, iRow, CappedToLength(phyAnchorGap(*this, se) * fG, jo_fMaxLinVel));
  // The template's default force of 3e38 times 100 overflows a FLOAT to infinity, which RowBound
  // brings back to PHY_NO_BOUND. A force of 200 gives -20000 to 20000 sideways and -200 to 20
  // vertically.
  const FLOAT fHorizontal = RowBound(MANIPULATOR_HORIZONTAL_FORCE * jo_fMaxForce);
  se.SetRowValues(se.se_afLow, iRow, Vector3f(-fHorizontal, RowBound(-jo_fMaxForce), -fHorizontal));
  se.SetRowValues(se.se_afHigh, iRow,
                  Vector3f(fHorizontal, RowBound(jo_fMaxForce * MANIPULATOR_LIFT_SHARE), fHorizontal));
  // Leaving here keeps just the three linear rows; GetMaxEquations still reports the kind's full
  // count, which is an upper limit.
  if (std::fabs(jo_fMaxTorque) <= MANIPULATOR_NO_TORQUE) return;

  // Capped separately from the linear speed, in radians per second.
  const Vector3f vW = CappedToLength(phyOrientationCorrection(*this, se), jo_fMaxAngVel);
  phyAddTorqueRows(se, jo_pboDst != nullptr, vW, jo_fMaxTorque);
}

// The template's defaults replace the joint's zeros, so a joint made here pulls at once, while one
// made directly stays powerless until its limits are set.
CJoint *CManipulatorJointTemplate::CreateJoint(void) const {
  CManipulatorJoint *pjo = NewJoint<CManipulatorJoint>();
  pjo->jo_fMaxLinVel = jt_fMaxLinVel;
  pjo->jo_fMaxAngVel = jt_fMaxAngVel;
  pjo->jo_fMaxForce = jt_fMaxForce;
  pjo->jo_fMaxTorque = jt_fMaxTorque;
  return pjo;
}

CDataType *CManipulatorJoint::mdGetDataType(void) const { return mdTypeOf<CManipulatorJoint>(); }
CDataType *CManipulatorJointTemplate::mdGetDataType(void) const { return mdTypeOf<CManipulatorJointTemplate>(); }

// ---- reflection

namespace {
// Saved joints and templates name the members by these numbers.
constexpr SDeclMember _admManipulatorJoint[] = {
  MD_MEMBER(CManipulatorJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CManipulatorJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CManipulatorJoint, jo_fMaxLinVel, "FLOAT").Alias("3"),
  MD_MEMBER(CManipulatorJoint, jo_fMaxAngVel, "FLOAT").Alias("4"),
  MD_MEMBER(CManipulatorJoint, jo_fMaxForce, "FLOAT").Alias("5"),
  MD_MEMBER(CManipulatorJoint, jo_fMaxTorque, "FLOAT").Alias("6"),
};
// The same four limits carry 1 to 4 here but 3 to 6 in the joint, whose first two numbers belong
// to the anchor placements.
constexpr SDeclMember _admManipulatorJointTemplate[] = {
  MD_MEMBER(CManipulatorJointTemplate, jt_fMaxLinVel, "FLOAT").Alias("1").Display("Max linear vel"),
  MD_MEMBER(CManipulatorJointTemplate, jt_fMaxAngVel, "FLOAT").Alias("2").Display("Max angular vel"),
  MD_MEMBER(CManipulatorJointTemplate, jt_fMaxForce, "FLOAT").Alias("3").Display("Max force"),
  MD_MEMBER(CManipulatorJointTemplate, jt_fMaxTorque, "FLOAT").Alias("4").Display("Max torque"),
};
// The joint's record names CJoint as its base, and the anchor placements it inherits in C++ are
// listed in its own table.
constexpr SDeclRecord _adrManipulatorJoint[] = {
  mdStruct<CManipulatorJoint>("CManipulatorJoint").Base("CJoint").Members(_admManipulatorJoint),
  mdStruct<CManipulatorJointTemplate>("CManipulatorJointTemplate").Base("CJointTemplate").Display("Manipulator joint")
    .Members(_admManipulatorJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/ManipulatorJoint", _adrManipulatorJoint);
