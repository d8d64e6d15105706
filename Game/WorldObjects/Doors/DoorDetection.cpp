// The door's detection box, its lock and what it tells the player.

#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Network/NetworkState.h"

void CDoorEntity::OnTouch(const SContactNotification &cn) {
  SBaseEntity::OnTouch(cn);
  // The server decides; a client follows its state.
  if (netIsClient()) return;
  if (en_bLocked || en_phuDetectionArea == nullptr || cn.cn_phuThis != en_phuDetectionArea) return;
  if (en_dsState == DS_OPEN) {
    // Someone still in the box keeps the door open.
    ScheduleThink(en_fClosingDelayTime, &mdMethodThunk<&CDoorEntity::AutoClose>);
  } else {
    OpenDoor();
  }
}

// ---- usage

ULONG CDoorEntity::GetManipulationFlags(void) const {
  return (en_dfFlags & DF_USAGE_ENABLED ? OMF_CAN_BE_USED : 0UL) |
         (en_dfFlags & DF_ANALYZING_ENABLED ? OMF_CAN_BE_ANALYZED : 0UL) | OMF_SHOW_MESSAGE;
}

// The player's view ray finds analysable things by these flags as well.
ULONG CDoorEntity::GetUsageFlags(void) const { return GetManipulationFlags(); }

void CDoorEntity::GetUsageMessage(CString &strMessage) const {
  if (en_dfFlags & DF_USAGE_ENABLED) {
    SBaseEntity::GetUsageMessage(strMessage);
  } else if (en_dsState == DS_CLOSED && (en_bLocked || en_phuDetectionArea == nullptr)) {
    strMessage = strTranslate("RORUObjectActionMessage.TheDoorIsLocked=The door is locked");
  } else {
    strMessage = CString();
  }
}

void CDoorEntity::EnableUsage(void) { en_dfFlags |= DF_USAGE_ENABLED; }
void CDoorEntity::DisableUsage(void) { en_dfFlags &= ~DF_USAGE_ENABLED; }
void CDoorEntity::EnableAnalyzing(void) { en_dfFlags |= DF_ANALYZING_ENABLED; }
void CDoorEntity::DisableAnalyzing(void) { en_dfFlags &= ~DF_ANALYZING_ENABLED; }

// ---- script commands

// Locked open: touches no longer reschedule the close, and no close comes.
void CDoorEntity::Open(void) {
  en_bLocked = TRUE;
  OpenDoor();
}

void CDoorEntity::AssureOpened(void) { Open(); }

void CDoorEntity::Lock(void) {
  en_bLocked = TRUE;
  CloseDoor();
}

void CDoorEntity::AssureLocked(void) { Lock(); }

void CDoorEntity::Unlock(void) {
  en_bLocked = FALSE;
  if (en_dsState == DS_OPEN) ScheduleThink(en_fClosingDelayTime, &mdMethodThunk<&CDoorEntity::AutoClose>);
}
