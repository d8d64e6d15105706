// The Ved-Ozi's body: the rise on a trigger, the damage gate, the
// regeneration ticks and impulse, the boss-kill cheat, its speed and what a
// read record may hold.
#include "Game/Tests/PuppetKinds/FirstEpisode/VedOzi/VedOziTestSupport.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Game/Tests/Puppet/Senses/SensesTestSupport.h"
#include <limits>

namespace {

// Keeps the cheat variables, which are global, from leaking between tests, and frees the model
// that some tests give the devil. Its helpers drive the damage path through OnReceiveDamage, so
// the checks on state and boss are part of what is measured.
class VedOziPuppet : public VedOziFixture {
protected:
  // Held as a number because the cheat variable is a level: the boss kill is tried at 1 and at 2.
  INDEX vp_iCheatsSaved = 0;
  BOOL vp_bKillBossSaved = FALSE;
  void SetUp(void) override {
    VedOziFixture::SetUp();
    vp_iCheatsSaved = cht_bEnableCheats;
    vp_bKillBossSaved = cht_bKillBoss;
  }
  void TearDown(void) override {
    cht_bEnableCheats = vp_iCheatsSaved;
    cht_bKillBoss = vp_bKillBossSaved;
    // Only tests that call GiveHiddenModel have a renderable. It is released while the devil still
    // exists, before the base teardown.
    if (vo_pen->en_pre != nullptr) vo_pen->ReleaseMechanismAndModel();
    VedOziFixture::TearDown();
  }
  // A hidden model that can get up.
  void GiveHiddenModel(void) {
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    tstAddAnimations(pmc, {{"Getup", 20}});
    vo_pen->en_pre = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    vo_pen->en_pre->as_ulFlags |= ASF_OWNERLESS;
    vo_pen->en_pre->GetModelInstance()->SetConfiguration(pmc);
    vo_pen->en_pre->Hide();
  }
  // A hit of the amount as the registered boss in the state.
  SLONG HealthAfterHit(DevilState ds, SLONG slHealth, SLONG slHit) {
    // State and health are written directly, so earlier cases do not matter, but the alive flag is
    // left alone. A caller that may have killed the devil must set that flag again first.
    vo_pen->en_dsDevilState = ds;
    vo_pen->en_slHealth.Set(slHealth);
    CDamage dmg;
    dmg.dmg_eType = DMT_BULLET;
    dmg.dmg_slAmount = slHit;
    vo_pen->OnReceiveDamage(dmg);
    return vo_pen->GetHealth();
  }
  // Registering another puppet replaces the current boss, which the last case of the hit test
  // relies on.
  void RegisterAsBoss(CPuppetEntity *pen) { vo_wi.RegisterBoss(Handle<CPuppetEntity>(pen), "Boss"); }
};

}  // namespace

TEST_F(VedOziPuppet, ATriggerRaisesItOnceAndTheNextStepShowsItGettingUp) {
  GiveHiddenModel();
  EXPECT_EQ(vo_pen->GetDefaultMechanismName(), IDENT("BeforeAppear"));
  // Hidden and not yet triggered, its step does nothing.
  vo_pen->OnStep();
  EXPECT_TRUE(vo_pen->en_pre->IsHidden());
  ETrigger ee;
  // The trigger only schedules the rise and switches the default mechanism; showing the model is
  // left to the next OnStep.
  vo_pen->HandleEvent(ee);
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_SCHEDULED_TO_RAISE);
  EXPECT_EQ(vo_pen->GetDefaultMechanismName(), IDENT("Default"));
  // The brain serves its first marker at once.
  EXPECT_TRUE(vo_pbr->en_bExecutingMarkerCommands);
  EXPECT_EQ(vo_pbr->en_fNextThinkPointDelay, 0.0f);
  vo_pen->OnStep();
  EXPECT_FALSE(vo_pen->en_pre->IsHidden());
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_DESTROYING_CITY);
  EXPECT_EQ(PuppetSensesFixture::NewestState(vo_pen), std::vector<std::string>{"Getup@3/0"});
  // Later triggers are ignored, as is any other event.
  vo_pbr->en_bExecutingMarkerCommands = FALSE;
  // The brain's flag has just been cleared, so a second trigger that was acted on would set it
  // again and be noticed.
  vo_pen->HandleEvent(ee);
  vo_pen->HandleEvent(EStart());
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_DESTROYING_CITY);
  EXPECT_FALSE(vo_pbr->en_bExecutingMarkerCommands);
  // Not listed among the existing puppets until it is an enemy.
  EXPECT_EQ(vo_wi.en_cenPuppetsInExisting.Count(), 0);
  vo_pen->SetDevilState(DS_ENEMY);
  // The repeated call checks that entering the same state twice does not list the devil twice.
  vo_pen->SetDevilState(DS_ENEMY);
  EXPECT_EQ(vo_wi.en_cenPuppetsInExisting.Count(), 1);
}

// As an enemy the devil takes a hit only from 1000 health up, and the test looks at the health
// before the hit: at 1000 a hit of 5000 goes through and leaves 0, at 999 a hit of 10 is ignored.
// The spire fight has no such floor, so 500 falls to 400.
TEST_F(VedOziPuppet, OnlyTheRegisteredBossTakesHitsInTheFightingStates) {
  RegisterAsBoss(vo_pen);
  const struct {
    DevilState ds;
    SLONG slHealth, slHit, slAfter;
  } aCases[] = {
    {DS_ENEMY, 5000, 300, 4700},
    {DS_ENEMY, 1000, 5000, 0},    // taken whole at 1000
    {DS_ENEMY, 999, 10, 999},     // below 1000: ignored
    {DS_SPIRE_FIGHT, 500, 100, 400},
    {DS_NOT_EXISTING, 5000, 100, 5000},
    {DS_DESTROYING_CITY, 5000, 100, 5000},
    {DS_REGENERATION_IMPULSE, 5000, 100, 5000},
    {DS_JUMPING_INTO_SPIRE, 5000, 100, 5000},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "state " << c.ds << " health " << c.slHealth);
    // The case that ends at 0 health may clear the flag, and the cases after it need a living
    // devil to say anything about the state.
    vo_pen->en_pnfNetFlags |= PNF_ALIVE;
    EXPECT_EQ(HealthAfterHit(c.ds, c.slHealth, c.slHit), c.slAfter);
  }
  // Another boss registered: no hit at all.
  CAicPuppet *penOther = NewPuppet(0);
  RegisterAsBoss(penOther);
  vo_pen->en_pnfNetFlags |= PNF_ALIVE;
  // The same hit took 300 points in the first case; only the registered boss differs.
  EXPECT_EQ(HealthAfterHit(DS_ENEMY, 5000, 300), 5000);
}

// A tick adds 11 below 7500, 6 from 7500, 2 from 10000 and nothing from 15000. The band is chosen
// by the health before the tick, so a tick may cross a limit: 14999 becomes 15001. The cases start
// at 5000 because lower health starts an impulse instead.
TEST_F(VedOziPuppet, EachTickRegeneratesByTheHealthBand) {
  vo_pen->en_dsDevilState = DS_ENEMY;
  At(10.0f);
  const struct {
    SLONG slHealth, slAfter;
  } aCases[] = {
    {5000, 5011}, {7499, 7510}, {7500, 7506}, {9999, 10005}, {10000, 10002}, {14999, 15001},
    {15000, 15000}, {20000, 20000},
  };
  for (const auto &c : aCases) {
    vo_pen->en_slHealth.Set(c.slHealth);
    vo_pen->ApplyTickRegeneration();
    EXPECT_EQ(vo_pen->GetHealth(), c.slAfter) << c.slHealth;
  }
  // A space-ship beam less than 0.5 s ago suspends the ticks.
  vo_pen->en_tmHitBySpaceShipBeam = simSecondsToTime(9.6f);
  // The beam is 0.4 s old at 10 s, so the tick that would have made 6011 adds nothing.
  vo_pen->en_slHealth.Set(6000);
  vo_pen->ApplyTickRegeneration();
  EXPECT_EQ(vo_pen->GetHealth(), 6000);
  // Now the beam is 0.5 s old, which is no longer less than the limit, and ticks count again.
  At(10.1f);
  vo_pen->ApplyTickRegeneration();
  EXPECT_EQ(vo_pen->GetHealth(), 6011);
}

