// Finding the navigation triangle under a point.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"

INDEX CTriangularNavMesh::FindTriangle(const Vector3f &, FLOAT, FLOAT, Vector3f &) const { return -1; }
