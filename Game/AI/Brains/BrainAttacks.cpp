// The brain's side of a puppet's attacks: starting them on request of a
// script, which then waits on the brain's wait link until the attack ends.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Macro/Runtime/MacroWaitLink.h"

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
