/*
 * A null target makes either action return FALSE before anything changes; otherwise TRUE says only
 * that the change was started, not that the puppet already sleeps or is awake.
 */
#include "Game/AI/Behaviors/BASleep.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

BOOL CBASleep::Execute(CBrainEntity *pbr) {
  if (pbr == nullptr) return FALSE;
  pbr->SetState(BS_SLEEPING);
  pbr->ScheduleThink(0.1f, &mdMethodThunk<&CBrainEntity::OrderPuppetToSleep>);
  return TRUE;
}

BOOL CBAWakeUp::Execute(CPuppetEntity *pen) {
  if (pen == nullptr) return FALSE;
  pen->EnterWakingUp();
  return TRUE;
}
