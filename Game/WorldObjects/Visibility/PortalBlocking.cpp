#include "Game/WorldObjects/Visibility/PortalBlocking.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include <cmath>

void wobReopenPortals(ULONG ulAge, CStaticStackArray<VisPolyLocator> &avplClosed) {
  // After a rebuild the locators name other polygons (or none): those are
  // not ours to open.
  if (ulAge == renGetVisibilityAge()) {
    for (INDEX i = 0; i < avplClosed.Count(); i++) renOpenPortal(avplClosed[i]);
  }
  avplClosed.PopAll();
}

static FLOAT BoxDiagonal(const Box3f &box) {
  const FLOAT fX = box.x1 - box.x0, fY = box.y1 - box.y0, fZ = box.z1 - box.z0;
  return std::sqrt(fX * fX + fY * fY + fZ * fZ);
}

void wobClosePortals(ULONG &ulAge, CStaticStackArray<VisPolyLocator> &avplClosed, CRenderable *pre) {
  wobReopenPortals(ulAge, avplClosed);
  ulAge = renGetVisibilityAge();
  if (pre == nullptr) return;
  const Box3f boxLocal = pre->GetBoundingBox();
  if (boxLocal.IsEmpty()) return;
  const FLOAT fModelDiagonal = BoxDiagonal(boxLocal);
  const FLOAT fM = WOB_PORTAL_TOUCH_MARGIN;
  const Box3f boxTouch(boxLocal.x0 - fM, boxLocal.y0 - fM, boxLocal.z0 - fM, boxLocal.x1 + fM, boxLocal.y1 + fM,
                       boxLocal.z1 + fM);
  const Matrix34f mToLocal = mthInvertAffineMatrix(pre->GetAbsolutePlacement().ToMatrix());

  CStaticStackArray<INDEX> aiSectors;
  renGetRenderableSectors(pre, aiSectors);
  CStaticStackArray<VisPolyLocator> avplPortals;
  CStaticStackArray<Vector3f> avPoints;
  for (INDEX iSector = 0; iSector < aiSectors.Count(); iSector++) {
    avplPortals.PopAll();
    renGetSectorPortals(aiSectors[iSector], avplPortals);
    for (INDEX iPortal = 0; iPortal < avplPortals.Count(); iPortal++) {
      const VisPolyLocator &vpl = avplPortals[iPortal];
      avPoints.PopAll();
      renGetPolygonVertices(vpl, avPoints);
      BOOL bTouched = FALSE;
      Box3f boxPortal = Box3f::Empty();
      for (INDEX iPoint = 0; iPoint < avPoints.Count(); iPoint++) {
        const Vector3f v = mToLocal * avPoints[iPoint];
        boxPortal.Include(v);
        bTouched |= v.x >= boxTouch.x0 && v.x <= boxTouch.x1 && v.y >= boxTouch.y0 && v.y <= boxTouch.y1 &&
                    v.z >= boxTouch.z0 && v.z <= boxTouch.z1;
      }
      if (!bTouched) continue;
      // A model tiny against the opening (a handle, a small grate) leaves it
      // open (Lb / Lp > ratio, without dividing by a point-like portal).
      if (!(fModelDiagonal > WOB_PORTAL_BLOCK_MIN_RATIO * BoxDiagonal(boxPortal))) continue;
      // Closed by someone else (another door), or already by us through its
      // other side: not ours to list.
      if (renIsPortalClosed(vpl)) continue;
      renClosePortal(vpl);
      avplClosed.Push() = vpl;
    }
  }
}
