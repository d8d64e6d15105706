/*
 * Builds the solver rows of a ball joint whose swing and twist are limited. SetupEquations appends
 * the point rows, then the optional drive rows, the twist limit's rows and last the swing row,
 * which exists only while the source's axis is on or outside the elliptical cone. The stages share
 * se_ctRows as the next free row and jo_uwActiveEquation as the record of row kinds in use, so
 * each must leave both right for the next. The template supplies limits in degrees, which
 * CreateJoint turns into the radians used here.
 */
#include "Engine/Physics/Joints/Kinds/ConeJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// The cone corrects its errors more firmly than the other kinds, but its
// anchors only past a slop and at one unit per second at most.
static constexpr FLOAT CONE_GAIN = 0.8f;
static constexpr FLOAT CONE_POINT_SLOP = 0.015f;
static constexpr FLOAT CONE_MAX_POINT_SPEED = 1.0f;
// The ellipse search.
static constexpr FLOAT CONE_ELLIPSE_EPSILON = 1e-10f;
static constexpr INDEX CONE_ELLIPSE_STEPS = 10;
// How far out of the cone the second point of the swing axis lies.
static constexpr FLOAT CONE_OUTWARD_STEPS = 25.0f;

INDEX CConeJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_CONE).jk_ctMaxRows; }
INDEX CConeJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_CONE).jk_ctBilateralRows; }
INDEX CConeJoint::GetWarmStartedRows(void) const { return phyGetJointKind(JK_CONE).jk_ctWarmStartedRows; }

// The rotation of a swing vector: about its direction in the X-Y plane by
// its length (the identity for a zero swing).
static Quaternion ConeSwingRotation(const Vector2f &vSwing) {
  const FLOAT fAngle = Length(vSwing);
  // A zero swing makes the quotient infinite. The cap keeps the products below at 0 instead of
  // NaN, which yields the identity. For a swing of (0.6, 0) the result is (sin 0.3, 0, 0, cos
  // 0.3).
  const FLOAT fK = std::min(1.0f / fAngle, MTH_INFINITY);
  const FLOAT fSin = std::sin(fAngle * 0.5f);
  return Quaternion(vSwing.x * fK * fSin, vSwing.y * fK * fSin, 0.0f, std::cos(fAngle * 0.5f));
}

// Below 0 inside the ellipse of the half-angles, above it outside.
static FLOAT ConeEllipseTest(const Vector2f &v, FLOAT fA, FLOAT fB) {
  // With half-angles of 0.5 a swing of (0.3, 0) gives 0.36 - 1 = -0.64, inside; (0.5, 0) gives 0,
  // on the edge.
  return (v.x / fA) * (v.x / fA) + (v.y / fB) * (v.y / fB) - 1.0f;
}

void CConeJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  const FLOAT fT = se.se_fStepTime;
  // Taken before AddPointRows moves the count on, because the bias of these same rows is replaced
  // below.
  const INDEX iPointRow = se.se_ctRows;
  AddPointRows(se, jo_uwActiveEquation, 0);
  // The point rows' own correction speed.
  const Vector3f vGap = phyAnchorGap(*this, se);
  const FLOAT fGap = Length(vGap);
  // The speed grows with the part of the gap beyond the slop. At a step of 0.01 a gap of 0.025
  // gives 80 * 0.01 = 0.8, while a gap of 0.115 would give 8 and is held at 1. Inside the slop it
  // is 0.
  const FLOAT fSpeed = std::min(CONE_GAIN / fT * std::max(fGap - CONE_POINT_SLOP, 0.0f), CONE_MAX_POINT_SPEED);
  // Scaling by speed over gap keeps the gap's direction and gives it the length fSpeed. A tiny gap
  // is written as it is, which avoids dividing by nearly 0.
  se.SetRowValues(se.se_afBias, iPointRow, fGap > 1e-5f ? vGap * (fSpeed / fGap) : vGap);

  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  const Quaternion qSrc = qvSrc.q;
  const Quaternion qDst = jo_pboDst != nullptr ? qvDst.q : Quaternion::Identity();
  AddDriveRows(se, qSrc, qDst);

  // The source's orientation seen from the destination's joint frame.
  const Quaternion qFrameDst = qDst * jo_qvPosInDst.q;
  const Quaternion qSrcInFrame = qFrameDst.Conjugate() * qSrc;
  FLOAT fTwist = 0.0f;
  Vector2f vSwing(0, 0);
  mthSwingTwistDecompose(qSrcInFrame, fTwist, vSwing);
  const Vector3f vTwistAxis = (qSrc * jo_qvPosInSrc.q).Rotate(Vector3f(0, 0, 1));
  jo_avAxes[0] = vTwistAxis;
  jo_jolTwistLimit.AddAngularRows(se, vTwistAxis, fTwist, jo_pboSrc, jo_pboDst, se.se_ctRows, jo_uwActiveEquation, 6);

  AddSwingRow(se, qFrameDst, qSrcInFrame, vSwing);
}

