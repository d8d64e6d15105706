/*
 * Drives and limits five separate axes between two bodies, with no rows that hold the anchors
 * together. SetupEquations derives both joint frames in world axes, measures the position along or
 * about each axis and lets that axis's CJointLimit append its stop and drive rows. An axis whose
 * drive has no force is skipped and its bits are cleared. The owner changes the limits between
 * steps, and WakeIfTargetChanged decides whether a change of heading or pitch is worth reporting.
 * The template only fills in the stops.
 */
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Templates/TemplateTools.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// A pitch speed this small counts as none.
static constexpr FLOAT MOTOR_STILL_VELOCITY = 0.00001f;
static constexpr FLOAT MOTOR_PICK_BOX_SIZE = 0.1f;

INDEX CGenericMotorJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_GENERIC_MOTOR).jk_ctMaxRows; }
INDEX CGenericMotorJoint::GetBilateralEquations(void) const {
  return phyGetJointKind(JK_GENERIC_MOTOR).jk_ctBilateralRows;
}

FLOAT CGenericMotorJoint::HeadingAngle(const Quaternion &qFrameSrc, const Quaternion &qFrameDst) {
  // The source frame's X axis goes to world axes and from there into the destination's frame,
  // where its Z and X parts give the angle about Y. Its Y part is dropped, so tilting does not
  // count as heading. Coinciding frames give the parts (0, 1), the zero direction.
  const Vector3f vSrcX = qFrameDst.Conjugate().Rotate(qFrameSrc.Rotate(Vector3f(1, 0, 0)));
  return phyWrappedAngle(vSrcX.z, vSrcX.x);
}

FLOAT CGenericMotorJoint::PitchAngle(const Quaternion &qFrameSrc, const Quaternion &qFrameDst) {
  // The mirror image of the heading: here the destination's Y axis is brought into the source's
  // frame, because pitch turns about the source's X axis.
  const Vector3f vDstY = qFrameSrc.Conjugate().Rotate(qFrameDst.Rotate(Vector3f(0, 1, 0)));
  return phyWrappedAngle(vDstY.z, vDstY.y);
}

void CGenericMotorJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  // The destination's state is the identity without a destination body.
  const Quaternion qFrameSrc = qvSrc.q * jo_qvPosInSrc.q;
  const Quaternion qFrameDst = qvDst.q * jo_qvPosInDst.q;
  // The offset between the anchors is measured once and projected on each translation axis, which
  // gives the position that axis's stops and drive work with.
  const Vector3f vD = -phyAnchorGap(*this, se);
  const Vector3f vBX = qFrameDst.Rotate(Vector3f(1, 0, 0));
  const Vector3f vBY = qFrameDst.Rotate(Vector3f(0, 1, 0));
  const Vector3f vBZ = qFrameDst.Rotate(Vector3f(0, 0, 1));
  const Vector3f vAX = qFrameSrc.Rotate(Vector3f(1, 0, 0));
  jo_avAxes[0] = vBY;
  jo_avAxes[1] = vAX;

  // An axis without drive force has no rows at all, not even its stop.
  const struct {
    const CJointLimit &jol;
    BOOL bAngular;
    Vector3f vAxis;
    INDEX iFirstBit;
    INDEX ctBits;
  } aAxes[] = {
    {jo_jolHeadingLimit, TRUE, vBY, 0, 3}, {jo_jolPitchLimit, TRUE, vAX, 3, 3},
    {jo_jolXAxisLimit, FALSE, vBX, 6, 2},  {jo_jolYAxisLimit, FALSE, vBY, 8, 2},
    {jo_jolZAxisLimit, FALSE, vBZ, 10, 2},
  };
  for (const auto &ax : aAxes) {
    // Written as a negated comparison so that a NaN force also counts as no drive. The bits have
    // to be cleared here because the limit is not called for a skipped axis. For X the mask is
    // binary 11 shifted by 6, that is bits 6 and 7.
    if (!(ax.jol.jol_fFmax > 0.0f)) {
      jo_uwActiveEquation &= (UWORD)~(((1u << ax.ctBits) - 1u) << ax.iFirstBit);
      continue;
    }
    if (ax.bAngular) {
      // The first bit tells the two angular axes apart, so heading must keep bit 0 in the table
      // above.
      const FLOAT fAngle = ax.iFirstBit == 0 ? HeadingAngle(qFrameSrc, qFrameDst) : PitchAngle(qFrameSrc, qFrameDst);
      ax.jol.AddAngularRows(se, ax.vAxis, fAngle, jo_pboSrc, jo_pboDst, se.se_ctRows, jo_uwActiveEquation,
                            ax.iFirstBit);
    } else {
      ax.jol.AddLinearRows(se, ax.vAxis, Dot(vD, ax.vAxis), jo_pboSrc, jo_pboDst, se.se_ctRows, jo_uwActiveEquation,
                           ax.iFirstBit);
    }
  }
}

