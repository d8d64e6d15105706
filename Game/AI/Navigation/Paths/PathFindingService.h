#pragma once
// The world information's path-finding service: whether a character can
// walk straight over the current world's navigation mesh from one point to
// another. The two limits are the largest step up and the largest step
// down an edge between triangles may have.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"

class CPathFindingService {
public:
  // The distance in x/z walked from the first point towards the second (the
  // whole distance when it is reached); -3e38 off the mesh, without a mesh
  // or for points that are not finite.
  FLOAT NavigationRayCast(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fMaxStepUp, FLOAT fMaxStepDown) const;
  // Whether the walk reaches the second point.
  BOOL CanWalkStraight(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fMaxStepUp, FLOAT fMaxStepDown) const;
};
