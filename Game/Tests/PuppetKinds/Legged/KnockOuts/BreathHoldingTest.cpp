// Holding the breath: the step's events on plain numbers, and a legged
// puppet's fluid step under water and on the dry, damage by damage.
#include "Game/PuppetKinds/Legged/KnockOuts/BreathHolding.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Checks the breath rules twice, first on the plain function with times in seconds, then through
// the fluid step of a whole legged puppet on a clock the tests move. Both parts advance in steps
// of this length and collect what each step raises. An event can show up only at the first step
// that reaches it, so times are compared within one and a half steps. The puppet part measures its
// times from the first step in the new fluid.
constexpr FLOAT BHT_STEP = 0.01f;

// Times in seconds at which each event came up; damage also keeps its amount.
struct SStepLog {
  std::vector<DOUBLE> sl_afBubbles, sl_afDrown;
  std::vector<std::pair<DOUBLE, SLONG>> sl_aDamage;
};

SStepLog HoldFor(FLOAT fSeconds, FLOAT fKeep, BOOL bUnderWater) {
  SStepLog sl;
  // Rounded, not cut off: 7.5 / 0.01f need not come out at exactly 750, and truncating could lose
  // the last step.
  const INDEX ct = (INDEX)std::lround(fSeconds / BHT_STEP);
  DOUBLE tBefore = 0.0;
  for (INDEX i = 1; i <= ct; i++) {
    // Each time is computed from the index, so rounding errors don't add up over hundreds of
    // steps.
    const DOUBLE t = i * (DOUBLE)BHT_STEP;
    // The function gets the span from the last step to this one, which lets it report an event in
    // the one step that crosses it.
    const SBreathEvents be = lgdBreathEvents(tBefore, t, fKeep, bUnderWater);
    tBefore = t;
    if (be.be_bBubbles) sl.sl_afBubbles.push_back(t);
    if (be.be_bDrown) sl.sl_afDrown.push_back(t);
    if (be.be_slDamage != 0) sl.sl_aDamage.push_back({t, be.be_slDamage});
  }
  return sl;
}

TEST(BreathHolding, UnderWaterTheLandPuppetBubblesDrownsAndTakesDamage) {
  const SStepLog sl = HoldFor(7.5f, 5.0f, TRUE);
  // With 5 s of breath the first damage comes a second after it runs out, at 6 s, and the next at
  // 7 s. The run ends at 7.5 s, before a third.
  ASSERT_EQ(sl.sl_aDamage.size(), 2u);
  EXPECT_NEAR(sl.sl_aDamage[0].first, 6.0f, BHT_STEP * 1.5f);
  EXPECT_NEAR(sl.sl_aDamage[1].first, 7.0f, BHT_STEP * 1.5f);
  EXPECT_EQ(sl.sl_aDamage[0].second, LGD_DROWNING_DAMAGE);
  // Bubbles come every 3 s, so the next ones, at 9 s, lie beyond the run.
  ASSERT_EQ(sl.sl_afBubbles.size(), 2u);
  EXPECT_NEAR(sl.sl_afBubbles[0], 3.0f, BHT_STEP * 1.5f);
  EXPECT_NEAR(sl.sl_afBubbles[1], 6.0f, BHT_STEP * 1.5f);
  // From two thirds of the breath on, then every 2 s.
  ASSERT_EQ(sl.sl_afDrown.size(), 3u);
  // Two thirds of 5 s is 3.333 s, and the first step at or after that is 3.34 s.
  EXPECT_NEAR(sl.sl_afDrown[0], 3.34f, BHT_STEP * 1.5f);
  EXPECT_NEAR(sl.sl_afDrown[1], 5.34f, BHT_STEP * 1.5f);
  EXPECT_NEAR(sl.sl_afDrown[2], 7.34f, BHT_STEP * 1.5f);
}

TEST(BreathHolding, OnTheDryAFishSuffocatesWithoutBubbles) {
  const SStepLog sl = HoldFor(8.5f, 5.0f, FALSE);
  // The same timing as under water: 6, 7 and 8 s fit into 8.5 s.
  ASSERT_EQ(sl.sl_aDamage.size(), 3u);
  for (size_t i = 0; i < sl.sl_aDamage.size(); i++) {
    EXPECT_NEAR(sl.sl_aDamage[i].first, 6.0f + (FLOAT)i, BHT_STEP * 1.5f);
    EXPECT_EQ(sl.sl_aDamage[i].second, LGD_SUFFOCATION_DAMAGE);
  }
  EXPECT_TRUE(sl.sl_afBubbles.empty());
}

