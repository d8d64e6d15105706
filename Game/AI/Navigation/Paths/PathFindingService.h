#pragma once
// The world information's path-finding service over the navigation ray
// casts of the current world's mesh. The two limits are the largest step
// down (fall height) and the largest step up (jump height) a crossing
// between triangles may have. It holds nothing; the world information
// stores it as a member, so stored worlds keep reading it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CTriangularPathFinder;

class CPathFindingService {
public:
  // The distance in x/z walkable from the first point towards the second:
  // the whole distance when the straight move stays on the mesh, else how
  // far the mesh reaches in that direction (at most the whole distance);
  // -3e38 off the mesh, without a mesh or for points that are not finite.
  FLOAT NavigationRayCast(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1, FLOAT fLimit2) const;
  // Whether the straight move stays on the mesh within the limits.
  BOOL CanWalkStraight(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1, FLOAT fLimit2) const;
  // Whether the current world has a mesh to ask.
  BOOL IsAvailable(void) const;
  // The point of the mesh under the position within the limits, in
  // vFound; FALSE (vFound untouched) without a mesh, off it, or for a
  // position that is not finite.
  BOOL FindNearestNavigationPoint(const Vector3f &vPosition, FLOAT fLimit1, FLOAT fLimit2, Vector3f &vFound) const;
  // A path from the first point to the second, owned by the caller; null
  // without a mesh, for a point off it or not finite, or when the search
  // found no way.
  CTriangularPathFinder *FindPath(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1, FLOAT fLimit2) const;
};
