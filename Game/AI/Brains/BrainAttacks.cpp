// The brain's side of a puppet's attacks: starting them on request of a
// script, which then waits on the brain's latent function, and the
// temporary mover an attack brings along.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Macro/Runtime/MacroWaitLink.h"

CBrainEntity::~CBrainEntity() {
  aiDeleteMover(en_hmcCharacterMover);
  en_hmcCharacterMover = nullptr;
}

void CBrainEntity::OnPuppetActionFinished(void) {
  en_tmLastActionEnd = prjGetCurrentTime();
  // A sleeper's action ends when it has woken up.
  if (en_bsState == BS_SLEEPING) {
    en_bsState = BS_DEFAULT;
    return;
  }
  if (en_bsState != BS_EXECUTE_GENERIC_ATTACK) return;
  en_bsState = BS_DEFAULT;
  // The puppet may move again: the attack stopped its mover unless kept.
  SetExecutionAbilities(en_ulExecutionAbilities | EAF_MOVER_ENABLED);
  en_mlidLatentID.Notify();
}

CString CBrainEntity::AttackShoot(const IDENT &idAttack, INDEX ctRounds, INDEX iKeep) {
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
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
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  if (penPuppet == nullptr) return MWL_UNSET_LABEL;
  EndPatrolForOtherState();
  penPuppet->Melee(idAttack);
  return WaitForAttack(penPuppet, PS_MELEE);
}

CString CBrainEntity::WaitForAttack(CPuppetEntity *penPuppet, INDEX psAttack) {
  // An attack that ended at once (an unknown name, a puppet without such
  // attacks) has already told the brain; waiting for it would never end.
  if (penPuppet->en_psState != (PuppetState)psAttack) return MWL_UNSET_LABEL;
  const CString strLabel = en_mlidLatentID.Arm();
  en_bsState = BS_EXECUTE_GENERIC_ATTACK;
  return strLabel;
}

void CBrainEntity::SetTemporaryMover(const SMoveCharacter *pmcTemplate, FLOAT fDuration) {
  StopCurrentMover();
  en_hmcCharacterMover = aiCloneMover(pmcTemplate);
  en_iMoverOrigin = MO_TEMPORARY;
  en_fMoverDuration = fDuration;
  en_tmMoverStarted = prjGetCurrentTime();
}

void CBrainEntity::StopCurrentMover(void) {
  aiDeleteMover(en_hmcCharacterMover);
  en_hmcCharacterMover = nullptr;
  en_iMoverOrigin = MO_NONE;
  en_fMoverDuration = -1.0f;
}
