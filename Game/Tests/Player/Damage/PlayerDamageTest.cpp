// The player's damage in a test world: freezing in cold areas, the wound
// reaction and its fading view effect, who may hurt the player and how
// much, and what a deathmatch death counts and leaves behind.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// Runs the player's damage code in a ticking test world, either through Hit, which builds a
// CDamage for ReceiveDamage, or by calling reactions such as OnDamaged and OnDeath directly. Time
// moves by Ticks, 20 to the second, so freezing, fading and periods of protection are checked by
// counting them. SetUp puts in the test's own global parameters, which the tests fill as they
// need, and saves the random state; TearDown puts both back before the base fixture ends.
class PlayerDamage : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *pd_ppup = nullptr;
  CGlobalGameJorrParams pd_ggp;
  CGlobalGameJorrParams *pd_pggpSaved = nullptr;
  SRandomState pd_rsSaved{};

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    pd_rsSaved = mth_rsRandom;
    pd_pggpSaved = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&pd_ggp);
    pd_ppup = AddLocalPlayer();
    ASSERT_NE(pd_ppup, nullptr);
    Ticks(4);
    // Without armour the whole loss shows in health, which the tests compare with exact numbers.
    pd_ppup->en_slArmor.Set(0);
  }
  void TearDown(void) override {
    prjSetGlobalGameJorrParams(pd_pggpSaved);
    mth_rsRandom = pd_rsSaved;
    PlayerWorldFixture::TearDown();
  }
  FLOAT Seconds(void) const { return timToSeconds(prjGetCurrentTime()); }
  SLONG Health(void) const { return pd_ppup->en_slHealth.Get(); }
  // A freezing (or warming) area of the half size around the player, made
  // from its placed record as a level makes it.
  CEnvironmentDamagerEntity *NewArea(FLOAT fHalf, BOOL bHealing) {
    QuatVect qvPlayer;
    pd_ppup->GetPlacement(qvPlayer);
    CEnvironmentDamagerProperties *pedp = new (mdTypeOf<CEnvironmentDamagerProperties>()) CEnvironmentDamagerProperties;
    // The area is centred on the player without rotation, so the player is inside it whatever its
    // half size.
    pedp->SetPlacement(QuatVect(Quaternion::Identity(), qvPlayer.v));
    // The editor size is the full edge: a half size of 5 gives 10 along each axis.
    pedp->SetEditorSize(Vector3f(2.0f * fHalf, 2.0f * fHalf, 2.0f * fHalf));
    pedp->ep_bHealing = bHealing;
    CEnvironmentDamagerEntity *pen = new (mdTypeOf<CEnvironmentDamagerEntity>()) CEnvironmentDamagerEntity;
    wldAddEntity(pen);
    pen->OnCreate(pedp);
    // The record is needed only while OnCreate reads it; the entity stays in the world without it.
    obDeleteObject(pedp);
    plf_pwie->en_cenEnvironmentDamagers.Add(pen);
    return pen;
  }
  // Goes through ReceiveDamage, so the rules about inflictor, type and invulnerability apply,
  // which a direct call of OnDamaged does not show.
  void Hit(SLONG slAmount, EDamageType dmt, CEntity *penInflictor) {
    CDamage dmg;
    dmg.dmg_slAmount = slAmount;
    dmg.dmg_eType = dmt;
    dmg.dmg_henInflictor = Handle<CEntity>(penInflictor);
    pd_ppup->ReceiveDamage(dmg);
  }
  void SetGame(EGameType gt, EGameDifficulty gd) {
    piw_pgie->en_gamGameParams.sgp_gtGameType = gt;
    piw_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = gd;
  }
};

