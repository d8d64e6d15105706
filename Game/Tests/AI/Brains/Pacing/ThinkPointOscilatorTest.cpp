// The think-point oscillator: when it calls the brain's think point (a
// forced delay once, else the period after the last action), and how the
// period follows foe, area, behaviour and difficulty.
#include "Game/Tests/AI/Brains/Pacing/PacingSupport.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/World/Scripting/StateManager.h"
#include <functional>

namespace {

class ThinkPointOscilator : public PacingFixture {
protected:
  // These two name the oscillator's pending call: ExecuteBehavior works out the delay, and
  // CallThinkPoint follows when it is over.
  FFunctionThunk ExecuteThunk(void) { return &mdMethodThunk<&CThinkPointOscilatorEntity::ExecuteBehavior>; }
  FFunctionThunk CallThunk(void) { return &mdMethodThunk<&CThinkPointOscilatorEntity::CallThinkPoint>; }
};

}  // namespace

TEST_F(ThinkPointOscilator, AForcedDelayGivesOneThinkPointAfterExactlyThatDelayAndIsUsedUp) {
  SetFoeAt(Vector3f(0, 0, -30));
  PrepareStep();
  CThinkPointOscilatorEntity *pto = NewOscilator();
  Time tm{0};
  EXPECT_EQ(PendingThink(pto, &tm), ExecuteThunk());
  // This tiny delay stands for the next step. Creation plans ExecuteBehavior there, which leaves
  // the test time to set the forced delay first.
  const Time tmFirst = Now() + ectDelay(0.00001f);
  EXPECT_EQ(tm, tmFirst);
  mf_pbr->en_fNextThinkPointDelay = 2.0f;
  StepTo(tmFirst);
  // The forced delay is used up when the call is planned, not when the think point comes. -1 means
  // there is none.
  EXPECT_EQ(mf_pbr->en_fNextThinkPointDelay, -1.0f);
  EXPECT_EQ(PendingThink(pto, &tm), CallThunk());
  const Time tmThink = tmFirst + ectDelay(2.0f);
  EXPECT_EQ(tm, tmThink);
  // With a foe and nothing to do the think point marks the action time.
  StepTo(tmThink - Time{1});
  // One time unit too early nothing has happened yet, which proves the delay is exact.
  EXPECT_EQ(mf_pbr->en_tmLastActionTime, Time{0});
  StepTo(tmThink);
  EXPECT_EQ(mf_pbr->en_tmLastActionTime, tmThink);
  // It waits again at once; the next think point is a whole period later.
  EXPECT_EQ(PendingThink(pto, &tm), ExecuteThunk());
  StepTo(tmThink + ectDelay(0.00001f));
  EXPECT_EQ(PendingThink(pto, &tm), CallThunk());
  // No area was added, so the period is an idle one of 2 to 4 s, counted from the action just
  // marked. Only its lower end is certain.
  EXPECT_GE(tm, tmThink + ectDelay(2.0f));
  EXPECT_EQ(mf_pbr->en_fNextThinkPointDelay, -1.0f);
}

// Even the longest idle period of 4 s after time 0 is long over at 1000 s. The time due lies in
// the past, so the shortest delay is used instead.
TEST_F(ThinkPointOscilator, ALastActionLongAgoCallsTheThinkPointInTheNextStep) {
  SyncTo(1000.0);
  mf_pbr->en_tmLastActionTime = Time{0};
  CThinkPointOscilatorEntity *pto = NewOscilator();
  pto->ExecuteBehavior();
  Time tm{0};
  EXPECT_EQ(PendingThink(pto, &tm), CallThunk());
  EXPECT_EQ(tm, Now() + ectDelay(0.00001f));
}

