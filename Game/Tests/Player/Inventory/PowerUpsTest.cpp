// How long power-ups last, what a gift with wasted time keeps, the jump
// item's values and the damage power-up's view strength.
#include "Game/Tests/Player/Inventory/InventorySupport.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include <gtest/gtest.h>

namespace {

// Checks the power-up start times kept in the inventory and what the player derives from them. A
// power-up is stored only as its start time, and its end follows from the duration for the game
// type. The tests write a start directly or through ReceivePowerUp, move the clock where needed,
// and read the result back. Jump values and the damage view strength live on the player itself, so
// those tests read the player as well.
class PlayerPowerUps : public InventoryFixture {};

TEST_F(PlayerPowerUps, APowerUpIsActiveStrictlyBetweenItsStartAndItsEnd) {
  if_ggp.ggp_pudPowerUpDurations.pud_fBrovikSpeed = 20.0f;
  if_ggp.ggp_pudPowerUpDurationsDM.pud_fBrovikSpeed = 5.0f;
  // The start at 10 s gives an end at 30 s in single player (10 + 20) and at 15 s in deathmatch
  // (10 + 5). Both ends are excluded, so 10.0 and 30.0 are inactive.
  Inventory().pi_atmPowerUp[PUI_BROVIK_SPEED] = Seconds(10.0);
  struct SCase {
    FLOAT fNow;
    EGameType gt;
    BOOL bActive;
  };
  for (const SCase &c : {SCase{10.0f, GT_SINGLEPLAYER, FALSE}, SCase{10.5f, GT_SINGLEPLAYER, TRUE},
                         SCase{29.5f, GT_SINGLEPLAYER, TRUE}, SCase{30.0f, GT_SINGLEPLAYER, FALSE},
                         SCase{14.5f, GT_DEATHMATCH, TRUE}, SCase{15.5f, GT_DEATHMATCH, FALSE}}) {
    SetGameType(c.gt);
    SetTime(c.fNow);
    EXPECT_EQ(Inventory().IsPowerUpActive(PUI_BROVIK_SPEED), c.bActive) << c.fNow << " " << c.gt;
  }
  // Indices outside the power-ups must answer FALSE instead of reading past the array.
  for (INDEX i : {-1, 7, 1000}) EXPECT_FALSE(Inventory().IsPowerUpActive(i)) << i;
  EXPECT_EQ(plrGetPowerUpDuration(7), 0.0f);
}

TEST_F(PlayerPowerUps, AGiftWithWastedTimeKeepsALaterRunningStart) {
  // Held as a reference, so each check below reads the live slot after the gift.
  Time &tmSpeed = Inventory().pi_atmPowerUp[PUI_BROVIK_SPEED];
  tmSpeed = Seconds(8.0);  // started 2 s ago
  // The clock stands at 10 s, so 5 wasted seconds would mean a start at 5 s. The running start at
  // 8 s is later and stays.
  if_ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(), PUI_BROVIK_SPEED, 5.0f);
  EXPECT_EQ(tmSpeed, Seconds(8.0));
  // One wasted second gives a start at 9 s, which is later than 8 s and replaces it.
  if_ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(), PUI_BROVIK_SPEED, 1.0f);
  EXPECT_EQ(tmSpeed, Seconds(9.0));
  EXPECT_TRUE(Inventory().IsPowerUpActive(PUI_BROVIK_SPEED));
  // Indices and times from outside change nothing.
  for (INDEX i : {-1, 7}) if_ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(), (PowerUpIndex)i, 0.0f);
  // A NaN time has no usable order against the running start, so the slot must stay at 9 s.
  if_ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(), PUI_BROVIK_SPEED, std::numeric_limits<FLOAT>::quiet_NaN());
  EXPECT_EQ(tmSpeed, Seconds(9.0));

  if_ppup->ResetPowerUps();
  for (const Time &tm : Inventory().pi_atmPowerUp) EXPECT_EQ(tm, Seconds(-1000.0));
}

TEST_F(PlayerPowerUps, TheJumpItemGivesItsJumpValues) {
  CBrovikJumpItemEntity *penJump = new (mdTypeOf<CBrovikJumpItemEntity>()) CBrovikJumpItemEntity;
  wldAddEntity(penJump);
  penJump->en_fJumpMultiplier = 2.0f;
  penJump->en_fAirControlPeriod = 3.0f;
  penJump->en_fAirControlFactor = 4.0f;
  penJump->en_fAirControlVelocityMultiplier = 5.0f;
  // Another power-up of the same item leaves the jump values alone.
  if_ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(penJump), PUI_BROVIK_SPEED, 0.0f);
  EXPECT_EQ(if_ppup->en_fJumpPowerupJumpMultiplier, 1.0f);
  if_ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(penJump), PUI_BROVIK_JUMP, 0.0f);
  EXPECT_EQ(if_ppup->en_fJumpPowerupJumpMultiplier, 2.0f);
  EXPECT_EQ(if_ppup->en_fJumpPowerupAirControlPeriod, 3.0f);
  EXPECT_EQ(if_ppup->en_fJumpPowerupAirControlFactor, 4.0f);
  EXPECT_EQ(if_ppup->en_fJumpPowerupVelocityMultiplier, 5.0f);
  EXPECT_EQ(Inventory().pi_atmPowerUp[PUI_BROVIK_JUMP], Seconds(10.0));
}

TEST_F(PlayerPowerUps, TheStrengthQueryFollowsTheStrengthPowerUp) {
  EXPECT_FALSE(if_ppup->HasBrovikStrength());
  // Started one second before the current 10 s, so the query sees it running.
  Inventory().pi_atmPowerUp[PUI_BROVIK_STRENGTH] = Seconds(9.0);
  EXPECT_TRUE(if_ppup->HasBrovikStrength());
}

TEST_F(PlayerPowerUps, TheDamageViewStrengthRisesAndFallsOverTheTransition) {
  if_ggp.ggp_pudPowerUpDurations.pud_fBrovikDamage = 60.0f;
  if_ggp.ggp_pupPowerUpParams.pup_fBrovikDamageEffectsTransitionDuration = 0.5f;
  Inventory().pi_atmPowerUp[PUI_BROVIK_DAMAGE] = Seconds(10.0);
  struct SCase {
    FLOAT fNow, fStrength;
  };
  // The effect runs from 10 s to 70 s and ramps over 0.5 s at each end: 0.25 s after the start and
  // 0.25 s before the end both give 0.25 / 0.5 = 0.5.
  for (const SCase &c : {SCase{10.0f, 0.0f}, SCase{10.25f, 0.5f}, SCase{40.0f, 1.0f}, SCase{69.75f, 0.5f},
                         SCase{70.0f, 0.0f}, SCase{100.0f, 0.0f}}) {
    SetTime(c.fNow);
    if_ppup->UpdateBrovikDamageEffectStrength();
    EXPECT_NEAR(if_ppup->en_fBrovikDamageEffectStrength, c.fStrength, 1e-4f) << c.fNow;
  }
}

}  // namespace