void CConeJoint::AddDriveRows(SSolverEquations &se, const Quaternion &qSrc, const Quaternion &qDst) {
  const Quaternion &qDesired = jo_qDesiredDstInSrc;
  const BOOL bDesired = !(qDesired == Quaternion(0, 0, 0, 0));
  // Without either the drive rows are not written and their bits stay.
  if (jo_fStiffnessTorque == 0.0f && !bDesired) return;
  const INDEX iRow = se.se_ctRows;
  FLOAT fForce = jo_fStiffnessTorque;
  Vector3f vBias(0, 0, 0);
  // Braking wins over driving: with a stiffness torque the bias stays 0, so the rows resist
  // relative rotation up to that torque and the desired orientation is ignored. Only without it
  // does the motor's force bound the rows.
  if (jo_fStiffnessTorque == 0.0f) {
    const Quaternion qRel = Normalize(qSrc.Conjugate() * qDst);
    const Quaternion qRelSafe = Dot(qRel, qRel) > 0.0f ? qRel : Quaternion::Identity();
    Quaternion qError = Normalize(qDesired * qRelSafe.Conjugate());
    if (!(Dot(qError, qError) > 0.0f)) qError = Quaternion::Identity();
    // A quaternion and its negative are the same rotation. Choosing w >= 0 takes the shorter way
    // round: an error of 270 degrees becomes 90 degrees the other way.
    if (qError.w < 0.0f) qError = -qError;
    const FLOAT fSin = Length(qError.Vector());
    // The vector part's length is the sine of half the angle. Rounding can push it just above 1,
    // where asin would return NaN, hence the clamp.
    const FLOAT fAngle = 2.0f * std::asin(std::clamp(fSin, -1.0f, 1.0f));
    // The motor velocity caps the correction: an error of 1.5 radians at a step of 0.01 asks for
    // 120 radians per second, but a motor velocity of 2 allows only 2.
    const FLOAT fSpeed = std::min(fAngle * CONE_GAIN / se.se_fStepTime, jo_fMotorVelocity);
    const Vector3f vOmega = fSin > 1e-5f ? qError.Vector() * (fSpeed / fSin) : Vector3f(0, 0, 0);
    vBias = -qSrc.Rotate(vOmega);
    fForce = jo_fMotorForce;
  }
  phyWriteAngularRows(se, iRow, jo_pboDst != nullptr, vBias);
  se.SetRowValues(se.se_afLow, iRow, Vector3f(1, 1, 1) * -fForce);
  se.SetRowValues(se.se_afHigh, iRow, Vector3f(1, 1, 1) * fForce);
  phySetRowBits(jo_uwActiveEquation, 3, 3);
  se.se_ctRows = iRow + 3;
}

