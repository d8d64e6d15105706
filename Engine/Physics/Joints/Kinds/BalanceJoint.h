#pragma once
// CBalanceJoint turns its destination body towards a wanted orientation
// relative to its source body with a bounded torque: a rotational servo
// with no positional part. Three angular rows about the world axes ask for
// an angular speed proportional to the remaining angle, capped at twice
// jo_fMotorVelocity, each bounded by jo_fMotorForce. Characters make one
// directly:
//
//   CBalanceJoint *pjo = new (mdTypeOf<CBalanceJoint>()) CBalanceJoint;
//   pjo->jo_fMotorForce = 150000.0f;
//   pjo->jo_fMotorVelocity = fDegreesPerSecond * PI / 180;
//   pjo->Attach(penOwner, pboPelvis, pboChest, qvAnchor);
//   pjo->SetDesiredOrientation(qvChestInPelvis);
//
// A new joint wants the identity and has no force, so it writes no rows.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CBalanceJoint : public CAnchoredJoint {
public:
  Vector3f jo_vOffset = Vector3f(0, 0, 0);   // kept with the joint; no row uses it
  // The wanted rotation of the destination in the source's frame.
  Quaternion jo_qDesiredDstInSrc = Quaternion::Identity();
  FLOAT jo_fMotorForce = 0.0f;      // torque bound of each row; 0 or less: off
  FLOAT jo_fMotorVelocity = 0.0f;   // the correcting speed stays below twice this

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  // Three rows reading w_s - w_d on the world axes.
  void SetupEquations(SSolverEquations &se) override;
  // Keeps the target's rotation (its position means nothing here) and
  // wakes both bodies.
  void SetDesiredOrientation(const QuatVect &qvTarget) override;
};

class CBalanceJointTemplate : public CJointTemplate {
public:
  FLOAT jt_fMotorForce = 10000.0f;
  FLOAT jt_fMotorVelocity = 1000.0f;

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};
