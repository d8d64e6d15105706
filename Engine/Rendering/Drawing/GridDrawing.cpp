#include "Engine/Rendering/Drawing/GridDrawing.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Rendering/SimpleDrawing.h"

namespace {

void DrawNodeAtDepth(const CGenericGrid2D &gg, INDEX iNode, const Box3f &box, COLOR col, INDEX iDepth) {
  // A node index the tree does not hold (a damaged grid) draws nothing.
  if (iNode < 0 || iNode >= gg.gg_agnNodes.Count()) return;
  const Vector3f vMin = box.Min(), vMax = box.Max();
  const Vector3f c0(vMin.x, vMin.y, vMin.z), c1(vMin.x, vMin.y, vMax.z), c2(vMax.x, vMin.y, vMax.z),
      c3(vMax.x, vMin.y, vMin.z);
  gfuDrawLine(c0, c1, col, GFU_STIPPLE_SOLID);
  gfuDrawLine(c1, c2, col, GFU_STIPPLE_SOLID);
  gfuDrawLine(c2, c3, col, GFU_STIPPLE_SOLID);
  gfuDrawLine(c3, c0, col, GFU_STIPPLE_SOLID);
  // No sound tree is deeper than the most levels a grid has; a damaged one
  // whose children lead back up stops there instead of recursing forever.
  if (iDepth >= GG_MAXLEVELS) return;
  for (INDEX i = 0; i < 4; i++) {
    const INDEX iChild = gg.gg_agnNodes[iNode].gn_aiChild[i];
    if (iChild == -1) continue;
    const Vector3f vHalf = (vMax - vMin) * 0.5f;
    const Vector3f vChildMin(vMin.x + (FLOAT)(i & 1) * vHalf.x, vMin.y, vMin.z + (FLOAT)((i >> 1) & 1) * vHalf.z);
    DrawNodeAtDepth(gg, iChild, Box3f(vChildMin, vChildMin + vHalf), col, iDepth + 1);
  }
}

}  // namespace

void renDrawGridNode(const CGenericGrid2D &gg, INDEX iNode, const Box3f &box, COLOR col) {
  DrawNodeAtDepth(gg, iNode, box, col, 0);
}

void renDrawGrid2D(const CGenericGrid2D &gg, FLOAT fHeight, COLOR col) {
  if (gg.gg_agnNodes.Count() == 0) return;
  const FLOAT fHalf = gg.gg_fGridWorldSize * 0.5f;
  renDrawGridNode(gg, 0, Box3f(Vector3f(-fHalf, fHeight, -fHalf), Vector3f(fHalf, fHeight, fHalf)), col);
}
