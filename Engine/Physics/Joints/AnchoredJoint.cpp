/*
 * Gives joints two layers: anchor frames with the rows that pin them together, and forces carried
 * between solves. AddPointRows appends three rows to the solver block and marks their kinds in an
 * active mask. WriteWarmStart uses that mask to put kept forces into the packed rows, and
 * ReadSolution takes the solved forces back and clears it. Warm starts must therefore be written
 * after the mask is set and before the solution is read.
 */
#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

BOOL CAnchoredJoint::SetAnchors(const QuatVect &qvInSrc, const QuatVect &qvInDst) {
  jo_qvPosInSrc = qvInSrc;
  jo_qvPosInDst = qvInDst;
  return TRUE;
}

void CAnchoredJoint::GetAnchors(QuatVect &qvInSrc, QuatVect &qvInDst) const {
  qvInSrc = jo_qvPosInSrc;
  qvInDst = jo_qvPosInDst;
}

void CAnchoredJoint::GetBodyStates(const SSolverEquations &se, QuatVect &qvSrc, QuatVect &qvDst) const {
  qvSrc = se.GetBodyState(jo_pboSrc != nullptr ? jo_pboSrc->bo_iIslandIndex : -1);
  qvDst = se.GetBodyState(jo_pboDst != nullptr ? jo_pboDst->bo_iIslandIndex : -1);
}

void CAnchoredJoint::AddPointRows(SSolverEquations &se, UWORD &uwActive, INDEX iFirstBit) const {
  // Written as a negated test so that a NaN step is refused along with zero and negative ones; the
  // bias below divides by it.
  if (jo_pboSrc == nullptr || !(se.se_fStepTime > 0.0f)) return;
  QuatVect qvSrc, qvDst;
  GetBodyStates(se, qvSrc, qvDst);
  const Vector3f vRSrc = qvSrc.q.Rotate(jo_qvPosInSrc.v);
  const Vector3f vAnchorSrc = qvSrc.v + vRSrc;
  Vector3f vRDst(0, 0, 0);
  Vector3f vAnchorDst = jo_qvPosInDst.v;
  if (jo_pboDst != nullptr) {
    vRDst = qvDst.q.Rotate(jo_qvPosInDst.v);
    vAnchorDst = qvDst.v + vRDst;
  }
  const INDEX iRow = se.se_ctRows;
  se.SetRowBlock(se.se_mJacobianSrc, iRow, 0, Matrix33f::Identity());
  // The cross matrix of -r times w equals w x r, the anchor's speed from the body's spin. The
  // destination's block has the opposite sign, so the row reads relative velocity.
  se.SetRowBlock(se.se_mJacobianSrc, iRow, 3, mthCrossMatrix(-vRSrc));
  if (jo_pboDst != nullptr) {
    se.SetRowBlock(se.se_mJacobianDst, iRow, 0, Matrix33f::Identity() * -1.0f);
    se.SetRowBlock(se.se_mJacobianDst, iRow, 3, mthCrossMatrix(vRDst));
  }
  // With a gain of 0.2, a step of 0.01 and a gap of 0.05, the row asks for 0.2 / 0.01 x 0.05 = 1
  // unit per second.
  se.SetRowValues(se.se_afBias, iRow, (vAnchorDst - vAnchorSrc) * (PHY_JOINT_ERROR_GAIN / se.se_fStepTime));
  se.SetRowValues(se.se_afRelaxation, iRow, Vector3f(0, 0, 0));
  // A first bit of 3 sets 7 << 3 = 0x38, kinds 3 to 5. The last first bit that fits is 13; outside
  // the range the rows are still written but no bit is set.
  if (iFirstBit >= 0 && iFirstBit + 3 <= PHY_MAX_JOINT_ROW_KINDS) uwActive |= (UWORD)(7u << iFirstBit);
  se.se_ctRows = iRow + 3;
}

INDEX CWarmStartedJoint::WarmStartedRowKinds(void) const {
  return std::clamp(GetWarmStartedRows(), (INDEX)0, PHY_MAX_JOINT_ROW_KINDS);
}

void CWarmStartedJoint::ReadSolution(const FLOAT *afForces, INDEX iFirstRow) {
  const INDEX ctKinds = WarmStartedRowKinds();
  // Never past the rows the joint may have written.
  const INDEX iEnd = iFirstRow + GetMaxEquations();
  // Moves on for set bits only, because unwritten kinds take no row. With mask 101 and first row
  // 10, kind 0 reads entry 10, kind 1 gets 0 and kind 2 reads entry 11.
  INDEX iNext = iFirstRow;
  for (INDEX i = 0; i < ctKinds; i++) {
    const UWORD uwBit = (UWORD)(1u << i);
    if ((jo_uwActiveEquation & uwBit) && iNext < iEnd) {
      jo_afSolution[i] = afForces[iNext++];
      jo_uwActiveEquation &= (UWORD)~uwBit;
    } else {
      // Also reached by a set bit once the joint's rows have run out.
      jo_uwActiveEquation &= (UWORD)~uwBit;
      jo_afSolution[i] = 0.0f;
    }
  }
}

void CWarmStartedJoint::WriteWarmStart(FLOAT *afForces, INDEX iFirstRow) {
  const INDEX ctKinds = WarmStartedRowKinds();
  const INDEX iEnd = iFirstRow + GetMaxEquations();
  INDEX iNext = iFirstRow;
  for (INDEX i = 0; i < ctKinds && iNext < iEnd; i++) {
    // Leaves the mask alone, as ReadSolution needs the same bits to unpack the result.
    if (jo_uwActiveEquation & (1u << i)) afForces[iNext++] = jo_afSolution[i];
  }
}

void CWarmStartedJoint::mdPostRead(void) {
  const INDEX ctKinds = std::clamp(GetMaxEquations(), (INDEX)0, PHY_MAX_JOINT_ROW_KINDS);
  // Six kinds give 0x3F, and the full 16 give 0xFFFF.
  const ULONG ulKinds = (1u << ctKinds) - 1u;
  jo_uwActiveEquation = (UWORD)(jo_uwActiveEquation & ulKinds);
  for (FLOAT &f : jo_afSolution) {
    if (!std::isfinite(f)) f = 0.0f;
  }
}

// ---- reflection

namespace {
constexpr SLONG _aslJointSolution[] = {PHY_MAX_JOINT_ROW_KINDS};
constexpr SDeclMember _admAnchoredJoint[] = {
  MD_MEMBER(CAnchoredJoint, jo_qvPosInSrc, "QuatVect"),
  MD_MEMBER(CAnchoredJoint, jo_qvPosInDst, "QuatVect"),
};
constexpr SDeclMember _admWarmStartedJoint[] = {
  MD_MEMBER(CWarmStartedJoint, jo_afSolution, mdByIndex(0)),
  MD_MEMBER(CWarmStartedJoint, jo_uwActiveEquation, "UWORD"),
};
// The name "FLOAT[16]" spells out PHY_MAX_JOINT_ROW_KINDS, so the two have to change together.
constexpr SDeclRecord _adrAnchoredJoints[] = {
  mdArrayType(0, "FLOAT[16]", "FLOAT", (SLONG)sizeof(FLOAT), _aslJointSolution),
  mdStruct<CAnchoredJoint>("CAnchoredJoint").Base("CJoint").Members(_admAnchoredJoint),
  mdStruct<CWarmStartedJoint>("CWarmStartedJoint").Base("CAnchoredJoint").Members(_admWarmStartedJoint),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Joints/AnchoredJoints", _adrAnchoredJoints);
