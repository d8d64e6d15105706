// Effect instances: what a new one holds, how they get their particle
// effect instances, start (at once while a simulation runs, else at the
// first render), warm start, reset, stop, die and record the placements of
// movable emitters; and their script functions.
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/World/Simulation/Simulation.h"
#include "ScriptLua/GenericArgStack.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Effects/EffectConstants.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Drives a CEffectInstance by hand: a test builds a probe effect, binds it with SetEffect, starts
// it, moves the global clock and then renders, records or queries. Times are fixed point with 2^32
// units to the second, so a second count is scaled and rounded here before it is compared exactly.
// Probe particle effects and their instances count the calls that reach them, which shows what the
// instance passed on. The clock and the current simulation are global, so the fixture sets them up
// before each test and puts them back afterwards. Binding has to come before starting, and whether
// a simulation is current at the start decides when emission begins.
Time EitSeconds(DOUBLE d) { return Time{(SQUAD)std::llround(d * 4294967296.0)}; }

// Every test starts at 100 s without a simulation of its own; those that need emission to begin at
// once call RunSimulation before they start the effect.
class EffectInstance : public testing::Test {
protected:
  // Taken by the member initialiser, which runs before SetUp moves the clock, so this is the time
  // the test found and TearDown can restore it.
  Time eit_tmSaved = tim_tmCurrentTime;
  CSimulation *eit_psim = nullptr;
  void SetUp() override {
    tstDeclareProbeParticleEffect();
    timSetCurrentTime(EitSeconds(100.0));
  }
  void TearDown() override {
    if (eit_psim != nullptr) {
      // The global pointer is cleared before the delete, so that it never refers to a destroyed
      // simulation.
      simSetCurrentSimulation(nullptr);
      delete eit_psim;
    }
    timSetCurrentTime(eit_tmSaved);
  }
  // A simulation runs: emission starts at once.
  void RunSimulation(void) {
    eit_psim = new CSimulation;
    simSetCurrentSimulation(eit_psim);
  }
  // A looping effect whose emitter moves and keeps three past placements,
  // started on the instance at the origin.
  Ptr<CEffect> StartMovable(CEffectInstance &ei) {
    // The caller holds the returned pointer for as long as it uses the instance, as the local one
    // here ends with this function.
    Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
    pef->ef_bMovableEmitter = TRUE;
    tstProbe(*pef, 0)->ppe_ctPlacements = 3;
    // Has to follow the change of ppe_ctPlacements and precede the start: it gathers the wanted
    // count into ef_ctUsesLastPlacements.
    pef->UpdateFromParticleEffects();
    ei.SetEffect(pef.Get());
    ei.StartEffect(FALSE, QuatVect::Identity());
    return pef;
  }
  CProbeParticleEffectInstance *ProbeInstance(CEffectInstance &ei, INDEX i) {
    // The cast gives null when the instance is of another kind, which the tests use as a check of
    // the kind. The index is not checked here, so tests that are unsure of the count assert it
    // first.
    return dynamic_cast<CProbeParticleEffectInstance *>(ei.ei_cpeiParticleEffectInstances[i]);
  }
};

