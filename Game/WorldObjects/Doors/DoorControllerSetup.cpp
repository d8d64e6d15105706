// The first-episode door controller's set-up: the copies of its settings,
// its box and detector, its links and its corner placement.
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

namespace {
// Builds the controller from its placed record and keeps box, detector and placement in step.
// OnCreate copies the settings, makes and places the box, and derives the internal state, from
// which UpdateDetector adds or drops the hull; the triggering code calls UpdateDetector again when
// it changes that state or en_bActive. OnUpdateProperties resolves the links to other entities.
// Callers set and get a corner while en_pre sits at the centre of the box, so the two placement
// methods shift by half a box in opposite directions.
constexpr COLOR dco_colBox = 0x80000000UL;

// How messages name placed properties: "#SceneObject(type::handle, name)".
CString SceneObjectText(CEntityProperties *pep) {
  return CString::PrintF("#SceneObject(%1::%2, %3)", pep->mdGetDataType()->GetNameText(),
                         Handle<CEntityProperties>(pep).GetValue(), pep->ep_strName);
}

// Gives null for an empty link, for a record without an entity and for an entity that is not an
// SBaseEntity.
SBaseEntity *EntityOfLink(const Handle<SBaseProperties> &hep) {
  SBaseProperties *pep = hep.Get();
  return pep != nullptr ? dynamic_cast<SBaseEntity *>(pep->GetEntity()) : nullptr;
}
}  // namespace

Box3f CVQ1DoorControllerProperties::GetEditorBox(void) {
  return Box3f(0.0f, 0.0f, 0.0f, ep_fWidth, ep_fHeight, ep_fWidth);
}

CVQ1DoorControllerEntity::~CVQ1DoorControllerEntity() {
  // Also when it goes without Delete.
  DeleteAspects();
}

// Runs from OnCreate, OnDelete and the destructor, so it must bear being called again; clearing
// en_phu makes UpdateDetector build a new hull afterwards.
void CVQ1DoorControllerEntity::DeleteAspects(void) {
  // The hull hangs below the box; what other entities hung on either stays
  // where it is.
  if (CPrimitiveHull *phu = en_phu.Get()) phu->DeleteSubtree();
  en_phu = nullptr;
  lgcDeleteMarker(en_pre);
}

void CVQ1DoorControllerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  DeleteAspects();
  CVQ1DoorControllerProperties *pdcp = dynamic_cast<CVQ1DoorControllerProperties *>(pep);
  // With no record, or one of another class, the entity keeps its initial values: a box of 1 by 1
  // by 1, automatic, active and for players only.
  if (pdcp != nullptr) {
    en_fWidth = pdcp->ep_fWidth;
    en_fHeight = pdcp->ep_fHeight;
    en_bPlayersOnly = pdcp->ep_bPlayersOnly;
    en_dtType = pdcp->ep_dtType;
    en_strLockedMessage = pdcp->ep_strLockedMessage;
    en_kitKey = pdcp->ep_kitKey;
    en_bTriggerOnAnything = pdcp->ep_bTriggerOnAnything;
    en_bActive = pdcp->ep_bActive;
  }
  const Vector3f vSize(en_fWidth, en_fHeight, en_fWidth);
  en_pre = frmNewVisualBox(this, nullptr, QuatVect::Identity(), PRT_BOX, vSize, dco_colBox);
  // Needs both the sizes and en_pre from above, since it moves the box by half its size.
  SetPlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());

  switch (en_dtType) {
    case DT_TRIGGERED: en_dcisInternalState = DCIS_TRIGGERED; break;
    case DT_TRIGGEREDAUTO: en_dcisInternalState = DCIS_TRIGGERED_AUTO; break;
    case DT_LOCKED: en_dcisInternalState = DCIS_LOCKED; break;
    default: en_dcisInternalState = DCIS_AUTO; break;
  }
  // ProcessToucher lets only the player act on a locked controller. The correction comes before
  // UpdateDetector, so the hull gets the players' category at once.
  if (en_dtType == DT_LOCKED && pdcp != nullptr && !pdcp->ep_bPlayersOnly) {
    conWarning("Door controller %1 is of 'Locked' type but it doesn't have 'Players only' set. Making it 'Players "
               "only'.\n",
               SceneObjectText(pdcp));
    pdcp->ep_bPlayersOnly = TRUE;
    en_bPlayersOnly = TRUE;
  }
  UpdateDetector();
}

