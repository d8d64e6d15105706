/*
 * Finds the visibility nodes from which a mirror's child view begins its search. The main path
 * turns each stored portal locator into a domain polygon index, asks the parent view whether that
 * polygon was seen and takes the node on the wanted side. When the portal data cannot be used, the
 * chain of node links of the mirror or its marker is walked instead.
 */
#include "Engine/Rendering/Mirrors/MirrorStartSectors.h"
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"

void renGetLinkedSectors(const CRenderable &re, CStaticStackArray<INDEX> &aiSectors) {
  const CVisibilityDomain *pvd = re.re_pvdDomain;
  if (pvd == nullptr) return;
  const INDEX ctLinks = pvd->vd_avlLinks.Count();
  // A broken chain ends the walk rather than running in circles.
  INDEX ctSteps = 0;
  for (INDEX iLink = re.re_iFirstNodeLink; iLink >= 0 && iLink < ctLinks && ctSteps < ctLinks; ctSteps++) {
    const CVisibilityLink &vl = pvd->vd_avlLinks[iLink];
    if (vl.vl_iVisibilityNode >= 0) aiSectors.Push() = vl.vl_iVisibilityNode;
    iLink = vl.vl_iNextNodeLink;
  }
}

INDEX renGetReflectionPortalIndex(const CVisibilityDomain &vd, const VisPolyLocator &vpl) {
  if (vpl.vpl_iSector < 0 || vpl.vpl_iSector >= vd.vd_avnNodes.Count()) return -1;
  const CVisibilityNode &vn = vd.vd_avnNodes[vpl.vpl_iSector];
  if (vpl.vpl_iPolygon < 0 || vpl.vpl_iPolygon >= vn.vn_ctPolygonCount) return -1;
  // Added in the wider type, so a large offset cannot wrap before the range test: offset 40 and
  // polygon 2 give index 42.
  const SQUAD sqIndex = (SQUAD)vn.vn_ulPolygonOffset + vpl.vpl_iPolygon;
  return sqIndex < vd.vd_avpPolygons.Count() ? (INDEX)sqIndex : -1;
}

BOOL renGetMirrorStartSectors(const CMirrorRenderable &mr, const CViewRenCmd &vrcParent, BOOL bFarSide,
                              CStaticStackArray<INDEX> &aiSectors) {
  aiSectors.PopAll();
  const CVisibilityDomain *pvd = mr.re_pvdDomain;
  // Locators are sector and polygon numbers, which hold only for the domain build they were taken
  // from; another age means the fallback below.
  if (vrcParent.vrc_iVisible != 0 && pvd != nullptr && mr.mr_avplReflPortals.Count() > 0 &&
      mr.mr_ulVisibilityAge == pvd->vd_ulBuildAge) {
    if (vrcParent.vrc_ctVisibleB == 0) return FALSE;
    for (INDEX i = 0; i < mr.mr_avplReflPortals.Count(); i++) {
      const INDEX iPolygon = renGetReflectionPortalIndex(*pvd, mr.mr_avplReflPortals[i]);
      if (iPolygon < 0 || !vrcParent.IsMirrorPolygonVisible(iPolygon)) continue;
      const CVisibilityPolygon &vp = pvd->vd_avpPolygons[iPolygon];
      INDEX iNode = vp.vp_iNodeIndex;
      if (bFarSide) {
        const INDEX iOther = vp.vp_iOtherPortal;
        // A portal without a valid partner gives -1 and is dropped by the next test.
        iNode = iOther >= 0 && iOther < pvd->vd_avpPolygons.Count() ? pvd->vd_avpPolygons[iOther].vp_iNodeIndex : -1;
      }
      // Two portals that open into the same node add it twice.
      if (iNode >= 0 && iNode < pvd->vd_avnNodes.Count()) aiSectors.Push() = iNode;
    }
    // Seen portals that lead nowhere leave nothing to start from.
    return aiSectors.Count() > 0;
  }
  // This path returns TRUE even when no link was found, so the list may be empty.
  const CRenderable *preMarker = mr.GetPortalMarker();
  renGetLinkedSectors(preMarker != nullptr ? *preMarker : mr, aiSectors);
  return TRUE;
}
