/*
 * Builds a small linked mesh on a sloped plane, makes footprints to cut it with, and checks the
 * mesh afterwards. CutMakeGrid fills vertices, then triangles, then links, because each stage
 * reads the one before, and the caller owns the result until CutDeleteMesh. CutLiveArea and
 * CutFindFault look only at triangles marked in tnm_abTrianglesUsed, and both rely on TriangleArea
 * being positive for the mesh's winding.
 */
#include "Game/Tests/AI/Navigation/Cutting/CutMeshSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>

CTriangularNavMesh *CutMakeGrid(INDEX ctQuads, FLOAT fSize) {
  CTriangularNavMesh *ptnm = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  CTriangularNavMesh &tnm = *ptnm;
  for (INDEX i = 0; i <= ctQuads; i++) {
    for (INDEX j = 0; j <= ctQuads; j++) {
      const FLOAT fX = i * fSize, fZ = j * fSize;
      tnm.tnm_avVertices.Push(Vector3f(fX, CutTestHeight(fX, fZ), fZ));
    }
  }
  auto Vertex = [&](INDEX i, INDEX j) { return (UWORD)(i * (ctQuads + 1) + j); };
  for (INDEX i = 0; i < ctQuads; i++) {
    for (INDEX j = 0; j < ctQuads; j++) {
      const UWORD a = Vertex(i, j), b = Vertex(i, j + 1), c = Vertex(i + 1, j), d = Vertex(i + 1, j + 1);
      // Both halves turn the same way and share the diagonal b-c, run in opposite directions. One
      // quad gives 0, 1, 2 and 1, 3, 2.
      for (UWORD uw : {a, b, c, b, d, c}) tnm.tnm_auwNodeVertices.Push(uw);
    }
  }
  const INDEX ctTriangles = tnm.GetTriangleCount();
  for (INDEX t = 0; t < ctTriangles; t++) {
    for (INDEX e = 0; e < 3; e++) {
      const UWORD uw0 = tnm.tnm_auwNodeVertices[t * 3 + e], uw1 = tnm.tnm_auwNodeVertices[t * 3 + (e + 1) % 3];
      UWORD uwLink = NAV_NONE;
      for (INDEX u = 0; u < ctTriangles && uwLink == NAV_NONE; u++) {
        for (INDEX k = 0; k < 3; k++) {
          // A neighbour runs the shared edge backwards, from uw1 to uw0. With one quad, edge 1 of
          // triangle 0 (1 to 2) matches edge 2 of triangle 1 (2 to 1); border edges find no match
          // and keep NAV_NONE.
          if (u != t && tnm.tnm_auwNodeVertices[u * 3 + k] == uw1 && tnm.tnm_auwNodeVertices[u * 3 + (k + 1) % 3] == uw0) {
            uwLink = (UWORD)u;
          }
        }
      }
      tnm.tnm_auwNodeLinks.Push(uwLink);
    }
  }
  tnm.FillGrid(8, 1024.0f);
  tnm.MarkCurrentAsStatic();
  return ptnm;
}

void CutDeleteMesh(CTriangularNavMesh *ptnm) { obDeleteObject(ptnm); }

void CutAssignIsland(CTriangularNavMesh &tnm, CNavObstacleIsland *pnoi, FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1) {
  for (INDEX t = 0; t < tnm.tnm_ctStaticTriangles; t++) {
    const Vector3f v = tnm.GetTriangleCentroid((UWORD)t);
    // The centroid alone decides, so a triangle may stick out of the box. For one quad of size 10
    // the centroids are near (3.3, 3.3) and (6.7, 6.7), and a box from 0 to 5 takes only triangle
    // 0.
    if (v.x > fX0 && v.x < fX1 && v.z > fZ0 && v.z < fZ1) tnm.tnm_apnoiTrianglesIslands[t] = pnoi;
  }
}

