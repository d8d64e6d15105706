#pragma once
// Function-call events: the entity whose animation passes the event has its
// function "OnAnimEvent" + the event's function name called with the event
// (CJorrAnimEventHandler::CallEventFunction), so content reaches only its
// handler functions.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CJorrFunctionCallAnimEvent : public CAnimEvent {
public:
  IDENT sfcae_idFunction;  // "DeathAir" calls OnAnimEventDeathAir

  CDataType *mdGetDataType(void) const override;
  // Calls the function through the handler; never active: FALSE.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim) override;
  // The function name followed by " (Generic function)".
  CString mdGetName(void);
};
