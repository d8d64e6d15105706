/*
 * Turns the placement of one body into solver rows that make it float over ground, steer, level
 * itself and travel. SetupEquations derives the world anchor frame, casts both jet rays through
 * CastJetRay, then writes the limit, jet and drive rows in that order, or no rows when neither ray
 * hits. The speed setters only store a target for the next setup and a flag, which
 * WakeIfTargetChanged reads together with the limits' flags. The tables at the end describe the
 * joint and its template to reflection.
 */
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// Stops a little past half a turn each way leave heading and bank free.
static constexpr FLOAT HOVER_OPEN_STOP = 3.2288592f;
// Speeds at or below this count as not set.
static constexpr FLOAT HOVER_SPEED_SET = 0.00001f;
// Bits of the active mask: the two limits' rows and the propulsion row.
static constexpr UWORD HOVER_LIMIT_BITS = 0x3F;
static constexpr UWORD HOVER_PROPULSION_BIT = 0x100;

CHovercraftJoint::CHovercraftJoint() {
  for (CJointLimit *pjol : {&jo_jolHeadingLimit, &jo_jolBankingLimit}) {
    pjol->jol_fLoStop = -HOVER_OPEN_STOP;
    pjol->jol_fHiStop = HOVER_OPEN_STOP;
  }
}

INDEX CHovercraftJoint::GetMaxEquations(void) const { return phyGetJointKind(JK_HOVERCRAFT).jk_ctMaxRows; }
INDEX CHovercraftJoint::GetBilateralEquations(void) const {
  return phyGetJointKind(JK_HOVERCRAFT).jk_ctBilateralRows;
}

// Rotations compose as body times anchor, so the anchor's own turn is applied first, in body
// space; the anchor point goes through the whole body placement.
QuatVect CHovercraftJoint::GetAnchorFrame(const QuatVect &qvBody) const {
  return QuatVect(qvBody.q * jo_qvPosInSrc.q, qvBody.TransformPoint(jo_qvPosInSrc.v));
}

FLOAT CHovercraftJoint::CastJetRay(const QuatVect &qvFrame, FLOAT fOffset, FLOAT fReach) {
  // vUp.y is the cosine of the frame's tilt from world Y. With a slope limit of 60 degrees the
  // cosine is 0.5, so a frame tilted by 70 degrees (vUp.y about 0.34) gets no ray.
  const Vector3f vUp = qvFrame.q.Rotate(Vector3f(0, 1, 0));
  // Tilted too far for the jets to find anything.
  if (std::cos(jo_fMaxSlopeAngle) > vUp.y) return fReach;
  // The negated comparison also catches NaN. Whatever unusable reach goes back unchanged leaves
  // the caller a lift of 0 or NaN, and both fail its test for a lift above 0.
  if (!(fReach > 0.0f) || !std::isfinite(fReach)) return fReach;
  // A caster of its own: jets of other clusters cast at the same time. An
  // unknown category is looked up, never registered, from a solver thread.
  CCollisionRayCaster crc;
  // The ray starts at the jet's own point on the frame's Z axis, not at the anchor, so front and
  // rear can find different heights on uneven ground.
  crc.SetRay(qvFrame.v + qvFrame.q.Rotate(Vector3f(0, 0, fOffset)), -vUp);
  crc.SetMaxDistance(fReach);
  CCollisionCategory ca;
  ca.ca_idCategory = jo_idCategory;
  ca.ca_iIndex = jo_idCategory.IsEmpty() ? -1 : phyFindCollisionCategory(jo_idCategory);
  crc.SetRayType(ca);
  // The ray starts at the hovercraft itself, so its owner must be left out or the jet could take
  // it for ground.
  crc.SetIgnoredEntity(jo_penOwner);
  if (!crc.CastRay()) return fReach;
  // Only ever raised here. SetupEquations clears it before the two casts, so a hit by either jet
  // is enough and a miss by the second does not undo the first.
  jo_bTouchingGround = TRUE;
  return crc.GetHitDistance();
}

