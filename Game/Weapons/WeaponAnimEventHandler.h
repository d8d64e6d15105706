#pragma once
// The handler that evaluates a weapon model's animation events for the
// weapon (its saeh_henEntity). Effect events go to the weapon itself,
// which knows its own model and hand; sounds and shakes are the base's.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"

class CWeaponAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
  // The weapon's StartEffectEvent; FALSE without a weapon.
  BOOL StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) override;
  void TerminateEffectEvent(ULONG ulEventSerial) override;
};
