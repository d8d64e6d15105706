#pragma once
// CHovercraftJoint makes its source body hover, turn, bank and travel; it
// acts on the source alone. Two jets, ahead of and behind the anchor along
// the anchor frame's Z axis, cast rays down the frame's -Y; while either
// finds ground within its reach, each jet that does pushes the body up like
// a spring and damper, the heading and banking limits steer and level it,
// and the propulsion (along -Z) and side (along X) jets drive it up to
// their force bounds. A hovercraft feeds its controls every step:
//
//   pjo->jo_fMaxPropulsionJetForce = fThrust;
//   pjo->SetPropulsionJetVelocity(fSpeed);
//   pjo->jo_jolHeadingLimit.SetVelocity(fTurnSpeed);
//   pjo->jo_jolHeadingLimit.SetDesiredPosition(fHeading);
//   pjo->jo_jolBankingLimit.SetDesiredPosition(fBank);
//   pjo->WakeIfTargetChanged();
//
// The rows are written on the worker thread that solves the body's cluster;
// the jets' rays only read the collision grid, each through a caster of
// its own.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Base/Text/Ident.h"

class CHovercraftJoint : public CAnchoredJoint {
public:
  CJointLimit jo_jolHeadingLimit;
  CJointLimit jo_jolBankingLimit;
  // The anchor frame's world Y and Z axes, rewritten by every setup.
  Vector3f jo_vHeadingAxis = Vector3f(0, 1, 0);
  Vector3f jo_vBankingAxis = Vector3f(1, 0, 0);
  FLOAT jo_fMaxFrontHeight = 1.0f;   // reach of the front jet's ray
  FLOAT jo_fJetFrontOffset = -1.0f;  // along the anchor frame's Z
  FLOAT jo_fMaxRearHeight = 1.0f;
  FLOAT jo_fJetRearOffset = 1.0f;
  FLOAT jo_fPropulsionJetVel = 0.0f;   // wanted speed along -Z
  FLOAT jo_fMaxPropulsionJetForce = 0.0f;
  BOOL jo_bPropulsionVelUpdated = FALSE;
  FLOAT jo_fMaxSideJetForce = 0.0f;
  FLOAT jo_fSideJetVel = 0.0f;         // wanted speed along X
  BOOL jo_bSideJetVelUpdated = FALSE;
  FLOAT jo_fc = 60000.0f;   // jet spring constant
  FLOAT jo_fk = 5000.0f;    // jet damping constant
  BOOL jo_bTouchingGround = FALSE;     // a jet found ground in the last setup
  IDENT jo_idCategory;                 // collision category of the jets' rays
  FLOAT jo_fMaxSlopeAngle = 1.0471976f;   // tilt beyond which the jets find nothing
  // What each jet found in the last setup; its reach when nothing.
  FLOAT jo_fFrontJetHitDist = 0.0f;
  FLOAT jo_fRearJetHitDist = 0.0f;
  FLOAT jo_afSolution[10] = {};        // no warm start: stays 0
  // Bits 0 to 2 the heading limit's rows, 3 to 5 the banking limit's, 8
  // the propulsion row.
  UWORD jo_uwActiveEquation = 0;

  CHovercraftJoint();
  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  // The heading and banking limits' rows, a row for each jet that found
  // ground, the propulsion row and the side row; none while neither jet
  // finds ground.
  void SetupEquations(SSolverEquations &se) override;
  // Each jet as a cone with its ray: yellow over the whole reach when it
  // found nothing, else magenta down to the ground.
  void RenderDebug(const QuatVect &qvPlacement, COLOR col) override;
  // Wakes the body when a limit's target or a jet's speed changed.
  void WakeIfTargetChanged(void) override;
  // The speeds count as set above 0.00001.
  void SetPropulsionJetVelocity(FLOAT fVelocity);
  void SetSideJetVelocity(FLOAT fVelocity);
  // A saved mask keeps only the bits of the hovercraft's row kinds.
  void mdPostRead(void);

  // The anchor frame in world space for the source's placement.
  QuatVect GetAnchorFrame(const QuatVect &qvBody) const;
  // What a jet at the offset along the frame's Z finds straight down the
  // frame's -Y within the reach: the hit distance, or the reach when it
  // finds nothing or the frame is tilted beyond jo_fMaxSlopeAngle. A hit
  // sets jo_bTouchingGround.
  FLOAT CastJetRay(const QuatVect &qvFrame, FLOAT fOffset, FLOAT fReach);
};

class CHovercraftJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fMaxHeightFront = 1.0f;
  FLOAT jt_fJetFrontOffset = -1.0f;
  FLOAT jt_fMaxHeightRear = 1.0f;
  FLOAT jt_fJetRearOffset = 1.0f;
  FLOAT jt_fMaxSlopeAngle = 60.0f;   // degrees

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
  // Both jets as cones with their reach below them, in the joint frame.
  void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const override;
};