void CHovercraftJoint::SetupEquations(SSolverEquations &se) {
  if (jo_pboSrc == nullptr || !phyIsStepUsable(se)) return;
  const FLOAT fT = se.se_fStepTime;
  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  const QuatVect qvFrame = GetAnchorFrame(qvSrc);
  const Vector3f vX = qvFrame.q.Rotate(Vector3f(1, 0, 0));
  const Vector3f vY = qvFrame.q.Rotate(Vector3f(0, 1, 0));
  const Vector3f vZ = qvFrame.q.Rotate(Vector3f(0, 0, 1));
  jo_vHeadingAxis = vY;
  jo_vBankingAxis = vZ;
  // A frame turned by a quarter turn about +Y has vX = (0, 0, -1), which gives a heading of pi/2.
  // The bank is the elevation of vX above the horizontal plane, between -pi/2 and pi/2: vX =
  // (0.866, 0.5, 0) gives about 0.52.
  const FLOAT fHeading = phyWrappedAngle(vX.z, vX.x);
  const FLOAT fBank = std::atan2(vX.y, std::sqrt(vX.x * vX.x + vX.z * vX.z));

  jo_bTouchingGround = FALSE;
  jo_fFrontJetHitDist = CastJetRay(qvFrame, jo_fJetFrontOffset, jo_fMaxFrontHeight);
  jo_fRearJetHitDist = CastJetRay(qvFrame, jo_fJetRearOffset, jo_fMaxRearHeight);
  // The lift is how far the ground reaches into the jet's range: a reach of 1 with a hit at 0.7
  // gives 0.3, and a miss returns the reach itself and so gives 0.
  const FLOAT fFrontLift = jo_fMaxFrontHeight - jo_fFrontJetHitDist;
  const FLOAT fRearLift = jo_fMaxRearHeight - jo_fRearJetHitDist;
  // Neither jet found ground: the body flies freely.
  if (!(fFrontLift > 0.0f) && !(fRearLift > 0.0f)) {
    // No limit or propulsion row is written in this step, so their bits must not survive from an
    // earlier one.
    jo_uwActiveEquation &= (UWORD)~(HOVER_LIMIT_BITS | HOVER_PROPULSION_BIT);
    return;
  }

  // Both limits act on the source against the world, hence the null destination. The last argument
  // is the first mask bit of each limit: 0 for heading, 3 for banking.
  jo_jolHeadingLimit.AddAngularRows(se, vY, fHeading, jo_pboSrc, nullptr, se.se_ctRows, jo_uwActiveEquation, 0);
  jo_jolBankingLimit.AddAngularRows(se, vZ, fBank, jo_pboSrc, nullptr, se.se_ctRows, jo_uwActiveEquation, 3);

  // The jets: springs and dampers that can only push up. Constants that
  // give no positive damping write none.
  const FLOAT fD = fT * jo_fc + jo_fk;
  if (std::isfinite(fD) && fD > 0.0f) {
    // Spring and damper folded into one soft row for the step. With the default constants and a
    // step of 0.05, fD is 0.05 * 60000 + 5000 = 8000, so the gain is 7.5 and the compliance
    // 0.000125; a lift of 0.2 then asks for an upward speed of 1.5.
    const FLOAT fGain = jo_fc / fD;
    const FLOAT fCompliance = 1.0f / fD;
    const FLOAT afOffsets[2] = {jo_fJetFrontOffset, jo_fJetRearOffset};
    const FLOAT afLifts[2] = {fFrontLift, fRearLift};
    for (INDEX i = 0; i < 2; i++) {
      if (!(afLifts[i] > 0.0f)) continue;
      // With the Z and Y axes perpendicular, this points along the frame's +X for a negative
      // offset and along -X for a positive one, so front and rear jets pitch the body opposite
      // ways. The next line scales it to unit length; the min caps the factor when the offset is
      // 0.
      const Vector3f vTurn = Cross(vZ * afOffsets[i], vY);
      const Vector3f vAngular = vTurn * std::min(1.0f / Length(vTurn), MTH_INFINITY);
      const INDEX iRow = phyAddSourceRow(se, Vector3f(0, 1, 0), vAngular, afLifts[i] * fGain, 0.0f, PHY_NO_BOUND);
      // phyAddSourceRow returns an index even when the row did not fit in the block, so the index
      // has to be tested before the compliance is written.
      if (se.IsRowInBlock(iRow)) se.se_afCompliance[iRow] = fCompliance;
    }
  }
  const Vector3f vZero(0, 0, 0);
  // The force bounds start at 0, so this row and the side row push nothing until the owner sets a
  // force. Both are reached when just one jet has ground. Only the propulsion row has a mask bit.
  phyAddSourceRow(se, -vZ, vZero, jo_fPropulsionJetVel, -jo_fMaxPropulsionJetForce, jo_fMaxPropulsionJetForce);
  jo_uwActiveEquation |= HOVER_PROPULSION_BIT;
  phyAddSourceRow(se, vX, vZero, jo_fSideJetVel, -jo_fMaxSideJetForce, jo_fMaxSideJetForce);
}

