/*
 * Turns attack actions into running generic behaviours. Each Execute takes the same path: the base
 * Execute, the brain found from the entity, a properties object made by NewProperties and filled
 * in, then aiStartGenericBehavior, whose result is returned. Melee, leap and the launches pass on
 * their own members, while the run over the foe looks its attack up in the puppet's parameters
 * first. The tables at the end describe the classes to the reflection.
 */
#include "Game/AI/Behaviors/Actions/BAAttacks.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

// Reports the object's real class through a base pointer. Every action class needs its own
// override: CBAList duplicates its actions by this type, so an inherited answer would copy the
// wrong class.
CDataType *CBAMelee::mdGetDataType(void) const { return mdTypeOf<CBAMelee>(); }
CDataType *CBALeapOntoFoe::mdGetDataType(void) const { return mdTypeOf<CBALeapOntoFoe>(); }
CDataType *CBALaunchOntoFoe::mdGetDataType(void) const { return mdTypeOf<CBALaunchOntoFoe>(); }
CDataType *CBALaunchOntoHidingSpot::mdGetDataType(void) const { return mdTypeOf<CBALaunchOntoHidingSpot>(); }
CDataType *CBARunOverFoe::mdGetDataType(void) const { return mdTypeOf<CBARunOverFoe>(); }

namespace {
// Allocates through the reflected type of T and ties the result to the brain. The callers give the
// object to aiStartGenericBehavior and don't touch it afterwards.
template<class T> T *NewProperties(CBrainEntity *pbr) {
  T *pep = new (mdTypeOf<T>()) T;
  pep->ep_henBrain = pbr;
  return pep;
}
}  // namespace

// Only the ID travels on; it is not looked up here, so an unknown ID goes unnoticed in this
// method.
INDEX CBAMelee::Execute(CEntity *penBrain) {
  // The base runs before the brain check, so its effects stay even when the action then gives 0.
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBAMeleeBehaviorProperties *pep = NewProperties<CGBAMeleeBehaviorProperties>(pbr);
  pep->ep_idMeleeAttack = mel_idMeleeAttack;
  // The first flag is the one CBAAnimation and CBAWait fill from their move-during members. The
  // second is TRUE in those two, which put the brain in the prepared state themselves.
  return aiStartGenericBehavior(pbr, pep, FALSE, FALSE);
}

CString CBAMelee::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + aiParenthesizedOrInvalid(mel_idMeleeAttack);
}
CString CBAMelee::GetNameText(void) { return CString("Melee: ") + aiQuoted(mel_idMeleeAttack); }

INDEX CBALeapOntoFoe::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBALeapOntoFoeBehaviorProperties *pep = NewProperties<CGBALeapOntoFoeBehaviorProperties>(pbr);
  pep->ep_idLeapAttack = lof_idLeapAttack;
  return aiStartGenericBehavior(pbr, pep, FALSE, FALSE);
}

CString CBALeapOntoFoe::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + aiParenthesizedOrInvalid(lof_idLeapAttack);
}
CString CBALeapOntoFoe::GetNameText(void) { return CString("Leap: ") + aiQuoted(lof_idLeapAttack); }

INDEX CBALaunchOntoFoe::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  // The guard hands its condition back, so a missing brain is reported and still leaves with 0;
  // melee and leap leave without a report.
  if (CODEGUARD_CHECK(pbr == nullptr)) return 0;
  CGBALaunchOntoFoeBehaviorProperties *pep = NewProperties<CGBALaunchOntoFoeBehaviorProperties>(pbr);
  // The velocity is the action's own, 30 unless data changes it, and not a value of the puppet's
  // parameters.
  pep->ep_fLaunchVelocity = ba_fLaunchVelocity;
  return aiStartGenericBehavior(pbr, pep, FALSE, FALSE);
}

// No spot is chosen here: the properties carry just the brain and the velocity.
INDEX CBALaunchOntoHidingSpot::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (CODEGUARD_CHECK(pbr == nullptr)) return 0;
  CGBALaunchOntoHidingSpotBehaviorProperties *pep = NewProperties<CGBALaunchOntoHidingSpotBehaviorProperties>(pbr);
  pep->ep_fLaunchVelocity = ba_fLaunchVelocity;
  return aiStartGenericBehavior(pbr, pep, FALSE, FALSE);
}

