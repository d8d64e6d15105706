#pragma once
// Macro events: the entity whose animation passes the event posts the named
// script event, for the scripts and macros that wait for it on the entity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CJorrMacroEvent : public CAnimEvent {
public:
  IDENT sme_idEvent;

  CDataType *mdGetDataType(void) const override;
  // "Throw macro event: " and the event's name in double quotes.
  CString GetDescription(void) override;
  // Posts the event from the handler's entity when a script handles it
  // there; nothing without an entity, a name or a script interface. Never
  // active: FALSE.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim) override;
  // The description.
  CString mdGetName(void) { return GetDescription(); }
};
