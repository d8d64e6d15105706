// The navigation domain's moving obstacles: their registration in the grid
// of moving obstacles and the ray test that straight moves ask.

#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>

// Keeps obstacles in a list and their x/z footprints in a grid, and answers ray tests from the two
// together. An obstacle holds the index of its grid entry, and that entry's value holds the
// obstacle's list index, so adding and removing must keep both sides in step. A ray test flattens
// the ray to a segment, lets the grid pick candidates, then checks each stored footprint.
CTriangularNavMesh *wldGetNavigationMesh(CWorld *pwo) {
  if (pwo == nullptr || pwo->wo_pndNavigation == nullptr) return nullptr;
  return pwo->wo_pndNavigation->nd_ptnmTriNavMesh;
}

// Adding an obstacle that already has an entry moves it. The stored footprint changes along with
// the grid's rectangle because the ray test consults both.
void CNavigationDomain::AddObstacle(CNavObstacle *pno, const Box2f &boxFootprint) {
  if (pno == nullptr) return;
  CreateObstacleGrid();
  pno->no_boxFootprint = boxFootprint;
  INDEX iObstacle = nd_cnoObstacles.IndexOf(pno);
  if (iObstacle >= 0 && pno->no_iGridEntry >= 0) {
    nd_pggDynObstaclesGrid->MoveItem(pno->no_iGridEntry, boxFootprint);
    return;
  }
  if (iObstacle < 0) {
    nd_cnoObstacles.Add(pno);
    iObstacle = nd_cnoObstacles.Count() - 1;
  }
  pno->no_iGridEntry = nd_pggDynObstaclesGrid->AddItem(boxFootprint);
  nd_pggDynObstaclesGrid->gg_aglEntries[pno->no_iGridEntry].ge_iValue = iObstacle;
}

void CNavigationDomain::RemoveObstacle(CNavObstacle *pno) {
  const INDEX iObstacle = nd_cnoObstacles.IndexOf(pno);
  if (iObstacle < 0) return;
  if (pno->no_iGridEntry >= 0 && nd_pggDynObstaclesGrid != nullptr) {
    nd_pggDynObstaclesGrid->RemoveItem(pno->no_iGridEntry);
  }
  pno->no_iGridEntry = -1;
  // The grid entry goes first, while no_iGridEntry still names it. With five obstacles, removing
  // index 1 brings index 4 there, so that entry's value must become 1.
  nd_cnoObstacles.RemoveAt(iObstacle);
  // The last obstacle took the freed place: its entry names the new index.
  if (iObstacle < nd_cnoObstacles.Count()) {
    CNavObstacle *pnoMoved = nd_cnoObstacles[iObstacle];
    if (pnoMoved != nullptr && pnoMoved->no_iGridEntry >= 0) {
      nd_pggDynObstaclesGrid->gg_aglEntries[pnoMoved->no_iGridEntry].ge_iValue = iObstacle;
    }
  }
}

// Whether the x/z segment meets the box (bounds included): the slab test.
static BOOL SegmentMeetsBox(const SNavSegment &ns, const Box2f &box) {
  // Fractions of the segment: x running 0 to 10 against a box from 4 to 6 gives 0.4 to 0.6. If z
  // gives 0.7 to 0.9, entry passes exit and the box is missed.
  FLOAT fEnter = 0.0f, fLeave = 1.0f;
  const FLOAT afStart[2] = {ns.ns_fX0, ns.ns_fZ0};
  const FLOAT afDelta[2] = {ns.ns_fX1 - ns.ns_fX0, ns.ns_fZ1 - ns.ns_fZ0};
  const FLOAT afMin[2] = {box.x0, box.y0};
  const FLOAT afMax[2] = {box.x1, box.y1};
  for (INDEX i = 0; i < 2; i++) {
    // No travel on this axis would mean dividing by zero; a start within the bounds leaves the
    // range unchanged.
    if (afDelta[i] == 0.0f) {
      if (afStart[i] < afMin[i] || afStart[i] > afMax[i]) return FALSE;
      continue;
    }
    FLOAT f0 = (afMin[i] - afStart[i]) / afDelta[i];
    FLOAT f1 = (afMax[i] - afStart[i]) / afDelta[i];
    if (f0 > f1) std::swap(f0, f1);
    fEnter = std::max(fEnter, f0);
    fLeave = std::min(fLeave, f1);
    if (fEnter > fLeave) return FALSE;
  }
  return TRUE;
}

CNavObstacle *CNavigationDomain::TestObstacle(const void *pvSegment, INDEX iValue, INDEX, const Box2f &) const {
  if (pvSegment == nullptr || iValue < 0 || iValue >= nd_cnoObstacles.Count()) return nullptr;
  CNavObstacle *pno = nd_cnoObstacles[iValue];
  if (pno == nullptr) return nullptr;
  return SegmentMeetsBox(*static_cast<const SNavSegment *>(pvSegment), pno->no_boxFootprint) ? pno : nullptr;
}

CNavObstacle *CNavigationDomain::FindObstacleOnRay(const Vector3f &vOrigin, const Vector3f &vDirection,
                                                  FLOAT fLength) {
  if (nd_pggDynObstaclesGrid == nullptr || nd_cnoObstacles.Count() == 0) return nullptr;
  const Vector3f vEnd = vOrigin + vDirection * fLength;
  const SNavSegment ns = {vOrigin.x, vOrigin.z, vEnd.x, vEnd.z};
  // A NaN fails every comparison in the slab test, which would then report a hit on any box.
  if (!std::isfinite(ns.ns_fX0) || !std::isfinite(ns.ns_fZ0) || !std::isfinite(ns.ns_fX1) ||
      !std::isfinite(ns.ns_fZ1)) {
    return nullptr;
  }
  const Box2f boxSearched(std::min(ns.ns_fX0, ns.ns_fX1), std::min(ns.ns_fZ0, ns.ns_fZ1),
                          std::max(ns.ns_fX0, ns.ns_fX1), std::max(ns.ns_fZ0, ns.ns_fZ1));
  CStaticStackArray<INDEX> aiFound;
  nd_pggDynObstaclesGrid->FindItemsInBox(aiFound, boxSearched);
  // The first hit in the grid's order wins, without comparing distances.
  for (INDEX i = 0; i < aiFound.Count(); i++) {
    const INDEX iEntry = aiFound[i];
    const INDEX iValue = nd_pggDynObstaclesGrid->gg_aglEntries[iEntry].ge_iValue;
    if (CNavObstacle *pno = TestObstacle(&ns, iValue, iEntry, boxSearched)) return pno;
  }
  return nullptr;
}
