#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

void CRayCaster::Reset(void) {
  rca_vOrigin = Vector3f(0, 0, 0);
  rca_vDirection = Vector3f(0, 0, -1);
  rca_fMinDistance = 0.0f;
  rca_fMaxDistance = 3e38f;
  rca_fHitDistance = 3e38f;
  rca_fRadius = 0.0f;
  rca_bUseSweptSphere = FALSE;
  rca_bCheckBackfaces = FALSE;
  rca_bHitBackface = FALSE;
}

void CRayCaster::SkipHit(void) {
  rca_fMinDistance = rca_fHitDistance + std::max(rca_fHitDistance * 1.2e-7f, 1.2e-7f);
  rca_fHitDistance = rca_fMaxDistance;
  rca_bHitBackface = FALSE;
}

CCollisionRayCaster::CCollisionRayCaster() {
  crc_aulVisited.SetAllocationStep(16);
  crc_aphlIgnored.SetAllocationStep(16);
  CCollisionRayCaster::Reset();
}

void CCollisionRayCaster::PrepareVisited(INDEX ctHulls) {
  if (ctHulls == crc_ctVisitedHulls) {
    for (INDEX i = 0; i < crc_aulVisited.Count(); i++) crc_aulVisited[i] = 0;
    return;
  }
  crc_aulVisited.PopAll();
  crc_ctVisitedHulls = ctHulls;
  if (ctHulls <= 0) return;
  const INDEX ctWords = ((ctHulls - 1) >> 5) + 1;
  crc_aulVisited.Reserve(ctWords);
  for (INDEX i = 0; i < ctWords; i++) crc_aulVisited.Push(0u);
}

void CCollisionRayCaster::Reset(void) {
  CRayCaster::Reset();
  crc_fTestRadius = 0.0f;
  crc_phlHitHull = nullptr;
  crc_psmHitMaterial = nullptr;
  crc_bHitDoubleSided = FALSE;
  crc_vHitNormal = Vector3f(0, 1, 0);
  crc_aphlIgnored.Clear();
  crc_iHitTriangle = 0;
  for (INDEX i = 0; i < 3; i++) {
    crc_avHitTriangle[i] = Vector3f(0, 0, 0);
    crc_aiHitVertices[i] = -1;
  }
  crc_penIgnored = nullptr;
  crc_pmechIgnored = nullptr;
  crc_caCategory = CCollisionCategory();
  crc_caThickCategory = CCollisionCategory();
  crc_bTestFluids = FALSE;
  crc_bConsiderPassNotifications = FALSE;
  // A caster reset within a world keeps a prepared set, so its casts
  // allocate nothing.
  if (CCollisionDomain *pcd = phyGetCurrentCollisionDomain()) PrepareVisited(pcd->cd_chuHulls.Count());
}

void CCollisionRayCaster::SetRayType(const CCollisionCategory &ca) {
  crc_caCategory = ca;
  if (crc_caThickCategory.ca_idCategory.IsEmpty()) crc_caThickCategory = ca;
}

INDEX CCollisionRayCaster::AddIgnoredHull(CHull *phu) {
  for (INDEX i = 0; i < crc_aphlIgnored.Count(); i++) {
    if (crc_aphlIgnored[i] == phu) return i;
  }
  crc_aphlIgnored.Push(phu);
  return crc_aphlIgnored.Count();
}

BOOL CCollisionRayCaster::PassesCategory(const CCollisionCategory &caRay, const CCollisionCategory &caHull) const {
  const SCategoryRelations cr = CCollisionCategory::GetRelations(caRay, caHull);
  const ULONG ulForward = caRay.ca_iIndex < 0 ? 0 : cr.cr_ulAToB;
  const ULONG ulBackward = cr.cr_ulBToA;
  const ULONG ulEither = ulForward | ulBackward;
  if (ulEither & HCF_IGNORE) return FALSE;
  if (!crc_bConsiderPassNotifications && (ulEither & HCF_PASS)) return FALSE;
  // A single-sided relation from the hull to the ray lets the ray through.
  if (ulBackward & HCF_SINGLESIDED) return FALSE;
  return TRUE;
}

