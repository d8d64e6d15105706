#pragma once
// The world's navigation domain: the navigation mesh, the obstacles cut out
// of it, the islands they form and the grid of the moving obstacles. The
// world makes it once and sizes its grids from its grid settings; a rebuild
// of the world's domains only clears it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"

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

  // Registration in the grid of moving obstacles (slot = grid entry);
  // nothing for an obstacle already registered. Unregistration takes it out
  // of its island (made dirty) and of the grid.
  void RegisterObstacle(CNavObstacle *pno);
  void UnregisterObstacle(CNavObstacle *pno);
  // The domain step, first in every world step: grid upkeep for moved
  // obstacles, dissolving dirty islands (uncut), forming islands and
  // cutting those a ray hit.
  void Step(void);
  // The first moving obstacle whose box the ray from the origin along the
  // unit direction meets within its length, nearest cells first; it gets
  // ASF_RAY_HIT. Null without a grid (code guard) or without a hit.
  CNavObstacle *FindObstacleOnRay(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fLength);
  // Clears the mesh, deletes every obstacle island, then builds the mesh.
  void RebuildNavMesh(BOOL bStatistics);
  // The islands and their obstacles in the debugging view.
  void DrawIslands(void) const;

  // A free obstacle's new grid entry for its grid rectangle, and its slot
  // moved to that entry (the slot's occupant, a cut obstacle, takes the
  // old one). FALSE, with the code guard, when the grid takes no entry.
  BOOL PutObstacleInGrid(CNavObstacle *pno);
  // Every island goes (a cut one is uncut first while the cutter knows
  // it), and every obstacle is free and finds its triangles again at the
  // next step: for a mesh that is cleared or rebuilt.
  void DeleteObstacleIslands(void);
  // After the obstacle grid was reset: the free obstacles take new entries
  // and slots, the cut ones stay listed.
  void RelayObstacles(void);
};

// The world's navigation mesh; null without a world or a domain.
CTriangularNavMesh *wldGetNavigationMesh(CWorld *pwo);
// The current world's domain; null without one.
CNavigationDomain *wldGetNavigationDomain(void);
// Rebuilds the current world's mesh; the code guard without a world.
void wldRebuildNavigationMesh(BOOL bStatistics);