TEST_F(EffectInstance, ANewInstanceIsEmptyAndStartsNothing) {
  CEffectInstance ei;
  EXPECT_FALSE(ei.ei_bEffectStarted);
  EXPECT_EQ(ei.ei_tmStartedEmitting, EI_TIME_NEVER);
  EXPECT_EQ(ei.ei_tmStoppedEmitting, EI_TIME_NEVER);
  EXPECT_EQ(ei.ei_tmLastFrame, Time{0});
  EXPECT_EQ(ei.ei_fEffectStretch, 1.0f);
  EXPECT_EQ(ei.ei_fEffectPower, 1.0f);
  EXPECT_EQ(ei.ei_vCollisionNormal, Vector3f(0, 0, 0));
  EXPECT_FALSE(ei.ei_bBatched);
  EXPECT_EQ(ei.ei_amLastPlacements.sa_ctAllocationStep, 16);
  EXPECT_TRUE(ei.ei_boxPlacements.IsEmpty());
  // One second before zero: 2^32 units are a second.
  EXPECT_EQ(ei.ei_tmLastRecordedPlacement, Time{-((SQUAD)1 << 32)});
  // Without an effect the queries answer 0 and nothing starts or renders.
  EXPECT_EQ(ei.GetExistanceTime(), 0.0f);
  EXPECT_EQ(ei.GetDyingTime(), 0.0f);
  ei.EnableEmitting(TRUE, QuatVect::Identity());
  // The warm start was asked for with TRUE, yet without an effect the flag is not even stored.
  EXPECT_FALSE(ei.ei_bWarmStartup);
  ei.Clear();
  // A box that is neither empty nor at the origin, so that any write to it by the refused render
  // would show.
  Box3f box = Box3f(1, 1, 1, 2, 2, 2);
  EXPECT_FALSE(ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 1, 1, nullptr));
  EXPECT_EQ(box, Box3f(1, 1, 1, 2, 2, 2));
}

TEST_F(EffectInstance, EveryParticleEffectGetsAnInstanceOfItsKindInOrder) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f, 0.0f});
  CLogLines ll;
  CEffectInstance ei;
  ei.SetEffect(pef.Get(), 2.0f, 0.5f);
  EXPECT_EQ(ei.GetEffect(), pef.Get());
  EXPECT_FLOAT_EQ(ei.ei_fEffectStretch, 2.0f);
  ASSERT_EQ(ei.ei_cpeiParticleEffectInstances.Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    ASSERT_NE(ProbeInstance(ei, i), nullptr);
    EXPECT_EQ(ProbeInstance(ei, i)->ppei_ctInitialized, 1);
  }
  EXPECT_FALSE(ll.HasSubstring("inconsistent batching"));
  // Batched and unbatched particle effects in one effect are reported.
  tstProbe(*pef, 1)->pe_bBatched = TRUE;
  // Binding again replaces the instances instead of adding to them: the count below is 2, not 4.
  // The mismatch is only reported, and both particle effects still get their instance.
  ei.SetEffect(pef.Get());
  EXPECT_TRUE(ll.HasSubstring("has inconsistent batching flags on its subeffects!\n"));
  EXPECT_EQ(ei.ei_cpeiParticleEffectInstances.Count(), 2);
}

TEST_F(EffectInstance, WithoutASimulationTheStartWaitsForTheFirstRender) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_ONCE, 3.0f, {0.0f});
  CEffectInstance ei;
  ei.SetEffect(pef.Get());
  EXPECT_EQ(ei.StartEffect(FALSE, QuatVect::Identity()), 1);
  EXPECT_TRUE(ei.ei_bEffectStarted);
  EXPECT_EQ(ei.ei_tmStartedEmitting, EI_TIME_DEFERRED);
  EXPECT_EQ(ei.ei_tmStoppedEmitting, EI_TIME_NEVER);
  EXPECT_EQ(ProbeInstance(ei, 0)->ppei_ctReinitialized, 1);
  // The clock moves between start and render, so that the latched time can only come from the
  // render: 105 s, not the 100 s at which StartEffect was called. The stop follows from it as 105
  // + 3 = 108 s.
  timSetCurrentTime(EitSeconds(105.0));
  Box3f box;
  ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 1, 1, nullptr);
  // Latched at the render: the particle effects restart there, and a once
  // effect stops emitting at the end of its life.
  EXPECT_EQ(ei.ei_tmStartedEmitting, EitSeconds(105.0));
  EXPECT_EQ(ei.ei_tmStoppedEmitting, EitSeconds(108.0));
  EXPECT_EQ(ei.ei_tmLastFrame, EitSeconds(105.0));
  EXPECT_EQ(ProbeInstance(ei, 0)->ppei_ctReinitialized, 2);
}

