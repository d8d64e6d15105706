/*
 * Holds linked ray clean-ups in one list and drains it from the head, the render-mesh hook
 * resetting the kept hit.
 */
#include "Engine/Physics/Rays/RayCleanup.h"

CListHead &phyGetRayCleanups(void) {
  static CListHead lh;
  return lh;
}

void CRayCleanup::Link(void) {
  if (!rcl_lnNode.IsLinked()) phyGetRayCleanups().AddTail(&rcl_lnNode);
}

void phyRunRayCleanups(void) {
  CListHead &lh = phyGetRayCleanups();
  // A clean-up may link others; they run in the same pass.
  while (!lh.IsEmpty()) {
    CRayCleanupNode *pln = static_cast<CRayCleanupNode *>(lh.lh_plnFirst);
    pln->rcn_prcOwner->Cleanup();
    // The node is still linked during Cleanup, so a hook linking itself there changes nothing.
    pln->Remove();
  }
}

SRenderMeshRayHit phy_rmrhRenderMeshHit;

void CMeshRayCleanup::Cleanup(void) { phy_rmrhRenderMeshHit = SRenderMeshRayHit(); }

CMeshRayCleanup phy_mrcMeshRayCleanup;
