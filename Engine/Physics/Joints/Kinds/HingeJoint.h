#pragma once
// CHingeJoint lets two bodies turn against each other only about the Y axis
// of the joint frame: the anchors are held together, the two copies of the
// axis kept parallel, and the angle about it has the stops and the drive of
// jo_jolAxisLimit. Its drive can aim at a target orientation:
//
//   pjo->SetDesiredOrientation(qvDstInSrc);   // drive at 300 rad/s, 100000
//   pjo->WakeIfTargetChanged();               // wakes unless within 1 degree

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CHingeJoint : public CWarmStartedJoint {
public:
  CJointLimit jo_jolAxisLimit;   // radians

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  INDEX GetWarmStartedRows(void) const override;
  // Point rows (kinds 0 to 2), axis rows (3, 4), then the limit's rows
  // (5 reserved, 6 stop, 7 drive).
  void SetupEquations(SSolverEquations &se) override;
  void SetDesiredOrientation(const QuatVect &qvTarget) override;
  void WakeIfTargetChanged(void) override;
  void mdPostRead(void) { CWarmStartedJoint::mdPostRead(); }

  // The hinge angle in [0, 2 pi) of the destination's orientation relative
  // to the source's; it grows as the source turns positively about the
  // axis against the destination.
  FLOAT HingeAngle(const Quaternion &qDstInSrc) const;
};

class CHingeJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fLoLimit = -185.0f;   // degrees
  FLOAT jt_fHiLimit = 185.0f;

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
  void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const override;
};