TEST_F(EffectInstance, WithASimulationEmissionStartsAtOnceAndWarmStartsComeEarlier) {
  RunSimulation();
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f});
  tstProbe(*pef, 0)->ppe_fExistance = 4.0f;
  CEffectInstance ei;
  ei.SetEffect(pef.Get());
  ei.StartEffect(FALSE, QuatVect::Identity());
  EXPECT_EQ(ei.ei_tmStartedEmitting, EitSeconds(100.0));
  EXPECT_EQ(ei.ei_tmStoppedEmitting, EI_TIME_NEVER);
  // Warm: started earlier by the existence and life time (4 + 10 s).
  ei.StartEffect(TRUE, QuatVect::Identity());
  EXPECT_TRUE(ei.ei_bWarmStartup);
  EXPECT_EQ(ei.ei_tmStartedEmitting, EitSeconds(86.0));
  // A minute or more is not worth it: the current time.
  tstProbe(*pef, 0)->ppe_fExistance = 50.0f;
  ei.StartEffect(TRUE, QuatVect::Identity());
  EXPECT_EQ(ei.ei_tmStartedEmitting, EitSeconds(100.0));
  // Once effects stop emitting after their life, warm or not.
  pef->ef_fxltLifeType = FXLT_ONCE;
  // The sum is now 50 + 3 = 53 s, under the minute, and still the start stays at 100 s: a once
  // effect is not moved back by a warm start. Its stop is therefore 100 + 3 = 103 s.
  pef->ef_fEffectLifeTime = 3.0f;
  ei.StartEffect(TRUE, QuatVect::Identity());
  EXPECT_EQ(ei.ei_tmStartedEmitting, EitSeconds(100.0));
  EXPECT_EQ(ei.ei_tmStoppedEmitting, EitSeconds(103.0));
  timSetCurrentTime(EitSeconds(101.0));
  // Overwrites the planned stop of 103 s with the current time.
  ei.DisableEmitting();
  EXPECT_EQ(ei.ei_tmStoppedEmitting, EitSeconds(101.0));
}

TEST_F(EffectInstance, ResetMatchesTheInstancesToTheEffectAgain) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f, 0.0f, 0.0f});
  CEffectInstance ei;
  ei.SetEffect(pef.Get());
  // The placements and the record time get values that differ from the reset state, so that the
  // checks below fail if Reset leaves one of them alone.
  ei.ei_qvPlacement.v = Vector3f(1, 2, 3);
  ei.ei_tmLastRecordedPlacement = EitSeconds(50.0);
  ProbeInstance(ei, 0)->pei_qvPlacement.v = Vector3f(4, 5, 6);
  // The effect lost a particle effect since the instance was bound.
  pef->ef_cpeParticleEffects.Pop();
  ei.Reset();
  EXPECT_EQ(ei.ei_cpeiParticleEffectInstances.Count(), 2);
  EXPECT_EQ(ProbeInstance(ei, 0)->ppei_ctReinitialized, 1);
  EXPECT_EQ(ProbeInstance(ei, 0)->pei_qvPlacement, QuatVect::Identity());
  EXPECT_EQ(ei.ei_qvPlacement, QuatVect::Identity());
  // Differs from a new instance, where this time is one second before zero.
  EXPECT_EQ(ei.ei_tmLastRecordedPlacement, EI_TIME_DEFERRED);
  // Clear and stop reach every instance; stop also ends the start.
  ei.StartEffect(FALSE, QuatVect::Identity());
  ei.Clear();
  EXPECT_TRUE(ei.ei_bEffectStarted);
  EXPECT_EQ(ProbeInstance(ei, 1)->ppei_ctCleared, 1);
  ei.StopEffect();
  EXPECT_FALSE(ei.ei_bEffectStarted);
  // The count goes from 1 to 2 because StopEffect clears the particles once more, on top of ending
  // the start.
  EXPECT_EQ(ProbeInstance(ei, 1)->ppei_ctCleared, 2);
  Box3f box;
  EXPECT_FALSE(ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 1, 1, nullptr));
}

