// The visibility data of a world arrives from its file: every index is
// checked against the arrays it points into before anything walks them.
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

void CVisibilityDomain::mdPostRead(void) {
  for (INDEX i = 0; i < vd_avnNodes.Count(); i++) {
    CVisibilityNode &vn = vd_avnNodes[i];
    vn.vn_iNodeIndex = i;
    vn.vn_iFirstRenLink = -1;
    vn.vn_iRootTile = -1;
    vn.vn_ulFrameStamp = 0xFFFFFFFFUL;
  }
  for (INDEX i = 0; i < vd_avpPolygons.Count(); i++) vd_avpPolygons[i].vp_ulFrameStamp = 0xFFFFFFFFUL;
  vd_bCheckPending = TRUE;
}

// Whether an index is -1 or within 0..ct-1.
static BOOL IsOptionalIndex(INDEX i, INDEX ct) { return i == -1 || (i >= 0 && i < ct); }

// Whether a range of ct items from iFirst lies within 0..ctAll-1.
static BOOL IsRange(SQUAD sqFirst, SQUAD sqCount, SQUAD sqAll) {
  return sqFirst >= 0 && sqCount >= 0 && sqFirst + sqCount <= sqAll;
}

static BOOL IsFiniteBox(const Box3f &box) {
  return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.z0) && std::isfinite(box.x1) &&
         std::isfinite(box.y1) && std::isfinite(box.z1);
}

BOOL CVisibilityDomain::IsConsistent(CString &strReason) const {
  const INDEX ctNodes = vd_avnNodes.Count();
  const INDEX ctPolygons = vd_avpPolygons.Count();
  const INDEX ctPoints = vd_avPoints.Count();
  for (INDEX i = 0; i < ctNodes; i++) {
    const CVisibilityNode &vn = vd_avnNodes[i];
    if (!IsRange(vn.vn_ulPolygonOffset, vn.vn_ctPolygonCount, ctPolygons)) {
      strReason = CString::PrintF("node %1 has polygons outside the polygon array", i);
      return FALSE;
    }
    if (!IsOptionalIndex(vn.vn_iVisFogIndex, vd_avfFogs.Count())) {
      strReason = CString::PrintF("node %1 has a fog slot outside the fog array", i);
      return FALSE;
    }
    if (!vn.vn_boxBBox.IsEmpty() && !IsFiniteBox(vn.vn_boxBBox)) {
      strReason = CString::PrintF("node %1 has a box that is not finite", i);
      return FALSE;
    }
  }
  for (INDEX i = 0; i < ctPolygons; i++) {
    const CVisibilityPolygon &vp = vd_avpPolygons[i];
    if (!IsRange(vp.vp_iPointOffset, vp.vp_ctPoints, ctPoints)) {
      strReason = CString::PrintF("polygon %1 has points outside the point array", i);
      return FALSE;
    }
    if ((vp.vp_ulFlags & VPF_OCCLUDER) && vp.vp_ctPoints < 3) {
      strReason = CString::PrintF("occluder polygon %1 has fewer than three points", i);
      return FALSE;
    }
    if (vp.vp_iNodeIndex < 0 || vp.vp_iNodeIndex >= ctNodes) {
      strReason = CString::PrintF("polygon %1 belongs to no node", i);
      return FALSE;
    }
    if (!IsOptionalIndex(vp.vp_iOtherPortal, ctPolygons)) {
      strReason = CString::PrintF("polygon %1 leads to a polygon outside the polygon array", i);
      return FALSE;
    }
  }
  for (INDEX i = 0; i < ctPoints; i++) {
    const Vector3f &v = vd_avPoints[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      strReason = CString::PrintF("point %1 is not finite", i);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CVisibilityDomain::CheckAfterRead(const char *strWorld) {
  vd_bCheckPending = FALSE;
  // The grid is checked by its own rules (a damaged one is emptied with its
  // own warning). A domain that fits gets its grid made again from its
  // polygons then, as it does when it has none.
  BOOL bGridLost = TRUE;
  if (vd_pggPolyGrid != nullptr) {
    bGridLost = vd_pggPolyGrid->CheckAfterRead(CString::PrintF("the visibility domain of %1", strWorld).ConstData());
  }
  CString strReason;
  if (IsConsistent(strReason)) {
    if (bGridLost) {
      RebuildPolyGrid(vd_pggPolyGrid != nullptr ? vd_pggPolyGrid->gg_iGridLevels : 12,
                      vd_pggPolyGrid != nullptr ? vd_pggPolyGrid->gg_fGridWorldSize : 4096.0f);
    }
    return FALSE;
  }
  conWarning("CVisibilityDomain::CheckAfterRead(): The visibility data of %1 is damaged (%2) and has been removed.\n",
             strWorld, strReason);
  // Without nodes nothing is classified into the domain, and views collect
  // the world's renderables as without visibility information.
  DropAllLinks();
  vd_avnNodes.Clear();
  vd_avpPolygons.Clear();
  vd_avPoints.Clear();
  if (vd_pggPolyGrid == nullptr) vd_pggPolyGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
  vd_pggPolyGrid->Reset(vd_pggPolyGrid->gg_iGridLevels, vd_pggPolyGrid->gg_fGridWorldSize, -1);
  vd_ulBuildAge++;
  return TRUE;
}
