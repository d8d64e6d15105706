/*
 * Keeps a cylinder for the editor and an entry in the world info's list for each proximity marker.
 * OnCreate makes or refreshes the cylinder, OnUpdateProperties adds the entry, and OnDelete
 * removes both. Placement, bounds and rendering are answered from the cylinder, so they fall back
 * to the identity or the base class while there is none. One size constant feeds both the cylinder
 * and the box computed from the properties.
 */
#include "Game/AI/Navigation/HidingSpots/HidingSpotProximityMarkerEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotMarkerEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

CDataType *CHidingSpotProximityMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CHidingSpotProximityMarkerProperties>();
}
CDataType *CHidingSpotProximityMarkerEntity::mdGetDataType(void) const {
  return mdTypeOf<CHidingSpotProximityMarkerEntity>();
}

// The shape's size.
static const Vector3f _vProximityMarkerSize(2.5f, 1.0f, 2.5f);

// The box is centred on the origin and comes from the same size as the shape, so the two agree
// when the size is changed.
Box3f CHidingSpotProximityMarkerProperties::GetEditorBox(void) {
  const Vector3f vHalf = _vProximityMarkerSize * 0.5f;
  return Box3f(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z);
}

// OnDelete leaves the pointer null, so after a regular deletion nothing is freed a second time.
CHidingSpotProximityMarkerEntity::~CHidingSpotProximityMarkerEntity() {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
}

void CHidingSpotProximityMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // A repeated creation keeps the existing shape and only sets its size, colour and placement
  // again.
  if (en_pre == nullptr) {
    en_pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    en_pre->as_penOwner = this;
  }
  en_pre->SetShape(PRT_CYLINDER, _vProximityMarkerSize);
  en_pre->SetColor(HS_PROXIMITY_MARKER_COLOR);
  en_pre->SetAbsolutePlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  // Activation comes last, once the shape has its size and placement, and is skipped for a shape
  // that an earlier creation already initialised.
  if (!en_pre->IsInitialized()) en_pre->Activate();
}

void CHidingSpotProximityMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // Properties can be applied more than once, and the check keeps the marker from being listed
  // twice. Without a world info the marker stays unlisted until a later call finds one.
  if (pwie != nullptr && !pwie->en_cenHidingSpotProximityMarkers.Contains(this)) {
    pwie->en_cenHidingSpotProximityMarkers.Add(this);
  }
}

void CHidingSpotProximityMarkerEntity::OnDelete(void) {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
  // Removal keeps the order of the remaining markers. The world info is looked up again because it
  // may be gone by now, in which case there is no list to leave.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_cenHidingSpotProximityMarkers.RemoveKeepOrder(this);
  SBaseEntity::OnDelete();
}

void CHidingSpotProximityMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pre != nullptr) en_pre->SetAbsolutePlacement(qvPlacement);
}

void CHidingSpotProximityMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CHidingSpotProximityMarkerEntity::GetBoundingBox(Box3f &boxBounds) const {
  if (en_pre != nullptr) boxBounds = en_pre->GetBoundingBox();
  else SBaseEntity::GetBoundingBox(boxBounds);
}

void CHidingSpotProximityMarkerEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

namespace {
// The shape is rebuilt by OnCreate and owned by one marker, so it is neither saved nor copied.
// Index 0 refers to the pointer type that opens the record list below.
constexpr SDeclMember _admHidingSpotProximityMarkerEntity[] = {
  MD_MEMBER(CHidingSpotProximityMarkerEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrHidingSpotProximityMarker[] = {
  mdPointerType(0, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdStruct<CHidingSpotProximityMarkerProperties>("CHidingSpotProximityMarkerProperties").Base("SBaseProperties")
    .Display("Hiding spot proximity marker"),
  mdStruct<CHidingSpotProximityMarkerEntity>("CHidingSpotProximityMarkerEntity").Base("SBaseEntity")
    .Display("Hiding spot proximity marker").Members(_admHidingSpotProximityMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/HidingSpotProximityMarkerEntity", _adrHidingSpotProximityMarker);
