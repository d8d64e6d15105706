/*
 * Builds the slider's solver rows and registers its types. Each setup appends three rows that lock
 * the orientation and two that close the anchor gap across the rail, then hands the position along
 * the rail to the axis limit for its stop and drive. This order fixes the bits in
 * jo_uwActiveEquation: 0 to 2, then 3 and 4, then from 5 on. Rows are placed from se.se_ctRows, so
 * the count has to rise after one group before the next is written.
 */
#include "Engine/Physics/Joints/Kinds/SliderJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Declare/Declare.h"

// The softness of the orientation rows.
static constexpr FLOAT SLIDER_ORIENTATION_COMPLIANCE = 1e-5f;

// A change to the rows written below needs the same change in the kind table these counts come
// from.
INDEX CSliderJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_SLIDER).jk_ctMaxRows; }
INDEX CSliderJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_SLIDER).jk_ctBilateralRows; }
INDEX CSliderJoint::GetWarmStartedRows(void) const { return phyGetJointKind(JK_SLIDER).jk_ctWarmStartedRows; }

void CSliderJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  const BOOL bDst = jo_pboDst != nullptr;
  const INDEX iFirst = se.se_ctRows;
  phyWriteAngularRows(se, iFirst, bDst, phyOrientationCorrection(*this, se));
  se.SetRowValues(se.se_afCompliance, iFirst, Vector3f(1, 1, 1) * SLIDER_ORIENTATION_COMPLIANCE);
  phySetRowBits(jo_uwActiveEquation, 0, 3);
  se.se_ctRows += 3;

  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  // Without a destination the joint frame is taken to be in world axes already.
  const Quaternion qDst = bDst ? qvDst.q : Quaternion::Identity();
  const Vector3f vAxis = qDst.Rotate(jo_qvPosInDst.q.Rotate(Vector3f(1, 0, 0)));
  Vector3f vT1, vT2;
  // The two rows together hold the whole plane across the axis, so the constraint does not depend
  // on which perpendicular pair comes out.
  mthMakePerpendicularVectors(vAxis, vT1, vT2);
  // Across the axis the destination's part turns about the midpoint of
  // the two bodies' positions.
  const Vector3f vD = qvDst.v - qvSrc.v;
  const Vector3f vGap = phyAnchorGap(*this, se);
  // Dividing by the step turns a position error into a speed: 0.01 units over a 0.02 second step
  // is 0.5 units per second, times PHY_JOINT_ERROR_GAIN.
  const FLOAT fGain = PHY_JOINT_ERROR_GAIN / se.se_fStepTime;
  const Vector3f vZero(0, 0, 0);
  phyWriteJointRow(se, se.se_ctRows, vT1, vZero, bDst, -vT1, Cross(vD, vT1) * 0.5f, fGain * Dot(vGap, vT1));
  phyWriteJointRow(se, se.se_ctRows + 1, vT2, vZero, bDst, -vT2, Cross(vD, vT2) * 0.5f, fGain * Dot(vGap, vT2));
  phySetRowBits(jo_uwActiveEquation, 3, 2);
  se.se_ctRows += 2;

  // The source's anchor ahead of the destination's along the axis.
  const FLOAT fPosition = -Dot(vGap, vAxis);
  // With the source 0.4 units ahead, Dot(vGap, vAxis) is -0.4 and fPosition is 0.4, inside the
  // template's default stops of -1 and 1.
  jo_jolAxisLimit.AddLinearRows(se, vAxis, fPosition, jo_pboSrc, jo_pboDst, se.se_ctRows, jo_uwActiveEquation, 5);
}

// These stops are lengths and go over unconverted, unlike the angles of the turret and the wheel.
CJoint *CSliderJointTemplate::CreateJoint(void) const {
  CSliderJoint *pjo = NewJoint<CSliderJoint>();
  pjo->jo_jolAxisLimit.jol_fLoStop = jt_fLoLimit;
  pjo->jo_jolAxisLimit.jol_fHiStop = jt_fHiLimit;
  return pjo;
}

CDataType *CSliderJoint::mdGetDataType(void) const { return mdTypeOf<CSliderJoint>(); }
CDataType *CSliderJointTemplate::mdGetDataType(void) const { return mdTypeOf<CSliderJointTemplate>(); }

// ---- reflection

namespace {
// One value for each row kind, 0 to 6. The length has to agree with the "FLOAT[7]" entry below and
// with jo_afSolution.
constexpr SLONG _aslSliderSolution[] = {7};
// Saved joints name the members by these numbers.
constexpr SDeclMember _admSliderJoint[] = {
  MD_MEMBER(CSliderJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CSliderJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CSliderJoint, jo_jolAxisLimit, "CJointLimit").Alias("3"),
  MD_MEMBER(CSliderJoint, jo_afSolution, mdByIndex(0)).Alias("4"),
  MD_MEMBER(CSliderJoint, jo_uwActiveEquation, "UWORD").Alias("5"),
};
constexpr SDeclMember _admSliderJointTemplate[] = {
  MD_MEMBER(CSliderJointTemplate, jt_fLoLimit, "FLOAT").Display("Low Limit"),
  MD_MEMBER(CSliderJointTemplate, jt_fHiLimit, "FLOAT").Display("High Limit"),
};
// The array entry carries index 0, by which jo_afSolution names its type through mdByIndex(0).
constexpr SDeclRecord _adrSliderJoint[] = {
  mdArrayType(0, "FLOAT[7]", "FLOAT", (SLONG)sizeof(FLOAT), _aslSliderSolution),
  mdStruct<CSliderJoint>("CSliderJoint").Base("CJoint").Members(_admSliderJoint),
  mdStruct<CSliderJointTemplate>("CSliderJointTemplate").Base("CJointTemplate").Display("Slider joint")
    .Members(_admSliderJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/SliderJoint", _adrSliderJoint);
