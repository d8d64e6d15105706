// The navigation domain's step: moved obstacles update the grid and release
// their islands, dirty islands are uncut and dissolved, and when a ray hit
// an obstacle the free obstacles form islands and the hit ones are cut.

#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Debug/Objects/DebugValues.h"

namespace {

// The island slot of a static triangle, or null for an index the mesh does
// not have (an obstacle's list may be older than a rebuilt mesh).
CNavObstacleIsland **IslandSlot(CTriangularNavMesh &tnm, UWORD uwTriangle) {
  if (uwTriangle >= tnm.tnm_apnoiTrianglesIslands.Count()) return nullptr;
  return &tnm.tnm_apnoiTrianglesIslands[uwTriangle];
}

// The islands of the obstacles' static triangles become dirty and the
// triangles belong to none.
void ReleaseTriangles(CTriangularNavMesh &tnm, const CDynamicContainer<CNavObstacle> &cno) {
  for (INDEX i = 0; i < cno.Count(); i++) {
    const CStaticStackArray<UWORD> &auw = cno[i]->no_auwStaticTriangles;
    for (INDEX j = 0; j < auw.Count(); j++) {
      CNavObstacleIsland **ppnoi = IslandSlot(tnm, auw[j]);
      if (ppnoi == nullptr || *ppnoi == nullptr) continue;
      (*ppnoi)->noi_bDirty = TRUE;
      *ppnoi = nullptr;
    }
  }
}

// Whether any obstacle of the island has ASF_RAY_HIT.
BOOL IsIslandHit(const CNavObstacleIsland &noi) {
  for (INDEX i = 0; i < noi.noi_cnoObstacles.Count(); i++) {
    if (noi.noi_cnoObstacles[i]->as_ulFlags & ASF_RAY_HIT) return TRUE;
  }
  return FALSE;
}

}  // namespace

// The island pnoiOld joins pnoiNew: its obstacles and their triangles move
// over, and it is removed from the islands formed now or else from the
// domain's islands with its cut island, then deleted.
static void MergeIsland(CNavigationDomain &nd, CTriangularNavMesh &tnm, CNavObstacleIsland *pnoiOld,
                        CNavObstacleIsland *pnoiNew, CDynamicContainer<CNavObstacleIsland> &cnoiFormed) {
  CDynamicContainer<CNavObstacle> &cnoOld = pnoiOld->noi_cnoObstacles;
  for (INDEX i = 0; i < cnoOld.Count(); i++) {
    if (!pnoiNew->noi_cnoObstacles.Contains(cnoOld[i])) pnoiNew->noi_cnoObstacles.Add(cnoOld[i]);
  }
  for (INDEX i = 0; i < cnoOld.Count(); i++) {
    const CStaticStackArray<UWORD> &auw = cnoOld[i]->no_auwStaticTriangles;
    for (INDEX j = 0; j < auw.Count(); j++) {
      if (CNavObstacleIsland **ppnoi = IslandSlot(tnm, auw[j])) *ppnoi = pnoiNew;
    }
  }
  const INDEX iFormed = cnoiFormed.IndexOf(pnoiOld);
  if (iFormed >= 0) {
    cnoiFormed.RemoveAtKeepOrder(iFormed);
  } else {
    const INDEX iIsland = nd.nd_cnoiObstacleIslands.IndexOf(pnoiOld);
    if (!CODEGUARD_CHECK(iIsland < 0)) {
      nd.nd_cnoiObstacleIslands.RemoveAt(iIsland);
      tnm.tnm_nmcCutter.DeleteCutIsland(iIsland);
    }
  }
  obDeleteObject(pnoiOld);
}

// Removes a dissolved island from the domain and its cut island from the
// cutter at the same index, then deletes it.
static void DeleteIsland(CNavigationDomain &nd, CTriangularNavMesh &tnm, CNavObstacleIsland *pnoi) {
  const INDEX iIsland = nd.nd_cnoiObstacleIslands.IndexOf(pnoi);
  if (!CODEGUARD_CHECK(iIsland < 0)) {
    nd.nd_cnoiObstacleIslands.RemoveAt(iIsland);
    // The lists run parallel; one that does not would delete another
    // island's cut.
    INDEX iCutIsland = iIsland;
    if (CODEGUARD_CHECK(tnm.tnm_nmcCutter.FindCutIsland(pnoi) != iIsland)) {
      iCutIsland = tnm.tnm_nmcCutter.FindCutIsland(pnoi);
    }
    tnm.tnm_nmcCutter.DeleteCutIsland(iCutIsland);
  }
  obDeleteObject(pnoi);
}

