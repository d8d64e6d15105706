// A collision domain read from a world or a saved game: its lists and its
// grid come from outside and are made sound before anything walks them.

#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <unordered_set>
#include <vector>

// Drops null and repeated entries, keeping the first of each.
static void DropNullAndRepeated(CDynamicContainer<CHull> &chu) {
  std::unordered_set<const CHull *> setSeen;
  INDEX ctKept = 0;
  for (INDEX i = 0; i < chu.Count(); i++) {
    CHull *phu = chu[i];
    if (phu == nullptr || !setSeen.insert(phu).second) continue;
    chu[ctKept++] = phu;
  }
  while (chu.Count() > ctKept) chu.Pop();
}

// Whether the cells a hull records fit the grid: none (level -1), or a
// rectangle of cells of a level the grid has.
static BOOL HullCellsFit(const CHull *phu, INDEX ctLevels) {
  if (phu->hu_iSubLevel == -1) return phu->hu_ix0 > phu->hu_ix1 || phu->hu_iy0 > phu->hu_iy1;
  if (phu->hu_iSubLevel < 0 || phu->hu_iSubLevel > ctLevels) return FALSE;
  const INDEX iMax = (INDEX)((1U << phu->hu_iSubLevel) - 1U);
  auto InLevel = [&](INDEX i) { return i >= 0 && i <= iMax; };
  return InLevel(phu->hu_ix0) && InLevel(phu->hu_ix1) && InLevel(phu->hu_iy0) && InLevel(phu->hu_iy1) &&
         phu->hu_ix0 <= phu->hu_ix1 && phu->hu_iy0 <= phu->hu_iy1;
}

// Whether the grid is sound and holds exactly the listed hulls, each once in
// every cell it records.
static BOOL GridHoldsHulls(const CCollisionGrid &cg, const CDynamicContainer<CHull> &chu, CString &strReason) {
  // The hulls' cells first: the grid's check reads them.
  for (INDEX i = 0; i < chu.Count(); i++) {
    if (!HullCellsFit(chu[i], std::clamp(cg.cgd_iGridLevels, (INDEX)0, (INDEX)CGD_MAXLEVELS))) {
      strReason = "hull cells do not fit the grid";
      return FALSE;
    }
    if (chu[i]->hu_iSubLevel == -1) {
      strReason = "listed hull outside the grid";
      return FALSE;
    }
  }
  if (!cg.IsConsistent(strReason)) return FALSE;
  if (cg.cgd_agndNodes.Count() == 0) {
    if (chu.Count() == 0) return TRUE;
    strReason = "hulls without a root";
    return FALSE;
  }
  // Each link belongs to a listed hull (positions are set already), and a
  // hull has as many links as cells: with the grid's check (each link
  // inside its hull's cells, once in the tree) no cell holds it twice.
  std::vector<SQUAD> asqLinks(chu.Count(), 0);
  for (INDEX i = 0; i < cg.cgd_aglnkLinks.Count(); i++) {
    const CHull *phu = cg.cgd_aglnkLinks[i].glnk_pHull;
    if (phu == nullptr) continue;
    const INDEX iHull = phu->hu_iInDomain;
    if (iHull < 0 || iHull >= chu.Count() || chu[iHull] != phu) {
      strReason = "grid holds a hull the domain does not list";
      return FALSE;
    }
    asqLinks[iHull]++;
  }
  for (INDEX i = 0; i < chu.Count(); i++) {
    const CHull *phu = chu[i];
    const SQUAD sqCells = (SQUAD)(phu->hu_ix1 - phu->hu_ix0 + 1) * (SQUAD)(phu->hu_iy1 - phu->hu_iy0 + 1);
    if (asqLinks[i] != sqCells) {
      strReason = "hull not linked in all its cells";
      return FALSE;
    }
  }
  // Free links are empty: a free link's hull would be returned by nothing,
  // but must not count as a link of a hull.
  for (INDEX i = 0; i < cg.cgd_aLinksFreeIndices.Count(); i++) {
    if (cg.cgd_aglnkLinks[cg.cgd_aLinksFreeIndices[i]].glnk_pHull != nullptr) {
      strReason = "free link holds a hull";
      return FALSE;
    }
  }
  return TRUE;
}

// A hull that its file left out (the part of a mechanism its owner builds
// anew) was written as null in the links of its cells: such links leave
// their chains for the free links. Anything else that does not hold up is
// left alone, for the check to find.
static void FreeLeftOutLinks(CCollisionGrid &cg) {
  const INDEX ctLinks = cg.cgd_aglnkLinks.Count();
  std::vector<UBYTE> abFree((size_t)ctLinks, 0);
  for (INDEX i = 0; i < cg.cgd_aLinksFreeIndices.Count(); i++) {
    const INDEX iLink = cg.cgd_aLinksFreeIndices[i];
    if (iLink < 0 || iLink >= ctLinks) return;
    abFree[(size_t)iLink] = 1;
  }
  for (INDEX iNode = 0; iNode < cg.cgd_agndNodes.Count(); iNode++) {
    INDEX *piLink = &cg.cgd_agndNodes[iNode].gnd_iFirstLink;
    // A chain longer than all links loops.
    for (INDEX ctSteps = 0; *piLink != -1 && ctSteps <= ctLinks; ctSteps++) {
      const INDEX iLink = *piLink;
      if (iLink < 0 || iLink >= ctLinks || abFree[(size_t)iLink]) break;
      CGridLink &glnk = cg.cgd_aglnkLinks[iLink];
      if (glnk.glnk_pHull != nullptr) {
        piLink = &glnk.glnk_iNextLink;
        continue;
      }
      *piLink = glnk.glnk_iNextLink;
      glnk.glnk_iNextLink = -1;
      abFree[(size_t)iLink] = 1;
      cg.cgd_aLinksFreeIndices.Push(iLink);
    }
  }
}

void CCollisionDomain::mdPostRead(void) {
  DropNullAndRepeated(cd_chuHulls);
  DropNullAndRepeated(cd_chuActiveHulls);
  // A hull listed twice has one position; a hull of another read domain
  // that is listed here too stays with the one that read it last.
  for (INDEX i = 0; i < cd_chuHulls.Count(); i++) {
    CHull *phu = cd_chuHulls[i];
    phu->hu_iInDomain = i;
    phu->hu_pcdDomain = this;
    phu->as_ulFlags |= ASF_ADDEDTODOMAIN;
  }
  for (INDEX i = 0; i < cd_chuActiveHulls.Count(); i++) cd_chuActiveHulls[i]->hu_pcdDomain = this;

  CString strReason;
  if (cd_pcgCollisionGrid != nullptr) FreeLeftOutLinks(*cd_pcgCollisionGrid);
  if (cd_pcgCollisionGrid == nullptr) {
    CreateGrid();
    strReason = "no grid";
  } else if (GridHoldsHulls(*cd_pcgCollisionGrid, cd_chuHulls, strReason)) {
    // The summaries are not stored.
    cd_pcgCollisionGrid->UpdateSummaries();
    return;
  }
  conWarning("CCollisionDomain::mdPostRead(): The collision grid is damaged (%1); it has been set up again.\n",
             strReason);
  CCollisionGrid &cg = *cd_pcgCollisionGrid;
  cg.Setup(std::clamp(cg.cgd_iGridLevels, (INDEX)0, (INDEX)CGD_MAXLEVELS), cg.cgd_fGridWorldSize);
  for (INDEX i = 0; i < cd_chuHulls.Count(); i++) {
    cd_chuHulls[i]->ClearGridCells();
    cg.AddHull(cd_chuHulls[i]);
  }
}
