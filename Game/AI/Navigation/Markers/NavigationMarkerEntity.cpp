/*
 * Keeps a waypoint whose position is that of the editor box it owns: placement is read from the
 * box, and placing the marker moves the box. Creation makes the box from the properties'
 * placement, and a property update turns links between properties into links between entities. The
 * code that makes, moves or removes the box also calls navGridChanged(), so that the grid search
 * does not go on using old positions. The block at the end declares the reflected members.
 */
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1NavigationMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1NavigationMarkerProperties>();
}
CDataType *CVQ1NavigationMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1NavigationMarkerEntity>(); }

void CVQ1NavigationMarkerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  rvcFixFloat(ep_fMarkerRange, 0.0f, "CVQ1NavigationMarkerProperties::mdPostRead()", "ep_fMarkerRange");
}

CVQ1NavigationMarkerEntity::~CVQ1NavigationMarkerEntity() {
  for (Handle<CVQ1NavigationMarkerEntity> &hen : en_ahenTargets) hen = nullptr;
  // Covers a marker destroyed without OnDelete. After OnDelete the handle is already null, so no
  // box is deleted twice.
  DeleteVisual();
  navGridChanged();
}

void CVQ1NavigationMarkerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  rvcFixFloat(en_fMarkerRange, 0.0f, "CVQ1NavigationMarkerEntity::mdPostRead()", "en_fMarkerRange");
}

void CVQ1NavigationMarkerEntity::DeleteVisual(void) {
  // The handle may be empty, as in a marker that has no box yet. It is cleared after the deletion
  // so that a second call finds nothing to delete.
  if (CEditorPrimitiveRenderable *pepr = en_pre.Get()) pepr->DeleteSubtree();
  en_pre = nullptr;
  navGridChanged();
}

void CVQ1NavigationMarkerEntity::CreateVisual(const QuatVect &qvPlacement) {
  // en_pre holds one box. Without this call a second creation would overwrite the handle and leave
  // the earlier box standing.
  DeleteVisual();
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->as_penOwner = this;
  pepr->SetShape(NAVIGATION_MARKER_KIND,
                 Vector3f(NAVIGATION_MARKER_SIZE, NAVIGATION_MARKER_SIZE, NAVIGATION_MARKER_SIZE));
  pepr->SetColor(NAVIGATION_MARKER_COLOR);
  pepr->SetAbsolutePlacement(qvPlacement);
  // Owner, shape, colour and placement are set before this, so the box is complete when it becomes
  // active.
  pepr->Activate();
  en_pre = Handle<CEditorPrimitiveRenderable>(pepr);
  // DeleteVisual reported the change while the marker had no box. The new position can be read
  // only once en_pre is set, so the grid is told again.
  navGridChanged();
}

void CVQ1NavigationMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CreateVisual(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CVQ1NavigationMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1NavigationMarkerProperties *pnmp = dynamic_cast<CVQ1NavigationMarkerProperties *>(pep);
  // Slots are not closed up: with a target in slot 2 alone, en_ahenTargets[2] gets the entity and
  // the other five become null. Code that walks the links must test each slot.
  for (INDEX i = 0; i < NAVIGATION_MARKER_TARGETS; i++) {
    // Taken as any properties: a damaged link may name properties of
    // another class, whose entity then is no navigation marker.
    const Handle<CEntityProperties> hepTarget = pnmp != nullptr ? pnmp->ep_ahepTargets[i] : nullptr;
    CEntityProperties *pepTarget = hepTarget.Get();
    // A null from GetEntity() passes through the cast as null, so a target without an entity
    // leaves its slot empty until a later update.
    en_ahenTargets[i] =
      pepTarget != nullptr ? dynamic_cast<CVQ1NavigationMarkerEntity *>(pepTarget->GetEntity()) : nullptr;
  }
}

void CVQ1NavigationMarkerEntity::OnDelete(void) {
  DeleteVisual();
  SBaseEntity::OnDelete();
}

void CVQ1NavigationMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  CEditorPrimitiveRenderable *pepr = en_pre.Get();
  if (pepr == nullptr) {
    // Made without properties (or read): the marker gets its box here.
    CreateVisual(qvPlacement);
    return;
  }
  pepr->SetAbsolutePlacement(qvPlacement);
  navGridChanged();
}

void CVQ1NavigationMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pepr = en_pre.Get();
  qvPlacement = pepr != nullptr ? pepr->GetAbsolutePlacement() : QuatVect::Identity();
}

void CVQ1NavigationMarkerEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CEditorPrimitiveRenderable *pepr = en_pre.Get();
  if (pepr == nullptr) {
    SBaseEntity::GetBoundingBox(boxBounds);
    return;
  }
  boxBounds = pepr->GetBoundingBox();
}

namespace {
// One dimension, shared by both array records below. Their type names spell out [6], so a change
// of NAVIGATION_MARKER_TARGETS must change those names too.
constexpr SLONG _aslTargets[] = {NAVIGATION_MARKER_TARGETS};
constexpr SDeclMember _admNavigationMarkerProperties[] = {
  MD_MEMBER(CVQ1NavigationMarkerProperties, ep_fMarkerRange, "FLOAT").Display("Marker Range"),
  MD_MEMBER(CVQ1NavigationMarkerProperties, ep_ahepTargets, mdByIndex(4)).Display("Targets"),
};
constexpr SDeclMember _admNavigationMarkerEntity[] = {
  MD_MEMBER(CVQ1NavigationMarkerEntity, en_pre, mdByIndex(2)).Flags(MDF_OWNS),
  MD_MEMBER(CVQ1NavigationMarkerEntity, en_fMarkerRange, "FLOAT"),
  MD_MEMBER(CVQ1NavigationMarkerEntity, en_ahenTargets, mdByIndex(3)),
};
// The number in a record is what mdByIndex refers to: ep_ahepTargets names 4, the array whose
// elements are record 1, the properties handle. Renumbering a record means changing the references
// to it.
constexpr SDeclRecord _adrNavigationMarker[] = {
  mdHandleType(0, "Handle<CVQ1NavigationMarkerEntity>", "CVQ1NavigationMarkerEntity"),
  mdHandleType(1, "Handle<CVQ1NavigationMarkerProperties>", "CVQ1NavigationMarkerProperties"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdArrayType(3, "Handle<CVQ1NavigationMarkerEntity>[6]", mdByIndex(0), MD_POINTER_SIZE, _aslTargets),
  mdArrayType(4, "Handle<CVQ1NavigationMarkerProperties>[6]", mdByIndex(1), MD_POINTER_SIZE, _aslTargets),
  mdStruct<CVQ1NavigationMarkerProperties>("CVQ1NavigationMarkerProperties").Base("SBaseProperties")
    .Display("VQ1 Navigation marker").Members(_admNavigationMarkerProperties),
  mdStruct<CVQ1NavigationMarkerEntity>("CVQ1NavigationMarkerEntity").Base("SBaseEntity")
    .Display("VQ1 Navigation marker").Members(_admNavigationMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Navigation/Markers/NavigationMarkerEntity", _adrNavigationMarker);
