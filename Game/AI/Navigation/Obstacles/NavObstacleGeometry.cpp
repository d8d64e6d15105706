// The boxes, grid rectangle and footprint of a navigation obstacle, and the
// static triangles its footprint touches.

#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"

Box3f CNavObstacle::GetLocalBox(void) const { return Box3f(-1, -1, -1, 1, 1, 1); }

Box2f CNavObstacle::GetGridRect(void) const { return Box2f(-1, -1, 1, 1); }

SNavObstacleBox CNavObstacle::GetOrientedBox(void) const { return SNavObstacleBox(); }

void CNavObstacle::GetFootprint(Vector3f avCorners[4]) const { navGetBoxFootprint(GetOrientedBox(), avCorners); }

void navGetBoxFootprint(const SNavObstacleBox &nob, Vector3f avCorners[4]) {
  for (INDEX i = 0; i < 4; i++) avCorners[i] = Vector3f(nob.nob_vCenter.x, 0.0f, nob.nob_vCenter.z);
}

void CNavObstacle::RecomputeStaticTriangles(const CTriangularNavMesh &) { no_auwStaticTriangles.PopAll(); }
