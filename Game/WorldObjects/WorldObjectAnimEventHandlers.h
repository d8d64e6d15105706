#pragma once
// The animation event handlers of world objects: a static model's, which
// hands its events to the static model (StaticModelAnimEventHandler.h), and
// a door's, which plays the door's event sounds and keeps the records of
// those that wait for their terminating event; the door's effects and
// shakes are the entities' common ones.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Game/WorldObjects/StaticModels/StaticModelAnimEventHandler.h"

class CDoorAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
  // The door's answer: whether the sound waits for its terminating event.
  // FALSE without an event or a live door.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
  void TerminateSoundEvent(ULONG ulEventSerial) override;
};
