// The machine particle effect's live simulation: when particles are born,
// how many, how they move and die, how they are drawn, and what the kind
// answers about its existence, settings and instances.
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Particles/MachineParticleDrawing.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Particles/ParticleRecording.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Emitters/EmitterShapeTestSupport.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Times are fixed point with 32 fraction bits, so one second is 2^32 units and 0.5 s is
// 2147483648. Rounding to the nearest unit gives the same number of seconds the same Time each
// time, which is what lets the tests compare times with EXPECT_EQ.
Time MptSeconds(DOUBLE d) { return Time{(SQUAD)std::llround(d * 4294967296.0)}; }

// Runs one machine effect through a real effect instance on a clock the tests set by hand. A test
// changes the curves of mpt_pmpe, starts and renders through StartAndRender or Render, then reads
// the particles back through Instance(). The clock, the frame context and the particle batch are
// global, so what a test leaves in them would reach the next one.
class MachineParticleEffect : public testing::Test {
protected:
  // Taken while the fixture is constructed, before SetUp moves the clock, so TearDown can put the
  // old time back.
  Time mpt_tmSaved = tim_tmCurrentTime;
  Ptr<CEffect> mpt_pef;
  // A plain pointer to the object SetUp adds to the effect's list. It is used only while mpt_pef
  // holds the effect, and the fixture does not delete it.
  CMachineParticleEffect *mpt_pmpe = nullptr;
  CEffectInstance mpt_ei;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    timSetCurrentTime(MptSeconds(100.0));
    mpt_pef = new (mdTypeOf<CEffect>()) CEffect;
    mpt_pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
    mpt_pef->ef_cpeParticleEffects.Add(mpt_pmpe);
    // Still particles from the emitter's centre, no weight.
    CMachineParticleEffectLife &mpel = mpt_pmpe->mpe_mpelEffectLife;
    // Equal minimum and maximum leave a random range one value to give. With no velocity and no
    // weight a particle stays where it was born, and a life of 100 s outlasts the few seconds the
    // tests play, so counts change only by emission unless a test shortens a life.
    mpel.mpel_ghEmitVelocityMin.gh_fValue = mpel.mpel_ghEmitVelocityMax.gh_fValue = 0.0f;
    mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 100.0f;
    mpt_pmpe->mpe_plParticleLife.pl_ghWeightMin.gh_fValue = 0.0f;
    mpt_pmpe->mpe_plParticleLife.pl_ghWeightMax.gh_fValue = 0.0f;
    pfcResetFrameContext();
  }
  // The batch is emptied last: particles drawn by a test stay in the global arrays until
  // prtRenderParticles takes them, and the next test counts vertices from the start of those
  // arrays.
  void TearDown() override {
    timSetCurrentTime(mpt_tmSaved);
    pfcResetFrameContext();
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
  }
  // Needs SetEffect to have been called on mpt_ei. Entry 0 is the instance of the single particle
  // effect that SetUp added.
  CMachineParticleEffectInstance &Instance(void) {
    return *dynamic_cast<CMachineParticleEffectInstance *>(mpt_ei.ei_cpeiParticleEffectInstances[0]);
  }
  // The effect started at 100 s (as a render latches it) and then rendered
  // at these times.
  void StartAndRender(std::initializer_list<DOUBLE> adSeconds) {
    // Setting the effect again begins with no particles, so a test may call this several times and
    // count from zero each time. Reset differs: it keeps the living particles.
    mpt_ei.SetEffect(mpt_pef.Get());
    mpt_ei.StartEffect(FALSE, QuatVect::Identity());
    for (DOUBLE d : adSeconds) Render(d);
  }
  // Gives back what the instance's Render answers: FALSE when the effect holds or has nothing to
  // draw. The box is thrown away, the emitter stays at the origin and no parent is passed; tests
  // that need one of these call mpt_ei.Render themselves.
  BOOL Render(DOUBLE dSeconds) {
    timSetCurrentTime(MptSeconds(dSeconds));
    Box3f box = Box3f::Empty();
    return mpt_ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr);
  }
  // The particles held now, dead ones removed. The instance's mpei_ctEmittedParticles is another
  // number: it counts births since the last reset.
  INDEX Count(void) { return Instance().mpei_apiEmittedParticles.Count(); }
};