// An entity's embedded effect stops at once: the start ends and every
// particle goes.
TEST_F(EffectInstance, AnEntityStopsItsEmbeddedEffectAtOnce) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  // Created through its type descriptor and ended with DeleteSubtree below, not with a plain
  // delete.
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  per->er_ei.SetEffect(pef.Get());
  per->er_ei.StartEffect(FALSE, QuatVect::Identity());
  ASSERT_TRUE(per->er_ei.ei_bEffectStarted);
  CBaseEntity::StopParticleEffect(per);
  EXPECT_FALSE(per->er_ei.ei_bEffectStarted);
  EXPECT_EQ(ProbeInstance(per->er_ei, 0)->ppei_ctCleared, 1);
  // A null renderable is accepted and does nothing.
  CBaseEntity::StopParticleEffect(nullptr);
  per->DeleteSubtree();
}

TEST_F(EffectInstance, DyingTimeIsTheExistenceForLoopsAndCountsDownForOnceEffects) {
  RunSimulation();
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_ONCE, 2.0f, {1.0f});
  CEffectInstance ei;
  ei.SetEffect(pef.Get());
  // The base rule: the start delay plus the life time.
  EXPECT_FLOAT_EQ(ei.GetExistanceTime(), 3.0f);
  // Before the start a once effect has nothing left to wait for, although its existence time is
  // already 3 s.
  EXPECT_EQ(ei.GetDyingTime(), 0.0f);
  ei.StartEffect(FALSE, QuatVect::Identity());
  timSetCurrentTime(EitSeconds(101.0));
  // One second after the start 3 - 1 = 2 s are left. At 110 s the difference would be -7, and the
  // result is held at 0.
  EXPECT_FLOAT_EQ(ei.GetDyingTime(), 2.0f);
  timSetCurrentTime(EitSeconds(110.0));
  EXPECT_EQ(ei.GetDyingTime(), 0.0f);
  // The clock and the start stay as they are; only the life type changes. A loop has no end to
  // count towards, so the answer is the full 3 s again.
  pef->ef_fxltLifeType = FXLT_LOOPING;
  EXPECT_FLOAT_EQ(ei.GetDyingTime(), 3.0f);
}

TEST_F(EffectInstance, MovableEmittersKeepTheirPlacementsTwentyTimesASecond) {
  RunSimulation();
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  pef->ef_bMovableEmitter = TRUE;
  tstProbe(*pef, 0)->ppe_ctPlacements = 3;
  pef->UpdateFromParticleEffects();
  EXPECT_EQ(pef->ef_ctUsesLastPlacements, 3);
  CEffectInstance ei;
  ei.SetEffect(pef.Get());
  ei.StartEffect(FALSE, QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0)));
  // Seeded with the start placement twice.
  ASSERT_EQ(ei.ei_amLastPlacements.Count(), 2);
  // Within the same tick only the newest entry moves.
  timSetCurrentTime(EitSeconds(100.02));
  ei.RecordLastPlacements(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  EXPECT_EQ(ei.ei_amLastPlacements.Count(), 2);
  EXPECT_EQ(ei.ei_amLastPlacements[0].Translation(), Vector3f(1, 0, 0));
  // Ticks 1 and 3 passed: entries for 0.05 s and 0.10 s and 0.15 s, at most
  // three plus the newest.
  timSetCurrentTime(EitSeconds(100.16));
  // The two old entries and three new ticks would make five; the limit of 3 + 1 drops the oldest,
  // the start placement.
  ei.RecordLastPlacements(QuatVect(Quaternion::Identity(), Vector3f(15, 0, 0)));
  ASSERT_EQ(ei.ei_amLastPlacements.Count(), 4);
  EXPECT_EQ(ei.ei_amLastPlacements[0].Translation(), Vector3f(15, 0, 0));
  // Ticks are interpolated between the two calls, x = 1 at 0.02 s and x = 15 at 0.16 s, not copied
  // from either. At 0.15 s that gives 1 + 14 * 0.13 / 0.14 = 14, and at 0.10 s it gives 9.
  EXPECT_NEAR(ei.ei_amLastPlacements[1].Translation().x, 1.0f + 14.0f * (0.15f - 0.02f) / 0.14f, 1e-3f);
  EXPECT_NEAR(ei.ei_amLastPlacements[2].Translation().x, 1.0f + 14.0f * (0.10f - 0.02f) / 0.14f, 1e-3f);
  EXPECT_NEAR(ei.ei_boxPlacements.x1, 15.0f, 1e-5f);
  // Emitters that do not move record nothing.
  pef->ef_bMovableEmitter = FALSE;
  timSetCurrentTime(EitSeconds(101.0));
  ei.RecordLastPlacements(QuatVect(Quaternion::Identity(), Vector3f(99, 0, 0)));
  EXPECT_EQ(ei.ei_amLastPlacements[0].Translation(), Vector3f(15, 0, 0));
}

