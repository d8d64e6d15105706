// A puppet ordered to sleep and woken: its state, the abilities it loses
// meanwhile, what it plays, and the brain that orders both.
#include "Game/Tests/Puppet/Senses/SensesTestSupport.h"
#include "Game/AI/Behaviors/Actions/BASleep.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

using VS = std::vector<std::string>;

class PuppetSleep : public PuppetSensesFixture {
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

TEST_F(PuppetSleep, ASleeperLoopsSleepAloneAndWakesUpOnceForTheAnimationsLength) {
  CAicPuppet *pen = NewPuppet(0);
  GiveModel(pen, {{"Walk", 10}, {"Sleep", 10}, {"WakeUp", 25}});
  pen->en_pre->GetModelInstance()->NewClearState(0.0f);
  pen->en_pre->GetModelInstance()->AddAnim(IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 1);
  pen->en_vDesiredTempoAbs = Vector3f(1, 0, 0);
  pen->OrderToSleep();
  // A clear state: the walk is gone, and so is the wish to move.
  EXPECT_EQ(NewestState(pen), VS{"Sleep@3/1"});
  EXPECT_EQ(pen->en_vDesiredTempoAbs, Vector3f(0, 0, 0));
  pen->EnterWakingUp();
  EXPECT_EQ(NewestState(pen), VS{"WakeUp@3/2"});
  FLOAT fDelay = 0.0f;
  EXPECT_EQ(PendingThink(pen, &fDelay), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
  EXPECT_NEAR(fDelay, 2.5f, 1e-4f);
}

TEST_F(PuppetSleep, TheBrainsSleepActionPutsThePuppetToSleepAndItsWakingEndsTheBrainsSleep) {
  CAicPuppet *pen = NewPuppet(AIC_BRAIN);
  CAicBrain *pbr = BrainOf(pen);
  EXPECT_EQ(CBASleep().Execute(nullptr), 0);
  EXPECT_EQ(CBAWakeUp().Execute(nullptr), 0);

  ASSERT_EQ(CBASleep().Execute(pbr), 1);
  EXPECT_EQ(pbr->en_bsState, BS_SLEEPING);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  FLOAT fDelay = 0.0f;
  EXPECT_EQ(PendingThink(pbr, &fDelay), &mdMethodThunk<&CBrainEntity::OrderPuppetToSleep>);
  EXPECT_NEAR(fDelay, 0.1f, 1e-4f);
  StepTo(Now() + ectDelay(0.2f));
  EXPECT_EQ(pen->en_psState, PS_SLEEPING);

  ASSERT_EQ(CBAWakeUp().Execute(pbr), 1);
  EXPECT_EQ(pen->en_psState, PS_WAKING_UP);
  EXPECT_EQ(pbr->en_bsState, BS_SLEEPING);
  StepTo(Now() + ectDelay(0.1f));
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  // The brain decides in the step after the waking's end, which leaves its
  // sleep.
  StepTo(Now() + ectDelay(0.001f));
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
}
