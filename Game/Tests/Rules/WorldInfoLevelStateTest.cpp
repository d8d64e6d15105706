// The level-wide state level scripts keep in the world information: the
// counter and its "CounterFinished", the timer and its "TimerFinished" in
// the first step after it ran out, the score through the game information,
// and the boss the HUD's boss bar shows.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <string>
#include <vector>

namespace {

// Runs a world information's counter, timer, score and boss bar and checks the values they leave
// behind and the script events they send. SetUp makes ls_lsl the current console, so an event sent
// by ls_pwie ends up there, and Take hands over what has arrived since the last call. The counter
// reports as soon as it is changed, while the timer reports only from OnStep, so timer tests move
// the clock through StepAt.
class WorldInfoLevelState : public WorldInfoFixture {
protected:
  CEventListenerInterface ls_lsl{"TimerFinished", "CounterFinished"};
  CScriptInterface *ls_psiSaved = nullptr;
  CWitWorldInfo *ls_pwie = nullptr;
  Time ls_tmStart{0};

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    // The previous console is kept because ls_lsl is a member of the fixture: left installed, it
    // would be a dangling pointer for the next test.
    ls_psiSaved = conSetCurrentConsole(&ls_lsl);
    ls_pwie = NewWorldInfo();
    ls_tmStart = Now();
  }
  void TearDown(void) override {
    conSetCurrentConsole(ls_psiSaved);
    WorldInfoFixture::TearDown();
  }
  // The world information's step at that many seconds after the start.
  void StepAt(DOUBLE dSeconds) {
    // The clock moves first, since OnStep judges the timer by the current time. Seconds count from
    // the start of the test, not from the previous step.
    StepTo(ls_tmStart + simSecondsToTime(dSeconds));
    ls_pwie->OnStep();
  }
};

using Strings = std::vector<std::string>;

// 3 goes to 2, 1 and 0, and only the third decrease sends the event. The maximum then returns to
// -1, which marks that no counter runs, so a fourth decrease neither sends again nor goes below 0.
TEST_F(WorldInfoLevelState, TheCounterFinishesOnceAtZero) {
  ls_pwie->StartCountDown(3);
  ls_pwie->DecreaseCounter();
  ls_pwie->DecreaseCounter();
  EXPECT_EQ(ls_lsl.Take(), Strings{});
  ls_pwie->DecreaseCounter();
  EXPECT_EQ(ls_lsl.Take(), Strings{"CounterFinished"});
  EXPECT_EQ(ls_pwie->en_slCounterValue, 0);
  EXPECT_EQ(ls_pwie->en_slCounterMax, -1);
  ls_pwie->DecreaseCounter();
  EXPECT_EQ(ls_lsl.Take(), Strings{});
  EXPECT_EQ(ls_pwie->en_slCounterValue, 0);
}

TEST_F(WorldInfoLevelState, TheCounterStaysWithinItsStartAndStopsWhereItIs) {
  enum EOp { START3, START0, DEC, INC, STOP };
  const struct {
    // In the first case 3 falls to 2, rises to 3 and stays there, as the start value is the upper
    // limit. In the last, stopping keeps the value 2 but sets the maximum to -1, so later changes
    // are ignored.
    std::vector<EOp> aop;
    SLONG slValue, slMax;
  } acases[] = {
    {{START3, DEC, INC, INC}, 3, 3},
    {{START0, DEC, DEC}, 0, 0},           // a counter from 0 never finishes
    {{INC, DEC}, -1, -1},                 // no counter: nothing changes
    {{START3, DEC, STOP, DEC, INC}, 2, -1},
  };
  for (const auto &c : acases) {
    // All cases share one world information. Without this reset the case that starts no counter
    // would inherit 0 and 0 from the case before it.
    ls_pwie->en_slCounterValue = -1;
    ls_pwie->en_slCounterMax = -1;
    for (EOp op : c.aop) {
      switch (op) {
        case START3: ls_pwie->StartCountDown(3); break;
        case START0: ls_pwie->StartCountDown(0); break;
        case DEC: ls_pwie->DecreaseCounter(); break;
        case INC: ls_pwie->IncreaseCounter(); break;
        case STOP: ls_pwie->StopCountDown(); break;
      }
    }
    // The number of operations differs in each case (4, 3, 2 and 5), so it tells which one failed.
    EXPECT_EQ(ls_pwie->en_slCounterValue, c.slValue) << c.aop.size();
    EXPECT_EQ(ls_pwie->en_slCounterMax, c.slMax) << c.aop.size();
  }
  EXPECT_EQ(ls_lsl.Take(), Strings{});
}

TEST_F(WorldInfoLevelState, TheTimerFinishesInTheFirstStepAfterItRanOut) {
  // -1 is the answer while no timer runs, which keeps it distinct from a timer that has just
  // started at 0.
  EXPECT_EQ(ls_pwie->GetTimePassedFromTimer(), -1.0f);
  ls_pwie->ActivateTimer(10);
  StepAt(4.0);
  EXPECT_FLOAT_EQ(ls_pwie->GetTimePassedFromTimer(), 4.0f);
  EXPECT_FLOAT_EQ(ls_pwie->en_fTimerPassedTime, 4.0f);
  EXPECT_EQ(ls_pwie->en_fTimerDuration, 10.0f);
  // Exactly at the duration the timer still counts as running; the event needs a step later than
  // 10 seconds.
  StepAt(10.0);
  EXPECT_EQ(ls_lsl.Take(), Strings{});
  StepAt(10.05);
  EXPECT_EQ(ls_lsl.Take(), Strings{"TimerFinished"});
  EXPECT_EQ(ls_pwie->GetTimePassedFromTimer(), -1.0f);
  StepAt(11.0);
  EXPECT_EQ(ls_lsl.Take(), Strings{});
}

