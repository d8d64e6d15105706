/*
 * Turns a tactic's properties into an entity that holds settings and shows a two-part visual.
 * OnCreate copies the limits, clones the mover and builds the visual; OnUpdateProperties then
 * resolves the links, going from the linked properties to the entities made from them. The box is
 * also where GetPlacement reads the tactic's position, so the placement lasts only as long as the
 * visual. Mover and visual are owned here and are released in OnDelete, with the destructor
 * covering the mover as well.
 */
#include "Game/AI/GenericBehaviors/Tactics/TacticEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTacticProperties::mdGetDataType(void) const { return mdTypeOf<CTacticProperties>(); }
CDataType *CTacticEntity::mdGetDataType(void) const { return mdTypeOf<CTacticEntity>(); }

CTacticProperties::~CTacticProperties() { aiDeleteMover(ep_hmcCharacterMover); }
// OnDelete clears the pointer after deleting the mover, so a destructor that runs later does not
// delete the same mover twice.
CTacticEntity::~CTacticEntity() { aiDeleteMover(en_hmcCharacterMover); }

// Properties of another type still give a visual in the default colour, but leave the limits at
// their defaults and the mover null. Null properties give no visual at all, so GetPlacement then
// answers with the identity.
void CTacticEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CTacticProperties *ptp = dynamic_cast<CTacticProperties *>(pep);
  if (ptp != nullptr) {
    en_fAutoOffTime = ptp->ep_fAutoOffTime;
    en_fAutoOffDistance = ptp->ep_fAutoOffDistance;
    en_bStopTacticWhenHasFoe = ptp->ep_bStopTacticWhenHasFoe;
  }
  if (pep != nullptr) CreateVisual(pep->GetAbsolutePlacement(), ptp != nullptr ? ptp->ep_colColor : TACTIC_DEFAULT_COLOR);
  // The brain sets its limits on this copy: the template stays as placed.
  aiDeleteMover(en_hmcCharacterMover);
  // A clone is needed because the properties and the entity each delete their own mover; a shared
  // pointer would be deleted twice.
  en_hmcCharacterMover = ptp != nullptr ? aiCloneMover(ptp->ep_hmcCharacterMover) : nullptr;
}

// Both links are written anew on each call, so a link emptied in the properties is emptied here
// too. A linked tactic whose properties have no entity at this moment gives a null link until the
// next call. Properties of another type leave the links as they were.
void CTacticEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CTacticProperties *ptp = dynamic_cast<CTacticProperties *>(pep);
  if (ptp == nullptr) return;
  CTacticProperties *ptpNext = ptp->ep_hepNextTactic.Get();
  en_henNextTactic = ptpNext != nullptr ? dynamic_cast<CTacticEntity *>(ptpNext->GetEntity()) : nullptr;
  CPathMarkerProperties *ppmp = ptp->ep_hepTacticMarker.Get();
  en_henTacticMarker = ppmp != nullptr ? dynamic_cast<CPathMarkerEntity *>(ppmp->GetEntity()) : nullptr;
}

void CTacticEntity::OnDelete(void) {
  aiDeleteMover(en_hmcCharacterMover);
  en_hmcCharacterMover = nullptr;
  DeleteVisual();
  SBaseEntity::OnDelete();
}

// The answer is the placement of the box itself, which CreateVisual raises by TACTIC_BOX_RAISE: an
// untilted tactic created at height 0 reports height 1.
void CTacticEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pepr = en_hre.Get();
  if (pepr == nullptr) {
    conInfo("Tactic entity returns invalid placement\n");
    qvPlacement = QuatVect::Identity();
    return;
  }
  qvPlacement = pepr->GetAbsolutePlacement();
}

// Foreign children are detached from both parts before anything is deleted, because deleting the
// box's subtree takes the bar and whatever hangs below it along. Each handle is looked up again at
// each step, so the function also works with one part or both already gone.
void CTacticEntity::DeleteVisual(void) {
  // What other entities hung below the visual stays where it is.
  if (CEditorPrimitiveRenderable *pepr = en_hreChild.Get()) pepr->DetachForeignChildren();
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) {
    pepr->DetachForeignChildren();
    pepr->DeleteSubtree();
  }
  // A bar that was taken off the box goes on its own.
  if (CEditorPrimitiveRenderable *pepr = en_hreChild.Get()) pepr->DeleteSubtree();
  en_hre = nullptr;
  en_hreChild = nullptr;
}

