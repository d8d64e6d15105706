#pragma once
// The puppet that an event of a puppet kind acts on. Under a handler that
// is not a puppet's (or none) the event logs its own message and does
// nothing; under a puppet's handler it acts on the handler's entity when
// that is of the class the kind needs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"

inline BOOL paeIsPuppetHandler(CAnimEventHandler *paeh) {
  return aeHandlerOfType<CPuppetAnimEventHandler>(paeh) != nullptr;
}

// Null after logging strWrongHandler when the handler is not a puppet's;
// null without a message when its entity is gone or not a T.
template<class T> T *paeGetPuppet(CAnimEventHandler *paeh, const char *strWrongHandler) {
  if (!paeIsPuppetHandler(paeh)) {
    conInfo(strWrongHandler);
    return nullptr;
  }
  return aeGetHandlerEntity<T>(paeh);
}
