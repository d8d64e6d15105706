#pragma once
// Sound events: the entity whose animation passes the event plays a term of
// its model's sound scheme, each kind of entity its own way (through its
// handler). A looping sound stays active until the event is terminated.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

// Which of a puppet's sound sources plays a puppet sound event.
enum PuppetSoundSourceType : INDEX {
  PSST_MOUTH = 0,
  PSST_MOVE = 1,
  PSST_AVAILABLE = 2,
};

class CJorrSoundAnimEvent : public CAnimEvent {
public:
  IDENT ssae_idSound;  // the sound scheme's term

  CDataType *mdGetDataType(void) const override;
  // The handler's StartSoundEvent: TRUE when the sound loops.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim) override;
  // The handler's TerminateSoundEvent with the serial.
  void Terminate(CAnimEventHandler *paeh, ULONG ulSerial) override;
  // The term followed by " (Sound)".
  CString mdGetName(void);
};

// The same, with the puppet's source to play on; the puppet's handler reads it.
class CPuppetSoundAnimEvent : public CJorrSoundAnimEvent {
public:
  PuppetSoundSourceType psae_psstSoundSourceType = PSST_MOUTH;

  CDataType *mdGetDataType(void) const override;
};