TEST_F(MachineParticleEffect, ANewMachineEmitsFromASphereWithTheSpecifiedRanges) {
  // A fresh object, since SetUp has already overwritten ranges of mpt_pmpe and the defaults could
  // not be read from it.
  CMachineParticleEffect mpe;
  const CMachineParticleEffectLife &mpel = mpe.mpe_mpelEffectLife;
  ASSERT_NE(dynamic_cast<CSphereEmitterShape *>(mpel.mpel_pesEmitterShape), nullptr);
  EXPECT_EQ(mpel.mpel_ghEmittingFreq.gh_fValue, 50.0f);
  EXPECT_EQ(mpel.mpel_ghEmittedParticleLifeMin.gh_fValue, 0.5f);
  EXPECT_EQ(mpel.mpel_ghEmittedParticleLifeMax.gh_fValue, 1.0f);
  EXPECT_EQ(mpel.mpel_ghEmitVelocityMax.gh_fValue, 10.0f);
  EXPECT_EQ(mpel.mpel_ghBirthSizeMin.gh_fValue, 0.125f);
  EXPECT_EQ(mpel.mpel_ghEmitDirHMax.gh_fValue, 360.0f);
  EXPECT_EQ(mpel.mpel_ghEmitDirPMax.gh_fValue, 90.0f);
  EXPECT_TRUE(mpel.mpel_bEmitRndB);
  EXPECT_EQ(mpe.mpe_pesShape, PS_FACE_FORWARD_SQUARE);
  EXPECT_EQ(mpe.mpe_fLineRatio, 5.0f);
  EXPECT_TRUE(mpe.mpe_bLineIsBehind);
  EXPECT_EQ(mpe.mpe_pbBaking.pb_fRecordingFrequency, 0.1f);
  EXPECT_TRUE(mpe.mpe_pbBaking.pb_boxForcedClassificationBB.IsEmpty());
  // Past placements are needed only for forced prebaking, so the default effect asks for none.
  EXPECT_EQ(mpe.GetPlacementsToRecord(), 0);
  mpe.mpe_pbBaking.pb_bForcePrebaking = TRUE;
  // In double precision, 1 / 0.05f is just below 20.
  mpe.mpe_pbBaking.pb_fLoopDuration = 1.0f;
  // The quotient is cut to a whole number and two are added: 19.9999997 gives 19, and 19 + 2 = 21.
  // Dividing in single precision could round up to 20 and give 22.
  EXPECT_EQ(mpe.GetPlacementsToRecord(), 21);
  mpe.mpe_pbBaking.pb_fLoopDuration = 1e30f;
  // An enormous loop is held to a limit instead of overflowing the count. 2399 is what 120 s gives
  // by the same division, as 120 / 0.05f also falls just below its whole number, 2400.
  EXPECT_EQ(mpe.GetPlacementsToRecord(), 2 + 2399);
}

TEST_F(MachineParticleEffect, ExistanceIsTheParticleLifeForLoopsAndTheEmissionForOnceEffects) {
  CMachineParticleEffectLife &mpel = mpt_pmpe->mpe_mpelEffectLife;
  mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 1.5f;
  // The effect's own life time of 10 s plays no part for a loop: only the longest particle life
  // counts.
  EXPECT_FLOAT_EQ(mpt_pmpe->GetExistanceTime(FXLT_LOOPING, 10.0f), 1.5f);
  // Once: delay + min(life time, max count / frequency) + longest life.
  mpt_pmpe->pe_fStartDelay = 0.5f;
  mpt_pmpe->pe_ctMaxEmitCount = 5;
  mpel.mpel_ghEmittingFreq.gh_fValue = 10.0f;
  // Five particles at ten a second take 0.5 s, less than the 2 s life time, so the count ends the
  // emission: 2.5 s in all. With a life time of 0.2 s the life time ends it first: 2.2 s.
  EXPECT_FLOAT_EQ(mpt_pmpe->GetExistanceTime(FXLT_ONCE, 2.0f), 0.5f + 0.5f + 1.5f);
  EXPECT_FLOAT_EQ(mpt_pmpe->GetExistanceTime(FXLT_ONCE, 0.2f), 0.5f + 0.2f + 1.5f);
  mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = -3.0f;
  // A negative longest life counts as 0 here. The start delay of 0.5 s is still set, so this also
  // shows that a loop does not add it.
  EXPECT_FLOAT_EQ(mpt_pmpe->GetExistanceTime(FXLT_LOOPING, 10.0f), 0.0f);
}

TEST_F(MachineParticleEffect, AStretchOverDistanceOtherThanOneIsReported) {
  mpt_pmpe->pe_strName = "Smoke";
  CLogLines ll(LL_INFO);
  mpt_pmpe->CheckSettings(*mpt_pef);
  // The log catcher gathers lines from both calls, so this check between them is what ties the
  // line found later to the second call.
  EXPECT_FALSE(ll.HasSubstring("uses non default stretch over distance"));
  mpt_pmpe->mpe_ghStretchOverDistance.gh_fValue = 2.0f;
  mpt_pmpe->CheckSettings(*mpt_pef);
  EXPECT_TRUE(ll.HasSubstring(" : \"Smoke\" uses non default stretch over distance.\n"));
}

