#pragma once
// The world's navigation domain: the navigation mesh, the obstacles cut out
// of it, the islands they form and the grid of the moving obstacles. The
// world makes it once and sizes its grids from its grid settings; a rebuild
// of the world's domains only clears it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Vector.h"

class CGenericGrid2D;
class CWorld;
class CTriangularNavMesh;
class CNavObstacle;
class CNavObstacleIsland;

class CNavigationDomain : public CObject {
public:
  CTriangularNavMesh *nd_ptnmTriNavMesh = nullptr;       // owned
  CDynamicContainer<CNavObstacle> nd_cnoObstacles;       // not owned; slots may be empty
  CDynamicContainer<CNavObstacleIsland> nd_cnoiObstacleIslands;  // owned
  CGenericGrid2D *nd_pggDynObstaclesGrid = nullptr;      // owned

  // An empty mesh and an empty obstacle grid (not yet reset).
  CNavigationDomain();
  ~CNavigationDomain() override;
  CNavigationDomain(const CNavigationDomain &) = delete;
  CNavigationDomain &operator=(const CNavigationDomain &) = delete;
  CDataType *mdGetDataType(void) const override;

  // Makes the obstacle grid when there is none.
  void CreateObstacleGrid(void);
  // Resets the obstacle grid with the subdivision and the world size.
  void SetGrid(INDEX iSubdivision, FLOAT fWorldSize);
  // A new domain's set-up: the mesh's grid too takes the world's sizes.
  void Initialize(INDEX iSubdivision, FLOAT fWorldSize);
  // Empties the obstacle grid, keeping its settings.
  void Clear(void);
  // Checks the read grids; an obstacle grid without nodes is reset with 12
  // levels and 4096.0.
  void mdPostRead(void);

  // A moving obstacle joins the domain with its footprint (x/z), in the
  // grid of moving obstacles; its grid entry's value is its index in
  // nd_cnoObstacles. Registering it again moves it to the new footprint.
  void AddObstacle(CNavObstacle *pno, const Box2f &boxFootprint);
  void RemoveObstacle(CNavObstacle *pno);
  // The obstacle test of a grid search: the obstacle of the entry's value
  // when its footprint meets the segment that pvSegment points to (an
  // SNavSegment); null otherwise, also for a value that names no obstacle.
  CNavObstacle *TestObstacle(const void *pvSegment, INDEX iValue, INDEX iEntry, const Box2f &boxSearched) const;
  // The first registered obstacle whose footprint the ray from the origin
  // along the (unit) direction meets within its length, in x/z; null.
  CNavObstacle *FindObstacleOnRay(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fLength);
};

// A segment in x/z, from (x0, z0) to (x1, z1).
struct SNavSegment {
  FLOAT ns_fX0, ns_fZ0, ns_fX1, ns_fZ1;
};

// The world's navigation mesh; null without a world or a domain.
CTriangularNavMesh *wldGetNavigationMesh(CWorld *pwo);
// Whether the current world's obstacle test finds an obstacle for the
// object (an SNavSegment) with the value, over one cell of the moving
// obstacles' grid centred on the origin. Without that grid the code guard,
// and FALSE.
BOOL navTestObstacleGrid(const void *pvObject, INDEX iValue);