TEST_F(EffectInstance, ASetButUnstartedInstanceDrawsNothing) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  CEffectInstance ei;
  ei.SetEffect(pef.Get());
  Box3f box = Box3f(1, 1, 1, 2, 2, 2);
  EXPECT_FALSE(ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 1, 1, nullptr));
  // No call reached the probe, so the render gave up before any particle effect was asked to draw.
  EXPECT_TRUE(tstProbe(*pef, 0)->ppe_apc.empty());
  EXPECT_EQ(box, Box3f(1, 1, 1, 2, 2, 2));
}

TEST_F(EffectInstance, OnceEffectsStopEmittingAtTheEndOfTheirLifeAndLoopingOnesNever) {
  // With a simulation the times are set inside EnableEmitting; without one the start would be
  // deferred and there would be no stop time to compare.
  RunSimulation();
  const struct {
    EffectLifeType fxlt;
    Time tmStop;
  } aCases[] = {{FXLT_ONCE, EitSeconds(12.0)}, {FXLT_LOOPING, EI_TIME_NEVER}};
  for (const auto &c : aCases) {
    Ptr<CEffect> pef = tstNewProbeEffect(c.fxlt, 2.0f, {0.0f});
    CEffectInstance ei;
    ei.SetEffect(pef.Get());
    timSetCurrentTime(EitSeconds(10.0));
    // Called directly, without StartEffect: it sets the start, the stop and the last frame time by
    // itself. For the once case the stop is 10 + 2 = 12 s.
    ei.EnableEmitting(FALSE, QuatVect::Identity());
    EXPECT_EQ(ei.ei_tmStartedEmitting, EitSeconds(10.0)) << c.fxlt;
    EXPECT_EQ(ei.ei_tmStoppedEmitting, c.tmStop) << c.fxlt;
    EXPECT_EQ(ei.ei_tmLastFrame, EitSeconds(10.0)) << c.fxlt;
  }
}

