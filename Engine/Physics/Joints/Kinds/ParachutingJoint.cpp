/*
 * Turns a parachute's drag into one bounded solver row, worked out afresh at each setup from the
 * source body's attitude and velocity. A template makes the joint and hands it the drag
 * coefficient. The row counts come from the joint kind table, so that entry and the row
 * SetupEquations appends have to agree. The declarations at the end register both types with
 * reflection.
 */
#include "Engine/Physics/Joints/Kinds/ParachutingJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

INDEX CParachutingJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_PARACHUTING).jk_ctMaxRows; }
INDEX CParachutingJoint::GetBilateralEquations(void) const {
  return phyGetJointKind(JK_PARACHUTING).jk_ctBilateralRows;
}

// Without a source body or a usable step the row count stays as it was and the joint adds nothing.
void CParachutingJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  // Joint frame to body, then body to world: the two rotations cannot be swapped.
  const Vector3f vUp = qvSrc.q.Rotate(jo_qvPosInSrc.q.Rotate(Vector3f(0, 1, 0)));
  const Vector3f vAxis = vUp * std::min(1.0f / Length(vUp), MTH_INFINITY);
  const Vector3f vVelocity =
    SSolverEquations::GetBodyVector(se.se_afBodyVelocities, jo_pboSrc->bo_iIslandIndex * PHY_BODY_VELOCITY_STRIDE);
  // The whole speed counts, not just the part along the axis: 3 across and 4 down give 25, and a
  // coefficient of 13.3 then allows a force of up to 332.5.
  const FLOAT fSpeed2 = Dot(vVelocity, vVelocity);
  // A coefficient read as negative or not a number brakes nothing.
  FLOAT fHigh = jo_fParachuteCoefficient * fSpeed2;
  fHigh = fHigh >= 0.0f ? std::min(fHigh, PHY_NO_BOUND) : 0.0f;

  const INDEX iRow = se.se_ctRows;
  const Vector3f vZero(0, 0, 0);
  phyWriteJointRow(se, iRow, vAxis, vZero, FALSE, vZero, vZero, 0.0f);
  if (se.IsRowInBlock(iRow)) {
    // The zero lower bound makes the row one-sided. These arrays are written directly, hence the
    // block test around them.
    se.se_afLow[iRow] = 0.0f;
    se.se_afHigh[iRow] = fHigh;
    se.se_afRelaxation[iRow] = 0.0f;
  }
  // The count moves on even when the row fell outside the block.
  se.se_ctRows = iRow + 1;
}

CJoint *CParachutingJointTemplate::CreateJoint(void) const {
  CParachutingJoint *pjo = NewJoint<CParachutingJoint>();
  pjo->jo_fParachuteCoefficient = jt_fParachuteCoefficient;
  return pjo;
}

CDataType *CParachutingJoint::mdGetDataType(void) const { return mdTypeOf<CParachutingJoint>(); }
CDataType *CParachutingJointTemplate::mdGetDataType(void) const { return mdTypeOf<CParachutingJointTemplate>(); }

// ---- reflection

namespace {
// Saved joints and templates name the members by these numbers.
constexpr SDeclMember _admParachutingJoint[] = {
  MD_MEMBER(CParachutingJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CParachutingJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CParachutingJoint, jo_fParachuteCoefficient, "FLOAT").Alias("3"),
};
constexpr SDeclMember _admParachutingJointTemplate[] = {
  MD_MEMBER(CParachutingJointTemplate, jt_fParachuteCoefficient, "FLOAT").Alias("1").Display("Parachute coeff"),
};
// The base is given as CJoint although the class derives from CAnchoredJoint, so the two anchor
// members are listed with the joint's own.
constexpr SDeclRecord _adrParachutingJoint[] = {
  mdStruct<CParachutingJoint>("CParachutingJoint").Base("CJoint").Members(_admParachutingJoint),
  mdStruct<CParachutingJointTemplate>("CParachutingJointTemplate").Base("CJointTemplate").Display("Parachuting joint")
    .Members(_admParachutingJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/ParachutingJoint", _adrParachutingJoint);
