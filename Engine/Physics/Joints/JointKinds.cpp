/*
 * Holds one constant table that describes the joint kinds and answers two lookups in it, by kind
 * and by class name. The lookup by kind indexes the table directly, so its order has to follow the
 * enumeration, which is checked while compiling. Both lookups hand out entries of the table
 * itself, which callers neither own nor free.
 */
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cstring>

static constexpr SJointKind _ajkJointKinds[JK_COUNT] = {
  {JK_CONTACT, "CContactJoint", "CContactJointTemplate", "Contact joint", 6, 0, 0, FALSE},
  {JK_BALL, "CBallJoint", "CBallJointTemplate", "Ball joint", 3, 3, 3, TRUE},
  {JK_FIXED, "CFixedJoint", "CFixedJointTemplate", "Fixed joint", 6, 6, 6, FALSE},
  {JK_HINGE, "CHingeJoint", "CHingeJointTemplate", "Hinge joint", 8, 5, 5, FALSE},
  {JK_SLIDER, "CSliderJoint", "CSliderJointTemplate", "Slider joint", 7, 5, 5, FALSE},
  {JK_LINEAR_MOTION, "CLinearMotionJoint", "CLinearMotionJointTemplate", "Linear motion joint",
   PHY_JOINT_ROWS_OF_ITS_OWN, 0, 0, FALSE},
  {JK_ANGULAR_MOTION, "CAngularMotionJoint", "CAngularMotionJointTemplate", "Angular motion joint", 3, 0, 0, FALSE},
  {JK_CONE, "CConeJoint", "CConeJointTemplate", "Cone joint", 11, 3, 3, TRUE},
  {JK_WHEEL, "CWheelJoint", "CWheelJointTemplate", "Wheel joint", 10, 4, 4, TRUE},
  {JK_TURRET, "CTurretJoint", "CTurretJointTemplate", "Turret joint", 10, 4, 0, TRUE},
  {JK_HOVERCRAFT, "CHovercraftJoint", "CHovercraftJointTemplate", "Hovercraft joint", 10, 0, 0, TRUE},
  {JK_AIRCRAFT, "CAircraftJoint", "CAircraftJointTemplate", "Aircraft joint", 12, 0, 0, TRUE},
  {JK_BALANCE, "CBalanceJoint", "CBalanceJointTemplate", "Balance joint", 3, 3, 0, FALSE},
  {JK_PARACHUTING, "CParachutingJoint", "CParachutingJointTemplate", "Parachuting joint", 1, 1, 0, FALSE},
  {JK_GENERIC_MOTOR, "CGenericMotorJoint", "CGenericMotorJointTemplate", "Generic motor joint", 12, 0, 0, TRUE},
  {JK_MANIPULATOR, "CManipulatorJoint", "CManipulatorJointTemplate", "Manipulator joint", 6, 6, 0, FALSE},
};

// The table is indexed by kind.
static constexpr BOOL JointKindsInOrder(void) {
  // An entry out of place stops the build. So does a missing one, because the entries after it
  // shift and the zero-filled end of the table no longer matches its index.
  for (INDEX i = 0; i < JK_COUNT; i++) {
    if (_ajkJointKinds[i].jk_eKind != (JointKind)i) return FALSE;
  }
  return TRUE;
}
static_assert(JointKindsInOrder(), "joint kinds out of order");

const SJointKind &phyGetJointKind(JointKind jk) {
  // JK_COUNT itself is out of range too. Such a value gets the contact entry, so the returned
  // reference refers to a real entry in either case.
  if (CODEGUARD_CHECK(jk < 0 || jk >= JK_COUNT)) return _ajkJointKinds[JK_CONTACT];
  return _ajkJointKinds[jk];
}

const SJointKind *phyFindJointKind(const char *strClassName) {
  if (strClassName == nullptr) return nullptr;
  for (const SJointKind &jk : _ajkJointKinds) {
    // Either class name finds the entry, compared exactly and with case: "CBallJoint" and
    // "CBallJointTemplate" both give the ball entry, while the title "Ball joint" gives null.
    if (strcmp(jk.jk_strJointClass, strClassName) == 0 || strcmp(jk.jk_strTemplateClass, strClassName) == 0) {
      return &jk;
    }
  }
  return nullptr;
}
