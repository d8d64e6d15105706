#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Types/DataType.h"
#include <algorithm>
#include <cmath>
#include <vector>

#define CGD_STEP 16
#define CGD_INFINITY 3e38f

CCollisionGrid::CCollisionGrid() {
  cgd_aNodesFreeIndices.SetAllocationStep(CGD_STEP);
  cgd_aLinksFreeIndices.SetAllocationStep(CGD_STEP);
}

CDataType *CCollisionGrid::mdGetDataType(void) const { return mdTypeOf<CCollisionGrid>(); }

void CCollisionGrid::Clear(void) {
  cgd_agndNodes.Clear();
  cgd_aNodesFreeIndices.Clear();
  cgd_aglnkLinks.Clear();
  cgd_aLinksFreeIndices.Clear();
  cgd_aulCategories.Clear();
}

void CCollisionGrid::Setup(INDEX ctLevels, FLOAT fWorldSize) {
  // 2^levels cells must fit an INDEX, and the square must have an extent.
  cgd_iGridLevels = std::clamp(ctLevels, (INDEX)0, (INDEX)CGD_MAXLEVELS);
  cgd_fGridWorldSize = (std::isfinite(fWorldSize) && fWorldSize >= CGD_MIN_WORLD_SIZE) ? fWorldSize : 4096.0f;
  cgd_agndNodes.Clear();
  cgd_aglnkLinks.Clear();
  cgd_aulCategories.Clear();
  cgd_aNodesFreeIndices.PopAll();
  cgd_aLinksFreeIndices.PopAll();
  // The root alone; children come from the free stack as hulls need them.
  AllocateNodes(1);
  SummaryOf(0) = 0;
}

void CCollisionGrid::AllocateNodes(INDEX ctNodes) {
  if (ctNodes <= 0) return;
  cgd_agndNodes.New(ctNodes);
  for (INDEX i = 0; i < ctNodes; i++) cgd_agndNodes[i] = CGridNode();
}

// ---- pooled nodes and links

// Grows the array by at least 16 empty elements and at least its count
// (a level of many hulls fills it in linear time), keeping the others, and
// pushes the new indices highest first, so that they pop in increasing
// order as they would one block at a time.
template<class T> static void RefillFreeStack(CStaticArray<T> &a, CStaticStackArray<INDEX> &aiFree) {
  // The new elements come value-initialised: empty nodes and free links.
  const INDEX ctOld = a.GrowPool(CGD_STEP);
  const INDEX ctNew = a.Count();
  aiFree.Reserve(ctNew - ctOld);
  for (INDEX i = ctNew - 1; i >= ctOld; i--) aiFree.Push(i);
}

INDEX CCollisionGrid::AllocateNode(void) {
  if (cgd_aNodesFreeIndices.Count() == 0) RefillFreeStack(cgd_agndNodes, cgd_aNodesFreeIndices);
  const INDEX iNode = cgd_aNodesFreeIndices.Pop();
  cgd_agndNodes[iNode] = CGridNode();
  // Empty, so it summarises nothing.
  SummaryOf(iNode) = 0;
  return iNode;
}

INDEX CCollisionGrid::AllocateLink(CHull *phu) {
  if (cgd_aLinksFreeIndices.Count() == 0) RefillFreeStack(cgd_aglnkLinks, cgd_aLinksFreeIndices);
  const INDEX iLink = cgd_aLinksFreeIndices.Pop();
  cgd_aglnkLinks[iLink].glnk_pHull = phu;
  cgd_aglnkLinks[iLink].glnk_iNextLink = -1;
  return iLink;
}

// ---- cells

Box2f CCollisionGrid::GetGridSquare(void) const {
  const FLOAT fHalf = cgd_fGridWorldSize * 0.5f;
  return Box2f(-fHalf, -fHalf, fHalf, fHalf);
}

