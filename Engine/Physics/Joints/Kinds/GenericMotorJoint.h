#pragma once
// CGenericMotorJoint drives five axes between two bodies: translations
// along the X, Y and Z axes of the destination's joint frame, the heading
// about that frame's Y axis and the pitch about the source frame's X axis.
// Each axis has its own limit (stops and drive); an axis takes part only
// while its drive has force, so a joint whose five forces are 0 imposes
// nothing. Its owner drives it between steps:
//
//   pjo->jo_jolXAxisLimit.SetMaxForce(1000.0f);
//   pjo->jo_jolXAxisLimit.SetVelocity(2.0f);
//   pjo->jo_jolHeadingLimit.SetDesiredPosition(fHeading);
//   pjo->WakeBodies();
//
// CGenericMotorJointValues is the record of the five axes' forces, speeds
// and positions that the motor's owner keeps for the network.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Joints/JointTemplate.h"

// The rows of one motor: heading (reserved, stop, drive), pitch (the same),
// then stop and drive of X, Y and Z.
constexpr INDEX PHY_GENERIC_MOTOR_ROW_KINDS = 12;

class CGenericMotorJoint : public CAnchoredJoint {
public:
  CJointLimit jo_jolXAxisLimit;
  CJointLimit jo_jolYAxisLimit;
  CJointLimit jo_jolZAxisLimit;
  CJointLimit jo_jolHeadingLimit;   // radians
  CJointLimit jo_jolPitchLimit;     // radians
  // The world heading axis and pitch axis of the last setup.
  Vector3f jo_avAxes[2] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
  // Kept for saved joints; the motor starts no row from a kept force.
  FLOAT jo_afSolution[PHY_GENERIC_MOTOR_ROW_KINDS] = {};
  UWORD jo_uwActiveEquation = 0;

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  // The heading limit's rows (kinds 0 to 2), the pitch limit's (3 to 5),
  // then the X (6, 7), Y (8, 9) and Z (10, 11) limits' stop and drive, each
  // axis only while its drive has force.
  void SetupEquations(SSolverEquations &se) override;
  // Silent while the heading's target stands and the pitch has no speed;
  // the translations are not looked at (their users wake the bodies).
  void WakeIfTargetChanged(void) override;

  // The heading of the source frame's X axis about the destination frame's
  // Y axis, and the pitch of the destination frame's Y axis about the
  // source frame's X axis, both in [0, 2 pi), for frames in world axes.
  static FLOAT HeadingAngle(const Quaternion &qFrameSrc, const Quaternion &qFrameDst);
  static FLOAT PitchAngle(const Quaternion &qFrameSrc, const Quaternion &qFrameDst);
};

// Forces, speeds and desired positions of the five axes (X, Y, Z, heading,
// pitch) as the motor's owner sends them; all zero when made.
class CGenericMotorJointValues {
public:
  FLOAT jov_afForce[5] = {};
  FLOAT jov_afVelocity[5] = {};
  FLOAT jov_afPosition[5] = {};
  UBYTE jov_ubNoDesiredPos = 0;
};

class CGenericMotorJointTemplate : public CJointTemplate {
public:
  // Heading and pitch in degrees, translations in units; all open.
  FLOAT jt_fLo_H = -3e38f;
  FLOAT jt_fHi_H = 3e38f;
  FLOAT jt_fLo_P = -3e38f;
  FLOAT jt_fHi_P = 3e38f;
  FLOAT jt_fLo_X = -3e38f;
  FLOAT jt_fHi_X = 3e38f;
  FLOAT jt_fLo_Y = -3e38f;
  FLOAT jt_fHi_Y = 3e38f;
  FLOAT jt_fLo_Z = -3e38f;
  FLOAT jt_fHi_Z = 3e38f;

  CDataType *mdGetDataType(void) const override;
  // A motor with the template's stops and no drive.
  CJoint *CreateJoint(void) const override;
  // A box with a green arrow along the frame's Y and a red one along its X.
  void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const override;
  // Picked on the gizmo's box of 0.1 on every side.
  Box1f HitTest(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection) const override;
};
