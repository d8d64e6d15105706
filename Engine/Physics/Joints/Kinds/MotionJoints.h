#pragma once
// Joints that their users steer at run time by writing their fields (the
// root joints of character mechanisms):
// - CLinearMotionJoint drives the source's relative velocity along a
//   direction axis with a limited force and brakes it along one or two
//   cross axes;
// - CAngularMotionJoint drives its relative angular velocity about an axis
//   with a limited torque on each world axis.
// Neither has limits or warm start; the axes are in world axes.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CLinearMotionJoint : public CAnchoredJoint {
public:
  // The source's position minus the destination's in the source's frame
  // when the anchors were set (the absolute position without one).
  Vector3f jo_vOffset = Vector3f(0, 0, 0);
  Vector3f jo_vDirectionAxis = Vector3f(0, 0, 0);   // driven; used as it is
  Vector3f jo_vSideAxis = Vector3f(0, 0, 0);        // braked
  Vector3f jo_vUpAxis = Vector3f(0, 0, 0);          // braked with 3 rows
  // The joint's own braking force (the base's break force is another).
  FLOAT jo_fBreakForce = 0.0f;
  FLOAT jo_fAccelForce = 0.0f;
  FLOAT jo_fVelocity = 0.0f;
  INDEX jo_im = 2;   // rows: 2 (direction, side) or 3 (and up)

  CDataType *mdGetDataType(void) const override;
  // The drive's targets. The target speed and the accelerating force
  // change (and wake the bodies) only by more than 0.001, so that resting
  // bodies stay asleep under the same values; the braking force is set
  // without waking them.
  void SetVelocity(FLOAT fVelocity);
  void SetAccelForce(FLOAT fForce);
  void SetBrakeForce(FLOAT fForce) { jo_fBreakForce = fForce; }
  BOOL SetAnchors(const QuatVect &qvInSrc, const QuatVect &qvInDst) override;
  // 0 without bodies or with neither force; else jo_im (2 or 3).
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override { return 0; }
  void SetupEquations(SSolverEquations &se) override;
  // A saved row count other than 2 or 3 would overrun its rows.
  void mdPostRead(void);

private:
  BOOL IsActive(void) const;
};

class CAngularMotionJoint : public CAnchoredJoint {
public:
  FLOAT jo_fAngVelocity = 0.0f;                   // radians per second
  FLOAT jo_fTorque = 0.0f;                        // per world axis
  Vector3f jo_vRotAxis = Vector3f(1, 0, 0);       // any length

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override { return 0; }
  void SetupEquations(SSolverEquations &se) override;
};

class CLinearMotionJointTemplate : public CJointTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};

class CAngularMotionJointTemplate : public CJointTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};
