/*
 * Keeps a hull's place in a collision domain in step with its activation, sleep, movement and
 * parent. hu_pcdDomain is the shared link: WakeUp and Reactivate set it, and Sleep, movement and
 * category changes go through it. LeaveDomain takes the hull out of the domain's lists before it
 * clears that link. Each override also calls its CAspect counterpart, except where it returns
 * early.
 */
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include <atomic>

CHull::CHull() {
  // Any thread may make a hull.
  static std::atomic<UQUAD> aHullsMade{0};
  // fetch_add returns the old value, so the first hull gets 1 and the next 2. Relaxed order is
  // enough because only distinct numbers are needed; no other data is published through the
  // counter.
  hu_uqCreation = aHullsMade.fetch_add(1, std::memory_order_relaxed) + 1;
}

CHull::~CHull() {
  // Out of the lists of the domain that holds it, whichever world is
  // current, then asleep with its children.
  LeaveDomain();
  // CHull::Sleep is not used here: with the link cleared, GetDomain would fall back to the current
  // world's domain, which may never have held this hull.
  if (as_ulFlags & ASF_ACTIVE) {
    as_ulFlags &= ~ASF_ACTIVE;
    CAspect::Sleep();
  }
}

CCollisionDomain *CHull::GetDomain(void) const {
  return hu_pcdDomain != nullptr ? hu_pcdDomain : phyGetCurrentCollisionDomain();
}

void CHull::SetCollisionType(const CCollisionCategory &ca) {
  // Compared before the assignment, while the old category is still there. The grid is told only
  // if the bit differs and the hull has cells in it.
  const BOOL bSameBit = CCollisionGrid::CategoryBit(ca) == CCollisionGrid::CategoryBit(hu_caCategory);
  hu_caCategory = ca;
  if (bSameBit || hu_iSubLevel < 0 || hu_pcdDomain == nullptr) return;
  if (CCollisionGrid *pcg = hu_pcdDomain->cd_pcgCollisionGrid) pcg->OnHullCategoryChanged(this);
}

void CHull::ClearGridCells(void) {
  hu_ix0 = 0;
  hu_ix1 = -1;
  hu_iy0 = 0;
  hu_iy1 = -1;
  hu_iSubLevel = -1;
}

void CHull::ClearDomainLink(void) {
  hu_pcdDomain = nullptr;
  hu_iInDomain = -1;
  ClearGridCells();
  as_ulFlags &= ~ASF_ADDEDTODOMAIN;
}

void CHull::LeaveDomain(void) {
  // The local copy keeps the domain reachable for both removals whatever they do to the link.
  CCollisionDomain *pcd = hu_pcdDomain;
  if (pcd == nullptr) return;
  pcd->RemoveHull(this);
  pcd->RemoveActiveHull(this);
  ClearDomainLink();
}

void CHull::Reactivate(void) {
  CCollisionDomain *pcdCurrent = phyGetCurrentCollisionDomain();
  if (pcdCurrent == nullptr) {
    as_ulFlags &= ~ASF_ACTIVE;
    return;
  }
  // A domain of another world keeps no pointer to it.
  if (hu_pcdDomain != nullptr && hu_pcdDomain != pcdCurrent) LeaveDomain();
  CAspect::Reactivate();
  // A hull still flagged active cannot go through WakeUp, which returns at once for it, so it is
  // listed and linked here.
  if (as_ulFlags & ASF_ACTIVE) {
    pcdCurrent->AddActiveHull(this);
    hu_pcdDomain = pcdCurrent;
  }
}

void CHull::Activate(void) {
  CAspect::Activate();
  if (CCollisionDomain *pcd = phyGetCurrentCollisionDomain()) pcd->AddHull(this);
}

void CHull::OnParentChanging(CAspect *pasOldParent, CAspect *pasNewParent) {
  if (pasOldParent == nullptr || pasOldParent == pasNewParent) return;
  BOOL bFromBody = hu_pboBody != nullptr && pasOldParent == static_cast<CAspect *>(hu_pboBody);
  // A parent hull counts as part of the body when both share it. The new parent's body is not
  // taken up here; that needs a SetBody call.
  if (CHull *phuOld = dynamic_cast<CHull *>(pasOldParent)) bFromBody = bFromBody || phuOld->hu_pboBody == hu_pboBody;
  if (bFromBody) SetBody(nullptr);
}

void CHull::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  if (hu_pcdDomain != nullptr) hu_pcdDomain->OnHullMoved(this, qvOld, qvNew);
  CAspect::OnPlacementChanged(qvOld, qvNew);
}

void CHull::WakeUp(void) {
  if (as_ulFlags & ASF_ACTIVE) return;
  hu_fPenetrationDepth = 0.0f;
  as_ulFlags |= ASF_ACTIVE;
  if (CCollisionDomain *pcd = GetDomain()) {
    pcd->AddActiveHull(this);
    // Remembered so that a later Sleep or LeaveDomain reaches this domain even if another world is
    // current by then.
    hu_pcdDomain = pcd;
  }
  CAspect::WakeUp();
}

void CHull::Sleep(void) {
  if (!(as_ulFlags & ASF_ACTIVE)) return;
  as_ulFlags &= ~ASF_ACTIVE;
  // Only the active list is left. hu_pcdDomain stays set, so the sleeping hull still reports its
  // moves to the domain.
  if (CCollisionDomain *pcd = GetDomain()) pcd->RemoveActiveHull(this);
  CAspect::Sleep();
}

void CHull::WakeUpSurroundings(void) {
  CCollisionDomain *pcd = phyGetCurrentCollisionDomain();
  if (pcd != nullptr && pcd->cd_pcgCollisionGrid != nullptr) {
    Box3f boxThis;
    GetAbsoluteBox(boxThis);
    CDynamicContainer<CHull> chuNear;
    GetCollisionHullsNearBox(pcd->cd_pcgCollisionGrid, nullptr, chuNear, boxThis);
    for (INDEX i = 0; i < chuNear.Count(); i++) {
      CHull *phu = chuNear[i];
      if (phu->hu_pboBody == nullptr) continue;
      Box3f box;
      phu->GetAbsoluteBox(box);
      // The bounds are inclusive, so boxes that merely touch count: one ending at x = 1 wakes the
      // body of one starting at x = 1.
      const BOOL bOverlap = box.x0 <= boxThis.x1 && box.x1 >= boxThis.x0 && box.y0 <= boxThis.y1 &&
                            box.y1 >= boxThis.y0 && box.z0 <= boxThis.z1 && box.z1 >= boxThis.z0;
      if (bOverlap) phu->hu_pboBody->WakeUp();
    }
  }
  CAspect::WakeUpSurroundings();
}

void CHull::CollectTriangles(const Matrix34f &, const Box3f &, CStaticStackArray<Vector3f> &) {}

void CHull::GetLocalBox(Box3f &box) const { box = Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f); }

void CHull::SetBody(CBody *pbo) {
  for (CAspect *pas = as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    // The descent goes through hulls only; a hull below a child of another kind keeps its body.
    if (CHull *phu = dynamic_cast<CHull *>(pas)) phu->SetBody(pbo);
  }
  hu_pboBody = pbo;
}