void CConeJoint::AddSwingRow(SSolverEquations &se, const Quaternion &qFrameDst, const Quaternion &qSrcInFrame,
                             const Vector2f &vSwing) {
  const UWORD uwSwingBit = (UWORD)(1u << 9);
  // Cleared first, so that each early return below leaves the swing row marked as unused.
  jo_uwActiveEquation &= (UWORD)~uwSwingBit;
  const FLOAT fInside = ConeEllipseTest(vSwing, jo_fSwingX, jo_fSwingY);
  // A half-angle of 0 makes the test infinite or NaN. Neither counts as inside, so the search
  // below still runs.
  if (std::isfinite(fInside) && fInside < 0.0f) return;
  Vector2f vClosest(0, 0);
  FLOAT fDistance = 0.0f;
  if (mthClosestPointOnEllipse(vSwing, jo_fSwingX - 1e-10f, jo_fSwingY - 1e-10f, CONE_ELLIPSE_EPSILON,
                               CONE_ELLIPSE_STEPS, vClosest, fDistance) != 0) {
    return;
  }
  // This point farther out gives a second direction from which to turn back, needed when the
  // source's axis already lies on the cone's edge.
  const Vector2f vOutward = vClosest + mthEllipseNormalStep(vClosest, jo_fSwingX, jo_fSwingY) * CONE_OUTWARD_STEPS;

  // The source's Z axis turned back towards the nearest swing of the cone.
  const Vector3f vZ(0, 0, 1);
  const Vector3f vToClosest = qFrameDst.Rotate(ConeSwingRotation(vClosest).Rotate(vZ));
  const Vector3f vToOutward = qFrameDst.Rotate(ConeSwingRotation(vOutward).Rotate(vZ));
  const Vector3f vCurrent = qFrameDst.Rotate(qSrcInFrame.Rotate(vZ));
  Vector3f vN = Cross(vCurrent, vToClosest);
  // The cross product's length is the sine of the angle between the two axes. Close to 0 its
  // direction is mostly rounding noise, so the axis that turns the outward point back to the
  // closest one is used instead.
  if (Length(vN) < 1e-5f) vN = Cross(vToOutward, vToClosest);
  const Vector3f vU = vN * std::min(1.0f / Length(vN), MTH_INFINITY);
  jo_avAxes[1] = vU;

  // A closest point that rounding left outside the cone adds its way in.
  if (ConeEllipseTest(vClosest, jo_fSwingX, jo_fSwingY) > 0.0f) {
    Vector2f vOnCone(0, 0);
    FLOAT fUnused = 0.0f;
    if (mthClosestPointOnEllipse(vClosest, jo_fSwingX, jo_fSwingY, CONE_ELLIPSE_EPSILON, CONE_ELLIPSE_STEPS, vOnCone,
                                 fUnused) == 0 &&
        ConeEllipseTest(vOnCone, jo_fSwingX, jo_fSwingY) > 0.0f) {
      fDistance += Length(vOnCone - vClosest);
    }
  }

  const INDEX iRow = se.se_ctRows;
  const Vector3f vZero(0, 0, 0);
  // The bias grows with the distance outside the cone: 0.05 radians at a step of 0.01 gives -80 *
  // 0.05 = -4. With an upper bound of 0 the row can act in one direction only, so it never holds
  // the source at the edge.
  phyWriteJointRow(se, iRow, vZero, -vU, jo_pboDst != nullptr, vZero, vU, -CONE_GAIN / se.se_fStepTime * fDistance);
  // The bounds are written straight into the arrays, so the row must be checked here. It is
  // counted and marked active either way.
  if (se.IsRowInBlock(iRow)) {
    se.se_afLow[iRow] = -PHY_NO_BOUND;
    se.se_afHigh[iRow] = 0.0f;
  }
  jo_uwActiveEquation |= uwSwingBit;
  se.se_ctRows = iRow + 1;
}

void CConeJoint::SetDesiredOrientation(const QuatVect &qvTarget) {
  // Only the rotation is used; the target's position is ignored.
  jo_qDesiredDstInSrc = qvTarget.q;
  WakeBodies();
}