TEST_F(EffectInstance, SettingTheEffectPlacesItsBoxAndTellsWhetherItIsBatched) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f, 0.0f});
  CEffectInstance ei;
  Box3f box;
  const QuatVect qv(Quaternion::Identity(), Vector3f(10, 0, 0));
  EXPECT_FALSE(ei.SetEffect(pef.Get(), 2.0f, 0.5f, box, qv));
  // A quarter unit to each side of x = 10: the box comes back in world space, moved by the
  // placement passed in.
  EXPECT_EQ(box, Box3f(9.75f, -0.25f, -0.25f, 10.25f, 0.25f, 0.25f));
  EXPECT_EQ(ei.ei_fEffectPower, 0.5f);
  EXPECT_FALSE(ei.ei_bBatched);
  tstProbe(*pef, 0)->pe_bBatched = tstProbe(*pef, 1)->pe_bBatched = TRUE;
  EXPECT_TRUE(ei.SetEffect(pef.Get(), 1.0f, 1.0f, box, qv));
  EXPECT_TRUE(ei.ei_bBatched);
  // Mixed flags play unbatched and say so, naming the effect's object.
  CLogLines ll(LL_ERROR);
  tstProbe(*pef, 1)->pe_bBatched = FALSE;
  EXPECT_FALSE(ei.SetEffect(pef.Get(), 1.0f, 1.0f, box, qv));
  EXPECT_FALSE(ei.ei_bBatched);
  EXPECT_TRUE(ll.HasSubstring("(#ObjectAddress(CEffect, 0x"));
  // No effect: nothing is set up, the old instances stay and the box and
  // stretch are not touched.
  tstProbe(*pef, 1)->pe_bBatched = TRUE;
  ei.SetEffect(pef.Get(), 1.0f, 1.0f, box, qv);
  // Kept to compare addresses: the same pointer afterwards means the old instances were neither
  // freed nor made anew.
  CParticleEffectInstance *ppeiOld = ei.ei_cpeiParticleEffectInstances[0];
  box = Box3f(1, 1, 1, 2, 2, 2);
  EXPECT_FALSE(ei.SetEffect(nullptr, 3.0f, 3.0f, box, qv));
  EXPECT_EQ(ei.GetEffect(), nullptr);
  EXPECT_FALSE(ei.ei_bBatched);
  ASSERT_EQ(ei.ei_cpeiParticleEffectInstances.Count(), 2);
  EXPECT_EQ(ei.ei_cpeiParticleEffectInstances[0], ppeiOld);
  EXPECT_EQ(box, Box3f(1, 1, 1, 2, 2, 2));
  EXPECT_EQ(ei.ei_fEffectStretch, 1.0f);
}

TEST_F(EffectInstance, AMovableEmitterRecordsItsPathAsItRenders) {
  RunSimulation();
  CEffectInstance ei;
  Ptr<CEffect> pef = StartMovable(ei);
  ASSERT_EQ(ei.ei_amLastPlacements.Count(), 2);
  EXPECT_EQ(ei.ei_amLastPlacements[0], Matrix34f::Identity());
  EXPECT_EQ(ei.ei_amLastPlacements[1], Matrix34f::Identity());
  // The emitter runs along x at 100 units a second; renders at 0.06 s and
  // 0.16 s (ticks 1 and 3).
  const auto RenderAt = [&](DOUBLE dSeconds) {
    timSetCurrentTime(EitSeconds(100.0 + dSeconds));
    Box3f box;
    ei.Render(box, QuatVect(Quaternion::Identity(), Vector3f(100.0f * (FLOAT)dSeconds, 0, 0)), Vector3f(0, 0, 0), 1,
              1, nullptr);
  };
  RenderAt(0.06);
  // Only the tick at 0.05 s lies before 0.06 s. The list is then 6, 5 and 0: newest, tick, start
  // placement.
  ASSERT_EQ(ei.ei_amLastPlacements.Count(), 3);
  EXPECT_NEAR(ei.ei_amLastPlacements[1].Translation().x, 5.0f, 1e-3f);
  RenderAt(0.16);
  ASSERT_EQ(ei.ei_amLastPlacements.Count(), 4);
  const FLOAT afExpected[] = {16.0f, 15.0f, 10.0f, 5.0f};
  for (INDEX i = 0; i < 4; i++) EXPECT_NEAR(ei.ei_amLastPlacements[i].Translation().x, afExpected[i], 1e-3f) << i;
  // The start placement at x = 0 fell out of the list when the ticks at 0.10 s and 0.15 s came in,
  // and the box shrank with it. It covers the entries still kept, not the whole path.
  EXPECT_NEAR(ei.ei_boxPlacements.x0, 5.0f, 1e-3f);
  EXPECT_NEAR(ei.ei_boxPlacements.x1, 16.0f, 1e-3f);
  // Never more than the three wanted and the newest.
  for (INDEX iFrame = 1; iFrame <= 40; iFrame++) {
    RenderAt(0.16 + iFrame * 0.037);
    EXPECT_LE(ei.ei_amLastPlacements.Count(), 4);
  }
}

