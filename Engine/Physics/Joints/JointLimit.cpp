#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// One degree in radians: drive changes below it are no changes.
static constexpr FLOAT JOL_ONE_DEGREE = 0.017453292f;
static constexpr FLOAT JOL_PI = 3.1415927f;
static constexpr FLOAT JOL_TWO_PI = 2.0f * JOL_PI;
// The relaxation of the angular drive row.
static constexpr FLOAT JOL_ANGULAR_DRIVE_RELAXATION = 0.01f;
// A drive towards its desired position that would ask for at most this
// velocity writes no row.
static constexpr FLOAT JOL_MIN_DRIVE_VELOCITY = 0.001f;

void CJointLimit::SetVelocity(FLOAT fVelocity) {
  jol_fVelocity = fVelocity;
  jol_bAngVelocityUpdated = std::fabs(fVelocity) > JOL_ONE_DEGREE;
}

void CJointLimit::SetDesiredPosition(FLOAT fPosition) {
  if (std::fabs(jol_fDesiredPosition - fPosition) <= JOL_ONE_DEGREE) {
    jol_bSameAngPosition = TRUE;
    jol_bAngVelocityUpdated = FALSE;
    return;
  }
  jol_bSameAngPosition = FALSE;
  jol_bAngVelocityUpdated = TRUE;
  jol_fDesiredPosition = fPosition;
}

namespace {

// One row of a limit along or about an axis: the Jacobians, the bias, the
// bounds and the relaxation, written only where the block holds the row;
// the counter advances either way, so a joint that writes past its rows is
// caught by the solver's set-up.
struct SLimitRow {
  Vector3f lr_vAxis;
  BOOL lr_bAngular;
  BOOL lr_bWithDestination;

  void Write(SSolverEquations &se, INDEX &iRow, FLOAT fBias, FLOAT fLow, FLOAT fHigh, FLOAT fRelaxation) const {
    if (se.IsRowInBlock(iRow)) {
      const INDEX iColumn = lr_bAngular ? 3 : 0;
      se.SetRowVector(se.se_mJacobianSrc, iRow, iColumn, lr_vAxis);
      if (lr_bWithDestination) se.SetRowVector(se.se_mJacobianDst, iRow, iColumn, -lr_vAxis);
      se.se_afBias[iRow] = fBias;
      se.se_afLow[iRow] = fLow;
      se.se_afHigh[iRow] = fHigh;
      se.se_afRelaxation[iRow] = fRelaxation;
    }
    iRow++;
  }
};

// The bits of a limit's row kinds in the joint's 16-bit mask.
BOOL LimitBitsFit(INDEX iFirstBit, INDEX ctKinds) {
  return !CODEGUARD_CHECK(iFirstBit < 0 || iFirstBit + ctKinds > 16);
}

UWORD LimitBit(INDEX iBit) { return (UWORD)(1u << iBit); }

// A substep without a usable duration divides by it: no rows then.
BOOL IsStepUsable(const SSolverEquations &se) { return std::isfinite(se.se_fStepTime) && se.se_fStepTime > 0.0f; }

}  // namespace

void CJointLimit::AddAngularRows(SSolverEquations &se, const Vector3f &vAxis, FLOAT fAngle, const CBody *pboSrc,
                                 const CBody *pboDst, INDEX &iRow, UWORD &uwActive, INDEX iFirstBit) const {
  if (!LimitBitsFit(iFirstBit, 3)) return;
  const UWORD uwStop = LimitBit(iFirstBit + 1);
  const UWORD uwDrive = LimitBit(iFirstBit + 2);
  // The first kind is reserved and never written.
  uwActive &= (UWORD)~LimitBit(iFirstBit);
  if (pboSrc == nullptr || !IsStepUsable(se)) {
    uwActive &= (UWORD)~(uwStop | uwDrive);
    return;
  }
  const FLOAT fT = se.se_fStepTime;
  const SLimitRow lr{vAxis, TRUE, pboDst != nullptr && pboDst->bo_iDof > 3};

  // The angle past the low stop, wrapped into [0, 2 pi).
  FLOAT fH = fmodf(fAngle - jol_fLoStop, JOL_TWO_PI);
  if (fH < 0.0f) fH += JOL_TWO_PI;
  const FLOAT fSpan = jol_fHiStop - jol_fLoStop;

  if (fH > fSpan) {
    // Past the high stop by over, or short of the low stop by under: the
    // nearer stop holds.
    const FLOAT fOver = fH - fSpan;
    const FLOAT fUnder = JOL_TWO_PI - fH;
    const BOOL bHighSide = fUnder > fOver;
    const FLOAT fError = bHighSide ? -fOver : fUnder;
    FLOAT fLow = -PHY_NO_BOUND, fHigh = PHY_NO_BOUND;
    if (jol_fLoStop != jol_fHiStop) {
      if (bHighSide) {
        fHigh = 0.0f;
      } else {
        fLow = 0.0f;
      }
    }
    lr.Write(se, iRow, PHY_JOINT_ERROR_GAIN / fT * fError, fLow, fHigh, jol_fStopCsp);
    uwActive |= uwStop;
  } else {
    uwActive &= (UWORD)~uwStop;
  }

  if (!(jol_fFmax > 0.0f)) {
    uwActive &= (UWORD)~uwDrive;
    return;
  }
  FLOAT fV = jol_fVelocity;
  if (fSpan < JOL_TWO_PI) {
    // The drive may not carry the angle past a stop within one step.
    const FLOAT fToHigh = std::fabs(fH - fSpan) / fT;
    const FLOAT fToLow = std::fabs(fH) / fT;
    if (fV > 0.0f && fV > fToHigh) {
      fV = fToHigh;
    } else if (fV < 0.0f && -fV > fToLow) {
      fV = -fToLow;
    }
  }
  if (jol_fDesiredPosition != PHY_NO_DESIRED_POSITION) {
    // The way to the desired position, wrapped into [-pi, pi).
    FLOAT fD = fmodf(jol_fDesiredPosition - fAngle + JOL_PI, JOL_TWO_PI);
    if (fD < 0.0f) fD += JOL_TWO_PI;
    fD -= JOL_PI;
    const FLOAT fLimit = std::fabs(jol_fVelocity);
    const FLOAT fTarget = std::clamp(PHY_JOINT_ERROR_GAIN / fT * fD, -fLimit, fLimit);
    // Close enough: no drive row, and its bit stays as it was.
    if (!(std::fabs(fTarget) > JOL_MIN_DRIVE_VELOCITY)) return;
    fV = fTarget;
  }
  lr.Write(se, iRow, fV, -jol_fFmax, jol_fFmax, JOL_ANGULAR_DRIVE_RELAXATION);
  uwActive |= uwDrive;
}

