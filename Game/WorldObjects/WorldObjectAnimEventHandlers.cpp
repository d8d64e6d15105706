/*
 * Passes the sound events of a door's animations on to the door entity behind the handler, which
 * does the actual work, and declares the handler class to the reflection.
 */
#include "Game/WorldObjects/WorldObjectAnimEventHandlers.h"
#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CDoorAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CDoorAnimEventHandler>(); }

BOOL CDoorAnimEventHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  CDoorEntity *pen = aeGetHandlerEntity<CDoorEntity>(this);
  return pen != nullptr && pjsae != nullptr ? pen->PlaySoundEvent(pjsae, ulEventSerial) : FALSE;
}

// The serial is the one given to StartSoundEvent, by which the door can tell which sound to end.
// Without a door nothing happens.
void CDoorAnimEventHandler::TerminateSoundEvent(ULONG ulEventSerial) {
  if (CDoorEntity *pen = aeGetHandlerEntity<CDoorEntity>(this)) pen->TerminateSoundEvent(ulEventSerial);
}

namespace {
constexpr SDeclRecord _adrWorldObjectAnimEventHandlers[] = {
  mdStruct<CDoorAnimEventHandler>("CDoorAnimEventHandler").Base("CJorrAnimEventHandler"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/AnimEventHandlers", _adrWorldObjectAnimEventHandlers);