INDEX CBARunOverFoe::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  // The brain has no test of its own; the code below counts on aiActionPuppet giving null when the
  // brain is missing.
  CPuppetEntity *pen = aiActionPuppet(pbr);
  if (pen == nullptr) return 0;
  CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  // Missing parameters and an unknown ID both end as a null attack, so one branch warns for both.
  const CRunOverFoeAttack *prof =
    ppp != nullptr ? ppp->pp_paPuppetAttack.FindRunOverFoeAttack(rof_idRunOverFoe) : nullptr;
  if (prof == nullptr) {
    conWarning("Attack of type run over foe with ID \"%1\" can't be found\n", rof_idRunOverFoe);
    return 0;
  }
  // The attack's values are copied one by one, so the properties hold no pointer into the puppet's
  // parameters.
  CGBARunOverFoeBehaviorProperties *pep = NewProperties<CGBARunOverFoeBehaviorProperties>(pbr);
  pep->ep_idRunOverFoe = rof_idRunOverFoe;
  const FLOAT fTimeMin = prof->rof_fRunOverFoeTimeMin;
  // Draws a time between the attack's bounds: with 1 and 3, a draw of 0.25 gives 1 + 2 * 0.25 =
  // 1.5. Equal bounds give that value whatever the draw.
  pep->ep_fRunAwayTime = fTimeMin + (prof->rof_fRunOverFoeTimeMax - fTimeMin) * (FLOAT)aiActionDraw();
  pep->ep_fRunTroughDistance = prof->rof_fRunTroughDistance;
  pep->ep_fKickAnimDistance = prof->rof_fKickAnimDistance;
  pep->ep_idKickAnim = prof->rof_idKickAnim;
  pep->ep_fSpeedMultiplier = prof->rof_fSpeedMultiplier;
  pep->ep_fPostAttackWait = prof->rof_fPostAttackWait;
  pep->ep_fTargetHeight = prof->rof_fTargetHeight;
  return aiStartGenericBehavior(pbr, pep, FALSE, FALSE);
}

CString CBARunOverFoe::GetTypeDisplayName(void) { return CBehaviorAction::GetTypeDisplayName() + " (run over foe)"; }

namespace {
constexpr SDeclMember _admMelee[] = {
  MD_MEMBER(CBAMelee, mel_idMeleeAttack, "IDENT").Display("Melee ID"),
};
constexpr SDeclMember _admLeapOntoFoe[] = {
  MD_MEMBER(CBALeapOntoFoe, lof_idLeapAttack, "IDENT").Display("Leap ID"),
};
constexpr SDeclMember _admLaunchOntoFoe[] = {
  MD_MEMBER(CBALaunchOntoFoe, ba_fLaunchVelocity, "FLOAT").Display("Launch velocity"),
  MD_MEMBER(CBALaunchOntoFoe, ba_slAttackDamage, "SLONG").Display("Attack damage"),
};
constexpr SDeclMember _admLaunchOntoHidingSpot[] = {
  MD_MEMBER(CBALaunchOntoHidingSpot, ba_fLaunchVelocity, "FLOAT").Display("Launch velocity"),
};
// The rows refer to the fields by name, so removing an obsolete field means removing its row as
// well.
constexpr SDeclMember _admRunOverFoe[] = {
  MD_MEMBER(CBARunOverFoe, rof_idRunOverFoe, "IDENT").Display("Run over foe ID"),
  MD_MEMBER(CBARunOverFoe, rof_fRunOverFoeTimeMin, "FLOAT").Display("<obsolete> Run over foe time min"),
  MD_MEMBER(CBARunOverFoe, rof_fRunOverFoeTimeMax, "FLOAT").Display("<obsolete> Run over foe time max"),
  MD_MEMBER(CBARunOverFoe, rof_fRunTroughDistance, "FLOAT").Display("<obsolete> Run trough distance"),
};
// Attaches each member table to its class; a field without a row in its table is not described to
// the reflection.
constexpr SDeclRecord _adrAttacks[] = {
  mdStruct<CBAMelee>("CBAMelee").Base("CBehaviorAction").Display("Melee").Members(_admMelee),
  mdStruct<CBALeapOntoFoe>("CBALeapOntoFoe").Base("CBehaviorAction").Display("Jump onto foe").Members(_admLeapOntoFoe),
  mdStruct<CBALaunchOntoFoe>("CBALaunchOntoFoe").Base("CBehaviorAction").Display("Launch onto foe")
    .Members(_admLaunchOntoFoe),
  mdStruct<CBALaunchOntoHidingSpot>("CBALaunchOntoHidingSpot").Base("CBehaviorAction")
    .Display("Launch onto hiding spot").Members(_admLaunchOntoHidingSpot),
  mdStruct<CBARunOverFoe>("CBARunOverFoe").Base("CBehaviorAction").Display("Run over foe").Members(_admRunOverFoe),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BAAttacks", _adrAttacks);