TEST_F(PlayerDamage, AFreezingAreaFreezesInThirtySecondsThenHurtsAndLeavingThawsInFive) {
  CEnvironmentDamagerEntity *penArea = NewArea(5.0f, FALSE);
  const SLONG slHealth0 = Health();
  // 590 ticks are 29.5 s of the 30, a ratio of about 0.983. The next 20 pass the end, where the
  // ratio stops at exactly 1 and no health is lost yet.
  Ticks(590);
  EXPECT_LT(pd_ppup->en_fFreezingRatio, 1.0f);
  EXPECT_GT(pd_ppup->en_fFreezingRatio, 0.95f);
  Ticks(20);
  EXPECT_EQ(pd_ppup->en_fFreezingRatio, 1.0f);
  EXPECT_EQ(Health(), slHealth0);
  // 1 point every 1/1.5 s: 9 in 6 s.
  Ticks(10);
  // Counting starts a little after full freezing, so the onset is left out. The tolerance of 1
  // allows for where the beat falls within the 120 ticks.
  const SLONG slFrozen = Health();
  Ticks(120);
  EXPECT_NEAR((FLOAT)(slFrozen - Health()), 9.0f, 1.0f);
  // Whatever its type, an area that heals thaws.
  penArea->en_bHealing = TRUE;
  // 98 ticks are 4.9 s of the 5 s thaw and leave about 0.02; three more pass the end, where the
  // ratio stops at 0.
  Ticks(98);
  EXPECT_GT(pd_ppup->en_fFreezingRatio, 0.0f);
  Ticks(3);
  EXPECT_EQ(pd_ppup->en_fFreezingRatio, 0.0f);
}

TEST_F(PlayerDamage, AHealingAreaOverlappingAFreezingOneWarmsThePlayer) {
  NewArea(5.0f, FALSE);
  Ticks(100);
  const FLOAT fCold = pd_ppup->en_fFreezingRatio;
  ASSERT_GT(fCold, 0.1f);
  NewArea(3.0f, TRUE);
  Ticks(10);
  // 10 ticks are 0.5 s, a tenth of the full thaw, so the ratio drops by 0.1. If the freezing area
  // still counted, the drop would be smaller.
  EXPECT_NEAR(pd_ppup->en_fFreezingRatio, fCold - 0.5f / 5.0f, 1e-3f);
}

TEST_F(PlayerDamage, WoundSoundsComeAtMostEveryOneAndAHalfSecondsAndByAmount) {
  // The second hit comes 1 s after this and leaves the time alone; the third comes after 32 ticks,
  // 1.6 s, and sets it anew.
  const Time tmStart = prjGetCurrentTime();
  pd_ppup->OnDamaged(10);
  EXPECT_EQ(pd_ppup->en_tmWoundSound, tmStart);
  Ticks(20);
  pd_ppup->OnDamaged(10);
  EXPECT_EQ(pd_ppup->en_tmWoundSound, tmStart);
  Ticks(12);
  pd_ppup->OnDamaged(10);
  EXPECT_EQ(pd_ppup->en_tmWoundSound, prjGetCurrentTime());
  // The counter takes in each hit, also the one that made no sound.
  EXPECT_EQ(pd_ppup->en_ubDamageCountNet, 3);
  EXPECT_EQ(pd_ppup->en_slLastAppliedDamage, 10);

  // The amounts 25 and 24, and 5 and 4, lie on either side of the two limits. In water 25 gives
  // WoundWater instead of WoundStrong.
  const struct {
    SLONG slAmount;
    BOOL bWater;
    const char *strSound;
  } acCases[] = {
    {25, FALSE, "WoundStrong"}, {24, FALSE, "WoundMedium"}, {5, FALSE, "WoundMedium"},
    {4, FALSE, "WoundWeak"},    {0, FALSE, "WoundWeak"},    {25, TRUE, "WoundWater"},
  };
  for (const auto &c : acCases) {
    EXPECT_EQ(CPlayerPuppetEntity::GetWoundSoundName(c.slAmount, c.bWater), IDENT(c.strSound)) << c.slAmount;
  }
}