void CNavigationDomain::Step(void) {
  static const IDENT idScope("Navigation domain step");
  CProfileScope ps(idScope);
  if (CODEGUARD_CHECK(nd_ptnmTriNavMesh == nullptr || nd_pggDynObstaclesGrid == nullptr)) return;
  CTriangularNavMesh &tnm = *nd_ptnmTriNavMesh;

  // 1. Grid upkeep. An obstacle swapped into this slot is looked at too.
  for (INDEX i = 0; i < nd_cnoObstacles.Count();) {
    CNavObstacle *pno = nd_cnoObstacles[i];
    if (pno == nullptr || !(pno->as_ulFlags & ASF_MOVED)) {
      i++;
    } else if (pno->no_iGridEntry >= 0) {
      nd_pggDynObstaclesGrid->MoveItem(pno->no_iGridEntry, pno->GetGridRect());
      i++;
    } else if (!PutObstacleInGrid(pno) || nd_cnoObstacles[i] == pno) {
      i++;
    }
  }
  // 2. The moved obstacles.
  CDynamicContainer<CNavObstacle> cnoMoved;
  for (INDEX i = 0; i < nd_cnoObstacles.Count(); i++) {
    CNavObstacle *pno = nd_cnoObstacles[i];
    if (pno != nullptr && (pno->as_ulFlags & ASF_MOVED)) cnoMoved.Add(pno);
  }
  // 3. to 5. Their islands, before and after, are released.
  ReleaseTriangles(tnm, cnoMoved);
  for (INDEX i = 0; i < cnoMoved.Count(); i++) cnoMoved[i]->RecomputeStaticTriangles(tnm);
  ReleaseTriangles(tnm, cnoMoved);

  // 6. to 8. Dirty islands are uncut, their obstacles go back to the grid,
  // and the islands are dissolved.
  CDynamicContainer<CNavObstacleIsland> cnoiDirty;
  for (INDEX i = 0; i < nd_cnoiObstacleIslands.Count(); i++) {
    if (nd_cnoiObstacleIslands[i]->noi_bDirty) cnoiDirty.Add(nd_cnoiObstacleIslands[i]);
  }
  for (INDEX i = 0; i < cnoiDirty.Count(); i++) {
    CNavObstacleIsland *pnoi = cnoiDirty[i];
    tnm.tnm_nmcCutter.Uncut(&tnm, pnoi);
    for (INDEX j = 0; j < pnoi->noi_cnoObstacles.Count(); j++) {
      CNavObstacle *pno = pnoi->noi_cnoObstacles[j];
      if (pno->no_iGridEntry < 0) PutObstacleInGrid(pno);
    }
  }
  for (INDEX i = 0; i < cnoiDirty.Count(); i++) {
    CNavObstacleIsland *pnoi = cnoiDirty[i];
    for (INDEX j = 0; j < pnoi->noi_cnoObstacles.Count(); j++) {
      const CStaticStackArray<UWORD> &auw = pnoi->noi_cnoObstacles[j]->no_auwStaticTriangles;
      for (INDEX k = 0; k < auw.Count(); k++) {
        CNavObstacleIsland **ppnoi = IslandSlot(tnm, auw[k]);
        if (ppnoi != nullptr && *ppnoi == pnoi) *ppnoi = nullptr;
      }
    }
    DeleteIsland(*this, tnm, pnoi);
  }

  // 9. A ray hit: the free obstacles form islands, the hit ones are cut.
  BOOL bAnyHit = FALSE;
  for (INDEX i = 0; i < nd_cnoObstacles.Count() && !bAnyHit; i++) {
    bAnyHit = nd_cnoObstacles[i] != nullptr && (nd_cnoObstacles[i]->as_ulFlags & ASF_RAY_HIT);
  }
  if (bAnyHit) {
    CDynamicContainer<CNavObstacle> cnoFree;
    for (INDEX i = 0; i < nd_cnoObstacles.Count(); i++) {
      CNavObstacle *pno = nd_cnoObstacles[i];
      if (pno != nullptr && pno->no_iGridEntry >= 0) cnoFree.Add(pno);
    }
    CDynamicContainer<CNavObstacleIsland> cnoiFormed;
    for (INDEX i = cnoFree.Count() - 1; i >= 0; i--) {
      CNavObstacle *pno = cnoFree[i];
      if (pno->no_auwStaticTriangles.Count() == 0) continue;
      CNavObstacleIsland *pnoiNew = new (mdTypeOf<CNavObstacleIsland>()) CNavObstacleIsland;
      pnoiNew->noi_cnoObstacles.Add(pno);
      cnoiFormed.Add(pnoiNew);
      for (INDEX j = 0; j < pno->no_auwStaticTriangles.Count(); j++) {
        CNavObstacleIsland **ppnoi = IslandSlot(tnm, pno->no_auwStaticTriangles[j]);
        if (ppnoi == nullptr) continue;
        if (*ppnoi == nullptr) *ppnoi = pnoiNew;
        else if (*ppnoi != pnoiNew) MergeIsland(*this, tnm, *ppnoi, pnoiNew, cnoiFormed);
      }
    }
    for (INDEX i = 0; i < cnoiFormed.Count(); i++) {
      tnm.tnm_nmcCutter.AddCutIsland(cnoiFormed[i]);
      nd_cnoiObstacleIslands.Add(cnoiFormed[i]);
    }
    CDynamicContainer<CNavObstacleIsland> cnoiHit;
    for (INDEX i = 0; i < cnoiFormed.Count(); i++) {
      if (IsIslandHit(*cnoiFormed[i])) cnoiHit.Add(cnoiFormed[i]);
    }
    for (INDEX i = 0; i < cnoiHit.Count(); i++) {
      tnm.tnm_nmcCutter.Cut(&tnm, cnoiHit[i]);
      for (INDEX j = 0; j < cnoiHit[i]->noi_cnoObstacles.Count(); j++) {
        CNavObstacle *pno = cnoiHit[i]->noi_cnoObstacles[j];
        if (pno->no_iGridEntry < 0) continue;
        nd_pggDynObstaclesGrid->RemoveItem(pno->no_iGridEntry);
        pno->no_iGridEntry = -1;
      }
    }
  }

  // 10. The flags of this step are spent.
  for (INDEX i = 0; i < cnoMoved.Count(); i++) cnoMoved[i]->as_ulFlags &= ~(ULONG)ASF_MOVED;
  for (INDEX i = 0; i < nd_cnoObstacles.Count(); i++) {
    if (nd_cnoObstacles[i] != nullptr) nd_cnoObstacles[i]->as_ulFlags &= ~(ULONG)ASF_RAY_HIT;
  }

  // 11. The debugging view.
  tnm.WriteDebugLabels();
  if (dbgIsDebuggingAllowed()) DrawIslands();
}
