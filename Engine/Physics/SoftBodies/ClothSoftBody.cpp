/*
 * Simulates a cloth by positions alone: a sub-step collects nearby hulls, sets an acceleration per
 * node, moves the nodes, pulls them towards their rest lengths and last pushes them out of
 * obstacles. Speed is not stored; it is the gap between the current and previous arrays, so
 * changing only one of them also changes a node's speed. Nodes are offsets from the aspect's
 * position, which is added for every world-space test. An inverse mass of 0 marks a fixed node
 * that the sub-step leaves in place.
 */
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Physics/SoftBodies/SoftBodyPushOut.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>

// A profiler scope of the cloth, timed only while profiling is on.
#define CLOTH_SCOPE(var, name)                    \
  CProfileScope var;                              \
  if (prfIsProfilingActive()) {                   \
    static const IDENT idScope_##var(name);       \
    var.Begin(idScope_##var);                     \
  }

// The damped Verlet step keeps 0.98 of the last move.
static constexpr FLOAT CLOTH_KEEP = 0.98f;
// Keeps the divisor above zero for a link between two fixed nodes, whose weights sum to 0; their
// shares are then multiplied by 0, so neither moves.
static constexpr FLOAT CLOTH_WEIGHT_EPSILON = 0.0001f;

// Boxes that merely touch count as overlapping.
static BOOL BoxesOverlap(const Box3f &a, const Box3f &b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

// Both callers rule out an empty box first.
static Box3f MovedBox(const Box3f &box, const Vector3f &v) {
  return Box3f(box.x0 + v.x, box.y0 + v.y, box.z0 + v.z, box.x1 + v.x, box.y1 + v.y, box.z1 + v.z);
}

static INDEX _ctLastClothSubSteps = 10;
INDEX phyGetLastClothSubStepCount(void) { return _ctLastClothSubSteps; }

// The normals are left out of this minimum, which is why GetNodeWindForce checks its index against
// them separately.
INDEX CClothSoftBody::GetNodeCount(void) const {
  return std::min({csb_avNodesCurrent.Count(), csb_avNodesPrevious.Count(), csb_avNodesForces.Count(),
                   csb_afNodeInvMasses.Count()});
}

void CClothSoftBody::GetNodeBox(Box3f &box) const {
  box = Box3f::Empty();
  for (INDEX i = 0; i < csb_avNodesCurrent.Count(); i++) box.Include(csb_avNodesCurrent[i]);
}

void CClothSoftBody::Step(FLOAT fStepDuration) {
  CLOTH_SCOPE(ps, "Cloth simulation");
  _ctLastClothSubSteps = phySoftBodySubStepCount(fStepDuration);
  StepFrame(fStepDuration);
}

// Collecting comes first because the wind and the collision read the shared candidate lists;
// without nodes the lists are cleared instead. Collision comes last, so the constraint passes
// cannot drag a node back into a hull within the same sub-step.
void CClothSoftBody::SubStep(FLOAT fSubStep) {
  Box3f boxNodes;
  GetNodeBox(boxNodes);
  if (!boxNodes.IsEmpty()) {
    phyCollectSoftBodyCandidates(MovedBox(boxNodes, as_qvAbsPlacement.v));
  } else {
    phyClearSoftBodyCandidates();
  }
  ComputeForces();
  Integrate(fSubStep);
  ApplyConstraints();
  Collide();
  csb_fLastSubStep = fSubStep;
}

CClothSoftBody::CClothSoftBody() {
  csb_avNodesCurrent.SetAllocationStep(16);
  csb_avNodesPrevious.SetAllocationStep(16);
  csb_avNodesForces.SetAllocationStep(16);
  csb_avNodesNormals.SetAllocationStep(16);
  csb_accConstraints.SetAllocationStep(16);
  csb_afNodeInvMasses.SetAllocationStep(16);
}

// The normal enters twice, so its sign does not matter. With weight 1, normal (0, 1, 0), wind (3,
// 2, 0) and a resting node the result is (0, 2, 0).
Vector3f CClothSoftBody::GetNodeWindForce(INDEX iNode) const {
  const Vector3f vWind = phySoftBodyWindAt(as_qvAbsPlacement.v + csb_avNodesCurrent[iNode]);
  const Vector3f vRelative = vWind - (csb_avNodesCurrent[iNode] - csb_avNodesPrevious[iNode]);
  const Vector3f vNormal = iNode < csb_avNodesNormals.Count() ? csb_avNodesNormals[iNode] : Vector3f(0, 0, 0);
  return vNormal * (csb_afNodeInvMasses[iNode] * Dot(vNormal, vRelative));
}

void CClothSoftBody::ComputeForces(void) {
  // The wind reads the normals, so they must match the present node positions first.
  UpdateNormals();
  const INDEX ctNodes = GetNodeCount();
  const BOOL bWinds = phyGetSoftBodyWinds().Count() > 0;
  for (INDEX i = 0; i < ctNodes; i++) {
    csb_avNodesForces[i] = csb_vGravity;
    if (bWinds) csb_avNodesForces[i] += GetNodeWindForce(i);
  }
}

void CClothSoftBody::Integrate(FLOAT fSubStep) {
  CLOTH_SCOPE(ps, "Integrator");
  const FLOAT fStep2 = fSubStep * fSubStep;
  const INDEX ctNodes = GetNodeCount();
  for (INDEX i = 0; i < ctNodes; i++) {
    if (csb_afNodeInvMasses[i] == 0.0f) continue;
    const Vector3f vNow = csb_avNodesCurrent[i];
    // Written out, this is now + 0.98 * (now - previous) + acceleration * step squared. From 0.9
    // to 1.0 without acceleration the next position is 1.98 - 0.882 = 1.098. The damping applies
    // per sub-step, so more sub-steps in a second damp more.
    const Vector3f vNext = vNow * (1.0f + CLOTH_KEEP) - csb_avNodesPrevious[i] * CLOTH_KEEP +
                           csb_avNodesForces[i] * fStep2;
    csb_avNodesPrevious[i] = vNow;
    csb_avNodesCurrent[i] = vNext;
  }
}

void CClothSoftBody::ApplyConstraints(void) {
  CLOTH_SCOPE(ps, "Apply constraints");
  const INDEX ctNodes = GetNodeCount();
  const INDEX ctConstraints = csb_accConstraints.Count();
  const INDEX ctPasses = BudgetedPasses(csb_ctIterations, ctConstraints);
  for (INDEX iPass = 0; iPass < ctPasses; iPass++) {
    // Each link works on positions the links before it have already corrected, so one link can
    // undo part of another; further passes even this out.
    for (INDEX i = 0; i < ctConstraints; i++) {
      const ClothConstraint &cc = csb_accConstraints[i];
      if (cc.cc_iNode1 < 0 || cc.cc_iNode1 >= ctNodes || cc.cc_iNode2 < 0 || cc.cc_iNode2 >= ctNodes) continue;
      Vector3f &va = csb_avNodesCurrent[cc.cc_iNode1];
      Vector3f &vb = csb_avNodesCurrent[cc.cc_iNode2];
      const Vector3f vd = vb - va;
      const FLOAT fInvLength = mdlFastInvSqrt(LengthSquared(vd));
      // A positive factor draws the nodes together, a negative one parts them. At length 1.2, rest
      // length 1, stiffness 1 and weights 1 and 1 it is about 0.083, moving each node 0.1; with
      // weights 0 and 1 the free node takes the whole 0.2.
      const FLOAT fK = (1.0f - cc.cc_fLength * fInvLength) * cc.cc_fStiffness /
                       (cc.cc_fMass1 + cc.cc_fMass2 + CLOTH_WEIGHT_EPSILON);
      va += vd * (cc.cc_fMass1 * fK);
      vb -= vd * (cc.cc_fMass2 * fK);
    }
  }
}

void CClothSoftBody::CollideWithSphere(const CPrimitiveHull &phu) {
  const FLOAT fRadius = phu.hu_pdPrimitive.pd_fSizeX * 0.5f + csb_fThickness;
  // Moves nodes into coordinates centred on the sphere. The shift is a pure translation, so the
  // push found there can be added to the node unchanged.
  const Vector3f vOffset = as_qvAbsPlacement.v - phu.GetAbsolutePlacement().v;
  const INDEX ctNodes = GetNodeCount();
  for (INDEX i = 0; i < ctNodes; i++) {
    if (csb_afNodeInvMasses[i] == 0.0f) continue;
    csb_avNodesCurrent[i] += phyPushOutOfSphere(vOffset + csb_avNodesCurrent[i], fRadius);
  }
}

void CClothSoftBody::Collide(void) {
  CLOTH_SCOPE(ps, "Collision");
  const CDynamicContainer<CPrimitiveHull> &cphu = phyGetSoftBodyPrimitives();
  if (cphu.Count() == 0) return;
  Box3f boxCloth;
  GetNodeBox(boxCloth);
  if (boxCloth.IsEmpty()) return;
  boxCloth = MovedBox(boxCloth, as_qvAbsPlacement.v);
  const INDEX ctNodes = GetNodeCount();
  for (INDEX iHull = 0; iHull < cphu.Count(); iHull++) {
    const CPrimitiveHull &phu = *cphu[iHull];
    if (!phyIsSoftBodyObstacle(phu)) continue;
    Box3f boxHull;
    phu.GetAbsoluteBox(boxHull);
    if (!BoxesOverlap(boxHull, boxCloth)) continue;
    // A sphere needs no rotation, so it takes the shorter path with one offset for all nodes.
    if (phu.hu_pdPrimitive.pd_prtType == PRT_SPHERE) {
      CollideWithSphere(phu);
      continue;
    }
    for (INDEX i = 0; i < ctNodes; i++) {
      if (csb_afNodeInvMasses[i] == 0.0f) continue;
      csb_avNodesCurrent[i] +=
        phyPushOutOfPrimitiveHull(phu, as_qvAbsPlacement.v + csb_avNodesCurrent[i], csb_fThickness);
    }
  }
}

BOOL CClothSoftBody::HasFixPoints(void) const { return csb_eFixPoints != CFP_NONE; }

BOOL CClothSoftBody::GetAnchorNode(Vector3f &vAnchor) const {
  const INDEX ctNodes = GetNodeCount();
  if (ctNodes == 0) return FALSE;
  // An index outside the nodes falls back to node 0.
  const INDEX iAnchor = csb_iAnchorNode >= 0 && csb_iAnchorNode < ctNodes ? csb_iAnchorNode : 0;
  vAnchor = csb_avNodesCurrent[iAnchor];
  return TRUE;
}

// Moves fixed nodes too, and both arrays alike, so no node gains speed from the shift.
void CClothSoftBody::ShiftNodes(const Vector3f &vDelta) {
  for (INDEX i = 0; i < csb_avNodesCurrent.Count(); i++) csb_avNodesCurrent[i] += vDelta;
  for (INDEX i = 0; i < csb_avNodesPrevious.Count(); i++) csb_avNodesPrevious[i] += vDelta;
}

// Fixed nodes stay; free ones move in both arrays and so keep their speed.
void CClothSoftBody::MoveFreeNodes(const Vector3f &vDelta) {
  const INDEX ctNodes = GetNodeCount();
  for (INDEX i = 0; i < ctNodes; i++) {
    if (csb_afNodeInvMasses[i] == 0.0f) continue;
    csb_avNodesCurrent[i] += vDelta;
    csb_avNodesPrevious[i] += vDelta;
  }
}
