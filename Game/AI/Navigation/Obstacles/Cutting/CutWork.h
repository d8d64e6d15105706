#pragma once
// The steps of a cut, shared by the files that make it up. They work on the
// island's working polygons; every mesh index they follow is checked first,
// and an index outside the arrays ends that polygon's work with the code
// guard.

#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"

// A point of a polygon being traced: an existing mesh vertex, or a new point
// (uwVertex NAV_NONE) that becomes a vertex when the polygon is kept; with
// the links of the edge that starts at it.
struct SCutOutlinePoint {
  UWORD cop_uwVertex = NAV_NONE;
  Vector3f cop_vPoint = Vector3f(0, 0, 0);
  UWORD cop_uwInternalLink = NAV_NONE;
  UWORD cop_uwExternalLink = NAV_NONE;
};

// The vertex's position, or null for an index outside the arrays.
inline const Vector3f *navCutVertex(const CTriangularNavMesh &tnm, UWORD uwVertex) {
  return uwVertex < tnm.tnm_avVertices.Count() ? &tnm.tnm_avVertices[uwVertex] : nullptr;
}

// The polygon's vertex positions into avPoints; FALSE (with the code guard)
// when a vertex index is outside the arrays.
BOOL navCutPolygonPoints(const CTriangularNavMesh &tnm, const SCutPolygon &cp, CStaticStackArray<Vector3f> &avPoints);
// The height of the static triangle's plane at the point's x and z; the
// point's own height when the triangle cannot be followed or stands upright.
FLOAT navCutPlaneHeight(const CTriangularNavMesh &tnm, UWORD uwTriangle, const Vector3f &vPoint);
// Appends a point to an outline; a point equal to the outline's last one
// only gives that one its links.
void navCutAddOutlinePoint(CStaticStackArray<SCutOutlinePoint> &acop, const SCutOutlinePoint &cop);
// Makes the outline a new working polygon derived from polygon iParent, its
// new points new mesh vertices; an outline of fewer than three points is
// dropped. The index of the new polygon, or -1.
INDEX navCutAppendPolygon(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm, INDEX iParent,
                          const CStaticStackArray<SCutOutlinePoint> &acop);

// Takes the footprint out of the polygon (nothing for a removed one).
void navCutSubtractFootprint(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm, INDEX iPolygon,
                             const Vector3f avFootprint[4]);
// Splits the polygon around a footprint that lies wholly inside it by two
// bridges; FALSE when no two bridges exist (the polygon stays as it is).
BOOL navCutBridgeFootprint(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm, INDEX iPolygon,
                           const Vector3f avFootprint[4]);
// Links the edges of the live polygons from iFirst on to the polygons
// across them; with bSnap, end points within 1e-6 become the same vertex.
void navCutRelink(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm, INDEX iFirst, BOOL bSnap);
// Replaces every live polygon of more than three vertices by its triangles.
void navCutTriangulatePolygons(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm);
