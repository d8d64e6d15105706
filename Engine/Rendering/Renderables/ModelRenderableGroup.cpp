// A model renderable's membership in a model group: joining and leaving,
// and the changes the group's batch must hear of.
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"

void CModelRenderable::SetGroup(CModelGroupRenderable *pmgr, BOOL bReregister) {
  if (pmgr == mr_pmgrGroup) return;
  const BOOL bRegistered = IsInDomain();
  if (bRegistered) LeaveWorld();
  mr_pmgrGroup = pmgr;
  if (pmgr != nullptr) {
    as_ulFlags |= ASF_CHILD_RENDERABLE;
  } else {
    as_ulFlags &= ~(ULONG)ASF_CHILD_RENDERABLE;
  }
  if (bRegistered && bReregister) EnterWorld();
}

void CModelRenderable::Hide(void) {
  CRenderable::Hide();
  if (mr_pmgrGroup != nullptr) mr_pmgrGroup->HideMember(this);
}

void CModelRenderable::Show(void) {
  CRenderable::Show();
  if (mr_pmgrGroup != nullptr) mr_pmgrGroup->ShowMember(this);
}

void CModelRenderable::InvalidateGroupBatch(void) {
  if (mr_pmgrGroup != nullptr) mr_pmgrGroup->InvalidateBatch();
}