TEST_F(EffectInstance, RecordedRotationsTurnTheShortWay) {
  RunSimulation();
  CEffectInstance ei;
  Ptr<CEffect> pef = StartMovable(ei);
  // A quarter turn about y, given as its negation: half way is an eighth.
  const FLOAT fHalf = std::sqrt(0.5f);
  // A quaternion and its negation are the same rotation, but blending from the identity to this
  // one without flipping the sign would go 270 degrees round. Half way would then be 135 degrees,
  // with m00 = -0.707 instead of +0.707.
  const Quaternion qNegated(0, -fHalf, 0, -fHalf);
  timSetCurrentTime(EitSeconds(100.1));
  ei.RecordLastPlacements(QuatVect(qNegated, Vector3f(0, 0, 0)));
  ASSERT_EQ(ei.ei_amLastPlacements.Count(), 4);
  // Entry 2 is the tick at 0.05 s, half of the 0.1 s between start and recording: 45 degrees,
  // whose cosine is 0.707. Entry 0 is the full quarter turn with cosine 0.
  EXPECT_NEAR(ei.ei_amLastPlacements[2].m00, fHalf, 1e-5f);
  EXPECT_NEAR(ei.ei_amLastPlacements[0].m00, 0.0f, 1e-5f);
}

TEST_F(EffectInstance, ShiftingTimesReachesEveryParticleEffectInstance) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f, 0.0f});
  CEffectInstance ei;
  ei.SetEffect(pef.Get());
  ei.ShiftParticleTimes(0.75f);
  // Comparing with a list of one value also proves that each instance was told just once.
  for (INDEX i = 0; i < 2; i++) EXPECT_EQ(ProbeInstance(ei, i)->ppei_afSkipped, std::vector<FLOAT>{0.75f}) << i;
}

TEST_F(EffectInstance, TheRecordedPathShowsAsNumberedDebugPoints) {
  RunSimulation();
  // The configuration is started, and later stopped, only if none was running, so that one set up
  // elsewhere outlives this test.
  const BOOL bStarted = dbgGetDebugConfig() == nullptr;
  if (bStarted) svcStartDebugConfig();
  // A stop of the configuration by an earlier test took the categories.
  dbgRegisterDebugCategory(dbg_idLastEffectPlacements);
  // Saved because debugging is switched on for the test and has to go back to what it was.
  const BOOL bAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dbgSetCategoryActive(dbg_idLastEffectPlacements, TRUE);
  {
    CEffectInstance ei;
    Ptr<CEffect> pef = StartMovable(ei);
    // Taken after the start and before the first recording, so that the difference counts only the
    // points the recordings leave.
    const INDEX ctBefore = dbgGetDebugObjectCount();
    // The third time passes no new tick and only moves the newest entry. The list holds 3, 4 and 4
    // entries in turn, so points that piled up would give 11 instead of 4.
    for (DOUBLE d : {0.06, 0.16, 0.17}) {
      timSetCurrentTime(EitSeconds(100.0 + d));
      ei.RecordLastPlacements(QuatVect(Quaternion::Identity(), Vector3f(100.0f * (FLOAT)d, 0, 0)));
    }
    // One point per entry, replaced on every update.
    EXPECT_EQ(dbgGetDebugObjectCount(), ctBefore + 4);
    // A point's name is the address of the instance in hex, a colon and the index of the entry, so
    // several instances can show their paths without mixing. Index 0 is the newest placement.
    const CString strNewest = CString::PrintF("%1:0", fmtOption((UQUAD)(uintptr_t)&ei, "x"));
    const CDebugViewPoint *pdvp =
      dynamic_cast<const CDebugViewPoint *>(dbgFindDebugObject(CMetaHandle(), CMetaHandle(), IDENT::FromString("Last effect placement"),
                                                         dbg_idLastEffectPlacements, strNewest));
    ASSERT_NE(pdvp, nullptr);
    EXPECT_EQ(pdvp->dvp_col, 0xFFFF0000UL);
    EXPECT_EQ(pdvp->do_strText, "0\n");
  }
  dbgSetCategoryActive(dbg_idLastEffectPlacements, FALSE);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = bAllowed;
  // Has to come before the configuration is stopped, while the objects' owner is still there.
  dbgRemoveAllDebugObjects();
  if (bStarted) svcStopDebugConfig();
}

