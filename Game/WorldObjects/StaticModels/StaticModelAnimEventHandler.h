#pragma once
// The static model's animation event handler: it plays only sound events,
// and hands them to its static model entity, which plays them on the ring
// of sound sources of its event data (CStaticModelAnimEventsData). Other
// events act as under the entities' common handler.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"

class CStaticModelAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
  // A null event logs that a static model plays only sound events; the
  // entity's answer otherwise (FALSE when the entity is gone or is not a
  // static model).
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
  // The entity stops the looping sound of that serial.
  void TerminateSoundEvent(ULONG ulEventSerial) override;
};
