#pragma once
// Effect events: the entity whose animation passes the event spawns a term
// of its model's particle scheme at an attachment, each kind of entity its
// own way (through its handler).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CJorrEffectAnimEvent : public CAnimEvent {
public:
  IDENT seae_idEffect;               // the particle scheme's term
  IDENT seae_idLocationAttachment;   // where it is spawned
  BOOL seae_bAttachedToParent = FALSE;

  CDataType *mdGetDataType(void) const override;
  // The handler's StartEffectEvent: TRUE when the effect stays active.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim) override;
  // The handler's TerminateEffectEvent with the serial.
  void Terminate(CAnimEventHandler *paeh, ULONG ulSerial) override;
  // The term followed by " (Effect)".
  CString mdGetName(void);
};
