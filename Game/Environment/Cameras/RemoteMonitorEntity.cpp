// The remote monitor: its renderable and editor guide made from the
// properties, and the link to the remote camera it shows.

#include "Game/Environment/Cameras/RemoteCameraEntity.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/ChildViews/CameraRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"

// ---- properties

void CRemoteMonitorProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CRemoteMonitorProperties";
  // Each axis is repaired on its own, so a size of (NaN, 2, 1) becomes (1, 2, 1) and keeps its
  // good values.
  ep_vSize.x = gmSafeFloat(ep_vSize.x, 1.0f, strClass, "ep_vSize");
  ep_vSize.y = gmSafeFloat(ep_vSize.y, 1.0f, strClass, "ep_vSize");
  ep_vSize.z = gmSafeFloat(ep_vSize.z, 1.0f, strClass, "ep_vSize");
}

Box3f CRemoteMonitorProperties::GetEditorBox(void) {
  // The box is centred on the entity: a size of (2, 1, 0.5) gives corners at -(1, 0.5, 0.25) and
  // +(1, 0.5, 0.25).
  const Vector3f vHalf = ep_vSize * 0.5f;
  return Box3f(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z);
}

BOOL CRemoteMonitorProperties::SetEditorSize(const Vector3f &vSize) {
  // Only the property changes here. The renderable and its guide take their size in
  // CreateRenderable, so an existing pair keeps the old one until it is made again.
  ep_vSize = vSize;
  return TRUE;
}

BOOL CRemoteMonitorProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_vSize;
  return TRUE;
}

// ---- the entity

CRemoteMonitorEntity::~CRemoteMonitorEntity() { DeleteRenderable(); }

void CRemoteMonitorEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CRemoteMonitorProperties *prmp = dynamic_cast<CRemoteMonitorProperties *>(pep);
  if (CODEGUARD_CHECK(prmp == nullptr)) return;
  CreateRenderable(prmp);
}

void CRemoteMonitorEntity::CreateRenderable(CRemoteMonitorProperties *prmp) {
  // Any earlier renderable goes first, so that en_hre, the one link to it, is not overwritten
  // while it still exists.
  DeleteRenderable();
  CMonitorRenderable *pmr = new (mdTypeOf<CMonitorRenderable>()) CMonitorRenderable;
  en_hre = pmr;
  pmr->mr_vSize = prmp->ep_vSize;
  pmr->as_penOwner = this;
  pmr->Activate();

  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  // The guide box gets the same size as the screen, so what is seen in the editor matches the
  // monitor's extent.
  pepr->SetShape(PRT_BOX, prmp->ep_vSize);
  pepr->SetColor(REMOTE_MONITOR_GUIDE_COLOR);
  pepr->as_penOwner = this;
  pepr->SetParent(pmr);
  pepr->Activate();
  // The monitor is placed last, with the guide already under it, so that both arrive together.
  pmr->SetAbsolutePlacement(prmp->GetAbsolutePlacement());
}

void CRemoteMonitorEntity::DeleteRenderable(void) {
  CMonitorRenderable *pmr = en_hre.Get();
  // Emptied before the deletion, which makes repeated calls harmless: OnDelete and the destructor
  // both come through here.
  en_hre = nullptr;
  if (pmr == nullptr) return;
  pmr->DetachForeignChildren();
  pmr->DeleteSubtree();
}

// Follows the link from the monitor's properties to the camera's properties, from there to the
// entity, and on to its renderable. It needs this monitor's renderable to exist, so it runs after
// CreateRenderable.
void CRemoteMonitorEntity::LinkCamera(CRemoteMonitorProperties *prmp) {
  CMonitorRenderable *pmr = en_hre.Get();
  if (prmp == nullptr || pmr == nullptr) return;
  CRemoteCameraProperties *prcp = prmp->ep_hepCamera.Get();
  CRemoteCameraEntity *penCamera = prcp != nullptr ? dynamic_cast<CRemoteCameraEntity *>(prcp->ep_penEntity) : nullptr;
  // A break anywhere in that chain writes null, so a monitor whose source was removed or is of
  // another kind does not keep showing its former camera.
  pmr->mr_hCamera = penCamera != nullptr ? penCamera->en_hre.Get() : nullptr;
}

void CRemoteMonitorEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  // Properties of another class become null in the cast, and LinkCamera then returns without
  // touching the current link.
  LinkCamera(dynamic_cast<CRemoteMonitorProperties *>(pep));
}

void CRemoteMonitorEntity::OnDelete(void) {
  DeleteRenderable();
  SBaseEntity::OnDelete();
}

void CRemoteMonitorEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  LinkCamera(dynamic_cast<CRemoteMonitorProperties *>(wldFindEntityProperties(this)));
}

void CRemoteMonitorEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_hre.Get(), this);
}

void CRemoteMonitorEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  if (en_hre.Get() != nullptr) return;
  CRemoteMonitorProperties *prmp = dynamic_cast<CRemoteMonitorProperties *>(wldFindEntityProperties(this));
  if (prmp == nullptr) return;
  CreateRenderable(prmp);
  // The new renderable starts without the link its predecessor had, so the source camera is set
  // again.
  LinkCamera(prmp);
}
