/*
 * Answers questions about portals and switches their closed flag, working on the visibility domain
 * of whichever world is current at the time of the call. The locator operations turn a locator
 * into an index into the domain's polygon array, stop if it is negative, and then read or change
 * the polygon there. The list-returning functions append to the caller's array and leave what it
 * already holds. Nothing is cached between calls.
 */
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Mirrors/MirrorStartSectors.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

static CVisibilityDomain *CurrentDomain(void) {
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_pvdVisibility : nullptr;
}

// The domain index of the located polygon; -1 when the locator lies outside
// the domain (the caller trips its own guard, so each operation reports).
static INDEX LocatedPolygon(const CVisibilityDomain &vd, const VisPolyLocator &vpl) {
  return renGetReflectionPortalIndex(vd, vpl);
}

static BOOL IsPortalPolygon(const CVisibilityDomain &vd, INDEX iPolygon) {
  const CVisibilityPolygon &vp = vd.vd_avpPolygons[iPolygon];
  // An index past the end of the array also counts as no portal.
  return (vp.vp_ulFlags & VPF_OCCLUDER) && vp.vp_iOtherPortal >= 0 && vp.vp_iOtherPortal < vd.vd_avpPolygons.Count();
}

// Sets or clears the closed flag on the polygon and on its other side.
static void SetClosed(CVisibilityDomain &vd, INDEX iPolygon, BOOL bClosed) {
  const INDEX iOther = vd.vd_avpPolygons[iPolygon].vp_iOtherPortal;
  // A wall has -1 as its other side, which the range test skips, so only the polygon itself is
  // changed.
  for (INDEX i : {iPolygon, iOther}) {
    if (i < 0 || i >= vd.vd_avpPolygons.Count()) continue;
    ULONG &ulFlags = vd.vd_avpPolygons[i].vp_ulFlags;
    ulFlags = bClosed ? (ulFlags | VPF_CLOSED) : (ulFlags & ~(ULONG)VPF_CLOSED);
  }
}

// Closings are not counted: a second one changes nothing, and a single renOpenPortal undoes them
// all.
void renClosePortal(const VisPolyLocator &vpl) {
  CVisibilityDomain *pvd = CurrentDomain();
  if (pvd == nullptr) return;
  const INDEX iPolygon = LocatedPolygon(*pvd, vpl);
  if (CODEGUARD_CHECK(iPolygon < 0)) return;
  SetClosed(*pvd, iPolygon, TRUE);
}

void renOpenPortal(const VisPolyLocator &vpl) {
  CVisibilityDomain *pvd = CurrentDomain();
  if (pvd == nullptr) return;
  const INDEX iPolygon = LocatedPolygon(*pvd, vpl);
  if (CODEGUARD_CHECK(iPolygon < 0)) return;
  SetClosed(*pvd, iPolygon, FALSE);
}

// FALSE also comes back without a domain or for a bad locator, so it alone does not prove that an
// open portal exists.
BOOL renIsPortalClosed(const VisPolyLocator &vpl) {
  const CVisibilityDomain *pvd = CurrentDomain();
  if (pvd == nullptr) return FALSE;
  const INDEX iPolygon = LocatedPolygon(*pvd, vpl);
  if (CODEGUARD_CHECK(iPolygon < 0)) return FALSE;
  return (pvd->vd_avpPolygons[iPolygon].vp_ulFlags & VPF_CLOSED) != 0;
}

BOOL renIsPortal(const VisPolyLocator &vpl) {
  const CVisibilityDomain *pvd = CurrentDomain();
  if (pvd == nullptr) return FALSE;
  const INDEX iPolygon = LocatedPolygon(*pvd, vpl);
  if (CODEGUARD_CHECK(iPolygon < 0)) return FALSE;
  return IsPortalPolygon(*pvd, iPolygon);
}

void renGetSectorPortals(INDEX iSector, CStaticStackArray<VisPolyLocator> &avplOut) {
  const CVisibilityDomain *pvd = CurrentDomain();
  if (pvd == nullptr) return;
  if (CODEGUARD_CHECK(iSector < 0 || iSector >= pvd->vd_avnNodes.Count())) return;
  const CVisibilityNode &vn = pvd->vd_avnNodes[iSector];
  for (INDEX iLocal = 0; iLocal < vn.vn_ctPolygonCount; iLocal++) {
    const VisPolyLocator vpl = {iSector, iLocal};
    const INDEX iPolygon = LocatedPolygon(*pvd, vpl);
    // A node running past the polygon array ends there.
    if (iPolygon < 0) break;
    if (IsPortalPolygon(*pvd, iPolygon)) avplOut.Push() = vpl;
  }
}

void renGetPolygonVertices(const VisPolyLocator &vpl, CStaticStackArray<Vector3f> &avOut) {
  const CVisibilityDomain *pvd = CurrentDomain();
  if (pvd == nullptr) return;
  const INDEX iPolygon = LocatedPolygon(*pvd, vpl);
  if (CODEGUARD_CHECK(iPolygon < 0)) return;
  const CVisibilityPolygon &vp = pvd->vd_avpPolygons[iPolygon];
  for (INDEX i = 0; i < vp.vp_ctPoints; i++) {
    // Added in the wider type, so that a large offset cannot wrap around before the range test.
    // The first point outside the array ends the list, which may then be shorter than vp_ctPoints.
    const SQUAD sqPoint = (SQUAD)vp.vp_iPointOffset + i;
    if (sqPoint < 0 || sqPoint >= pvd->vd_avPoints.Count()) break;
    avOut.Push(pvd->vd_avPoints[(INDEX)sqPoint]);
  }
}

void renGetRenderableSectors(const CRenderable *pre, CStaticStackArray<INDEX> &aiOut) {
  if (CODEGUARD_CHECK(pre == nullptr)) return;
  const CVisibilityDomain *pvd = CurrentDomain();
  // Sector indices mean something only within their own domain; those of another domain would name
  // unrelated sectors here.
  if (pvd == nullptr || pre->re_pvdDomain != pvd) return;
  renGetLinkedSectors(*pre, aiOut);
}
