#pragma once
// The world's navigation domain: the navigation mesh, the obstacles cut out
// of it, the islands they form and the grid of the moving obstacles. The
// world makes it once and sizes its grids from its grid settings; a rebuild
// of the world's domains only clears it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"

class CGenericGrid2D;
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
};
