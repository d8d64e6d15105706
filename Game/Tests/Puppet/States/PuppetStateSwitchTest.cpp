// The state switch: every change cancels the pending thinks and ends the
// old state first; the generic animation returns to the default state;
// unfreezing, sleeping and waking give back what the state took.
#include "Game/Tests/Puppet/Support/PuppetStepFixture.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Checks what a puppet does on leaving each state, without letting world time run. Most tests
// write en_psState directly, which puts the puppet in a state without entering it, and then call
// SetState or SetDefaultState. The test puppet notes the calls made on it and holds its scheduled
// thinks in rp_artThinks until RunThinks carries them out. Results are read from those notes, the
// ability flags and the calls noted by the brain.
class PuppetStates : public PuppetStepFixture {};
using Calls = std::vector<std::string>;

// An entity that notes the events it receives.
class CEventTarget : public SBaseEntity {
public:
  std::vector<INDEX> et_aiReceived;
  INDEX HandleEvent(const CEntityEvent &ee) override {
    et_aiReceived.push_back(ee.ee_iEventID);
    return 1;
  }
};

}  // namespace

// Each row switches a state to itself, so the calls noted are those of leaving it. A frozen puppet
// is unfrozen before its action animation ends, and that order is checked too.
TEST_F(PuppetStates, SwitchingEndsTheOldStateEvenWhenItIsTheSameState) {
  const struct {
    PuppetState ps;
    Calls astrLeaving;
  } acases[] = {
    {PS_LOCAL_MOVE, {"EndLocalMove"}},
    {PS_GENERIC_ANIMATION, {"EndGenericAnimation"}},
    {PS_SHOOTING, {"EndShootingState"}},
    {PS_MELEE, {"EndMeleeState"}},
    {PS_RUN_OVER_FOE, {}},
    {PS_FROZEN, {"OnUnfreeze", "OnActionAnimationEnd"}},
    {PS_SLEEPING, {"OnActionAnimationEnd"}},
    {PS_WAKING_UP, {"OnActionAnimationEnd"}},
    {PS_IDLE, {}},
    {PS_DEFAULT, {}},
    {PS_BEING_SPAWN_SOURCE, {}},
  };
  for (const auto &c : acases) {
    ps_pen->en_psState = c.ps;
    ps_pen->en_idCurrentAttackID = IDENT("Bite");
    // A pending think with no function: the switch has to drop it, not run it.
    ps_pen->rp_artThinks.push_back({1.0f, nullptr});
    ps_pen->rp_ctCancels = 0;
    ps_pen->SetState(c.ps);
    EXPECT_EQ(ps_pen->TakeCalls(), c.astrLeaving) << c.ps;
    EXPECT_EQ(ps_pen->rp_ctCancels, 1) << c.ps;
    EXPECT_TRUE(ps_pen->rp_artThinks.empty()) << c.ps;
    EXPECT_EQ(ps_pen->en_psState, c.ps);
    // PS_RUN_OVER_FOE is the one state in the table whose switch clears the attack ID; in the
    // others "Bite" must survive.
    EXPECT_EQ(ps_pen->en_idCurrentAttackID.IsEmpty(), c.ps == PS_RUN_OVER_FOE) << c.ps;
  }
}

TEST_F(PuppetStates, WakingASleeperFiresTheTargetOfItsDeath) {
  // CEventTarget has no declared data type of its own, so the object is made under that of its
  // base class.
  CEventTarget *penTarget = memNewTypedObject<CEventTarget>(mdTypeOf<SBaseEntity>());
  ps_pen->en_henDeathTarget = penTarget;
  ps_pen->en_eetDeathType = (EventEType)EET_TRIGGER;
  ps_pen->en_ulPuppetExecutionAbilities = PEAF_MACRO_ACTIONS;
  ps_pen->en_psState = PS_SLEEPING;
  ps_pen->SetDefaultState();
  EXPECT_EQ(penTarget->et_aiReceived.size(), 1u);
  // Waking adds the two abilities to those the puppet already has: PEAF_MACRO_ACTIONS was set
  // before and must still be there.
  EXPECT_EQ(ps_pen->en_ulPuppetExecutionAbilities,
            (ULONG)(PEAF_MACRO_ACTIONS | PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION));
  // Without a target nothing is sent.
  ps_pen->en_henDeathTarget = nullptr;
  ps_pen->en_psState = PS_SLEEPING;
  ps_pen->SetDefaultState();
  EXPECT_EQ(penTarget->et_aiReceived.size(), 1u);
  obDeleteObject(penTarget);
}

TEST_F(PuppetStates, WakingUpAndEndingAGenericAnimationTellTheBrain) {
  ps_pen->en_psState = PS_WAKING_UP;
  // Starting from no abilities shows that waking up itself gives these two back.
  ps_pen->en_ulPuppetExecutionAbilities = 0;
  ps_pen->SetDefaultState();
  EXPECT_EQ(ps_pen->en_ulPuppetExecutionAbilities, (ULONG)(PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION));
  ps_pen->en_psState = PS_GENERIC_ANIMATION;
  ps_pen->SetDefaultState();
  // One call from each of the two switches above.
  EXPECT_EQ(ps_pbr->rb_astrCalls, Calls({"ActionFinished", "ActionFinished"}));
}