void CCollisionGrid::GetCellRange(const Box2f &boxGrid, const Box2f &boxHull, INDEX &ix0, INDEX &ix1, INDEX &iz0,
                                  INDEX &iz1, INDEX &iLevel) const {
  // A coordinate that is no number has no cell: the root holds it.
  if (!std::isfinite(boxHull.x0) || !std::isfinite(boxHull.y0) || !std::isfinite(boxHull.x1) ||
      !std::isfinite(boxHull.y1)) {
    ix0 = ix1 = iz0 = iz1 = iLevel = 0;
    return;
  }
  const FLOAT fx0 = std::clamp(boxHull.x0, boxGrid.x0, boxGrid.x1);
  const FLOAT fx1 = std::clamp(boxHull.x1, boxGrid.x0, boxGrid.x1);
  const FLOAT fz0 = std::clamp(boxHull.y0, boxGrid.y0, boxGrid.y1);
  const FLOAT fz1 = std::clamp(boxHull.y1, boxGrid.y0, boxGrid.y1);
  const FLOAT fInvX = 1.0f / (boxGrid.x1 - boxGrid.x0);
  const FLOAT fInvZ = 1.0f / (boxGrid.y1 - boxGrid.y0);
  const FLOAT fnx0 = (fx0 - boxGrid.x0) * fInvX, fnx1 = (fx1 - boxGrid.x0) * fInvX;
  const FLOAT fnz0 = (fz0 - boxGrid.y0) * fInvZ, fnz1 = (fz1 - boxGrid.y0) * fInvZ;
  const FLOAT fExtent = std::max(fnx1 - fnx0, fnz1 - fnz0);
  // A square too small for its inverse gives no cell either.
  if (!std::isfinite(fnx0) || !std::isfinite(fnx1) || !std::isfinite(fnz0) || !std::isfinite(fnz1) ||
      !std::isfinite(fExtent)) {
    ix0 = ix1 = iz0 = iz1 = iLevel = 0;
    return;
  }
  const FLOAT fUnit = std::ldexp(1.0f, -cgd_iGridLevels);
  const INDEX iL = (INDEX)std::floor(-std::log2(std::max(fUnit, fExtent)));
  iLevel = std::clamp(iL, (INDEX)0, cgd_iGridLevels);
  const FLOAT fCells = std::ldexp(1.0f, iLevel);
  const INDEX iMax = (INDEX)((1U << iLevel) - 1U);
  auto Cell = [&](FLOAT f) { return std::clamp((INDEX)std::floor(f * fCells), (INDEX)0, iMax); };
  ix0 = Cell(fnx0);
  ix1 = Cell(fnx1);
  iz0 = Cell(fnz0);
  iz1 = Cell(fnz1);
}

static inline INDEX Quadrant(INDEX ix, INDEX iz, INDEX iBit) { return (((iz >> iBit) & 1) << 1) | ((ix >> iBit) & 1); }

// ---- category summaries

ULONG CCollisionGrid::CategoryBit(const CCollisionCategory &ca) {
  if (ca.ca_iIndex < 0) return ca.ca_idCategory.IsEmpty() ? 1u : CGD_UNKNOWN_CATEGORIES;
  return 1u << (1 + ca.ca_iIndex % CGD_CATEGORY_BITS);
}

ULONG &CCollisionGrid::SummaryOf(INDEX iNode) {
  const INDEX ctOld = cgd_aulCategories.Count();
  if (iNode >= ctOld) {
    const INDEX ctNew = std::max(cgd_agndNodes.Count(), iNode + 1);
    cgd_aulCategories.Resize(ctNew);
    for (INDEX i = ctOld; i < ctNew; i++) cgd_aulCategories[i] = CGD_UNKNOWN_CATEGORIES;
  }
  return cgd_aulCategories[iNode];
}

ULONG CCollisionGrid::ComputeSummary(INDEX iNode) const {
  const CGridNode &gnd = cgd_agndNodes[iNode];
  ULONG ul = 0;
  for (INDEX iLink = gnd.gnd_iFirstLink; iLink != -1; iLink = cgd_aglnkLinks[iLink].glnk_iNextLink) {
    if (const CHull *phu = cgd_aglnkLinks[iLink].glnk_pHull) ul |= CategoryBit(phu->hu_caCategory);
  }
  for (INDEX iq = 0; iq < 4; iq++) {
    if (gnd.gnd_aiChild[iq] != -1) ul |= GetSummary(gnd.gnd_aiChild[iq]);
  }
  return ul;
}

// Computes the summaries of a node and of its ancestors (the path from the
// root, aiPath[ctPath - 1] being the node), up to the first that stays.
static void UpdatePath(CCollisionGrid &cg, const INDEX *aiPath, INDEX ctPath) {
  for (INDEX i = ctPath - 1; i >= 0; i--) {
    const ULONG ul = cg.ComputeSummary(aiPath[i]);
    ULONG &ulStored = cg.SummaryOf(aiPath[i]);
    if (ul == ulStored) return;
    ulStored = ul;
  }
}

