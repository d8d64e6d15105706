#pragma once
// The handler that evaluates the animation events of a puppet's model for
// the puppet (its saeh_henEntity). Events of the puppet kinds act only
// under this handler; sound, effect and shake events and their ends go to
// the puppet's animation-event operations.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"

class CPuppetAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
  // A "Puppet sound event" goes to the puppet; any other sound event is
  // reported and answers FALSE, as does a missing event or puppet.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
  void TerminateSoundEvent(ULONG ulEventSerial) override;
  BOOL StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) override;
  void TerminateEffectEvent(ULONG ulEventSerial) override;
  BOOL StartShakeEvent(CJorrShakeEffectAnimEvent *pjseae) override;
};
