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

  // ---- What a puppet's states and step ask of its brain ----
  // The plain brain is never idle, has its AI off and has not marked a
  // first floor touch.
  virtual BOOL IsIdle(void) { return FALSE; }
  virtual BOOL IsAIEnabled(void) { return FALSE; }
  virtual BOOL HasFirstTouchMark(void) { return FALSE; }
  // The puppet touched a floor for the first time: the mark, then the
  // reaction.
  virtual void MarkFirstTouch(void) {}
  virtual void OnFirstTouch(void) {}
  // The puppet finished its action: the brain leaves its waiting and
  // decides anew.
  virtual void OnPuppetActionFinished(void) {}
  // After unfreezing: the default brain state with all flags, thinking again.
  virtual void ReturnToDefaultState(void) {}
  virtual void SendBrainEvent(const IDENT &idEvent) { (void)idEvent; }
  // Whether the puppet keeps moving while it serves as a spawn source.
  virtual void OnSpawnSourceNotStopping(BOOL bNotStopping) { (void)bNotStopping; }
  // The brain idles for the seconds: its idle state, the puppet's idle
  // behaviour, and a think that ends them.
  virtual void StartIdle(FLOAT fSeconds);
  virtual void EnterIdleState(void) {}
  virtual void EndIdle(void) {}
};
