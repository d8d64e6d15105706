#pragma once
// Meshes, footprints and checks for the cutting tests: a grid of quads on
// a sloped plane, an island over some of its triangles, and the checks that
// a cut mesh stays consistent.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/Obstacles/Cutting/CutGeometry.h"
#include <string>
#include <vector>

// The plane every test mesh lies on.
inline FLOAT CutTestHeight(FLOAT fX, FLOAT fZ) { return 1.0f + 0.1f * fX + 0.2f * fZ; }

// ctQuads x ctQuads quads of fSize from the origin, two triangles each in
// the mesh's winding, linked, static and in the grid.
CTriangularNavMesh *CutMakeGrid(INDEX ctQuads, FLOAT fSize);
// Deletes a mesh made by CutMakeGrid (its cutter first, which holds no
// pointer into the islands' lifetime).
void CutDeleteMesh(CTriangularNavMesh *ptnm);
// Puts the static triangles whose centroids lie inside the x/z box into the
// island.
void CutAssignIsland(CTriangularNavMesh &tnm, CNavObstacleIsland *pnoi, FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1);

// An axis-aligned footprint, corners in the footprints' turn.
std::vector<Vector3f> CutRect(FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1);
// A square footprint turned by the angle about its centre.
std::vector<Vector3f> CutTurnedSquare(FLOAT fX, FLOAT fZ, FLOAT fHalf, FLOAT fAngle);

// The x/z area of the triangles in use.
DOUBLE CutLiveArea(const CTriangularNavMesh &tnm);
// What is wrong with the mesh (empty when nothing): a live triangle outside
// the arrays, turned the wrong way or with an unused vertex, a link to a
// triangle not in use or that does not link back, a vertex off the test
// plane (unless bOffSurface allows it).
std::string CutFindFault(const CTriangularNavMesh &tnm, BOOL bOffSurface = FALSE);
