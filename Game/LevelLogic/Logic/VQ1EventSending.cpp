#include "Game/LevelLogic/Logic/VQ1EventSending.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Log.h"

void SendVQ1EventToTargetByName(SBaseEntity *penTarget, const CString &strName, SBaseEntity *penCause) {
  EventEType eet;
  if (!eeFindEventType(strName.ConstData(), eet)) {
    conWarning("SendVQ1EventToTarget(): Unknown event \"%1\".\n", strName);
    return;
  }
  SendEntityEvent(nullptr, penTarget, eet, penCause);
}

void SendVQ1EventToTarget(const Handle<SBaseEntity> &henTarget, const CString &strName,
                          const Handle<SBaseEntity> &henCause) {
  SendVQ1EventToTargetByName(henTarget.Get(), strName, henCause.Get());
}

namespace {
constexpr SDeclArgument _adaSendVQ1Event[] = {
  {mdByIndex(0), "penTarget"},
  {"CString", "strEventName"},
  {mdByIndex(0), "penCause"},
};
constexpr SDeclRecord _adrVQ1EventSending[] = {
  mdHandleType(0, "Handle<SBaseEntity>", "SBaseEntity"),
  MD_WORLD_FUNCTION(1, SendVQ1EventToTarget, "void", _adaSendVQ1Event),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1EventSending", _adrVQ1EventSending);