TEST_F(MachineParticleEffect, TheFirstParticleIsBornAtTheStartDelayAndTheNextOnesEveryPeriod) {
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 10.0f;
  mpt_pmpe->pe_fStartDelay = 1.0f;
  // The frames stay 0.15 s or less apart because a looping effect skips long gaps, which would
  // shift the births. The last one, at 100.95 s, comes just before the delay ends.
  StartAndRender({100.0, 100.15, 100.3, 100.45, 100.6, 100.75, 100.9, 100.95});
  EXPECT_EQ(Count(), 0);
  Render(101.0);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Instance().mpei_apiEmittedParticles[0].pi_tmBirthTime, MptSeconds(101.0));
  Render(101.1);
  Render(101.25);
  ASSERT_EQ(Count(), 3);
  // Particles get the time they were due, not the time of the frame: the third is born at 101.2 s
  // though the frame that emits it is at 101.25 s. The tolerance covers the period of 0.1 s, which
  // has no exact binary value.
  EXPECT_NEAR(timToSeconds(Instance().mpei_apiEmittedParticles[2].pi_tmBirthTime - MptSeconds(101.0)), 0.2f, 1e-6f);
  EXPECT_EQ(Instance().mpei_ctEmittedParticles, 3);
}

TEST_F(MachineParticleEffect, ABonesShapeBearsAFramesParticlesOnTheBonesOfTheModelTheEffectIsOn) {
  // The bone frames are global and handed out by reference, so the copy is assigned back at the
  // end of the test.
  const SEmitterBoneFrames ebfSaved = pfxGetEmitterBoneFrames();
  CMachineParticleEffectLife &mpel = mpt_pmpe->mpe_mpelEffectLife;
  // The life holds its shape by plain pointer, so the default sphere is deleted, by its actual
  // data type, before the pointer is overwritten.
  mdDeleteObject(mpel.mpel_pesEmitterShape->mdGetDataType(), mpel.mpel_pesEmitterShape);
  mpel.mpel_pesEmitterShape = memNewTypedObject<CBonesEmitterShape>(mdTypeOf<CBonesEmitterShape>());
  mpel.mpel_ghEmittingFreq.gh_fValue = 40.0f;
  // One bone four units long along -z, on a model five units ahead.
  CTestBonesRenderable mr;
  mr.SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -5)));
  mr.tbr_amBones.push_back(Matrix34f::Identity());
  mr.tbr_afLengths.push_back(4.0f);
  mpt_ei.SetEffect(mpt_pef.Get());
  mpt_ei.StartEffect(FALSE, QuatVect::Identity());
  for (const DOUBLE d : {100.0, 100.1}) {
    timSetCurrentTime(MptSeconds(d));
    Box3f box = Box3f::Empty();
    // Rendered directly, as the fixture's Render passes no model and the shape would have no bones
    // to use.
    mpt_ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 1.0f, 1.0f, &mr);
  }
  // Four particles in the frame: one a unit apart from the bone's head on.
  EXPECT_EQ(mr.tbr_ctAsked, 2);
  // One particle from the first frame and 40 x 0.1 = 4 from the second. The loop below starts at 1
  // to leave out the first.
  ASSERT_EQ(Count(), 5);
  std::vector<FLOAT> afZ;
  for (INDEX i = 1; i < 5; i++) {
    const Vector3f &v = Instance().mpei_apiEmittedParticles[i].pi_vPosition;
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    afZ.push_back(v.z);
  }
  // The bone's length is shared among the frame's particles: 4 units / 4 particles = 1 unit, so
  // particle k lies at -5 - k. The far end at -9 gets none.
  EXPECT_EQ(afZ, std::vector<FLOAT>({-5.0f, -6.0f, -7.0f, -8.0f}));
  pfxGetEmitterBoneFrames() = ebfSaved;
}

TEST_F(MachineParticleEffect, AOnceEffectEmitsItsMaximumCountOnceEachReset) {
  mpt_pef->ef_fxltLifeType = FXLT_ONCE;
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 100.0f;
  mpt_pmpe->pe_ctMaxEmitCount = 3;
  StartAndRender({100.0, 100.5});
  // Half a second at 100 a second would make about 50; the maximum count stops it at 3, and later
  // frames add nothing.
  EXPECT_EQ(Count(), 3);
  Render(100.7);
  EXPECT_EQ(Count(), 3);
  mpt_ei.Reset();
  Render(100.9);
  // Reset starts the emitted count again but leaves the living particles, so another three are
  // allowed and 3 + 3 = 6 are held.
  EXPECT_EQ(Instance().mpei_ctEmittedParticles, 3);
  EXPECT_EQ(Count(), 6);
}

