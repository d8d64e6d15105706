/*
 * Copies the formation out of a marker's properties into the entity and builds an editor visual
 * for it. OnCreate stores the placement, takes the copy and builds the cube, the arrow and the
 * formation's visual. OnUpdateProperties takes a fresh copy and resolves its links to other
 * markers before showing it below the cube that is already there. OnDelete empties the links and
 * removes the visual, while the copy itself lives until it is replaced or the destructor runs.
 */
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CFormationMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CFormationMarkerProperties>(); }
CDataType *CFormationMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CFormationMarkerEntity>(); }

CFormationMarkerProperties::~CFormationMarkerProperties() { obDeleteObject(ep_pfFormation); }
CFormationMarkerEntity::~CFormationMarkerEntity() { obDeleteObject(en_pfFormation); }

void CFormationMarkerEntity::TakeFormation(CEntityProperties *pep) {
  if (en_pfFormation != nullptr) en_pfFormation->ClearMarkerLinks();
  // The pointer is overwritten below, so the old copy has to go here or it would leak.
  obDeleteObject(en_pfFormation);
  // A null record, or one of another class, casts to null and leaves the marker with no formation.
  CFormationMarkerProperties *pfmp = dynamic_cast<CFormationMarkerProperties *>(pep);
  en_pfFormation = pfmp != nullptr ? frmDuplicateFormation(pfmp->ep_pfFormation) : nullptr;
}

void CFormationMarkerEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  if (pep != nullptr) en_qvOriginalPlacement = pep->GetAbsolutePlacement();
  // Comes before CreateVisual, which shows whatever formation the entity holds at that moment.
  TakeFormation(pep);
  CreateVisual(0);
}

void CFormationMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  TakeFormation(pep);
  // Every entity exists by now: a markers formation finds its markers.
  if (en_pfFormation != nullptr) {
    en_pfFormation->ResolveMarkerLinks();
    if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) en_pfFormation->ShowFormation(pepr, this, 0.0f, 0);
  }
}

void CFormationMarkerEntity::OnDelete(void) {
  if (en_pfFormation != nullptr) en_pfFormation->ClearMarkerLinks();
  DeleteVisual();
  CBaseEntity::OnDelete();
}

void CFormationMarkerEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = en_qvOriginalPlacement; }

void CFormationMarkerEntity::DeleteVisual(void) {
  // What other entities hung below the visual stays where it is; the
  // formation's visual is the marker's own and goes with the cube.
  frmDeleteVisual(en_hreDir);
  // The arrow is a child of the cube, so it goes first: deleting the cube's subtree would take it
  // along.
  frmDeleteVisual(en_hre);
}

void CFormationMarkerEntity::CreateVisual(INDEX ctSlots) {
  DeleteVisual();
  // Composed on the right, so the raise of 0.5, half the cube's side, follows the marker's own up
  // axis and not the world's.
  const QuatVect qvCube = en_qvOriginalPlacement *
                          QuatVect(Quaternion::Identity(), Vector3f(0.0f, FORMATION_MARKER_CUBE_RAISE, 0.0f));
  CEditorPrimitiveRenderable *peprCube =
    frmNewVisualBox(this, nullptr, qvCube, PRT_BOX,
                    Vector3f(FORMATION_MARKER_CUBE_SIZE, FORMATION_MARKER_CUBE_SIZE, FORMATION_MARKER_CUBE_SIZE),
                    FORMATION_MARKER_COLOR);
  en_hre = peprCube;
  // The cone points up; pitched over, it points along the facing (-z).
  CEditorPrimitiveRenderable *peprArrow = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  peprArrow->as_penOwner = this;
  peprArrow->SetShape(FORMATION_MARKER_ARROW_KIND, Vector3f(1.0f, 1.2f, 1.0f));
  peprArrow->SetColor(FORMATION_MARKER_COLOR);
  peprArrow->SetParent(peprCube);
  // Relative to the cube: the offset of 1.1 is half the cube's side (0.5) plus half the cone's y
  // size of 1.2 (0.6), towards -z. The pitch is -90 degrees in radians.
  peprArrow->SetRelativePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, FORMATION_MARKER_ARROW_PITCH, 0.0f)),
                                           Vector3f(0.0f, 0.0f, FORMATION_MARKER_ARROW_OFFSET_Z)));
  peprArrow->Activate();
  en_hreDir = peprArrow;
  if (en_pfFormation != nullptr) en_pfFormation->ShowFormation(peprCube, this, 0.0f, ctSlots);
}

namespace {
constexpr SDeclMember _admFormationMarkerProperties[] = {
  MD_MEMBER(CFormationMarkerProperties, ep_pfFormation, mdByIndex(1)).Display("Formation").Flags(MDF_OWNS),
};
// The visual handles are neither saved nor copied, so a visual exists only once CreateVisual has
// run for this entity.
constexpr SDeclMember _admFormationMarkerEntity[] = {
  MD_MEMBER(CFormationMarkerEntity, en_hre, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CFormationMarkerEntity, en_hreDir, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CFormationMarkerEntity, en_pfFormation, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CFormationMarkerEntity, en_qvOriginalPlacement, "QuatVect"),
};
// The numbers 0 and 1 here are what mdByIndex refers to in the member tables above; renumber both
// together.
constexpr SDeclRecord _adrFormationMarkerEntity[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdPointerType(1, "CFormation*", "CFormation"),
  mdStruct<CFormationMarkerProperties>("CFormationMarkerProperties").Base("CBaseProperties")
    .Display("Formation marker").Members(_admFormationMarkerProperties),
  mdStruct<CFormationMarkerEntity>("CFormationMarkerEntity").Base("CBaseEntity").Display("Formation marker")
    .Members(_admFormationMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity",
                 _adrFormationMarkerEntity);