TEST_F(PlayerDamage, TheWoundEffectGrowsWithDamageAndFades) {
  CPlayerWoundParams &pwp = pd_ggp.ggp_pwpPlayerWoundParams;
  pwp.pwp_slDamageCausingMaxWoundEffectStrength = 50;
  pwp.pwp_fMinimumWoundEffectStrength = 0.2f;
  pwp.pwp_ghWoundEffectFadeOutSpeedOverDamage = CGraphHolder(0.5f);
  // 5 of 50 is a strength of 0.1, which the minimum raises to 0.2.
  pd_ppup->OnDamaged(5);
  EXPECT_FLOAT_EQ(pd_ppup->en_fWoundEffectStrength, 0.2f);
  EXPECT_FLOAT_EQ(pd_ppup->en_fWoundEffectFadeOutSpeed, 0.5f);
  // Wounds add up: 20 of 50 is 0.4, on top of the 0.2 still there.
  pd_ppup->OnDamaged(20);
  EXPECT_FLOAT_EQ(pd_ppup->en_fWoundEffectStrength, 0.6f);
  // Speed 0.5 halves the strength every second.
  Ticks(20);
  EXPECT_NEAR(pd_ppup->en_fWoundEffectStrength, 0.3f, 0.01f);

  // No damage for full strength shows every wound fully.
  pwp.pwp_slDamageCausingMaxWoundEffectStrength = 0;
  pd_ppup->OnDamaged(1);
  EXPECT_EQ(pd_ppup->en_fWoundEffectStrength, 1.0f);
  // A fade speed of 1 or more ends the effect at once.
  for (const FLOAT fSpeed : {1.0f, 1.5f, 40.0f}) {
    pd_ppup->en_fWoundEffectStrength = 0.8f;
    pd_ppup->en_fWoundEffectFadeOutSpeed = fSpeed;
    Ticks(1);
    EXPECT_EQ(pd_ppup->en_fWoundEffectStrength, 0.0f) << fSpeed;
    // With the strength already at 0, one more tick puts the fade speed back to 1.
    Ticks(1);
    EXPECT_EQ(pd_ppup->en_fWoundEffectFadeOutSpeed, 1.0f);
  }
}

TEST_F(PlayerDamage, OwnExplosionsSpareThePlayerOnlyOnTheEasyDifficulties) {
  // A multiplier of 1.5 tells the cases apart: a hit of 20 from another costs 30, the player's own
  // explosion costs 20 on normal, and on casual or easy it costs nothing.
  piw_pgie->en_dpDifficulty.dif_fPlayerDamageMultiplier = 1.5f;
  const struct {
    EGameDifficulty gd;
    BOOL bOwn;
    SLONG slLoss;
  } acCases[] = {
    {GD_CASUAL, TRUE, 0}, {GD_EASY, TRUE, 0}, {GD_NORMAL, TRUE, 20}, {GD_NORMAL, FALSE, 30}, {GD_EASY, FALSE, 30},
  };
  for (const auto &c : acCases) {
    SetGame(GT_SINGLEPLAYER, c.gd);
    pd_ppup->en_slHealth.Set(100);
    Hit(20, DMT_EXPLOSION, c.bOwn ? (CEntity *)pd_ppup : (CEntity *)piw_pgie);
    EXPECT_EQ(100 - Health(), c.slLoss) << c.gd << " " << c.bOwn;
  }
  // Deathmatch takes every hit as it is.
  SetGame(GT_DEATHMATCH, GD_NORMAL);
  // The multiplier is still 1.5 here, so a factor of 1 shows that deathmatch leaves it out.
  EXPECT_EQ(pd_ppup->GetReceivedDamageFactor(nullptr), 1.0f);
  EXPECT_EQ(pd_ppup->GetKillScore(), 100000);
}

TEST_F(PlayerDamage, NothingHurtsThePlayerWhileInvulnerable) {
  pd_ppup->en_slHealth.Set(100);
  // The array holds the time of picking up, so the power-up has been running for one second.
  pd_ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_INVULNERABILITY] = prjGetCurrentTime() - Time{TIM_ONESECOND};
  ASSERT_TRUE(pd_ppup->IsPowerUpActive(PUI_INVULNERABILITY));
  Hit(20, DMT_BULLET, piw_pgie);
  EXPECT_EQ(Health(), 100);
  pd_ppup->en_piPlayerInventory.ResetPowerUps();
  // Nor during the second after leaving a ride.
  pd_ppup->en_tmLastRiding = prjGetCurrentTime();
  // 10 ticks are 0.5 s, within the protected second. The 11 after them make it 1.05 s, and the
  // same hit then costs its full 20.
  Ticks(10);
  Hit(20, DMT_BULLET, piw_pgie);
  EXPECT_EQ(Health(), 100);
  Ticks(11);
  Hit(20, DMT_BULLET, piw_pgie);
  EXPECT_EQ(Health(), 80);
}