TEST_F(ThinkPointOscilator, ThePeriodFollowsFoeAreaBehaviourAndDifficulty) {
  // At the area ratio of 0.5 used below this curve gives 3, the number in the expected area
  // periods.
  const Vector2f avRise[] = {Vector2f(0, 2), Vector2f(1, 4)};
  // r1 draws the idle period, r2 the area's spread.
  using FPeriod = std::function<FLOAT(FLOAT, FLOAT)>;
  const struct {
    const char *strCase;
    BOOL bFoe;
    BOOL bArea;
    BOOL bCurve;
    FLOAT fOverride;
    FLOAT fThinkFrequency;
    // An area period is the curve's value, spread and divided by the frequency: with r2 = 0.5 it
    // is 3 x (1 + 0.5 x 0.5) / 2 = 1.875 s. Without a curve the override takes its place. Idle
    // periods are not divided, although their rows have a frequency of 2 too.
    FPeriod fnPeriod;
  } aCases[] = {
    {"idle", FALSE, FALSE, FALSE, -1.0f, 2.0f, [](FLOAT r1, FLOAT) { return 2.0f + 2.0f * r1; }},
    {"idle override", FALSE, FALSE, FALSE, 7.0f, 2.0f, [](FLOAT, FLOAT) { return 7.0f; }},
    {"foe without area", TRUE, FALSE, FALSE, -1.0f, 2.0f, [](FLOAT r1, FLOAT) { return 2.0f + 2.0f * r1; }},
    {"area without foe", FALSE, TRUE, TRUE, -1.0f, 2.0f, [](FLOAT r1, FLOAT) { return 2.0f + 2.0f * r1; }},
    {"area curve", TRUE, TRUE, TRUE, -1.0f, 2.0f, [](FLOAT, FLOAT r2) { return 3.0f * (1.0f + 0.5f * r2) / 2.0f; }},
    {"area without curve", TRUE, TRUE, FALSE, 6.0f, 2.0f,
     [](FLOAT, FLOAT r2) { return 6.0f * (1.0f + 0.5f * r2) / 2.0f; }},
    {"frequency 0", TRUE, TRUE, TRUE, -1.0f, 0.0f, [](FLOAT, FLOAT r2) { return 3.0f * (1.0f + 0.5f * r2); }},
    {"frequency -1", TRUE, TRUE, TRUE, -1.0f, -1.0f, [](FLOAT, FLOAT r2) { return 3.0f * (1.0f + 0.5f * r2); }},
  };
  CCustomBehaviorArea *pcba = AddArea("Hunt", 100.0f);
  pcba->cba_fActionPeriodRandomizeMultiplier = 0.5f;
  CThinkPointOscilatorEntity *pto = NewOscilator();
  CCharacterBehavior *pcb = mf_pen->en_pcbCharacterBehavior.Get();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    if (c.bFoe) SetFoeAt(Vector3f(0, 0, -30));
    else FoeManager()->en_henFoe = nullptr;
    grDeleteGraph(pcba->cba_pgrActionFrequencyOverAreaRatio);
    pcba->cba_pgrActionFrequencyOverAreaRatio = c.bCurve ? grNewGraph<CLinearGraph>(avRise, 2) : nullptr;
    // Set by hand and not by a moving step, so a row can have an area without a foe or a foe
    // without an area.
    mf_pbr->en_asd.asd_pcbaCurrentArea = c.bArea ? pcba : nullptr;
    mf_pbr->en_asd.asd_fAreaRatio = 0.5f;
    pcb->cb_fNHFThinkPointOverride = c.fOverride;
    SetThinkFrequency(c.fThinkFrequency);
    mf_pbr->en_tmLastActionTime = Now();
    // Drawing from a copy foretells the numbers ExecuteBehavior will draw and leaves the real
    // state alone. Nothing may draw between this line and that call. The idle number comes first
    // even when the area decides the period, so the order of draws matters.
    SRandomState rs = mth_rsRandom;
    const FLOAT r1 = mthRndFOf(rs);
    const FLOAT r2 = mthRndFOf(rs);
    pto->ExecuteBehavior();
    Time tm{0};
    ASSERT_EQ(PendingThink(pto, &tm), CallThunk());
    const FLOAT fPeriod = timToSeconds(tm - Now());
    EXPECT_NEAR(fPeriod, c.fnPeriod(r1, r2), 1e-4f);
    // The override of 7 s lies outside the idle limits on purpose, so that row is left out.
    if (!c.bFoe && c.fOverride < 0.0f) {
      EXPECT_GE(fPeriod, mf_ggp.ggp_fMinIdlePeriod - 1e-4f);
      EXPECT_LE(fPeriod, mf_ggp.ggp_fMaxIdlePeriod + 1e-4f);
    }
  }
}

// Each row takes away one part, expects that nothing is planned, and gives the part back, so that
// only one is missing at a time.
TEST_F(ThinkPointOscilator, WithoutBrainPartsItWaitsForARestartAndTheRestartsWorkItOutNextStep) {
  CThinkPointOscilatorEntity *pto = NewOscilator();
  Ptr<CCharacterBehavior> pcb = mf_pen->en_pcbCharacterBehavior;
  const Handle<CFoeManagerEntity> henFoeManager = mf_pbr->en_henFoeManager;
  const Handle<CPuppetEntity> henPuppet = mf_pbr->en_henPuppet;
  const struct {
    const char *strMissing;
    std::function<void(BOOL)> fnSet;
  } aCases[] = {
    {"character behaviour", [&](BOOL b) { mf_pen->en_pcbCharacterBehavior = b ? pcb : Ptr<CCharacterBehavior>(); }},
    {"foe manager", [&](BOOL b) { mf_pbr->en_henFoeManager = b ? henFoeManager : Handle<CFoeManagerEntity>(); }},
    {"puppet", [&](BOOL b) { mf_pbr->en_henPuppet = b ? henPuppet : Handle<CPuppetEntity>(); }},
    {"brain", [&](BOOL b) { pto->en_henBrain = b ? Handle<CBrainEntity>(mf_pbr) : Handle<CBrainEntity>(); }},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strMissing);
    c.fnSet(FALSE);
    // Creating the oscillator has already planned a call, which would otherwise be taken for one
    // planned by ExecuteBehavior.
    pto->CancelThinks();
    pto->ExecuteBehavior();
    EXPECT_EQ(PendingThink(pto), nullptr);
    c.fnSet(TRUE);
  }
  // Without a brain the think point does nothing, not even wait again.
  aCases[3].fnSet(FALSE);
  // Called directly, since without a brain no call is ever planned that could lead here.
  pto->CallThinkPoint();
  EXPECT_EQ(PendingThink(pto), nullptr);
  aCases[3].fnSet(TRUE);
  // Either restart works the period out in the next step.
  for (BOOL bAreaChange : {FALSE, TRUE}) {
    SCOPED_TRACE(bAreaChange);
    // Clears what is pending, so that the call found below was planned by the restart under test.
    pto->CancelThinks();
    if (bAreaChange) pto->RestartAfterAreaChange();
    else pto->Restart();
    Time tm{0};
    EXPECT_EQ(PendingThink(pto, &tm), ExecuteThunk());
    EXPECT_EQ(tm, Now() + ectDelay(0.00001f));
  }
}
