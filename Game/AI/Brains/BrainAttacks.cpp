// The brain's generic actions and attacks: running a generic behaviour
// (alone or as the child of a running action list), the two executing
// states, the end of a generic behaviour, and the attacks a script starts
// and then waits for on the brain's wait link until they end.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include <cstdio>

void CBrainEntity::RunGenericBehavior(CBehaviorEntity *penBehavior, BOOL bKeepMover) {
  if (penBehavior == nullptr) return;
  // A list runs its actions itself; each action's behaviour comes back here.
  if (CGBActionListBehaviorEntity *penList = dynamic_cast<CGBActionListBehaviorEntity *>(penBehavior)) {
    SetBehaviorEntity(penList);
    penList->ExecuteNextAction();
    return;
  }
  SetState(BS_DEFAULT);
  if (!bKeepMover) SetExecutionAbilities(en_ulExecutionAbilities & ~EAF_MOVER_ENABLED);
  if (CGBActionListBehaviorEntity *penList = dynamic_cast<CGBActionListBehaviorEntity *>(en_henBehavior.Get())) {
    penList->AddChildBehavior(Handle<CEntity>(penBehavior));
  } else {
    SetBehaviorEntity(penBehavior);
  }
  SetState(BS_EXECUTING_GENERIC_ACTION);
}

void CBrainEntity::StartGenericAction(BOOL bKeepMover) {
  if (!bKeepMover) SetExecutionAbilities(en_ulExecutionAbilities & ~EAF_MOVER_ENABLED);
  SetState(BS_EXECUTING_GENERIC_ACTION);
}

void CBrainEntity::StartGenericActionWithoutAbilities(void) {
  SetExecutionAbilities(EAF_NONE);
  SetState(BS_EXECUTING_GENERIC_ACTION);
}

void CBrainEntity::StartGenericActionMoving(BOOL bMoving) {
  SetExecutionAbilities(bMoving ? (ULONG)EAF_MOVER_ENABLED : EAF_NONE);
  SetState(BS_EXECUTING_GENERIC_ACTION);
}

void CBrainEntity::OnGenericBehaviorFinished(void) {
  if (CPuppetEntity *pen = GetPuppet()) pen->OnGenericBehaviorEnded();
  if (en_bResetTimerAfterBehaviorAction) {
    en_bResetTimerAfterBehaviorAction = FALSE;
    MarkActionTime();
  }
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idBehaviorStartStop)) {
    char achTime[32];
    std::snprintf(achTime, sizeof(achTime), "(%.2f)", (double)timToSeconds(prjGetCurrentTime()));
    dbgGetDebugString(CMetaHandle(this, mdGetDataType()), dbg_idBehaviorStartStop, "GBA finish time", achTime);
  }
  OnMarkerReached();
}

CString CBrainEntity::AttackShoot(const IDENT &idAttack, INDEX ctRounds, INDEX iKeep) {
  CPuppetEntity *penPuppet = GetPuppet();
  // An attack that cannot start answers the unset label: a script's wait on
  // it returns at once (an empty name would be waited for without end).
  if (penPuppet == nullptr || !penPuppet->CanShoot()) return MWL_UNSET_LABEL;
  // The puppet stands while it shoots, unless the script keeps it moving.
  EndPatrolForOtherState();
  if (iKeep == 0) SetExecutionAbilities(en_ulExecutionAbilities & ~EAF_MOVER_ENABLED);
  penPuppet->Shoot(idAttack, ctRounds);
  return WaitForAttack(penPuppet, PS_SHOOTING);
}

CString CBrainEntity::AttackMelee(const IDENT &idAttack) {
  CPuppetEntity *penPuppet = GetPuppet();
  if (penPuppet == nullptr) return MWL_UNSET_LABEL;
  EndPatrolForOtherState();
  penPuppet->Melee(idAttack);
  return WaitForAttack(penPuppet, PS_MELEE);
}

CString CBrainEntity::StartGenericAttack(const IDENT &idAttack, INDEX iVariant, BOOL bKeepMover) {
  return AttackShoot(idAttack, iVariant, bKeepMover ? 1 : 0);
}

CString CBrainEntity::StartPuppetAttack(const IDENT &idAttack) { return AttackMelee(idAttack); }

CString CBrainEntity::WaitForAttack(CPuppetEntity *penPuppet, INDEX psAttack) {
  // An attack that ended at once (an unknown name, a puppet without such
  // attacks) has already told the brain; waiting for it would never end.
  if (penPuppet->en_psState != (PuppetState)psAttack) return MWL_UNSET_LABEL;
  // The state first: leaving an earlier wait notifies the link.
  SetState(BS_EXECUTE_GENERIC_ATTACK);
  return en_mlidLatentID.Arm();
}
