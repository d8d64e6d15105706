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
};
