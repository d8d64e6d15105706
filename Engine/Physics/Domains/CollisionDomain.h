#pragma once
// The world's collision domain: every registered hull (cd_chuHulls, where a
// hull's hu_iInDomain is its position), the hulls that move
// (cd_chuActiveHulls, the work list of collision detection) and the grid
// that finds hulls near a box. Created once per world; a rebuild of the
// world's domains only clears it, and the world sets its grid up again.
//
//   CCollisionDomain *pcd = pwo->wo_pcdCollision;
//   pcd->AddHull(phu);               // listed, in the grid, ASF_ADDEDTODOMAIN
//   pcd->OnHullMoved(phu, qvOld, qvNew);
//   pcd->RemoveHull(phu);
//
// Main thread only; the collision workers read the lists and the grid while
// the main thread waits for them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"

class CHull;
class CEntity;
class CCollisionGrid;

class CCollisionDomain : public CObject {
public:
  CDynamicContainer<CHull> cd_chuHulls;
  CCollisionGrid *cd_pcgCollisionGrid = nullptr;  // owned
  CDynamicContainer<CHull> cd_chuActiveHulls;

  // Empty lists and a grid of 12 levels over 4096 m without nodes.
  CCollisionDomain();
  ~CCollisionDomain() override;
  CDataType *mdGetDataType(void) const override;

  // Lists the hull, inserts it into the grid and sets ASF_ADDEDTODOMAIN;
  // nothing when the flag is set.
  void AddHull(CHull *phu);
  // Takes the hull out of the list (the last takes its place) and the grid;
  // only when this domain holds it at hu_iInDomain.
  void RemoveHull(CHull *phu);
  // Appends the hull to the active list unless it is listed there.
  void AddActiveHull(CHull *phu);
  // Takes the hull out of the active list (the last fills the gap).
  void RemoveActiveHull(CHull *phu);
  void OnHullMoved(CHull *phu, const QuatVect &qvOld, const QuatVect &qvNew);
  // Every listed hull of the owner leaves both lists and the grid and
  // forgets its owner; the hulls themselves stay. Returns how many went.
  INDEX DropHullsOwnedBy(const CEntity *penOwner);
  // A grid of 12 levels over 4096 m when there is none.
  void CreateGrid(void);
  // Finds the contacts of the active hulls with the hulls near them on the
  // worker pool (Collision/CollisionJob.h) and, in the physics step's mode,
  // hands them to the current world's physics domain.
  void DetectCollisions(INDEX iMode);
  // Empties both lists (every hull forgets the domain) and deletes the grid.
  void Clear(void);
  // After reading: null and repeated hulls leave the lists, every hull
  // learns its position, and a grid that does not hold up is set up anew
  // with every hull inserted again, with one warning.
  void mdPostRead(void);
};

// Debug drawing of the domain's shapes: every registered hull that is not a
// primitive draws itself (primitives are drawn with their bodies). Main
// thread, with the device's debug drawing set up; nothing for null.
void phyRenderCollisionDomainHulls(CCollisionDomain *pcd);
// The collision domain of the current world; null without one.
CCollisionDomain *phyGetCurrentCollisionDomain(void);
// Appends the hulls linked in the current world's grid cells that meet the
// box's x-z rectangle, each once (GetCollisionHullsNearBox); their own boxes
// need not touch it. Nothing without a world, a domain or a grid, or for a
// box that is empty on any axis.
void wldFindHullsNearBox(CDynamicContainer<CHull> &chuOut, const Box3f &box);
