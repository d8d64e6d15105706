/*
 * Steers and drives one body by adding rows to the solver's block. Setup reads heading, bank and
 * pitch from the anchor frame's world axes and hands each angle to its limit, which drives only
 * while its largest force is above 0; three speed rows built from the pilot's controls follow. The
 * rows share one counter and one mask, so the order of calls fixes their order in the block.
 * WakeIfTargetChanged belongs after the controls are written, since it judges their current
 * values.
 */
#include "Engine/Physics/Joints/Kinds/AircraftJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// Stops a little past half a turn each way leave the attitude free.
static constexpr FLOAT AIRCRAFT_OPEN_STOP = 3.2288592f;
// A target speed within this of 0 asks for no motion.
static constexpr FLOAT AIRCRAFT_STILL_SPEED = 0.0001f;
// Twelve bits: three row kinds for each of the three limits, then the three speed rows.
static constexpr UWORD AIRCRAFT_ROW_KINDS = 0xFFF;
// Bit 9, the first after the limits' nine; shifting it by 1 and 2 gives the up and front bits,
// 0x400 and 0x800.
static constexpr UWORD AIRCRAFT_RIGHT_BIT = 0x200;

// The range spans about 6.458, more than a full turn of 6.283. AddAngularRows wraps the angle into
// one turn, so it never lies past the span and no stop row is written; the cap that keeps a drive
// from crossing a stop is skipped too.
CAircraftJoint::CAircraftJoint() {
  for (CJointLimit *pjol : {&jo_jolHeadingLimit, &jo_jolBankingLimit, &jo_jolPitchLimit}) {
    pjol->jol_fLoStop = -AIRCRAFT_OPEN_STOP;
    pjol->jol_fHiStop = AIRCRAFT_OPEN_STOP;
  }
}

INDEX CAircraftJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_AIRCRAFT).jk_ctMaxRows; }
INDEX CAircraftJoint::GetBilateralEquations(void) const { return phyGetJointKind(JK_AIRCRAFT).jk_ctBilateralRows; }

void CAircraftJoint::SetupEquations(SSolverEquations &se) {
  // Leaving here adds no rows and keeps the mask of the previous setup.
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  const Quaternion qFrame = qvSrc.q * jo_qvPosInSrc.q;
  const Vector3f vX = qFrame.Rotate(Vector3f(1, 0, 0));
  const Vector3f vZ = qFrame.Rotate(Vector3f(0, 0, 1));
  jo_vHeadingAxis = Vector3f(0, 1, 0);
  jo_vBankingAxis = vZ;
  jo_vPitchAxis = vX;
  const FLOAT fHeading = phyWrappedAngle(vX.z, vX.x);
  // The angle of the frame's X axis above the horizontal plane, between -90 and 90 degrees: an X
  // axis of (0.8, 0.6, 0) gives atan2(0.6, 0.8), about 0.64 radians.
  const FLOAT fBank = std::atan2(vX.y, std::sqrt(vX.x * vX.x + vX.z * vX.z));
  // Rounding may carry the sine just past 1 when the nose points straight
  // up or down.
  const FLOAT fPitch = std::asin(std::clamp(-vZ.y, -1.0f, 1.0f));
  // The destination is passed as null even when the joint has one, so the limits never push it.
  // Each call moves the shared row counter on by the rows it wrote.
  jo_jolHeadingLimit.AddAngularRows(se, jo_vHeadingAxis, fHeading, jo_pboSrc, nullptr, se.se_ctRows,
                                    jo_uwActiveEquation, 0);
  jo_jolBankingLimit.AddAngularRows(se, jo_vBankingAxis, fBank, jo_pboSrc, nullptr, se.se_ctRows,
                                    jo_uwActiveEquation, 3);
  jo_jolPitchLimit.AddAngularRows(se, jo_vPitchAxis, fPitch, jo_pboSrc, nullptr, se.se_ctRows, jo_uwActiveEquation,
                                  6);

  struct SVelocityRow {
    const Vector3f &vr_vAxis;
    FLOAT vr_fDeccel, vr_fAccel, vr_fVelocity;
  };
  // The order must match the mask: entry i sets bit 9 + i.
  const SVelocityRow avr[3] = {
    {jo_vRightAxis, jo_fRightAxisDeccelForce, jo_fRightAxisAccelForce, jo_fRightAxisVel},
    {jo_vUpAxis, jo_fUpAxisDeccelForce, jo_fUpAxisAccelForce, jo_fUpAxisVel},
    {jo_vFrontAxis, jo_fFrontAxisDeccelForce, jo_fFrontAxisAccelForce, jo_fFrontAxisVel},
  };
  // These rows are added even when both bounds are 0, unlike the limits' rows, which come and go.
  for (INDEX i = 0; i < 3; i++) {
    // The deceleration force is given as a positive number and negated into the low bound: 50 and
    // 200 let the row push between -50 and 200.
    phyAddSourceRow(se, avr[i].vr_vAxis, Vector3f(0, 0, 0), avr[i].vr_fVelocity, -avr[i].vr_fDeccel,
                    avr[i].vr_fAccel);
    jo_uwActiveEquation |= (UWORD)(AIRCRAFT_RIGHT_BIT << i);
  }
}