TEST_F(PlayerDamage, ADeathmatchDeathCountsUntilAWinnerIsKnownAndDropsRunningPowerUps) {
  SetGame(GT_DEATHMATCH, GD_NORMAL);
  // The project's parameters hold a game type of their own, which SetGame does not touch.
  ecf_game.pi_pppParams->sgp_gtGameType = GT_DEATHMATCH;
  RegisterClass("CBrovikJumpItemEntity", "CBrovikJumpItemProperties", 0x20);
  pd_ggp.ggp_fPowerUpItemStayTimeAfterDrop = 3.0f;
  pd_ggp.ggp_pudPowerUpDurationsDM.pud_fBrovikJump = 30.0f;
  pd_ggp.ggp_pudPowerUpDurationsDM.pud_fBrovikSpeed = 30.0f;
  // Picked 10 s ago; the speed item has no class in this game.
  pd_ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_JUMP] = prjGetCurrentTime() - Time{10 * TIM_ONESECOND};
  pd_ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_SPEED] = prjGetCurrentTime() - Time{TIM_ONESECOND};
  const SLONG slDeaths = pd_ppup->en_slDeaths;
  pd_ppup->OnDeath();
  EXPECT_EQ(pd_ppup->en_slDeaths, slDeaths + 1);
  std::vector<CPowerUpItemEntity *> apen;
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    if (CPowerUpItemEntity *pen = dynamic_cast<CPowerUpItemEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
  }
  ASSERT_EQ(apen.size(), 1u);
  // The dropped item carries the 10 s already used up, so picking it up does not start from the
  // full duration.
  EXPECT_NEAR(apen[0]->en_fWastedTime, 10.0f, 1e-4f);
  EXPECT_TRUE(apen[0]->en_bDynamicallyCreated);
  EXPECT_FALSE(pd_ppup->IsPowerUpActive(PUI_BROVIK_JUMP));
  EXPECT_FALSE(pd_ppup->IsPowerUpActive(PUI_BROVIK_SPEED));
  // A handle reads as null once the entity is deleted, while the plain pointer in apen would
  // dangle.
  const Handle<CEntity> henItem(apen[0]);
  // 61 ticks are 3.05 s, just past the stay time of 3 s. The item is then only scheduled for
  // deletion, which the next call carries out.
  Ticks(61);
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  EXPECT_EQ(henItem.Get(), nullptr);
}

TEST_F(PlayerDamage, ADeathmatchDeathAfterTheWinnerIsKnownDoesNotCount) {
  SetGame(GT_DEATHMATCH, GD_NORMAL);
  piw_pgie->en_iWinnerIndex = 0;
  const SLONG slDeaths = pd_ppup->en_slDeaths;
  pd_ppup->OnDeath();
  EXPECT_EQ(pd_ppup->en_slDeaths, slDeaths);
}

TEST_F(PlayerDamage, ThingsThrownAtDeathFlySevenToFourteenTimesTheLookPlusHalfUp) {
  for (const Vector3f &vLook : {Vector3f(0, 0, 0), Vector3f(1.0f, 0.3f, 0), Vector3f(-2.0f, -1.2f, 0)}) {
    pd_ppup->en_vDesiredLookDirEul = vLook;
    const Vector3f vDirection = mthAnglesToDirection(pd_ppup->GetDesiredLookDirEul()) + Vector3f(0, 0.5f, 0);
    for (const ULONG ulSeed : {1UL, 77UL, 123456UL}) {
      // Fixed seeds make the random factors repeatable.
      mthSetRandomSeed(ulSeed, ulSeed * 3);
      const Vector3f v = pd_ppup->GetDropLaunchVelocity();
      // With its half up, vDirection is not a unit vector, so the random factor is the quotient of
      // the lengths. The last check then shows that both point the same way.
      const FLOAT fFactor = Length(v) / Length(vDirection);
      EXPECT_GE(fFactor, 7.0f);
      EXPECT_LT(fFactor, 14.0f);
      EXPECT_LT(Length(v - vDirection * fFactor), 1e-3f);
    }
  }
}