void CGenericMotorJoint::WakeIfTargetChanged(void) {
  // Both conditions must hold to stay silent. A pitch speed of 0.5 reports a change on every call
  // even if the heading's target stands, as the pitch is driven by speed and its target position
  // is not examined.
  if (jo_jolHeadingLimit.jol_bSameAngPosition && std::fabs(jo_jolPitchLimit.jol_fVelocity) <= MOTOR_STILL_VELOCITY) {
    return;
  }
  MarkTargetChanged();
}

CJoint *CGenericMotorJointTemplate::CreateJoint(void) const {
  CGenericMotorJoint *pjo = NewJoint<CGenericMotorJoint>();
  // The entries refer to the new joint's own limits, so the loop below writes into the joint. Only
  // heading and pitch are converted to radians; the translations keep their units.
  const struct {
    CJointLimit &jol;
    FLOAT fLo, fHi;
  } aStops[] = {
    {pjo->jo_jolHeadingLimit, phyJointDegreesToRadians(jt_fLo_H), phyJointDegreesToRadians(jt_fHi_H)},
    {pjo->jo_jolPitchLimit, phyJointDegreesToRadians(jt_fLo_P), phyJointDegreesToRadians(jt_fHi_P)},
    {pjo->jo_jolXAxisLimit, jt_fLo_X, jt_fHi_X},
    {pjo->jo_jolYAxisLimit, jt_fLo_Y, jt_fHi_Y},
    {pjo->jo_jolZAxisLimit, jt_fLo_Z, jt_fHi_Z},
  };
  for (const auto &st : aStops) {
    st.jol.jol_fLoStop = st.fLo;
    st.jol.jol_fHiStop = st.fHi;
  }
  return pjo;
}

Box1f CGenericMotorJointTemplate::HitTest(const QuatVect &qvPlacement, const Vector3f &vOrigin,
                                          const Vector3f &vDirection) const {
  Vector3f vLocalOrigin, vLocalDirection;
  // Bringing the ray into the gizmo's frame allows a test against a box aligned with the axes,
  // whatever the placement's rotation.
  phyRayIntoPlacement(qvPlacement, vOrigin, vDirection, vLocalOrigin, vLocalDirection);
  const CPrimitiveDesc pd(PRT_BOX, MOTOR_PICK_BOX_SIZE, MOTOR_PICK_BOX_SIZE, MOTOR_PICK_BOX_SIZE);
  return pd.IntersectRay(vLocalOrigin, vLocalDirection);
}

CDataType *CGenericMotorJoint::mdGetDataType(void) const { return mdTypeOf<CGenericMotorJoint>(); }
CDataType *CGenericMotorJointTemplate::mdGetDataType(void) const { return mdTypeOf<CGenericMotorJointTemplate>(); }

// ---- reflection