// What a cast computes once: the ray's horizontal slabs, the order of the
// children, the widening of the squares and the last category answer.
struct CCollisionRayCaster::SWalk {
  const CCollisionGrid *wk_pcg;
  FLOAT wk_fOriginX, wk_fOriginZ;
  FLOAT wk_fInvX, wk_fInvZ;          // reciprocal direction components
  BOOL wk_bParallelX, wk_bParallelZ; // |component| below 0.00001
  FLOAT wk_fWiden;                   // how far squares grow for a thick ray
  INDEX wk_iFirstChild;
  BOOL wk_bThin;
  // The category of the last hull tested and how it is tested: -1 skipped,
  // 0 thin, 1 thick; index -2 before the first.
  INDEX wk_iCachedCategory;
  INDEX wk_iCachedAnswer;
  BOOL wk_bHit;
  // Of the grid's category summary bits: those whose answer is known, and
  // those among them whose hulls are tested. A subtree whose summary has
  // none of the tested bits holds nothing the ray could hit.
  ULONG wk_ulKnown;
  ULONG wk_ulTested;
};

INDEX CCollisionRayCaster::CategoryAnswer(const CCollisionCategory &caHull) const {
  if (std::fabs(rca_fRadius) <= 0.00001f) return PassesCategory(crc_caCategory, caHull) ? 0 : -1;
  if (PassesCategory(crc_caThickCategory, caHull)) return 1;
  return PassesCategory(crc_caCategory, caHull) ? 0 : -1;
}

void CCollisionRayCaster::LearnSummaryBits(SWalk &wk, ULONG ulNew) const {
  wk.wk_ulKnown |= ulNew;
  const INDEX ctCategories = phyGetCollisionCategoryCount();
  while (ulNew != 0) {
    const INDEX iBit = __builtin_ctz(ulNew);
    ulNew &= ulNew - 1;
    // Bit 0 stands for the hulls without a category, bit i for the indices
    // i - 1, i - 1 + 30, ...; the bit is tested when one of them is.
    CCollisionCategory ca;
    ca.ca_iIndex = iBit - 1;
    do {
      if (CategoryAnswer(ca) >= 0) {
        wk.wk_ulTested |= 1u << iBit;
        break;
      }
      ca.ca_iIndex += CGD_CATEGORY_BITS;
    } while (iBit > 0 && ca.ca_iIndex < ctCategories);
  }
}

void CCollisionRayCaster::TestHull(SWalk &wk, CHull *phu) {
  const INDEX iInDomain = phu->hu_iInDomain;
  const INDEX iWord = iInDomain >> 5;
  const ULONG ulBit = 1u << (iInDomain & 31);
  if (iInDomain >= 0 && iWord < crc_aulVisited.Count() && (crc_aulVisited[iWord] & ulBit)) return;
  if (crc_penIgnored != nullptr && phu->as_penOwner == crc_penIgnored) return;
  for (INDEX i = 0; i < crc_aphlIgnored.Count(); i++) {
    if (crc_aphlIgnored[i] == phu) return;
  }
  if (crc_pmechIgnored != nullptr) {
    CMechanism *pmch = phu->hu_pmchMechanism;
    if (pmch != nullptr && (pmch == crc_pmechIgnored || crc_pmechIgnored->IsRelatedTo(pmch))) return;
  }
  crc_fTestRadius = 0.0f;
  // Hulls mostly share their categories: the answer for the last one holds
  // while the next has the same.
  const INDEX iCategory = phu->hu_caCategory.ca_iIndex;
  if (iCategory != wk.wk_iCachedCategory) {
    wk.wk_iCachedCategory = iCategory;
    wk.wk_iCachedAnswer = CategoryAnswer(phu->hu_caCategory);
  }
  if (wk.wk_iCachedAnswer < 0) return;
  if (wk.wk_iCachedAnswer > 0) crc_fTestRadius = rca_fRadius;
  if (iInDomain >= 0) {
    // A hull beyond the prepared set (the domain grew since the reset)
    // grows the set rather than being marked past its end.
    while (iWord >= crc_aulVisited.Count()) crc_aulVisited.Push(0u);
    crc_aulVisited[iWord] |= ulBit;
  }
  if (phu->TestRay(*this)) {
    crc_phlHitHull = phu;
    wk.wk_bHit = TRUE;
  }
}

