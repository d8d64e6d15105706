// A puppet ordered to sleep and woken: its state, the abilities it loses
// meanwhile, and the end of waking up.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/BrainEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

namespace {

class PuppetSleep : public PuppetAIFixture {
protected:
  static constexpr ULONG ulTurning = PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION;
};

}  // namespace

TEST_F(PuppetSleep, ASleeperStopsTurningUntilItsWakingUpEnds) {
  CAicPuppet *pen = NewPuppet(AIC_BRAIN);
  pen->en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;
  pen->OrderToSleep();
  EXPECT_EQ(pen->en_psState, PS_SLEEPING);
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, ~ulTurning);
  // Waking up leaves sleep (whose leaving turns on again) and turns off anew.
  pen->EnterWakingUp();
  EXPECT_EQ(pen->en_psState, PS_WAKING_UP);
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, ~ulTurning);
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
  StepTo(Now() + ectDelay(1.0f));
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, 0xFFFFFFFFUL);
}

TEST_F(PuppetSleep, ReEnteringTheStatesPlaysThemWithoutChangingTheState) {
  CAicPuppet *pen = NewPuppet(0);
  pen->en_psState = PS_WAKING_UP;
  pen->en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;
  pen->EnterSleep();
  EXPECT_EQ(pen->en_psState, PS_WAKING_UP);
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, ~ulTurning);
  pen->en_psState = PS_SLEEPING;
  pen->WakeUp();
  EXPECT_EQ(pen->en_psState, PS_SLEEPING);
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}