void CJointLimit::AddLinearRows(SSolverEquations &se, const Vector3f &vAxis, FLOAT fPosition, const CBody *pboSrc,
                                const CBody *pboDst, INDEX &iRow, UWORD &uwActive, INDEX iFirstBit) const {
  if (!LimitBitsFit(iFirstBit, 2)) return;
  const UWORD uwStop = LimitBit(iFirstBit);
  const UWORD uwDrive = LimitBit(iFirstBit + 1);
  if (pboSrc == nullptr || !IsStepUsable(se)) {
    uwActive &= (UWORD)~(uwStop | uwDrive);
    return;
  }
  const FLOAT fT = se.se_fStepTime;
  const SLimitRow lr{vAxis, FALSE, pboDst != nullptr};
  const BOOL bAbove = fPosition > jol_fLoStop;
  const BOOL bBelow = jol_fHiStop > fPosition;

  if (!(bAbove && bBelow) && jol_fLoStop <= jol_fHiStop) {
    FLOAT fLow = -PHY_NO_BOUND, fHigh = PHY_NO_BOUND, fError = 0.0f;
    if (!bAbove) {
      fLow = 0.0f;
      fError = jol_fLoStop - fPosition;
    }
    // Applied second: it wins when both hold.
    if (!bBelow) {
      fLow = -PHY_NO_BOUND;
      fHigh = 0.0f;
      fError = jol_fHiStop - fPosition;
    }
    lr.Write(se, iRow, PHY_JOINT_ERROR_GAIN / fT * fError, fLow, fHigh, jol_fStopCsp);
    uwActive |= uwStop;
  } else {
    uwActive &= (UWORD)~uwStop;
  }

  if (!(jol_fFmax > 0.0f)) {
    uwActive &= (UWORD)~uwDrive;
    return;
  }
  // Outside the range the drive returns to the nearer stop within a step.
  FLOAT fV = jol_fVelocity;
  if (!bAbove) fV = (jol_fLoStop - fPosition) / fT;
  if (!bBelow) fV = (jol_fHiStop - fPosition) / fT;
  if (jol_fDesiredPosition != PHY_NO_DESIRED_POSITION) {
    FLOAT fTarget = PHY_JOINT_ERROR_GAIN / fT * (jol_fDesiredPosition - fPosition);
    // The velocity as set, its sign kept.
    fTarget = std::max(fTarget, -jol_fVelocity);
    fTarget = std::min(fTarget, jol_fVelocity);
    if (!(std::fabs(fTarget) > JOL_MIN_DRIVE_VELOCITY)) return;
    fV = fTarget;
  }
  lr.Write(se, iRow, fV, -jol_fFmax, jol_fFmax, jol_fStopCsp);
  uwActive |= uwDrive;
}

// ---- reflection

namespace {
constexpr SLONG _aslJointLimitPair[] = {2};
constexpr SDeclMember _admJointLimit[] = {
  // Stored records name the members by these numbers (4, 9 and 10 unused).
  MD_MEMBER(CJointLimit, jol_fLoStop, "FLOAT").Alias("1").Display("Low stop"),
  MD_MEMBER(CJointLimit, jol_fHiStop, "FLOAT").Alias("2").Display("High stop"),
  MD_MEMBER(CJointLimit, jol_fStopCsp, "FLOAT").Alias("3").Display("Stop softness"),
  MD_MEMBER(CJointLimit, jol_fBounce, "FLOAT").Alias("5").Display("Bounce"),
  MD_MEMBER(CJointLimit, jol_fFmax, "FLOAT").Alias("6").Display("Max force"),
  MD_MEMBER(CJointLimit, jol_fVelocity, "FLOAT").Alias("7").Display("Velocity"),
  MD_MEMBER(CJointLimit, jol_fDesiredPosition, "FLOAT").Alias("8").Display("Desired position"),
  MD_MEMBER(CJointLimit, jol_bSameAngPosition, "BOOL").Alias("12"),
  MD_MEMBER(CJointLimit, jol_bAngVelocityUpdated, "BOOL").Alias("11"),
};
constexpr SDeclRecord _adrJointLimit[] = {
  mdStruct<CJointLimit>("CJointLimit").Members(_admJointLimit),
  mdArrayType(0, "CJointLimit[2]", "CJointLimit", (SLONG)sizeof(CJointLimit), _aslJointLimitPair),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/JointLimit", _adrJointLimit);
