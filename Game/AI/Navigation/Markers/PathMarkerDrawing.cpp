// The editor's view of a route: white arrows from marker to marker, their
// heads kept at one size on screen.
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Base/Math/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>

// The route's arrow heads, in pixels.
static constexpr FLOAT PATH_ROUTE_HEAD_WIDTH = 3.0f;
static constexpr FLOAT PATH_ROUTE_HEAD_LENGTH = 5.0f;
static constexpr COLOR PATH_ROUTE_COLOR = 0xFFFFFFFFUL;

void aiDrawArrow(const Vector3f &vA, const Vector3f &vB, FLOAT fHeadWidth, FLOAT fHeadLength, COLOR col) {
  gfuDrawLine(vA, vB, col, GFU_STIPPLE_SOLID);
  const CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const Vector3f vAB = vB - vA;
  const FLOAT fLength = Length(vAB);
  if (!(fLength >= 0.00001f)) return;
  // B in the view: views look down -z, so its depth is -z.
  const Vector3f vBView = pgd->gd_mView.TransformPoint(vB);
  const FLOAT fDepth = -vBView.z;
  if (fDepth < mthGetNearPlaneDistance(pgd->gd_mProjection)) return;
  // One pixel at B's depth: clip w over the half height's projection scale.
  const Matrix44f &mP = pgd->gd_mProjection;
  const FLOAT fW = mP.m30 * vBView.x + mP.m31 * vBView.y + mP.m32 * vBView.z + mP.m33;
  const PIX pixHeight = pgd->gd_pdpCurrent != nullptr ? pgd->gd_pdpCurrent->GetVisibleHeight() : 0;
  if (pixHeight <= 0 || !(std::fabs(mP.m11) > 0.0f)) return;
  const FLOAT fPixel = 2.0f * std::fabs(fW) / (std::fabs(mP.m11) * (FLOAT)pixHeight);
  if (!std::isfinite(fPixel)) return;
  // The head lies in the plane that faces the viewer.
  const Vector3f vDir = vAB / fLength;
  Vector3f vSide = Cross(vDir, pgd->gd_vViewPosition - vB);
  FLOAT fSide = Length(vSide);
  if (!(fSide > 0.00001f)) {
    vSide = Cross(vDir, gfuGetViewerUpAxis());
    fSide = Length(vSide);
    if (!(fSide > 0.00001f)) return;
  }
  vSide = vSide / fSide;
  const Vector3f vBack = vB - vDir * (fHeadLength * fPixel);
  gfuDrawLine(vB, vBack + vSide * (fHeadWidth * fPixel), col, GFU_STIPPLE_SOLID);
  gfuDrawLine(vB, vBack - vSide * (fHeadWidth * fPixel), col, GFU_STIPPLE_SOLID);
}

void CPathMarkerEntity::RenderRoute(void) {
  gfuSetGizmoRenderStates();
  CPathMarkerRoute aRoute;
  CollectRoute(aRoute);
  for (INDEX i = 0; i < aRoute.Count(); i++) {
    CPathMarkerEntity *pen = aRoute[i].Get();
    CPathMarkerEntity *penNext = pen != nullptr ? pen->GetNextMarker() : nullptr;
    if (penNext == nullptr) continue;
    aiDrawArrow(pen->CEntity::GetPlacement().v, penNext->CEntity::GetPlacement().v, PATH_ROUTE_HEAD_WIDTH,
                PATH_ROUTE_HEAD_LENGTH, PATH_ROUTE_COLOR);
  }
}