TEST_F(MachineParticleEffect, MoreThanASecondOfParticlesDueIsDroppedLessIsEmittedInOneFrame) {
  CMachineParticleEffectLife &mpel = mpt_pmpe->mpe_mpelEffectLife;
  mpel.mpel_ghEmittingFreq.gh_fValue = 10.0f;
  StartAndRender({100.0});
  const INDEX ctFirst = Count();
  // A two-second gap (a once effect skips no gap): none, the clock to now.
  mpt_pef->ef_fxltLifeType = FXLT_ONCE;
  // Long enough that the effect is still emitting at 102.5 s; otherwise the end of the emission
  // could explain the missing particles.
  mpt_pef->ef_fEffectLifeTime = 100.0f;
  Render(102.0);
  EXPECT_EQ(Count(), ctFirst);
  // The spawn clock moves on although nothing was born. Left at its old time, it would make the
  // dropped particles due again in the next frame.
  EXPECT_EQ(Instance().mpei_tmLastSpawnedInLastFrame, MptSeconds(102.0));
  // Thirty a second for half a second: fifteen, a thirtieth apart.
  mpel.mpel_ghEmittingFreq.gh_fValue = 30.0f;
  Render(102.5);
  ASSERT_EQ(Count(), ctFirst + 15);
  const CParticleInstance &pi1 = Instance().mpei_apiEmittedParticles[ctFirst];
  const CParticleInstance &pi2 = Instance().mpei_apiEmittedParticles[ctFirst + 1];
  EXPECT_NEAR(timToSeconds(pi2.pi_tmBirthTime - pi1.pi_tmBirthTime), 1.0f / 30.0f, 1e-6f);
}

TEST_F(MachineParticleEffect, HoweverOftenItEmitsAnInstanceKeepsABoundedNumberOfParticles) {
  CMachineParticleEffectLife &mpel = mpt_pmpe->mpe_mpelEffectLife;
  mpel.mpel_ghEmittingFreq.gh_fValue = 1e30f;
  // A negative life never ends, so no deaths can hide a growing count.
  mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = -1.0f;
  // A frame emits no more than 65536, and the instance holds no more.
  StartAndRender({100.0});
  Render(100.01);
  EXPECT_EQ(Count(), 65536);
  EXPECT_EQ(Instance().mpei_ctEmittedParticles, 65536);
  Render(100.02);
  // This frame tests the instance's own limit: with a limit on each frame alone, the count would
  // have grown past 65536 here.
  EXPECT_EQ(Count(), 65536);
  EXPECT_EQ(Instance().mpei_ctEmittedParticles, 65536);
}

TEST_F(MachineParticleEffect, ALoopingEffectIsNotHeldToTheMostParticlesToEmit) {
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 100.0f;
  mpt_pmpe->pe_ctMaxEmitCount = 3;
  StartAndRender({100.0, 100.1, 100.2, 100.3});
  // The first particle at 100 s and 30 more in 0.3 s at 100 a second, far above the maximum of 3,
  // which binds once effects only.
  EXPECT_EQ(Instance().mpei_ctEmittedParticles, 31);
}

TEST_F(MachineParticleEffect, AOnceEffectEmitsFromItsStartDelayUntilTheEffectStopsEmitting) {
  mpt_pef->ef_fxltLifeType = FXLT_ONCE;
  mpt_pef->ef_fEffectLifeTime = 2.0f;
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 10.0f;
  mpt_pmpe->pe_fStartDelay = 1.5f;
  StartAndRender({100.0, 101.0, 101.5});
  EXPECT_EQ(Count(), 1);
  // Stopped at 102 s: the particles due from 101.5 s up to then, no more.
  Render(101.95);
  // The births at 101.6, 101.7, 101.8 and 101.9 s join the one at 101.5 s.
  EXPECT_EQ(Count(), 5);
  Render(102.5);
  EXPECT_EQ(Count(), 5);
}