// Whether a child's summary or a hull of the node has the bit.
static BOOL StillHasBit(const CCollisionGrid &cg, const CGridNode &gnd, ULONG ulBit) {
  for (INDEX iq = 0; iq < 4; iq++) {
    if (gnd.gnd_aiChild[iq] != -1 && (cg.GetSummary(gnd.gnd_aiChild[iq]) & ulBit)) return TRUE;
  }
  for (INDEX iLink = gnd.gnd_iFirstLink; iLink != -1; iLink = cg.cgd_aglnkLinks[iLink].glnk_iNextLink) {
    const CHull *phu = cg.cgd_aglnkLinks[iLink].glnk_pHull;
    if (phu != nullptr && (CCollisionGrid::CategoryBit(phu->hu_caCategory) & ulBit)) return TRUE;
  }
  return FALSE;
}

void CCollisionGrid::OnHullCategoryChanged(CHull *phu) {
  if (phu->hu_iSubLevel < 0 || phu->hu_iSubLevel > CGD_MAXLEVELS || cgd_agndNodes.Count() == 0) return;
  for (INDEX ix = phu->hu_ix0; ix <= phu->hu_ix1; ix++) {
    for (INDEX iz = phu->hu_iy0; iz <= phu->hu_iy1; iz++) {
      INDEX aiPath[CGD_MAXLEVELS + 1];
      INDEX ctPath = 0;
      aiPath[ctPath++] = 0;
      for (INDEX iBit = phu->hu_iSubLevel - 1; iBit >= 0; iBit--) {
        const INDEX iChild = cgd_agndNodes[aiPath[ctPath - 1]].gnd_aiChild[Quadrant(ix, iz, iBit)];
        if (iChild == -1) break;
        aiPath[ctPath++] = iChild;
      }
      UpdatePath(*this, aiPath, ctPath);
    }
  }
}

void CCollisionGrid::UpdateSummaries(void) {
  const INDEX ctNodes = cgd_agndNodes.Count();
  if (ctNodes == 0) return;
  // Children before parents: a node is summed when it is left.
  struct SVisit {
    INDEX iNode;
    INDEX iNextChild;
  };
  std::vector<SVisit> aStack;
  aStack.push_back({0, 0});
  while (!aStack.empty()) {
    SVisit &v = aStack.back();
    if (v.iNextChild < 4) {
      const INDEX iChild = cgd_agndNodes[v.iNode].gnd_aiChild[v.iNextChild++];
      // A sound tree is deeper than its levels nowhere; the bound keeps a
      // damaged one from looping.
      if (iChild > 0 && iChild < ctNodes && (INDEX)aStack.size() <= CGD_MAXLEVELS) aStack.push_back({iChild, 0});
      continue;
    }
    SummaryOf(v.iNode) = ComputeSummary(v.iNode);
    aStack.pop_back();
  }
}

void CCollisionGrid::AddToCell(CHull *phu, INDEX ix, INDEX iz, INDEX iLevel) {
  if (cgd_agndNodes.Count() == 0) AllocateNodes(1);
  const ULONG ulBit = CategoryBit(phu->hu_caCategory);
  INDEX iNode = 0;
  SummaryOf(0) |= ulBit;
  for (INDEX iBit = iLevel - 1; iBit >= 0; iBit--) {
    const INDEX iQuadrant = Quadrant(ix, iz, iBit);
    INDEX iChild = cgd_agndNodes[iNode].gnd_aiChild[iQuadrant];
    if (iChild == -1) {
      iChild = AllocateNode();
      cgd_agndNodes[iNode].gnd_aiChild[iQuadrant] = iChild;
    }
    iNode = iChild;
    SummaryOf(iNode) |= ulBit;
  }
  const INDEX iLink = AllocateLink(phu);
  cgd_aglnkLinks[iLink].glnk_iNextLink = cgd_agndNodes[iNode].gnd_iFirstLink;
  cgd_agndNodes[iNode].gnd_iFirstLink = iLink;
}