TEST_F(WorldInfoLevelState, AStoppedTimerFinishesAndOneOfNoDurationNeverRuns) {
  ls_pwie->ActivateTimer(10);
  StepAt(1.0);
  // Stopping sends nothing by itself. The next step reports the end, long before the 10 seconds
  // are over.
  ls_pwie->StopTimer();
  StepAt(1.05);
  EXPECT_EQ(ls_lsl.Take(), Strings{"TimerFinished"});
  for (SLONG slDuration : {0, -5}) {
    ls_pwie->ActivateTimer(slDuration);
    StepAt(2.0);
    StepAt(3.0);
    EXPECT_EQ(ls_lsl.Take(), Strings{}) << slDuration;
  }
}

TEST_F(WorldInfoLevelState, NoEventReachesAWorldWithoutScripts) {
  conSetCurrentConsole(nullptr);
  ls_pwie->StartCountDown(1);
  ls_pwie->DecreaseCounter();
  // The maximum of -1 shows that the counter did finish, so the missing event is due to the
  // missing console alone.
  EXPECT_EQ(ls_pwie->en_slCounterMax, -1);
  conSetCurrentConsole(&ls_lsl);
  EXPECT_EQ(ls_lsl.Take(), Strings{});
}

TEST_F(WorldInfoLevelState, ScoreGoesToTheGameInformationAndNeverBelowZero) {
  ls_pwie->AddScore(50);  // without a game information nothing happens
  CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(pgie);
  pgie->OnCreate(nullptr);
  // AddScore finds the game information through this handle, which is why the first call above had
  // no effect.
  ls_pwie->en_henGameInfoEntity = pgie;
  ls_pwie->AddScore(50);
  EXPECT_EQ(pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Get(), 50);
  // 50 - 80 would be -30; the score stops at 0. A frozen statistic then ignores the 10 points
  // below.
  ls_pwie->AddScore(-80);
  EXPECT_EQ(pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Get(), 0);
  pgie->en_gsGameStats.gs_bFrozenStatistic.Set(1);
  ls_pwie->AddScore(10);
  EXPECT_EQ(pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Get(), 0);
}

TEST_F(WorldInfoLevelState, TheBossBarShowsTheLivingBossElseTheEnemyCounter) {
  EXPECT_EQ(ls_pwie->GetBossBarRatio(), -1.0f);
  EXPECT_EQ(ls_pwie->GetBossBarIcon(), nullptr);
  ls_pwie->en_fEnemyCounterRatio = 0.4f;
  EXPECT_EQ(ls_pwie->GetBossBarRatio(), 0.4f);

  CWitFoePuppet *penBoss = NewPuppet(BA_EVIL, 50, 200);
  // Collects warnings from here on. Registering the same boss twice must add none.
  CLogLines ll(LL_WARNING);
  ls_pwie->RegisterBoss(penBoss, "Big one");
  ls_pwie->RegisterBoss(penBoss, "Big one");
  EXPECT_EQ(ll.Lines(), Strings{});
  EXPECT_EQ(ls_pwie->en_strBossName, "Big one");
  // 50 of 200 health gives 0.25, which takes precedence over the enemy counter's 0.4.
  EXPECT_EQ(ls_pwie->GetBossBarRatio(), 0.25f);
  // A maximum of 0 must give an empty bar rather than a division by zero.
  penBoss->SetMaxHealth(0);
  EXPECT_EQ(ls_pwie->GetBossBarRatio(), 0.0f);
  penBoss->en_pnfNetFlags &= ~PNF_ALIVE;
  EXPECT_EQ(ls_pwie->GetBossBarRatio(), 0.4f);

  CWitFoePuppet *penOther = NewPuppet(BA_EVIL, 10, 10);
  // The first boss is dead but still registered, so this draws the warning. The new one replaces
  // it, and 10 of 10 health gives 1.
  ls_pwie->RegisterBoss(penOther, "Other");
  EXPECT_EQ(ll.Lines(), Strings{"Can't register more than one boss. Only the last provided boss will be registered.\n"});
  EXPECT_EQ(ls_pwie->en_henBoss.Get(), penOther);
  EXPECT_EQ(ls_pwie->GetBossBarRatio(), 1.0f);
  // A world reset forgets the boss.
  ls_pwie->ClearRuntimeLists();
  EXPECT_EQ(ls_pwie->en_henBoss.Get(), nullptr);
  EXPECT_EQ(ls_pwie->en_strBossName, "");
}

TEST_F(WorldInfoLevelState, TheBossBarIconIsTheLivingBossesElseTheEnemyCounters) {
  Ptr<CStaticTexture> ptxCounter = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  Ptr<CStaticTexture> ptxBoss = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ls_pwie->en_ptxEnemyCounterIcon = ptxCounter.Get();
  CWitFoePuppet *penBoss = NewPuppet(BA_EVIL);
  ls_pwie->RegisterBoss(penBoss, "Big one");
  // A boss without parameters has no icon of its own.
  EXPECT_EQ(ls_pwie->GetBossBarIcon(), ptxCounter.Get());
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  ppp->pp_mppMiscPuppetParams.mpp_ptxBossIcon = ptxBoss.Get();
  penBoss->en_pppPuppetParams = ppp;
  EXPECT_EQ(ls_pwie->GetBossBarIcon(), ptxBoss.Get());
  penBoss->en_pnfNetFlags &= ~PNF_ALIVE;
  EXPECT_EQ(ls_pwie->GetBossBarIcon(), ptxCounter.Get());
  // The references to the texture and the parameters are dropped while the test's own pointers
  // still hold them.
  ls_pwie->en_ptxEnemyCounterIcon = nullptr;
  penBoss->en_pppPuppetParams = nullptr;
}

}  // namespace