TEST_F(MachineParticleEffect, CurvesThatAreNotFiniteCountAsZero) {
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity(), fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  for (const FLOAT fBad : {fInf, -fInf, fNaN}) {
    CMachineParticleEffectLife &mpel = mpt_pmpe->mpe_mpelEffectLife;
    // The frequency: as 0, so at the least frequency (none in a second).
    mpel.mpel_ghEmittingFreq.gh_fValue = fBad;
    // Even the frame at 100 s gives no particle, where a usable frequency gives its first one at
    // once.
    StartAndRender({100.0, 100.5, 101.0});
    EXPECT_EQ(Count(), 0) << fBad;
    // The life and the birth size: 0.
    mpel.mpel_ghEmittingFreq.gh_fValue = 10.0f;
    // Only the maximum is bad; the minimum is still 100. With the maximum taken as 0 the life may
    // fall anywhere from 0 to 100, hence the two bounds below. Both comparisons are false for NaN,
    // so they also catch a life that is not a number.
    mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = fBad;
    mpel.mpel_ghBirthSizeMin.gh_fValue = fBad;
    mpel.mpel_ghBirthSizeMax.gh_fValue = fBad;
    StartAndRender({100.0});
    ASSERT_EQ(Count(), 1) << fBad;
    const CParticleInstance &pi = Instance().mpei_apiEmittedParticles[0];
    EXPECT_EQ(pi.pi_fLaunchSize, 0.0f) << fBad;
    EXPECT_EQ(pi.pi_fSize, 0.0f) << fBad;
    EXPECT_GE(pi.pi_fLifeTime, 0.0f) << fBad;
    EXPECT_LE(pi.pi_fLifeTime, 100.0f) << fBad;
    // The size over life: 0.
    mpel.mpel_ghBirthSizeMin.gh_fValue = mpel.mpel_ghBirthSizeMax.gh_fValue = 1.0f;
    mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 100.0f;
    mpt_pmpe->mpe_plParticleLife.pl_ghSizeMultiplier.gh_fValue = fBad;
    StartAndRender({100.0});
    ASSERT_EQ(Count(), 1) << fBad;
    EXPECT_EQ(Instance().mpei_apiEmittedParticles[0].pi_fSize, 0.0f) << fBad;
    mpt_pmpe->mpe_plParticleLife.pl_ghSizeMultiplier.gh_fValue = 1.0f;
    // The stretch over distance: 0, so the effect holds.
    mpt_pmpe->mpe_ghStretchOverDistance.gh_fValue = fBad;
    EXPECT_FALSE(Render(100.5)) << fBad;
    // At ten a second, five more particles would be due after half a second; a held effect emits
    // none. The stretch then goes back to 1 so that the next bad value starts from good settings.
    EXPECT_EQ(Count(), 1) << fBad;
    mpt_pmpe->mpe_ghStretchOverDistance.gh_fValue = 1.0f;
  }
}

TEST_F(MachineParticleEffect, InvertedOrderDrawsTheNewestFirstAndADeadParticleKeepsTheOthersOrder) {
  mpt_pmpe->pe_roRenderOrder = RO_INVERT_ORDERED;
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 10.0f;
  StartAndRender({100.0, 100.15, 100.3});
  ASSERT_EQ(Count(), 4);
  // The second one dies at once.
  Instance().mpei_apiEmittedParticles[1].pi_fLifeTime = 0.01f;
  // The drawing order, as prebaking records it.
  SParticleRecording pr;
  pr.pr_pefRecorded = mpt_pef.Get();
  prtSetRecording(&pr);
  // Still before the fifth birth at 100.4 s, so only the first four particles are involved.
  Render(100.36);
  // The global recording pointer refers to a local object, so it is cleared before that object
  // goes out of scope.
  prtSetRecording(nullptr);
  ASSERT_EQ(pr.pr_arprRecords.Count(), 3);
  // Removing particle 1 must leave 0, 2, 3, read backwards as 3, 2, 0. Filling the gap with the
  // last particle would leave 0, 3, 2 and be drawn as 2, 3, 0.
  EXPECT_EQ(pr.pr_arprRecords[0].rpr_iID, 3);
  EXPECT_EQ(pr.pr_arprRecords[1].rpr_iID, 2);
  EXPECT_EQ(pr.pr_arprRecords[2].rpr_iID, 0);
}

TEST_F(MachineParticleEffect, SortedParticlesAreDrawnFarthestFromTheCameraFirst) {
  mpt_pmpe->pe_roRenderOrder = RO_SORTED;
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 10.0f;
  StartAndRender({100.0, 100.15, 100.3});
  ASSERT_EQ(Count(), 4);
  // Still particles at these depths before the view's camera (at its origin,
  // looking down -z).
  const FLOAT afZ[4] = {-3.0f, -9.0f, -1.0f, -5.0f};
  for (INDEX i = 0; i < 4; i++) Instance().mpei_apiEmittedParticles[i].pi_vPosition = Vector3f(0, 0, afZ[i]);
  // A frame drawn for the view takes its axis; the drawing order, as
  // prebaking records it, follows.
  const Matrix34f mView = renGetCurrentView().vrc_mPlacement;
  renGetCurrentView().vrc_mPlacement = Matrix34f::Identity();
  Render(100.31);
  SParticleRecording pr;
  pr.pr_pefRecorded = mpt_pef.Get();
  prtSetRecording(&pr);
  Render(100.32);
  prtSetRecording(nullptr);
  renGetCurrentView().vrc_mPlacement = mView;
  ASSERT_EQ(pr.pr_arprRecords.Count(), 4);
  // Particles 0 to 3 lie 3, 9, 1 and 5 units away, so from farthest to nearest the order is 1 (9),
  // 3 (5), 0 (3), 2 (1).
  const INDEX aiExpected[4] = {1, 3, 0, 2};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(pr.pr_arprRecords[i].rpr_iID, aiExpected[i]) << i;
}

TEST_F(MachineParticleEffect, ParticlesOfAFrameAreBornAlongTheEmittersMoveFromItsLastPlacement) {
  // (A once effect, so that the long frame is not skipped.)
  mpt_pef->ef_fxltLifeType = FXLT_ONCE;
  mpt_pef->ef_fEffectLifeTime = 100.0f;
  CMachineParticleEffectLife &mpel = mpt_pmpe->mpe_mpelEffectLife;
  mpel.mpel_ghEmittingFreq.gh_fValue = 10.0f;
  CSphereEmitterShape *pses = static_cast<CSphereEmitterShape *>(mpel.mpel_pesEmitterShape);
  // With a radius of 0 the particles are born at the emitter's centre, so their positions show
  // nothing but the emitter's move. The cast above relies on a new machine having a sphere shape.
  pses->ses_ghEmitPosRMin.gh_fValue = pses->ses_ghEmitPosRMax.gh_fValue = 0.0f;
  mpt_ei.SetEffect(mpt_pef.Get());
  mpt_ei.StartEffect(FALSE, QuatVect::Identity());
  // The first frame has no last placement: all at the current one.
  timSetCurrentTime(MptSeconds(100.0));
  Box3f box = Box3f::Empty();
  mpt_ei.Render(box, QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0)), Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr);
  ASSERT_EQ(Count(), 1);
  EXPECT_NEAR(Instance().mpei_apiEmittedParticles[0].pi_vPosition.x, 10.0f, 1e-4f);
  // Then four a frame, from the last placement on by quarters.
  timSetCurrentTime(MptSeconds(100.4));
  mpt_ei.Render(box, QuatVect(Quaternion::Identity(), Vector3f(14, 0, 0)), Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr);
  ASSERT_EQ(Count(), 5);
  for (INDEX k = 0; k < 4; k++) {
    // The emitter moved from 10 to 14 and four particles were due, so particle k is born at 10 + 4
    // x k / 4: 10, 11, 12 and 13. None is born at 14 itself.
    EXPECT_NEAR(Instance().mpei_apiEmittedParticles[1 + k].pi_vPosition.x, 10.0f + k, 1e-4f) << k;
  }
}

TEST_F(MachineParticleEffect, TheSameGeneratorWordsGiveTheSameParticles) {
  // The generator is global; its two words are put back after the runs so that later tests are not
  // tied to this seed.
  const SRandomState rsSaved = mth_rsRandom;
  mpt_pef->ef_fxltLifeType = FXLT_ONCE;
  mpt_pef->ef_fEffectLifeTime = 100.0f;
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 20.0f;
  std::vector<FLOAT> aafRun[2];
  for (std::vector<FLOAT> &af : aafRun) {
    // Seeded before the start, as births draw random numbers from the first frame on.
    mthSetRandomSeed(0x12345678UL, 0x9ABCDEF0UL);
    StartAndRender({100.0, 100.5});
    for (INDEX i = 0; i < Count(); i++) {
      const CParticleInstance &pi = Instance().mpei_apiEmittedParticles[i];
      af.insert(af.end(), {pi.pi_vPosition.x, pi.pi_vPosition.y, pi.pi_vPosition.z, pi.pi_fRnd, pi.pi_fSpinAngle});
    }
  }
  mthSetRandomSeed(rsSaved.rs_ulA, rsSaved.rs_ulB);
  // One particle at 100 s and ten in the next half second, five numbers each. Without this check
  // two empty runs would compare equal.
  EXPECT_EQ(aafRun[0].size(), 11u * 5u);
  EXPECT_EQ(aafRun[0], aafRun[1]);
}

TEST_F(MachineParticleEffect, ParticlesFallWithTheirWeightSlowWithDampingAndDieAfterTheirLife) {
  CMachineParticleEffectInstance mpei;
  CParticleInstance pi;
  pi.pi_tmBirthTime = MptSeconds(99.0);
  pi.pi_fLifeTime = 2.0f;
  pi.pi_vFrontDir = Vector3f(0, 0, -1);
  pi.pi_vUpDir = Vector3f(0, 1, 0);
  CParticleLife &pl = mpt_pmpe->mpe_plParticleLife;
  pl.pl_ghWeightMin.gh_fValue = pl.pl_ghWeightMax.gh_fValue = 1.0f;
  // StepParticle takes the length of its step from the frame context and the particle's age from
  // the clock. No frame is rendered here, so the step is set by hand.
  pfc_fDeltaTime = 0.1f;
  // Scale 2: weight 2, twice the gravity's pull.
  ASSERT_TRUE(mpt_pmpe->StepParticle(pi, 2.0f));
  EXPECT_EQ(pi.pi_fWeight, 2.0f);
  // From rest the pull alone makes the velocity: 2 x 9.81 x 0.1 = 1.962. Speed and direction are
  // kept apart, so the fall also turns the front direction straight down.
  EXPECT_NEAR(pi.pi_fVelocity, 2.0f * 9.81f * 0.1f, 1e-5f);
  EXPECT_NEAR(pi.pi_vFrontDir.y, -1.0f, 1e-6f);
  // Damping 1 over a tenth of a second.
  pl.pl_ghWeightMin.gh_fValue = pl.pl_ghWeightMax.gh_fValue = 0.0f;
  pl.pl_ghVelocityDamping.gh_fValue = 1.0f;
  const FLOAT fBefore = pi.pi_fVelocity;
  mpt_pmpe->StepParticle(pi, 1.0f);
  // Damping is exponential: 1.962 x e^-0.1 is about 1.775.
  EXPECT_NEAR(pi.pi_fVelocity, fBefore * std::exp(-0.1f), 1e-5f);
  // Rising 2 a second with no motion multiplier: up by 0.2.
  pl.pl_ghVelocityMultiplier.gh_fValue = 0.0f;
  pl.pl_ghRising.gh_fValue = 2.0f;
  const Vector3f vBefore = pi.pi_vPosition;
  mpt_pmpe->StepParticle(pi, 1.0f);
  EXPECT_NEAR(pi.pi_vPosition.y - vBefore.y, 0.2f, 1e-5f);
  EXPECT_EQ(pi.pi_vPosition.x, vBefore.x);
  // Alive at its life time, dead after it; born later than now: dead.
  timSetCurrentTime(MptSeconds(101.0));
  // Born at 99 s with a life of 2 s, it is exactly 2 s old here: the limit itself still counts as
  // alive, and a millisecond later does not.
  EXPECT_TRUE(mpt_pmpe->StepParticle(pi, 1.0f));
  timSetCurrentTime(MptSeconds(101.001));
  EXPECT_FALSE(mpt_pmpe->StepParticle(pi, 1.0f));
  pi.pi_tmBirthTime = MptSeconds(200.0);
  EXPECT_FALSE(mpt_pmpe->StepParticle(pi, 1.0f));
  // A negative life time never ends.
  pi.pi_tmBirthTime = MptSeconds(0.0);
  pi.pi_fLifeTime = -1.0f;
  EXPECT_TRUE(mpt_pmpe->StepParticle(pi, 1.0f));
}

