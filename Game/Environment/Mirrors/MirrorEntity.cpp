// The mirror: its renderable and editor guides made from the properties,
// the parent part it rides on and the portal marker it looks through, and
// the upgrade of older data.

#include "Game/Environment/Mirrors/MirrorEntity.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/Portals/PortalMarkerEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"

// ---- properties

CMirrorEntityProperties::CMirrorEntityProperties() { ep_aplmPlatformMirrorLevels.SetAllocationStep(16); }

void CMirrorEntityProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CMirrorEntityProperties";
  // The defaults of the members (properties live on the engine heap only).
  ep_vSize.x = gmSafeFloat(ep_vSize.x, 10.0f, strClass, "ep_vSize");
  ep_vSize.y = gmSafeFloat(ep_vSize.y, 10.0f, strClass, "ep_vSize");
  ep_vSize.z = gmSafeFloat(ep_vSize.z, 1.0f, strClass, "ep_vSize");
  // Repaired before the upgrade below copies it. The fallback is 10, not the member's initial 0,
  // so an unreadable old size still gives a visible mirror.
  ep_vObsolete.x = gmSafeFloat(ep_vObsolete.x, 10.0f, strClass, "ep_vObsolete");
  ep_vObsolete.y = gmSafeFloat(ep_vObsolete.y, 10.0f, strClass, "ep_vObsolete");
  ep_fReflectionQuality = gmSafeFloat(ep_fReflectionQuality, 1.0f, strClass, "ep_fReflectionQuality");
  ep_fMaxDistance = gmSafeFloat(ep_fMaxDistance, -1.0f, strClass, "ep_fMaxDistance");
  // Data of format 5 with an old size of (4, 3) ends up with (4, 3, 1), whatever ep_vSize held.
  // From format 6 on, ep_vSize stands as read.
  if (mdTypeOf<CMirrorEntityProperties>()->GetStoredVersion() < MIRROR_SIZE_FORMAT) {
    ep_vSize = Vector3f(ep_vObsolete.x, ep_vObsolete.y, 1.0f);
  }
}

CPortalMarkerProperties *CMirrorEntityProperties::GetPortalMarker(void) const { return ep_hepPortal.Get(); }

Box3f CMirrorEntityProperties::GetEditorBox(void) {
  const FLOAT fX = ep_vSize.x * 0.5f, fY = ep_vSize.y * 0.5f;
  // A size of (10, 10, 1) gives a depth from -0.5 to 0.5 with a portal marker, and from -0.0005 to
  // 0.0005 without one.
  const FLOAT fD = GetPortalMarker() != nullptr ? ep_vSize.z * 0.5f : MIRROR_PLAIN_DEPTH * 0.5f;
  return Box3f(-fX, -fY, -fD, fX, fY, fD);
}

BOOL CMirrorEntityProperties::SetEditorSize(const Vector3f &vSize) {
  // A plain mirror stores a depth of 1 and not the thin depth it is drawn with, so one that is
  // given a marker later starts as a portal with a usable depth.
  ep_vSize = Vector3f(vSize.x, vSize.y, GetPortalMarker() != nullptr ? vSize.z : 1.0f);
  return TRUE;
}

BOOL CMirrorEntityProperties::GetEditorSize(Vector3f &vSize) const {
  // Follows the rule of SetEditorSize, so a plain mirror reports 1 even if another depth is
  // stored.
  vSize = Vector3f(ep_vSize.x, ep_vSize.y, GetPortalMarker() != nullptr ? ep_vSize.z : 1.0f);
  return TRUE;
}

BOOL CMirrorEntityProperties::IsImportant(void) { return TRUE; }

// ---- guides

void mirAddGuideArrow(CAspect *pasParent, CEntity *penOwner, const QuatVect &qvBase, FLOAT fScale) {
  // Sizes and centre distances before scaling. The shaft is 4 long and centred 2 out, so it runs
  // from 0 to 4; the head is 0.5 high and centred 4 out, from 3.75 to 4.25, and covers the shaft's
  // end.
  const struct {
    INDEX iKind;
    Vector3f vSize;
    FLOAT fOut;
  } aParts[] = {
    {PRT_CYLINDER, Vector3f(0.2f, 4.0f, 0.2f), 2.0f},
    {PRT_CONE, Vector3f(1.0f, 0.5f, 1.0f), 4.0f},
  };
  for (const auto &p : aParts) {
    CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    pepr->SetShape(p.iKind, p.vSize * fScale);
    pepr->SetColor(MIRROR_ARROW_COLOR);
    pepr->as_penOwner = penOwner;
    pepr->SetParent(pasParent);
    // The offset along y is turned by the base rotation before it is added, so both parts stay in
    // line whichever way the arrow points.
    pepr->SetRelativePlacement(QuatVect(qvBase.q, qvBase.v + qvBase.q.Rotate(Vector3f(0, p.fOut * fScale, 0))));
    pepr->Activate();
  }
}

// ---- the entity

CMirrorEntity::~CMirrorEntity() { DeleteRenderable(); }

void CMirrorEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CMirrorEntityProperties *pmp = dynamic_cast<CMirrorEntityProperties *>(pep);
  if (CODEGUARD_CHECK(pmp == nullptr)) return;
  // Parent and marker are not looked up here; OnUpdateProperties does that once the renderable
  // exists.
  en_henParent = nullptr;
  en_idParentPart = IDENT();
  CreateRenderable(pmp);
}

