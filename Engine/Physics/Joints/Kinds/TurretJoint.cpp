/*
 * Joins two bodies at a common point and leaves only heading and pitch between them, each under
 * its own limit. Setup appends the point rows first, then a helper shared with the wheel adds the
 * remaining rows, and both record what they wrote in jo_uwActiveEquation. A joint made directly
 * starts locked, while the template opens it with stops converted from degrees.
 */
#include "Engine/Physics/Joints/Kinds/TurretJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Reflection/Declare/Declare.h"

// Bits 0 to 9 of the active mask are the turret's row kinds.
static constexpr UWORD TURRET_ROW_KINDS = 0x3FF;

// Equal stops leave no free range. CreateJoint gets a joint in this state and then overwrites all
// four stops.
CTurretJoint::CTurretJoint() {
  for (CJointLimit &jol : jo_jolAxisLimit) {
    jol.jol_fLoStop = 0.0f;
    jol.jol_fHiStop = 0.0f;
  }
}

// Both counts are read from the kind table, which has to match what SetupEquations appends.
INDEX CTurretJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_TURRET).jk_ctMaxRows; }
INDEX CTurretJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_TURRET).jk_ctBilateralRows; }

void CTurretJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  AddPointRows(se, jo_uwActiveEquation, 0);
  // The helper hands back two axes. The turret drops them after the call, while the wheel passes
  // its member jo_avAxes to keep them.
  Vector3f avAxes[2];
  phyAddHeadingPitchRows(*this, se, PHY_JOINT_ERROR_GAIN / se.se_fStepTime, jo_jolAxisLimit[0], jo_jolAxisLimit[1],
                         jo_uwActiveEquation, avAxes);
}

// Bits from 10 up are cleared: a saved 0xFC05 becomes 0x0005.
void CTurretJoint::mdPostRead(void) { jo_uwActiveEquation &= TURRET_ROW_KINDS; }

CJoint *CTurretJointTemplate::CreateJoint(void) const {
  CTurretJoint *pjo = NewJoint<CTurretJoint>();
  // The default pitch stops of -10 and 10 degrees become about -0.1745 and 0.1745 radians. Stops
  // written straight into a joint must already be in radians.
  pjo->jo_jolAxisLimit[0].jol_fLoStop = phyJointDegreesToRadians(jt_fLimitLo_H);
  pjo->jo_jolAxisLimit[0].jol_fHiStop = phyJointDegreesToRadians(jt_fLimitHi_H);
  pjo->jo_jolAxisLimit[1].jol_fLoStop = phyJointDegreesToRadians(jt_fLimitLo_P);
  pjo->jo_jolAxisLimit[1].jol_fHiStop = phyJointDegreesToRadians(jt_fLimitHi_P);
  return pjo;
}

// The gizmo gets the limits in degrees, as the template stores them, with none of CreateJoint's
// conversion.
void CTurretJointTemplate::RenderGizmo(const QuatVect &qvPlacement, COLOR col) const {
  phyDrawHeadingPitchGizmo(qvPlacement, jt_qvRelPlacement, col, jt_fLimitLo_H, jt_fLimitHi_H, jt_fLimitLo_P,
                           jt_fLimitHi_P);
}

CDataType *CTurretJoint::mdGetDataType(void) const { return mdTypeOf<CTurretJoint>(); }
CDataType *CTurretJointTemplate::mdGetDataType(void) const { return mdTypeOf<CTurretJointTemplate>(); }

// ---- reflection

namespace {
// Must equal the length of CTurretJoint::jo_afSolution. The array is declared for reflection even
// though the turret has no warm start.
constexpr SLONG _aslTurretSolution[] = {10};
// Saved joints and templates name the members by these numbers.
constexpr SDeclMember _admTurretJoint[] = {
  MD_MEMBER(CTurretJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CTurretJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CTurretJoint, jo_jolAxisLimit, "CJointLimit[2]").Alias("3"),
  MD_MEMBER(CTurretJoint, jo_afSolution, mdByIndex(0)).Alias("4"),
  MD_MEMBER(CTurretJoint, jo_uwActiveEquation, "UWORD").Alias("5"),
};
constexpr SDeclMember _admTurretJointTemplate[] = {
  MD_MEMBER(CTurretJointTemplate, jt_fLimitLo_H, "FLOAT").Alias("1").Display("Limit Low H"),
  MD_MEMBER(CTurretJointTemplate, jt_fLimitHi_H, "FLOAT").Alias("2").Display("Limit High H"),
  MD_MEMBER(CTurretJointTemplate, jt_fLimitLo_P, "FLOAT").Alias("3").Display("Limit Low P"),
  MD_MEMBER(CTurretJointTemplate, jt_fLimitHi_P, "FLOAT").Alias("4").Display("Limit High P"),
};
// Index 0 ties the array type to jo_afSolution. The pair of limits needs no entry here, since its
// member names its type as "CJointLimit[2]".
constexpr SDeclRecord _adrTurretJoint[] = {
  mdArrayType(0, "FLOAT[10]", "FLOAT", (SLONG)sizeof(FLOAT), _aslTurretSolution),
  mdStruct<CTurretJoint>("CTurretJoint").Base("CJoint").Members(_admTurretJoint),
  mdStruct<CTurretJointTemplate>("CTurretJointTemplate").Base("CJointTemplate").Display("Turret joint")
    .Members(_admTurretJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/TurretJoint", _adrTurretJoint);
