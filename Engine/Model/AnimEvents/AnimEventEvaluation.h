#pragma once
// Evaluating the animation events of an anim queue between two moments:
// the events of the newest state's played animations whose frames were
// passed are started through the handler in holder order, played
// animations in played-list order; active events whose played animation is
// gone are ended first.
//
//   mdlEvaluateAnimEvents(paq, paeh, tmNow, tmLast);
//
// The working data is program-wide: main thread only, one evaluation at a
// time. An event that starts another evaluation from inside its Start or
// Terminate is refused through the code guard.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

class CAnimQueue;
class CAnimEventHandler;

void mdlEvaluateAnimEvents(CAnimQueue *paq, CAnimEventHandler *paeh, const Time &tmNow, const Time &tmLast);
// The serial of the last evaluation of a queue (0 before the first one).
ULONG mdlGetAnimEventEvaluationSerial(void);
// TRUE while an evaluation runs (an event's Start or Terminate is called).
BOOL mdlIsEvaluatingAnimEvents(void);
