#pragma once
// CBrainEntity: what decides for a puppet. A small state machine of brain
// states, each entered and left through SetState with its own actions; the
// execution abilities that switch whole functions off; the foe manager, the
// mover and the behaviour entity it owns. All periodic work runs as thinks
// the brain schedules on itself, at most one at a time.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Game/AI/Movers/MoveCharacterData.h"
#include "Macro/Runtime/MacroWaitLink.h"

// What a brain is doing. The two default states count as idle.
enum BrainState : INDEX {
  BS_INVALID = -1,  // only while SetState runs a leave action
  BS_DEFAULT = 0,
  BS_CHARACTER_NOT_MOVING = 1,
  BS_DEFAULT_CHARACTER_MOVING = 2,
  BS_ENTERING_RIDE = 3,
  BS_EXECUTING_GENERIC_ACTION = 4,
  BS_PATROLLING_MARKERS = 5,
  BS_WAITING_ANIM_TO_END = 6,
  BS_DEAD = 7,  // never left
  BS_EXITING_FROM_RIDE = 8,
  BS_DISABLED = 9,
  BS_EXAMINE_THREAT_SOUND = 10,
  BS_KNOCK_OUT = 11,
  BS_EXECUTE_GENERIC_ATTACK = 12,  // waits for the puppet's attack to end
  BS_WAITING_RIDERS_TO_CLIMB = 13,
  BS_IDLE = 14,
  BS_PREPARED_FOR_GENERIC_BEHAVIOR = 15,
  BS_BEING_WOUNDED = 16,
  BS_CUSTOM_GOAL_POINT = 17,
  BS_SLEEPING = 18,  // until the puppet has woken up
};
#define BS_LAST BS_SLEEPING

// Which parts of its work a brain carries out.
enum ExecutionAbilities : ULONG {
  EAF_AI_MOMENT_HANDLING = 0x1UL,  // AI moments run at once instead of being stored
  EAF_FOE_MANAGER = 0x2UL,         // the foe manager is active
  EAF_MOVER_ENABLED = 0x4UL,       // clearing it stops the puppet
};
#define EAF_ALL 0xFFFFFFFFUL
#define EAF_NONE 0UL

// Why the current mover was chosen.
enum MoverReason : INDEX {
  MR_NONE = 0,
  MR_AREA = 1,
  MR_FORCED = 2,
  MR_TACTIC = 3,
  MR_NAVIGATION = 4,
  MR_NAVIGATION_FAILED = 5,
};
#define MR_LAST MR_NAVIGATION_FAILED

// Think functions wait this long to run in the next scripting step.
#define BRAIN_NEXT_STEP_DELAY 0.00001f

class CPuppetEntity;
class CBehaviorEntity;
class CCharacterBehavior;
struct CDamage;
class CPathMarkerEntity;
class SMoveCharacter;

// The placed record of a brain.
class CBrainProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBrainEntity : public SBaseEntity {
public:
  // ---- Reflected, in order ----
  Handle<CFoeManagerEntity> en_henFoeManager;
  Handle<CPuppetEntity> en_henPuppet;
  Handle<CPuppetEntity> en_henDefaultPuppet;  // the puppet the brain was born with
  Handle<CBehaviorEntity> en_henBehavior;     // changed only through SetBehaviorEntity
  CMacroWaitLink en_mlidLatentID;             // the macro waiting for the state to end
  FLOAT en_fAnimToWaitLen = 0.0f;
  BOOL en_bMacroStartedPatroling = FALSE;
  CActionSelectionData en_asd;  // transient
  Time en_tmLastActionTime{0};
  BOOL en_bFoeAssignedBefore = FALSE;
  FLOAT en_fNextThinkPointDelay = -1.0f;
  CString en_strBAHandledBy;
  CString en_strBARejectInfo;
  SMoveCharacter *en_hmcCharacterMover = nullptr;  // the brain's own clone, or null; transient
  BOOL en_bForcedNavTarget = FALSE;
  Vector3f en_vNavTargetPoint = Vector3f(0, 0, 0);
  MoverReason en_mrMoverReason = MR_NONE;
  Time en_tmMoverStarted{(SQUAD)-100 << 32};
  IDENT en_idAreaForLastMover;
  CMoveCharacterData en_mcd;
  IDENT en_idCurrentActionSet = IDENT("Action");
  QuatVect en_qvFoeAssignPlacement = QuatVect::Identity();
  IDENT en_idState = IDENT("Default");
  IDENT en_idDesiredState;
  Time en_tmAIStateStarted{0};
  ULONG en_ulExecutionAbilities = EAF_ALL;  // ExecutionAbilities
  BOOL en_bSuccessfullyEnteredRide = FALSE;
  Handle<CPuppetEntity> en_henRideToPossess;
  IDENT en_idSeatToPosess;
  INDEX en_iWayToSeatToPosess = -1;
  BrainState en_bsState = BS_DEFAULT;
  IDENT en_idForceHandlingOfAIMoment;
  BOOL en_bResetTimerAfterBehaviorAction = FALSE;

