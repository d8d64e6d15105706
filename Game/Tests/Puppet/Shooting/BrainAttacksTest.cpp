// Scripts that let the brain attack: the brain starts the attack, waits
// for it under a latent label and decides anew once the puppet is done.
#include "Game/Tests/Puppet/Shooting/ShootingFixture.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include <gtest/gtest.h>

namespace {
class BrainAttacks : public ShootingFixture {
protected:
  CBrainEntity *ba_pbr = nullptr;
  void SetUp(void) override {
    ShootingFixture::SetUp();
    ba_pbr = memNewTypedObject<CBrainEntity>(mdTypeOf<CBrainEntity>());
    ba_pbr->en_henPuppet = sf_pen;
    sf_pen->en_henBrain = ba_pbr;
  }
  void TearDown(void) override {
    sf_pen->en_henBrain = nullptr;
    obDeleteObject(ba_pbr);
    ShootingFixture::TearDown();
  }
};
}  // namespace

// The attack state holds AI moments back while it lasts.
TEST_F(BrainAttacks, TheBrainWaitsForTheShootingToEnd) {
  stpAddTurretProcess(*ps_ppp, 10, 0.1f);
  const struct {
    const char *strAttack;
    INDEX iKeep;
    ULONG ulAbilities;
  } acases[] = {{"Turret", 0, 0xFFFFFFFAUL}, {"", 0, 0xFFFFFFFAUL}, {"Turret", 1, 0xFFFFFFFEUL}};
  for (const auto &c : acases) {
    const CString strLabel = sf_pen->AttackShoot(IDENT(c.strAttack), 2, c.iKeep);
    EXPECT_STRNE(strLabel.ConstData(), "") << c.strAttack;
    EXPECT_EQ(strLabel, ba_pbr->en_mlidLatentID.GetLabel());
    EXPECT_EQ(sf_pen->en_psState, PS_SHOOTING);
    EXPECT_EQ(sf_pen->en_idCurrentAttackID, IDENT("Turret"));
    EXPECT_EQ(ba_pbr->en_bsState, BS_EXECUTE_GENERIC_ATTACK);
    EXPECT_EQ(ba_pbr->en_ulExecutionAbilities, c.ulAbilities) << c.iKeep;
    // Already shooting: refused.
    EXPECT_STREQ(sf_pen->AttackShoot(IDENT("Turret"), 2, c.iKeep).ConstData(), MWL_UNSET_LABEL);
    sf_pen->RunFor(2.0);
    EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);
    // The end asks for a decision; that decision leaves the attack state.
    EXPECT_EQ(ba_pbr->en_bsState, BS_EXECUTE_GENERIC_ATTACK);
    ba_pbr->ReconsiderBehavior2();
    EXPECT_EQ(ba_pbr->en_bsState, BS_DEFAULT);
    EXPECT_EQ(ba_pbr->en_ulExecutionAbilities, 0xFFFFFFFFUL);
    // The second blast was the last one.
    EXPECT_NEAR(timToSeconds(ps_pgame->ftg_tmNow - ba_pbr->en_tmLastActionEnd), 1.8, 1e-4);
  }
}

TEST_F(BrainAttacks, AttacksThatCannotStartLeaveNothingToWaitFor) {
  const struct {
    BOOL bBrain, bProcess;
    const char *strAttack;
  } acases[] = {
    {FALSE, TRUE, "Turret"},
    {TRUE, FALSE, ""},
    // An unknown process ends at once: the script must not wait for it.
    {TRUE, TRUE, "Lob"},
  };
  for (const auto &c : acases) {
    ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
    if (c.bProcess) stpAddTurretProcess(*ps_ppp, 10, 0.1f);
    sf_pen->en_henBrain = c.bBrain ? ba_pbr : nullptr;
    EXPECT_STREQ(sf_pen->AttackShoot(IDENT(c.strAttack), 1, 0).ConstData(), MWL_UNSET_LABEL) << c.strAttack;
    EXPECT_EQ(ba_pbr->en_bsState, BS_DEFAULT);
    EXPECT_EQ(ba_pbr->en_ulExecutionAbilities, c.bBrain && c.bProcess ? 0xFFFFFFFBUL : 0xFFFFFFFFUL);
    ba_pbr->en_ulExecutionAbilities = 0xFFFFFFFFUL;
  }
  // A puppet without melee attacks does not strike.
  sf_pen->en_henBrain = ba_pbr;
  EXPECT_STREQ(sf_pen->AttackMelee(IDENT("Bite")).ConstData(), MWL_UNSET_LABEL);
  EXPECT_EQ(ba_pbr->en_bsState, BS_DEFAULT);
  sf_pen->en_henBrain = nullptr;
  EXPECT_STREQ(sf_pen->AttackMelee(IDENT("Bite")).ConstData(), MWL_UNSET_LABEL);
}

TEST_F(BrainAttacks, ATemporaryMoverReplacesTheCurrentOne) {
  SMoveCharacter *pmcTemplate = memNewTypedObject<SMoveCharacter>(mdTypeOf<SMoveCharacter>());
  pmcTemplate->mc_fSpeedMultiplier = 2.0f;
  EXPECT_EQ(ba_pbr->GetMoverOrigin(), CBrainEntity::MO_NONE);
  ba_pbr->SetTemporaryMover(pmcTemplate, 4.0f);
  ba_pbr->SetTemporaryMover(pmcTemplate, 5.0f);
  EXPECT_EQ(ba_pbr->GetMoverOrigin(), CBrainEntity::MO_TEMPORARY);
  ASSERT_NE(ba_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_NE(ba_pbr->en_hmcCharacterMover, pmcTemplate);
  EXPECT_EQ(ba_pbr->en_hmcCharacterMover->mc_fSpeedMultiplier, 2.0f);
  EXPECT_EQ(ba_pbr->en_fMoverDuration, 5.0f);
  ba_pbr->StopCurrentMover();
  EXPECT_EQ(ba_pbr->GetMoverOrigin(), CBrainEntity::MO_NONE);
  EXPECT_EQ(ba_pbr->en_hmcCharacterMover, nullptr);
  // The brain lets its clone go with itself.
  ba_pbr->SetTemporaryMover(pmcTemplate, -1.0f);
  aiDeleteMover(pmcTemplate);
}
