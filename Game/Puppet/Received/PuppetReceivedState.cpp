// What a network client does with the puppet state it receives, and the
// small accessors of the AI chain.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"

namespace {

BOOL IsKnockOutState(PuppetState ps) { return ps == LPS_KNOCK_OUT || ps == LPS_LETHAL_KNOCK_OUT; }

}  // namespace

// Compares the received flags with those of the last step to act on changes, not on standing
// values. An explosion ends the call early, so no mechanism, velocity or tool update follows it.
void CPuppetEntity::ApplyReceivedState(INDEX iUnused) {
  (void)iUnused;
  const BOOL bNewlyExploded = (en_pnfNetFlags & PNF_EXPLODED) && !(en_pnfLastStepNetFlags & PNF_EXPLODED);
  // A puppet in its lethal knock-out or fading out ignores all received state except a fresh
  // explosion that has not yet happened here.
  if (en_psState == LPS_LETHAL_KNOCK_OUT || en_psState == PS_FADE_OUT) {
    if (!bNewlyExploded || (en_plfLocalFlags & PLF_EXPLODED)) return;
  }
  // Exploded here while the server revived it: the server wins.
  if (en_plfLocalFlags & (PLF_EXPLODED | PLF_FINAL_SHUT_DOWN)) {
    if (en_pnfNetFlags & PNF_EXPLODED) return;
    en_plfLocalFlags &= ~(ULONG)(PLF_EXPLODED | PLF_FINAL_SHUT_DOWN);
    en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;
  }
  if (bNewlyExploded) {
    UnregisterFromWorldInfo();
    Explode();
    return;
  }
  // A knock-out on either side blocks the switch, so the received mechanism cannot replace the one
  // in use during it.
  if (!IsKnockOutState(en_psState) && !IsKnockOutState(en_psServerState) &&
      en_idCurrentMechanism != en_idLastSetMechanism) {
    SetCurrentMechanism(en_idCurrentMechanism, GetCollisionCategoryName(), en_ulCurrentMechanismFlags);
  }
  // Death is taken on the step where the alive flag goes from set to clear, so the sound plays
  // once and not on every later update.
  if ((en_pnfLastStepNetFlags & PNF_ALIVE) && !(en_pnfNetFlags & PNF_ALIVE)) {
    StopLiving();
    PlayDeathSound();
    UnregisterFromWorldInfo();
  }
  // The velocity is taken when the server is in a knock-out this side has not entered, or when the
  // trigger differs from the last one handled. A jump from 4 to 7 gives one update. Without a
  // mechanism the trigger stays unhandled, and a later call can still apply it.
  if (en_pmch != nullptr && ((IsKnockOutState(en_psServerState) && !IsKnockOutState(en_psState)) ||
                             en_ctClientVelocitySyncTrigger != en_ctLastSyncedVelocityTrigger)) {
    en_pmch->SetLinearVelocity(en_vNetMechVelocity);
    en_ctLastSyncedVelocityTrigger = en_ctClientVelocitySyncTrigger;
  }
  // A rider whose mechanism arrived before its seat was taken sits down again.
  if (CPuppetEntity *penRide = GetRide().Get()) {
    if (en_pmch != nullptr && penRide->en_pmch != nullptr && en_pmch->mch_hmchParentMechanism.Get() != penRide->en_pmch) {
      if (const CPuppetSeatData *psd = penRide->GetSeatData(en_idSeat)) {
        AttachMechanismToRidePart(penRide, psd->psd_idRidePartToAttachTo);
      }
    }
  }
  // The error is local minus received: x = 5 here against 4 from the server gives +1. It is left
  // as it was while the mechanism hangs from a parent or is not yet the received one.
  if (!IsLocalPlayer() && en_pmch != nullptr && en_pmch->mch_hmchParentMechanism.Get() == nullptr &&
      en_idLastSetMechanism == en_idCurrentMechanism) {
    const QuatVect qv = en_pmch->GetPlacement();
    en_vClientPositionError = qv.v - en_vNetPosition;
    en_fClientHeadingError = mthWrapAngle(mthQuaternionToAngles(qv.q).x - en_fNetHeading);
  }
  // The second tool counts only after the first.
  INDEX ctTools = 0;
  if (en_pctFirstDesiredTool.Get() != nullptr) {
    ctTools = 1;
    if (en_pctSecondDesiredTool.Get() != nullptr) ctTools = 2;
  }
  // The list is brought to exactly ctTools entries first, so slots 0 and 1 exist before they are
  // written.
  if (en_adctDesiredCharacterTools.Count() > ctTools) en_adctDesiredCharacterTools.PopUntil(ctTools);
  while (en_adctDesiredCharacterTools.Count() < ctTools) en_adctDesiredCharacterTools.Push();
  if (ctTools >= 1) {
    en_adctDesiredCharacterTools[0] =
        CDesiredCharacterTool{en_pctFirstDesiredTool, en_henPickedEntityOfFirstDesiredTool, en_bSetFirstDesiredToolImmediatelly};
  }
  if (ctTools >= 2) {
    en_adctDesiredCharacterTools[1] = CDesiredCharacterTool{en_pctSecondDesiredTool, en_henPickedEntityOfSecondDesiredTool,
                                                            en_bSetSecondDesiredToolImmediatelly};
  }
  // Comes last so that the state is entered with the mechanism, velocity and tools already
  // updated.
  if (en_psServerState != en_psState) ReenterServerState();
}

void CPuppetEntity::SetInvulnerable(BOOL bInvulnerable) { BeInvulnerable(bInvulnerable); }

CFoeManagerEntity *CPuppetEntity::GetFoeManager(void) {
  CBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->GetFoeManager() : nullptr;
}

// Null when any link is absent: no brain, no foe manager, no foe, or a foe that is not a brain
// entity.
CBrainEntity *CPuppetEntity::GetFoeBrain(void) {
  CFoeManagerEntity *pfm = GetFoeManager();
  return pfm != nullptr ? dynamic_cast<CBrainEntity *>(pfm->en_henFoe.Get()) : nullptr;
}
