/*
 * Builds the rows that hold a wheel to its chassis and sets up the drives that steer and roll it.
 * Setup lays down three anchor rows, restates their bias with the wheel's own gain, softens the
 * vertical one into a suspension, and then adds the rows for the axes and both limits. Between
 * setups a vehicle either changes the limits and calls WakeIfTargetChanged, or calls
 * SetDesiredOrientation, which wakes the bodies itself. The template supplies the stops and
 * suspension constants and leaves both drives idle.
 */
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// The wheel holds its anchors and axes nearly rigidly.
static constexpr FLOAT WHEEL_GAIN = 0.98f;
// Stops a little past half a turn each way leave the angles free.
static constexpr FLOAT WHEEL_OPEN_STOP = 3.2288592f;
// The drive that SetDesiredOrientation gives both limits.
static constexpr FLOAT WHEEL_TARGET_VELOCITY = 1.5707964f;
static constexpr FLOAT WHEEL_TARGET_FORCE = 2000.0f;

// The open stop of 3.2288592 radians is 185 degrees, the range the template has by default too.
CWheelJoint::CWheelJoint() {
  for (CJointLimit *pjol : {&jo_jolSteerLimit, &jo_jolDriveLimit}) {
    pjol->jol_fLoStop = -WHEEL_OPEN_STOP;
    pjol->jol_fHiStop = WHEEL_OPEN_STOP;
  }
}

// All three counts come from the kind table, so adding or dropping a row in SetupEquations means
// changing its entry as well.
INDEX CWheelJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_WHEEL).jk_ctMaxRows; }
INDEX CWheelJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_WHEEL).jk_ctBilateralRows; }
INDEX CWheelJoint::GetWarmStartedRows(void) const { return phyGetJointKind(JK_WHEEL).jk_ctWarmStartedRows; }

void CWheelJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  const FLOAT fT = se.se_fStepTime;
  const FLOAT fG = WHEEL_GAIN / fT;
  // Remembered before AddPointRows appends its rows, because they are written to again below.
  const INDEX iPointRow = se.se_ctRows;
  AddPointRows(se, jo_uwActiveEquation, 0);
  const Vector3f vGap = phyAnchorGap(*this, se);
  // Replaces the bias of all three point rows. At a 0.02 second step the gain is 0.98 / 0.02 = 49,
  // so a gap of 0.01 asks for 0.49 units per second. This has to come before the suspension, which
  // overwrites the vertical row alone; if the suspension is skipped, this bias stays.
  se.SetRowValues(se.se_afBias, iPointRow, vGap * fG);
  // The suspension: a spring and damper along the world vertical. Constants
  // that give it no positive stiffness leave the row rigid.
  const FLOAT fD = jo_fk + fT * jo_fc;
  // With the default constants and a 0.02 second step, fD is 5000 + 0.02 * 10000 = 5200 and the
  // compliance about 0.00019. A vertical gap of 0.3 against the 0.2 offset then gives a bias of
  // 0.1 * 10000 / 5200, about 0.19. The finite test turns away NaN as well as infinity, and the
  // block test guards the direct writes.
  if (!jo_bFixedSuspension && std::isfinite(fD) && fD > 0.0f && se.IsRowInBlock(iPointRow + 1)) {
    se.se_afCompliance[iPointRow + 1] = 1.0f / fD;
    se.se_afBias[iPointRow + 1] = (vGap.y - jo_fSpringOffset) * (jo_fc / fD);
  }

  // Steering about the chassis frame's Y, rolling about the wheel frame's X.
  phyAddHeadingPitchRows(*this, se, fG, jo_jolSteerLimit, jo_jolDriveLimit, jo_uwActiveEquation, jo_avAxes);
}

// The conjugate is the inverse only for a quaternion of unit length, so the target has to be
// normalized.
void CWheelJoint::SetDesiredOrientation(const QuatVect &qvTarget) {
  const Vector3f vAngles = mthQuaternionToAngles(qvTarget.q);
  const Vector3f vInverseAngles = mthQuaternionToAngles(qvTarget.q.Conjugate());
  jo_jolSteerLimit.SetDesiredPosition(vAngles.x);
  jo_jolDriveLimit.SetDesiredPosition(vInverseAngles.y);
  // The template leaves both drives without speed or force, so a target angle needs these two
  // values as well before the wheel can be driven to it.
  for (CJointLimit *pjol : {&jo_jolSteerLimit, &jo_jolDriveLimit}) {
    pjol->SetVelocity(WHEEL_TARGET_VELOCITY);
    pjol->SetMaxForce(WHEEL_TARGET_FORCE);
  }
  // Wakes the bodies without comparing the target with the last one, so calling this at every step
  // keeps them awake.
  WakeBodies();
}

void CWheelJoint::WakeIfTargetChanged(void) {
  // Both limits have to report an unchanged position and no speed update. A wheel that keeps its
  // steering angle but gets a new rolling speed fails the last test, and its target is marked as
  // changed.
  const BOOL bSame = jo_jolSteerLimit.jol_bSameAngPosition && !jo_jolSteerLimit.jol_bAngVelocityUpdated &&
                     jo_jolDriveLimit.jol_bSameAngPosition && !jo_jolDriveLimit.jol_bAngVelocityUpdated;
  if (bSame) return;
  MarkTargetChanged();
}

