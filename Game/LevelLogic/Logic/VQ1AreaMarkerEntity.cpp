/*
 * Places a marker box for an area in a level. The placed record carries the area box, while the
 * entity takes only the placement from it and expresses that through its marker. OnCreate builds
 * the marker, the placement and bounds methods pass through to it, and OnDelete or the destructor
 * removes it. The reflection tables for both classes close the code.
 */
#include "Game/LevelLogic/Logic/VQ1AreaMarkerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// The marker: a box standing on the placement.
constexpr COLOR vam_colBox = 0xFFBFBFFFUL;
// The raise below is half of this height, 0.5 / 2 = 0.25, which puts the bottom of the box on the
// placement. A new height needs a new raise and a new GetEditorBox.
const Vector3f vam_vMarkerSize(0.5f, 0.5f, 0.5f);
constexpr FLOAT vam_fMarkerRaise = 0.25f;
}  // namespace

CDataType *CVQ1AreaMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1AreaMarkerProperties>(); }
CDataType *CVQ1AreaMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1AreaMarkerEntity>(); }

// Covers the marker as OnCreate stands it up, from 0 to 0.5 in height; it is not the area box.
Box3f CVQ1AreaMarkerProperties::GetEditorBox(void) { return Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f); }

CVQ1AreaMarkerEntity::~CVQ1AreaMarkerEntity() { lgcDeleteMarker(en_pre); }

void CVQ1AreaMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // On a second OnCreate the old marker must go before the handle is overwritten, or nothing here
  // could delete it.
  lgcDeleteMarker(en_pre);
  const QuatVect qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->as_penOwner = this;
  pre->SetShape(PRT_BOX, vam_vMarkerSize);
  pre->SetColor(vam_colBox);
  pre->Activate();
  en_pre = Handle<CEditorPrimitiveRenderable>(pre);
  // Raised along the placement's own up axis, so a tilted marker stands on it.
  pre->SetAbsolutePlacement(qvPlaced * QuatVect(Quaternion::Identity(), Vector3f(0.0f, vam_fMarkerRaise, 0.0f)));
}

void CVQ1AreaMarkerEntity::OnDelete(void) {
  // Goes before the base class's part, and leaves the destructor a null handle to skip.
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

// The marker is the one place this class keeps its placement, so a move without a marker is
// dropped.
void CVQ1AreaMarkerEntity::SetPlacement(const QuatVect &qvPlacement) { lgcSetMarkerPlacement(en_pre, qvPlacement); }

void CVQ1AreaMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 area marker entity returns invalid placement\n");
}

void CVQ1AreaMarkerEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

// Nothing is left to do on boot, since the marker comes from OnCreate.
void CVQ1AreaMarkerEntity::OnBoot(void) {}

namespace {
constexpr SDeclMember _admVQ1AreaMarkerProperties[] = {
  MD_MEMBER(CVQ1AreaMarkerProperties, ep_boxArea, "Box3f").Display("Area box"),
};
// A copied handle would let two entities delete the same marker, so it is left out of copies as
// well as saves.
constexpr SDeclMember _admVQ1AreaMarkerEntity[] = {
  MD_MEMBER(CVQ1AreaMarkerEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
// Type 0 must stay the marker handle, since en_pre refers to it by that number.
constexpr SDeclRecord _adrVQ1AreaMarker[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStruct<CVQ1AreaMarkerProperties>("CVQ1AreaMarkerProperties").Base("SBaseProperties").Display("VQ1 Area marker")
    .Members(_admVQ1AreaMarkerProperties),
  mdStruct<CVQ1AreaMarkerEntity>("CVQ1AreaMarkerEntity").Base("SBaseEntity").Display("VQ1 Area marker")
    .Members(_admVQ1AreaMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1AreaMarkerEntity", _adrVQ1AreaMarker);
