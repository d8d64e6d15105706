// The environment mirror: its cube texture, face size, renderable and
// editor guides made from the properties, and the parent part it rides on.

#include "Game/Environment/Mirrors/MirrorEntity.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Rendering/Mirrors/EnvMirrorRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>

// The guides' thickness, and their arrows' scale per metre of the box's
// diagonal.
static constexpr FLOAT _fFaceThickness = 0.001f;
static constexpr FLOAT _fArrowScale = 0.05f;

// ---- properties

void CEnvMirrorEntityProperties::mdPostRead(void) {
  // Each component is repaired by itself, so one bad number does not cost the other two. The face
  // size is not handled here; CreateRenderable clamps it.
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CEnvMirrorEntityProperties";
  ep_vSize.x = gmSafeFloat(ep_vSize.x, 5.0f, strClass, "ep_vSize");
  ep_vSize.y = gmSafeFloat(ep_vSize.y, 5.0f, strClass, "ep_vSize");
  ep_vSize.z = gmSafeFloat(ep_vSize.z, 5.0f, strClass, "ep_vSize");
}

BOOL CEnvMirrorEntityProperties::SetEditorSize(const Vector3f &vSize) {
  // All three axes are taken as given, without limits. The renderable receives the size when
  // CreateRenderable next runs.
  ep_vSize = vSize;
  return TRUE;
}

BOOL CEnvMirrorEntityProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_vSize;
  return TRUE;
}

// ---- the entity

CEnvMirrorEntity::~CEnvMirrorEntity() { DeleteRenderable(); }

void CEnvMirrorEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CEnvMirrorEntityProperties *pemp = dynamic_cast<CEnvMirrorEntityProperties *>(pep);
  if (CODEGUARD_CHECK(pemp == nullptr)) return;
  // Starts without a parent; OnUpdateProperties looks for one afterwards.
  en_henParent = nullptr;
  en_idParentPart = IDENT();
  CreateRenderable(pemp);
}

// Needs properties that are not null; both callers check. An earlier renderable goes first, so the
// entity never holds two.
void CEnvMirrorEntity::CreateRenderable(CEnvMirrorEntityProperties *pemp) {
  DeleteRenderable();
  CTexture *ptx = pemp->ep_ptxReflection.Get();
  if (ptx == nullptr) {
    ptx = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
    // Stored in the properties, so a later build finds this texture and does not make another.
    pemp->ep_ptxReflection = ptx;
  }
  // Also marks a texture that was assigned by hand, and the change shows wherever else that
  // texture object is used.
  ptx->SetFlags(ptx->GetFlags() | TXF_CUBEMAP);
  // A face size of 0 becomes 64 and one of 2000 becomes 1024.
  pemp->ep_pixEdgeSize = std::clamp<PIX>(pemp->ep_pixEdgeSize, ENV_MIRROR_MIN_EDGE, ENV_MIRROR_MAX_EDGE);

  CEnvMirrorRenderable *pemr = new (mdTypeOf<CEnvMirrorRenderable>()) CEnvMirrorRenderable;
  en_hre = pemr;
  const Vector3f vSize = pemp->ep_vSize;
  pemr->SetParameters(vSize, ptx, pemp->ep_pixEdgeSize);
  pemr->as_penOwner = this;
  pemr->Activate();

  // A thin plate on each face, with an arrow pointing out of it.
  const FLOAT fArrow = Length(vSize) * _fArrowScale;
  const Vector3f avAxes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
  // Three axes with two sides each give six faces. For a size of (5, 5, 5), the x axis and side
  // -1, vAcross is (0, 5, 5), the plate (0.001, 5, 5) and its centre (-2.5, 0, 0). Only vOut
  // carries the sign; the plate uses the unsigned axis, so its thickness stays positive.
  for (const Vector3f &vAxis : avAxes) {
    for (FLOAT fSide : {-1.0f, 1.0f}) {
      const Vector3f vOut = vAxis * fSide;
      // The size with the face's own axis made thin, and half of that axis.
      const Vector3f vAcross(vSize.x * (1.0f - vAxis.x), vSize.y * (1.0f - vAxis.y), vSize.z * (1.0f - vAxis.z));
      const Vector3f vPlate = vAcross + vAxis * _fFaceThickness;
      const Vector3f vCentre = vOut * (Dot(vSize, vAxis) * 0.5f);
      CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
      pepr->SetShape(PRT_BOX, vPlate);
      pepr->SetColor(MIRROR_GUIDE_COLOR);
      pepr->as_penOwner = this;
      // Hanging under the renderable, the guides move with it and are deleted with its subtree;
      // the entity keeps no pointers to them.
      pepr->SetParent(pemr);
      pepr->SetRelativePlacement(QuatVect(Quaternion::Identity(), vCentre));
      pepr->Activate();
      // The arrow points along its local y, hence a basis whose y axis is vOut. A box of 5 x 5 x 5
      // has a diagonal of about 8.66 and so a scale of about 0.43.
      mirAddGuideArrow(pemr, this, QuatVect(mthMatrixToQuaternion(mthMakeBasisFromAxisY(vOut)), vCentre), fArrow);
    }
  }
  pemr->SetAbsolutePlacement(pemp->GetAbsolutePlacement());
}

void CEnvMirrorEntity::DeleteRenderable(void) {
  CEnvMirrorRenderable *pemr = en_hre.Get();
  // Cleared before the deletion, so a second call finds nothing to do; OnDelete and the destructor
  // may both run.
  en_hre = nullptr;
  if (pemr == nullptr) return;
  // Children that belong to others must be let go first, or deleting the subtree would take them
  // along.
  pemr->DetachForeignChildren();
  pemr->DeleteSubtree();
}

void CEnvMirrorEntity::AttachTo(CAspect *pasParent) {
  CEnvMirrorRenderable *pemr = en_hre.Get();
  if (pasParent == nullptr || pemr == nullptr) return;
  pemr->SetParent(pasParent);
  // Remembers the owner of the aspect, so that OnBoot and OnAfterRestore can attach again without
  // searching the properties. An owner that is no CBaseEntity leaves the handle null.
  en_henParent = dynamic_cast<CBaseEntity *>(pasParent->GetOwner());
}

void CEnvMirrorEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  // Cleared first, because AttachTo returns early when no parent part is found and would leave the
  // old parent in place.
  en_henParent = nullptr;
  AttachTo(FindParentPartAspect(dynamic_cast<CEnvMirrorEntityProperties *>(pep), en_idParentPart));
}

void CEnvMirrorEntity::OnDelete(void) {
  DeleteRenderable();
  SBaseEntity::OnDelete();
}

void CEnvMirrorEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
}

void CEnvMirrorEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_hre.Get(), this);
}

void CEnvMirrorEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  if (en_hre.Get() != nullptr) return;
  CEnvMirrorEntityProperties *pemp = dynamic_cast<CEnvMirrorEntityProperties *>(wldFindEntityProperties(this));
  if (pemp == nullptr) return;
  // Not OnCreate, which would clear the parent handle that the next line needs.
  CreateRenderable(pemp);
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
}