void CCollisionGrid::RemoveFromCell(CHull *phu, INDEX ix, INDEX iz, INDEX iLevel) {
  if (cgd_agndNodes.Count() == 0 || iLevel < 0 || iLevel > CGD_MAXLEVELS) return;
  INDEX aiParent[CGD_MAXLEVELS + 1];
  INDEX aiQuadrant[CGD_MAXLEVELS];
  INDEX ctSteps = 0;
  INDEX iNode = 0;
  for (INDEX iBit = iLevel - 1; iBit >= 0; iBit--) {
    const INDEX iQuadrant = Quadrant(ix, iz, iBit);
    const INDEX iChild = cgd_agndNodes[iNode].gnd_aiChild[iQuadrant];
    if (iChild == -1) return;
    aiParent[ctSteps] = iNode;
    aiQuadrant[ctSteps] = iQuadrant;
    ctSteps++;
    iNode = iChild;
  }
  INDEX *piPrevious = &cgd_agndNodes[iNode].gnd_iFirstLink;
  while (*piPrevious != -1) {
    const INDEX iLink = *piPrevious;
    CGridLink &glnk = cgd_aglnkLinks[iLink];
    if (glnk.glnk_pHull == phu) {
      *piPrevious = glnk.glnk_iNextLink;
      glnk.glnk_pHull = nullptr;
      glnk.glnk_iNextLink = -1;
      cgd_aLinksFreeIndices.Push(iLink);
      break;
    }
    piPrevious = &glnk.glnk_iNextLink;
  }
  // Frees the nodes that became empty, up to the first that is not; the
  // root stays.
  for (INDEX iStep = ctSteps - 1; iStep >= 0; iStep--) {
    const CGridNode &gnd = cgd_agndNodes[iNode];
    if (gnd.gnd_iFirstLink != -1 || gnd.gnd_aiChild[0] != -1 || gnd.gnd_aiChild[1] != -1 ||
        gnd.gnd_aiChild[2] != -1 || gnd.gnd_aiChild[3] != -1) {
      break;
    }
    cgd_aNodesFreeIndices.Push(iNode);
    cgd_agndNodes[aiParent[iStep]].gnd_aiChild[aiQuadrant[iStep]] = -1;
    iNode = aiParent[iStep];
    ctSteps = iStep;
  }
  // The nodes that stay lose the hull's bit up to the first where another
  // hull below still has it.
  const ULONG ulBit = CategoryBit(phu->hu_caCategory);
  aiParent[ctSteps] = iNode;
  for (INDEX iStep = ctSteps; iStep >= 0; iStep--) {
    ULONG &ulSummary = SummaryOf(aiParent[iStep]);
    if (!(ulSummary & ulBit) || StillHasBit(*this, cgd_agndNodes[aiParent[iStep]], ulBit)) break;
    ulSummary &= ~ulBit;
  }
}

// ---- hulls

// The x-z rectangle of a hull's absolute box.
static Box2f HullRectangle(const CHull *phu) {
  Box3f box;
  phu->GetAbsoluteBox(box);
  return Box2f(box.x0, box.z0, box.x1, box.z1);
}

static BOOL IsFinite(const Box2f &box) {
  return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1);
}

// A box that is no number goes to the root; say so once while it stays there.
static void WarnNonFinite(const CHull *phu, BOOL bWasAtRoot) {
  if (bWasAtRoot) return;
  const CDataType *pdt = phu->mdGetDataType();
  conWarning("CCollisionGrid: the box of hull %1 (%2, in domain at %3) is not finite; it is kept in the root cell.\n",
             phu->as_penOwner != nullptr ? phu->as_penOwner->mdGetName() : CString("without owner"),
             pdt != nullptr ? pdt->GetNameText() : "", phu->hu_iInDomain);
}

static BOOL IsAtRoot(const CHull *phu) {
  return phu->hu_iSubLevel == 0 && phu->hu_ix0 == 0 && phu->hu_ix1 == 0 && phu->hu_iy0 == 0 && phu->hu_iy1 == 0;
}

void CCollisionGrid::AddHull(CHull *phu) {
  const Box2f boxHull = HullRectangle(phu);
  if (!IsFinite(boxHull)) WarnNonFinite(phu, FALSE);
  INDEX ix0, ix1, iz0, iz1, iLevel;
  GetCellRange(GetGridSquare(), boxHull, ix0, ix1, iz0, iz1, iLevel);
  phu->hu_ix0 = ix0;
  phu->hu_ix1 = ix1;
  phu->hu_iy0 = iz0;
  phu->hu_iy1 = iz1;
  phu->hu_iSubLevel = iLevel;
  for (INDEX ix = ix0; ix <= ix1; ix++) {
    for (INDEX iz = iz0; iz <= iz1; iz++) AddToCell(phu, ix, iz, iLevel);
  }
}

