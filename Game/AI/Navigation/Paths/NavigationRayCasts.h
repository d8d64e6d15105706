#pragma once
// Straight-line queries over the current world's navigation mesh: whether
// a straight move stays on the mesh within the step limits (and, for
// CanMoveFromAToB, meets no moving obstacle), and how far one can go from a
// point in a direction before leaving the mesh.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

BOOL CanMoveOnMesh(const Vector3f &vA, const Vector3f &vB, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp);
// An obstacle hit answers FALSE and is marked for cutting.
BOOL CanMoveFromAToB(const Vector3f &vA, const Vector3f &vB, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp);
// Whether no moving obstacle meets the ray from A to B; one that does is
// marked for cutting (ASF_RAY_HIT). Equal points meet none.
BOOL navIsRayFreeOfObstacles(const Vector3f &vA, const Vector3f &vB);
// The horizontal distance to the mesh edge; 0 off the mesh.
FLOAT GetDistanceToMeshEdge(const Vector3f &vPoint, const Vector3f &vDirection, FLOAT fAllowedStepDown,
                            FLOAT fAllowedStepUp);
