// The remote camera: its target texture, renderable and editor guides made
// from the properties, and the parent part it rides on.

#include "Game/Environment/Cameras/RemoteCameraEntity.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/ChildViews/CameraRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"

// Degrees to radians as the camera's FOV has always been converted.
static constexpr FLOAT _fDegToRad = 3.1415927f * 0.0055555557f;

// ---- properties

CRemoteCameraProperties::~CRemoteCameraProperties() { ep_ptxTarget = nullptr; }

void CRemoteCameraProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_fFOV = gmSafeFloat(ep_fFOV, 80.0f, "CRemoteCameraProperties", "ep_fFOV");
}

Box3f CRemoteCameraProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// ---- the entity

CRemoteCameraEntity::~CRemoteCameraEntity() { DeleteRenderable(); }

void CRemoteCameraEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CRemoteCameraProperties *prcp = dynamic_cast<CRemoteCameraProperties *>(pep);
  if (CODEGUARD_CHECK(prcp == nullptr)) return;
  // The parent link starts empty and the camera stands free; OnUpdateProperties looks up the part
  // to ride on.
  en_henParent = nullptr;
  en_idParentPart = IDENT();
  CreateRenderable(prcp);
}

void CRemoteCameraEntity::CreateRenderable(CRemoteCameraProperties *prcp) {
  // Dropping the old renderable first lets this be called again, as OnAfterRestore may, without
  // leaving a second one behind.
  DeleteRenderable();
  if (prcp->ep_ptxTarget.Get() == nullptr) prcp->ep_ptxTarget = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;

  CCameraRenderable *pcr = new (mdTypeOf<CCameraRenderable>()) CCameraRenderable;
  en_hre = pcr;
  pcr->cr_ptxTarget = prcp->ep_ptxTarget.Get();
  pcr->ct_vTextureSize = Vector2l(prcp->ep_slWidth, prcp->ep_slHeight);
  // The property is in degrees and the renderable takes radians: the default 80 becomes about
  // 1.396.
  pcr->cr_fCameraFOV = prcp->ep_fFOV * _fDegToRad;
  pcr->as_penOwner = this;
  pcr->Activate();

  // A body and a lens plate in front of it.
  const struct {
    Vector3f vSize;
    Vector3f vPos;
  } aGuides[] = {
    {Vector3f(0.3f, 0.3f, 0.5f), Vector3f(0, 0, 0)},
    {Vector3f(0.5f, 0.5f, 0.1f), Vector3f(0, 0, -0.2f)},
  };
  // The guides hang under the camera renderable, so they follow its placement and go with it in
  // DeleteSubtree.
  for (const auto &g : aGuides) {
    CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    pepr->SetShape(PRT_BOX, g.vSize);
    pepr->SetColor(REMOTE_CAMERA_GUIDE_COLOR);
    pepr->as_penOwner = this;
    pepr->SetParent(pcr);
    pepr->SetRelativePlacement(QuatVect(Quaternion::Identity(), g.vPos));
    pepr->Activate();
  }
  // Placed only after the guides are attached, so that the whole group moves to the entity's place
  // at once.
  pcr->SetAbsolutePlacement(prcp->GetAbsolutePlacement());
}

void CRemoteCameraEntity::DeleteRenderable(void) {
  CCameraRenderable *pcr = en_hre.Get();
  // The handle is cleared before anything is deleted, so a second call, such as the destructor's
  // after OnDelete, finds null and returns.
  en_hre = nullptr;
  if (pcr == nullptr) return;
  // Children belonging to others are let go first; otherwise DeleteSubtree would take them down
  // with the camera.
  pcr->DetachForeignChildren();
  pcr->DeleteSubtree();
}

void CRemoteCameraEntity::AttachTo(CAspect *pasParent) {
  CCameraRenderable *pcr = en_hre.Get();
  // Without a part or a renderable nothing changes, so callers can pass a failed lookup straight
  // in.
  if (pasParent == nullptr || pcr == nullptr) return;
  pcr->SetParent(pasParent);
  en_henParent = dynamic_cast<CBaseEntity *>(pasParent->GetOwner());
}

void CRemoteCameraEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  // Cleared before the lookup: AttachTo leaves the link alone when no part is found, and the old
  // parent would otherwise stay recorded.
  en_henParent = nullptr;
  AttachTo(FindParentPartAspect(dynamic_cast<CRemoteCameraProperties *>(pep), en_idParentPart));
}

void CRemoteCameraEntity::OnDelete(void) {
  DeleteRenderable();
  SBaseEntity::OnDelete();
}

void CRemoteCameraEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // The part is looked up again from the stored parent and part identifier, with no need for the
  // properties.
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
}

void CRemoteCameraEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_hre.Get(), this);
}

void CRemoteCameraEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // en_hre is declared as not copied, so a restored entity can come back without it; one that
  // still has its renderable is left as it is.
  if (en_hre.Get() != nullptr) return;
  CRemoteCameraProperties *prcp = dynamic_cast<CRemoteCameraProperties *>(wldFindEntityProperties(this));
  if (prcp == nullptr) return;
  CreateRenderable(prcp);
  // CreateRenderable leaves the parent link untouched, so the new renderable can be hung on the
  // same part as before.
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
}
