/*
 * Converts simulated nodes into triangle lists with tangents and texture coordinates. Each builder
 * empties the given set, checks the node counts before reading any node and returns 0 with the set
 * empty when they do not fit; otherwise it fills the vertices node by node and then the indices. A
 * rope gets normals computed from the viewer's position, while a cloth leaves sbg_avNormals empty.
 */
#include "Engine/Rendering/Renderables/Simple/SoftBodyGeometry.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include <algorithm>
#include <cmath>

void SSoftBodyGeometry::Clear(void) {
  sbg_avPositions.PopAll();
  sbg_avNormals.PopAll();
  sbg_avTangents.PopAll();
  sbg_avTexCoords.PopAll();
  sbg_auwIndices.PopAll();
}

SSoftBodyGeometry &renGetRopeGeometry(void) {
  static SSoftBodyGeometry sbg;
  return sbg;
}

SSoftBodyGeometry &renGetClothGeometry(void) {
  static SSoftBodyGeometry sbg;
  return sbg;
}

// A direction with a -1 handedness, scaled so that the whole has length 1.
static Vector4f MakeTangent(const Vector3f &vDirection) {
  // The + 1 counts the handedness into the length and keeps the divisor above zero. A direction of
  // (2, 0, 0) gives a scale of 0.447 and the tangent (0.894, 0, 0, -0.447); a zero direction gives
  // (0, 0, 0, -1).
  const FLOAT fScale = 1.0f / std::sqrt(LengthSquared(vDirection) + 1.0f);
  return Vector4f(vDirection * fScale, -fScale);
}

INDEX renBuildRopeGeometry(SSoftBodyGeometry &sbg, const CRopeSoftBody &rsb, const Vector3f &vRopePosition,
                           const Vector3f &vViewer) {
  sbg.Clear();
  // At most 32768 nodes pass the check below: they make 65536 vertices, whose last index, 65535,
  // just fits a UWORD.
  const INDEX ctNodes = rsb.rsb_avNodesCurrent.Count();
  // Every node takes its direction from a neighbour, and the indices are
  // 16-bit.
  if (ctNodes < 2 || (SQUAD)ctNodes * 2 > SBG_MAX_VERTICES) return 0;
  sbg.sbg_avPositions.Reserve(ctNodes * 2);
  sbg.sbg_avNormals.Reserve(ctNodes * 2);
  sbg.sbg_avTangents.Reserve(ctNodes * 2);
  sbg.sbg_avTexCoords.Reserve(ctNodes * 2);
  sbg.sbg_auwIndices.Reserve((ctNodes - 1) * 6);
  const FLOAT fHalfWidth = rsb.rsb_fRopeThickness;
  auto Node = [&](INDEX i) { return rsb.rsb_avNodesCurrent[i] + vRopePosition; };
  for (INDEX i = 0; i < ctNodes; i++) {
    const Vector3f vP = Node(i);
    // An end node has one neighbour, so both directions come from the same segment; an inner
    // node's sum is the line between its two neighbours.
    const Vector3f vForward = i < ctNodes - 1 ? Node(i + 1) - vP : vP - Node(i - 1);
    const Vector3f vBackward = i > 0 ? vP - Node(i - 1) : Node(i + 1) - vP;
    // Perpendicular to both the line of sight and the rope, the side vector makes the ribbon's
    // flat face turn to the viewer.
    const Vector3f vSide = Normalize(Cross(vViewer - vP, vForward + vBackward));
    const Vector3f vNormal = Normalize(Cross(vForward, vSide));
    const Vector4f vTangent = MakeTangent(vForward);
    sbg.sbg_avPositions.Push(vP + vSide * fHalfWidth);
    sbg.sbg_avPositions.Push(vP - vSide * fHalfWidth);
    sbg.sbg_avNormals.Push(vNormal);
    sbg.sbg_avNormals.Push(vNormal);
    sbg.sbg_avTangents.Push(vTangent);
    sbg.sbg_avTangents.Push(vTangent);
    sbg.sbg_avTexCoords.Push(Vector2f((FLOAT)i, 0.0f));
    sbg.sbg_avTexCoords.Push(Vector2f((FLOAT)i, 1.0f));
  }
  for (INDEX i = 0; i < ctNodes - 1; i++) {
    // For i = 1 the triangles are 2, 3, 5 and 2, 5, 4.
    const UWORD uw = (UWORD)(2 * i);
    for (UWORD uwIndex : {uw, (UWORD)(uw + 1), (UWORD)(uw + 3), uw, (UWORD)(uw + 3), (UWORD)(uw + 2)}) {
      sbg.sbg_auwIndices.Push(uwIndex);
    }
  }
  return sbg.GetTriangleCount();
}

