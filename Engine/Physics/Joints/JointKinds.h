#pragma once
// The sixteen joint kinds: for each, its joint and template classes, the
// display name of its template, the most rows it writes per substep, the
// rows it writes in every substep in which it writes any, and how many of
// its first row kinds carry their forces from substep to substep. The kinds
// read their counts from here, and templates their gizmo boxes.
//
//   const SJointKind &jk = phyGetJointKind(JK_HINGE);   // 8 rows, 5 bilateral
//   const SJointKind *pjk = phyFindJointKind("CHingeJointTemplate");

#include "Engine/Base/Types.h"

enum JointKind : INDEX {
  JK_CONTACT = 0,
  JK_BALL,
  JK_FIXED,
  JK_HINGE,
  JK_SLIDER,
  JK_LINEAR_MOTION,
  JK_ANGULAR_MOTION,
  JK_CONE,
  JK_WHEEL,
  JK_TURRET,
  JK_HOVERCRAFT,
  JK_AIRCRAFT,
  JK_BALANCE,
  JK_PARACHUTING,
  JK_GENERIC_MOTOR,
  JK_MANIPULATOR,
  JK_COUNT,
};

// The most rows of a kind whose count is the joint's own (the linear motion
// joint's).
constexpr INDEX PHY_JOINT_ROWS_OF_ITS_OWN = -1;

struct SJointKind {
  JointKind jk_eKind;
  const char *jk_strJointClass;     // "CHingeJoint"
  const char *jk_strTemplateClass;  // "CHingeJointTemplate"
  const char *jk_strDisplayName;    // "Hinge joint"
  INDEX jk_ctMaxRows;               // or PHY_JOINT_ROWS_OF_ITS_OWN
  INDEX jk_ctBilateralRows;
  INDEX jk_ctWarmStartedRows;       // the first row kinds; 0 for none
  // The gizmo's local box: that of a sphere of size 0.025, else -0.01 to
  // 0.01 on every axis.
  BOOL jk_bSphereGizmoBox;
};

// The kind's row of the table (JK_CONTACT for a value outside it, after one
// code-guard report).
const SJointKind &phyGetJointKind(JointKind jk);
// The kind whose joint or template class has the name; null for none.
const SJointKind *phyFindJointKind(const char *strClassName);