// The flag tells that the speed is above the threshold, not that it differs from the last one:
// setting 5 twice raises it both times, and setting 0 clears it.
void CHovercraftJoint::SetPropulsionJetVelocity(FLOAT fVelocity) {
  jo_fPropulsionJetVel = fVelocity;
  jo_bPropulsionVelUpdated = std::fabs(fVelocity) > HOVER_SPEED_SET;
}

void CHovercraftJoint::SetSideJetVelocity(FLOAT fVelocity) {
  jo_fSideJetVel = fVelocity;
  jo_bSideJetVelUpdated = std::fabs(fVelocity) > HOVER_SPEED_SET;
}

void CHovercraftJoint::WakeIfTargetChanged(void) {
  // One raised speed flag, or one limit whose position is not the same, is enough to wake.
  const BOOL bSame = jo_jolHeadingLimit.jol_bSameAngPosition && jo_jolBankingLimit.jol_bSameAngPosition &&
                     !jo_bPropulsionVelUpdated && !jo_bSideJetVelUpdated &&
                     !jo_jolHeadingLimit.jol_bAngVelocityUpdated && !jo_jolBankingLimit.jol_bAngVelocityUpdated;
  if (bSame) return;
  MarkTargetChanged();
}

// The two masks together are 0x13F, so a saved 0xFFFF is read back as 0x13F.
void CHovercraftJoint::mdPostRead(void) { jo_uwActiveEquation &= (HOVER_LIMIT_BITS | HOVER_PROPULSION_BIT); }

// Copies the jet geometry and the slope limit, the latter turned from degrees into the radians
// that CastJetRay hands to cos. Forces, speeds and spring constants keep the joint's own defaults.
CJoint *CHovercraftJointTemplate::CreateJoint(void) const {
  CHovercraftJoint *pjo = NewJoint<CHovercraftJoint>();
  pjo->jo_fMaxFrontHeight = jt_fMaxHeightFront;
  pjo->jo_fJetFrontOffset = jt_fJetFrontOffset;
  pjo->jo_fMaxRearHeight = jt_fMaxHeightRear;
  pjo->jo_fJetRearOffset = jt_fJetRearOffset;
  pjo->jo_fMaxSlopeAngle = phyJointDegreesToRadians(jt_fMaxSlopeAngle);
  return pjo;
}

CDataType *CHovercraftJoint::mdGetDataType(void) const { return mdTypeOf<CHovercraftJoint>(); }
CDataType *CHovercraftJointTemplate::mdGetDataType(void) const { return mdTypeOf<CHovercraftJointTemplate>(); }

// ---- reflection

