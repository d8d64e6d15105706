/*
 * Simulates a rope as a chain of nodes: a sub-step collects nearby hulls, sets accelerations,
 * moves the nodes, corrects the segment lengths and pushes the nodes out of hulls. Speed exists
 * only as the gap between the current and previous positions, both kept as offsets from the
 * aspect. SetUp has to lay out the nodes before there is anything to step. The tables at the end
 * describe the class to the reflection system, and mdPostRead rebuilds the derived values they do
 * not list.
 */
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Physics/SoftBodies/SoftBodyPushOut.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CRopeSoftBody::CRopeSoftBody() {
  rsb_avNodesCurrent.SetAllocationStep(16);
  rsb_avNodesPrevious.SetAllocationStep(16);
  rsb_avNodesForces.SetAllocationStep(16);
}

CRopeSoftBody::~CRopeSoftBody() = default;

CDataType *CRopeSoftBody::mdGetDataType(void) const { return mdTypeOf<CRopeSoftBody>(); }

// SetUp calls this too, so a fresh rope and a loaded one derive the same values. With 12 nodes and
// length 4 the anchor is node 6 and the segment length 0.333.
void CRopeSoftBody::mdPostRead(void) {
  // One node would make no segment, and none would divide the length by 0.
  const INDEX ctNodes = std::max(rsb_ctRopeNodes, (INDEX)2);
  rsb_iAnchorNode = ctNodes / 2;
  rsb_fSegmentLength = rsb_fRopeLength / (FLOAT)ctNodes;
}

void CRopeSoftBody::SetUp(void) {
  // The corrected count is stored before mdPostRead runs, so the derived values and the layout
  // below agree on it.
  rsb_ctRopeNodes = std::max(rsb_ctRopeNodes, (INDEX)2);
  mdPostRead();
  const INDEX ctNodes = rsb_ctRopeNodes;
  // The aspect's rotation is used here once; the nodes then hold offsets that are already rotated.
  const Vector3f vDown = mthQuaternionToMatrix(GetAbsolutePlacement().q) * Vector3f(0.0f, -1.0f, 0.0f);
  rsb_avNodesCurrent.PopAll();
  rsb_avNodesPrevious.PopAll();
  rsb_avNodesForces.PopAll();
  rsb_avNodesCurrent.Reserve(ctNodes);
  rsb_avNodesPrevious.Reserve(ctNodes);
  rsb_avNodesForces.Reserve(ctNodes);
  for (INDEX i = 0; i < ctNodes; i++) {
    const Vector3f v = vDown * (rsb_fSegmentLength * (FLOAT)i);
    rsb_avNodesCurrent.Push(v);
    // Starting both arrays from the same point leaves the rope at rest.
    rsb_avNodesPrevious.Push(v);
    rsb_avNodesForces.Push(Vector3f(0.0f, 0.0f, 0.0f));
  }
}

INDEX CRopeSoftBody::GetNodeCount(void) const {
  return std::min({rsb_avNodesCurrent.Count(), rsb_avNodesPrevious.Count(), rsb_avNodesForces.Count()});
}

// The south end is the last node all arrays share, not rsb_ctRopeNodes - 1. ApplyConstraints makes
// the same choice through its weights, so a change to what counts as fixed must be made in both
// places.
BOOL CRopeSoftBody::IsFixedNode(INDEX iNode) const {
  if (iNode == 0 && (rsb_eFixPoints & RFP_North)) return TRUE;
  return iNode == GetNodeCount() - 1 && (rsb_eFixPoints & RFP_South);
}

Vector3f CRopeSoftBody::GetNodeSideDirection(INDEX iNode, const Vector3f &vV) const {
  const INDEX ctNodes = rsb_avNodesCurrent.Count();
  if (iNode < 0 || iNode >= ctNodes || ctNodes < 2) return Vector3f(0.0f, 0.0f, 0.0f);
  const Vector3f &vNode = rsb_avNodesCurrent[iNode];
  const Vector3f vP = GetAbsolutePlacement().v + vNode;
  // The last node has no next one and borrows the segment before it; the first borrows the segment
  // after it in the same way.
  const Vector3f vForward = iNode < ctNodes - 1 ? rsb_avNodesCurrent[iNode + 1] - vNode
                                                : vNode - rsb_avNodesCurrent[iNode - 1];
  const Vector3f vBackward = iNode == 0 ? rsb_avNodesCurrent[1] - vNode : vNode - rsb_avNodesCurrent[iNode - 1];
  // This first product is perpendicular to both the rope and the direction to vV; the second turns
  // it back into their plane. For a node at the world origin, a rope running along (0, -1, 0) and
  // vV at (1, 0, 0), the first gives (0, 0, -1) and the second (1, 0, 0), which points towards vV.
  const Vector3f vAcross = Normalize(Cross(vV - vP, vForward + vBackward));
  return Normalize(Cross(vForward, vAcross));
}

