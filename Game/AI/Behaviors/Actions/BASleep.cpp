/*
 * Puts a character to sleep through its brain and wakes it through its puppet. Both actions answer
 * 0 when the brain or puppet they need cannot be resolved.
 */
#include "Game/AI/Behaviors/Actions/BASleep.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

CDataType *CBASleep::mdGetDataType(void) const { return mdTypeOf<CBASleep>(); }
CDataType *CBAWakeUp::mdGetDataType(void) const { return mdTypeOf<CBAWakeUp>(); }

INDEX CBASleep::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  // The state changes at once, while the order to the puppet follows from a scheduled think 0.1
  // seconds later. Only the brain is checked here.
  pbr->SetState(BS_SLEEPING);
  pbr->ScheduleThink(0.1f, &mdMethodThunk<&CBrainEntity::OrderPuppetToSleep>);
  return 1;
}

INDEX CBAWakeUp::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // The waking is only started here; the answer does not wait for its end.
  pen->EnterWakingUp();
  return 1;
}

namespace {
constexpr SDeclRecord _adrSleep[] = {
  mdStruct<CBASleep>("CBASleep").Base("SBehaviorAction").Display("Sleep"),
  mdStruct<CBAWakeUp>("CBAWakeUp").Base("SBehaviorAction").Display("Wake up"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BASleep", _adrSleep);
