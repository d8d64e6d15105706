// The brain's state machine: SetState with the leave and enter action of
// every state, the execution abilities, the end of the puppet's actions,
// disabling and enabling.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

// Pending thinks are cancelled first, so a loop of the old state cannot fire in the new one. A
// think meant for the new state must therefore be scheduled after this call or in the enter
// action. Setting the current state again runs both its leave and enter actions.
void CBrainEntity::SetState(BrainState bsNew) {
  CancelThinks();
  const BrainState bsOld = en_bsState;
  // Death is final: no later state replaces it.
  if (bsOld == BS_DEAD) return;
  // The invalid state marks that a leave action is running. If that action calls SetState, the
  // inner call finds no leave action for the invalid state and completes its change, and the outer
  // call then gives up its own.
  en_bsState = BS_INVALID;
  RunLeaveAction(bsOld);
  // A leave action that set a state itself wins.
  if (en_bsState != BS_INVALID) return;
  en_bsState = bsNew;
  RunEnterAction(bsNew);
}

void CBrainEntity::RunLeaveAction(BrainState bs) {
  switch (bs) {
    case BS_ENTERING_RIDE: LeaveEnteringRideState(); break;
    case BS_EXECUTING_GENERIC_ACTION: LeaveExecutingGenericAction(); break;
    case BS_PATROLLING_MARKERS:
      // The latent ID is notified only for a patrol that a macro started, and the flag is cleared
      // so that a later patrol does not notify it again.
      if (en_bMacroStartedPatroling) en_mlidLatentID.Notify();
      en_bMacroStartedPatroling = FALSE;
      if (CPuppetEntity *pen = GetPuppet()) pen->StopPatrolling();
      break;
    case BS_WAITING_ANIM_TO_END: LeaveWaitingAnimToEnd(); break;
    case BS_EXITING_FROM_RIDE: LeaveExitingFromRide(); break;
    case BS_KNOCK_OUT: LeaveKnockOut(); break;
    case BS_EXECUTE_GENERIC_ATTACK: LeaveExecuteGenericAttack(); break;
    case BS_IDLE:
      if (CPuppetEntity *pen = GetPuppet()) pen->SetState(PS_DEFAULT);
      SetExecutionAbilities(EAF_ALL);
      break;
    // A wound can be cut short by another state before its animation ends, so rotation and
    // abilities are given back here as well as in OnPuppetActionFinished.
    case BS_BEING_WOUNDED:
      if (CPuppetEntity *pen = GetPuppet()) pen->en_ulPuppetExecutionAbilities |= PEAF_ENABLE_ROTATION;
      SetExecutionAbilities(en_ulExecutionAbilities | EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED);
      break;
    default: break;
  }
}

void CBrainEntity::RunEnterAction(BrainState bs) {
  switch (bs) {
    case BS_DEFAULT_CHARACTER_MOVING:
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBrainEntity::CharacterMovingLoop>);
      break;
    case BS_ENTERING_RIDE:
      // Moment handling is switched off here at once, while the possession behaviour is created
      // only at the next step.
      EnterRideState();
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBrainEntity::PossessingRideState>);
      break;
    case BS_EXECUTING_GENERIC_ACTION: EnterExecutingGenericAction(); break;
    case BS_PATROLLING_MARKERS:
      if (CPuppetEntity *pen = GetPuppet()) pen->StartPatrolling();
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBrainEntity::SendPuppetTowardsCurrentMarker>);
      break;
    case BS_WAITING_ANIM_TO_END:
      EnterWaitingAnimToEnd();
      ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBrainEntity::WaitingAnimToEndState>);
      break;
    case BS_DEAD: EnterDead(); break;
    case BS_EXITING_FROM_RIDE: EnterExitingFromRide(); break;
    case BS_KNOCK_OUT: EnterKnockOut(); break;
    case BS_EXECUTE_GENERIC_ATTACK: EnterExecuteGenericAttack(); break;
    case BS_IDLE:
      SetBehaviorEntity(nullptr);
      // Taking all abilities away also stops a moving puppet and disables the foe manager, through
      // SetExecutionAbilities. The leave action of this state gives them all back.
      SetExecutionAbilities(EAF_NONE);
      break;
    default: break;
  }
}

void CBrainEntity::EnterExecutingGenericAction(void) {
  // Only moment handling goes. The mover ability must stay, because ExecutingGenericActionState
  // ends its loop when it finds that ability missing.
  SetExecutionAbilities(en_ulExecutionAbilities & ~EAF_AI_MOMENT_HANDLING);
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBrainEntity::ExecutingGenericActionState>);
}

