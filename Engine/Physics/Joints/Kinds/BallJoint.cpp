/*
 * Pins an anchor of one body to an anchor of another, or to the world, by adding rows to the
 * solver's equations. The ball joint stops at the three point rows; the fixed joint appends three
 * orientation rows, so no relative motion is left. A template's CreateJoint makes the joint, whose
 * row counts come from the shared kind table. Rows are appended at se_ctRows, while
 * jo_uwActiveEquation records which row kinds are in use. The tables at the end describe the
 * classes for saving.
 */
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Reflection/Declare/Declare.h"

INDEX CBallJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_BALL).jk_ctMaxRows; }
INDEX CBallJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_BALL).jk_ctBilateralRows; }
INDEX CBallJoint::GetWarmStartedRows(void) const { return phyGetJointKind(JK_BALL).jk_ctWarmStartedRows; }

void CBallJoint::SetupEquations(SSolverEquations &se) {
  // Without a source body or a usable step no row is added, and the active bits keep their earlier
  // state.
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  AddPointRows(se, jo_uwActiveEquation, 0);
}

INDEX CFixedJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_FIXED).jk_ctMaxRows; }
INDEX CFixedJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_FIXED).jk_ctBilateralRows; }
INDEX CFixedJoint::GetWarmStartedRows(void) const { return phyGetJointKind(JK_FIXED).jk_ctWarmStartedRows; }

void CFixedJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  AddPointRows(se, jo_uwActiveEquation, 0);
  // These rows start right behind the point rows, and the count is advanced by hand afterwards.
  // With 10 rows present on entry, the points take 10 to 12, the orientation takes 13 to 15, and
  // the count ends at 16.
  phyWriteAngularRows(se, se.se_ctRows, jo_pboDst != nullptr, phyOrientationCorrection(*this, se));
  phySetRowBits(jo_uwActiveEquation, 3, 3);
  se.se_ctRows += 3;
}

CJoint *CBallJointTemplate::CreateJoint(void) const { return NewJoint<CBallJoint>(); }
CJoint *CFixedJointTemplate::CreateJoint(void) const { return NewJoint<CFixedJoint>(); }

CDataType *CBallJoint::mdGetDataType(void) const { return mdTypeOf<CBallJoint>(); }
CDataType *CFixedJoint::mdGetDataType(void) const { return mdTypeOf<CFixedJoint>(); }
CDataType *CBallJointTemplate::mdGetDataType(void) const { return mdTypeOf<CBallJointTemplate>(); }
CDataType *CFixedJointTemplate::mdGetDataType(void) const { return mdTypeOf<CFixedJointTemplate>(); }

// ---- reflection

namespace {
constexpr SLONG _aslBallSolution[] = {3};
constexpr SLONG _aslFixedSolution[] = {6};
// Saved joints name the members by these numbers.
constexpr SDeclMember _admBallJoint[] = {
  MD_MEMBER(CBallJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CBallJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CBallJoint, jo_afSolution, mdByIndex(0)).Alias("3"),
  MD_MEMBER(CBallJoint, jo_uwActiveEquation, "UWORD").Alias("4"),
};
// Numbers 3 and 4 are swapped against the ball joint's: here 3 is the active bits and 4 the
// forces. Copying one table over the other would misread saved joints.
constexpr SDeclMember _admFixedJoint[] = {
  MD_MEMBER(CFixedJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CFixedJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CFixedJoint, jo_uwActiveEquation, "UWORD").Alias("3"),
  MD_MEMBER(CFixedJoint, jo_afSolution, mdByIndex(1)).Alias("4"),
};
constexpr SDeclRecord _adrBallAndFixedJoints[] = {
  mdArrayType(0, "FLOAT[3]", "FLOAT", (SLONG)sizeof(FLOAT), _aslBallSolution),
  mdArrayType(1, "FLOAT[6]", "FLOAT", (SLONG)sizeof(FLOAT), _aslFixedSolution),
  mdStruct<CBallJoint>("CBallJoint").Base("CJoint").Members(_admBallJoint),
  mdStruct<CFixedJoint>("CFixedJoint").Base("CJoint").Members(_admFixedJoint),
  mdStruct<CBallJointTemplate>("CBallJointTemplate").Base("CJointTemplate").Display("Ball joint"),
  mdStruct<CFixedJointTemplate>("CFixedJointTemplate").Base("CJointTemplate").Display("Fixed joint"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/BallJoint", _adrBallAndFixedJoints);