TEST(BreathHolding, PeriodsThatAreNoNumbersCountAsZero) {
  // Zero, infinity and NaN all end at the floor of 0.001 s, which keeps the period above zero for
  // a division.
  EXPECT_FLOAT_EQ(lgdKeepBreathPeriod(std::numeric_limits<FLOAT>::quiet_NaN()), 0.001f);
  EXPECT_FLOAT_EQ(lgdKeepBreathPeriod(INFINITY), 0.001f);
  EXPECT_FLOAT_EQ(lgdKeepBreathPeriod(0.0f), 0.001f);
  EXPECT_FLOAT_EQ(lgdBreathRatio(2.5f, 5.0f), 0.5f);
  // The ratio is held between 0 and 1: 10 / 5 would be 2 and -1 / 5 would be negative.
  EXPECT_FLOAT_EQ(lgdBreathRatio(10.0f, 5.0f), 1.0f);
  EXPECT_FLOAT_EQ(lgdBreathRatio(-1.0f, 5.0f), 0.0f);
  const SBreathEvents be = lgdBreathEvents(std::numeric_limits<FLOAT>::quiet_NaN(), 2.0f, 1.0f, TRUE);
  EXPECT_EQ(be.be_slDamage, 0);
  // A breath of no length: damage from the first whole second.
  EXPECT_EQ(HoldFor(1.05f, 0.0f, TRUE).sl_aDamage.size(), 1u);
}

// A legged puppet that keeps what it was dealt.
class CBreathingPuppet : public CLeggedPuppetEntity {
public:
  std::vector<std::pair<FLOAT, CDamage>> bp_aDamage;
  // Replaces the base method without calling it, so the damage is only noted, with the game time
  // in seconds, and the puppet's health plays no part.
  void ReceiveDamage(CDamage &dmg) override {
    bp_aDamage.push_back({(FLOAT)((DOUBLE)prjGetCurrentTime().value / TIM_ONESECOND), dmg});
  }
};

class LeggedBreath : public GameTypesFixture {
protected:
  CFixedTimeGame *lb_pgame = nullptr;
  CProjectInstance *lb_ppiSaved = nullptr;
  CBreathingPuppet *lb_pen = nullptr;
  CLeggedPuppetParams *lb_plpp = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // The project instance is global, so the one found here is put back in TearDown.
    lb_ppiSaved = prjGetProjectInstance();
    lb_pgame = new CFixedTimeGame;
    prjSetProjectInstance(lb_pgame);
    // The clock starts away from zero because en_tmDived reads 0 once the breath is back; a dive
    // must leave a different value.
    lb_pgame->ftg_tmNow = Time{10 * TIM_ONESECOND};
    lb_pgame->ftg_fStep = BHT_STEP;
    lb_pen = memNewTypedObject<CBreathingPuppet>(mdTypeOf<CLeggedPuppetEntity>());
    lb_plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
    lb_plpp->lpp_lpbBody.pbp_fKeepBreathPeriod = 5.0f;
    lb_pen->en_pppPuppetParams = lb_plpp;
  }
  void TearDown(void) override {
    obDeleteObject(lb_pen);
    // The saved instance is set before the test's game is deleted, so the global never points to a
    // deleted object.
    prjSetProjectInstance(lb_ppiSaved);
    delete lb_pgame;
    GameTypesFixture::TearDown();
  }
  // The fluid step for the seconds in that much fluid (density 1).
  void StepIn(FLOAT fRatio, FLOAT fSeconds) {
    const INDEX ct = (INDEX)std::lround(fSeconds / BHT_STEP);
    for (INDEX i = 0; i < ct; i++) {
      // The clock moves before the step, so the first step of a run happens one step after the
      // time the run started from.
      lb_pgame->ftg_tmNow = lb_pgame->ftg_tmNow + simSecondsToTime(BHT_STEP);
      lb_pen->en_fFluidRatio = fRatio;
      lb_pen->en_fFluidDensity = 1.0f;
      lb_pen->StepFluid();
      // Carries this step's fluid over as the last one, so the next step can tell a change of
      // fluid from staying in it.
      lb_pen->en_fLastFluidRatio = lb_pen->en_fFluidRatio;
      lb_pen->en_fLastFluidDensity = lb_pen->en_fFluidDensity;
    }
  }
};

