// The first-episode camera marker: its settings, its editor body with the
// arrow showing which way it looks, and its links.

#include "Game/Environment/Cameras/VQ1CameraMarkerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/World/Properties/WorldProperties.h"

namespace {
const Vector3f vcm_vBodySize(0.5f, 0.5f, 0.5f);
const Vector3f vcm_vArrowSize(0.5f, 0.6f, 0.5f);
// Degrees as the markers have always converted them.
constexpr FLOAT vcm_fDegrees = 3.1415927f * 0.0055555557f;

// An unset link, or properties without an entity, gives null.
CEntity *MarkerLinkOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}
}  // namespace

Box3f CVQ1CameraMarkerProperties::GetEditorBox(void) {
  return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f);
}

CVQ1CameraMarkerEntity::~CVQ1CameraMarkerEntity() { lgcDeleteMarker(en_pre); }

// Deletes the old body first, so a repeated call leaves one. The entity keeps no placement besides
// the one in en_pre, so this must run before the placement is set or read.
void CVQ1CameraMarkerEntity::MakeMarker(const QuatVect &qvPlacement) {
  lgcDeleteMarker(en_pre);
  en_pre = lgcNewMarker(this, PRT_BOX, vcm_vBodySize, VQ1CAM_MARKER_COLOR, qvPlacement);
  CEditorPrimitiveRenderable *preArrow = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preArrow->as_penOwner = this;
  preArrow->SetShape(PRT_CONE, vcm_vArrowSize);
  preArrow->SetColor(VQ1CAM_MARKER_COLOR);
  // As a child of the body the arrow moves with it, so SetPlacement only has to move en_pre.
  preArrow->SetParent(en_pre.Get());
  // The arrow sits on local -Z, the way a camera with heading 0 and pitch 0 looks. Its distance of
  // 0.55 is half the body's 0.5 plus half the arrow's 0.6.
  preArrow->SetRelativePlacement(
    QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, -90.0f * vcm_fDegrees, 0.0f)), Vector3f(0.0f, 0.0f, -0.55f)));
  preArrow->Activate();
}

void CVQ1CameraMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Null or properties of another type leave the defaults in place. The links to other entities
  // are not read here but in OnUpdateProperties.
  if (CVQ1CameraMarkerProperties *pmp = dynamic_cast<CVQ1CameraMarkerProperties *>(pep)) {
    en_fDeltaTime = pmp->ep_fDeltaTime;
    en_fBias = pmp->ep_fBias;
    en_fTension = pmp->ep_fTension;
    en_fContinuity = pmp->ep_fContinuity;
    en_bStopMoving = pmp->ep_bStopMoving;
    en_fFOV = pmp->ep_fFOV;
    en_bSkipToNext = pmp->ep_bSkipToNext;
    en_colFade = pmp->ep_colFade;
    en_vPosRatio = Vector3f(pmp->ep_fRatioX, pmp->ep_fRatioY, pmp->ep_fRatioZ);
    en_bTargetCaller = pmp->ep_bTargetCaller;
  }
  MakeMarker(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CVQ1CameraMarkerEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // A body that already exists is kept. Otherwise the new one stands where the properties place
  // it, or at the identity without properties, and not where a later SetPlacement had moved it.
  if (en_pre.Get() != nullptr) return;
  CEntityProperties *pep = wldFindEntityProperties(this);
  MakeMarker(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CVQ1CameraMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1CameraMarkerProperties *pmp = dynamic_cast<CVQ1CameraMarkerProperties *>(pep);
  if (pmp == nullptr) return;
  // Each update overwrites all three links, so a link cleared in the properties is cleared here
  // too.
  en_henTrigger = MarkerLinkOf(pmp->ep_hepTrigger);
  en_henViewTarget = MarkerLinkOf(pmp->ep_hepViewTarget);
  en_henTarget = MarkerLinkOf(pmp->ep_hepTarget);
}

void CVQ1CameraMarkerEntity::OnDelete(void) {
  // The body goes before the base class does its part; from then on en_pre no longer provides a
  // placement.
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1CameraMarkerEntity::SetPlacement(const QuatVect &qvPlacement) { lgcSetMarkerPlacement(en_pre, qvPlacement); }

void CVQ1CameraMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 camera marker returns invalid placement\n");
}

void CVQ1CameraMarkerEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }
