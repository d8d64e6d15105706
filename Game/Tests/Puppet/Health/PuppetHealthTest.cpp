// A puppet's health: setting and receiving it, healing over time, health
// items; its death: explosion of a crushed puppet, and a corpse that lies
// still, then disappears once nobody sees it and no player is near.
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Takes puppets through healing, damage and death on a clock the tests step by hand. Tests change
// the health parameters NewPuppet() gives a puppet, then either call StepHealing() themselves or
// let StepTo() run the calls that are due. InstallCorpseSink() has to come before the kill, since
// the corpse's next call is scheduled at death. It hands over the address of phf_ggp, which as a
// member outlives the helper.
class PuppetHealthFixture : public PuppetDamageFixture {
protected:
  CGlobalGameJorrParams phf_ggp;

  // Corpses lie still for the period, then go.
  void InstallCorpseSink(FLOAT fSteady) {
    phf_ggp.ggp_pcscCorpseSinkConfig = memNewTypedObject<CCorpseSinkConfig>(mdTypeOf<CCorpseSinkConfig>());
    phf_ggp.ggp_pcscCorpseSinkConfig->csc_fCorpseSteadyPeriod = fSteady;
    prjSetGlobalGameJorrParams(&phf_ggp);
  }
  // The delay is converted to the clock's integer units before it is added, so the sum stays exact
  // however far the clock has run.
  Time Later(FLOAT fSeconds) { return Time{Now().value + ectDelay(fSeconds).value}; }
};

TEST_F(PuppetHealthFixture, SetAndReceiveHealth) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // Goes beyond the 100 the puppet was made with: SetHealth() moves the nominal health as well,
  // and 250 becomes the cap for the gifts below.
  pen->SetHealth(250);
  EXPECT_EQ(pen->en_slHealth.Get(), 250);
  EXPECT_EQ(pen->GetNominalHealth(), 250);
  pen->ReceiveHealth(1000000);
  EXPECT_EQ(pen->en_slHealth.Get(), 250);
  pen->ReceiveHealth(-1000000);
  EXPECT_EQ(pen->en_slHealth.Get(), 0);
  // The largest SLONG is added to a health of 0, and the cap of 250 still holds.
  pen->ReceiveHealth(std::numeric_limits<SLONG>::max());
  EXPECT_EQ(pen->en_slHealth.Get(), 250);
}

TEST_F(PuppetHealthFixture, HealingParametersScaleWithTheMaximum) {
  struct SCase {
    SLONG slMaxParam, slMaxNow, slStart, slEnd;
    SLONG slStartOut, slEndOut;
  };
  // Start and end are scaled by current maximum / parameter maximum. In the first row 200 / 100
  // doubles 30 and 90 to 60 and 180. In the second 100 / 300 turns 100 into 33.3 and 200 into
  // 66.7, cut to 33 and 66.
  const SCase acases[] = {
    {100, 200, 30, 90, 60, 180},
    {300, 100, 100, 200, 33, 66},  // divided as floats, then truncated
    {0, 100, 30, 90, 30, 90},      // no maximum in the parameters: unscaled
    {-5, 100, 30, 90, 30, 90},
  };
  for (const SCase &c : acases) {
    CDmgTestPuppet *pen = NewPuppet(c.slMaxNow, 0);
    CPuppetHealthParams &php = pen->dtp_ppp->pp_phpHealth;
    php.php_slMaxHealth = c.slMaxParam;
    php.php_slHealingStart = c.slStart;
    php.php_slHealingEnd = c.slEnd;
    php.php_slHealingPerSec = 3;
    SLONG slPerSecond = 0, slStart = 0, slEnd = 0;
    pen->GetHealingParams(slPerSecond, slStart, slEnd);
    EXPECT_EQ(slPerSecond, 3);
    EXPECT_EQ(slStart, c.slStartOut) << c.slMaxParam;
    EXPECT_EQ(slEnd, c.slEndOut) << c.slMaxParam;
  }
  CDmgTestPuppet *penBare = NewPuppet(100, 0);
  penBare->en_pppPuppetParams = nullptr;
  SLONG slPerSecond = 0, slStart = 7, slEnd = 8;
  penBare->GetHealingParams(slPerSecond, slStart, slEnd);
  // A rate of -1 stands for "no parameters", and the start is left as the caller set it.
  EXPECT_EQ(slPerSecond, -1);
  EXPECT_EQ(slStart, 7);
}

TEST_F(PuppetHealthFixture, HealingStepsAtFourPointsASecond) {
  struct SCase {
    FLOAT fAfter;
    SLONG slHealed;
    FLOAT fKept;
  };
  // At 4 points a second one point takes 0.25 s. After 0.6 s two points are healed, which uses up
  // 0.5 s and keeps 0.1 s for the next step. At exactly 0.25 s nothing is healed yet and the whole
  // time is kept.
  const SCase acases[] = {{1.0f, 4, 0.0f}, {0.6f, 2, 0.1f}, {0.25f, 0, 0.25f}};
  for (const SCase &c : acases) {
    CRecordingEvents re({"HealingStarted"});
    CDmgTestPuppet *pen = NewPuppet(100, 0);
    CPuppetHealthParams &php = pen->dtp_ppp->pp_phpHealth;
    php.php_slHealingPerSec = 4;
    php.php_slHealingStart = 50;
    php.php_slHealingEnd = 100;
    pen->en_slHealth.Set(40);
    // The first step only starts the healing, as 40 is below the start of 50; points are added
    // from the second step on.
    pen->StepHealing();
    EXPECT_TRUE(pen->en_bHealing);
    EXPECT_EQ(re.re_astrSent, std::vector<std::string>{"HealingStarted"});
    const Time tmStart = Now();
    StepTo(Later(c.fAfter));
    pen->StepHealing();
    EXPECT_EQ(pen->en_slHealth.Get(), 40 + c.slHealed) << c.fAfter;
    // The time of the last heal is set back by the unused remainder, so fractions of a point are
    // not lost. If nothing was healed it stays at the start.
    const Time tmExpected = c.slHealed > 0 ? Time{Now().value - ectDelay(c.fKept).value} : tmStart;
    // Within a microsecond: the test's own delays are rounded from floats.
    EXPECT_NEAR((DOUBLE)(pen->en_tmLastHeal.value - tmExpected.value), 0.0, 4295.0) << c.fAfter;
  }
}

TEST_F(PuppetHealthFixture, HealingStopsAtItsEndAndObeysTheSwitch) {
  CRecordingEvents re({"HealingStopped"});  // nobody waits for the start
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CPuppetHealthParams &php = pen->dtp_ppp->pp_phpHealth;
  php.php_slHealingPerSec = 10;
  php.php_slHealingStart = 50;
  // The end is below the start, so the one step from 40, worth 10 points in 1 s, passes it and
  // stops the healing.
  php.php_slHealingEnd = 45;
  pen->en_slHealth.Set(40);
  pen->StepHealing();
  EXPECT_TRUE(re.re_astrSent.empty());
  StepTo(Later(1.0f));
  pen->StepHealing();
  EXPECT_FALSE(pen->en_bHealing);
  EXPECT_EQ(re.re_astrSent, std::vector<std::string>{"HealingStopped"});
  pen->AllowRecharging(FALSE);
  // 10 is well below the start of 50, so only the switch keeps the healing from starting.
  pen->en_slHealth.Set(10);
  pen->StepHealing();
  EXPECT_FALSE(pen->en_bHealing);
}

TEST_F(PuppetHealthFixture, HealthItemsByDifficulty) {
  struct SCase {
    EGameDifficulty gd;
    SLONG slHealth;
    BOOL bFillsAboveHalf;
    BOOL bTakes;
  };
  // On normal an ordinary item is refused from 100 up, on casual from 200 up. An item that fills
  // above half is still taken at 100 on normal, and on casual up to 299.
  const SCase acases[] = {
    {GD_NORMAL, 100, FALSE, FALSE}, {GD_NORMAL, 100, TRUE, TRUE}, {GD_NORMAL, 99, FALSE, TRUE},
    {GD_CASUAL, 199, FALSE, TRUE},  {GD_CASUAL, 200, FALSE, FALSE}, {GD_CASUAL, 299, TRUE, TRUE},
    {GD_CASUAL, 300, TRUE, FALSE},  {GD_EASY, 150, FALSE, TRUE},
  };
  // With a maximum of 1000 none of the cases is refused because the puppet is full.
  CDmgTestPuppet *pen = NewPuppet(1000, 0);
  for (const SCase &c : acases) {
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = c.gd;
    pen->en_slHealth.Set(c.slHealth);
    EXPECT_EQ(pen->CanReceiveHealthItem(c.bFillsAboveHalf), c.bTakes) << c.gd << " " << c.slHealth;
  }
}

