// The editor's view of a route: white arrows from marker to marker, their
// heads kept at one size on screen.
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>

// The route's arrow heads, in pixels.
static constexpr FLOAT PATH_ROUTE_HEAD_WIDTH = 3.0f;
static constexpr FLOAT PATH_ROUTE_HEAD_LENGTH = 5.0f;
static constexpr COLOR PATH_ROUTE_COLOR = 0xFFFFFFFFUL;

void aiDrawArrow(const Vector3f &vA, const Vector3f &vB, FLOAT fHeadWidth, FLOAT fHeadLength, COLOR col) {
  gfuDrawArrow(vA, vB, fHeadWidth, fHeadLength, col);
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
