#pragma once
// The static model's animation event handler: it hands the sound, effect
// and shake events of its static model's animations to the entity, which
// plays them on the ring of sound sources and the model renderable of its
// event state (CStaticModelAnimEventsData), and tells it when the sounds
// and effects that must end with their animation are over.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"

class CStaticModelAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
  // A null event logs which kind a static model takes and answers FALSE, as
  // does an entity that is gone or no static model; otherwise the entity's
  // answer: whether the sound or effect was kept to end with its event.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
  void TerminateSoundEvent(ULONG ulEventSerial) override;
  BOOL StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) override;
  void TerminateEffectEvent(ULONG ulEventSerial) override;
  BOOL StartShakeEvent(CJorrShakeEffectAnimEvent *pjseae) override;
};