TEST_F(VedOziPuppet, BelowFiveThousandAnImpulseHealsWithoutDamageForFourSecondsThenTheOldStateReturns) {
  RegisterAsBoss(vo_pen);
  vo_pen->en_dsDevilState = DS_ENEMY;
  vo_pen->en_slHealth.Set(4000);
  At(10.0f);
  // Ticks are counted from the start of the impulse, not from an earlier time that would leave a
  // backlog.
  vo_pen->en_tmLastTick = simSecondsToTime(10.0f);
  vo_pen->ApplyTickRegeneration();
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_REGENERATION_IMPULSE);
  // The interrupted state is stored because the end of the impulse has to restore it.
  EXPECT_EQ(vo_pen->en_dsDevilStateBeforeRegeneration, DS_ENEMY);
  EXPECT_EQ(vo_pen->en_tmRegenerationEnds, simSecondsToTime(14.0f));
  // The brain heals: "Heal" is the puppet's, the brain holds still meanwhile.
  EXPECT_EQ(vo_pbr->en_bsState, BS_BEING_WOUNDED);
  EXPECT_EQ(vo_pbr->en_ulExecutionAbilities & (EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED), 0u);
  EXPECT_EQ(vo_pen->en_ulPuppetExecutionAbilities & PEAF_ENABLE_ROTATION, 0u);
  // No hit is taken in the impulse.
  EXPECT_EQ(HealthAfterHit(DS_REGENERATION_IMPULSE, 4000, 500), 4000);
  // Steps of 0.01 s: a tick every fifth, 125 points each; the state comes
  // back in the step that reaches the end.
  INDEX ctSteps = 0;
  // The step limit stops the loop if the state never returns; the count checked below then fails
  // at 500.
  for (FLOAT f = 10.01f; vo_pen->en_dsDevilState == DS_REGENERATION_IMPULSE && ctSteps < 500; f += 0.01f) {
    At(f);
    vo_pen->OnStep();
    ctSteps++;
  }
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_ENEMY);
  // Four seconds in steps of 0.01 s are 400; one step of slack covers the rounding that builds up
  // in f.
  EXPECT_NEAR(ctSteps, 400, 1);
  // 400 steps hold 80 ticks, and 80 * 125 = 10000 points bring 4000 to 14000, give or take one
  // tick at the end.
  EXPECT_NEAR(vo_pen->GetHealth(), 4000 + 80 * 125, 125);
}

TEST_F(VedOziPuppet, TheBossKillCheatNeedsLevelTwoDealsMaximalHealthPlusOneOnceAndIsCleared) {
  RegisterAsBoss(vo_pen);
  // A state in which the registered boss can be hit, so that the kill is not stopped by the damage
  // gate.
  vo_pen->en_dsDevilState = DS_SPIRE_FIGHT;
  At(10.0f);
  cht_bEnableCheats = 1;
  cht_bKillBoss = TRUE;
  vo_pen->ApplyTickRegeneration();
  // At level 1 the request is neither carried out nor used up; it stays set and takes effect once
  // the level is 2.
  EXPECT_TRUE(cht_bKillBoss);
  EXPECT_EQ(vo_pen->GetHealth(), 20000);
  cht_bEnableCheats = 2;
  // A maximum at the top of the range: plus one would not fit.
  vo_pen->SetMaxHealth(std::numeric_limits<SLONG>::max());
  vo_pen->ApplyTickRegeneration();
  EXPECT_FALSE(cht_bKillBoss);
  // Health at or below zero shows that the damage did not wrap around to a negative amount when
  // one was added to the largest value.
  EXPECT_LE(vo_pen->GetHealth(), 0);
}

