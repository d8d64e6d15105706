/*
 * Joins two bodies at a point and along a common axis, the Y axis of each joint frame, leaving
 * only the turn about it. SetupEquations appends three point rows, two rows that keep the axes
 * parallel and then the rows of jo_jolAxisLimit, which handles stops and drive. HingeAngle
 * supplies the angle both for that limit and for the target in SetDesiredOrientation, so measured
 * and desired angles share one zero and one direction.
 */
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

static constexpr FLOAT HINGE_PI = 3.1415927f;
static constexpr FLOAT HINGE_TWO_PI = 2.0f * HINGE_PI;
// The drive that SetDesiredOrientation gives the limit.
static constexpr FLOAT HINGE_TARGET_VELOCITY = 300.0f;
static constexpr FLOAT HINGE_TARGET_FORCE = 100000.0f;

INDEX CHingeJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_HINGE).jk_ctMaxRows; }
INDEX CHingeJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_HINGE).jk_ctBilateralRows; }
INDEX CHingeJoint::GetWarmStartedRows(void) const { return phyGetJointKind(JK_HINGE).jk_ctWarmStartedRows; }

FLOAT CHingeJoint::HingeAngle(const Quaternion &qDstInSrc) const {
  const Quaternion &qS = jo_qvPosInSrc.q;
  const Quaternion &qD = jo_qvPosInDst.q;
  // From the source's joint frame to the destination's, in the source's
  // body frame.
  const Quaternion r = qDstInSrc * qD * qS.Conjugate();
  // This is the whole angle of r. It equals the turn about the hinge as long as the two axes
  // coincide, which the parallel rows work to maintain.
  FLOAT fTheta = 2.0f * std::atan2(Length(r.Vector()), r.w);
  // The length above has lost the direction, so the sign comes from whether r's vector part points
  // along the hinge axis or against it.
  if (Dot(r.Vector(), qS.Rotate(Vector3f(0, 1, 0))) < 0.0f) fTheta = -fTheta;
  if (fTheta > HINGE_PI) fTheta -= HINGE_TWO_PI;
  // The negation makes the angle grow as the source turns positively against the destination. A
  // destination turned by +90 degrees gives -1.5708, which is lifted to 4.7124; a source turned by
  // +90 degrees gives 1.5708.
  FLOAT fAngle = std::fmod(-fTheta, HINGE_TWO_PI);
  if (fAngle < 0.0f) fAngle += HINGE_TWO_PI;
  return fAngle;
}

void CHingeJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  AddPointRows(se, jo_uwActiveEquation, 0);

  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  const BOOL bDst = jo_pboDst != nullptr;
  const Quaternion qDst = bDst ? qvDst.q : Quaternion::Identity();
  const Vector3f vAxisSrc = qvSrc.q.Rotate(jo_qvPosInSrc.q.Rotate(Vector3f(0, 1, 0)));
  const Vector3f vAxisDst = qDst.Rotate(jo_qvPosInDst.q.Rotate(Vector3f(0, 1, 0)));
  Vector3f vT1, vT2;
  // Two directions across the axis are enough: rows about them stop the axes from tilting apart,
  // and the turn about the axis itself stays free.
  mthMakePerpendicularVectors(vAxisSrc, vT1, vT2);
  // The two copies of the axis kept parallel.
  const Vector3f vError = Cross(vAxisSrc, vAxisDst);
  const FLOAT fGain = PHY_JOINT_ERROR_GAIN / se.se_fStepTime;
  const Vector3f vZero(0, 0, 0);
  phyWriteJointRow(se, se.se_ctRows, vZero, vT1, bDst, vZero, -vT1, fGain * Dot(vError, vT1));
  phyWriteJointRow(se, se.se_ctRows + 1, vZero, vT2, bDst, vZero, -vT2, fGain * Dot(vError, vT2));
  phySetRowBits(jo_uwActiveEquation, 3, 2);
  se.se_ctRows += 2;

  const FLOAT fAngle = HingeAngle(qvSrc.q.Conjugate() * qDst);
  // The limit's three row kinds start at bit 5, after three point rows and two axis rows, which
  // makes the 8 of the solution array.
  jo_jolAxisLimit.AddAngularRows(se, vAxisSrc, fAngle, jo_pboSrc, jo_pboDst, se.se_ctRows, jo_uwActiveEquation, 5);
}

void CHingeJoint::SetDesiredOrientation(const QuatVect &qvTarget) {
  // Only the turn about the hinge is taken from the target; its position and the rest of its
  // rotation are ignored. The fixed speed and force replace whatever drive the limit had.
  jo_jolAxisLimit.SetDesiredPosition(HingeAngle(qvTarget.q));
  jo_jolAxisLimit.SetVelocity(HINGE_TARGET_VELOCITY);
  jo_jolAxisLimit.SetMaxForce(HINGE_TARGET_FORCE);
  WakeBodies();
}

void CHingeJoint::WakeIfTargetChanged(void) {
  // Only the target position is compared. A caller that changes just the drive's speed or force
  // has to wake the bodies itself.
  if (jo_jolAxisLimit.IsSamePosition()) return;
  MarkTargetChanged();
}

CJoint *CHingeJointTemplate::CreateJoint(void) const {
  CHingeJoint *pjo = NewJoint<CHingeJoint>();
  pjo->jo_jolAxisLimit.jol_fLoStop = phyJointDegreesToRadians(jt_fLoLimit);
  pjo->jo_jolAxisLimit.jol_fHiStop = phyJointDegreesToRadians(jt_fHiLimit);
  return pjo;
}

CDataType *CHingeJoint::mdGetDataType(void) const { return mdTypeOf<CHingeJoint>(); }
CDataType *CHingeJointTemplate::mdGetDataType(void) const { return mdTypeOf<CHingeJointTemplate>(); }

// ---- reflection

namespace {
constexpr SLONG _aslHingeSolution[] = {8};
// Saved joints name the members by these numbers (3 unused).
constexpr SDeclMember _admHingeJoint[] = {
  MD_MEMBER(CHingeJoint, jo_qvPosInSrc, "QuatVect").Alias("1").Display("Placement in Source"),
  MD_MEMBER(CHingeJoint, jo_qvPosInDst, "QuatVect").Alias("2").Display("Placement in Destination"),
  MD_MEMBER(CHingeJoint, jo_jolAxisLimit, "CJointLimit").Alias("4").Display("Limits"),
  MD_MEMBER(CHingeJoint, jo_afSolution, mdByIndex(0)).Alias("5"),
  MD_MEMBER(CHingeJoint, jo_uwActiveEquation, "UWORD").Alias("6"),
};
// Unlike the joint's members, these carry no number aliases.
constexpr SDeclMember _admHingeJointTemplate[] = {
  MD_MEMBER(CHingeJointTemplate, jt_fLoLimit, "FLOAT").Display("Low Limit"),
  MD_MEMBER(CHingeJointTemplate, jt_fHiLimit, "FLOAT").Display("High Limit"),
};
constexpr SDeclRecord _adrHingeJoint[] = {
  mdArrayType(0, "FLOAT[8]", "FLOAT", (SLONG)sizeof(FLOAT), _aslHingeSolution),
  mdStruct<CHingeJoint>("CHingeJoint").Base("CJoint").Members(_admHingeJoint),
  mdStruct<CHingeJointTemplate>("CHingeJointTemplate").Base("CJointTemplate").Display("Hinge joint")
    .Members(_admHingeJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/HingeJoint", _adrHingeJoint);
