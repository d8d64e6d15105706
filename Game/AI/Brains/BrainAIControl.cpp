// What a brain does when its AI is switched, its foes are ordered, AI
// moments happen to its puppet or the puppet's spawnee animation ends.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

// The think that reconsiders the behaviour comes this soon.
static constexpr FLOAT BRAIN_RECONSIDER_DELAY = 0.00001f;

BOOL CBrainEntity::IsIdle(void) { return en_bsState == BS_DEFAULT || en_bsState == BS_DEFAULT_CHARACTER_MOVING; }
BOOL CBrainEntity::IsAIEnabled(void) { return (en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING) != 0; }

CPuppetEntity *CBrainEntity::GetPuppet(void) const { return dynamic_cast<CPuppetEntity *>(en_henPuppet.Get()); }
CFoeManagerEntity *CBrainEntity::GetFoeManager(void) const { return en_henFoeManager.Get(); }

BOOL CBrainEntity::HasCharacterBehavior(void) const {
  const CPuppetEntity *pen = GetPuppet();
  return pen != nullptr && pen->en_pcbCharacterBehavior.Get() != nullptr;
}

void CBrainEntity::EnableAI(void) {
  if (!HasCharacterBehavior()) return;
  if (CFoeManagerEntity *pfm = GetFoeManager()) {
    if (pfm->IsActive()) return;
    pfm->Activate(FMA_ACTIVE);
  }
  SetExecutionAbilities(0xFFFFFFFFUL);
  DropBehavior();
  ScheduleBehaviorReconsideration();
}

void CBrainEntity::DisableAI(void) {
  if (!HasCharacterBehavior()) return;
  if (CFoeManagerEntity *pfm = GetFoeManager()) {
    if (!pfm->IsActive()) return;
    pfm->LoseFoe();
    pfm->Deactivate();
  }
  DropBehavior();
  SetExecutionAbilities(0);
  EndPatrolForOtherState();
  en_bsState = BS_DEFAULT;
}

void CBrainEntity::SetExecutionAbilities(ULONG ulAbilities) {
  const ULONG ulOld = en_ulExecutionAbilities;
  en_ulExecutionAbilities = ulAbilities;
  if (CFoeManagerEntity *pfm = GetFoeManager()) {
    if ((ulAbilities & EAF_FOE_MANAGER) && !pfm->IsActive()) pfm->Activate(FMA_ACTIVE);
    if (!(ulAbilities & EAF_FOE_MANAGER) && pfm->IsActive()) pfm->Deactivate();
  }
  if ((ulOld & EAF_MOVER_ENABLED) && !(ulAbilities & EAF_MOVER_ENABLED)) {
    if (CPuppetEntity *pen = GetPuppet()) pen->StopMoving();
  }
  if (!(ulOld & EAF_AI_MOMENT_HANDLING) && (ulAbilities & EAF_AI_MOMENT_HANDLING) &&
      en_idForceHandlingOfAIMoment != IDENT()) {
    const IDENT idMoment = en_idForceHandlingOfAIMoment;
    en_idForceHandlingOfAIMoment = IDENT();
    ExecuteAIMoment(idMoment);
  }
}

void CBrainEntity::DropBehavior(void) {
  if (CEntity *pen = en_henBehavior.Get()) pen->Delete();
  en_henBehavior = nullptr;
}

void CBrainEntity::ReconsiderBehavior2(void) {
  const CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || !(pen->en_pnfNetFlags & PNF_ALIVE)) DropBehavior();
}

void CBrainEntity::ScheduleBehaviorReconsideration(void) {
  ScheduleThink(BRAIN_RECONSIDER_DELAY, &mdMethodThunk<&CBrainEntity::ReconsiderBehavior2>);
}

void CBrainEntity::ForceFoe(const Handle<CEntity> &henFoeBrain, INDEX iReason, FLOAT fDuration) {
  if (CFoeManagerEntity *pfm = GetFoeManager()) pfm->ForceFoe(henFoeBrain, iReason, fDuration);
}

void CBrainEntity::LoseFoe(void) {
  if (CFoeManagerEntity *pfm = GetFoeManager()) pfm->LoseFoe();
}

void CBrainEntity::OnAIMoment(const IDENT &idAIMoment) {
  if (en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING) {
    ExecuteAIMoment(idAIMoment);
    return;
  }
  static const IDENT aidKept[] = {IDENT("StartRiding"), IDENT("TurnedOn"), IDENT("TurnedOff")};
  for (const IDENT &id : aidKept) {
    if (id == idAIMoment) en_idForceHandlingOfAIMoment = idAIMoment;
  }
}

BOOL CBrainEntity::ExecuteAIMoment(const IDENT &idAIMoment) {
  if (!(en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING) || !HasCharacterBehavior()) return FALSE;
  const CPuppetEntity *pen = GetPuppet();
  if (HandleAIMoment(pen->en_hmhMomentHandler, idAIMoment)) return TRUE;
  return HandleAIMoment(GetBehaviorMomentHandler(), idAIMoment);
}

BOOL CBrainEntity::HandleAIMoment(const CMomentHandler *pmh, const IDENT &idAIMoment) {
  if (pmh == nullptr || idAIMoment == IDENT() || pmh->mh_idName != idAIMoment) return FALSE;
  SendBrainEvent(idAIMoment);
  return TRUE;
}

void CBrainEntity::OnAnimationFinished(void) {
  if (OnRideSequenceFinished()) return;
  if (en_bsState != BS_DEFAULT && en_bsState != BS_DEFAULT_CHARACTER_MOVING) return;
  DropBehavior();
  ScheduleBehaviorReconsideration();
}
