#pragma once
// The record of an animation event whose start reported it active: it is
// ended once its played animation no longer plays in the newest state of
// the queue that keeps the record (CAnimQueueImp::aq_aaaeActiveEvents).
// The two pointers are not stored: a record read from a saved game finds its
// event again by animation name and index, and is ended through the handler
// that evaluates.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CAnimEvent;
class CAnimEventHandler;

class ActiveAnimEvent {
public:
  ULONG aae_ulEvent = 0;                    // event serial of the firing
  ULONG aae_ulAnimation = 0;                // pai_ulIdent of the played animation
  ULONG aae_ulLastActive = 0;               // evaluation serial it was last seen playing
  CAnimEvent *aae_paeEvent = nullptr;       // not owned; null once lost
  IDENT aae_idAnimation;                    // name of the animation
  INDEX aae_iEventIndex = 0;                // position in its holder
  CAnimEventHandler *aae_paehHandler = nullptr;  // that started it; not owned
};
