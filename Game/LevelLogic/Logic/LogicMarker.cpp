#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Engine/Base/Log/Log.h"

void lgcSetMarkerPlacement(const Handle<CEditorPrimitiveRenderable> &hpre, const QuatVect &qvPlacement) {
  if (CEditorPrimitiveRenderable *pre = hpre.Get()) pre->SetAbsolutePlacement(qvPlacement);
}

void lgcGetMarkerPlacement(const Handle<CEditorPrimitiveRenderable> &hpre, QuatVect &qvPlacement,
                           const char *strInvalidLine) {
  const CEditorPrimitiveRenderable *pre = hpre.Get();
  if (pre == nullptr) {
    conInfo(strInvalidLine);
    qvPlacement = QuatVect::Identity();
    return;
  }
  qvPlacement = pre->GetAbsolutePlacement();
}

void lgcGetMarkerBoundingBox(const Handle<CEditorPrimitiveRenderable> &hpre, Box3f &boxBounds) {
  const CEditorPrimitiveRenderable *pre = hpre.Get();
  boxBounds = pre != nullptr ? pre->GetBoundingBox() : Box3f(0, 0, 0, 0, 0, 0);
}

void lgcDeleteMarker(Handle<CEditorPrimitiveRenderable> &hpre) {
  CEditorPrimitiveRenderable *pre = hpre.Get();
  hpre = nullptr;
  // DeleteSubtree lets other entities' aspects go first, keeping their
  // absolute placements.
  if (pre != nullptr) pre->DeleteSubtree();
}