// The kill goes through the same gate as other damage. While the city is being destroyed it does
// nothing, yet the request is cleared, so it does not strike later when the state changes.
TEST_F(VedOziPuppet, TheKillStillPassesTheDamageGate) {
  RegisterAsBoss(vo_pen);
  vo_pen->en_dsDevilState = DS_DESTROYING_CITY;
  cht_bEnableCheats = 2;
  cht_bKillBoss = TRUE;
  vo_pen->ApplyTickRegeneration();
  EXPECT_FALSE(cht_bKillBoss);
  EXPECT_EQ(vo_pen->GetHealth(), 20000);
}

// An enemy's speed rises in a straight line from 6 at distance 75 to 14 at 200 and is held at
// those values outside. Halfway, at 137.5, it is 6 + 0.5 * 8 = 10. Without a look target it is 16,
// and while destroying the city it is 15.
TEST_F(VedOziPuppet, ItsSpeedFollowsTheStateAndTheDistanceToItsLookTarget) {
  CAicPuppet *penTarget = NewPuppet(0);
  const struct {
    DevilState ds;
    BOOL bTarget;
    FLOAT fDistance, fSpeed;
  } aCases[] = {
    {DS_DESTROYING_CITY, TRUE, 10.0f, 15.0f}, {DS_ENEMY, FALSE, 0.0f, 16.0f}, {DS_ENEMY, TRUE, 50.0f, 6.0f},
    {DS_ENEMY, TRUE, 75.0f, 6.0f},            {DS_ENEMY, TRUE, 137.5f, 10.0f}, {DS_ENEMY, TRUE, 200.0f, 14.0f},
    {DS_ENEMY, TRUE, 1000.0f, 14.0f},
  };
  for (const auto &c : aCases) {
    vo_pen->en_dsDevilState = c.ds;
    penTarget->ap_qvPlacement.v = Vector3f(c.fDistance, 0, 0);
    vo_pen->en_henLookTarget = c.bTarget ? Handle<CEntity>(penTarget) : Handle<CEntity>();
    EXPECT_NEAR(vo_pen->GetCurrentMaxSpeed(), c.fSpeed, 1e-4f) << c.fDistance;
  }
  EXPECT_EQ(vo_pen->GetNetworkPriority(), 8.0f);
}

TEST_F(VedOziPuppet, EnumerationsOutsideTheirValuesTakeTheirDefaults) {
  CLogLines ll(LL_WARNING);
  vo_pen->en_dsDevilState = (DevilState)7;
  vo_pen->en_dsLastDevilState = (DevilState)-1;
  vo_pen->en_dsDevilStateBeforeRegeneration = (DevilState)99;
  vo_pen->en_dapAttackPower = (DevilAttackPower)0;
  vo_pen->en_vStartPoint.x = std::numeric_limits<FLOAT>::quiet_NaN();
  // Called directly, in place of reading a record, to repair the fields spoiled above. Bad
  // enumerations fall back to a default, and the start point's NaN becomes 0.
  vo_pen->mdPostRead();
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_NOT_EXISTING);
  EXPECT_EQ(vo_pen->en_dsLastDevilState, DS_NOT_EXISTING);
  EXPECT_EQ(vo_pen->en_dsDevilStateBeforeRegeneration, DS_NOT_EXISTING);
  EXPECT_EQ(vo_pen->en_dapAttackPower, DAP_NOT_ATTACKING);
  EXPECT_EQ(vo_pen->en_vStartPoint.x, 0.0f);
  EXPECT_FALSE(ll.Lines().empty());
}

TEST_F(VedOziPuppet, DesiredToolsTravelInFourReplicatedCopies) {
  Ptr<CCharacterTool> apct[5];
  for (Ptr<CCharacterTool> &pct : apct) {
    pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
    vo_pen->AddDesiredTool(pct.Get());
  }
  vo_pen->AddDesiredTool(nullptr);
  // The null tool was not added, so the count is that of the five real ones.
  ASSERT_EQ(vo_pen->en_adctDesiredCharacterTools.Count(), 5);
  vo_pen->PrepareNetSync();
  // The last copy holds the fourth tool; the fifth has no copy and so is not sent.
  EXPECT_EQ(vo_pen->en_pctDesiredTool3.Get(), apct[3].Get());
  // A client rebuilds its wishes from the four, and registers the devil when
  // it first sees it an enemy.
  vo_pen->en_dsDevilState = DS_ENEMY;
  vo_pen->ApplyReceivedState(0);
  EXPECT_EQ(vo_pen->en_dsLastDevilState, DS_ENEMY);
  EXPECT_EQ(vo_wi.en_cenPuppetsInExisting.Count(), 1);
  // The list held five before, so a count of 4 shows that the received copies replace it and are
  // not appended.
  ASSERT_EQ(vo_pen->en_adctDesiredCharacterTools.Count(), 4);
  EXPECT_EQ(vo_pen->en_adctDesiredCharacterTools[0].dct_pctTool.Get(), apct[0].Get());
  // The list and the four copies are emptied so that the devil no longer refers to the test's
  // tools when it is torn down.
  vo_pen->en_adctDesiredCharacterTools.Clear();
  vo_pen->en_pctDesiredTool0 = nullptr;
  vo_pen->en_pctDesiredTool1 = nullptr;
  vo_pen->en_pctDesiredTool2 = nullptr;
  vo_pen->en_pctDesiredTool3 = nullptr;
}

TEST_F(VedOziPuppet, TheSpaceShipBeamWoundsItOnceWhileItsBrainIsNotBeingWounded) {
  At(12.0f);
  // Switched on beforehand, so that finding it off afterwards proves the wound cleared it.
  vo_pen->en_ulPuppetExecutionAbilities |= PEAF_ENABLE_ROTATION;
  vo_pen->OnHitBySpaceShipBeam();
  EXPECT_EQ(vo_pen->en_tmHitBySpaceShipBeam, simSecondsToTime(12.0f));
  EXPECT_EQ(vo_pbr->en_bsState, BS_BEING_WOUNDED);
  EXPECT_EQ(vo_pbr->en_ulExecutionAbilities & (EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED), 0u);
  EXPECT_EQ(vo_pen->en_ulPuppetExecutionAbilities & PEAF_ENABLE_ROTATION, 0u);
  // Already wounded, or dead: only the time is noted.
  for (BOOL bAlive : {TRUE, FALSE}) {
    // Each pass leaves only one reason to refuse the wound: first a living devil whose brain is
    // already wounded, then a dead one whose brain is in its default state.
    vo_pbr->SetState(bAlive ? BS_BEING_WOUNDED : BS_DEFAULT);
    if (!bAlive) vo_pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    vo_pen->en_ulPuppetExecutionAbilities |= PEAF_ENABLE_ROTATION;
    At(13.0f);
    vo_pen->OnHitBySpaceShipBeam();
    EXPECT_EQ(vo_pen->en_tmHitBySpaceShipBeam, simSecondsToTime(13.0f));
    // Rotation stays on because no new wound was started, although the beam's time moved on to 13
    // s.
    EXPECT_NE(vo_pen->en_ulPuppetExecutionAbilities & PEAF_ENABLE_ROTATION, 0u);
  }
  // The alive flag goes back on before the fixture's teardown.
  vo_pen->en_pnfNetFlags |= PNF_ALIVE;
}
