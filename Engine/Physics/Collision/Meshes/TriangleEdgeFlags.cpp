#include "Engine/Physics/Collision/Meshes/TriangleEdgeFlags.h"

namespace {
// The edge index of a and b in a triangle that holds both.
INDEX EdgeOfVertices(const SFlaggedTriangle &ft, INDEX iA, INDEX iB) {
  if (iA == iB) return 255;
  const INDEX *ai = ft.ft_aiVertex;
  const auto Joins = [&](INDEX i0, INDEX i1) { return (iA == i0 && iB == i1) || (iA == i1 && iB == i0); };
  if (Joins(ai[0], ai[1])) return 0;
  if (Joins(ai[1], ai[2])) return 1;
  return 2;
}

BOOL HoldsVertex(const SFlaggedTriangle &ft, INDEX iVertex) {
  return ft.ft_aiVertex[0] == iVertex || ft.ft_aiVertex[1] == iVertex || ft.ft_aiVertex[2] == iVertex;
}
}  // namespace

BOOL TriangleEdgeIsFlagged(const SFlaggedTriangle *aft, INDEX ctTriangles, INDEX iVertexA, INDEX iVertexB) {
  if (aft == nullptr) return FALSE;
  for (INDEX i = 0; i < ctTriangles; i++) {
    const SFlaggedTriangle &ft = aft[i];
    if (!HoldsVertex(ft, iVertexA) || !HoldsVertex(ft, iVertexB)) continue;
    const INDEX iBit = (EdgeOfVertices(ft, iVertexA, iVertexB) + 3) % 32;
    // The flag byte holds bits 0..7 only; the higher bits read as clear.
    if (((ULONG)ft.ft_ubFlags >> iBit) & 1UL) return TRUE;
  }
  return FALSE;
}