  // ---- Not reflected ----
  // What moves the puppet: none, the default mover or a temporary one.
  enum MoverOrigin : INDEX { MO_NONE = 0, MO_DEFAULT = 1, MO_TEMPORARY = 2 };
  INDEX en_iMoverOrigin = MO_NONE;
  FLOAT en_fMoverDuration = -1.0f;  // seconds; -1 until stopped
  Time en_tmLastActionEnd{0};       // when the puppet last finished an action
  CString en_strLastRejection;      // why the last request was refused
  BOOL en_bLastMomentHandled = FALSE;  // the outcome of the last AI moment, for its report

  ~CBrainEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Values outside the enumerations take their constructor values.
  void mdPostRead(void) override;

  // ---- Entity operations ----
  // The default state, first action time zero.
  void OnCreate(CEntityProperties *pep) override;
  // Foe manager and behaviour entity go with the brain; a ride leaves the
  // list of rides; the brain lets its puppet go.
  void OnDelete(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void GetLinearVelocity(Vector3f &vVelocity) override;
  void GetThreatSoundOrigin(Vector3f &vOrigin) const override;
  void OnShutDown(void) override;
  // Asks for a decision (StopIdle) unless a patrol goes on.
  void OnBoot(void) override;

  // ---- Brain operations, in slot order ----
  virtual QuatVect GetOriginalPlacement(void);
  virtual void OnBrainReserved1(void) {}
  virtual Vector3f GetRenderAngles(void);
  virtual FLOAT GetActiveRange(void);
  virtual BOOL HasCharacterBehavior(void) const;
  virtual BOOL HasFoe(void);
  virtual void SetAIState(const IDENT &idState);
  virtual void SetDesiredAIState(const IDENT &idState) { en_idDesiredState = idState; }
  // The behaviour's decision sets, then its base behaviours' (at most 32).
  virtual BOOL SelectAction(CCharacterBehavior *pcbBehavior);
  // The decision's history line, overlay and values, with debugging allowed.
  virtual void DumpAIMomentDecision(const IDENT &idAIMoment);
  virtual void FillActionSelectionData(void);
  virtual BOOL HandleAIMoment(const IDENT &idAIMoment);
  // Leave action of the old state, then the enter action of the new one;
  // a dead brain keeps BS_DEAD, and a leave action that sets a state
  // itself wins over the request.
  virtual void SetState(BrainState bsNew);
  // Clearing EAF_MOVER_ENABLED stops the puppet and EAF_FOE_MANAGER
  // switches the foe manager; a stored AI moment waits for the next think
  // point.
  virtual void SetExecutionAbilities(ULONG ulAbilities);
  // The puppet was born with the brain.
  virtual void OnBorn(void);
  virtual BOOL IsInDefaultState(void);
  virtual void StopMover(void);
  virtual void SetMover(const SMoveCharacter *pmcTemplate, MoverReason mr);
  virtual void SetForcedMover(const SMoveCharacter *pmcTemplate, FLOAT fAutoOffTime);
  virtual void StopMoverToo(void) { StopMover(); }
  virtual BOOL ReportWallHitToMover(void);
  virtual BOOL CanBeWounded(void);
  // Deletes the old foe-manager entity.
  virtual void SetFoeManager(const Handle<CFoeManagerEntity> &henFoeManager);
  // No behaviour entity, and ReconsiderBehavior2 in the next step.
  virtual void StopIdle(void);
  // Decides anew: the think-point oscillator with a character behaviour
  // (BS_DEFAULT_CHARACTER_MOVING), else BS_DEFAULT.
  virtual void ReconsiderBehavior2(void);
  // The moving step's report in the debugging view (MovingStepReport.h);
  // categories that are off get nothing written.
  virtual void DumpMovingStep(const CCharacterBehavior *pcb, const CCustomBehaviorArea *pcba,
                              const CMoveCharacterData &mcd);
  // The step found a new current area: a think-point oscillator works its
  // period out anew.
  virtual void OnCurrentAreaChanged(void);
  // One step of the moving loop; the delay in seconds to the next.
  virtual FLOAT MovingStep(void);
  virtual FLOAT GetMovePeriod(void);
  // The think of BS_DEFAULT_CHARACTER_MOVING; nothing while patrolling.
  virtual void CharacterMovingLoop(void);
  virtual void MarkActionTime(void);
  // Handled at once with EAF_AI_MOMENT_HANDLING, else kept as the pending
  // moment (a later one replaces it) for the next ThinkPoint.
  virtual void OnKilledSomeFoe(void);
  virtual void OnKilledMyFoe(void);
  virtual void OnMyFoeDied(void);
  virtual void OnAllFoesDied(void);
  virtual void OnStartRiding(void);
  virtual void OnStopRiding(void);
  virtual BOOL ShouldTeleportIntoRide(void) { return FALSE; }
  virtual void EnterRideState(void);
  virtual void LeaveEnteringRideState(void);
  virtual void PossessingRideState(void);
  // The periodic decision point: the pending moment, the desired AI state,
  // then the current action set while there is a foe.
  virtual void ThinkPoint(void);
  // An action list becomes the behaviour and runs its next action, the
  // state untouched; any other behaviour becomes the child of a running
  // list, else the behaviour, in BS_EXECUTING_GENERIC_ACTION.
  virtual void RunGenericBehavior(CBehaviorEntity *penBehavior, BOOL bKeepMover);
  virtual void StartGenericAction(BOOL bKeepMover);
  virtual void ExecutingGenericActionState(void);
  virtual void ExecutingGenericAttackState(void);
  virtual void OnDamage(const Handle<CEntity> &henSourceBrain, SLONG slDamage);
  virtual void OnBrainReserved2(void) {}
  // The puppet finished what the brain waited for.
  virtual void OnPuppetActionFinished(void);
  virtual void OnPuppetActionFinishedHook(void) {}
  virtual void OnToolPicked(void);
  virtual void SetPatrolSpeedMultiplier(FLOAT fMultiplier);
  virtual void SetPatrolTurnMultiplier(FLOAT fMultiplier);
  virtual void StopPatrolling(void);
  virtual BOOL StartPatrolling(void);
  virtual CString PatrolMarkers(CPathMarkerEntity *penMarker, BOOL bRotateOnLastMarker);
  virtual void ContinuePatrolling(void);
  // The think of BS_PATROLLING_MARKERS: the puppet walks to its current
  // marker, through it while a next one follows, else stopping on it.
  virtual void SendPuppetTowardsCurrentMarker(void);
  // A go-to-point behaviour for the point becomes the behaviour entity.
  virtual void GoToPoint(const Vector3f &vPoint, BOOL bPassThrough, BOOL bRotateOnGoal, const Vector3f &vRotation);
  virtual CString WaitForAnimation(FLOAT fLength);
  virtual void EnterWaitingAnimToEnd(void) { SetExecutionAbilities(EAF_NONE); }
  virtual void LeaveWaitingAnimToEnd(void) { SetExecutionAbilities(EAF_ALL); }
  virtual void WaitingAnimToEndState(void);
  virtual void WaitingAnimFinished(void);
  virtual void NotifyGoalReached(void);
  // The puppet reached its goal point: examining or a custom goal, the
  // puppet stops and the brain decides anew; else the mover and the
  // behaviour hear of it (a go-to-point behaviour then ends).
  virtual void OnGoalPointReached(void);
  virtual void OnDamageToo(const Handle<CEntity> &henSourceBrain, SLONG slDamage) { OnDamage(henSourceBrain, slDamage); }
  // "Wound", then the puppet's wound animation in BS_BEING_WOUNDED.
  virtual void OnWound(void);
  virtual void OnFoeAssigned(void);
  virtual void OnBecameFoeOf(CBrainEntity *pbrOther) { (void)pbrOther; }
  virtual void OnFoeLost(void);
  // Ends the old behaviour entity and keeps the new one.
  virtual void SetBehaviorEntity(CBehaviorEntity *penBehavior);
  virtual void AssignFoe(const Handle<CEntity> &henFoeBrain, INDEX iReason, FLOAT fDuration);
  virtual void LoseFoe(void);
  // The toucher (a brain, or a puppet with one) reaches the foe manager.
  virtual void ReportTouch(CEntity *penToucher);
  // "FoeTouched" when the toucher is the current foe's puppet.
  virtual void OnTouchedBy(CEntity *penToucher);
  // The behaviour's goal is reached: patrolling, on to the next marker (or
  // the patrol ends); entering a ride, the puppet is seated; in a generic
  // state the brain decides anew; else the current marker sets the senses.
  virtual void OnMarkerReached(void);
  virtual void StopIdleToo(void) { StopIdle(); }
  virtual void OnGenericBehaviorFinished(void);
  virtual void OnKilled(CBrainEntity *pbrVictim);
  // SetState(BS_DEAD), Disable, no foe manager nor behaviour, a death
  // scream unless cut or sawn, then the puppet dies.
  virtual void OnPuppetDied(void);
  virtual void EnterDead(void) { SetExecutionAbilities(EAF_NONE); }
  virtual void LeaveDead(void) { SetExecutionAbilities(EAF_ALL); }
  virtual void Disable(void);
  virtual void Enable(void);
  virtual IDENT GetFreeSeat(void);
  virtual void OnCantPossessRide(void);
  virtual void PossessRide(CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWay, BOOL bReportRefusal);
  // Takes the puppet out of its ride, not on a client nor while entering or
  // leaving one: a teleporting brain at once, others with an exit-from-ride
  // behaviour through the puppet's exit, whose end leaves the ride.
  virtual void ExitFromRide(void);
  virtual void EnterExitingFromRide(void) { SetExecutionAbilities(EAF_NONE); }
  virtual void LeaveExitingFromRide(void);
  // Goes to the point in BS_EXAMINE_THREAT_SOUND, unless the puppet is held
  // within an allowed range.
  virtual void ExamineThreatSound(const Vector3f &vPoint);
  // The view angle in degrees: the game's character field of view.
  virtual FLOAT GetFieldOfView(void);
  virtual void KnockOut(void) { SetState(BS_KNOCK_OUT); }
  virtual void EnterKnockOut(void) { SetExecutionAbilities(EAF_NONE); }
  virtual void LeaveKnockOut(void) { SetExecutionAbilities(EAF_ALL); }
  virtual CString StartGenericAttack(const IDENT &idAttack, INDEX iVariant, BOOL bKeepMover);
  virtual CString StartPuppetAttack(const IDENT &idAttack);
  virtual void EnterExecutingGenericAction(void);
  virtual void LeaveExecutingGenericAction(void);
  virtual void EnterExecuteGenericAttack(void);
  virtual void LeaveExecuteGenericAttack(void);
  virtual void StartGenericActionWithoutAbilities(void);
  virtual void StartGenericActionMoving(BOOL bKeepMover);
  // Moves into the puppet that the puppet's view ray hits.
  virtual void PossessPuppetInFront(void);
  virtual void DisableAI(void);
  virtual void EnableAI(void);
  virtual void ReturnToDefaultPuppet(void);

  // ---- Script-callable thinks without their own slot ----
  void OrderPuppetToSleep(void);
  void SleepThinkPoint(void);

  // ---- What the puppet core asks of its brain ----
  CPuppetEntity *GetPuppet(void) const;
  CFoeManagerEntity *GetFoeManager(void) const;
  // The puppet took the brain as its own / let it go for another one.
  virtual void OnAttachedToPuppet(void) {}
  virtual void OnDetachedFromPuppet(void) {}
  // The puppet is done with a brain that was not made for it.
  virtual void OnReleasedByPuppet(void) {}
  // A player's brain operates its puppet; the plain brain does not.
  virtual BOOL IsOperatorBrain(void) const { return FALSE; }
  // Idle in either default state; the AI counts as enabled while AI
  // moments are handled. The plain brain has not marked a first floor touch.
  virtual BOOL IsIdle(void) { return IsInDefaultState(); }
  virtual BOOL IsAIEnabled(void);
  virtual BOOL HasFirstTouchMark(void) { return FALSE; }
  virtual void MarkFirstTouch(void) {}
  virtual void OnFirstTouch(void) {}
  // After unfreezing: the default brain state with all flags, thinking again.
  virtual void ReturnToDefaultState(void) {}
  virtual void SendBrainEvent(const IDENT &idEvent) { (void)idEvent; }
  // Whether the puppet keeps moving while it serves as a spawn source.
  virtual void OnSpawnSourceNotStopping(BOOL bNotStopping) { (void)bNotStopping; }
  // The puppet's step asks for an idle of that many seconds.
  virtual void StartIdle(FLOAT fSeconds) { Idle(fSeconds); }
  // BS_IDLE, the puppet's idle, and StopIdle after the duration.
  virtual void Idle(FLOAT fSeconds);
  // Shields an operated puppet from positive damage (an invulnerable period).
  virtual BOOL IsProtectedFromDamage(void) { return FALSE; }
  virtual void OnPuppetWounded(void) { OnWound(); }
  // The puppet survived the damage dealt by the source's brain (may be null).
  virtual void OnPuppetDamaged(const Handle<CEntity> &henSourceBrain, SLONG slDamage);
  // This brain's puppet killed the victim's puppet.
  virtual void OnKilledPuppetOf(CBrainEntity *pbrVictim);
  virtual void OnPuppetKicked(CEntity *penKicker) { (void)penKicker; }
  virtual void OnPuppetKickedOther(CEntity *penKicked) { (void)penKicked; }
  // The puppet died of the damage (its en_dmtDeathDamageType is set).
  virtual void OnPuppetDeath(CDamage &dmg);
  virtual void OnPuppetAppeared(void) {}
  virtual void OnPuppetDisappeared(void) {}
  // A script's switch to the brain state of that name.
  virtual void ChangeStateByName(const IDENT &idNewState) { (void)idNewState; }
  // The behaviour entity goes.
  void DropBehavior(void) { SetBehaviorEntity(nullptr); }
  // ReconsiderBehavior2 as a think in the next step.
  void ScheduleBehaviorReconsideration(void);
  virtual void ForceFoe(const Handle<CEntity> &henFoeBrain, INDEX iReason, FLOAT fDuration);
  // The puppet's "Wound" animation without a moment, when the brain can be
  // wounded and is not being wounded already.
  void PlayWoundAnimation(void);
  // The puppet's spawnee animation ended: in the default states the brain
  // drops its behaviour and reconsiders it; other states go on.
  virtual void OnAnimationFinished(void);
  // Attacks: the puppet shoots (when it can) or strikes; the answer is the
  // label a script waits on, "__LInvalid" when nothing started.
  virtual CString AttackShoot(const IDENT &idAttack, INDEX ctRounds, INDEX iKeep);
  virtual CString AttackMelee(const IDENT &idAttack);
  // A clone of the template moves the puppet for the duration (-1: until
  // stopped); the current mover goes first.
  virtual void SetTemporaryMover(const SMoveCharacter *pmcTemplate, FLOAT fDuration);
  virtual void StopCurrentMover(void) { StopMover(); }
  virtual INDEX GetMoverOrigin(void) { return en_iMoverOrigin; }
  // Enters the attack state while the puppet is in the attack's state.
  CString WaitForAttack(CPuppetEntity *penPuppet, INDEX psAttack);
  virtual void OnPuppetTeleported(void) {}
  // Whether the brain makes a foe manager for its puppet.
  virtual BOOL CreatesFoeManager(void) { return TRUE; }
  // Whether the brain enters a ride by teleporting into the seat.
  virtual BOOL EntersRidesByTeleport(void) { return FALSE; }
  virtual void PossessRideSeat(CPuppetEntity *penRide, const IDENT &idSeat);
  // A ride's brain while its riders climb in: standing, no behaviour, no
  // abilities, in BS_WAITING_RIDERS_TO_CLIMB.
  virtual void WaitForRiders(void);
  // The own puppet lets the brain go and the other takes it.
  void MoveIntoPuppet(CPuppetEntity *penNew);
  // The puppet stopped riding: the brain decides anew.
  virtual void OnStoppedRiding(void);
  // TRUE when the finished animation was the end of leaving a ride, which
  // the brain has then handled.
  BOOL OnRideSequenceFinished(void);
  // The puppet is off its ride at once, back on its own mechanism.
  void LeaveRideAtOnce(void);
  // Patrolling as scripts start it: the wait label, "__LInvalid" when no
  // patrol started (a foe is assigned).
  virtual CString StartPatrolingMarkers(CPathMarkerEntity *penMarker, BOOL bRotateOnLastMarker) {
    return PatrolMarkers(penMarker, bRotateOnLastMarker);
  }
  virtual void ContinuePatrolingMarkers(void) { ContinuePatrolling(); }
  virtual void StopPatrolingMarkers(void) { StopPatrolling(); }
  // The puppet stands on its current marker: on to the next one, or the
  // patrol ends on the last.
  virtual void AdvancePatrolMarker(void);
  // Called before the brain takes another state outside SetState's users:
  // a running patrol ends as if stopped.
  void EndPatrolForOtherState(void);
  // The brain's description of its path at the marker and index.
  virtual CString GetPathDescription(CEntity *penMarker, INDEX iIndex);

protected:
  // The leave and enter actions of the table.
  void RunLeaveAction(BrainState bs);
  void RunEnterAction(BrainState bs);
  // A think-point oscillator for this brain, or null.
  CBehaviorEntity *NewThinkPointOscilator(void);
  // The moving step and its next think, for the moving loops.
  void RunMovingStepAndReschedule(FFunctionThunk pfLoop);
};

// Clamps a state read from outside to the state values (BS_DEFAULT).
BrainState aiValidBrainState(INDEX iState);
