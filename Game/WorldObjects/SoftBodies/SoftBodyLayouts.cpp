// The starting shapes of the cloth's grid and of the rope's chain.
#include "Game/WorldObjects/SoftBodies/ClothEntity.h"
#include "Game/WorldObjects/SoftBodies/RopeEntity.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <algorithm>
#include <cmath>

namespace {

// ct cleared entries.
template<class T> void SizeLayoutArray(CStaticStackArray<T> &a, INDEX ct) {
  // Emptying first matters on a rebuild: without it the pushes would add ct entries behind the old
  // ones.
  a.PopAll();
  a.Reserve(ct);
  for (INDEX i = 0; i < ct; i++) a.Push();
}

// The reciprocal of an inverse mass; a fixed node's term stays 0.
FLOAT LayoutMassTerm(FLOAT fInvMass) { return fInvMass != 0.0f ? 1.0f / fInvMass : 0.0f; }

}  // namespace

// Spacing is extent over gaps, and gaps are one fewer than nodes: 4 m across 5 nodes gives 1 m.
// Raising the counts to 2 keeps the divisor at least 1. The raised counts stay local here, while
// wobBuildClothGrid stores them.
void wobComputeClothSpacing(CClothSoftBody &csb) {
  const INDEX ctW = std::max(csb.csb_ctNodesWidth, (INDEX)2);
  const INDEX ctH = std::max(csb.csb_ctNodesHeight, (INDEX)2);
  csb.csb_fSpacingWidth = csb.csb_fClothWidth / (FLOAT)(ctW - 1);
  csb.csb_fSpacingHeight = csb.csb_fClothHeight / (FLOAT)(ctH - 1);
  // The centre node stays at the body's position; counts of a saved game
  // too large to index leave the first node.
  const SQUAD sqAnchor = (SQUAD)(ctH / 2) * ctW + ctW / 2;
  // For 5 by 5 nodes this is 2 * 5 + 2 = 12, the node that the grid loop puts at offset zero. The
  // comparison comes before the narrowing to INDEX.
  csb.csb_iAnchorNode = sqAnchor < CLOTH_ENTITY_MAX_NODES ? (INDEX)sqAnchor : 0;
}

// The order of the steps matters: spacing, node positions, normals, inverse masses, fixed nodes,
// and the springs last, because each spring copies the masses of its two nodes.
void wobBuildClothGrid(CClothSoftBody &csb) {
  csb.csb_ctNodesWidth = std::max(csb.csb_ctNodesWidth, (INDEX)2);
  csb.csb_ctNodesHeight = std::max(csb.csb_ctNodesHeight, (INDEX)2);
  const INDEX ctW = csb.csb_ctNodesWidth, ctH = csb.csb_ctNodesHeight;
  // The product is formed in SQUAD so that large counts can't wrap round and pass the test. A grid
  // that is too large leaves the node arrays and springs as they were.
  if ((SQUAD)ctW * ctH > CLOTH_ENTITY_MAX_NODES) return;
  const INDEX ctNodes = ctW * ctH;
  wobComputeClothSpacing(csb);
  const FLOAT fDX = csb.csb_fSpacingWidth, fDY = csb.csb_fSpacingHeight;
  const INDEX iCX = ctW / 2, iCY = ctH / 2;

  SizeLayoutArray(csb.csb_avNodesCurrent, ctNodes);
  SizeLayoutArray(csb.csb_avNodesPrevious, ctNodes);
  SizeLayoutArray(csb.csb_avNodesForces, ctNodes);
  SizeLayoutArray(csb.csb_avNodesNormals, ctNodes);
  SizeLayoutArray(csb.csb_afNodeInvMasses, ctNodes);

  // Row 0 is the north edge; the grid stands in the body's x-y plane.
  const QuatVect qvBody = csb.GetAbsolutePlacement();
  for (INDEX j = 0; j < ctH; j++) {
    for (INDEX i = 0; i < ctW; i++) {
      const INDEX n = j * ctW + i;
      // In a 5 by 5 grid node 0 lies at (-2 * fDX, 2 * fDY, 0) before the turn. The body's
      // rotation goes into the offsets here, so the placement is reset to no rotation below;
      // keeping it would turn the cloth twice.
      const Vector3f v = qvBody.q.Rotate(Vector3f((FLOAT)(i - iCX) * fDX, (FLOAT)(iCY - j) * fDY, 0.0f));
      csb.csb_avNodesCurrent[n] = v;
      csb.csb_avNodesPrevious[n] = v;
      csb.csb_avNodesForces[n] = csb.csb_vGravity;
    }
  }
  // From now on the nodes are offsets in world axes.
  csb.SetAbsolutePlacement(QuatVect(Quaternion::Identity(), qvBody.v));
  csb.UpdateNormals();

  // Below the least mass the inverse would grow without bound.
  const FLOAT fMass = csb.csb_fMassPerSqMeter >= CLOTH_MIN_MASS_PER_SQ_METER ? csb.csb_fMassPerSqMeter
                                                                              : CLOTH_MIN_MASS_PER_SQ_METER;
  // A mass setting that is NaN fails the >= above too and so gets the least mass.
  for (INDEX n = 0; n < ctNodes; n++) csb.csb_afNodeInvMasses[n] = 1.0f / fMass;
  const INDEX eFix = csb.csb_eFixPoints;
  // An inverse mass of 0 marks a fixed node. With 4 columns and 3 rows the corners are nodes 0, 3,
  // 8 and 11.
  if (eFix & CFP_NWPoint) csb.csb_afNodeInvMasses[0] = 0.0f;
  if (eFix & CFP_NEPoint) csb.csb_afNodeInvMasses[ctW - 1] = 0.0f;
  if (eFix & CFP_SWPoint) csb.csb_afNodeInvMasses[(ctH - 1) * ctW] = 0.0f;
  if (eFix & CFP_SEPoint) csb.csb_afNodeInvMasses[ctNodes - 1] = 0.0f;
  for (INDEX i = 0; i < ctW; i++) {
    if (eFix & CFP_NEdge) csb.csb_afNodeInvMasses[i] = 0.0f;
    if (eFix & CFP_SEdge) csb.csb_afNodeInvMasses[(ctH - 1) * ctW + i] = 0.0f;
  }
  for (INDEX j = 0; j < ctH; j++) {
    if (eFix & CFP_EEdge) csb.csb_afNodeInvMasses[j * ctW + ctW - 1] = 0.0f;
    if (eFix & CFP_WEdge) csb.csb_afNodeInvMasses[j * ctW] = 0.0f;
  }

  csb.csb_accConstraints.PopAll();
  // At most six springs leave a node.
  csb.csb_accConstraints.Reserve(6 * ctNodes);
  // Takes the masses from the inverse masses, so it may run only after the fixed nodes are set to
  // 0.
  auto Link = [&csb](INDEX n1, INDEX n2, FLOAT fLength, FLOAT fStiffness) {
    ClothConstraint &cc = csb.csb_accConstraints.Push();
    cc.cc_iNode1 = n1;
    cc.cc_iNode2 = n2;
    cc.cc_fLength = fLength;
    cc.cc_fMass1 = LayoutMassTerm(csb.csb_afNodeInvMasses[n1]);
    cc.cc_fMass2 = LayoutMassTerm(csb.csb_afNodeInvMasses[n2]);
    cc.cc_fStiffness = fStiffness;
  };
  const FLOAT fDiagonal = std::sqrt(fDX * fDX + fDY * fDY);
  for (INDEX n = 0; n < ctNodes; n++) {
    const INDEX i = n % ctW, j = n / ctW;
    const BOOL bLastColumn = i == ctW - 1, bLastRow = j == ctH - 1;
    // Each spring is made once, from one of its ends. The column tests keep a row's last node from
    // being tied to the first node of the next row. A 3 by 3 grid gets 12 structural, 6 bending
    // and 8 shear springs.
    if (!bLastColumn) Link(n, n + 1, fDX, csb.csb_fStructStiff);
    if (!bLastRow) Link(n, n + ctW, fDY, csb.csb_fStructStiff);
    if (i + 2 < ctW) Link(n, n + 2, 2.0f * fDX, csb.csb_fBendStiff);
    if (j + 2 < ctH) Link(n, n + 2 * ctW, 2.0f * fDY, csb.csb_fBendStiff);
    if (!bLastColumn && !bLastRow) Link(n, n + ctW + 1, fDiagonal, csb.csb_fShearStiff);
    // The other diagonal, up and to the right, which row 0 can't have.
    if (!bLastColumn && j > 0) Link(n, n - ctW + 1, fDiagonal, csb.csb_fShearStiff);
  }
}

