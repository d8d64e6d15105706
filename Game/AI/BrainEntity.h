#pragma once
// CBrainEntity: what decides for a puppet. The brain keeps its puppet and
// its foe manager by handle; how far and how wide it sees come from the
// character behaviour it runs.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/AI/FoeManagerEntity.h"

struct SDamage;

class CBrainEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henPuppet;
  Handle<CFoeManagerEntity> en_henFoeManager;

  CDataType *mdGetDataType(void) const override;
  // The view angle in degrees: the game's character field of view.
  virtual FLOAT GetFieldOfView(void);
  // How far the brain perceives; -1 while it runs no behaviour.
  virtual FLOAT GetActiveRange(void) { return -1.0f; }

  // ---- What a puppet tells its brain of damage and death ----
  // Shields an operated puppet from positive damage (an invulnerable period).
  virtual BOOL IsProtectedFromDamage(void) { return FALSE; }
  virtual void OnPuppetWounded(void) {}
  // The puppet survived the damage dealt by the source's brain (may be null).
  virtual void OnPuppetDamaged(const Handle<CEntity> &henSourceBrain, SLONG slDamage);
  // This brain's puppet killed the victim's puppet.
  virtual void OnKilledPuppetOf(CBrainEntity *pbrVictim);
  // Kicks between puppets: this brain's puppet was kicked by / kicked the other.
  virtual void OnPuppetKicked(CEntity *penKicker) { (void)penKicker; }
  virtual void OnPuppetKickedOther(CEntity *penKicked) { (void)penKicked; }
  // The puppet died of the damage; a brain without its own death handling
  // lets the puppet die at once.
  virtual void OnPuppetDeath(SDamage &dmg);
};
