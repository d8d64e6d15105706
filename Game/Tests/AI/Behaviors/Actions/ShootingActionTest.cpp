// The shooting action: the count drawn between its bounds and scaled by a
// count curve, in double precision and clamped, the chance of shooting on
// the move, and the keep-moving flag the brain gets when it starts.
#include "Game/Tests/AI/Behaviors/Actions/ActionTestSupport.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Behaviors/Actions/BAShooting.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include <cmath>
#include <limits>
#include <map>

namespace {

class ShootingAction : public BehaviorActionsFixture {
protected:
  CBAShoot sa_ba;
  CActionSelectionData sa_asd;

  // Counts and stop-to-shoot decisions of many draws.
  std::map<INDEX, INDEX> Counts(INDEX ctDraws) {
    std::map<INDEX, INDEX> mapCounts;
    for (INDEX i = 0; i < ctDraws; i++) mapCounts[Fill().ep_ctConsecutiveShootings]++;
    return mapCounts;
  }
  CGBAShootBehaviorProperties &Fill(void) {
    sa_ba.FillProperties(sa_ep, sa_asd);
    return sa_ep;
  }
  INDEX StopsToShoot(INDEX ctDraws) {
    INDEX ctStops = 0;
    for (INDEX i = 0; i < ctDraws; i++) ctStops += Fill().ep_bStopToShoot ? 1 : 0;
    return ctStops;
  }
  CGBAShootBehaviorProperties sa_ep;
};

}  // namespace

TEST_F(ShootingAction, CountsBetweenTheBoundsComeEquallyOftenAndACountCurveScalesThemDown) {
  sa_ba.sp_ctMinShoots = 2;
  sa_ba.sp_ctMaxShoots = 4;
  std::map<INDEX, INDEX> mapCounts = Counts(3000);
  ASSERT_EQ(mapCounts.size(), 3u);
  for (INDEX ct = 2; ct <= 4; ct++) {
    EXPECT_NEAR(mapCounts[ct], 1000, 100) << ct;
  }
  // The distance curve wins over the area curve; 0.2 of at most 4 is 0,
  // which becomes the minimum of 1.
  sa_ba.sp_pgrShootCountMultiplierOverAreaRatio = grNewGraph<CValueGraph>(10.0f);
  sa_ba.sp_pgrShootCountMultiplierOverDistanceRatio = grNewGraph<CValueGraph>(0.2f);
  EXPECT_EQ(Counts(50), (std::map<INDEX, INDEX>{{1, 50}}));
  // Without it the area curve multiplies: 20 to 40, in steps of 10.
  aiDeleteCurve(sa_ba.sp_pgrShootCountMultiplierOverDistanceRatio);
  mapCounts = Counts(300);
  EXPECT_EQ(mapCounts.size(), 3u);
  EXPECT_GT(mapCounts[20] * mapCounts[30] * mapCounts[40], 0);
}

TEST_F(ShootingAction, ExtremeBoundsAndCurvesStayWithinOneAndTheLargestCount) {
  struct SCase {
    const char *strCase;
    INDEX ctMin, ctMax;
    FLOAT fCurve;  // NaN: no curve
    INDEX ctExpected;
  };
  const FLOAT fNone = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const SCase acase[] = {
    {"largest bounds", 2147483647, 2147483647, fNone, 2147483647},
    {"a curve past the largest", 1000, 1000, 1e30f, 2147483647},
    {"lowest bounds", -2147483647 - 1, -2147483647 - 1, fNone, 1},
    {"bounds reversed below 1", 0, -5, fNone, 1},
    {"negative curve", 3, 3, -2.0f, 1},
    {"infinite curve counts as 0", 3, 3, fInf, 1},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CBAShoot ba;
    ba.sp_ctMinShoots = c.ctMin;
    ba.sp_ctMaxShoots = c.ctMax;
    if (!std::isnan(c.fCurve)) ba.sp_pgrShootCountMultiplierOverDistanceRatio = grNewGraph<CValueGraph>(c.fCurve);
    for (INDEX i = 0; i < 20; i++) {
      ba.FillProperties(sa_ep, sa_asd);
      EXPECT_EQ(sa_ep.ep_ctConsecutiveShootings, c.ctExpected);
    }
  }
}

