#pragma once
// CBrainEntity: what decides for a puppet. The brain keeps its puppet and
// its foe manager by handle; how far and how wide it sees come from the
// character behaviour it runs.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Macro/Runtime/MacroWaitLink.h"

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
  BS_EXECUTE_GENERIC_ATTACK = 12,  // waits for the puppet's attack to end
  BS_SLEEPING = 18,                // until the puppet has woken up
};

// Which parts of its work a brain carries out (its execution abilities).
enum BrainExecutionAbilities : ULONG {
  EAF_AI_MOMENT_HANDLING = 0x1UL,  // AI moments run at once instead of being stored
  EAF_FOE_MANAGER = 0x2UL,         // the foe manager is active
  EAF_MOVER_ENABLED = 0x4UL,       // clearing it stops the puppet
};

// The placed record of a brain.
class CPuppetEntity;
struct CMomentHandler;

class CBrainProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
struct SDamage;
class CPathMarkerEntity;
class SMoveCharacter;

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
  // Idle in either default state; the AI counts as enabled while AI
  // moments are handled. The plain brain has not marked a first floor touch.
  virtual BOOL IsIdle(void);
  virtual BOOL IsAIEnabled(void);
  virtual BOOL HasFirstTouchMark(void) { return FALSE; }
  // The puppet touched a floor for the first time: the mark, then the
  // reaction.
  virtual void MarkFirstTouch(void) {}
  virtual void OnFirstTouch(void) {}
  // After unfreezing: the default brain state with all flags, thinking again.
  virtual void ReturnToDefaultState(void) {}
  virtual void SendBrainEvent(const IDENT &idEvent) { (void)idEvent; }
  // Tools
  // The puppet took a tool into its hand (other than by picking it up).
  virtual void OnToolPicked(void) { SendBrainEvent(IDENT("ToolPicked")); }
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

  // AI control
  // The behaviour the brain runs (none until one is picked), and an AI
  // moment that waits until the brain handles moments.
  Handle<CEntity> en_henBehavior;
  IDENT en_idForceHandlingOfAIMoment;
  CPuppetEntity *GetPuppet(void) const;
  CFoeManagerEntity *GetFoeManager(void) const;
  // Whether the puppet has a character behaviour: the AI needs one.
  BOOL HasCharacterBehavior(void) const;
  virtual void EnableAI(void);
  virtual void DisableAI(void);
  // Clearing EAF_MOVER_ENABLED stops the puppet, EAF_FOE_MANAGER switches
  // the foe manager, and a stored AI moment runs once moments are handled.
  virtual void SetExecutionAbilities(ULONG ulAbilities);
  // The behaviour object goes (deleted with its entity).
  virtual void DropBehavior(void);
  // Picks the behaviour anew; a brain whose puppet no longer lives drops it.
  virtual void ReconsiderBehavior2(void);
  // ReconsiderBehavior2 as a think 0.00001 s ahead.
  void ScheduleBehaviorReconsideration(void);
  // Orders to the foe manager; nothing without one.
  virtual void ForceFoe(const Handle<CEntity> &henFoeBrain, INDEX iReason, FLOAT fDuration);
  virtual void LoseFoe(void);
  // An AI moment happened to the puppet ("StartRiding", "TurnedOn",
  // "TurnedOff"): handled at once with EAF_AI_MOMENT_HANDLING, else kept.
  virtual void OnAIMoment(const IDENT &idAIMoment);
  // The puppet's moment handler first, then the behaviour's; TRUE when one
  // of them handled the moment.
  virtual BOOL ExecuteAIMoment(const IDENT &idAIMoment);
  // A handler handles a moment of its own name: the brain hears the moment
  // as a brain event.
  virtual BOOL HandleAIMoment(const CMomentHandler *pmh, const IDENT &idAIMoment);
  // The moment handler of the behaviour the brain runs; behaviours carry
  // none yet.
  virtual const CMomentHandler *GetBehaviorMomentHandler(void) const { return nullptr; }
  // The puppet's spawnee animation ended: in the default states the brain
  // drops its behaviour and reconsiders it; other states go on.
  virtual void OnAnimationFinished(void);
  // Attacks and movers
  // What moves the puppet: none, the default mover or a temporary one.
  enum MoverOrigin : INDEX { MO_NONE = 0, MO_DEFAULT = 1, MO_TEMPORARY = 2 };
  SMoveCharacter *en_hmcCharacterMover = nullptr;  // the brain's own clone, or null
  INDEX en_iMoverOrigin = MO_NONE;
  FLOAT en_fMoverDuration = -1.0f;                 // seconds; -1 until stopped
  Time en_tmMoverStarted{0};
  Time en_tmLastActionEnd{0};
  CMacroWaitLink en_mlidLatentID;                  // the script waiting for the attack
  CString en_strLastRejection;                     // why the last request was refused

  ~CBrainEntity() override;
  // The puppet finished its action: the brain leaves its waiting and
  // decides anew.
  virtual void OnPuppetActionFinished(void);
  // The puppet shoots (when it can) or strikes; the answer is the label a
  // script waits on, empty when nothing started.
  virtual CString AttackShoot(const IDENT &idAttack, INDEX ctRounds, INDEX iKeep);
  virtual CString AttackMelee(const IDENT &idAttack);
  // A clone of the template moves the puppet for the duration (-1: until
  // stopped); the current mover goes first.
  virtual void SetTemporaryMover(const SMoveCharacter *pmcTemplate, FLOAT fDuration);
  virtual void StopCurrentMover(void);
  virtual INDEX GetMoverOrigin(void) { return en_iMoverOrigin; }
  // Enters the waiting state while the puppet is in the attack's state.
  CString WaitForAttack(class CPuppetEntity *penPuppet, INDEX psAttack);
  // ---- Operated brains ----
  // The authority teleported the puppet.
  virtual void OnPuppetTeleported(void) {}
  // Whether the brain makes a foe manager for its puppet.
  virtual BOOL CreatesFoeManager(void) { return TRUE; }
  // Whether the brain enters a ride by teleporting into the seat.
  virtual BOOL EntersRidesByTeleport(void) { return FALSE; }
  // Rides
  // A teleporting brain puts its puppet on the ride's seat at once; brains
  // that walk to seats do nothing here.
  virtual void PossessRideSeat(CPuppetEntity *penRide, const IDENT &idSeat);
  // Takes the puppet out of its ride, not on a client nor while entering or
  // leaving one: a teleporting brain at once, others through the puppet's
  // exit, whose end leaves the ride.
  virtual void ExitFromRide(void);
  // The puppet stopped riding: the brain decides anew.
  virtual void OnStoppedRiding(void);
  // TRUE when the finished animation was the end of leaving a ride, which
  // the brain has then handled.
  BOOL OnRideSequenceFinished(void);
  // The puppet is off its ride at once, back on its own mechanism.
  void LeaveRideAtOnce(void);
  // ---- Sleeping and markers ----
  // The think of the sleeping state: the puppet falls asleep.
  virtual void OrderPuppetToSleep(void);
  // The puppet reached its goal point: patrolling, that is its current
  // marker.
  virtual void OnGoalPointReached(void);
  // The puppet stands at its current path marker: the marker sets its senses.
  virtual void OnMarkerReached(void);
  // ---- Patrolling ----
  // Whether a script started the patrol, and the wait of that script.
  BOOL en_bPatrolStartedByScript = FALSE;
  CMacroWaitLink en_mlidPatrolLatentID;
  // A script's patrol from the marker: the label its script waits on, the
  // unset label when no patrol started (a foe is assigned).
  virtual CString StartPatrolingMarkers(CPathMarkerEntity *penMarker, BOOL bRotateOnLastMarker);
  virtual void ContinuePatrolingMarkers(void);
  virtual void StopPatrolingMarkers(void);
  // The puppet walks to its current marker: through it while a next one
  // follows, else stopping (and turning, when asked) on it.
  virtual void SendPuppetTowardsCurrentMarker(void);
  // The puppet stands on its current marker: on to the next one, or the
  // patrol ends on the last.
  virtual void AdvancePatrolMarker(void);
  // The state change with the puppet's patrol switch and the script's wait.
  void EnterPatrolingMarkers(void);
  void LeavePatrolingMarkers(void);
  // Called before the brain takes another state: a running patrol ends as
  // if stopped, so the puppet's switch goes off and the script goes on.
  void EndPatrolForOtherState(void);
  // ---- end of Patrolling ----
  // ---- Debug display ----
  // The brain's description of its path at the marker and index, for the
  // puppet's debug display; a brain without paths describes none.
  virtual CString GetPathDescription(CEntity *penMarker, INDEX iIndex);
  // ---- end of debug display ----
};