// Built from the aspect and the rope's length, not from the nodes, so it needs no pass over them.
// A node hanging one full length away still has another length of margin.
Box3f CRopeSoftBody::GetCandidateBox(void) const {
  const Vector3f &v = GetAbsolutePlacement().v;
  const FLOAT f = 2.0f * rsb_fRopeLength;
  return Box3f(v.x - f, v.y - f, v.z - f, v.x + f, v.y + f, v.z + f);
}

void CRopeSoftBody::Step(FLOAT fStepDuration) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("Rope simulation");
    ps.Begin(idScope);
  }
  StepFrame(fStepDuration);
}

// The candidates must be collected first, since the wind in ApplyForces and the hulls in Collide
// come from lists that cloths fill as well. Collide runs last so that the length corrections
// cannot pull a node back into a hull in the same sub-step.
void CRopeSoftBody::SubStep(FLOAT fSubStep) {
  phyCollectSoftBodyCandidates(GetCandidateBox());
  ApplyForces();
  Integrate(fSubStep);
  ApplyConstraints();
  Collide();
}

void CRopeSoftBody::ApplyForces(void) {
  const INDEX ctNodes = GetNodeCount();
  const Vector3f &vPosition = GetAbsolutePlacement().v;
  for (INDEX i = 0; i < ctNodes; i++) {
    Vector3f &vForce = rsb_avNodesForces[i];
    // Assigned, not added, so nothing carries over from the last sub-step. The entries are
    // accelerations: no mass or weight scales them here or in Integrate.
    vForce = rsb_vGravity;
    const Vector3f vWind = phySoftBodyWindAt(vPosition + rsb_avNodesCurrent[i]);
    // The wind against the node's own motion blows across the rope only.
    const Vector3f vRelative = vWind - (rsb_avNodesCurrent[i] - rsb_avNodesPrevious[i]);
    const Vector3f vAcross = GetNodeSideDirection(i, vWind);
    // Adds the part of the relative wind that lies along vAcross. The vector enters twice, so
    // reversing it would change nothing.
    vForce += vAcross * Dot(vAcross, vRelative);
  }
}

void CRopeSoftBody::Integrate(FLOAT fSubStep) {
  const INDEX ctNodes = GetNodeCount();
  const FLOAT fH2 = fSubStep * fSubStep;
  for (INDEX i = 0; i < ctNodes; i++) {
    if (IsFixedNode(i)) continue;
    // Kept aside because the current position is overwritten before it becomes the previous one.
    const Vector3f vCurrent = rsb_avNodesCurrent[i];
    // Verlet without damping: the whole last move is repeated. From rest, with a sub-step of 0.01
    // and gravity of -9.81, a node drops 0.000981.
    rsb_avNodesCurrent[i] = vCurrent * 2.0f - rsb_avNodesPrevious[i] + rsb_avNodesForces[i] * fH2;
    rsb_avNodesPrevious[i] = vCurrent;
  }
}

void CRopeSoftBody::ApplyConstraints(void) {
  const INDEX ctNodes = GetNodeCount();
  if (ctNodes < 2) return;
  const FLOAT fS = rsb_fSegmentLength;
  const FLOAT fW = rsb_fInvNodeMass;
  const INDEX ctPasses = BudgetedPasses(rsb_ctIterations, ctNodes - 1);
  for (INDEX iPass = 0; iPass < ctPasses; iPass++) {
    // Goes from the first node to the last, so each segment starts from an end the segment before
    // it has already moved.
    for (INDEX j = 0; j < ctNodes - 1; j++) {
      // A fixed end gets weight 0 and so takes no share of any correction.
      const FLOAT fWa = (j == 0 && (rsb_eFixPoints & RFP_North)) ? 0.0f : fW;
      const FLOAT fWb = (j + 1 == ctNodes - 1 && (rsb_eFixPoints & RFP_South)) ? 0.0f : fW;
      Vector3f &vA = rsb_avNodesCurrent[j];
      Vector3f &vB = rsb_avNodesCurrent[j + 1];
      const Vector3f vD = vB - vA;
      const FLOAT fL = Length(vD);
      // Two nodes on one spot give no direction to part them along.
      if (fL > 0.0f) {
        // The 0.0001 keeps the divisor above zero when both weights are 0. At length 1.5, rest
        // length 1 and weights 1 and 1 the factor is about 0.167, so each node moves 0.25; if one
        // is fixed the other moves nearly 0.5. A segment that is too short gives a negative factor
        // and its nodes are parted.
        const FLOAT fK = (fL - fS) / (fL * (fWa + fWb + 0.0001f));
        vA += vD * (fWa * fK);
        vB -= vD * (fWb * fK);
      }
      if (rsb_bLengthConstraint) {
        // Pulled back towards j + 1 rest lengths from the first node, never
        // pushed away; the correction is weighted like a segment's, so with
        // equal weights each pass takes half the excess and the passes close in.
        const Vector3f vFromFirst = vB - rsb_avNodesCurrent[0];
        const FLOAT fL1 = Length(vFromFirst);
        if (fL1 > 0.0f) {
          // For j = 2 and a rest length of 1 the limit is 3. A node 3.4 away with equal weights of
          // 1 is drawn back by about 0.2 in this pass.
          const FLOAT fK1 = (fL1 - (FLOAT)(j + 1) * fS) / ((fWa + fWb + 0.0001f) * fL1);
          // A factor of zero or less means the node is within its limit, so a slack or folded rope
          // is left alone.
          if (fK1 > 0.0f) vB -= vFromFirst * (fWb * fK1);
        }
      }
    }
  }
}

