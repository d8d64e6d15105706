// The portal marker's set-up, its parent part and its deletion.

#include "Game/WorldObjects/Portals/PortalMarkerEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"

// Keeps one renderable tree for the marker, a root with the editor boxes under it, and links that
// root to a part of a parent entity. The tree is built on set-up and built again after a restore
// when none exists; the rebuild, the deletion and the destructor all tear it down through
// DeleteRenderable. AttachTo gives up without a root, so the tree has to be created before the
// marker can be attached. The parent handle outlives the tree and lets the boot and the restore
// find the aspect again.
CPortalMarkerEntity::~CPortalMarkerEntity() { DeleteRenderable(); }

void CPortalMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Properties of another class end the set-up here: the base part is done, but no renderable
  // exists.
  if (CODEGUARD_CHECK(dynamic_cast<CPortalMarkerProperties *>(pep) == nullptr)) return;
  en_henParent = nullptr;
  en_idParentPart = IDENT();
  CreateRenderable(pep->GetAbsolutePlacement());
}

void CPortalMarkerEntity::CreateRenderable(const QuatVect &qvPlacement) {
  // A second call replaces the old tree instead of leaving it behind without a handle.
  DeleteRenderable();
  CPortalMarkerRenderable *pre = new (mdTypeOf<CPortalMarkerRenderable>()) CPortalMarkerRenderable;
  pre->as_penOwner = this;
  pre->Activate();
  en_hre = pre;
  // The editor shows a box with a plate below it.
  const struct {
    Vector3f vSize;
    Vector3f vOffset;
  } aBoxes[] = {
    {Vector3f(0.3f, 0.3f, 0.5f), Vector3f(0, 0, 0)},
    {Vector3f(0.5f, 0.5f, 0.1f), Vector3f(0, 0, -0.2f)},
  };
  for (const auto &b : aBoxes) {
    CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    pepr->SetShape(PRT_BOX, b.vSize);
    pepr->SetColor(PORTAL_MARKER_COLOR);
    pepr->as_penOwner = this;
    pepr->SetParent(pre);
    pepr->SetRelativePlacement(QuatVect(Quaternion::Identity(), b.vOffset));
    pepr->Activate();
  }
  // The boxes hold offsets relative to the root, so placing the root last moves them with it.
  pre->SetAbsolutePlacement(qvPlacement);
}

void CPortalMarkerEntity::DeleteRenderable(void) {
  CPortalMarkerRenderable *pre = en_hre.Get();
  // Cleared before the deletion, so a repeated call, such as the destructor's after OnDelete,
  // finds null and stops.
  en_hre = nullptr;
  if (pre == nullptr) return;
  pre->DetachForeignChildren();
  pre->DeleteSubtree();
}

void CPortalMarkerEntity::AttachTo(CAspect *pasParent) {
  CPortalMarkerRenderable *pre = en_hre.Get();
  if (pasParent == nullptr || pre == nullptr) return;
  pre->SetParent(pasParent);
  // Null when the aspect's owner is no CBaseEntity; the renderable still hangs on the aspect then.
  en_henParent = dynamic_cast<CBaseEntity *>(pasParent->GetOwner());
}

void CPortalMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  en_henParent = nullptr;
  AttachTo(FindParentPartAspect(pep, en_idParentPart));
}

void CPortalMarkerEntity::OnDelete(void) {
  DeleteRenderable();
  SBaseEntity::OnDelete();
}

void CPortalMarkerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
}

void CPortalMarkerEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  if (en_hre.Get() != nullptr) return;
  CEntityProperties *pep = wldFindEntityProperties(this);
  CreateRenderable(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
}
