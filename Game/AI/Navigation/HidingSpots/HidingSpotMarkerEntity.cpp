/*
 * Turns a marker's properties into a hiding spot for the AI and a shape for the editor. OnCreate
 * builds both, OnUpdateProperties then lists the spot with the world, and OnDelete or the
 * destructor takes both down through one shared routine. The shape also stands in for the marker's
 * own position: placement, bounds and rendering all go through it, and each copes with its
 * absence. The declarations at the end describe the properties and the entity to the reflection
 * system.
 */
#include "Game/AI/Navigation/HidingSpots/HidingSpotMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Addons/HidingSpotModelAddon.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

CDataType *CHidingSpotMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CHidingSpotMarkerProperties>(); }
CDataType *CHidingSpotMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CHidingSpotMarkerEntity>(); }

void CHidingSpotMarkerProperties::mdPostRead(void) {
  ep_hspHidingSpotParams.mdPostRead();
  SBaseProperties::mdPostRead();
}

// Works from the parameters alone, so the box is available before any marker entity or spot has
// been made.
Box3f CHidingSpotMarkerProperties::GetEditorBox(void) {
  const CHidingSpotParams &hsp = ep_hspHidingSpotParams;
  return mdlHidingSpotShape(hsp.hsp_hstHidingSpotType, hsp.hsp_fWidth, hsp.hsp_fHeight, hsp.hsp_fLength)
    .GetBoundingBox();
}

namespace {

// The caller still has to place the shape and activate it. The owner is stored on the shape, and
// an arrow attached later takes its owner from there.
CEditorPrimitiveRenderable *NewHidingSpotMarkerShape(CEntity *penOwner, INDEX iKind, const Vector3f &vSize) {
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->as_penOwner = penOwner;
  pepr->SetShape(iKind, vSize);
  return pepr;
}

// An arrow on the shape at the offset, pointing along the direction (the
// arrow's tip is its +y).
void AttachHidingSpotMarkerArrow(CEditorPrimitiveRenderable *pepr, const Vector3f &vOffset, const Vector3f &vDir) {
  CEditorPrimitiveRenderable *peprArrow = NewHidingSpotMarkerShape(pepr->as_penOwner, PRT_CONE, Vector3f(0.5f, 0.25f, 0.5f));
  // Minus a quarter turn (-pi/2 radians) lays the cone's +y tip along the forward axis. The facing
  // rotation, multiplied on the left, then aims that axis along vDir, so swapping the two factors
  // would point the arrow elsewhere.
  const Quaternion qTipForward = mthAnglesToQuaternion(Vector3f(0.0f, -1.5707964f, 0.0f));
  peprArrow->SetParent(pepr);
  peprArrow->SetRelativePlacement(QuatVect(mthFacingQuaternion(vDir) * qTipForward, vOffset));
  peprArrow->Activate();
}

}  // namespace

CHidingSpotMarkerEntity::~CHidingSpotMarkerEntity() { FreeShapeAndSpot(); }

// Both members are null afterwards, so it may run twice: after OnDelete the destructor finds
// nothing left to free. The spot's pointer is cleared before the unregistering, which makes a
// puppet release the spot, so code reached from there no longer sees a spot on this marker.
void CHidingSpotMarkerEntity::FreeShapeAndSpot(void) {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
  CHidingSpot *phs = en_phsHidingSpot;
  en_phsHidingSpot = nullptr;
  if (phs != nullptr) {
    phs->UnregisterFromWorld();
    obDeleteObject(phs);
  }
}

void CHidingSpotMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  const CHidingSpotMarkerProperties *phsmp = dynamic_cast<CHidingSpotMarkerProperties *>(pep);
  // The cast gives null for null properties and for those of another type. The spot then gets the
  // default parameters, a wall of width and height 1. The placement is still taken from whatever
  // properties there are, and is the identity only when there are none.
  const CHidingSpotParams hsp = phsmp != nullptr ? phsmp->ep_hspHidingSpotParams : CHidingSpotParams();
  const QuatVect qvPlacement = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  // A repeated creation refills the same spot object, so pointers to it stay good, while the shape
  // is built anew.
  if (en_phsHidingSpot == nullptr) en_phsHidingSpot = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  en_phsHidingSpot->SetFromParams(qvPlacement, hsp);

  // A second initialisation shows the parameters it was given.
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  // The shape is sized from the spot and not from the parameters, as the spot has already applied
  // its fixed sizes. A wall given width 2, height 3 and length 4 is drawn as a box of (2, 3, 0.5).
  const CHidingSpot &hs = *en_phsHidingSpot;
  switch (hs.hs_hstHidingSpotType) {
    case HST_COLUMN:
      // The width serves as the diameter on both x and z; a column's length is not used here.
      en_pre = NewHidingSpotMarkerShape(this, PRT_CYLINDER, Vector3f(hs.hs_fWidth, hs.hs_fHeight, hs.hs_fWidth));
      en_pre->SetColor(HS_MARKER_COLUMN_COLOR);
      break;
    case HST_LEDGE:
      en_pre = NewHidingSpotMarkerShape(this, PRT_BOX, Vector3f(hs.hs_fWidth, HS_FIXED_SIZE, hs.hs_fLength));
      break;
    default:
      en_pre = NewHidingSpotMarkerShape(this, PRT_BOX, Vector3f(hs.hs_fWidth, hs.hs_fHeight, HS_FIXED_SIZE));
      break;
  }
  en_pre->SetAbsolutePlacement(qvPlacement);
  en_pre->Activate();
  if (hs.hs_hstHidingSpotType == HST_WALL) {
    // The offset is half of HS_FIXED_SIZE, which puts the arrow on the face of the box at z =
    // -0.25. The ledge's 0.25 along y is the same half; both have to follow if that size changes.
    AttachHidingSpotMarkerArrow(en_pre, Vector3f(0.0f, 0.0f, -0.25f), Vector3f(0, 0, -1));
  } else if (hs.hs_hstHidingSpotType == HST_LEDGE) {
    AttachHidingSpotMarkerArrow(en_pre, Vector3f(0.0f, 0.25f, 0.0f), Vector3f(0, 1, 0));
  }
}

// The properties are not read again for the spot: new parameters reach it only through OnCreate.
void CHidingSpotMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  if (en_phsHidingSpot != nullptr) en_phsHidingSpot->RegisterWithWorld();
}

void CHidingSpotMarkerEntity::OnDelete(void) {
  FreeShapeAndSpot();
  SBaseEntity::OnDelete();
}

void CHidingSpotMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pre != nullptr) en_pre->SetAbsolutePlacement(qvPlacement);
}

void CHidingSpotMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CHidingSpotMarkerEntity::GetBoundingBox(Box3f &boxBounds) const {
  if (en_pre != nullptr) boxBounds = en_pre->GetBoundingBox();
  else SBaseEntity::GetBoundingBox(boxBounds);
}

void CHidingSpotMarkerEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

namespace {
constexpr SDeclMember _admHidingSpotMarkerProperties[] = {
  MD_MEMBER(CHidingSpotMarkerProperties, ep_hspHidingSpotParams, "CHidingSpotParams").Display("Hiding spot params"),
};
// Both pointers are owned, so a copy of them would leave two markers freeing one object. The
// numbers given to mdByIndex have to match those of the pointer types in the record list below.
constexpr SDeclMember _admHidingSpotMarkerEntity[] = {
  MD_MEMBER(CHidingSpotMarkerEntity, en_phsHidingSpot, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CHidingSpotMarkerEntity, en_pre, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrHidingSpotMarker[] = {
  mdPointerType(0, "CHidingSpot*", "CHidingSpot"),
  mdPointerType(1, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdStruct<CHidingSpotMarkerProperties>("CHidingSpotMarkerProperties").Base("SBaseProperties")
    .Display("Hiding spot marker").Members(_admHidingSpotMarkerProperties),
  mdStruct<CHidingSpotMarkerEntity>("CHidingSpotMarkerEntity").Base("SBaseEntity").Display("Hiding spot marker")
    .Members(_admHidingSpotMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/HidingSpotMarkerEntity", _adrHidingSpotMarker);