// The ray parameters within a slab lo..hi of one horizontal axis, narrowing
// {fMin, fMax}; FALSE when the slab is missed altogether.
static inline BOOL ClipSlab(FLOAT fOrigin, FLOAT fInv, BOOL bParallel, FLOAT fLow, FLOAT fHigh, FLOAT &fMin,
                            FLOAT &fMax) {
  if (bParallel) return fOrigin >= fLow && fOrigin <= fHigh;
  FLOAT t0 = (fLow - fOrigin) * fInv;
  FLOAT t1 = (fHigh - fOrigin) * fInv;
  if (t0 > t1) std::swap(t0, t1);
  fMin = std::max(fMin, t0);
  fMax = std::min(fMax, t1);
  return TRUE;
}

void CCollisionRayCaster::WalkNode(SWalk &wk, INDEX iNode, FLOAT fCenterX, FLOAT fCenterZ, FLOAT fSide) {
  const CCollisionGrid &cg = *wk.wk_pcg;
  if (iNode < 0 || iNode >= cg.cgd_agndNodes.Count()) return;
  // The children are read after the node's own hulls: fetch them now.
  const CGridNode &gnd = cg.cgd_agndNodes[iNode];
  for (INDEX j = 0; j < 4; j++) {
    if (gnd.gnd_aiChild[j] >= 0) __builtin_prefetch(&cg.cgd_agndNodes[gnd.gnd_aiChild[j]]);
  }
  const CGridLink *aglnk = cg.cgd_aglnkLinks.sa_pItems;
  const INDEX ctLinks = cg.cgd_aglnkLinks.Count();
  // The hulls of the node are gathered a few at a time and their records
  // fetched ahead, so that the tests do not wait for memory one by one.
  INDEX iLink = cg.cgd_agndNodes[iNode].gnd_iFirstLink;
  while (iLink >= 0 && iLink < ctLinks) {
    CHull *aphu[8];
    INDEX ct = 0;
    for (; ct < 8 && iLink >= 0 && iLink < ctLinks; iLink = aglnk[iLink].glnk_iNextLink) {
      CHull *phu = aglnk[iLink].glnk_pHull;
      if (phu == nullptr) continue;
      __builtin_prefetch(&phu->hu_iInDomain);
      __builtin_prefetch(&phu->as_qvAbsPlacement);
      aphu[ct++] = phu;
    }
    for (INDEX i = 0; i < ct; i++) TestHull(wk, aphu[i]);
  }
  const FLOAT fQuarter = fSide * 0.25f;
  const FLOAT fHalf = fSide * 0.5f;
  const FLOAT fExtent = fQuarter + wk.wk_fWiden;
  for (INDEX iOrder = 0; iOrder < 4; iOrder++) {
    const INDEX j = wk.wk_iFirstChild ^ iOrder;
    const INDEX iChild = cg.cgd_agndNodes[iNode].gnd_aiChild[j];
    if (iChild < 0 || iChild >= cg.cgd_agndNodes.Count()) continue;
    const ULONG ulSummary = cg.GetSummary(iChild);
    if (ulSummary & ~wk.wk_ulKnown) LearnSummaryBits(wk, ulSummary & ~wk.wk_ulKnown);
    if ((ulSummary & wk.wk_ulTested) == 0) continue;
    const FLOAT fCX = fCenterX + ((j & 1) ? fQuarter : -fQuarter);
    const FLOAT fCZ = fCenterZ + ((j & 2) ? fQuarter : -fQuarter);
    // The interval in which the ray's horizontal projection lies within the
    // child's square, from [0, 3e38].
    FLOAT fMin = 0.0f, fMax = 3e38f;
    if (!ClipSlab(wk.wk_fOriginX, wk.wk_fInvX, wk.wk_bParallelX, fCX - fExtent, fCX + fExtent, fMin, fMax)) continue;
    if (!ClipSlab(wk.wk_fOriginZ, wk.wk_fInvZ, wk.wk_bParallelZ, fCZ - fExtent, fCZ + fExtent, fMin, fMax)) continue;
    if (fMax > rca_fMinDistance && rca_fHitDistance > fMin) WalkNode(wk, iChild, fCX, fCZ, fHalf);
  }
}

