// Laying out a cloth's grid: nodes, inverse masses, constraints, normals.
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include <algorithm>

// The grid's fixed nodes for the fix-point bits.
static BOOL IsFixedNode(INDEX eFixPoints, INDEX iRow, INDEX iColumn, INDEX ctRows, INDEX ctColumns) {
  // A node is fixed if any set bit covers it. On a 3 x 3 grid CFP_NEdge with CFP_SWPoint fixes
  // nodes 0, 1, 2 and 6.
  const BOOL bFirstRow = iRow == 0, bLastRow = iRow == ctRows - 1;
  const BOOL bFirstColumn = iColumn == 0, bLastColumn = iColumn == ctColumns - 1;
  return ((eFixPoints & CFP_NEdge) && bFirstRow) || ((eFixPoints & CFP_EEdge) && bLastColumn) ||
         ((eFixPoints & CFP_SEdge) && bLastRow) || ((eFixPoints & CFP_WEdge) && bFirstColumn) ||
         ((eFixPoints & CFP_NWPoint) && bFirstRow && bFirstColumn) ||
         ((eFixPoints & CFP_NEPoint) && bFirstRow && bLastColumn) ||
         ((eFixPoints & CFP_SEPoint) && bLastRow && bLastColumn) ||
         ((eFixPoints & CFP_SWPoint) && bLastRow && bFirstColumn);
}

// ctNodes cleared elements, grown in steps of 16.
template<class T> static void SizeArray(CStaticStackArray<T> &a, INDEX ctNodes) {
  // Emptying first makes a repeated set-up start afresh; reserving once spares the pushes from
  // growing the array step by step.
  a.PopAll();
  a.SetAllocationStep(16);
  a.Reserve(ctNodes);
  for (INDEX i = 0; i < ctNodes; i++) a.Push();
}

// Rebuilds the whole cloth, so it may be called again after a member changes. Positions and
// inverse masses must be ready before the links, which read both, and the normals come last.
void CClothSoftBody::SetupNodes(void) {
  // Two nodes each way keep the divisors ctW - 1 and ctH - 1 above zero.
  csb_ctNodesWidth = std::max(csb_ctNodesWidth, (INDEX)2);
  csb_ctNodesHeight = std::max(csb_ctNodesHeight, (INDEX)2);
  // Counts from a saved game may be anything: keep the grid allocatable.
  csb_ctNodesWidth = std::min(csb_ctNodesWidth, (INDEX)(CLOTH_MAX_NODES / 2));
  // The width is at most half the limit, so at least 2 rows always remain. A 300 x 300 grid
  // becomes 300 x 218, or 65400 nodes.
  csb_ctNodesHeight = std::min(csb_ctNodesHeight, (INDEX)(CLOTH_MAX_NODES / csb_ctNodesWidth));
  const INDEX ctW = csb_ctNodesWidth, ctH = csb_ctNodesHeight, ctNodes = ctW * ctH;
  // Spacing counts gaps, not nodes: 16 nodes over a width of 1 stand 1/15 apart.
  csb_fSpacingWidth = csb_fClothWidth / (FLOAT)(ctW - 1);
  csb_fSpacingHeight = csb_fClothHeight / (FLOAT)(ctH - 1);
  csb_iAnchorNode = 0;

  SizeArray(csb_avNodesCurrent, ctNodes);
  SizeArray(csb_avNodesPrevious, ctNodes);
  SizeArray(csb_avNodesForces, ctNodes);
  SizeArray(csb_avNodesNormals, ctNodes);
  SizeArray(csb_afNodeInvMasses, ctNodes);

  // Only the rotation goes into the nodes; the position stays out because they are offsets from
  // it.
  const Matrix33f mRotation = mthQuaternionToMatrix(as_qvAbsPlacement.q);
  const Vector3f vAcross = mRotation.Column(0) * csb_fSpacingWidth;
  const Vector3f vDown = mRotation.Column(2) * csb_fSpacingHeight;
  // A mass of zero or less gives weight 1, so no free node turns into a fixed one or gets a
  // negative weight.
  const FLOAT fInvMass = csb_fMassPerSqMeter > 0.0f ? 1.0f / csb_fMassPerSqMeter : 1.0f;
  for (INDEX iRow = 0; iRow < ctH; iRow++) {
    for (INDEX iColumn = 0; iColumn < ctW; iColumn++) {
      const INDEX i = iRow * ctW + iColumn;
      csb_avNodesCurrent[i] = vAcross * (FLOAT)iColumn + vDown * (FLOAT)iRow;
      // Equal current and previous positions mean the cloth starts at rest.
      csb_avNodesPrevious[i] = csb_avNodesCurrent[i];
      csb_avNodesForces[i] = Vector3f(0, 0, 0);
      csb_afNodeInvMasses[i] = IsFixedNode(csb_eFixPoints, iRow, iColumn, ctH, ctW) ? 0.0f : fInvMass;
    }
  }

  csb_accConstraints.PopAll();
  csb_accConstraints.SetAllocationStep(16);
  // At most six links leave a node; one allocation rather than one per 16.
  csb_accConstraints.Reserve(6 * ctNodes);
  // Drops a link that would leave the grid, so the loops below need no edge cases. Column 1 is
  // tested as well because the second diagonal starts one column to the right. Rest length,
  // weights and stiffness are copied into the link: a later change to the inverse masses or
  // stiffness members reaches the constraints only through another set-up.
  auto Link = [&](INDEX iRow1, INDEX iColumn1, INDEX iRow2, INDEX iColumn2, FLOAT fStiffness) {
    if (iRow2 >= ctH || iColumn1 >= ctW || iColumn2 < 0 || iColumn2 >= ctW) return;
    ClothConstraint &cc = csb_accConstraints.Push();
    cc.cc_iNode1 = iRow1 * ctW + iColumn1;
    cc.cc_iNode2 = iRow2 * ctW + iColumn2;
    cc.cc_fLength = Length(csb_avNodesCurrent[cc.cc_iNode2] - csb_avNodesCurrent[cc.cc_iNode1]);
    cc.cc_fMass1 = csb_afNodeInvMasses[cc.cc_iNode1];
    cc.cc_fMass2 = csb_afNodeInvMasses[cc.cc_iNode2];
    cc.cc_fStiffness = fStiffness;
  };
  // A 3 x 3 grid gets 12 structural, 8 shear and 6 bending links, 26 in all, well within the 54
  // reserved.
  for (INDEX iRow = 0; iRow < ctH; iRow++) {
    for (INDEX iColumn = 0; iColumn < ctW; iColumn++) {
      // Structural: to the next node across and down.
      Link(iRow, iColumn, iRow, iColumn + 1, csb_fStructStiff);
      Link(iRow, iColumn, iRow + 1, iColumn, csb_fStructStiff);
      // Shear: both diagonals of the cell.
      Link(iRow, iColumn, iRow + 1, iColumn + 1, csb_fShearStiff);
      Link(iRow, iColumn + 1, iRow + 1, iColumn, csb_fShearStiff);
      // Bending: to the node two away across and down.
      Link(iRow, iColumn, iRow, iColumn + 2, csb_fBendStiff);
      Link(iRow, iColumn, iRow + 2, iColumn, csb_fBendStiff);
    }
  }
  UpdateNormals();
}

