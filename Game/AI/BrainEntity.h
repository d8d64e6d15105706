#pragma once
// CBrainEntity: what decides for a puppet. The brain keeps its puppet and
// its foe manager by handle; how far and how wide it sees come from the
// character behaviour it runs.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/AI/FoeManagerEntity.h"

class CBrainEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henPuppet;
  Handle<CFoeManagerEntity> en_henFoeManager;

  CDataType *mdGetDataType(void) const override;
  // The view angle in degrees: the game's character field of view.
  virtual FLOAT GetFieldOfView(void);
  // How far the brain perceives; -1 while it runs no behaviour.
  virtual FLOAT GetActiveRange(void) { return -1.0f; }

  // ---- What the puppet tells its brain ----
  // The puppet took the brain as its own / let it go for another one.
  virtual void OnAttachedToPuppet(void) {}
  virtual void OnDetachedFromPuppet(void) {}
  // The puppet is done with a brain that was not made for it.
  virtual void OnReleasedByPuppet(void) {}
  // The puppet came alive with the brain.
  virtual void BootBrain(void) {}
  // A player's brain operates its puppet; the plain brain does not.
  virtual BOOL IsOperatorBrain(void) const { return FALSE; }
};
