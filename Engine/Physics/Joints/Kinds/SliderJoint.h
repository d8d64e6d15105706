#pragma once
// CSliderJoint lets the source move against the destination only along the
// X axis of the destination's joint frame: the relative orientation is
// locked, the anchors held together across the axis, and the position
// along it has the stops and the drive of jo_jolAxisLimit (world units).

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CSliderJoint : public CWarmStartedJoint {
public:
  CJointLimit jo_jolAxisLimit;

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  INDEX GetWarmStartedRows(void) const override;
  // Orientation rows (kinds 0 to 2), cross-axis rows (3, 4), then the
  // limit's stop (5) and drive (6).
  void SetupEquations(SSolverEquations &se) override;
  // The rail, its ends and the joint in the destination's joint frame.
  void RenderDebug(const QuatVect &qvPlacement, COLOR col) override;
  // The slider never takes its target as unchanged.
  void WakeIfTargetChanged(void) override { MarkTargetChanged(); }
  void mdPostRead(void) { CWarmStartedJoint::mdPostRead(); }
};

class CSliderJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fLoLimit = -1.0f;   // world units
  FLOAT jt_fHiLimit = 1.0f;

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
  void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const override;
};