// The instance's script functions, called as scripts call them.
TEST_F(EffectInstance, ScriptFunctionsReachTheInstance) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  CEffectInstance ei;
  // Calls a function as a script would: the instance goes on the stack first, then fnPush adds the
  // arguments in their declared order, and the thunk found by name works on that stack.
  auto Call = [&](const char *strFunction, auto fnPush) {
    CGenericArgStack as;
    as.PushPointer(CMetaPointer(mdTypeOf<CEffectInstance>(), &ei));
    fnPush(as);
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmFindFunction(ec, strFunction, mdTypeOf<CEffectInstance>(), TRUE);
    EXPECT_NE(pdg, nullptr) << strFunction;
    // The check is repeated as a plain condition because EXPECT_NE carries on after a failure, and
    // the ASSERT form cannot be used in a lambda that returns a value.
    if (pdg != nullptr) pdg->GetThunk()(as);
    // The top of the stack read as a float. It means something only for functions that return one;
    // the other calls ignore it.
    return as.GetFLOAT(-1);
  };
  Call("SetEffect", [&](CGenericArgStack &as) {
    as.PushResource(pef.Get());
    as.PushFLOAT(2.0f);
    as.PushFLOAT(0.5f);
    const Box3f box = Box3f::Empty();
    as.PushTyped(mdTypeOf<Box3f>(), &box);
    as.PushQuatVect(QuatVect::Identity());
  });
  EXPECT_EQ(ei.GetEffect(), pef.Get());
  EXPECT_EQ(ei.ei_fEffectStretch, 2.0f);
  EXPECT_EQ(ei.ei_fEffectPower, 0.5f);
  EXPECT_EQ(ei.ei_cpeiParticleEffectInstances.Count(), 1);
  Call("StartEffect", [](CGenericArgStack &as) {
    // The warm start flag travels as an integer, 1 for TRUE.
    as.PushINDEX(1);
    as.PushQuatVect(QuatVect::Identity());
  });
  EXPECT_TRUE(ei.ei_bEffectStarted);
  EXPECT_TRUE(ei.ei_bWarmStartup);
  EXPECT_FLOAT_EQ(Call("GetExistanceTime", [](CGenericArgStack &) {}), 1.0f);
  // The effect loops, so this equals its existence time: no delay plus 1 s of life.
  EXPECT_FLOAT_EQ(Call("GetDyingTime", [](CGenericArgStack &) {}), 1.0f);
  Call("DisableEmitting", [](CGenericArgStack &) {});
  // No simulation runs, so the start is still deferred, yet the stop is set from the clock at
  // once.
  EXPECT_EQ(ei.ei_tmStoppedEmitting, EitSeconds(100.0));
  Call("StopEffect", [](CGenericArgStack &) {});
  EXPECT_FALSE(ei.ei_bEffectStarted);
}

}  // namespace