void CCollisionGrid::MoveHull(CHull *phu) {
  // A hull that is in no cell has nothing to move.
  if (phu->hu_iSubLevel < 0) return;
  const Box2f boxHull = HullRectangle(phu);
  if (!IsFinite(boxHull)) WarnNonFinite(phu, IsAtRoot(phu));
  INDEX ix0, ix1, iz0, iz1, iLevel;
  GetCellRange(GetGridSquare(), boxHull, ix0, ix1, iz0, iz1, iLevel);
  const INDEX ox0 = phu->hu_ix0, ox1 = phu->hu_ix1, oz0 = phu->hu_iy0, oz1 = phu->hu_iy1;
  const BOOL bSameLevel = iLevel == phu->hu_iSubLevel;
  if (bSameLevel && ix0 == ox0 && ix1 == ox1 && iz0 == oz0 && iz1 == oz1) return;
  const INDEX iOldLevel = phu->hu_iSubLevel;
  // Additions first, so the hull is never missing from the grid.
  for (INDEX ix = ix0; ix <= ix1; ix++) {
    for (INDEX iz = iz0; iz <= iz1; iz++) {
      if (bSameLevel && ix >= ox0 && ix <= ox1 && iz >= oz0 && iz <= oz1) continue;
      AddToCell(phu, ix, iz, iLevel);
    }
  }
  for (INDEX ix = ox0; ix <= ox1; ix++) {
    for (INDEX iz = oz0; iz <= oz1; iz++) {
      if (bSameLevel && ix >= ix0 && ix <= ix1 && iz >= iz0 && iz <= iz1) continue;
      RemoveFromCell(phu, ix, iz, iOldLevel);
    }
  }
  phu->hu_ix0 = ix0;
  phu->hu_ix1 = ix1;
  phu->hu_iy0 = iz0;
  phu->hu_iy1 = iz1;
  phu->hu_iSubLevel = iLevel;
}

void CCollisionGrid::RemoveHull(CHull *phu) {
  for (INDEX ix = phu->hu_ix0; ix <= phu->hu_ix1; ix++) {
    for (INDEX iz = phu->hu_iy0; iz <= phu->hu_iy1; iz++) RemoveFromCell(phu, ix, iz, phu->hu_iSubLevel);
  }
  phu->ClearGridCells();
}

// ---- queries

void CCollisionGrid::GetHullsNearBox(CBitArray *pbaVisited, CDynamicContainer<CHull> &chuOut,
                                     const Box3f &box) const {
  GetCollisionHullsNearBox(this, pbaVisited, chuOut, box);
}

