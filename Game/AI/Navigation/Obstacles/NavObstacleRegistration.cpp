// The navigation domain's list of obstacles: a free obstacle sits in the
// slot equal to its entry in the grid of moving obstacles; a cut one keeps
// whatever slot it had.

#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"

BOOL CNavigationDomain::PutObstacleInGrid(CNavObstacle *pno) {
  if (CODEGUARD_CHECK(pno == nullptr || nd_pggDynObstaclesGrid == nullptr)) return FALSE;
  const INDEX iEntry = nd_pggDynObstaclesGrid->AddItem(pno->GetGridRect());
  pno->no_iGridEntry = iEntry;
  if (CODEGUARD_CHECK(iEntry < 0)) {
    pno->no_iGridEntry = -1;
    return FALSE;
  }
  while (nd_cnoObstacles.Count() <= iEntry) nd_cnoObstacles.Add(nullptr);
  const INDEX iOld = nd_cnoObstacles.IndexOf(pno);
  CNavObstacle *pnoOccupant = nd_cnoObstacles[iEntry];
  nd_cnoObstacles[iEntry] = pno;
  if (pnoOccupant == nullptr || pnoOccupant == pno) {
    if (iOld >= 0 && iOld != iEntry) nd_cnoObstacles[iOld] = nullptr;
    return TRUE;
  }
  // The occupant is a cut obstacle (its entry was freed when it was cut):
  // dropping it from the list would hide its moves from the step for good.
  if (iOld >= 0 && iOld != iEntry) nd_cnoObstacles[iOld] = pnoOccupant;
  else nd_cnoObstacles.Add(pnoOccupant);
  return TRUE;
}

void CNavigationDomain::RegisterObstacle(CNavObstacle *pno) {
  if (pno == nullptr || pno->IsRegistered()) return;
  if (!PutObstacleInGrid(pno)) return;
  // Its static triangles are found at the next step, as for a move: else
  // an obstacle placed before it was activated would never form an island.
  pno->as_ulFlags |= (ULONG)ASF_ADDEDTODOMAIN | (ULONG)ASF_MOVED;
}

void CNavigationDomain::UnregisterObstacle(CNavObstacle *pno) {
  if (pno == nullptr || !pno->IsRegistered()) return;
  for (INDEX i = 0; i < nd_cnoiObstacleIslands.Count(); i++) {
    CNavObstacleIsland *pnoi = nd_cnoiObstacleIslands[i];
    if (pnoi == nullptr) continue;
    const INDEX iInIsland = pnoi->noi_cnoObstacles.IndexOf(pno);
    if (iInIsland < 0) continue;
    pnoi->noi_cnoObstacles.RemoveAt(iInIsland);
    pnoi->noi_bDirty = TRUE;
    // The island goes at the next step, and only its remaining obstacles'
    // triangles are emptied then: this one's must not keep pointing at it.
    CTriangularNavMesh *ptnm = nd_ptnmTriNavMesh;
    for (INDEX j = 0; ptnm != nullptr && j < pno->no_auwStaticTriangles.Count(); j++) {
      const UWORD uwTriangle = pno->no_auwStaticTriangles[j];
      if (uwTriangle < ptnm->tnm_apnoiTrianglesIslands.Count() &&
          ptnm->tnm_apnoiTrianglesIslands[uwTriangle] == pnoi) {
        ptnm->tnm_apnoiTrianglesIslands[uwTriangle] = nullptr;
      }
    }
    break;
  }
  pno->as_ulFlags &= ~(ULONG)ASF_ADDEDTODOMAIN;
  const INDEX iEntry = pno->no_iGridEntry;
  pno->no_iGridEntry = -1;
  // Only an entry of this domain's grid is removed: the slot tells.
  if (iEntry >= 0 && iEntry < nd_cnoObstacles.Count() && nd_cnoObstacles[iEntry] == pno) {
    if (nd_pggDynObstaclesGrid != nullptr) nd_pggDynObstaclesGrid->RemoveItem(iEntry);
    nd_cnoObstacles[iEntry] = nullptr;
    return;
  }
  const INDEX iSlot = nd_cnoObstacles.IndexOf(pno);
  if (iSlot >= 0) nd_cnoObstacles[iSlot] = nullptr;
}

void CNavigationDomain::DeleteObstacleIslands(void) {
  CTriangularNavMesh *ptnm = nd_ptnmTriNavMesh;
  for (INDEX i = 0; i < nd_cnoiObstacleIslands.Count(); i++) {
    CNavObstacleIsland *pnoi = nd_cnoiObstacleIslands[i];
    if (ptnm != nullptr && ptnm->tnm_nmcCutter.FindCutIsland(pnoi) >= 0) ptnm->tnm_nmcCutter.Uncut(ptnm, pnoi);
    obDeleteObject(pnoi);
  }
  nd_cnoiObstacleIslands.PopAll();
  if (ptnm != nullptr) {
    ptnm->tnm_nmcCutter.Clear();
    for (INDEX i = 0; i < ptnm->tnm_apnoiTrianglesIslands.Count(); i++) ptnm->tnm_apnoiTrianglesIslands[i] = nullptr;
  }
  // The obstacles are free again and find their triangles anew at the next
  // step, in whatever mesh there is then.
  for (INDEX i = 0; i < nd_cnoObstacles.Count();) {
    CNavObstacle *pno = nd_cnoObstacles[i];
    if (pno == nullptr) {
      i++;
      continue;
    }
    pno->no_auwStaticTriangles.PopAll();
    pno->as_ulFlags |= ASF_MOVED;
    if (pno->no_iGridEntry >= 0 || !PutObstacleInGrid(pno) || nd_cnoObstacles[i] == pno) i++;
  }
}

void CNavigationDomain::RelayObstacles(void) {
  CDynamicContainer<CNavObstacle> cnoOld = nd_cnoObstacles;
  nd_cnoObstacles.PopAll();
  for (INDEX i = 0; i < cnoOld.Count(); i++) {
    CNavObstacle *pno = cnoOld[i];
    if (pno == nullptr) continue;
    if (pno->no_iGridEntry < 0 || !PutObstacleInGrid(pno)) {
      pno->no_iGridEntry = -1;
      if (!nd_cnoObstacles.Contains(pno)) nd_cnoObstacles.Add(pno);
    }
  }
}