void CTacticEntity::CreateVisual(const QuatVect &qvPlacement, COLOR col) {
  // Clears any earlier visual first, since the handles are overwritten below and the old parts
  // would otherwise stay behind with nothing pointing to them.
  DeleteVisual();
  CEditorPrimitiveRenderable *peprBox = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  peprBox->as_penOwner = this;
  peprBox->SetShape(PRT_BOX, Vector3f(TACTIC_BOX_SIZE_X, TACTIC_BOX_SIZE_Y, TACTIC_BOX_SIZE_Z));
  peprBox->SetColor(col);
  // Raised along the placement's own up axis, so a tilted tactic stands on it.
  peprBox->SetAbsolutePlacement(qvPlacement * QuatVect(Quaternion::Identity(), Vector3f(0.0f, TACTIC_BOX_RAISE, 0.0f)));
  peprBox->Activate();
  en_hre = Handle<CEditorPrimitiveRenderable>(peprBox);

  CEditorPrimitiveRenderable *peprBar = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  peprBar->as_penOwner = this;
  peprBar->SetShape(PRT_BOX, Vector3f(TACTIC_BAR_SIZE_X, TACTIC_BAR_SIZE_Y, TACTIC_BAR_SIZE_Z));
  peprBar->SetColor(col);
  peprBar->SetParent(peprBox);
  // The offset is relative to the box's centre. The box is 2 high, so its top is at 1; the bar is
  // 0.5 high and centred at 1.25, so it spans 1 to 1.5 and rests on the top.
  peprBar->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, TACTIC_BAR_OFFSET_Y, 0.0f)));
  peprBar->Activate();
  en_hreChild = Handle<CEditorPrimitiveRenderable>(peprBar);
}

namespace {
constexpr SDeclMember _admTacticPropertiesMembers[] = {
  MD_MEMBER(CTacticProperties, ep_hmcCharacterMover, mdByIndex(1)).Display("Character mover").Flags(MDF_OWNS),
  MD_MEMBER(CTacticProperties, ep_hepNextTactic, mdByIndex(4)).Display("Next tactic"),
  MD_MEMBER(CTacticProperties, ep_hepTacticMarker, mdByIndex(5)).Display("Tactic marker"),
  MD_MEMBER(CTacticProperties, ep_fAutoOffTime, "FLOAT").Display("Auto off time"),
  MD_MEMBER(CTacticProperties, ep_fAutoOffDistance, "FLOAT").Display("Auto off distance"),
  MD_MEMBER(CTacticProperties, ep_bStopTacticWhenHasFoe, "BOOL").Display("Stop tactic when has foe"),
  MD_MEMBER(CTacticProperties, ep_colColor, "COLOR").Display("Color"),
};
// The visual's handles are owned but neither saved nor copied, while the mover is owned without
// that exemption.
constexpr SDeclMember _admTacticEntityMembers[] = {
  MD_MEMBER(CTacticEntity, en_hre, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CTacticEntity, en_hreChild, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CTacticEntity, en_hmcCharacterMover, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CTacticEntity, en_fAutoOffTime, "FLOAT"),
  MD_MEMBER(CTacticEntity, en_fAutoOffDistance, "FLOAT"),
  MD_MEMBER(CTacticEntity, en_bStopTacticWhenHasFoe, "BOOL"),
  MD_MEMBER(CTacticEntity, en_henNextTactic, mdByIndex(3)),
  MD_MEMBER(CTacticEntity, en_henTacticMarker, mdByIndex(2)),
};
constexpr SDeclRecord _adrTacticEntity[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdPointerType(1, "SMoveCharacter*", "SMoveCharacter"),
  mdHandleType(2, "Handle<CPathMarkerEntity>", "CPathMarkerEntity"),
  mdHandleType(3, "Handle<CTacticEntity>", "CTacticEntity"),
  mdHandleType(4, "Handle<CTacticProperties>", "CTacticProperties"),
  mdHandleType(5, "Handle<CPathMarkerProperties>", "CPathMarkerProperties"),
  mdStruct<CTacticProperties>("CTacticProperties").Base("SBaseProperties").FormerName("STacticProperties")
    .Display("Tactic").Members(_admTacticPropertiesMembers),
  mdStruct<CTacticEntity>("CTacticEntity").Base("SBaseEntity").FormerName("STacticEntity")
    .Display("Tactic").Members(_admTacticEntityMembers),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/TacticEntity", _adrTacticEntity);
