// A mirror's reflection portals: the dynamic portals of the visibility
// domain in the mirror's plane, rebuilt whenever the domain classifies the
// mirror and valid while the domain's build age stays.
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Mirrors/MirrorStartSectors.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"

// A portal whose plane differs from the mirror's by no more than this
// (squared, the four components together) lies in it.
static constexpr FLOAT _fPlaneTolerance = 0.01f;
// How far outside the mirror's box a portal's point may lie.
static constexpr FLOAT _fBoxMargin = 0.1f;

CMirrorRenderable::~CMirrorRenderable() { ClearReflectionPortals(); }

void CMirrorRenderable::ClearReflectionPortals(void) {
  if (mr_avplReflPortals.Count() == 0) return;
  // Portals listed while no world is current cannot be unmarked.
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) {
    mr_avplReflPortals.PopAll();
    return;
  }
  CVisibilityDomain *pvd = pwo->wo_pvdVisibility;
  if (pvd != nullptr && pvd->vd_ulBuildAge == mr_ulVisibilityAge) {
    for (INDEX i = 0; i < mr_avplReflPortals.Count(); i++) {
      const INDEX iPolygon = renGetReflectionPortalIndex(*pvd, mr_avplReflPortals[i]);
      if (iPolygon >= 0) pvd->vd_avpPolygons[iPolygon].vp_ulFlags &= ~(ULONG)VPF_MIRROR;
    }
  }
  mr_avplReflPortals.PopAll();
}

void CMirrorRenderable::UpdateReflectionPortals(void) {
  ClearReflectionPortals();
  CVisibilityDomain *pvd = re_pvdDomain;
  if (pvd == nullptr) return;
  const ULONG ulAge = pvd->vd_ulBuildAge;
  Box3f box = GetBoundingBox();
  box = Box3f(box.x0 - _fBoxMargin, box.y0 - _fBoxMargin, box.z0 - _fBoxMargin, box.x1 + _fBoxMargin,
              box.y1 + _fBoxMargin, box.z1 + _fBoxMargin);
  const Matrix34f mInverse = mthInvertRigidMatrix(GetAbsolutePlacement().ToMatrix());
  const Plane4f plMirror = GetMirrorPlane();

  CStaticStackArray<INDEX> aiSectors;
  renGetLinkedSectors(*this, aiSectors);
  for (INDEX iLinked = 0; iLinked < aiSectors.Count(); iLinked++) {
    const INDEX iSector = aiSectors[iLinked];
    if (iSector < 0 || iSector >= pvd->vd_avnNodes.Count()) continue;
    const CVisibilityNode &vn = pvd->vd_avnNodes[iSector];
    for (INDEX iLocal = 0; iLocal < vn.vn_ctPolygonCount; iLocal++) {
      const VisPolyLocator vpl = {iSector, iLocal};
      const INDEX iPolygon = renGetReflectionPortalIndex(*pvd, vpl);
      if (iPolygon < 0) continue;
      CVisibilityPolygon &vp = pvd->vd_avpPolygons[iPolygon];
      if (vp.vp_iOtherPortal == -1 || !(vp.vp_ulFlags & VPF_DYNAMIC_PORTAL)) continue;
      BOOL bNear = FALSE;
      for (INDEX iPoint = 0; iPoint < vp.vp_ctPoints && !bNear; iPoint++) {
        const SQUAD sqPoint = (SQUAD)vp.vp_iPointOffset + iPoint;
        if (sqPoint < 0 || sqPoint >= pvd->vd_avPoints.Count()) break;
        const Vector3f v = mInverse * pvd->vd_avPoints[(INDEX)sqPoint];
        bNear = v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1 && v.z >= box.z0 && v.z <= box.z1;
      }
      if (!bNear) continue;
      const Plane4f &pl = vp.vp_plPlane;
      const FLOAT fDX = pl.x - plMirror.x, fDY = pl.y - plMirror.y, fDZ = pl.z - plMirror.z, fDW = pl.w - plMirror.w;
      if (fDX * fDX + fDY * fDY + fDZ * fDZ + fDW * fDW > _fPlaneTolerance) continue;
      vp.vp_ulFlags |= VPF_MIRROR;
      mr_avplReflPortals.Push() = vpl;
    }
  }
  mr_ulVisibilityAge = ulAge;
}