BOOL renClothNodesUsable(const CClothSoftBody &csb) {
  // Widened before the product, so large counts do not overflow. Each count is tested on its own
  // because two negative ones would give a positive product.
  const SQUAD sqNodes = (SQUAD)csb.csb_ctNodesWidth * (SQUAD)csb.csb_ctNodesHeight;
  if (csb.csb_ctNodesWidth <= 0 || csb.csb_ctNodesHeight <= 0 || sqNodes > SBG_MAX_VERTICES) return FALSE;
  return csb.csb_avNodesCurrent.Count() >= sqNodes && csb.csb_avNodesNormals.Count() >= sqNodes &&
         csb.csb_afNodeInvMasses.Count() >= sqNodes;
}

INDEX renBuildClothGeometry(SSoftBodyGeometry &sbg, const CClothSoftBody &csb) {
  sbg.Clear();
  const INDEX ctW = csb.csb_ctNodesWidth, ctH = csb.csb_ctNodesHeight;
  // Below two nodes a side there is no cell to draw, and the texture coordinates would divide by
  // zero.
  if (ctW < 2 || ctH < 2 || !renClothNodesUsable(csb)) return 0;
  const INDEX ctNodes = ctW * ctH;
  sbg.sbg_avPositions.Reserve(ctNodes);
  sbg.sbg_avTangents.Reserve(ctNodes);
  sbg.sbg_avTexCoords.Reserve(ctNodes);
  sbg.sbg_auwIndices.Reserve((ctW - 1) * (ctH - 1) * 6);
  const CStaticStackArray<Vector3f> &av = csb.csb_avNodesCurrent;
  for (INDEX k = 0; k < ctNodes; k++) {
    const INDEX iColumn = k % ctW, iRow = k / ctW;
    sbg.sbg_avPositions.Push(av[k]);
    // At the border the node stands in for its missing neighbour, which keeps the difference
    // within its own row.
    const Vector3f &vLeft = iColumn > 0 ? av[k - 1] : av[k];
    const Vector3f &vRight = iColumn < ctW - 1 ? av[k + 1] : av[k];
    sbg.sbg_avTangents.Push(MakeTangent(vRight - vLeft));
    sbg.sbg_avTexCoords.Push(Vector2f(std::min((FLOAT)iColumn / (FLOAT)(ctW - 1), 1.0f),
                                      std::min((FLOAT)iRow / (FLOAT)(ctH - 1), 1.0f)));
  }
  for (INDEX iRow = 0; iRow < ctH - 1; iRow++) {
    for (INDEX iColumn = 0; iColumn < ctW - 1; iColumn++) {
      // With ctW = 4, row 1 and column 2 give node 6 and the triangles 6, 10, 7 and 7, 10, 11.
      const UWORD uw0 = (UWORD)(iRow * ctW + iColumn), uwW = (UWORD)ctW;
      for (UWORD uwIndex : {uw0, (UWORD)(uw0 + uwW), (UWORD)(uw0 + 1), (UWORD)(uw0 + 1), (UWORD)(uw0 + uwW),
                            (UWORD)(uw0 + uwW + 1)}) {
        sbg.sbg_auwIndices.Push(uwIndex);
      }
    }
  }
  return sbg.GetTriangleCount();
}