std::vector<Vector3f> CutRect(FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1) {
  // This turn is opposite to the mesh triangles': TriangleArea's formula would give it a negative
  // area.
  return {Vector3f(fX0, 0, fZ0), Vector3f(fX1, 0, fZ0), Vector3f(fX1, 0, fZ1), Vector3f(fX0, 0, fZ1)};
}

std::vector<Vector3f> CutTurnedSquare(FLOAT fX, FLOAT fZ, FLOAT fHalf, FLOAT fAngle) {
  std::vector<Vector3f> av;
  for (INDEX i = 0; i < 4; i++) {
    // The same turn as CutRect: x grows first, then z.
    const FLOAT fA = fAngle + (FLOAT)(-0.75 * M_PI + i * 0.5 * M_PI);
    av.push_back(Vector3f(fX + fHalf * std::sqrt(2.0f) * std::cos(fA), 0, fZ + fHalf * std::sqrt(2.0f) * std::sin(fA)));
  }
  return av;
}

namespace {

DOUBLE TriangleArea(const CTriangularNavMesh &tnm, INDEX t) {
  const Vector3f &v0 = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[t * 3]];
  const Vector3f &v1 = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[t * 3 + 1]];
  const Vector3f &v2 = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[t * 3 + 2]];
  return 0.5 * ((DOUBLE)(v1.z - v0.z) * (v2.x - v0.x) - (DOUBLE)(v1.x - v0.x) * (v2.z - v0.z));
}

}  // namespace

DOUBLE CutLiveArea(const CTriangularNavMesh &tnm) {
  DOUBLE dArea = 0;
  for (INDEX t = 0; t < tnm.GetTriangleCount(); t++) {
    if (tnm.tnm_abTrianglesUsed.IsSet(t)) dArea += TriangleArea(tnm, t);
  }
  return dArea;
}

std::string CutFindFault(const CTriangularNavMesh &tnm, BOOL bOffSurface) {
  const INDEX ctTriangles = tnm.GetTriangleCount();
  // The loop below indexes these arrays by triangle, so their lengths must agree first.
  if (tnm.tnm_abTrianglesUsed.Count() != ctTriangles || tnm.tnm_auwSrcTriangles.Count() != ctTriangles ||
      tnm.tnm_auwNodeLinks.Count() != ctTriangles * 3) {
    return "arrays of different lengths";
  }
  for (INDEX t = 0; t < ctTriangles; t++) {
    if (!tnm.tnm_abTrianglesUsed.IsSet(t)) continue;
    const std::string strT = "triangle " + std::to_string(t);
    if (!tnm.IsTriangleValid(t)) return strT + " outside the arrays";
    // Written as a negation so that a zero or NaN area fails too.
    if (!(TriangleArea(tnm, t) > 0)) return strT + " turned the wrong way";
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uwVertex = tnm.tnm_auwNodeVertices[t * 3 + j];
      if (!tnm.tnm_abVerticesUsed.IsSet(uwVertex)) return strT + " with an unused vertex";
      const Vector3f &v = tnm.tnm_avVertices[uwVertex];
      if (!bOffSurface && std::fabs(v.y - CutTestHeight(v.x, v.z)) > 1e-3f) return strT + " off the surface";
      const UWORD uwLink = tnm.tnm_auwNodeLinks[t * 3 + j];
      if (uwLink == NAV_NONE) continue;
      // Must come before the link-back test, which reads the neighbour's links.
      if (!tnm.IsTriangleInUse(uwLink) || !tnm.tnm_abTrianglesUsed.IsSet(uwLink)) {
        return strT + " links to " + std::to_string(uwLink) + ", not in use";
      }
      BOOL bBack = FALSE;
      for (INDEX k = 0; k < 3; k++) bBack |= tnm.tnm_auwNodeLinks[uwLink * 3 + k] == t;
      if (!bBack) return strT + " links to " + std::to_string(uwLink) + ", which does not link back";
    }
  }
  return "";
}