BOOL CCollisionRayCaster::Cast(void) {
  CCollisionDomain *pcd = phyGetCurrentCollisionDomain();
  if (pcd == nullptr || pcd->cd_pcgCollisionGrid == nullptr) return FALSE;
  const BOOL bTemporary = crc_ctVisitedHulls == 0;
  if (bTemporary) PrepareVisited(pcd->cd_chuHulls.Count());
  const CCollisionGrid &cg = *pcd->cd_pcgCollisionGrid;
  SWalk wk;
  wk.wk_pcg = &cg;
  wk.wk_fOriginX = rca_vOrigin.x;
  wk.wk_fOriginZ = rca_vOrigin.z;
  wk.wk_bParallelX = std::fabs(rca_vDirection.x) < 0.00001f;
  wk.wk_bParallelZ = std::fabs(rca_vDirection.z) < 0.00001f;
  wk.wk_fInvX = wk.wk_bParallelX ? 0.0f : 1.0f / rca_vDirection.x;
  wk.wk_fInvZ = wk.wk_bParallelZ ? 0.0f : 1.0f / rca_vDirection.z;
  wk.wk_bThin = std::fabs(rca_fRadius) <= 0.00001f;
  // A thick ray widens every square by its radius, so that it reaches each
  // hull its grown shape could touch, whichever way the last hull was tested.
  wk.wk_fWiden = wk.wk_bThin ? 0.0f : std::fabs(rca_fRadius);
  // The quadrant the ray comes from first; the sign bit decides, so -0.0
  // counts as negative.
  wk.wk_iFirstChild = (std::signbit(rca_vDirection.z) ? 2 : 0) + (std::signbit(rca_vDirection.x) ? 1 : 0);
  wk.wk_iCachedCategory = -2;
  wk.wk_iCachedAnswer = -1;
  wk.wk_bHit = FALSE;
  wk.wk_ulKnown = CGD_UNKNOWN_CATEGORIES;
  wk.wk_ulTested = CGD_UNKNOWN_CATEGORIES;
  if (cg.cgd_agndNodes.Count() > 0) WalkNode(wk, 0, 0.0f, 0.0f, cg.cgd_fGridWorldSize);
  if (bTemporary) {
    crc_aulVisited.PopAll();
    crc_ctVisitedHulls = 0;
  }
  if (!wk.wk_bHit) return FALSE;
  if (rca_fHitDistance < 0.0f) rca_fHitDistance = 0.0f;
  return TRUE;
}

BOOL CCollisionRayCaster::CastRay(void) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("Collision check ray");
    ps.Begin(idScope);
  }
  return Cast();
}

BOOL CCollisionRayCaster::Recast(BOOL bSkipLastHit) {
  if (bSkipLastHit && crc_phlHitHull != nullptr) AddIgnoredHull(crc_phlHitHull);
  crc_phlHitHull = nullptr;
  crc_psmHitMaterial = nullptr;
  crc_bHitDoubleSided = FALSE;
  crc_vHitNormal = Vector3f(0, 1, 0);
  for (INDEX i = 0; i < crc_aulVisited.Count(); i++) crc_aulVisited[i] = 0;
  SkipHit();
  return Cast();
}
