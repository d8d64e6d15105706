// The first-episode door controller's triggering: what a toucher does by
// the controller's state, once per entry or on every touch, and the events
// that switch it on and off or let it open.
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Game/LevelLogic/Logic/TouchTracking.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <typeinfo>

namespace {
BOOL IsExactlyPlayer(CEntity *pen) { return pen != nullptr && typeid(*pen) == typeid(CPlayerPuppetEntity); }
}  // namespace

BOOL CVQ1DoorControllerEntity::IsValidActivator(CEntity *pen) const {
  if (pen == nullptr) return FALSE;
  if (en_bPlayersOnly && !IsExactlyPlayer(pen)) return FALSE;
  if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(pen)) return penPuppet->IsAlive();
  return TRUE;
}

void CVQ1DoorControllerEntity::TriggerTargets(void) {
  // A target may delete the controller, or the other target.
  const Handle<CEntity> henSelf(this);
  const Handle<SBaseEntity> henTarget2 = en_henTarget2;
  const Handle<SBaseEntity> henCaused = en_henCaused;
  SendEntityEvent(this, en_henTarget1.Get(), EET_TRIGGER, henCaused);
  if (henSelf.Get() == nullptr) return;
  SendEntityEvent(this, henTarget2.Get(), EET_TRIGGER, henCaused);
}

void CVQ1DoorControllerEntity::ProcessToucher(CEntity *pen) {
  if (pen == nullptr) return;
  SBaseEntity *penCauser = dynamic_cast<SBaseEntity *>(pen);
  switch (en_dcisInternalState) {
    case DCIS_AUTO:
      if (!IsValidActivator(pen)) return;
      en_henCaused = penCauser;
      TriggerTargets();
      return;
    case DCIS_TRIGGERED:
    case DCIS_TRIGGERED_AUTO:
      if (IsValidActivator(pen)) SendEntityEvent(this, en_henLockedTarget.Get(), EET_TRIGGER, penCauser);
      return;
    case DCIS_LOCKED:
      // Only the player carries keys, whatever "Players only" says.
      if (IsExactlyPlayer(pen)) SendEntityEvent(this, en_henLockedTarget.Get(), EET_TRIGGER, penCauser);
      return;
    default: return;
  }
}

void CVQ1DoorControllerEntity::OnTouch(const SContactNotification &cn) {
  if (netIsClient()) return;
  CEntity *penOther = cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr;
  if (penOther == nullptr || penOther == this) return;
  if (!en_bTrackTouchingEntities) {
    ProcessToucher(penOther);
    return;
  }
  CStaticStackArray<Handle<CEntity>> &aActive = en_aeaTouchedEntities[en_iActiveTouchedEntitiesArray & 1];
  tchNoteToucher(aActive, Handle<CEntity>(penOther));
  if (!en_bOnStepEnabled) {
    StartStepping(0);
    en_bOnStepEnabled = TRUE;
  }
}

void CVQ1DoorControllerEntity::OnStep(void) {
  const INDEX iActive = en_iActiveTouchedEntitiesArray & 1;
  CStaticStackArray<Handle<CEntity>> &aActive = en_aeaTouchedEntities[iActive];
  CStaticStackArray<Handle<CEntity>> &aPrevious = en_aeaTouchedEntities[1 - iActive];
  // A target may delete the controller: each processing is the last thing
  // done with it until the handle says it is still there.
  const Handle<CEntity> henSelf(this);
  for (INDEX i = 0; i < aActive.Count(); i++) {
    const Handle<CEntity> hen = aActive[i];
    // Inside since the last step: nothing new.
    if (tchTakeFromPrevious(aPrevious, hen, FALSE)) continue;
    if (CEntity *pen = hen.Get()) {
      ProcessToucher(pen);
      if (henSelf.Get() == nullptr) return;
    }
  }
  tchDropVanished(aActive);
  if (aActive.Count() == 0 && en_bOnStepEnabled) {
    StopStepping();
    en_bOnStepEnabled = FALSE;
  }
  aPrevious.Clear();
  en_iActiveTouchedEntitiesArray = 1 - iActive;
}

INDEX CVQ1DoorControllerEntity::HandleEvent(const CEntityEvent &ee) {
  switch (en_dcisInternalState) {
    case DCIS_AUTO:
      if (ee.ee_iEventID == EEID_DEACTIVATE && en_bActive) {
        en_bActive = FALSE;
        UpdateDetector();
      } else if (ee.ee_iEventID == EEID_ACTIVATE && !en_bActive) {
        en_bActive = TRUE;
        UpdateDetector();
      }
      break;
    case DCIS_TRIGGERED:
      if (ee.ee_iEventID == EEID_TRIGGER) {
        const CCausedEntityEvent *pee = dynamic_cast<const CCausedEntityEvent *>(&ee);
        en_henCaused = pee != nullptr ? pee->ee_henCaused : Handle<SBaseEntity>();
        // Inert before the targets hear it: they may trigger it again.
        en_dcisInternalState = DCIS_DUMMY;
        UpdateDetector();
        TriggerTargets();
      }
      break;
    case DCIS_TRIGGERED_AUTO:
      if (ee.ee_iEventID == EEID_TRIGGER) {
        en_dcisInternalState = DCIS_AUTO;
        UpdateDetector();
      }
      break;
    default: break;
  }
  return 0;
}