// A target speed other than 0 wakes the body on every call, changed or not. The limits' flags are
// only read here, so a moved attitude target keeps waking it until a setter clears them, as a
// repeated SetDesiredPosition does. A change of the force bounds alone does not wake it.
void CAircraftJoint::WakeIfTargetChanged(void) {
  BOOL bSame = TRUE;
  for (const CJointLimit *pjol : {&jo_jolHeadingLimit, &jo_jolBankingLimit, &jo_jolPitchLimit}) {
    bSame = bSame && pjol->jol_bSameAngPosition && !pjol->jol_bAngVelocityUpdated;
  }
  for (FLOAT fSpeed : {jo_fUpAxisVel, jo_fFrontAxisVel, jo_fRightAxisVel}) {
    bSame = bSame && std::fabs(fSpeed) <= AIRCRAFT_STILL_SPEED;
  }
  if (bSame) return;
  MarkTargetChanged();
}

void CAircraftJoint::mdPostRead(void) { jo_uwActiveEquation &= AIRCRAFT_ROW_KINDS; }

// There are no parameters to copy: the joint starts with the constructor's open stops and zero
// bounds.
CJoint *CAircraftJointTemplate::CreateJoint(void) const { return NewJoint<CAircraftJoint>(); }

CDataType *CAircraftJoint::mdGetDataType(void) const { return mdTypeOf<CAircraftJoint>(); }
CDataType *CAircraftJointTemplate::mdGetDataType(void) const { return mdTypeOf<CAircraftJointTemplate>(); }

// ---- reflection

namespace {
// Must equal the length of jo_afSolution.
constexpr SLONG _aslAircraftSolution[] = {12};
// Saved joints name the members by these numbers.
constexpr SDeclMember _admAircraftJoint[] = {
  MD_MEMBER(CAircraftJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CAircraftJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CAircraftJoint, jo_jolHeadingLimit, "CJointLimit").Alias("3"),
  MD_MEMBER(CAircraftJoint, jo_jolBankingLimit, "CJointLimit").Alias("4"),
  MD_MEMBER(CAircraftJoint, jo_jolPitchLimit, "CJointLimit").Alias("5"),
  MD_MEMBER(CAircraftJoint, jo_vHeadingAxis, "Vector3f").Alias("6"),
  MD_MEMBER(CAircraftJoint, jo_vBankingAxis, "Vector3f").Alias("7"),
  MD_MEMBER(CAircraftJoint, jo_vPitchAxis, "Vector3f").Alias("8"),
  MD_MEMBER(CAircraftJoint, jo_fUpAxisDeccelForce, "FLOAT").Alias("9"),
  MD_MEMBER(CAircraftJoint, jo_fUpAxisAccelForce, "FLOAT").Alias("10"),
  MD_MEMBER(CAircraftJoint, jo_fUpAxisVel, "FLOAT").Alias("11"),
  MD_MEMBER(CAircraftJoint, jo_fFrontAxisDeccelForce, "FLOAT").Alias("12"),
  MD_MEMBER(CAircraftJoint, jo_fFrontAxisAccelForce, "FLOAT").Alias("13"),
  MD_MEMBER(CAircraftJoint, jo_fFrontAxisVel, "FLOAT").Alias("14"),
  MD_MEMBER(CAircraftJoint, jo_vFrontAxis, "Vector3f").Alias("15"),
  MD_MEMBER(CAircraftJoint, jo_vRightAxis, "Vector3f").Alias("16"),
  MD_MEMBER(CAircraftJoint, jo_vUpAxis, "Vector3f").Alias("17"),
  MD_MEMBER(CAircraftJoint, jo_fRightAxisDeccelForce, "FLOAT").Alias("18"),
  MD_MEMBER(CAircraftJoint, jo_fRightAxisAccelForce, "FLOAT").Alias("19"),
  MD_MEMBER(CAircraftJoint, jo_fRightAxisVel, "FLOAT").Alias("20"),
  MD_MEMBER(CAircraftJoint, jo_afSolution, mdByIndex(0)).Alias("21"),
  MD_MEMBER(CAircraftJoint, jo_uwActiveEquation, "UWORD").Alias("22"),
};
constexpr SDeclRecord _adrAircraftJoint[] = {
  mdArrayType(0, "FLOAT[12]", "FLOAT", (SLONG)sizeof(FLOAT), _aslAircraftSolution),
  mdStruct<CAircraftJoint>("CAircraftJoint").Base("CJoint").Members(_admAircraftJoint),
  mdStruct<CAircraftJointTemplate>("CAircraftJointTemplate").Base("CJointTemplate").Display("Aircraft joint"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/AircraftJoint", _adrAircraftJoint);
