// The moving brush and the visibility portals: a brush resting exactly at
// a marker that blocks visibility closes the portals its model covers, and
// the two wings of a door close theirs only when both rest so. Hiding and
// showing the brush.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/WorldObjects/Visibility/PortalBlocking.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// Nearer than this (squared) to the marker the brush rests on it.
constexpr FLOAT MBR_AT_MARKER_DISTANCE2 = 1e-10f;

}  // namespace

BOOL CVQ1MovingBrushEntity::IsBlockingVisibility(void) const {
  if (en_bDestroyed || en_bHidden) return FALSE;
  SMovingBrushCursor mbc;
  WalkCursor(mbc);
  const CVQ1MovingBrushMarkerEntity *penMarker = mbc.mbc_penMarker;
  if (penMarker == nullptr || !penMarker->en_bBlockVisibility) return FALSE;
  QuatVect qvBrush, qvMarker;
  GetPlacement(qvBrush);
  penMarker->GetPlacement(qvMarker);
  const Vector3f vD = qvBrush.v - qvMarker.v;
  return Dot(vD, vD) <= MBR_AT_MARKER_DISTANCE2;
}

void CVQ1MovingBrushEntity::ReopenPortals(void) {
  if (en_avplClosedPortals.Count() > 0) wobReopenPortals(en_ulVisibilityAge, en_avplClosedPortals);
}

void CVQ1MovingBrushEntity::UpdateVisibilitySectors(INDEX iMode, BOOL bOtherWing) {
  if (en_bBlockingVisibility) {
    ReopenPortals();
    en_bBlockingVisibility = FALSE;
  }
  if (iMode != MBR_VISIBILITY_REOPEN_ONLY && IsBlockingVisibility()) {
    CVQ1MovingBrushEntity *penOther = en_henOtherDoorWing.Get();
    const BOOL bOtherBlocks = !en_bHasOtherDoorWing || (penOther != nullptr && penOther->IsBlockingVisibility());
    if (bOtherBlocks) {
      // Without a model there is nothing to cover.
      if (CModelRenderable *pmr = GetModelRenderable()) {
        wobClosePortals(en_ulVisibilityAge, en_avplClosedPortals, pmr);
        en_bBlockingVisibility = TRUE;
      }
    }
  }
  if (!bOtherWing) return;
  CVQ1MovingBrushEntity *penOther = en_henOtherDoorWing.Get();
  if (penOther != nullptr && penOther != this) penOther->UpdateVisibilitySectors(iMode, FALSE);
}

void CVQ1MovingBrushEntity::OnRenderableNotify(CRenderable *pre, INDEX iKind) {
  SBaseEntity::OnRenderableNotify(pre, iKind);
  if (pre == nullptr || pre != GetModelRenderable() || IsBeingDeleted()) return;
  UpdateVisibilitySectors(iKind == ERN_UNLINKED ? MBR_VISIBILITY_REOPEN_ONLY : 1, TRUE);
}

void CVQ1MovingBrushEntity::Hide(void) {
  if (en_bDestroyed) return;
  en_bHidden = TRUE;
  if (en_pecoModel == nullptr || en_pecoModel->IsHidden()) return;
  // The component takes the mechanism out of collision with the model.
  en_pecoModel->Hide();
  en_pbo = nullptr;
  ReopenPortals();
  en_bBlockingVisibility = FALSE;
  if (CVQ1MovingBrushEntity *penOther = en_henOtherDoorWing.Get()) {
    if (penOther != this) penOther->UpdateVisibilitySectors(MBR_VISIBILITY_REOPEN_ONLY, FALSE);
  }
}

void CVQ1MovingBrushEntity::Show(void) {
  if (en_bDestroyed) return;
  en_bHidden = FALSE;
  if (en_pecoModel == nullptr || en_pecoModel->mc_pmrModel == nullptr || !en_pecoModel->IsHidden()) return;
  en_pecoModel->Show();
  CMechanism *pmch = GetMechanism();
  en_pbo = pmch != nullptr && pmch->GetPartCount() > 0 ? pmch->mch_aptMechanismParts[0].mp_pboBody : nullptr;
}