void CBrainEntity::LeaveExecutingGenericAction(void) {
  SetExecutionAbilities(EAF_ALL);
  // As part of the leave action, the notification comes however the state ends, including when
  // another state interrupts it.
  en_mlidLatentID.Notify();
}

void CBrainEntity::EnterExecuteGenericAttack(void) {
  SetExecutionAbilities(en_ulExecutionAbilities & ~EAF_AI_MOMENT_HANDLING);
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBrainEntity::ExecutingGenericAttackState>);
}

void CBrainEntity::LeaveExecuteGenericAttack(void) {
  SetExecutionAbilities(EAF_ALL);
  en_mlidLatentID.Notify();
}

void CBrainEntity::LeaveExitingFromRide(void) {
  SetExecutionAbilities(EAF_ALL);
  if (CPuppetEntity *pen = GetPuppet()) pen->CancelEnteringRide();
}

// Acts on changes rather than on the mask alone: the puppet is stopped only when the mover goes
// from on to off, and the foe manager is switched only when its own disabled flag disagrees with
// the mask. Passing the same mask twice does not stop the puppet again.
void CBrainEntity::SetExecutionAbilities(ULONG ulAbilities) {
  const ULONG ulOld = en_ulExecutionAbilities;
  if ((ulOld & EAF_MOVER_ENABLED) && !(ulAbilities & EAF_MOVER_ENABLED)) {
    if (CPuppetEntity *pen = GetPuppet()) pen->StopMoving();
  }
  if (CFoeManagerEntity *pfm = GetFoeManager()) {
    if (pfm->IsDisabled() && (ulAbilities & EAF_FOE_MANAGER)) {
      // Only a disabled foe manager starts looking anew; an enabled one is left as it is, so
      // restoring all abilities does not reset it.
      pfm->SetFMState(FMS_LOOKING_FOR_FOE);
    } else if (!pfm->IsDisabled() && !(ulAbilities & EAF_FOE_MANAGER)) {
      pfm->Disable();
    }
  }
  // A moment kept while moments were not handled waits for the next think point.
  en_ulExecutionAbilities = ulAbilities;
}

void CBrainEntity::OnPuppetActionFinished(void) {
  en_tmLastActionEnd = prjGetCurrentTime();
  if (CBehaviorEntity *penBehavior = en_henBehavior.Get()) penBehavior->OnPuppetActionFinished();
  OnPuppetActionFinishedHook();
  // The state stays until the decision in the next step leaves it (its
  // leave action runs then).
  switch (en_bsState) {
    case BS_EXECUTING_GENERIC_ACTION:
    case BS_EXECUTE_GENERIC_ATTACK: {
      // An action list goes on with its next action.
      CBehaviorEntity *penBehavior = en_henBehavior.Get();
      // The list type is found by its registered name. If the lookup fails, the behaviour is
      // treated as an ordinary one and StopIdle ends it.
      CDataType *pdtList = mdFindDataTypeByName("CGBActionListBehaviorEntity");
      if (penBehavior != nullptr && pdtList != nullptr && mdIsDerivedFrom(penBehavior->mdGetDataType(), pdtList)) {
        // Returning here keeps the state and the behaviour, which StopIdle would otherwise delete
        // in the middle of the list.
        return;
      }
      StopIdle();
      break;
    }
    case BS_EXITING_FROM_RIDE:
    case BS_SLEEPING:
      StopIdle();
      break;
    case BS_KNOCK_OUT:
      SetExecutionAbilities(EAF_ALL);
      StopIdle();
      break;
    case BS_BEING_WOUNDED:
      if (CPuppetEntity *pen = GetPuppet()) pen->en_ulPuppetExecutionAbilities |= PEAF_ENABLE_ROTATION;
      // Given back now, since the leave action runs only at the next decision. Setting the same
      // bits twice does no harm.
      SetExecutionAbilities(en_ulExecutionAbilities | EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED);
      StopIdle();
      break;
    default: break;
  }
}

void CBrainEntity::Disable(void) {
  SetBehaviorEntity(nullptr);
  SetExecutionAbilities(EAF_NONE);
  SetState(BS_DISABLED);
}

void CBrainEntity::Enable(void) {
  // A dead brain never comes back.
  if (en_bsState == BS_DEAD) return;
  // Written directly, so no leave or enter action runs. The state is then settled by the decision
  // that StopIdle schedules.
  en_bsState = BS_DEFAULT;
  SetExecutionAbilities(EAF_ALL);
  StopIdle();
}
