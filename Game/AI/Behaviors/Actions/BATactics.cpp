/*
 * Lets go of the brain's tactic movement, or clears or restores the tactic entity the puppet
 * should use. The mover is touched only while its reason is MR_TACTIC, so movement started for
 * another reason goes on.
 */
#include "Game/AI/Behaviors/Actions/BATactics.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBAStopTactic::mdGetDataType(void) const { return mdTypeOf<CBAStopTactic>(); }
CDataType *CBAStopUsingTactic::mdGetDataType(void) const { return mdTypeOf<CBAStopUsingTactic>(); }
CDataType *CBAReuseTactic::mdGetDataType(void) const { return mdTypeOf<CBAReuseTactic>(); }

INDEX CBAStopTactic::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  // Only the reason is cleared; StopMover is not called, and the desired tactic entity stays set.
  if (pbr->en_mrMoverReason == MR_TACTIC) pbr->en_mrMoverReason = MR_NONE;
  return 1;
}

INDEX CBAStopUsingTactic::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  CPuppetEntity *pen = aiActionPuppet(pbr);
  // This test also covers pbr, which is used below: it relies on aiActionPuppet giving null for a
  // null brain.
  if (pen == nullptr) return 0;
  pen->en_henDesiredTacticEntity = nullptr;
  if (pbr->en_mrMoverReason == MR_TACTIC) pbr->StopMover();
  return 1;
}

INDEX CBAReuseTactic::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // Takes the default back as the desired entity, which undoes the clearing by CBAStopUsingTactic.
  pen->en_henDesiredTacticEntity = pen->en_henDefaultTacticEntity;
  return 1;
}

namespace {
constexpr SDeclRecord _adrTactics[] = {
  mdStruct<CBAStopTactic>("CBAStopTactic").Base("CBehaviorAction").Display("Stop tactic"),
  mdStruct<CBAStopUsingTactic>("CBAStopUsingTactic").Base("CBehaviorAction").Display("Stop using tactic"),
  mdStruct<CBAReuseTactic>("CBAReuseTactic").Base("CBehaviorAction").Display("Reuse tactic"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BATactics", _adrTactics);
