// The knife in a world: its blow, what the owner's damage multiplier makes
// of it, the rays beside the centre, the second try of a missed swing and
// the jolt of a hit.
#include "Game/Tests/Weapons/Kinds/MeleeWorldSupport.h"
#include "Game/Weapons/Kinds/KnifeWeapon.h"
#include "Game/Weapons/Kinds/MeleeRays.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include <cmath>
#include <limits>

namespace {

// Makes knives from default or given parameters and swings them by calling FireOneShot directly,
// so a test gets its blow without holding fire or stepping the world.
class KnifeWorld : public MeleeWorld {
protected:
  TTestKindWeapon<CKnifeWeaponEntity> *NewKnife(Ptr<CKnifeWeaponParams> pkwp = nullptr) {
    if (pkwp.Get() == nullptr) pkwp = NewKindParams<CKnifeWeaponParams>();
    return NewKind<CKnifeWeaponEntity>(WI_KNIFE, pkwp);
  }
  // True only when the shot was made and the weapon did not tell its caller to stop. A swing that
  // meets nothing counts as made too, so a test has to look at the target to learn of a hit.
  static BOOL Swing(CKnifeWeaponEntity *pen) {
    BOOL bStop = FALSE;
    return pen->FireOneShot(1.0f, &bStop) && !bStop;
  }
};

TEST_F(KnifeWorld, ABlowAheadCutsForAHundredTimesTheOwnersDamageMultiplier) {
  const struct {
    EGameType gt;
    BOOL bPowerUp;
    SLONG slDamage;
  } acCases[] = {
    {GT_COOPERATIVE, FALSE, 100},
    {GT_COOPERATIVE, TRUE, 400},
    {GT_DEATHMATCH, TRUE, 250},
  };
  auto *pen = NewKnife();
  CMeleeTarget *penTarget = NewTarget(Eye() + Forward() * 2.0f, 1.0f);
  // The base of 100 is multiplied by 1 without the power-up, by 4 with it in cooperative (400) and
  // by 2.5 in deathmatch (250).
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.slDamage);
    SetGameType(c.gt);
    gi_pgie->en_gamGameParams.sgp_gtGameType = c.gt;
    // Clears the power-up the row before may have left.
    tww_ppl->en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_DAMAGE] = Time{0};
    if (c.bPowerUp) GiveDamagePowerUp();
    // One target serves all rows, so its earlier blows must go before the count of one can hold.
    penTarget->mt_admg.clear();
    ASSERT_TRUE(Swing(pen));
    ASSERT_EQ(penTarget->mt_admg.size(), 1u);
    const CDamage &dmg = penTarget->mt_admg[0];
    EXPECT_EQ(dmg.dmg_slAmount, c.slDamage);
    EXPECT_EQ(dmg.dmg_eType, DMT_CUT);
    EXPECT_STREQ(dmg.dmg_idWeapon.GetName(), "Knife");
    EXPECT_EQ(dmg.dmg_henInflictor.Get(), tww_ppl);
    EXPECT_NEAR(Dot(dmg.dmg_vDirection, Forward()), 1.0f, 1e-4f);
  }
}

TEST_F(KnifeWorld, AFoeInReachOfTheUpperRayOnlyIsCutAndOneOutOfReachIsNot) {
  auto *pen = NewKnife();
  // Halfway along the upper ray, a metre above the centre ray.
  CMeleeTarget *penAbove = NewTarget(Eye() + Forward() * 1.5f + Up() * 1.0f, 0.4f);
  // Its near face is 4 m away, beyond the 3 m reach even for a sphere of half a metre.
  CMeleeTarget *penFar = NewTarget(Eye() + Forward() * 4.5f, 1.0f);
  ASSERT_TRUE(Swing(pen));
  ASSERT_EQ(penAbove->mt_admg.size(), 1u);
  EXPECT_EQ(penAbove->mt_admg[0].dmg_slAmount, 100);
  EXPECT_TRUE(penFar->mt_admg.empty());
}

TEST_F(KnifeWorld, AMissedSwingHitsOnTheStepThatReachesTheSecondTry) {
  auto *pen = NewKnife();
  SetSeconds(0.0f);
  const Time tmSwing = Now();
  ASSERT_TRUE(Swing(pen));
  const Time tmTry = tmSwing + timFromSeconds(0.3f);
  StepAt(tmSwing + timFromSeconds(0.1f), 0.1f);
  // The foe walks into reach.
  CMeleeTarget *penTarget = NewTarget(Eye() + Forward() * 2.0f, 1.0f);
  // Ends one tick before the second try is due, and its length covers all the time since the step
  // at 0.1 s. The next step is that single tick.
  StepAt(tmTry - Time{1}, timToSeconds(tmTry - Time{1} - (tmSwing + timFromSeconds(0.1f))));
  EXPECT_TRUE(penTarget->mt_admg.empty());
  StepAt(tmTry, timToSeconds(Time{1}));
  ASSERT_EQ(penTarget->mt_admg.size(), 1u);
  EXPECT_EQ(penTarget->mt_admg[0].dmg_slAmount, 100);
  // The second try is spent.
  StepAt(tmTry + timFromSeconds(0.1f), 0.1f);
  EXPECT_EQ(penTarget->mt_admg.size(), 1u);
}

TEST_F(KnifeWorld, AHitOneAndAHalfMetresAwayJoltsAtHalfStrengthAndAMissNotAtAll) {
  Ptr<CKnifeWeaponParams> pkwp = NewKindParams<CKnifeWeaponParams>();
  pkwp->bwp_pvfxChargingVibration = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  auto *pen = NewKnife(pkwp);
  ASSERT_NE(pen->en_pvsCharging, nullptr);
  CVibroChannel *pvc = pen->en_pvsCharging->vs_pvcChannel;
  // A marker that is neither full strength nor the 0.5 expected below, so a miss that wrote to the
  // channel would show.
  pvc->vc_fStrength = 0.75f;
  // The ray's sphere would touch this face at 3 m: beyond reach.
  CMeleeTarget *penFar = NewTarget(Eye() + Forward() * 4.0f, 1.0f);
  ASSERT_TRUE(Swing(pen));
  EXPECT_TRUE(penFar->mt_admg.empty());
  EXPECT_EQ(pvc->vc_fStrength, 0.75f);
  // The sphere touches the near face half a metre early: at 1.5 m.
  CMeleeTarget *penNear = NewTarget(Eye() + Forward() * 2.5f, 1.0f);
  ASSERT_TRUE(Swing(pen));
  ASSERT_EQ(penNear->mt_admg.size(), 1u);
  EXPECT_NEAR(pvc->vc_fStrength, 0.5f, 1e-4f);
}

// The strength is 1 - distance / 3 held between 0 and 1: 1.5 m gives 0.5, 4 m gives 0 and -1 m
// gives 1. A distance that is no number must give 0, since a NaN result would fail the comparison.
TEST(MeleeJolt, TheJoltWeakensWithTheDistanceToNothingAtThreeMetres) {
  const struct {
    FLOAT fDistance;
    FLOAT fStrength;
  } acCases[] = {{0.0f, 1.0f}, {1.5f, 0.5f}, {3.0f, 0.0f}, {4.0f, 0.0f}, {-1.0f, 1.0f},
                 {std::numeric_limits<FLOAT>::quiet_NaN(), 0.0f}};
  for (const auto &c : acCases) EXPECT_FLOAT_EQ(wpnMeleeJoltStrength(c.fDistance), c.fStrength) << c.fDistance;
}

}  // namespace
