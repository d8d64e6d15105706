// The brain's idle request, which the puppet's step makes for the idle
// period the puppet asked for.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

void CBrainEntity::StartIdle(FLOAT fSeconds) {
  EnterIdleState();
  if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get())) {
    penPuppet->StartIdleBehavior(fSeconds);
  }
  ScheduleThink(fSeconds, &mdMethodThunk<&CBrainEntity::EndIdle>);
}