CJoint *CConeJointTemplate::CreateJoint(void) const {
  CConeJoint *pjo = NewJoint<CConeJoint>();
  pjo->jo_fSwingX = phyJointDegreesToRadians(jt_fSwingX);
  pjo->jo_fSwingY = phyJointDegreesToRadians(jt_fSwingY);
  pjo->jo_jolTwistLimit.jol_fLoStop = phyJointDegreesToRadians(jt_fTwistLimit_Lo);
  pjo->jo_jolTwistLimit.jol_fHiStop = phyJointDegreesToRadians(jt_fTwistLimit_Hi);
  pjo->jo_fStiffnessTorque = jt_fStiffnessTorque;
  pjo->jo_fMotorForce = jt_fMotorForce;
  // The motor's force and velocity have no effect until a desired orientation is set, since a new
  // joint starts with the all-zero one that means none.
  pjo->jo_fMotorVelocity = jt_fMotorVelocity;
  return pjo;
}

CDataType *CConeJoint::mdGetDataType(void) const { return mdTypeOf<CConeJoint>(); }
CDataType *CConeJointTemplate::mdGetDataType(void) const { return mdTypeOf<CConeJointTemplate>(); }

// ---- reflection

namespace {
constexpr SLONG _aslConeAxes[] = {3};
// One entry for each row kind, 0 to 10, including the reserved ones.
constexpr SLONG _aslConeSolution[] = {11};
// Saved joints and templates name the members by these numbers.
constexpr SDeclMember _admConeJoint[] = {
  MD_MEMBER(CConeJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CConeJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CConeJoint, jo_jolTwistLimit, "CJointLimit").Alias("11"),
  MD_MEMBER(CConeJoint, jo_avAxes, mdByIndex(0)).Alias("5"),
  MD_MEMBER(CConeJoint, jo_fSwingX, "FLOAT").Alias("6"),
  MD_MEMBER(CConeJoint, jo_fSwingY, "FLOAT").Alias("7"),
  MD_MEMBER(CConeJoint, jo_qDesiredDstInSrc, "Quaternion4f").Alias("8"),
  MD_MEMBER(CConeJoint, jo_fStiffnessTorque, "FLOAT").Alias("14"),
  MD_MEMBER(CConeJoint, jo_fMotorForce, "FLOAT").Alias("9"),
  MD_MEMBER(CConeJoint, jo_fMotorVelocity, "FLOAT").Alias("10"),
  MD_MEMBER(CConeJoint, jo_afSolution, mdByIndex(1)).Alias("13"),
  MD_MEMBER(CConeJoint, jo_uwActiveEquation, "UWORD").Alias("12"),
};
// These numbers are separate from the joint's: 9 is the swing about X here but the motor force
// there.
constexpr SDeclMember _admConeJointTemplate[] = {
  MD_MEMBER(CConeJointTemplate, jt_fSwingX, "FLOAT").Alias("9").Display("Swing P"),
  MD_MEMBER(CConeJointTemplate, jt_fSwingY, "FLOAT").Alias("10").Display("Swing H"),
  MD_MEMBER(CConeJointTemplate, jt_fTwistLimit_Lo, "FLOAT").Alias("11").Display("Twist Lo"),
  MD_MEMBER(CConeJointTemplate, jt_fTwistLimit_Hi, "FLOAT").Alias("12").Display("Twist Hi"),
  MD_MEMBER(CConeJointTemplate, jt_fStiffnessTorque, "FLOAT").Alias("15").Display("Stiffness torque"),
  MD_MEMBER(CConeJointTemplate, jt_fMotorForce, "FLOAT").Alias("13").Display("Motor force"),
  MD_MEMBER(CConeJointTemplate, jt_fMotorVelocity, "FLOAT").Alias("14").Display("Motor velocity"),
};
constexpr SDeclRecord _adrConeJoint[] = {
  mdArrayType(0, "Vector3f[3]", "Vector3f", (SLONG)sizeof(Vector3f), _aslConeAxes),
  mdArrayType(1, "FLOAT[11]", "FLOAT", (SLONG)sizeof(FLOAT), _aslConeSolution),
  mdStruct<CConeJoint>("CConeJoint").Base("CJoint").Members(_admConeJoint),
  mdStruct<CConeJointTemplate>("CConeJointTemplate").Base("CJointTemplate").Display("Cone joint")
    .Members(_admConeJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/ConeJoint", _adrConeJoint);
