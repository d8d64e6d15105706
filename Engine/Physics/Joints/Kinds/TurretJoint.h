#pragma once
// CTurretJoint holds a gun (the source) to its base (the destination) so
// that the gun can only turn about the base frame's Y axis (heading) and
// tilt about its own frame's X axis (pitch): the wheel's geometry without
// a suspension, every permanent row at the ordinary gain and no warm start.
// A turret aims through the two limits (angles in radians):
//
//   pjo->jo_jolAxisLimit[0].SetMaxForce(fForce);        // heading
//   pjo->jo_jolAxisLimit[0].SetVelocity(fSpeed);
//   pjo->jo_jolAxisLimit[0].SetDesiredPosition(fHeading);
//   pjo->jo_jolAxisLimit[1]. ...                        // pitch
//
// Made without a template, both angles are locked at 0.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CTurretJoint : public CAnchoredJoint {
public:
  CJointLimit jo_jolAxisLimit[2];   // 0 heading, 1 pitch
  FLOAT jo_afSolution[10] = {};     // no warm start: stays 0
  // Rows of the last setup: bits 0 to 3 the permanent rows, 4 to 6 the
  // heading limit's, 7 to 9 the pitch limit's.
  UWORD jo_uwActiveEquation = 0;

  CTurretJoint();
  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  // Point rows (kinds 0 to 2), the perpendicularity row (3), then the
  // heading limit's rows and the pitch limit's.
  void SetupEquations(SSolverEquations &se) override;
  // A saved mask keeps only the bits of the turret's row kinds.
  void mdPostRead(void);
};

class CTurretJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fLimitLo_H = -185.0f;   // degrees
  FLOAT jt_fLimitHi_H = 185.0f;
  FLOAT jt_fLimitLo_P = -10.0f;
  FLOAT jt_fLimitHi_P = 10.0f;

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
  // The wheel's gizmo with the heading and pitch ranges.
  void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const override;
};
