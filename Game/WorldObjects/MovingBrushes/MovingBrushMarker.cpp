// The moving brush's markers: their settings, links and editor box.

#include "Game/WorldObjects/MovingBrushes/MovingBrushMarker.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

namespace {

const char *const mbm_strClass = "CVQ1MovingBrushMarkerProperties";

// Links between placed objects are stored as handles to properties, so the entity is reached
// through them. An empty link, or properties that have no entity yet, gives null.
CEntity *MbmEntityOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

}  // namespace

void CVQ1MovingBrushMarkerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *str = mbm_strClass;
  // The fallbacks here match the defaults in the class. For the numbers that is -1, which
  // mbrApplyMarker and the path layout read as "leave the brush's value", so a damaged number
  // drops the override instead of changing the motion.
  aiFixBoolEType(ep_betMoveOnTouch, str, "ep_betMoveOnTouch");
  ep_eetMarkerEvent = (EventEType)gmSafeEnum(ep_eetMarkerEvent, EET_START, EET_TELEPORTMOVINGBRUSH, EET_IGNORE, str,
                                             "ep_eetMarkerEvent");
  ep_eetTouchEvent =
    (EventEType)gmSafeEnum(ep_eetTouchEvent, EET_START, EET_TELEPORTMOVINGBRUSH, EET_IGNORE, str, "ep_eetTouchEvent");
  ep_fSpeed = gmSafeFloat(ep_fSpeed, -1.0f, str, "ep_fSpeed");
  ep_fWaitTime = gmSafeFloat(ep_fWaitTime, -1.0f, str, "ep_fWaitTime");
  ep_fBlockDamage = gmSafeFloat(ep_fBlockDamage, -1.0f, str, "ep_fBlockDamage");
  ep_fBankingRotationTime = gmSafeFloat(ep_fBankingRotationTime, -1.0f, str, "ep_fBankingRotationTime");
}

Box3f CVQ1MovingBrushMarkerProperties::GetEditorBox(void) {
  // The size is a full edge, so the box reaches half of it to each side: 0.5 gives ±0.25.
  const FLOAT f = MBM_BOX_SIZE / 2.0f;
  return Box3f(Vector3f(-f, -f, -f), Vector3f(f, f, f));
}

CVQ1MovingBrushMarkerEntity::~CVQ1MovingBrushMarkerEntity() { lgcDeleteMarker(en_pre); }

// Copies plain values only; the next marker, the event targets and the sounds are resolved in
// OnUpdateProperties. Properties of another class leave the defaults in place, but the box is
// still made.
void CVQ1MovingBrushMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (auto *pmp = dynamic_cast<CVQ1MovingBrushMarkerProperties *>(pep)) {
    en_bInverseRotate = pmp->ep_bInverseRotate;
    en_fSpeed = pmp->ep_fSpeed;
    en_fWaitTime = pmp->ep_fWaitTime;
    en_bStopMoving = pmp->ep_bStopMoving;
    en_betMoveOnTouch = pmp->ep_betMoveOnTouch;
    en_fBlockDamage = pmp->ep_fBlockDamage;
    en_fBankingRotationTime = pmp->ep_fBankingRotationTime;
    en_bBankingClockwise = pmp->ep_bBankingClockwise;
    en_bNoRotation = pmp->ep_bNoRotation;
    en_bBlockVisibility = pmp->ep_bBlockVisibility;
    en_eetMarkerEvent = pmp->ep_eetMarkerEvent;
    en_eetTouchEvent = pmp->ep_eetTouchEvent;
  }
  // A box from an earlier create goes first, or the entity would lose its handle to it and own
  // two.
  lgcDeleteMarker(en_pre);
  // Kept apart from the box because OnBoot needs it to build the box again.
  en_qvSavedPlacement = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  const FLOAT f = MBM_BOX_SIZE;
  en_pre = lgcNewMarker(this, PRT_BOX, Vector3f(f, f, f), MBM_BOX_COLOR, en_qvSavedPlacement);
}

void CVQ1MovingBrushMarkerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (en_pre.Get() != nullptr) return;
  const FLOAT f = MBM_BOX_SIZE;
  en_pre = lgcNewMarker(this, PRT_BOX, Vector3f(f, f, f), MBM_BOX_COLOR, en_qvSavedPlacement);
}

void CVQ1MovingBrushMarkerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  en_qvSavedPlacement = gmSafePlacement(en_qvSavedPlacement);
}

void CVQ1MovingBrushMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  auto *pmp = dynamic_cast<CVQ1MovingBrushMarkerProperties *>(pep);
  if (pmp == nullptr) return;
  // A target that is refused, missing or not a marker becomes null, which ends the chain for
  // mbrWalkCursor.
  en_penTarget = dynamic_cast<CVQ1MovingBrushMarkerEntity *>(CheckLinkSpawnFlags(pmp->ep_hepTarget.Get()));
  // Event targets must be SBaseEntity and turn null otherwise, while the sound links accept any
  // CEntity. With a null touch target mbrApplyMarker keeps the touch event of the markers before.
  en_henMarkerEvent = dynamic_cast<SBaseEntity *>(MbmEntityOf(pmp->ep_hepMarkerEvent));
  en_henTouchEvent = dynamic_cast<SBaseEntity *>(MbmEntityOf(pmp->ep_hepTouchEvent));
  en_henSoundStart = MbmEntityOf(pmp->ep_hepSoundStart);
  en_henSoundStop = MbmEntityOf(pmp->ep_hepSoundStop);
  en_henSoundFollow = MbmEntityOf(pmp->ep_hepSoundFollow);
}

void CVQ1MovingBrushMarkerEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1MovingBrushMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  // The saved copy and the live box change together, so a box rebuilt in OnBoot stands where the
  // marker was last put.
  en_qvSavedPlacement = gmSafePlacement(qvPlacement);
  lgcSetMarkerPlacement(en_pre, en_qvSavedPlacement);
}

void CVQ1MovingBrushMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pre = en_pre.Get();
  qvPlacement = pre != nullptr ? pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CVQ1MovingBrushMarkerEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }
