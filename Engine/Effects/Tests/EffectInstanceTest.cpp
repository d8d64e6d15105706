// Effects and their running instances: culling distances, the started and
// emitting states, existence and dying times and placements.
#include "Engine/Effects/EffectInstance.h"
#include "Engine/Rendering/RenCmds/SceneFrame.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

namespace {

// A particle effect whose instances count what is asked of them.
struct SEitCounts {
  INDEX ec_ctResets = 0;
  INDEX ec_ctClears = 0;
  INDEX ec_ctRenders = 0;
};
class CEitInstance : public CParticleEffectInstance {
public:
  // Points into the effect that created the instance, so the effect has to outlive it.
  SEitCounts *ei_pec;
  explicit CEitInstance(SEitCounts *pec) : ei_pec(pec) {}
  void Reset(const QuatVect &) override { ei_pec->ec_ctResets++; }
  void Clear(void) override { ei_pec->ec_ctClears++; }
  // Stands in for real particles by growing the box by a single point, the placement.
  void Render(SParticleRenderParams &prp) override {
    ei_pec->ec_ctRenders++;
    prp.prp_boxAbs.Include(prp.prp_qvPlacement.v);
  }
};
class CEitParticleEffect : public CParticleEffect {
public:
  // Mutable because the const CreateInstance hands out a writable pointer to it. All instances of
  // one effect add to the same counts.
  mutable SEitCounts pe_ec;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  CParticleEffectInstance *CreateInstance(void) const override { return new CEitInstance(&pe_ec); }
};

class EffectInstances : public testing::Test {
protected:
  // The initializers save the global clock and bias while the fixture is built, before a test can
  // change them.
  Time ei_tmSaved = tim_tmCurrentTime;
  FLOAT ei_fLODBias = ren_fLODBias;
  Ptr<CEffect> ei_pef;
  CEitParticleEffect *ei_ppe = nullptr;
  void SetUp() override {
    // Comes before the first type lookup below.
    rttDeclareCore("Engine");
    ei_pef = new (mdTypeOf<CEffect>()) CEffect;
    ei_ppe = new (nullptr) CEitParticleEffect;
    ei_pef->ef_cpeParticleEffects.Add(ei_ppe);
  }
  void TearDown() override {
    ei_pef = nullptr;
    timSetCurrentTime(ei_tmSaved);
    ren_fLODBias = ei_fLODBias;
  }
  // Time is fixed point with 32 fractional bits, so one second is 2 to the power of 32 units.
  static Time Seconds(FLOAT f) { return Time{(SQUAD)((DOUBLE)f * 4294967296.0)}; }
};

TEST_F(EffectInstances, CullingDistanceFollowsStretchAndBiasOrTheFarthestFade) {
  ei_pef->ef_fFallOffDistance = 50.0f;
  ren_fLODBias = 2.0f;
  // 50 * 1.5 * 2 = 150.
  EXPECT_FLOAT_EQ(ei_pef->GetCullingDistance(1.5f), 150.0f);
  ei_pef->ef_bCustomFading = TRUE;
  ei_ppe->pe_fFadeDistance = 30.0f;
  CEitParticleEffect *ppeFar = new (nullptr) CEitParticleEffect;
  ppeFar->pe_fFadeDistance = 80.0f;
  ei_pef->ef_cpeParticleEffects.Add(ppeFar);
  // The larger of 30 and 80, with neither stretch nor bias applied; with both it would be 240.
  EXPECT_FLOAT_EQ(ei_pef->GetCullingDistance(1.5f), 80.0f);
}

TEST_F(EffectInstances, WithoutAnEffectEverythingIsZeroAndNothingStarts) {
  CEffectInstance ei;
  EXPECT_EQ(ei.GetExistanceTime(), 0.0f);
  EXPECT_EQ(ei.GetDyingTime(), 0.0f);
  ei.EnableEmitting(TRUE, QuatVect::Identity());
  EXPECT_FALSE(ei.ei_bWarmStartup);
  Box3f box = Box3f::Empty();
  ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr);
  EXPECT_TRUE(box.IsEmpty());
}

TEST_F(EffectInstances, StartStopAndClearReachEveryParticleInstance) {
  CEffectInstance ei;
  ei.SetEffect(ei_pef.Get(), 2.0f, 0.5f, Box3f::Empty(), QuatVect::Identity());
  EXPECT_EQ(ei.ei_apeiInstances.Count(), 1);
  EXPECT_FLOAT_EQ(ei.ei_fEffectStretch, 2.0f);
  // Setting the effect already resets its instance once, so the start below brings the count to
  // two.
  EXPECT_EQ(ei_ppe->pe_ec.ec_ctResets, 1);
  ei.StartEffect(TRUE, QuatVect::Identity());
  EXPECT_TRUE(ei.ei_bEffectStarted);
  EXPECT_TRUE(ei.ei_bWarmStartup);
  EXPECT_EQ(ei_ppe->pe_ec.ec_ctResets, 2);
  ei.Clear();
  // Clearing drops the particles but does not stop the effect; stopping does both, hence the
  // second clear.
  EXPECT_TRUE(ei.ei_bEffectStarted);
  EXPECT_EQ(ei_ppe->pe_ec.ec_ctClears, 1);
  ei.StopEffect();
  EXPECT_FALSE(ei.ei_bEffectStarted);
  EXPECT_EQ(ei_ppe->pe_ec.ec_ctClears, 2);
  // Rendering grows the box by what the particles cover.
  Box3f box = Box3f::Empty();
  ei.Render(box, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)), Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr);
  // The stopped effect still passes the call on, and the one point covered is both corners of the
  // box.
  EXPECT_EQ(box, Box3f(1, 2, 3, 1, 2, 3));
}

TEST_F(EffectInstances, DyingTimeCountsDownFromTheEmissionStartUnlessPermanent) {
  CEffectInstance ei;
  ei_pef->ef_fExistanceTime = 3.0f;
  ei.SetEffect(ei_pef.Get(), 1.0f, 1.0f, Box3f::Empty(), QuatVect::Identity());
  EXPECT_FLOAT_EQ(ei.GetExistanceTime(), 3.0f);
  EXPECT_EQ(ei.GetDyingTime(), 0.0f);  // not started
  timSetCurrentTime(Seconds(10.0f));
  ei.StartEffect(FALSE, QuatVect::Identity());
  // Set by hand so that the countdown has a known origin.
  ei.ei_tmEmissionStart = Seconds(10.0f);
  timSetCurrentTime(Seconds(11.0f));
  // One of the three seconds has passed: 3 - (11 - 10) = 2.
  EXPECT_FLOAT_EQ(ei.GetDyingTime(), 2.0f);
  timSetCurrentTime(Seconds(20.0f));
  // Ten seconds in, 3 - 10 would be negative; the result stops at zero.
  EXPECT_EQ(ei.GetDyingTime(), 0.0f);
  ei_pef->ef_ekKind = EK_PERMANENT;
  // A permanent effect ignores the elapsed time and reports its full existence time.
  EXPECT_FLOAT_EQ(ei.GetDyingTime(), 3.0f);
  ei.DisableEmitting();
  EXPECT_EQ(ei.ei_tmEmissionStop, Seconds(20.0f));
  EXPECT_FALSE(ei.IsEmitting());
}

TEST_F(EffectInstances, OnlyAStartedEffectRecordsNewPlacements) {
  CEffectInstance ei;
  ei.SetEffect(ei_pef.Get(), 1.0f, 1.0f, Box3f::Empty(), QuatVect::Identity());
  // Taken after the effect is set, so the test does not assume an empty history.
  const INDEX ct = ei.ei_aqvPlacements.Count();
  ei.OnPlacementChanged(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  EXPECT_EQ(ei.ei_aqvPlacements.Count(), ct);
  ei.StartEffect(FALSE, QuatVect::Identity());
  // Ten moves, more than the history keeps: the oldest entries fall out and the newest, x = 9, is
  // last.
  for (INDEX i = 0; i < 10; i++) ei.OnPlacementChanged(QuatVect(Quaternion::Identity(), Vector3f((FLOAT)i, 0, 0)));
  ASSERT_EQ(ei.ei_aqvPlacements.Count(), EI_PLACEMENT_HISTORY);
  EXPECT_EQ(ei.ei_aqvPlacements[EI_PLACEMENT_HISTORY - 1].v, Vector3f(9, 0, 0));
}

}  // namespace
