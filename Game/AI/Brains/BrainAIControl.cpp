// What a brain does when its AI is switched, its foes are ordered or the
// puppet's spawnee animation ends.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

void CBrainEntity::EnableAI(void) {
  if (!HasCharacterBehavior()) return;
  CFoeManagerEntity *pfm = GetFoeManager();
  // A foe manager that is already active means the AI is on, so its search, the abilities and any
  // idling are left as they are.
  if (pfm != nullptr && !pfm->IsDisabled()) return;
  if (pfm != nullptr) pfm->SetFMState(FMS_LOOKING_FOR_FOE);
  SetExecutionAbilities(EAF_ALL);
  StopIdle();
}

void CBrainEntity::DisableAI(void) {
  if (!HasCharacterBehavior()) return;
  if (CFoeManagerEntity *pfm = GetFoeManager()) {
    // Already off: the behaviour and state set since then are kept.
    if (pfm->IsDisabled()) return;
    pfm->Disable();
  }
  SetBehaviorEntity(nullptr);
  // Without EAF_AI_MOMENT_HANDLING, HandleAIMoment returns FALSE before it decides anything.
  SetExecutionAbilities(EAF_NONE);
  SetState(BS_DEFAULT);
}

void CBrainEntity::AssignFoe(const Handle<CEntity> &henFoeBrain, INDEX iReason, FLOAT fDuration) {
  // iReason must hold a FoeHostility value, as the cast passes it on unchanged.
  if (CFoeManagerEntity *pfm = GetFoeManager()) pfm->AssignFoe(henFoeBrain, (FoeHostility)iReason, fDuration);
}

void CBrainEntity::ForceFoe(const Handle<CEntity> &henFoeBrain, INDEX iReason, FLOAT fDuration) {
  AssignFoe(henFoeBrain, iReason, fDuration);
}

void CBrainEntity::LoseFoe(void) {
  if (CFoeManagerEntity *pfm = GetFoeManager()) pfm->LoseFoe();
}

// The foe manager is told of brains, so a touching puppet is reported as its brain. A toucher that
// is neither a brain nor a puppet with one is ignored.
void CBrainEntity::ReportTouch(CEntity *penToucher) {
  CFoeManagerEntity *pfm = GetFoeManager();
  if (pfm == nullptr || penToucher == nullptr) return;
  CBrainEntity *pbrToucher = dynamic_cast<CBrainEntity *>(penToucher);
  if (pbrToucher == nullptr) {
    if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penToucher)) pbrToucher = penPuppet->GetBrain();
  }
  if (pbrToucher != nullptr) pfm->OnTouched(Handle<CEntity>(pbrToucher));
}

void CBrainEntity::OnKilled(CBrainEntity *pbrVictim) {
  if (CFoeManagerEntity *pfm = GetFoeManager()) pfm->OnKilled(pbrVictim);
}

void CBrainEntity::OnAnimationFinished(void) {
  // A ride sequence has the first claim on the end of an animation. If it takes it, or the brain
  // is outside its default state, idling is not stopped here.
  if (OnRideSequenceFinished()) return;
  if (!IsInDefaultState()) return;
  StopIdle();
}