TEST_F(PuppetHealthFixture, CrushedPuppetExplodesWithoutGibs) {
  prj_bAllowGibs = FALSE;
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->dtp_ppp->pp_pdpDeath.pdp_slBlowUpDamage = 1000;
  pen->KillWithDirection(0, 0, 1, DMT_CRUSHING, IDENT(), nullptr);
  EXPECT_FALSE(pen->IsAlive());
  EXPECT_NE(pen->en_plfLocalFlags & PLF_EXPLODED, 0u);
  // The explosion replaces the crushing type the kill was made with.
  EXPECT_EQ(pen->en_dmtDeathDamageType, DMT_EXPLOSION);
  EXPECT_EQ(pen->dtp_ctShutDowns, 1);
  pen->Explode();  // once only
  EXPECT_EQ(pen->dtp_ctShutDowns, 1);

  // Without a blow-up value the crushed puppet leaves a corpse.
  CDmgTestPuppet *penCorpse = NewPuppet(100, 0);
  penCorpse->KillWithDirection(0, 0, 1, DMT_CRUSHING, IDENT(), nullptr);
  EXPECT_EQ(penCorpse->en_plfLocalFlags & PLF_EXPLODED, 0u);
  EXPECT_EQ(penCorpse->en_psState, PS_FADE_OUT);
}

TEST_F(PuppetHealthFixture, KilledByScriptTheCorpseDisappearsUnseen) {
  InstallCorpseSink(3.0f);
  CRecordingEvents re({"Died", "VQ1Trigger"});
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CWitEntity *penTarget = NewEntity("death target", nullptr);
  pen->en_henDeathTarget = penTarget;
  pen->en_pppPuppetParams->pp_mppMiscPuppetParams.mpp_slScore = 0;
  CPlayerPuppetEntity *ppup = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 10));
  const Handle<CEntity> henPuppet(pen);
  // Three hits of 40 are enough for a health of 100: 60, 20, dead. The limit keeps the loop finite
  // should the damage not arrive.
  for (INDEX i = 0; i < 3 && pen->IsAlive(); i++) pen->InflictDamage(40);
  EXPECT_FALSE(pen->IsAlive());
  // The death event reaches its target before the death's own event.
  EXPECT_EQ(re.re_astrSent, (std::vector<std::string>{"VQ1Trigger", "Died"}));
  EXPECT_EQ(pen->en_psState, PS_FADE_OUT);
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, 0u);
  Time tmThink{0};
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tmThink), &mdMethodThunk<&CPuppetEntity::DisappearCorpseIfPosible>);
  // With a steady period of 3 s the first check is due 5 s after the death.
  EXPECT_EQ(tmThink.value, Later(5.0f).value);

  // A player within 25 m keeps it; so does a view that rendered it.
  StepTo(tmThink);
  EXPECT_EQ(pen->dtp_ctShutDowns, 0);
  // At 30 m the player no longer holds the corpse, which leaves the rendered flag as the only
  // reason to keep it. The check clears that flag, so the next one, 2 s later, finds no reason
  // left and shuts the puppet down.
  Place(ppup, Vector3f(0, 0, 30));
  pen->en_bRenderedSinceLastCheck = TRUE;
  StepTo(Later(2.0f));
  EXPECT_EQ(pen->dtp_ctShutDowns, 0);
  EXPECT_FALSE(pen->en_bRenderedSinceLastCheck);
  StepTo(Later(2.0f));
  EXPECT_EQ(pen->dtp_ctShutDowns, 1);
  EXPECT_NE(pen->en_plfLocalFlags & PLF_FINAL_SHUT_DOWN, 0u);
}

TEST_F(PuppetHealthFixture, CorpseWithoutSinkStaysAndBurnOutWithoutModelEndsAtOnce) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->KillWithDirection(0, 0, 0, DMT_NONE, IDENT(), nullptr);
  EXPECT_EQ(pen->en_psState, PS_FADE_OUT);
  // No sink settings, so no call is pending and the corpse stays.
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);

  InstallCorpseSink(1.0f);
  CDmgTestPuppet *penBurning = NewPuppet(100, 0);
  penBurning->dtp_ppp->pp_pdpDeath.pdp_bCorpseBurnsOut = TRUE;
  penBurning->KillWithDirection(0, 0, 0, DMT_NONE, IDENT(), nullptr);
  EXPECT_EQ(PendingCall(penBurning, penBurning->mdGetDataType()), &mdMethodThunk<&CPuppetEntity::StartCorpseBurnOutEffect>);
  StepTo(Later(1.0f));
  EXPECT_EQ(penBurning->en_pnfNetFlags & PNF_BURNING_OUT, 0u);
  // There is no model to burn, so the shut-down follows within a millisecond of the steady
  // period's end.
  StepTo(Later(0.001f));
  EXPECT_EQ(penBurning->dtp_ctShutDowns, 1);
}
