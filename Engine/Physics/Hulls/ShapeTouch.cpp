/*
 * Finds the hulls that meet a primitive shape by putting a real hull of that shape into the
 * collision domain for one query. The collision grid supplies candidates, and each candidate then
 * goes through the collider, which sets a touched flag. The second entry point looks up the
 * current domain and hands over to the first.
 */
#include "Engine/Physics/Hulls/ShapeTouch.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Base/Log/Log.h"
#include <atomic>

void CollectHullsTouchingShape(CCollisionDomain *pcd, const QuatVect &qvPlacement, const CPrimitiveDesc &pd,
                               const CCollisionCategory &ca, CDynamicContainer<CHull> &chuHulls) {
  if (pcd == nullptr) return;
  // A hull of the shape stands in the domain for the length of the query.
  CPrimitiveHull *phuShape = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuShape->as_ulFlags |= ASF_OWNERLESS;
  phuShape->SetShape(pd);
  phuShape->SetCollisionType(ca);
  phuShape->SetRelativePlacement(qvPlacement);
  phuShape->CAspect::Activate();
  pcd->AddHull(phuShape);
  phuShape->WakeUp();

  if (pcd->cd_pcgCollisionGrid != nullptr) pcd->cd_pcgCollisionGrid->GetHullsNearHull(nullptr, chuHulls, *phuShape);
  // The shape's hull is in the domain as well, so it is taken out here, or it could be paired with
  // itself below.
  chuHulls.Remove(phuShape);

  // The pair tests only answer whether the shapes meet.
  SCollisionThreadContext ctc;
  ctc.ctc_bQueryOnly = TRUE;
  ctc.ctc_bNotify = FALSE;
  ctc.ctc_bWantNotifications = FALSE;
  // Counting down lets RemoveAt drop an entry without skipping one, since the entries above i have
  // already been tested.
  for (INDEX i = chuHulls.Count() - 1; i >= 0; i--) {
    CHull *phu = chuHulls[i];
    BOOL bTouches = FALSE;
    if (phu != nullptr) {
      SHullPair hp;
      hp.Setup(phu, phuShape);
      if (!((hp.hp_ulFlagsA | hp.hp_ulFlagsB) & HCF_IGNORE)) {
        // One context serves all pairs, so an earlier hit must be cleared first.
        ctc.ctc_bTouched = FALSE;
        phyInvokeCollider(ctc, hp);
        bTouches = ctc.ctc_bTouched;
      }
    }
    if (!bTouches) chuHulls.RemoveAt(i);
  }
  // Leaves the domain as it goes.
  phuShape->DeleteSubtree();
}

void phyCollectHullsTouchingShape(const QuatVect &qvPlacement, const CPrimitiveDesc &pd, const CCollisionCategory &ca,
                                  CDynamicContainer<CHull> &chuHulls) {
  CCollisionDomain *pcd = phyGetCurrentCollisionDomain();
  if (pcd == nullptr) {
    static std::atomic<bool> s_bReported{false};
    // exchange returns the previous value, so just the first caller sees false and logs, even if
    // calls overlap.
    if (!s_bReported.exchange(true)) {
      conWarning("Hulls touching a shape were asked for without a collision domain in the current world.\n");
    }
    return;
  }
  CollectHullsTouchingShape(pcd, qvPlacement, pd, ca, chuHulls);
}