void CClothSoftBody::UpdateNormals(void) {
  const INDEX ctW = csb_ctNodesWidth, ctH = csb_ctNodesHeight;
  const INDEX ctNodes = csb_avNodesCurrent.Count();
  if (csb_avNodesNormals.Count() != ctNodes) {
    SizeArray(csb_avNodesNormals, ctNodes);
  }
  // Without a whole grid the normals say nothing.
  if (ctW < 2 || ctH < 2 || (SQUAD)ctW * (SQUAD)ctH > (SQUAD)ctNodes) {
    for (INDEX i = 0; i < ctNodes; i++) csb_avNodesNormals[i] = Vector3f(0, 0, 0);
    return;
  }
  for (INDEX iRow = 0; iRow < ctH; iRow++) {
    // At a border the missing neighbour is replaced by the node itself, so the difference spans
    // one gap instead of two. Normalizing removes the difference in length.
    const INDEX iUp = std::max(iRow - 1, (INDEX)0), iDown = std::min(iRow + 1, ctH - 1);
    for (INDEX iColumn = 0; iColumn < ctW; iColumn++) {
      const INDEX iLeft = std::max(iColumn - 1, (INDEX)0), iRight = std::min(iColumn + 1, ctW - 1);
      const Vector3f vAcross = csb_avNodesCurrent[iRow * ctW + iRight] - csb_avNodesCurrent[iRow * ctW + iLeft];
      const Vector3f vDown = csb_avNodesCurrent[iDown * ctW + iColumn] - csb_avNodesCurrent[iUp * ctW + iColumn];
      // The order of the product sets the side: for a flat, unrotated cloth, down (0, 0, 1)
      // crossed with across (1, 0, 0) gives (0, 1, 0).
      csb_avNodesNormals[iRow * ctW + iColumn] = Normalize(Cross(vDown, vAcross));
    }
  }
  // Nodes beyond the grid have no neighbours to take a normal from; a zero normal also means no
  // wind force on them.
  for (INDEX i = ctW * ctH; i < ctNodes; i++) csb_avNodesNormals[i] = Vector3f(0, 0, 0);
}
