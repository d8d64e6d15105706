#pragma once
// CAircraftJoint flies its source body; it acts on the source alone. Three
// limits steer the attitude: heading about the world vertical, bank about
// the anchor frame's Z axis and pitch about its X axis. Three velocity rows
// drive the body's speed along the pilot's right, up and front axes, each
// towards its target speed with its own bounds for speeding up (the
// positive side of the axis) and slowing down. Nothing else holds the body
// up; the pilot writes its controls every step:
//
//   pjo->jo_vFrontAxis = vFront;
//   pjo->jo_fFrontAxisVel = fSpeed;
//   pjo->jo_fFrontAxisAccelForce = fThrust;
//   pjo->jo_fFrontAxisDeccelForce = fBrake;
//   pjo->jo_jolPitchLimit.SetDesiredPosition(fPitch);
//   pjo->WakeIfTargetChanged();
//
// A new joint asks for nothing: its bounds and speeds start at 0.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CAircraftJoint : public CAnchoredJoint {
public:
  CJointLimit jo_jolHeadingLimit;
  CJointLimit jo_jolBankingLimit;
  CJointLimit jo_jolPitchLimit;
  // The limits' world axes, written by every setup.
  Vector3f jo_vHeadingAxis = Vector3f(0, 1, 0);
  Vector3f jo_vBankingAxis = Vector3f(0, 0, 1);
  Vector3f jo_vPitchAxis = Vector3f(1, 0, 0);
  FLOAT jo_fUpAxisDeccelForce = 0.0f;
  FLOAT jo_fUpAxisAccelForce = 0.0f;
  FLOAT jo_fUpAxisVel = 0.0f;
  FLOAT jo_fFrontAxisDeccelForce = 0.0f;
  FLOAT jo_fFrontAxisAccelForce = 0.0f;
  FLOAT jo_fFrontAxisVel = 0.0f;
  // The velocity rows' world directions, used as given (their length
  // scales both the speed read and the push).
  Vector3f jo_vFrontAxis = Vector3f(0, 0, 1);
  Vector3f jo_vRightAxis = Vector3f(1, 0, 0);
  Vector3f jo_vUpAxis = Vector3f(0, 1, 0);
  FLOAT jo_fRightAxisDeccelForce = 0.0f;
  FLOAT jo_fRightAxisAccelForce = 0.0f;
  FLOAT jo_fRightAxisVel = 0.0f;
  FLOAT jo_afSolution[12] = {};   // no warm start: stays 0
  // Bits 0 to 2 heading, 3 to 5 banking, 6 to 8 pitch limit; 9 right, 10
  // up and 11 front row.
  UWORD jo_uwActiveEquation = 0;

  CAircraftJoint();
  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  // The three limits' rows, then the right, up and front rows.
  void SetupEquations(SSolverEquations &se) override;
  // Wakes the body when an attitude target or a speed is set.
  void WakeIfTargetChanged(void) override;
  // A saved mask keeps only the bits of the aircraft's row kinds.
  void mdPostRead(void);
};

class CAircraftJointTemplate : public CJointTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};
