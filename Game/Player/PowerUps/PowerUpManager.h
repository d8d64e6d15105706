#pragma once
// Shows the active power-ups on a player: their materials mixed into the
// player's materials, their particle effects on its model, and the
// player's dynamic shadow only while every shown power-up allows one.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Weapons/AmmoTypes.h"

class CEffectRenderable;
class CMaterialMixer;
class CPlayerPuppetEntity;

class CActivePowerUpEffect {
public:
  PowerUpIndex apue_puePowerUp = PUI_NONE;
  Handle<CEffectRenderable> apue_hreEffect;
};

class CPowerUpManager {
public:
  // Bit n: power-up n was active at the last update.
  ULONG pur_ulApplied = 0;
  Handle<CPlayerPuppetEntity> pur_henTarget;
  CStaticStackArray<CActivePowerUpEffect> pur_aapeuEffects;

  // The player sets itself as the target once it is a world entity: a
  // handle needs the entity's place in the world.
  CPowerUpManager() = default;
  // The effects still shown are deleted.
  ~CPowerUpManager();
  CPowerUpManager(const CPowerUpManager &) = delete;
  CPowerUpManager &operator=(const CPowerUpManager &) = delete;

  // Starts what began and stops what ended since the last update; the
  // materials go into the mixer.
  void Update(CMaterialMixer &mm);

private:
  void StartEffect(CPlayerPuppetEntity *ppup, INDEX iPowerUp, const class CPowerUpEffect &pue);
  void StopEffect(INDEX iPowerUp);
};