// Every execution ability comes back, not just those held before the freeze. The move abilities
// are different: they are copied from en_maMoveAbilitiesTemp, so a puppet that could not fly does
// not gain it.
TEST_F(PuppetStates, UnfreezingGivesBackEveryAbilityAndTheKeptMoveAbilities) {
  ps_pen->en_psState = PS_FROZEN;
  ps_pen->en_ulPuppetExecutionAbilities = PEAF_MACRO_ACTIONS;  // an attack had cleared the rest
  ps_pen->en_maMoveAbilities = 0;
  ps_pen->en_maMoveAbilitiesTemp = MA_WALK | MA_CANMOVEBACKWARD;
  // A known time, so that the stamp of the change can be compared exactly.
  SetNow(7.0);
  ps_pen->SetDefaultState();
  EXPECT_EQ(ps_pen->en_ulPuppetExecutionAbilities, 0xFFFFFFFFUL);
  EXPECT_EQ(ps_pen->en_maMoveAbilities, (ULONG)(MA_WALK | MA_CANMOVEBACKWARD));
  EXPECT_EQ(ps_pen->en_tmFrozenStateChanged.value, Seconds(7.0).value);
  EXPECT_EQ(ps_pbr->rb_astrCalls, Calls({"ReturnToDefaultState"}));
  EXPECT_EQ(ps_pen->en_psState, PS_DEFAULT);
}

// Scheduling alone changes nothing: the shooting state ends when the held think runs. In PS_NONE
// no think is made, so the puppet is not pulled into the default state.
TEST_F(PuppetStates, TheDefaultStateIsScheduledUnlessThePuppetIsInNoState) {
  ps_pen->en_psState = PS_NONE;
  ps_pen->ScheduleDefaultState();
  EXPECT_TRUE(ps_pen->rp_artThinks.empty());
  ps_pen->en_psState = PS_SHOOTING;
  ps_pen->ScheduleDefaultState();
  ASSERT_EQ(ps_pen->rp_artThinks.size(), 1u);
  EXPECT_EQ(ps_pen->rp_artThinks[0].rt_fDelay, 0.00001f);
  ps_pen->RunThinks();
  EXPECT_EQ(ps_pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(ps_pen->TakeCalls(), Calls({"EndShootingState"}));
}

TEST_F(PuppetStates, AGenericAnimationReturnsToTheDefaultStateAfterItsLength) {
  // A model with the ten-frame "Wave" at ten frames a second.
  CAnimSet *pas = mdlNewAnimSet();
  atsAddAnimation(pas, "Wave", 0, 9, 10.0f);
  pas->mdPostRead();
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pas);
  Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  pmc->mc_pahAnimHost = pah;
  CModelRenderable mr;
  mr.GetModelInstance()->SetConfiguration(pmc.Get());
  ps_pen->rp_pmr = &mr;
  const FLOAT fWave = mr.GetModelInstance()->GetAnimLength(IDENT("Wave"));
  // A length of 0 would make the "Wave" row the same as the one for the missing animation.
  ASSERT_GT(fWave, 0.0f);
  // A missing animation plays nothing and still ends after its reported length.
  const struct {
    const char *strAnimation;
    FLOAT fDelay;
  } acases[] = {{"Wave", fWave}, {"Dance", 0.0f}};
  for (const auto &c : acases) {
    ps_pen->en_psState = PS_DEFAULT;
    ps_pen->DoGenericAnimation(IDENT(c.strAnimation));
    EXPECT_EQ(ps_pen->en_psState, PS_GENERIC_ANIMATION);
    // The name is kept even when the model has no such animation.
    EXPECT_EQ(ps_pen->en_idSynced, IDENT(c.strAnimation));
    EXPECT_EQ(ps_pen->TakeCalls(), Calls({"StopMoving"}));
    ASSERT_EQ(ps_pen->rp_artThinks.size(), 1u);
    EXPECT_FLOAT_EQ(ps_pen->rp_artThinks[0].rt_fDelay, c.fDelay) << c.strAnimation;
    ps_pen->RunThinks();
    EXPECT_EQ(ps_pen->en_psState, PS_DEFAULT);
    EXPECT_EQ(ps_pen->TakeCalls(), Calls({"EndGenericAnimation"}));
  }
  // The puppet holds a plain pointer to the local renderable, so it is cleared before mr goes out
  // of scope.
  ps_pen->rp_pmr = nullptr;
}

// Both ends of the reservation must be cleared, or the spot would stay taken or the puppet would
// keep pointing at it. MA_FLY is lost on the way while MA_WALK stays.
TEST_F(PuppetStates, RunningFromAHidingSpotReleasesItAndTellsTheBrain) {
  CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  phs->hs_penReservingPuppet = ps_pen;
  ps_pen->en_phsReservedHidingSpot = phs;
  ps_pen->en_maMoveAbilities = MA_FLY | MA_WALK;
  ps_pen->en_psState = PS_IDLE;
  ps_pen->RunAwayFromHidingSpot();
  EXPECT_EQ(phs->hs_penReservingPuppet.Get(), nullptr);
  EXPECT_EQ(ps_pen->en_phsReservedHidingSpot, nullptr);
  EXPECT_EQ(ps_pen->en_maMoveAbilities, (ULONG)MA_WALK);
  EXPECT_EQ(ps_pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(ps_pbr->rb_astrCalls, Calls({"RunAway"}));
  obDeleteObject(phs);
}

// Zero is a valid delay and passes unchanged. A negative, infinite or NaN delay is replaced by
// 0.00001, so the think that ends the state still comes.
TEST(PuppetThinkDelay, DelaysThatWouldNeverEndAStateBecomeAsSoonAsPossible) {
  const struct {
    FLOAT fSeconds;
    FLOAT fDelay;
  } acases[] = {{1.5f, 1.5f}, {0.0f, 0.0f}, {-0.5f, 0.00001f}, {NAN, 0.00001f}, {INFINITY, 0.00001f},
                {-INFINITY, 0.00001f}};
  for (const auto &c : acases) EXPECT_EQ(pupThinkDelay(c.fSeconds), c.fDelay) << c.fSeconds;
}