void CRopeSoftBody::Collide(void) {
  const INDEX ctNodes = GetNodeCount();
  const Vector3f &vPosition = GetAbsolutePlacement().v;
  const CDynamicContainer<CPrimitiveHull> &cphu = phyGetSoftBodyPrimitives();
  // The candidate box has already chosen the hulls: no box test per hull.
  for (INDEX iHull = 0; iHull < cphu.Count(); iHull++) {
    const CPrimitiveHull *phu = cphu[iHull];
    if (phu == nullptr || !phyIsSoftBodyObstacle(*phu)) continue;
    for (INDEX i = 0; i < ctNodes; i++) {
      if (IsFixedNode(i)) continue;
      // Only the current position changes, so the push also counts as motion in the next
      // Integrate.
      rsb_avNodesCurrent[i] += phyPushOutOfPrimitiveHull(*phu, vPosition + rsb_avNodesCurrent[i], rsb_fRopeThickness);
    }
  }
}

BOOL CRopeSoftBody::HasFixPoints(void) const { return rsb_eFixPoints != RFP_NONE; }

// On FALSE vAnchor is left untouched.
BOOL CRopeSoftBody::GetAnchorNode(Vector3f &vAnchor) const {
  const INDEX ctNodes = GetNodeCount();
  if (ctNodes <= 0) return FALSE;
  // An anchor outside the nodes (saved-game data) is taken as the first.
  const INDEX iAnchor = rsb_iAnchorNode >= 0 && rsb_iAnchorNode < ctNodes ? rsb_iAnchorNode : 0;
  vAnchor = rsb_avNodesCurrent[iAnchor];
  return TRUE;
}

// Fixed nodes move as well. Shifting both arrays by the same amount keeps every node's speed.
void CRopeSoftBody::ShiftNodes(const Vector3f &vDelta) {
  const INDEX ctNodes = GetNodeCount();
  for (INDEX i = 0; i < ctNodes; i++) {
    rsb_avNodesCurrent[i] += vDelta;
    rsb_avNodesPrevious[i] += vDelta;
  }
}

// Leaves the fixed ends in place; free nodes move in both arrays, so the move is not taken for
// speed.
void CRopeSoftBody::MoveFreeNodes(const Vector3f &vDelta) {
  const INDEX ctNodes = GetNodeCount();
  for (INDEX i = 0; i < ctNodes; i++) {
    if (IsFixedNode(i)) continue;
    rsb_avNodesCurrent[i] += vDelta;
    rsb_avNodesPrevious[i] += vDelta;
  }
}

static constexpr SDeclEnumEntry _adeeRopeFixPoints[] = {
  {RFP_NONE, "RFP_NONE", "None"},
  {RFP_North, "RFP_North", "North point"},
  {RFP_South, "RFP_South", "South point"},
};
// The anchor and segment length are left out because mdPostRead derives them; a new member that
// must be saved needs an entry here. The node arrays refer to their type by index 0, the number
// given to the array type in _adrRopeSoftBody, so the two must stay in step.
static constexpr SDeclMember _admRopeSoftBody[] = {
  MD_MEMBER(CRopeSoftBody, rsb_avNodesCurrent, mdByIndex(0)),
  MD_MEMBER(CRopeSoftBody, rsb_avNodesPrevious, mdByIndex(0)),
  MD_MEMBER(CRopeSoftBody, rsb_avNodesForces, mdByIndex(0)),
  MD_MEMBER(CRopeSoftBody, rsb_vGravity, "Vector3f"),
  MD_MEMBER(CRopeSoftBody, rsb_fRopeWeight, "FLOAT"),
  MD_MEMBER(CRopeSoftBody, rsb_ctRopeNodes, "INDEX"),
  MD_MEMBER(CRopeSoftBody, rsb_fInvNodeMass, "FLOAT"),
  MD_MEMBER(CRopeSoftBody, rsb_ctIterations, "INDEX"),
  MD_MEMBER(CRopeSoftBody, rsb_bLengthConstraint, "BOOL"),
  MD_MEMBER(CRopeSoftBody, rsb_fRopeThickness, "FLOAT"),
  MD_MEMBER(CRopeSoftBody, rsb_eFixPoints, "ERopeFixPoints"),
  MD_MEMBER(CRopeSoftBody, rsb_fRopeLength, "FLOAT"),
  MD_MEMBER(CRopeSoftBody, rsb_bInitialLayout, "BOOL"),
};
static constexpr SDeclRecord _adrRopeSoftBody[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdFlagSet<ERopeFixPoints>("ERopeFixPoints", _adeeRopeFixPoints),
  mdStruct<CRopeSoftBody>("CRopeSoftBody").Base("CSoftBody").Members(_admRopeSoftBody),
};
MD_DECLARE_BLOCK("Engine", "Physics/SoftBodies/Rope", _adrRopeSoftBody);
