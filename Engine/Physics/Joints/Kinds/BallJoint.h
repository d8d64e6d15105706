#pragma once
// CBallJoint holds a point of the source on a point of the destination (or
// of the world) and leaves every rotation free; CFixedJoint also locks the
// relative orientation, welding the two bodies. Both keep the forces of all
// their rows from one substep to the next.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CBallJoint : public CWarmStartedJoint {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  INDEX GetWarmStartedRows(void) const override;
  // The three point rows (kinds 0 to 2).
  void SetupEquations(SSolverEquations &se) override;
  void mdPostRead(void) { CWarmStartedJoint::mdPostRead(); }
};

class CFixedJoint : public CWarmStartedJoint {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  INDEX GetWarmStartedRows(void) const override;
  // The point rows (kinds 0 to 2), then the orientation rows (3 to 5).
  void SetupEquations(SSolverEquations &se) override;
  void mdPostRead(void) { CWarmStartedJoint::mdPostRead(); }
};

class CBallJointTemplate : public CJointTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};

class CFixedJointTemplate : public CJointTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};
