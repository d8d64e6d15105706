#pragma once
// CParachutingJoint brakes its source body like a parachute: one row along
// the up axis of the joint frame (its Y axis) that may only push the body
// up, with a force of at most the drag coefficient times the square of the
// body's speed. Falling below the parachute is braked; rising is free. The
// destination body, if any, takes no part.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CParachutingJoint : public CAnchoredJoint {
public:
  // The drag coefficient; 0 (no braking) until the creator sets it.
  FLOAT jo_fParachuteCoefficient = 0.0f;

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  // The braking row on the source alone.
  void SetupEquations(SSolverEquations &se) override;
};

class CParachutingJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fParachuteCoefficient = 13.3f;

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};
