#pragma once
// The handler that evaluates a weapon model's animation events for the
// weapon (its saeh_henEntity), which the weapon creates and owns. Sound and
// effect events go to the weapon itself, which knows its own model, its
// ring of sound sources and its hand; shakes are the base's.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"

class CWeaponAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
  // The weapon's PlaySoundAnimEvent and TerminateSoundAnimEvent; FALSE
  // without a weapon. A null event is reported and ignored.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
  void TerminateSoundEvent(ULONG ulEventSerial) override;
  // The weapon's PlayEffectAnimEvent and TerminateEffectAnimEvent; FALSE
  // without a weapon. A null event is reported and ignored.
  BOOL StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) override;
  void TerminateEffectEvent(ULONG ulEventSerial) override;
};
