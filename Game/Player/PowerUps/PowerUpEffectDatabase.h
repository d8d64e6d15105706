#pragma once
// How each power-up shows on the player: a material mixed into the
// player's materials, a particle effect on its model, and whether the
// player still casts a dynamic shadow. The game loads the database once.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Game/Weapons/AmmoTypes.h"

#define PUED_DATABASE_FILE "VEDOContent/BrovikVimo/Databases/PowerUpEffects.rsc"

class CPowerUpEffect {
public:
  PowerUpIndex pue_puiPowerUp = PUI_NONE;
  CMaterialComponent *pue_pmcMaterial = nullptr;  // owned; null for none
  Ptr<CEffect> pue_pefEffect;
  BOOL pue_bDynamicShadow = TRUE;

  CPowerUpEffect() = default;
  // Copies own their own material.
  CPowerUpEffect(const CPowerUpEffect &other) { *this = other; }
  CPowerUpEffect &operator=(const CPowerUpEffect &other);
  ~CPowerUpEffect();
  // A material of its own for the record (a copy of the given one).
  void SetMaterial(const CMaterialComponent &mc);
};

class CPowerUpEffectDatabase : public CResource {
public:
  CStaticStackArray<CPowerUpEffect> pued_cpueEffects;

  CDataType *mdGetDataType(void) const override;
  // The first record of the power-up; null without one and for an index
  // outside the power-ups (records of other indices are never used).
  const CPowerUpEffect *FindEffect(INDEX iPowerUp) const;
};

// The database the power-up manager uses; null when the content has none.
// The service "PowerUpManager" (Game/Project/Databases/) loads it.
CPowerUpEffectDatabase *gamGetPowerUpEffectDatabase(void);
// Installs another database (null for none); the previous one is let go.
void gamSetPowerUpEffectDatabase(CPowerUpEffectDatabase *pued);