namespace {
constexpr SLONG _aslMotorAxes[] = {2};
// The length follows the constant, but the type name FLOAT[12] below spells it out, so the two
// have to change together.
constexpr SLONG _aslMotorSolution[] = {PHY_GENERIC_MOTOR_ROW_KINDS};
constexpr SLONG _aslMotorValues[] = {5};
// Saved joints, values and templates name the members by these numbers.
constexpr SDeclMember _admGenericMotorJoint[] = {
  MD_MEMBER(CGenericMotorJoint, jo_jolXAxisLimit, "CJointLimit").Alias("1"),
  MD_MEMBER(CGenericMotorJoint, jo_jolYAxisLimit, "CJointLimit").Alias("2"),
  MD_MEMBER(CGenericMotorJoint, jo_jolZAxisLimit, "CJointLimit").Alias("3"),
  MD_MEMBER(CGenericMotorJoint, jo_jolHeadingLimit, "CJointLimit").Alias("4"),
  MD_MEMBER(CGenericMotorJoint, jo_jolPitchLimit, "CJointLimit").Alias("5"),
  MD_MEMBER(CGenericMotorJoint, jo_avAxes, mdByIndex(0)).Alias("6"),
  MD_MEMBER(CGenericMotorJoint, jo_qvPosInSrc, "QuatVect").Alias("9"),
  MD_MEMBER(CGenericMotorJoint, jo_qvPosInDst, "QuatVect").Alias("10"),
  MD_MEMBER(CGenericMotorJoint, jo_afSolution, mdByIndex(1)).Alias("11"),
  MD_MEMBER(CGenericMotorJoint, jo_uwActiveEquation, "UWORD").Alias("12"),
};
// The three arrays share one array type of five entries, one for each axis.
constexpr SDeclMember _admGenericMotorJointValues[] = {
  MD_MEMBER(CGenericMotorJointValues, jov_afForce, mdByIndex(2)).Alias("1"),
  MD_MEMBER(CGenericMotorJointValues, jov_afVelocity, mdByIndex(2)).Alias("2"),
  MD_MEMBER(CGenericMotorJointValues, jov_afPosition, mdByIndex(2)).Alias("3"),
  MD_MEMBER(CGenericMotorJointValues, jov_ubNoDesiredPos, "UBYTE").Alias("4"),
};
// The template numbers heading and pitch first, whereas the joint numbers its X, Y and Z limits
// first, so the two tables do not match axis for axis.
constexpr SDeclMember _admGenericMotorJointTemplate[] = {
  MD_MEMBER(CGenericMotorJointTemplate, jt_fLo_H, "FLOAT").Alias("1").Display("Heading Lo"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fHi_H, "FLOAT").Alias("2").Display("Heading Hi"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fLo_P, "FLOAT").Alias("3").Display("Pitch Lo"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fHi_P, "FLOAT").Alias("4").Display("Pitch Hi"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fLo_X, "FLOAT").Alias("5").Display("X Lo"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fHi_X, "FLOAT").Alias("6").Display("X Hi"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fLo_Y, "FLOAT").Alias("7").Display("Y Lo"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fHi_Y, "FLOAT").Alias("8").Display("Y Hi"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fLo_Z, "FLOAT").Alias("9").Display("Z Lo"),
  MD_MEMBER(CGenericMotorJointTemplate, jt_fHi_Z, "FLOAT").Alias("10").Display("Z Hi"),
};
constexpr SDeclRecord _adrGenericMotorJoint[] = {
  mdArrayType(0, "Vector3f[2]", "Vector3f", (SLONG)sizeof(Vector3f), _aslMotorAxes),
  mdArrayType(1, "FLOAT[12]", "FLOAT", (SLONG)sizeof(FLOAT), _aslMotorSolution),
  mdArrayType(2, "FLOAT[5]", "FLOAT", (SLONG)sizeof(FLOAT), _aslMotorValues),
  mdStruct<CGenericMotorJoint>("CGenericMotorJoint").Base("CJoint").Members(_admGenericMotorJoint),
  mdStruct<CGenericMotorJointValues>("CGenericMotorJointValues").Members(_admGenericMotorJointValues),
  mdStruct<CGenericMotorJointTemplate>("CGenericMotorJointTemplate").Base("CJointTemplate")
    .Display("Generic motor joint").Members(_admGenericMotorJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/GenericMotorJoint", _adrGenericMotorJoint);