void GetCollisionHullsNearBox(const CCollisionGrid *pcg, CBitArray *pbaVisited, CDynamicContainer<CHull> &chuOut,
                              const Box3f &box) {
  static const IDENT idScope("GetCollisionHullsNearBox()");
  CProfileScope ps(idScope);
  if (pcg == nullptr || pcg->cgd_agndNodes.Count() == 0) return;
  // An empty box on any axis meets nothing; from here on only its x-z
  // rectangle counts.
  if (box.x0 > box.x1 || box.y0 > box.y1 || box.z0 > box.z1) return;
  // Each worker thread has its own set when the caller gives none.
  thread_local CBitArray baLocal;
  CBitArray &baVisited = pbaVisited != nullptr ? *pbaVisited : baLocal;
  const INDEX iFirstFound = chuOut.Count();

  struct SCell {
    INDEX iNode;
    FLOAT fx0, fz0, fx1, fz1;
  };
  // Depth first: at most three siblings wait per level.
  SCell acStack[4 * (CGD_MAXLEVELS + 2)];
  INDEX ctStack = 0;
  const FLOAT fHalf = pcg->cgd_fGridWorldSize * 0.5f;
  acStack[ctStack++] = SCell{0, -fHalf, -fHalf, fHalf, fHalf};
  const CGridNode *pgnd = pcg->cgd_agndNodes.sa_pItems;
  const CGridLink *pglnk = pcg->cgd_aglnkLinks.sa_pItems;
  while (ctStack > 0) {
    const SCell c = acStack[--ctStack];
    const CGridNode &gnd = pgnd[c.iNode];
    for (INDEX iLink = gnd.gnd_iFirstLink; iLink != -1; iLink = pglnk[iLink].glnk_iNextLink) {
      CHull *phu = pglnk[iLink].glnk_pHull;
      const INDEX iHull = phu->hu_iInDomain;
      if (iHull < 0) {
        // Outside any domain there is no bit: compare with what was found.
        BOOL bSeen = FALSE;
        for (INDEX i = iFirstFound; i < chuOut.Count() && !bSeen; i++) bSeen = chuOut[i] == phu;
        if (!bSeen) chuOut.Add(phu);
        continue;
      }
      if (iHull >= baVisited.Count()) baVisited.SetCount(iHull + 1);
      ULONG &ulWord = baVisited.ba_aulBits[iHull >> 5];
      const ULONG ulBit = 1UL << (iHull & 31);
      if (ulWord & ulBit) continue;
      ulWord |= ulBit;
      chuOut.Add(phu);
    }
    const FLOAT fcx = (c.fx0 + c.fx1) * 0.5f;
    const FLOAT fcz = (c.fz0 + c.fz1) * 0.5f;
    // A quarter is visited when the rectangle reaches its side of the
    // centre lines (inclusive: touching a centre line visits both sides).
    // Hulls outside the square are linked in its border cells, so a box
    // beyond the square still walks down its side of it.
    const BOOL abVisitX[2] = {fcx >= box.x0, fcx <= box.x1};
    const BOOL abVisitZ[2] = {fcz >= box.z0, fcz <= box.z1};
    // Pushed last to first, so that quadrant 0 is visited first.
    for (INDEX iq = 3; iq >= 0; iq--) {
      const INDEX iChild = gnd.gnd_aiChild[iq];
      if (iChild == -1) continue;
      const BOOL bHighX = iq & 1, bHighZ = iq >> 1;
      if (!abVisitX[bHighX] || !abVisitZ[bHighZ]) continue;
      const SCell cChild{iChild, bHighX ? fcx : c.fx0, bHighZ ? fcz : c.fz0, bHighX ? c.fx1 : fcx,
                         bHighZ ? c.fz1 : fcz};
      if (ctStack < (INDEX)(sizeof(acStack) / sizeof(acStack[0]))) acStack[ctStack++] = cChild;
    }
  }
  // The set is left as it was found: the bits of this query are cleared.
  for (INDEX i = iFirstFound; i < chuOut.Count(); i++) {
    const INDEX iHull = chuOut[i]->hu_iInDomain;
    if (iHull >= 0) baVisited.ba_aulBits[iHull >> 5] &= ~(1UL << (iHull & 31));
  }
}

void CCollisionGrid::GetRaySquareInterval(const Vector3f &vOrigin, const Vector3f &vDirection, const Box2f &boxSquare,
                                          FLOAT &fMin, FLOAT &fMax) {
  fMin = 0.0f;
  fMax = CGD_INFINITY;
  const FLOAT afOrigin[2] = {vOrigin.x, vOrigin.z};
  const FLOAT afDirection[2] = {vDirection.x, vDirection.z};
  const FLOAT afLow[2] = {boxSquare.x0, boxSquare.y0};
  const FLOAT afHigh[2] = {boxSquare.x1, boxSquare.y1};
  for (INDEX iAxis = 0; iAxis < 2; iAxis++) {
    if (std::fabs(afDirection[iAxis]) < 0.00001f) {
      // Parallel to the slab: all of the ray or none of it.
      if (afOrigin[iAxis] < afLow[iAxis] || afOrigin[iAxis] > afHigh[iAxis]) {
        fMin = CGD_INFINITY;
        fMax = -CGD_INFINITY;
        return;
      }
      continue;
    }
    const FLOAT fInv = 1.0f / afDirection[iAxis];
    FLOAT t0 = (afLow[iAxis] - afOrigin[iAxis]) * fInv;
    FLOAT t1 = (afHigh[iAxis] - afOrigin[iAxis]) * fInv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > fMax || t1 < fMin) {
      fMin = CGD_INFINITY;
      fMax = -CGD_INFINITY;
      return;
    }
    fMin = std::max(fMin, t0);
    fMax = std::min(fMax, t1);
  }
}
