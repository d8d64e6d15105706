#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Bodies/Mechanism.h"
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
  return crc_aphlIgnored.Count() - 1;
}

void CCollisionRayCaster::ContinuePastHit(void) {
  rca_fMinDistance = rca_fHitDistance + std::max(rca_fHitDistance * 1.2e-7f, 1.2e-7f);
  rca_fHitDistance = rca_fMaxDistance;
  rca_bHitBackface = FALSE;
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

void CCollisionRayCaster::TestHull(CHull *phu, BOOL &bHit) {
  const INDEX iInDomain = phu->hu_iInDomain;
  const INDEX iWord = iInDomain >> 5;
  const ULONG ulBit = 1u << (iInDomain & 31);
  if (iInDomain >= 0 && iWord < crc_aulVisited.Count() && (crc_aulVisited[iWord] & ulBit)) return;
  if (crc_penIgnored != nullptr && phu->as_penOwner == crc_penIgnored) return;
  for (INDEX i = 0; i < crc_aphlIgnored.Count(); i++) {
    if (crc_aphlIgnored[i] == phu) return;
  }
  CMechanism *pmch = phu->hu_pmchMechanism;
  if (crc_pmechIgnored != nullptr && pmch != nullptr &&
      (pmch == crc_pmechIgnored || crc_pmechIgnored->IsRelatedTo(pmch))) {
    return;
  }
  crc_fTestRadius = 0.0f;
  if (std::fabs(rca_fRadius) <= 0.00001f) {
    if (!PassesCategory(crc_caCategory, phu->hu_caCategory)) return;
  } else if (PassesCategory(crc_caThickCategory, phu->hu_caCategory)) {
    crc_fTestRadius = rca_fRadius;
  } else if (!PassesCategory(crc_caCategory, phu->hu_caCategory)) {
    return;
  }
  if (iInDomain >= 0) {
    // A hull beyond the prepared set (the domain grew since the reset)
    // grows the set rather than being marked past its end.
    while (iWord >= crc_aulVisited.Count()) crc_aulVisited.Push(0u);
    crc_aulVisited[iWord] |= ulBit;
  }
  if (phu->TestRay(*this)) {
    crc_phlHitHull = phu;
    bHit = TRUE;
  }
}

void CCollisionRayCaster::WalkNode(const CCollisionGrid &cg, INDEX iNode, FLOAT fCenterX, FLOAT fCenterZ,
                                   FLOAT fSide, BOOL &bHit) {
  if (iNode < 0 || iNode >= cg.cgd_agndNodes.Count()) return;
  const CGridNode &gnd = cg.cgd_agndNodes[iNode];
  const INDEX ctLinks = cg.cgd_aglnkLinks.Count();
  for (INDEX iLink = gnd.gnd_iFirstLink; iLink >= 0 && iLink < ctLinks;
       iLink = cg.cgd_aglnkLinks[iLink].glnk_iNextLink) {
    CHull *phu = cg.cgd_aglnkLinks[iLink].glnk_pHull;
    if (phu != nullptr) TestHull(phu, bHit);
  }
  // The quadrant the ray comes from first; the sign bit decides, so -0.0
  // counts as negative.
  const INDEX iFirst = (std::signbit(rca_vDirection.z) ? 2 : 0) + (std::signbit(rca_vDirection.x) ? 1 : 0);
  const FLOAT fQuarter = fSide * 0.25f;
  const FLOAT fHalf = fSide * 0.5f;
  for (INDEX iOrder = 0; iOrder < 4; iOrder++) {
    const INDEX j = iFirst ^ iOrder;
    const INDEX iChild = cg.cgd_agndNodes[iNode].gnd_aiChild[j];
    if (iChild < 0) continue;
    const FLOAT fCX = fCenterX + ((j & 1) ? fQuarter : -fQuarter);
    const FLOAT fCZ = fCenterZ + ((j & 2) ? fQuarter : -fQuarter);
    const FLOAT fExtent = fQuarter + crc_fTestRadius;
    FLOAT fMin, fMax;
    CCollisionGrid::GetRaySquareInterval(rca_vOrigin, rca_vDirection,
                                         Box2f(fCX - fExtent, fCZ - fExtent, fCX + fExtent, fCZ + fExtent), fMin,
                                         fMax);
    if (fMax > rca_fMinDistance && rca_fHitDistance > fMin) WalkNode(cg, iChild, fCX, fCZ, fHalf, bHit);
  }
}

BOOL CCollisionRayCaster::Cast(void) {
  CCollisionDomain *pcd = phyGetCurrentCollisionDomain();
  if (pcd == nullptr || pcd->cd_pcgCollisionGrid == nullptr) return FALSE;
  const BOOL bTemporary = crc_ctVisitedHulls == 0;
  if (bTemporary) PrepareVisited(pcd->cd_chuHulls.Count());
  BOOL bHit = FALSE;
  const CCollisionGrid &cg = *pcd->cd_pcgCollisionGrid;
  if (cg.cgd_agndNodes.Count() > 0) WalkNode(cg, 0, 0.0f, 0.0f, cg.cgd_fGridWorldSize, bHit);
  if (bTemporary) {
    crc_aulVisited.PopAll();
    crc_ctVisitedHulls = 0;
  }
  if (!bHit) return FALSE;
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
  ContinuePastHit();
  return Cast();
}
