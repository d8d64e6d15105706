#pragma once
// CBrainEntity: what decides for a puppet. The brain keeps its puppet and
// its foe manager by handle; how far and how wide it sees come from the
// character behaviour it runs.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/AI/FoeManagerEntity.h"

// What a brain is doing. The two default states count as idle.
enum BrainState : INDEX {
  BS_DEFAULT = 0,
  BS_DEFAULT_CHARACTER_MOVING = 1,
  BS_IDLE = 2,
  BS_PATROLLING_MARKERS = 3,
  BS_EXAMINE_THREAT_SOUND = 4,
  BS_CUSTOM_GOAL_POINT = 5,
  BS_ENTERING_RIDE = 6,
  BS_EXITING_FROM_RIDE = 7,
};

// Which parts of its work a brain carries out (its execution abilities).
enum BrainExecutionAbilities : ULONG {
  EAF_MOVER_ENABLED = 0x1UL,       // clearing it stops the puppet
  EAF_FOE_MANAGER = 0x2UL,         // the foe manager is active
  EAF_AI_MOMENT_HANDLING = 0x4UL,  // AI moments run at once instead of being stored
};

// The placed record of a brain.
class CBrainProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
struct SDamage;

class CBrainEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henPuppet;
  Handle<CFoeManagerEntity> en_henFoeManager;
  BrainState en_bsState = BS_DEFAULT;
  ULONG en_ulExecutionAbilities = 0xFFFFFFFFUL;  // BrainExecutionAbilities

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

  // ---- What the puppet's appearance and scripts tell the brain ----
  // The plain brain has no states of its own to enter or leave for these.
  virtual void OnPuppetAppeared(void) {}
  virtual void OnPuppetDisappeared(void) {}
  // A script's switch to the brain state of that name.
  virtual void ChangeStateByName(const IDENT &idNewState) { (void)idNewState; }

  // ---- Operated brains ----
  // The authority teleported the puppet.
  virtual void OnPuppetTeleported(void) {}
  // Whether the brain makes a foe manager for its puppet.
  virtual BOOL CreatesFoeManager(void) { return TRUE; }
  // Whether the brain enters a ride by teleporting into the seat.
  virtual BOOL EntersRidesByTeleport(void) { return FALSE; }
};