// Builds everything that depends on the properties alone. It leaves the parent handle untouched,
// which lets OnAfterRestore attach again after calling it.
void CMirrorEntity::CreateRenderable(CMirrorEntityProperties *pmp) {
  DeleteRenderable();
  CMirrorRenderable *pmr = new (mdTypeOf<CMirrorRenderable>()) CMirrorRenderable;
  en_hre = pmr;
  pmr->SetCustomVisSectors(pmp->ep_strCustomVisSectors);
  // Decided by the marker's properties and not by its entity, so the depth is right even before
  // the marker's entity exists.
  const BOOL bPortal = pmp->GetPortalMarker() != nullptr;
  const Vector3f vSize(pmp->ep_vSize.x, pmp->ep_vSize.y, bPortal ? pmp->ep_vSize.z : MIRROR_PLAIN_DEPTH);
  // Reading through the references moves them on to replacing textures.
  pmr->SetSizeAndTextures(vSize, pmp->ep_ptxReflection.Get(), pmp->ep_ptxRefraction.Get());
  pmr->as_penOwner = this;
  // The default of -1 becomes the unlimited distance, while 0 is kept as a real limit.
  pmr->SetMaxDistance(pmp->ep_fMaxDistance >= 0.0f ? pmp->ep_fMaxDistance : MIRROR_UNLIMITED_DISTANCE);
  pmr->SetPlatformMirrorLevels(pmp->ep_aplmPlatformMirrorLevels);
  pmr->Activate();

  // The surface as a translucent box whose second axis is the mirror's
  // normal, and an arrow along the normal.
  const QuatVect qvNormal(mthMatrixToQuaternion(mthMakeBasisFromAxisY(Vector3f(0, 0, -1))), Vector3f(0, 0, 0));
  CEditorPrimitiveRenderable *preBox = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  // Depth comes second because the rotation lays the box's y axis along the mirror's normal, -Z. A
  // mirror 10 wide, 6 high and 0.001 deep needs a box of (10, 0.001, 6).
  preBox->SetShape(PRT_BOX, Vector3f(vSize.x, vSize.z, vSize.y));
  preBox->SetColor(MIRROR_GUIDE_COLOR);
  preBox->as_penOwner = this;
  preBox->SetParent(pmr);
  preBox->SetRelativePlacement(qvNormal);
  preBox->Activate();
  // At scale 1 the arrow reaches 4.25 out whatever the mirror's size, unlike those of the
  // environment mirror, which grow with its box.
  mirAddGuideArrow(pmr, this, qvNormal, 1.0f);

  // The guides hang under the renderable with relative placements, so this one call puts them all
  // in place.
  pmr->SetAbsolutePlacement(pmp->GetAbsolutePlacement());
  pmr->mr_fReflectionQuality = pmp->ep_fReflectionQuality;
}

void CMirrorEntity::DeleteRenderable(void) {
  CMirrorRenderable *pmr = en_hre.Get();
  // Clearing the handle first makes repeated calls harmless: CreateRenderable, OnDelete and the
  // destructor all come through here.
  en_hre = nullptr;
  if (pmr == nullptr) return;
  // Whatever other entities have hung under the mirror is released, since DeleteSubtree would
  // otherwise delete it too.
  pmr->DetachForeignChildren();
  pmr->DeleteSubtree();
}

void CMirrorEntity::AttachTo(CAspect *pasParent) {
  CMirrorRenderable *pmr = en_hre.Get();
  // Without a parent aspect or a renderable nothing changes, and en_henParent keeps its value;
  // callers that want it empty clear it beforehand.
  if (pasParent == nullptr || pmr == nullptr) return;
  pmr->SetParent(pasParent);
  en_henParent = dynamic_cast<CBaseEntity *>(pasParent->GetOwner());
}

// Goes from the marker's properties to its entity and on to that entity's renderable. A mirror
// that names no marker is left as it is; one whose marker has no entity yet is given null, and
// OnBoot tries again.
void CMirrorEntity::LookThroughMarker(CMirrorEntityProperties *pmp) {
  CMirrorRenderable *pmr = en_hre.Get();
  if (pmp == nullptr || pmr == nullptr) return;
  CPortalMarkerProperties *ppmp = pmp->GetPortalMarker();
  if (ppmp == nullptr) return;
  CPortalMarkerEntity *penMarker = dynamic_cast<CPortalMarkerEntity *>(ppmp->ep_penEntity);
  pmr->SetPortalMarker(penMarker != nullptr ? penMarker->en_hre.Get() : nullptr);
}

void CMirrorEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CMirrorEntityProperties *pmp = dynamic_cast<CMirrorEntityProperties *>(pep);
  // AttachTo sets the handle only when it finds a parent, so the old one must go first.
  en_henParent = nullptr;
  AttachTo(FindParentPartAspect(pmp, en_idParentPart));
  LookThroughMarker(pmp);
}

void CMirrorEntity::OnDelete(void) {
  DeleteRenderable();
  SBaseEntity::OnDelete();
}

void CMirrorEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // A handle that no longer resolves skips the attachment, and the mirror stays where it is.
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
  // A marker placed after the mirror exists by now.
  LookThroughMarker(dynamic_cast<CMirrorEntityProperties *>(wldFindEntityProperties(this)));
}

void CMirrorEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_hre.Get(), this);
}

void CMirrorEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // A renderable that is still there is kept with its guides. Otherwise the steps run in the order
  // build, attach, marker, because the last two return without effect while en_hre is null.
  if (en_hre.Get() != nullptr) return;
  CMirrorEntityProperties *pmp = dynamic_cast<CMirrorEntityProperties *>(wldFindEntityProperties(this));
  if (pmp == nullptr) return;
  CreateRenderable(pmp);
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
  LookThroughMarker(pmp);
}
