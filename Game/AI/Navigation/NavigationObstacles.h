#pragma once
// The records of navigation obstacles as the navigation domain keeps them:
// an obstacle is an aspect whose footprint is cut out of the navigation
// mesh; obstacles that overlap form an island that is cut as one. Cutting
// and the obstacles' registration come with path finding.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/World/Aspects/Aspect.h"

class CNavObstacle : public CAspect {
public:
  // The static triangles the footprint touches, and their neighbours.
  CStaticStackArray<UWORD> no_auwStaticTriangles;
  // Its entry in the domain's grid of moving obstacles; -1 while it belongs
  // to a cut island or is not registered.
  INDEX no_iGridEntry = -1;
  // Not reflected: what it covers of the world in x/z, as registered.
  Box2f no_boxFootprint = Box2f(0, 0, 0, 0);

  CNavObstacle() { no_auwStaticTriangles.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
};

class CNavObstacleIsland : public CObject {
public:
  CDynamicContainer<CNavObstacle> noi_cnoObstacles;   // not owned
  BOOL noi_bDirty = FALSE;   // not reflected: dissolved at the next step

  CNavObstacleIsland() { noi_cnoObstacles.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
};