TEST_F(ShootingAction, TheMovingChanceDecidesWhetherThePuppetStopsToShoot) {
  // No curve, or a value of 0 or below: always stops.
  EXPECT_EQ(StopsToShoot(500), 500);
  sa_ba.sp_pgrShootWhileMovingOverAreaRatio = grNewGraph<CValueGraph>(-3.0f);
  EXPECT_EQ(StopsToShoot(500), 500);
  // The distance curve wins; 1 or more shoots on the move (the draw never
  // reaches 1 - 1 = 0 exactly here), a half about half the time.
  sa_ba.sp_pgrShootWhileMovingOverDistanceRatio = grNewGraph<CValueGraph>(5.0f);
  EXPECT_EQ(StopsToShoot(500), 0);
  aiDeleteCurve(sa_ba.sp_pgrShootWhileMovingOverDistanceRatio);
  sa_ba.sp_pgrShootWhileMovingOverDistanceRatio = grNewGraph<CValueGraph>(0.5f);
  EXPECT_NEAR(StopsToShoot(2000), 1000, 100);
  EXPECT_EQ(Fill().ep_idShoot, IDENT());
}

TEST_F(ShootingAction, AStartedSeriesStopsTheMoverUnlessItShootsOnTheMove) {
  CAicBrain *pbr = NewBrain();
  CPuppetEntity *pen = pbr->GetPuppet();
  // A process that needs no sight of the foe, so the brain needs no foe.
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  CShootingProcess &sp = ppp->pp_paPuppetAttack.pa_aspShoot.Push();
  sp.sp_idName = IDENT("Fire");
  sp.sp_bAttackTargetIfCantBeSeen = TRUE;
  pen->en_pppPuppetParams = ppp;
  sa_ba.as_idShoot = IDENT("Fire");
  sa_ba.ba_bResetActionTime = TRUE;
  for (INDEX i = 0; i < 20; i++) {
    // Each series starts afresh: a puppet that is still shooting refuses.
    pbr->SetBehaviorEntity(nullptr);
    pen->SetState(PS_DEFAULT);
    pbr->SetExecutionAbilities(EAF_ALL);
    ASSERT_EQ(sa_ba.Execute(pbr), 1);
    EXPECT_EQ(pbr->en_bsState, BS_EXECUTING_GENERIC_ACTION);
    EXPECT_EQ(pbr->en_ulExecutionAbilities & EAF_MOVER_ENABLED, 0u);
    EXPECT_NE(dynamic_cast<CGBAShootBehaviorEntity *>(pbr->en_henBehavior.Get()), nullptr);
  }
  EXPECT_TRUE(pbr->en_bResetTimerAfterBehaviorAction);
  // Always on the move: the mover stays.
  sa_ba.sp_pgrShootWhileMovingOverAreaRatio = grNewGraph<CValueGraph>(1.0f);
  pbr->SetBehaviorEntity(nullptr);
  pen->SetState(PS_DEFAULT);
  pbr->SetExecutionAbilities(EAF_ALL);
  ASSERT_EQ(sa_ba.Execute(pbr), 1);
  EXPECT_NE(pbr->en_ulExecutionAbilities & EAF_MOVER_ENABLED, 0u);
  // The end of the series ends the behaviour and the brain decides anew.
  pbr->OnPuppetActionFinished();
  StepTo(Now() + ectDelay(0.01f));
  EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
  EXPECT_FALSE(pbr->en_bResetTimerAfterBehaviorAction);
  EXPECT_EQ(sa_ba.Execute(nullptr), 0);
  pen->SetState(PS_DEFAULT);
  pen->en_pppPuppetParams = nullptr;
}
