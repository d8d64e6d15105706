#include "Game/AI/Navigation/Paths/NavigationRayCasts.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"

BOOL CanMoveOnMesh(const Vector3f &, const Vector3f &, FLOAT, FLOAT) { return FALSE; }

BOOL CanMoveFromAToB(const Vector3f &, const Vector3f &, FLOAT, FLOAT) { return FALSE; }

FLOAT GetDistanceToMeshEdge(const Vector3f &, const Vector3f &, FLOAT, FLOAT) { return 0.0f; }
