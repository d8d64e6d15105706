/*
 * Keeps the hull list, the active list and the grid in agreement with what each hull records about
 * itself, hu_iInDomain and hu_pcdDomain. Membership in the hull list is settled by looking at the
 * recorded position, not by a search. A hull may be in either list or both, and the two removals
 * between them drop its domain pointer once neither list holds it. Clear leaves no grid behind;
 * AddHull makes a new one when needed.
 */
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

#define CD_LIST_STEP 16
#define CD_GRID_LEVELS 12
#define CD_GRID_SIZE 4096.0f

CCollisionDomain *phyGetCurrentCollisionDomain(void) {
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_pcdCollision : nullptr;
}

void wldFindHullsNearBox(CDynamicContainer<CHull> &chuOut, const Box3f &box) {
  const CCollisionDomain *pcd = phyGetCurrentCollisionDomain();
  if (pcd == nullptr || pcd->cd_pcgCollisionGrid == nullptr) return;
  GetCollisionHullsNearBox(pcd->cd_pcgCollisionGrid, nullptr, chuOut, box);
}

// A grid of the default settings without nodes.
static CCollisionGrid *NewGrid(void) {
  CCollisionGrid *pcg = new (mdTypeOf<CCollisionGrid>()) CCollisionGrid;
  pcg->cgd_iGridLevels = CD_GRID_LEVELS;
  pcg->cgd_fGridWorldSize = CD_GRID_SIZE;
  return pcg;
}

CCollisionDomain::CCollisionDomain() {
  cd_chuHulls.SetAllocationStep(CD_LIST_STEP);
  cd_chuActiveHulls.SetAllocationStep(CD_LIST_STEP);
  cd_pcgCollisionGrid = NewGrid();
}

CCollisionDomain::~CCollisionDomain() { Clear(); }

CDataType *CCollisionDomain::mdGetDataType(void) const { return mdTypeOf<CCollisionDomain>(); }

void CCollisionDomain::CreateGrid(void) {
  if (cd_pcgCollisionGrid == nullptr) cd_pcgCollisionGrid = NewGrid();
}

// Whether this domain lists the hull at the position the hull records.
static BOOL IsListedAt(const CDynamicContainer<CHull> &chu, const CHull *phu) {
  // The range test has to come before the indexing, and the comparison settles the rest: a hull
  // recording 7 from another domain finds a different hull at 7 here and counts as not listed.
  return phu->hu_iInDomain >= 0 && phu->hu_iInDomain < chu.Count() && chu[phu->hu_iInDomain] == phu;
}

void CCollisionDomain::AddHull(CHull *phu) {
  if (phu == nullptr || (phu->as_ulFlags & ASF_ADDEDTODOMAIN)) return;
  CreateGrid();
  if (phu->hu_pcdDomain == this && IsListedAt(cd_chuHulls, phu)) {
    // Listed already (registered again after a world change): only its
    // cells are renewed.
    cd_pcgCollisionGrid->RemoveHull(phu);
  } else {
    cd_chuHulls.Add(phu);
    // The index must be recorded with the append: after five hulls the new one gets 5, and
    // IsListedAt relies on it from then on.
    phu->hu_iInDomain = cd_chuHulls.Count() - 1;
  }
  phu->hu_pcdDomain = this;
  cd_pcgCollisionGrid->AddHull(phu);
  phu->as_ulFlags |= ASF_ADDEDTODOMAIN;
}

void CCollisionDomain::RemoveHull(CHull *phu) {
  // Only the domain that holds the hull lets it go.
  if (phu == nullptr || !IsListedAt(cd_chuHulls, phu)) return;
  const INDEX iPosition = phu->hu_iInDomain;
  cd_chuHulls.RemoveAt(iPosition);
  // The last hull has moved into the gap and must learn its new place. With four hulls, removing
  // position 1 leaves three and the former 3 becomes 1; removing position 3 itself moves nothing,
  // as 3 < 3 fails.
  if (iPosition < cd_chuHulls.Count()) cd_chuHulls[iPosition]->hu_iInDomain = iPosition;
  if (cd_pcgCollisionGrid != nullptr) cd_pcgCollisionGrid->RemoveHull(phu);
  phu->ClearGridCells();
  phu->hu_iInDomain = -1;
  phu->as_ulFlags &= ~ASF_ADDEDTODOMAIN;
  // The hull keeps this domain only while its active list holds it.
  if (phu->hu_pcdDomain == this && !cd_chuActiveHulls.Contains(phu)) phu->hu_pcdDomain = nullptr;
}

void CCollisionDomain::AddActiveHull(CHull *phu) {
  if (phu != nullptr && !cd_chuActiveHulls.Contains(phu)) cd_chuActiveHulls.Add(phu);
}

void CCollisionDomain::RemoveActiveHull(CHull *phu) {
  cd_chuActiveHulls.Remove(phu);
  if (phu != nullptr && phu->hu_pcdDomain == this && !IsListedAt(cd_chuHulls, phu)) phu->hu_pcdDomain = nullptr;
}

void CCollisionDomain::OnHullMoved(CHull *phu, const QuatVect &, const QuatVect &) {
  if (cd_pcgCollisionGrid != nullptr && IsListedAt(cd_chuHulls, phu)) cd_pcgCollisionGrid->MoveHull(phu);
}

INDEX CCollisionDomain::DropHullsOwnedBy(const CEntity *penOwner) {
  if (penOwner == nullptr) return 0;
  // Collected first, because each removal moves the last hull into the freed place and a walk over
  // the changing list would miss it.
  CStaticStackArray<CHull *> aphu;
  for (INDEX i = 0; i < cd_chuHulls.Count(); i++) {
    if (cd_chuHulls[i]->as_penOwner == penOwner) aphu.Push() = cd_chuHulls[i];
  }
  for (INDEX i = 0; i < cd_chuActiveHulls.Count(); i++) {
    CHull *phu = cd_chuActiveHulls[i];
    // A hull in both lists was taken by the first loop; skipping it here keeps the returned count
    // right.
    if (phu->as_penOwner == penOwner && !IsListedAt(cd_chuHulls, phu)) aphu.Push() = phu;
  }
  for (INDEX i = 0; i < aphu.Count(); i++) {
    CHull *phu = aphu[i];
    RemoveHull(phu);
    // Runs after RemoveHull has set the position to -1, so a hull that was in both lists loses its
    // domain pointer here.
    RemoveActiveHull(phu);
    if (phu->hu_pcdDomain == this) phu->ClearDomainLink();
    phu->as_penOwner = nullptr;
  }
  return aphu.Count();
}

void CCollisionDomain::Clear(void) {
  // The hulls outlive the lists: none may keep pointing here.
  for (INDEX i = 0; i < cd_chuHulls.Count(); i++) {
    // A hull that points to another domain by now keeps that link.
    if (cd_chuHulls[i]->hu_pcdDomain == this) cd_chuHulls[i]->ClearDomainLink();
  }
  for (INDEX i = 0; i < cd_chuActiveHulls.Count(); i++) {
    if (cd_chuActiveHulls[i]->hu_pcdDomain == this) cd_chuActiveHulls[i]->ClearDomainLink();
  }
  cd_chuHulls.Clear();
  cd_chuActiveHulls.Clear();
  CCollisionGrid *pcg = cd_pcgCollisionGrid;
  // The member is emptied before the deletion, so the domain does not point to a grid that is
  // being destroyed.
  cd_pcgCollisionGrid = nullptr;
  obDeleteObject(pcg);
}
