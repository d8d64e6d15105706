/*
 * Hands a stored message to a player on each trigger while the holder is active. OnCreate copies
 * the settings from the placed record and builds the marker, and OnUpdateProperties resolves the
 * link to the next holder. The marker answers for placement and bounds, while en_qvPlaced keeps a
 * second copy from which OnWorldStarted can rebuild it.
 */
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/World/Events/EntityEvents.h"

// After OnDelete the handle is already null and this does nothing; it matters for an entity
// destroyed without OnDelete.
CVQ1MessageHolderEntity::~CVQ1MessageHolderEntity() { lgcDeleteMarker(en_pre); }

void CVQ1MessageHolderEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // A null or foreign record gives a null cast, and the members keep their initial values: active,
  // distance 2.
  if (CVQ1MessageHolderProperties *pmhp = dynamic_cast<CVQ1MessageHolderProperties *>(pep)) {
    en_pomdMessage = pmhp->ep_pomdMessage;
    en_bActive = pmhp->ep_bActive;
    en_fDistance = pmhp->ep_fDistance;
  }
  lgcDeleteMarker(en_pre);
  en_qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  en_pre = lgcNewGreyBoxMarker(this, en_qvPlaced);
}

void CVQ1MessageHolderEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  if (en_pre.Get() == nullptr) en_pre = lgcNewGreyBoxMarker(this, en_qvPlaced);
}

void CVQ1MessageHolderEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1MessageHolderProperties *pmhp = dynamic_cast<CVQ1MessageHolderProperties *>(pep);
  if (pmhp == nullptr) return;
  CVQ1MessageHolderProperties *pmhpNext = pmhp->ep_hepNext.Get();
  // The record's link names another record, so it is exchanged here for the entity made from that
  // record. Without a next record, or with an entity of another class, the link is cleared.
  en_henNext = pmhpNext != nullptr ? dynamic_cast<CVQ1MessageHolderEntity *>(pmhpNext->GetEntity()) : nullptr;
}

void CVQ1MessageHolderEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1MessageHolderEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Kept even when there is no marker, so that one made later appears at the new place.
  en_qvPlaced = qvPlacement;
  lgcSetMarkerPlacement(en_pre, qvPlacement);
}

void CVQ1MessageHolderEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 message holder entity returns invalid placement\n");
}

void CVQ1MessageHolderEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

INDEX CVQ1MessageHolderEntity::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_iEventID) {
    case EEID_ACTIVATE: en_bActive = TRUE; break;
    case EEID_DEACTIVATE: en_bActive = FALSE; break;
    case EEID_TRIGGER: {
      // An inactive holder drops the trigger; it is not remembered for a later activation.
      if (!en_bActive) break;
      CPlayerPuppetEntity *ppup = GetPlayerOrClosestPlayer(this, static_cast<const ETrigger &>(ee).ee_henCaused.Get());
      if (ppup != nullptr) ppup->ReceiveOrvantaMessage(en_pomdMessage.Get(), 1);
      break;
    }
    default: break;
  }
  return 0;
}
