#pragma once
// CWheelJoint holds a wheel (the source) to a vehicle body (the
// destination) so that the wheel can only steer and roll: the anchors are
// held together with a spring-damper suspension along the world vertical,
// and the rotation that is neither steering (about the chassis frame's Y)
// nor rolling (about the wheel frame's X) is removed. A vehicle drives the
// wheel through the two limits:
//
//   pjo->jo_jolSteerLimit.SetMaxForce(fSteerForce);
//   pjo->jo_jolSteerLimit.SetVelocity(fSteerSpeed);
//   pjo->jo_jolSteerLimit.SetDesiredPosition(fSteerAngle);
//   pjo->jo_jolDriveLimit.SetMaxForce(fDriveForce);   // a zero speed brakes
//   pjo->jo_jolDriveLimit.SetVelocity(fRollSpeed);
//   pjo->WakeIfTargetChanged();

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CWheelJoint : public CWarmStartedJoint {
public:
  CJointLimit jo_jolSteerLimit;
  CJointLimit jo_jolDriveLimit;
  // The world steering and rolling axes of the last setup.
  Vector3f jo_avAxes[2] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
  FLOAT jo_fc = 10000.0f;           // suspension spring constant
  FLOAT jo_fk = 5000.0f;            // suspension damping constant
  FLOAT jo_fSpringOffset = 0.2f;    // rest offset along the world vertical
  BOOL jo_bFixedSuspension = FALSE;

  CWheelJoint();
  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  INDEX GetWarmStartedRows(void) const override;
  // Point rows with the suspension (kinds 0 to 2), the perpendicularity
  // row (3), the steering limit's rows (4 reserved, 5 stop, 6 drive) and
  // the rolling limit's (7 reserved, 8 stop, 9 drive).
  void SetupEquations(SSolverEquations &se) override;
  // The steering axis from the chassis's joint frame and the rolling axis
  // from the wheel's, one unit long each.
  void RenderDebug(const QuatVect &qvPlacement, COLOR col) override;
  // Steers to the heading of the target and rolls to the pitch of its
  // inverse, at pi/2 per second with 2000 on both limits.
  void SetDesiredOrientation(const QuatVect &qvTarget) override;
  void WakeIfTargetChanged(void) override;
  void mdPostRead(void) { CWarmStartedJoint::mdPostRead(); }
};

class CWheelJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fLimitLo_Steer = -185.0f;   // degrees
  FLOAT jt_fLimitHi_Steer = 185.0f;
  FLOAT jt_fLimitLo_Drive = -185.0f;
  FLOAT jt_fLimitHi_Drive = 185.0f;
  FLOAT jt_fc = 10000.0f;
  FLOAT jt_fk = 5000.0f;
  FLOAT jt_fSpringOffset = 0.2f;
  BOOL jt_bFixedSuspension = FALSE;

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
  void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const override;
};