CJoint *CWheelJointTemplate::CreateJoint(void) const {
  CWheelJoint *pjo = NewJoint<CWheelJoint>();
  pjo->jo_jolSteerLimit.jol_fLoStop = phyJointDegreesToRadians(jt_fLimitLo_Steer);
  pjo->jo_jolSteerLimit.jol_fHiStop = phyJointDegreesToRadians(jt_fLimitHi_Steer);
  pjo->jo_jolDriveLimit.jol_fLoStop = phyJointDegreesToRadians(jt_fLimitLo_Drive);
  pjo->jo_jolDriveLimit.jol_fHiStop = phyJointDegreesToRadians(jt_fLimitHi_Drive);
  for (CJointLimit *pjol : {&pjo->jo_jolSteerLimit, &pjo->jo_jolDriveLimit}) {
    // With no force and no speed, neither drive acts until a vehicle or SetDesiredOrientation sets
    // them.
    pjol->jol_fFmax = 0.0f;
    pjol->jol_fVelocity = 0.0f;
  }
  // The constants are copied as they are; each setup decides anew whether they make a usable
  // spring.
  pjo->jo_fc = jt_fc;
  pjo->jo_fk = jt_fk;
  pjo->jo_fSpringOffset = jt_fSpringOffset;
  pjo->jo_bFixedSuspension = jt_bFixedSuspension;
  return pjo;
}

CDataType *CWheelJoint::mdGetDataType(void) const { return mdTypeOf<CWheelJoint>(); }
CDataType *CWheelJointTemplate::mdGetDataType(void) const { return mdTypeOf<CWheelJointTemplate>(); }

// ---- reflection

namespace {
// The steering and rolling axes, declared below as array type 0.
constexpr SLONG _aslWheelAxes[] = {2};
// One value for each row kind, 0 to 9, declared below as array type 1.
constexpr SLONG _aslWheelSolution[] = {10};
// Saved joints and templates name the members by these numbers.
constexpr SDeclMember _admWheelJoint[] = {
  MD_MEMBER(CWheelJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CWheelJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CWheelJoint, jo_jolSteerLimit, "CJointLimit").Alias("10"),
  MD_MEMBER(CWheelJoint, jo_jolDriveLimit, "CJointLimit").Alias("11"),
  MD_MEMBER(CWheelJoint, jo_avAxes, mdByIndex(0)).Alias("8"),
  MD_MEMBER(CWheelJoint, jo_fc, "FLOAT").Alias("12"),
  MD_MEMBER(CWheelJoint, jo_fk, "FLOAT").Alias("13"),
  MD_MEMBER(CWheelJoint, jo_fSpringOffset, "FLOAT").Alias("14"),
  MD_MEMBER(CWheelJoint, jo_bFixedSuspension, "BOOL").Alias("15"),
  MD_MEMBER(CWheelJoint, jo_afSolution, mdByIndex(1)).Alias("16"),
  MD_MEMBER(CWheelJoint, jo_uwActiveEquation, "UWORD").Alias("17"),
};
// The numbers skip 5. Renumbering to close the gap would change the names that saved templates
// use.
constexpr SDeclMember _admWheelJointTemplate[] = {
  MD_MEMBER(CWheelJointTemplate, jt_fLimitLo_Steer, "FLOAT").Alias("1").Display("Steer Low"),
  MD_MEMBER(CWheelJointTemplate, jt_fLimitHi_Steer, "FLOAT").Alias("2").Display("Steer High"),
  MD_MEMBER(CWheelJointTemplate, jt_fLimitLo_Drive, "FLOAT").Alias("3").Display("Drive Low"),
  MD_MEMBER(CWheelJointTemplate, jt_fLimitHi_Drive, "FLOAT").Alias("4").Display("Drive High"),
  MD_MEMBER(CWheelJointTemplate, jt_fc, "FLOAT").Alias("6").Display("Suspension spring constant"),
  MD_MEMBER(CWheelJointTemplate, jt_fk, "FLOAT").Alias("7").Display("Suspension damping constant"),
  MD_MEMBER(CWheelJointTemplate, jt_fSpringOffset, "FLOAT").Alias("8").Display("Spring offset"),
  MD_MEMBER(CWheelJointTemplate, jt_bFixedSuspension, "BOOL").Alias("9").Display("Fixed suspension"),
};
// The members pick their array types by these indices, 0 for jo_avAxes and 1 for jo_afSolution, so
// the two must not be swapped.
constexpr SDeclRecord _adrWheelJoint[] = {
  mdArrayType(0, "Vector3f[2]", "Vector3f", (SLONG)sizeof(Vector3f), _aslWheelAxes),
  mdArrayType(1, "FLOAT[10]", "FLOAT", (SLONG)sizeof(FLOAT), _aslWheelSolution),
  mdStruct<CWheelJoint>("CWheelJoint").Base("CJoint").Members(_admWheelJoint),
  mdStruct<CWheelJointTemplate>("CWheelJointTemplate").Base("CJointTemplate").Display("Wheel joint")
    .Members(_admWheelJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/WheelJoint", _adrWheelJoint);
