/*
 * Keeps a navigation seed point whose placement lives in its editor cone and nowhere else in the
 * entity. OnCreate makes or reuses the cone and places it; setting, reading and listing then go
 * through the one handle, until OnDelete removes the cone and empties it.
 */
#include "Game/AI/Navigation/Mesh/NavMeshMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

CDataType *CNavMeshMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CNavMeshMarkerProperties>(); }
CDataType *CNavMeshMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CNavMeshMarkerEntity>(); }

void CNavMeshMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CEditorPrimitiveRenderable *pepr = en_hre.Get();
  // A primitive that is already there is reused, so a repeated creation leaves no second cone
  // behind.
  if (pepr == nullptr) {
    pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    en_hre = Handle<CEditorPrimitiveRenderable>(pepr);
  }
  pepr->SetShape(NAV_MARKER_SHAPE, Vector3f(1.0f, 1.2f, 1.0f));
  pepr->SetColor(NAV_MARKER_COLOR);
  pepr->as_penOwner = this;
  // Without properties the primitive keeps whatever placement it has.
  if (pep != nullptr) {
    // The cone's tip is up; pitched over it points at the floor it seeds.
    QuatVect qv = pep->GetAbsolutePlacement();
    // The half turn is applied in the marker's own space and leaves the position alone.
    // GetPlacement later returns this turned rotation, not the one in the properties.
    qv.q = qv.q * mthAnglesToQuaternion(Vector3f(0.0f, -3.1415927f, 0.0f));
    pepr->SetAbsolutePlacement(qv);
  }
  // A reused primitive may already be running, and is then not activated again.
  if (!pepr->IsInitialized() || pepr->re_prdDomain == nullptr) pepr->Activate();
}

void CNavMeshMarkerEntity::OnUpdateProperties(CEntityProperties *pep) { SBaseEntity::OnUpdateProperties(pep); }

void CNavMeshMarkerEntity::OnDelete(void) {
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) pepr->DeleteSubtree();
  // With the handle empty, later placement calls find no primitive and do not follow a deleted
  // one.
  en_hre = nullptr;
  SBaseEntity::OnDelete();
}

void CNavMeshMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Adds no pitch of its own, so a placement taken from GetPlacement can be set back unchanged.
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) pepr->SetAbsolutePlacement(qvPlacement);
}

void CNavMeshMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pepr = en_hre.Get();
  qvPlacement = pepr != nullptr ? pepr->GetAbsolutePlacement() : QuatVect::Identity();
}

void CNavMeshMarkerEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CAspect *pas = en_hre.Get()) caAspects.Add(pas);
}

namespace {
// mdByIndex(0) is the handle record numbered 0 below; MDF_OWNS marks the primitive as the entity's
// own.
constexpr SDeclMember _admNavMeshMarkerEntity[] = {
  MD_MEMBER(CNavMeshMarkerEntity, en_hre, mdByIndex(0)).Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrNavMeshMarker[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStruct<CNavMeshMarkerProperties>("CNavMeshMarkerProperties").Base("SBaseProperties")
    .Display("Navigation mesh marker"),
  mdStruct<CNavMeshMarkerEntity>("CNavMeshMarkerEntity").Base("SBaseEntity").Display("Navigation mesh marker")
    .Members(_admNavMeshMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/NavMeshMarkerEntity", _adrNavMeshMarker);