TEST_F(LeggedBreath, ALandPuppetDrownsTwiceInSevenAndAHalfSeconds) {
  lb_plpp->pp_pbpBody.pbp_pbaAbilities = PBF_HASLUNGS;
  StepIn(0.0f, 0.5f);
  EXPECT_TRUE(lb_pen->bp_aDamage.empty());
  // Half a second on the dry takes the clock from 10 to 10.5 s, and the first step under water
  // comes at 10.51 s.
  const FLOAT fDived = 10.5f + BHT_STEP;
  StepIn(1.0f, 7.5f);
  EXPECT_NEAR((FLOAT)((DOUBLE)lb_pen->en_tmDived.value / TIM_ONESECOND), fDived, 1e-3f);
  ASSERT_EQ(lb_pen->bp_aDamage.size(), 2u);
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_NEAR(lb_pen->bp_aDamage[i].first - fDived, 6.0f + i, BHT_STEP * 1.5f);
    EXPECT_EQ(lb_pen->bp_aDamage[i].second.dmg_eType, DMT_DROWNING);
    EXPECT_EQ(lb_pen->bp_aDamage[i].second.dmg_slAmount, LGD_DROWNING_DAMAGE);
    // Drowning pushes nowhere, so its direction has no length.
    EXPECT_FLOAT_EQ(Length(lb_pen->bp_aDamage[i].second.dmg_vDirection), 0.0f);
  }
  // Up again: the breath is back.
  StepIn(0.5f, 2.0f);
  EXPECT_EQ(lb_pen->en_tmDived.value, 0);
  EXPECT_EQ(lb_pen->bp_aDamage.size(), 2u);
}

TEST_F(LeggedBreath, AGilledPuppetSuffocatesOnTheDry) {
  lb_plpp->pp_pbpBody.pbp_pbaAbilities = PBF_HASGILLS;
  StepIn(1.0f, 1.0f);
  // The last dry step comes 7.99 s after the first, so damage at 6 and 7 s fits and the one at 8 s
  // does not.
  StepIn(0.0f, 8.0f);
  ASSERT_EQ(lb_pen->bp_aDamage.size(), 2u);
  for (const auto &d : lb_pen->bp_aDamage) {
    // Suffocation has its own amount but shares the damage type of drowning.
    EXPECT_EQ(d.second.dmg_eType, DMT_DROWNING);
    EXPECT_EQ(d.second.dmg_slAmount, LGD_SUFFOCATION_DAMAGE);
  }
  EXPECT_NEAR(lb_pen->bp_aDamage[1].first - lb_pen->bp_aDamage[0].first, 1.0f, BHT_STEP * 1.5f);
  // Under water it breathes and nothing more comes.
  StepIn(1.0f, 3.0f);
  EXPECT_EQ(lb_pen->bp_aDamage.size(), 2u);
}

TEST_F(LeggedBreath, NoBreathToHoldWhenThePeriodIsNegativeOrThePuppetIsDead) {
  const struct {
    FLOAT fKeep;
    BOOL bAlive;
  } aCases[] = {{-1.0f, TRUE}, {5.0f, FALSE}};
  for (const auto &c : aCases) {
    lb_plpp->lpp_lpbBody.pbp_fKeepBreathPeriod = c.fKeep;
    lb_pen->en_pnfNetFlags = c.bAlive ? (ULONG)PNF_ALIVE : 0UL;
    // A dive 110 s or more in the past: if the breath counted at all, damage would be long
    // overdue.
    lb_pen->en_tmDived = Time{-100 * TIM_ONESECOND};
    // The case before ends under water, so the last ratio is reset to let each case begin with a
    // dive from the dry.
    lb_pen->en_fLastFluidRatio = 0.0f;
    StepIn(1.0f, 8.0f);
    EXPECT_TRUE(lb_pen->bp_aDamage.empty()) << c.fKeep;
  }
}

}  // namespace
