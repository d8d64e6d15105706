#pragma once
// The game's data of one destruction of a model: how much damage the model
// takes and what its destruction does around it.

#include "Engine/Base/Types.h"
#include "Engine/Model/Resources/Configurations/DestructionData.h"
#include "Game/Puppet/Damage/DamageTypes.h"

enum ModelBodyType : INDEX {
  MBT_FLESH = 0,
  MBT_ROCK = 1,
  MBT_BONES = 2,
  MBT_WOOD = 3,
  MBT_METAL = 4,
  MBT_ICE = 5,
  MBT_HARD_WOOD = 6,
};

class CModelDestructionCustomData : public CDestructionData {
public:
  SLONG mdcd_slHealth = -1;
  ModelBodyType mdcd_mbtBodyType = MBT_ROCK;
  SLONG mdcd_slRangeDamage = -1;
  FLOAT mdcd_fForceImpulse = 2000.0f;
  FLOAT mdcd_fForceImpulseUpRatio = 0.5f;
  FLOAT mdcd_fDamageHotSpot = 4.0f;
  FLOAT mdcd_fDamageFalloff = 16.0f;
  EDamageType mdcd_dtDamageType = DMT_EXPLOSION;
  // Set once an unknown body type was reported, so that a model says it once.
  BOOL mdcd_bBodyTypeReported = FALSE;

  CDataType *mdGetDataType(void) const override;
};