namespace {
// The length must match that of jo_afSolution and the "FLOAT[10]" type name below.
constexpr SLONG _aslHovercraftSolution[] = {10};
// Saved joints and templates name the members by these numbers.
constexpr SDeclMember _admHovercraftJoint[] = {
  MD_MEMBER(CHovercraftJoint, jo_qvPosInSrc, "QuatVect").Alias("1"),
  MD_MEMBER(CHovercraftJoint, jo_qvPosInDst, "QuatVect").Alias("2"),
  MD_MEMBER(CHovercraftJoint, jo_jolHeadingLimit, "CJointLimit").Alias("3"),
  MD_MEMBER(CHovercraftJoint, jo_jolBankingLimit, "CJointLimit").Alias("4"),
  MD_MEMBER(CHovercraftJoint, jo_vHeadingAxis, "Vector3f").Alias("5"),
  MD_MEMBER(CHovercraftJoint, jo_vBankingAxis, "Vector3f").Alias("6"),
  MD_MEMBER(CHovercraftJoint, jo_fMaxFrontHeight, "FLOAT").Alias("12"),
  MD_MEMBER(CHovercraftJoint, jo_fJetFrontOffset, "FLOAT").Alias("13"),
  MD_MEMBER(CHovercraftJoint, jo_fMaxRearHeight, "FLOAT").Alias("15"),
  MD_MEMBER(CHovercraftJoint, jo_fJetRearOffset, "FLOAT").Alias("16"),
  MD_MEMBER(CHovercraftJoint, jo_fPropulsionJetVel, "FLOAT").Alias("9"),
  MD_MEMBER(CHovercraftJoint, jo_fMaxPropulsionJetForce, "FLOAT").Alias("10"),
  MD_MEMBER(CHovercraftJoint, jo_bPropulsionVelUpdated, "BOOL").Alias("27"),
  MD_MEMBER(CHovercraftJoint, jo_fMaxSideJetForce, "FLOAT").Alias("21"),
  MD_MEMBER(CHovercraftJoint, jo_fSideJetVel, "FLOAT").Alias("22"),
  MD_MEMBER(CHovercraftJoint, jo_bSideJetVelUpdated, "BOOL").Alias("28"),
  MD_MEMBER(CHovercraftJoint, jo_fc, "FLOAT").Alias("24"),
  MD_MEMBER(CHovercraftJoint, jo_fk, "FLOAT").Alias("25"),
  MD_MEMBER(CHovercraftJoint, jo_bTouchingGround, "BOOL").Alias("26"),
  MD_MEMBER(CHovercraftJoint, jo_idCategory, "IDENT").Alias("29"),
  MD_MEMBER(CHovercraftJoint, jo_fMaxSlopeAngle, "FLOAT").Alias("30"),
  MD_MEMBER(CHovercraftJoint, jo_fFrontJetHitDist, "FLOAT").Alias("33"),
  MD_MEMBER(CHovercraftJoint, jo_fRearJetHitDist, "FLOAT").Alias("34"),
  MD_MEMBER(CHovercraftJoint, jo_afSolution, mdByIndex(0)).Alias("35"),
  MD_MEMBER(CHovercraftJoint, jo_uwActiveEquation, "UWORD").Alias("36"),
};
// Numbered apart from the joint: 2 is the front height here but jo_qvPosInDst in the joint's
// table.
constexpr SDeclMember _admHovercraftJointTemplate[] = {
  MD_MEMBER(CHovercraftJointTemplate, jt_fMaxHeightFront, "FLOAT").Alias("2").Display("Front jet max height"),
  MD_MEMBER(CHovercraftJointTemplate, jt_fJetFrontOffset, "FLOAT").Alias("3").Display("Front jet offset"),
  MD_MEMBER(CHovercraftJointTemplate, jt_fMaxHeightRear, "FLOAT").Alias("5").Display("Rear jet max height"),
  MD_MEMBER(CHovercraftJointTemplate, jt_fJetRearOffset, "FLOAT").Alias("6").Display("Rear jet offset"),
  MD_MEMBER(CHovercraftJointTemplate, jt_fMaxSlopeAngle, "FLOAT").Alias("7").Display("Max slope angle"),
};
// The array type is given the number 0, by which jo_afSolution refers to it through mdByIndex(0).
constexpr SDeclRecord _adrHovercraftJoint[] = {
  mdArrayType(0, "FLOAT[10]", "FLOAT", (SLONG)sizeof(FLOAT), _aslHovercraftSolution),
  mdStruct<CHovercraftJoint>("CHovercraftJoint").Base("CJoint").Members(_admHovercraftJoint),
  mdStruct<CHovercraftJointTemplate>("CHovercraftJointTemplate").Base("CJointTemplate").Display("Hovercraft joint")
    .Members(_admHovercraftJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/Kinds/HovercraftJoint", _adrHovercraftJoint);
