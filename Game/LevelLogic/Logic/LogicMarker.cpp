/*
 * Builds, moves, measures and deletes the marker that stands in for a logic entity in space. The
 * entity keeps only a handle, and each function resolves it anew, so a marker that is gone leads
 * to a fallback instead of a stale pointer.
 */
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"

Handle<CEditorPrimitiveRenderable> lgcNewMarker(CEntity *penOwner, INDEX iKind, const Vector3f &vSize, COLOR col,
                                                const QuatVect &qvPlacement) {
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  // The owner is what ties the marker to its entity; DeleteSubtree tells the owner's aspects from
  // those of others.
  pre->as_penOwner = penOwner;
  pre->SetShape(iKind, vSize);
  pre->SetColor(col);
  pre->Activate();
  // Placements read from a damaged file may be no numbers.
  pre->SetAbsolutePlacement(gmSafePlacement(qvPlacement));
  return Handle<CEditorPrimitiveRenderable>(pre);
}

Handle<CEditorPrimitiveRenderable> lgcNewGreyBoxMarker(CEntity *penOwner, const QuatVect &qvPlacement) {
  return lgcNewMarker(penOwner, PRT_BOX, Vector3f(0.5f, 0.5f, 0.5f), 0xFFBFBFFFUL, qvPlacement);
}

void lgcSetMarkerPlacement(const Handle<CEditorPrimitiveRenderable> &hpre, const QuatVect &qvPlacement) {
  if (CEditorPrimitiveRenderable *pre = hpre.Get()) pre->SetAbsolutePlacement(qvPlacement);
}

void lgcGetMarkerPlacement(const Handle<CEditorPrimitiveRenderable> &hpre, QuatVect &qvPlacement,
                           const char *strInvalidLine) {
  const CEditorPrimitiveRenderable *pre = hpre.Get();
  if (pre == nullptr) {
    // The caller's text brings its own line end.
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
  // Cleared before the deletion, so nothing that runs during it can reach the marker through this
  // handle. A repeated call, such as OnDelete followed by the destructor, then finds null and does
  // nothing.
  hpre = nullptr;
  // DeleteSubtree lets other entities' aspects go first, keeping their
  // absolute placements.
  if (pre != nullptr) pre->DeleteSubtree();
}