TEST_F(MachineParticleEffect, TheInstanceRestartsSkipsTimeAndClears) {
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 4.0f;
  mpt_pmpe->pe_fStartDelay = 2.0f;
  CMachineParticleEffectInstance mpei;
  mpei.pei_qvPlacement.v = Vector3f(1, 1, 1);
  // Values a new instance would not have, so the checks below show that Reinitialize really resets
  // them.
  mpei.mpei_ctEmittedParticles = 7;
  mpei.Reinitialize(*mpt_pmpe);
  EXPECT_EQ(mpei.pei_qvPlacement, QuatVect::Identity());
  EXPECT_EQ(mpei.mpei_ctEmittedParticles, 0);
  // One period before the first birth: 100 + 2 - 1/4 = 101.75. Adding a period to the last spawn
  // time then gives the first particle at 102 s, right at the end of the delay.
  EXPECT_EQ(mpei.mpei_tmLastSpawnedInLastFrame, MptSeconds(101.75));
  // An all-zero quaternion is no rotation, so it differs from a real placement. It goes with there
  // being no last placement to spread the first frame's particles from.
  EXPECT_EQ(mpei.mpei_qvLastFrameEmiterPos, QuatVect(Quaternion(0, 0, 0, 0), Vector3f(0, 0, 0)));
  mpei.mpei_apiEmittedParticles.Push().pi_tmBirthTime = MptSeconds(50.0);
  // Skipping moves the spawn clock and the birth times by the same half second, so the gap neither
  // ages the particles nor makes new ones due.
  mpei.SkipTime(0.5f);
  EXPECT_EQ(mpei.mpei_tmLastSpawnedInLastFrame, MptSeconds(102.25));
  EXPECT_EQ(mpei.mpei_apiEmittedParticles[0].pi_tmBirthTime, MptSeconds(50.5));
  EXPECT_EQ(mpt_pmpe->GetParticleCount(mpei), 1);
  mpei.Clear();
  EXPECT_EQ(mpt_pmpe->GetParticleCount(mpei), 0);
  // An instance of another kind is not this one's.
  CProbeParticleEffectInstance ppei;
  // Both calls check the kind of the instance first and answer 0 or FALSE for a foreign one.
  EXPECT_EQ(mpt_pmpe->GetParticleCount(ppei), 0);
  Box3f box;
  EXPECT_FALSE(mpt_pmpe->UpdateAndRender(mpt_ei, ppei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
}

TEST_F(MachineParticleEffect, ParticlesAreDrawnBySquaresLinesAndInTheirOwnPlane) {
  // One particle of side 1 at (0, 0, -5) moving along x at 10 a second.
  CParticleInstance pi;
  pi.pi_vPosition = Vector3f(0, 0, -5);
  pi.pi_fSize = 1.0f;
  pi.pi_fVelocity = 10.0f;
  pi.pi_vFrontDir = Vector3f(1, 0, 0);
  pi.pi_vUpDir = Vector3f(0, 1, 0);
  pi.pi_tmBirthTime = MptSeconds(100.0);
  CParticleBatch &pb = prtGetImmediateArrays();
  prtSetupParticleEffect(nullptr, nullptr);
  mpt_pmpe->DrawParticle(pi, Matrix34f::Identity());
  ASSERT_EQ(pb.pb_avPositions.Count(), 4);
  // Vertices 0 and 2 are opposite corners, so a square of side 1 has them the square root of 2
  // apart.
  EXPECT_NEAR(Length(pb.pb_avPositions[0] - pb.pb_avPositions[2]), std::sqrt(2.0f), 1e-5f);
  // A line stretched by its speed: (0.5 x 10 + 1) x 1 = 6 long, behind the
  // particle, as wide as its size over the line ratio.
  mpt_pmpe->mpe_pesShape = PS_LINE;
  mpt_pmpe->DrawParticle(pi, Matrix34f::Identity());
  // The square took vertices 0 to 3, so the line starts at 4. 4 to 7 runs along the line and 4 to
  // 5 across it, the width being 1 / 5 = 0.2.
  EXPECT_NEAR(Length(pb.pb_avPositions[4] - pb.pb_avPositions[7]), 6.0f, 1e-4f);
  EXPECT_NEAR(Length(pb.pb_avPositions[4] - pb.pb_avPositions[5]), 0.2f, 1e-5f);
  EXPECT_NEAR(pb.pb_avPositions[7].x, 0.0f, 1e-5f);
  // In its own plane: side across the front and up, turned by the spin.
  mpt_pmpe->mpe_pesShape = PS_3D;
  mpt_pmpe->DrawParticle(pi, Matrix34f::Identity());
  // The front is along x, so side and up lie in the yz plane and the corners keep the particle's
  // own x of 0.
  EXPECT_NEAR(pb.pb_avPositions[8].x, 0.0f, 1e-5f);
  // A continuous line joins particles in drawing order.
  mpt_pmpe->mpe_pesShape = PS_CONTINUOUS_3D_LINE;
  const INDEX ctBefore = pb.pb_avPositions.Count();
  // Cuts off whatever line was drawn before, so the first particle has nothing to join to. It only
  // begins the line; the second draws the one quad, four vertices. The same call afterwards keeps
  // this line from running on into later drawing.
  pfxStartContinuousLine(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
  mpt_pmpe->DrawParticle(pi, Matrix34f::Identity());
  mpt_pmpe->DrawParticle(pi, Matrix34f::Identity());
  EXPECT_EQ(pb.pb_avPositions.Count(), ctBefore + 4);
  pfxStartContinuousLine(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
  prtRenderParticles();
}

TEST_F(MachineParticleEffect, ALiveEffectGrowsTheBoxByItsParticlesAndDrawsThem) {
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 10.0f;
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghBirthSizeMin.gh_fValue = 0.5f;
  mpt_pmpe->mpe_mpelEffectLife.mpel_ghBirthSizeMax.gh_fValue = 0.5f;
  mpt_ei.SetEffect(mpt_pef.Get());
  mpt_ei.StartEffect(FALSE, QuatVect::Identity());
  timSetCurrentTime(MptSeconds(100.0));
  Box3f box;
  const QuatVect qv(Quaternion::Identity(), Vector3f(3, 0, 0));
  EXPECT_TRUE(mpt_ei.Render(box, qv, Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr));
  EXPECT_EQ(Count(), 1);
  // The particle is at the emitter, x = 3, and the box reaches its full size of 0.5 beyond the
  // centre: 3.5.
  EXPECT_NEAR(box.x1, 3.5f, 1e-5f);
  // With stretch 0 at its distance nothing moves or draws.
  mpt_pmpe->mpe_ghStretchOverDistance.gh_fValue = 0.0f;
  timSetCurrentTime(MptSeconds(100.5));
  EXPECT_FALSE(mpt_ei.Render(box, qv, Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr));
  // Five more particles would be due by now; the count of 1 shows that emission is held too, while
  // the particle already there is kept.
  EXPECT_EQ(Count(), 1);
  // Disappearing with a parent that is not there empties the instance.
  mpt_pmpe->mpe_ghStretchOverDistance.gh_fValue = 1.0f;
  mpt_pmpe->pe_bDisappearWithParent = TRUE;
  EXPECT_FALSE(mpt_ei.Render(box, qv, Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr));
  EXPECT_EQ(Count(), 0);
}

}  // namespace