TEST_F(PlayerDamage, TheDamagePowerUpStrengthensHitsAndTheJumpOneSparesFalls) {
  pd_ggp.ggp_pudPowerUpDurations.pud_fBrovikDamage = 30.0f;
  pd_ggp.ggp_pudPowerUpDurations.pud_fBrovikJump = 30.0f;
  EXPECT_EQ(pd_ppup->GetDamageFactor(), 1.0f);
  EXPECT_TRUE(pd_ppup->HasFallingDamage());
  pd_ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_DAMAGE] = prjGetCurrentTime() - Time{TIM_ONESECOND};
  pd_ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_JUMP] = prjGetCurrentTime() - Time{TIM_ONESECOND};
  EXPECT_EQ(pd_ppup->GetDamageFactor(), 4.0f);
  EXPECT_FALSE(pd_ppup->HasFallingDamage());
  // The power-up is still running; the game type alone lowers the factor from 4 to 2.5.
  piw_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
  EXPECT_EQ(pd_ppup->GetDamageFactor(), 2.5f);
}

TEST_F(PlayerDamage, TheViewIsColouredByWoundsTheDamagePowerUpAndDeath) {
  Ptr<CPostProcessingPreset> apppp[3];
  for (Ptr<CPostProcessingPreset> &pppp : apppp) pppp = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  pd_ggp.ggp_pwpPlayerWoundParams.pwp_ppppWoundEffect = apppp[0];
  pd_ggp.ggp_pupPowerUpParams.pup_ppppBrovikDamagePostProcessing = apppp[1];
  pd_ggp.ggp_ppppDead = apppp[2];
  const ULONG ulFlags = pd_ppup->en_pnfNetFlags;
  // The wound layer has priority 1002, the damage power-up 1005 and death 100000. A death by
  // DMT_ABYSS or DMT_SPIKESTAB leaves out both the death and the wound layer, so only the
  // power-up's remains.
  const struct {
    BOOL bAlive;
    EDamageType dmtDeath;
    std::vector<FLOAT> afLayers;  // weight, priority, ...
  } acCases[] = {
    {TRUE, DMT_NONE, {0.5f, 1002.0f, 0.25f, 1005.0f}},
    {FALSE, DMT_BULLET, {0.5f, 1002.0f, 0.25f, 1005.0f, 0.5f, 100000.0f}},
    {FALSE, DMT_ABYSS, {0.25f, 1005.0f}},
    {FALSE, DMT_SPIKESTAB, {0.25f, 1005.0f}},
  };
  for (const auto &c : acCases) {
    pd_ppup->en_pnfNetFlags = c.bAlive ? (ulFlags | PNF_ALIVE) : (ulFlags & ~(ULONG)PNF_ALIVE);
    pd_ppup->en_dmtDeathDamageType = c.dmtDeath;
    // One second after death, the table expects the death layer at a weight of 0.5.
    pd_ppup->en_tmDeath = prjGetCurrentTime() - Time{TIM_ONESECOND};
    pd_ppup->en_fWoundEffectStrength = 0.5f;
    pd_ppup->en_fBrovikDamageEffectStrength = 0.25f;
    pd_ppup->AddPostProcessing();
    std::vector<FLOAT> afLayers;
    // This refers to the renderer's own list, so the values are copied out before the parameters
    // are cleared for the next case.
    const CStaticStackArray<CPostProcessingLayer> &appl = renGetPostProcessLayers();
    for (INDEX i = 0; i < appl.Count(); i++) {
      afLayers.push_back(appl[i].ppl_fWeight);
      afLayers.push_back(appl[i].ppl_fPriority);
    }
    renClearPostProcessParams();
    EXPECT_EQ(afLayers, c.afLayers) << c.bAlive << " " << c.dmtDeath;
  }
  pd_ppup->en_pnfNetFlags = ulFlags;
  pd_ppup->en_dmtDeathDamageType = DMT_NONE;
  pd_ggp.ggp_pwpPlayerWoundParams.pwp_ppppWoundEffect = nullptr;
  pd_ggp.ggp_pupPowerUpParams.pup_ppppBrovikDamagePostProcessing = nullptr;
  pd_ggp.ggp_ppppDead = nullptr;
}

}  // namespace