void CVQ1DoorControllerEntity::UpdateDetector(void) {
  // en_bActive counts in the automatic state alone. A DT_TRIGGEREDAUTO controller placed inactive
  // has its hull at first, loses it when the trigger makes it automatic, and gets one again on
  // EEID_ACTIVATE.
  if ((en_dcisInternalState == DCIS_AUTO && !en_bActive) || en_dcisInternalState == DCIS_DUMMY) {
    if (CPrimitiveHull *phu = en_phu.Get()) phu->DeleteSubtree();
    en_phu = nullptr;
    return;
  }
  CPrimitiveHull *phu = en_phu.Get();
  if (phu == nullptr) {
    CEditorPrimitiveRenderable *pre = en_pre.Get();
    phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = this;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, en_fWidth, en_fHeight, en_fWidth));
    phu->SetBody(nullptr);
    if (pre != nullptr) phu->SetParent(pre);
    phu->SetRelativePlacement(QuatVect::Identity());
    phu->Activate();
    en_phu = phu;
  }
  // Also done for a hull that already exists; its shape and parent stay as they were made.
  phu->SetCollisionType(CCollisionCategory(en_bPlayersOnly ? "playerdetector" : "detector"));
}

void CVQ1DoorControllerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1DoorControllerProperties *pdcp = dynamic_cast<CVQ1DoorControllerProperties *>(pep);
  if (pdcp == nullptr) return;
  // The targets are set nowhere else in the class, so the linked entities must exist by the time
  // of this call.
  en_henTarget1 = EntityOfLink(pdcp->ep_hepTarget1);
  en_henTarget2 = EntityOfLink(pdcp->ep_hepTarget2);
  en_henLockedTarget = EntityOfLink(pdcp->ep_hepLockedTarget);
  // Deciding by itself means continuous: moving brushes ignore starts while
  // they move.
  en_bTrackTouchingEntities = pdcp->ep_dcttTouchTriggeringType == DCTT_TRIGGER_ONCE;
}

void CVQ1DoorControllerEntity::OnDelete(void) {
  DeleteAspects();
  SBaseEntity::OnDelete();
}

void CVQ1DoorControllerEntity::OnBoot(void) {}

Vector3f CVQ1DoorControllerEntity::GetHalfBox(void) const { return Vector3f(en_fWidth, en_fHeight, en_fWidth) / 2.0f; }

void CVQ1DoorControllerEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Placements come from world files and scripts: a broken one would put
  // the detector nowhere.
  const QuatVect qvCorner = gmSafePlacement(qvPlacement);
  // The half box is rotated first, so the corner stays the pivot. An unrotated 2 by 3 controller
  // placed at (10, 0, 0) gets its box at (11, 1.5, 1).
  lgcSetMarkerPlacement(en_pre, QuatVect(qvCorner.q, qvCorner.v + qvCorner.q.Rotate(GetHalfBox())));
}

void CVQ1DoorControllerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 door controller returns invalid placement\n");
  // Undoes the shift of SetPlacement: (11, 1.5, 1) gives (10, 0, 0) again. Without a box there was
  // no shift to undo.
  if (en_pre.Get() != nullptr) qvPlacement.v = qvPlacement.v - qvPlacement.q.Rotate(GetHalfBox());
}

void CVQ1DoorControllerEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = Box3f(0.0f, 0.0f, 0.0f, en_fWidth, en_fHeight, en_fWidth);
}