// The anchor is the node that the straight layout puts at offset zero, as ctNodes / 2 - i is 0
// there.
void wobComputeRopeSegment(CRopeSoftBody &rsb) {
  const INDEX ctNodes = std::max(rsb.rsb_ctRopeNodes, (INDEX)2);
  rsb.rsb_fSegmentLength = rsb.rsb_fRopeLength / (FLOAT)ctNodes;
  rsb.rsb_iAnchorNode = ctNodes / 2;
}

void wobBuildRopeNodes(CRopeSoftBody &rsb) {
  rsb.rsb_ctRopeNodes = std::max(rsb.rsb_ctRopeNodes, (INDEX)2);
  const INDEX ctNodes = rsb.rsb_ctRopeNodes;
  if (ctNodes > ROPE_ENTITY_MAX_NODES) return;
  wobComputeRopeSegment(rsb);
  const FLOAT fS = rsb.rsb_fSegmentLength;
  const QuatVect qvBody = rsb.GetAbsolutePlacement();
  SizeLayoutArray(rsb.rsb_avNodesCurrent, ctNodes);
  SizeLayoutArray(rsb.rsb_avNodesPrevious, ctNodes);
  SizeLayoutArray(rsb.rsb_avNodesForces, ctNodes);
  // The compact rope walks round a square: forward, up, back, down.
  static const Vector3f avSteps[4] = {Vector3f(0, 0, 1), Vector3f(0, 1, 0), Vector3f(0, 0, -1), Vector3f(0, -1, 0)};
  Vector3f vCompact(0, 0, 0);
  for (INDEX i = 0; i < ctNodes; i++) {
    Vector3f v;
    if (rsb.rsb_bInitialLayout) {
      // The offsets add up, so neighbours stay one segment apart: unturned, the nodes go (0, 0,
      // fS), (0, fS, fS), (0, fS, 0), (0, 0, 0) and round again, with node 4 on node 0.
      vCompact += qvBody.q.Rotate(avSteps[i % 4] * fS);
      v = vCompact;
    } else {
      // Five nodes hang at 2, 1, 0, -1 and -2 segments along the body's y axis.
      v = qvBody.q.Rotate(Vector3f(0.0f, (FLOAT)(ctNodes / 2 - i) * fS, 0.0f));
    }
    rsb.rsb_avNodesCurrent[i] = v;
    rsb.rsb_avNodesPrevious[i] = v;
    rsb.rsb_avNodesForces[i] = Vector3f(0, 0, 0);
  }
  // The offsets already hold the body's rotation, so only its position is kept.
  rsb.SetAbsolutePlacement(QuatVect(Quaternion::Identity(), qvBody.v));
}
