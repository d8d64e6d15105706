#pragma once
// CConeJoint is a ball joint with limits: the anchors are held together,
// the swing of the source's Z axis away from the destination's joint axis
// is kept inside an elliptical cone, the twist about the axis has the stops
// and drive of jo_jolTwistLimit, and the relative rotation is either
// braked (a stiffness torque) or driven towards a desired orientation.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CConeJoint : public CWarmStartedJoint {
public:
  CJointLimit jo_jolTwistLimit;   // radians
  // The world axes of the last setup: the twist axis and the axis about
  // which the source turns back into the cone (the third is not written).
  Vector3f jo_avAxes[3] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
  FLOAT jo_fSwingX = 0.0f;   // half-angles of the cone about X and Y
  FLOAT jo_fSwingY = 0.0f;
  // The destination's desired orientation relative to the source; all
  // zero for none.
  Quaternion jo_qDesiredDstInSrc = Quaternion(0, 0, 0, 0);
  FLOAT jo_fStiffnessTorque = 0.0f;   // not 0: every rotation braked
  FLOAT jo_fMotorForce = 0.0f;
  FLOAT jo_fMotorVelocity = 0.0f;

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  INDEX GetWarmStartedRows(void) const override;
  // Point rows (kinds 0 to 2), drive rows (3 to 5), the twist limit's rows
  // (6 reserved, 7 stop, 8 drive) and the swing row (9); 10 is reserved.
  void SetupEquations(SSolverEquations &se) override;
  void SetDesiredOrientation(const QuatVect &qvTarget) override;
  void mdPostRead(void) { CWarmStartedJoint::mdPostRead(); }

private:
  void AddDriveRows(SSolverEquations &se, const Quaternion &qSrc, const Quaternion &qDst);
  void AddSwingRow(SSolverEquations &se, const Quaternion &qFrameDst, const Quaternion &qSrcInFrame,
                   const Vector2f &vSwing);
};

class CConeJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fSwingX = 30.0f;   // degrees
  FLOAT jt_fSwingY = 30.0f;
  FLOAT jt_fTwistLimit_Lo = -30.0f;
  FLOAT jt_fTwistLimit_Hi = 30.0f;
  FLOAT jt_fStiffnessTorque = 0.0f;
  FLOAT jt_fMotorForce = 0.0f;
  FLOAT jt_fMotorVelocity = 0.0f;

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
  void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const override;
};
