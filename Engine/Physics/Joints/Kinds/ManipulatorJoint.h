#pragma once
// CManipulatorJoint pulls the anchor frames of two bodies together so that
// one body can carry the other: softly, at capped correction speeds and
// with bounded forces and torques. Its vertical row lifts the source with
// at most a tenth of jo_fMaxForce and pulls it down with all of it; the
// horizontal rows may spend a hundred times that force. With a torque of 0
// the carried body keeps its own orientation.
//
// Characters make it directly and set its limits before attaching it:
//
//   CManipulatorJoint *pjo = ...;
//   pjo->jo_fMaxLinVel = 10.0f;
//   pjo->jo_fMaxForce = fCarryForce;
//   pjo->Attach(penOwner, pboCarried, pboHand, qvGrip);

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CManipulatorJoint : public CAnchoredJoint {
public:
  // All 0 (no correction, no force) until the creator sets them.
  FLOAT jo_fMaxLinVel = 0.0f;   // cap on the linear correction speed
  FLOAT jo_fMaxAngVel = 0.0f;   // cap on the angular one, radians per second
  FLOAT jo_fMaxForce = 0.0f;    // force scale of the linear rows
  FLOAT jo_fMaxTorque = 0.0f;   // bound of the angular rows; 0 turns them off

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  // Three linear rows along the world axes, then (with a torque) three
  // angular ones.
  void SetupEquations(SSolverEquations &se) override;
};

class CManipulatorJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fMaxLinVel = 10.0f;
  FLOAT jt_fMaxAngVel = 6.2831855f;
  FLOAT jt_fMaxForce = 3e38f;
  FLOAT jt_fMaxTorque = 3e38f;

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};
