#pragma once
// The handler that evaluates the animation events of a puppet's model for
// the puppet (its saeh_henEntity). Events of the puppet kinds act only
// under this handler; sound events play on the puppet's own sources, a
// puppet sound event on the source it names.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"

class CPuppetAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
  // The puppet's StartSoundEvent with the event's source: the one a puppet
  // sound event names, any available one for a plain sound event. FALSE
  // without a puppet.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
  void TerminateSoundEvent(ULONG ulEventSerial) override;
};
