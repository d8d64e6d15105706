// Prebaking of machine particle effects: the loop recorded for once and
// looping effects, the frames and records it makes, the report of effects
// that cannot be prebaked, the thinning of baked particles, and the replay
// (which baked frames from a file must pass first).
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class MachinePrebake : public testing::Test {
protected:
  Time mp_tmSaved = tim_tmCurrentTime;
  Vector3f mp_vGravity = prt_vParticleGravity;
  Ptr<CEffect> mp_pef;
  CMachineParticleEffect *mp_pmpe = nullptr;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    mp_pef = new (mdTypeOf<CEffect>()) CEffect;
    mp_pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
    mp_pef->ef_cpeParticleEffects.Add(mp_pmpe);
    mp_pmpe->mpe_pbBaking.pb_bForcePrebaking = TRUE;
    pfcResetFrameContext();
  }
  void TearDown() override {
    timSetCurrentTime(mp_tmSaved);
    prt_vParticleGravity = mp_vGravity;
    pfcResetFrameContext();
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
  }
  // A once effect of 2 s emitting this many particles of 1 s, ten a second.
  void OnceEffect(INDEX ctParticles, FLOAT fStartDelay) {
    mp_pef->ef_fxltLifeType = FXLT_ONCE;
    mp_pef->ef_fEffectLifeTime = 2.0f;
    CMachineParticleEffectLife &mpel = mp_pmpe->mpe_mpelEffectLife;
    mpel.mpel_ghEmittingFreq.gh_fValue = 10.0f;
    mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 1.0f;
    mp_pmpe->pe_ctMaxEmitCount = ctParticles;
    mp_pmpe->pe_fStartDelay = fStartDelay;
  }
  Box3f Prebake(BOOL bReportEveryTime = TRUE) {
    Box3f box = Box3f::Empty();
    mp_pmpe->Prebake(*mp_pef, bReportEveryTime, box);
    return box;
  }
  // Starts the instance at the second and renders it at frames 0 to ct - 1
  // of the period, the check after each; whether any frame drew.
  template <class FCheck>
  BOOL PlayFrames(CEffectInstance &ei, INDEX iSecond, INDEX iFirst, INDEX ct, SQUAD tmPeriod, FCheck fCheck) {
    ei.SetEffect(mp_pef.Get());
    timSetCurrentTime(Time{iSecond * TIM_ONESECOND});
    ei.StartEffect(FALSE, QuatVect::Identity());
    BOOL bDrawn = FALSE;
    for (INDEX iFrame = iFirst; iFrame < ct; iFrame++) {
      timSetCurrentTime(Time{iSecond * TIM_ONESECOND + iFrame * tmPeriod});
      Box3f box = Box3f::Empty();
      bDrawn |= ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 1.0f, 1.0f, nullptr);
      fCheck();
    }
    return bDrawn;
  }
};

}  // namespace

TEST_F(MachinePrebake, AOnceEffectRecordsItsEmissionAndTheLongestLifeInFrames) {
  OnceEffect(5, 0.0f);
  const Box3f box = Prebake();
  const CMachineParticleEffect &mpe = *mp_pmpe;
  EXPECT_FLOAT_EQ(mpe.mpe_pbBaking.pb_fLoopDuration, 1.5f);
  ASSERT_EQ(mpe.mpe_abfiFrameInfo.Count(), 15);
  EXPECT_GT(mpe.mpe_abpdBakedFrames.Count(), 0);
  EXPECT_EQ(mpe.mpe_pbBaking.pb_ulOccupiedMemory, (ULONG)(36 * mpe.mpe_abpdBakedFrames.Count()));
  // The frames follow one another through the records.
  INDEX iNext = 0;
  for (INDEX i = 0; i < mpe.mpe_abfiFrameInfo.Count(); i++) {
    EXPECT_EQ(mpe.mpe_abfiFrameInfo[i].bfi_iFrameOffset, iNext);
    iNext += mpe.mpe_abfiFrameInfo[i].bfi_ctParticlesInFrame;
    EXPECT_FALSE(mpe.mpe_abfiFrameInfo[i].bfi_boxFrame.IsEmpty());
  }
  EXPECT_EQ(iNext, mpe.mpe_abpdBakedFrames.Count());
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_TRUE(mpe.HasValidPrebakedFrames());
  // The recording left the time and the gravity as they were.
  EXPECT_EQ(tim_tmCurrentTime, mp_tmSaved);
  EXPECT_EQ(prt_vParticleGravity, mp_vGravity);
}

TEST_F(MachinePrebake, ALoopingEffectRecordsTwoPeriodsOfWholeLivesUpToTwoMinutes) {
  mp_pef->ef_fxltLifeType = FXLT_LOOPING;
  mp_pef->ef_fEffectLifeTime = 1.0f;
  CMachineParticleEffectLife &mpel = mp_pmpe->mpe_mpelEffectLife;
  mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = 1.0f;
  mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 2.5f;
  mpel.mpel_ghEmittingFreq.gh_fValue = 5.0f;
  Prebake();
  EXPECT_FLOAT_EQ(mp_pmpe->mpe_pbBaking.pb_fLoopDuration, 3.0f);
  // One period of 300 steps: 30 frames.
  EXPECT_EQ(mp_pmpe->mpe_abfiFrameInfo.Count(), 30);
  // A loop of 61 s would record 122 s: nothing, and nothing of before.
  mp_pef->ef_fEffectLifeTime = 61.0f;
  Prebake();
  EXPECT_EQ(mp_pmpe->mpe_pbBaking.pb_fLoopDuration, 0.0f);
  EXPECT_EQ(mp_pmpe->mpe_abfiFrameInfo.Count(), 0);
  EXPECT_EQ(mp_pmpe->mpe_abpdBakedFrames.Count(), 0);
  EXPECT_EQ(mp_pmpe->mpe_pbBaking.pb_ulOccupiedMemory, 0u);
}

TEST_F(MachinePrebake, AParticleEnteringAtTheThirdStepStoresNineInItsUpperBits) {
  // One particle, born between the second and the third step of frame 0.
  OnceEffect(1, 0.025f);
  Prebake();
  ASSERT_GE(mp_pmpe->mpe_abfiFrameInfo.Count(), 1);
  const CBakedFrameInfo &bfi = mp_pmpe->mpe_abfiFrameInfo[0];
  ASSERT_EQ(bfi.bfi_ctParticlesInFrame, 1);
  const CBakedParticleData &bpd = mp_pmpe->mpe_abpdBakedFrames[bfi.bfi_iFrameOffset];
  EXPECT_EQ(bpd.bpd_ubID >> 3, 9);
  EXPECT_EQ(bpd.bpd_ubID & 7, 0);
  EXPECT_EQ(bpd.bpd_ubFrameStopExistingRatio, 255);
}

TEST_F(MachinePrebake, HalfTheEmitFactorLeavesTheUpperFourClasses) {
  for (UBYTE ubClass = 0; ubClass < 8; ubClass++) {
    EXPECT_EQ(pfxBakedVisibility((UBYTE)(ubClass | (5 << 3)), 0.5f), ubClass >= 4 ? 1.0f : 0.0f) << (INDEX)ubClass;
    EXPECT_EQ(pfxBakedVisibility(ubClass, 1.0f), 1.0f);
  }
}

TEST_F(MachinePrebake, AnEffectThatCannotBePrebakedSaysSoOnce) {
  OnceEffect(5, 0.0f);
  const Vector2f avPoints[2] = {Vector2f(0, 0), Vector2f(1, 2)};
  CParticleLife &pl = mp_pmpe->mpe_plParticleLife;
  struct SCase {
    CGraphHolder *pgh;
    const char *strGraph;
  } acase[] = {{&pl.pl_ghVelocityMultiplier, "Velocity multiplier"},
               {&pl.pl_ghWeightMax, "Weight min/max"},
               {&pl.pl_ghVelocityDamping, "Velocity damping"}};
  for (const SCase &c : acase) {
    c.pgh->SetGraph(grNewGraph<CLinearGraph>(avPoints, 2));
    mp_pmpe->mpe_bPrebakingReported = FALSE;
    CLogLines ll(LL_INFO);
    Prebake(FALSE);
    Prebake(FALSE);
    const std::vector<std::string> astr = ll.Lines();
    ASSERT_EQ(astr.size(), 1u) << c.strGraph;
    EXPECT_NE(astr[0].find(std::string("has variable \"") + c.strGraph + "\" graph.\n"), std::string::npos) << astr[0];
    EXPECT_EQ(mp_pmpe->mpe_abfiFrameInfo.Count(), 0);
    c.pgh->DeleteGraph();
  }
  // Baked-in gravity needs no constant graphs.
  pl.pl_ghVelocityDamping.SetGraph(grNewGraph<CLinearGraph>(avPoints, 2));
  mp_pmpe->mpe_pbBaking.pb_bBakeInGravity = TRUE;
  Prebake(FALSE);
  EXPECT_EQ(mp_pmpe->mpe_abfiFrameInfo.Count(), 15);
}

TEST_F(MachinePrebake, ReplayDrawsFromTheFramesAndBadFramesRunLive) {
  OnceEffect(5, 0.0f);
  Prebake();
  CEffectInstance ei;
  // Replayed particles live in the effect, not in the instance.
  EXPECT_TRUE(PlayFrames(ei, 100, 0, 20, TIM_ONESECOND / 20, [&] {
    EXPECT_EQ(mp_pmpe->GetParticleCount(*ei.ei_cpeiParticleEffectInstances[0]), 0);
  }));

  // Frames that leave the records, or a loop that is not a positive number,
  // are not replayed: the effect runs live.
  struct SCase {
    INDEX iOffset, ctParticles;
    FLOAT fLoop;
  } acase[] = {
    {0x7FFFFFF0, 100, 1.5f},
    {-1, 1, 1.5f},
    {0, -1, 1.5f},
    {0, 1, std::numeric_limits<FLOAT>::quiet_NaN()},
    {0, 1, 0.0f},
    {0, 1, std::numeric_limits<FLOAT>::infinity()},
  };
  for (const SCase &c : acase) {
    Prebake();
    mp_pmpe->mpe_abfiFrameInfo[3].bfi_iFrameOffset = c.iOffset;
    mp_pmpe->mpe_abfiFrameInfo[3].bfi_ctParticlesInFrame = c.ctParticles;
    mp_pmpe->mpe_pbBaking.pb_fLoopDuration = c.fLoop;
    EXPECT_FALSE(mp_pmpe->HasValidPrebakedFrames()) << c.iOffset << " " << c.ctParticles << " " << c.fLoop;
  }
  CEffectInstance eiLive;
  PlayFrames(eiLive, 200, 1, 5, TIM_ONESECOND / 10, [] {});
  EXPECT_GT(mp_pmpe->GetParticleCount(*eiLive.ei_cpeiParticleEffectInstances[0]), 0);
}

TEST_F(MachinePrebake, ReplayCountsASheetOfOverflowingFramesAsOneFrame) {
  OnceEffect(5, 0.0f);
  Prebake();
  ASSERT_TRUE(mp_pmpe->HasValidPrebakedFrames());
  // 65536 x 65536 frames overflow 32 bits; a period plays through them.
  CParticleEffectTexture &pet = mp_pmpe->pe_petEffectTexture;
  pet.pet_ctXFrames = pet.pet_ctYFrames = 65536;
  pet.pet_fFramePeriod = 0.01f;
  EXPECT_EQ(mp_pmpe->GetFrameCount(), 1);
  CEffectInstance ei;
  EXPECT_TRUE(PlayFrames(ei, 100, 0, 10, TIM_ONESECOND / 10, [] {}));
}

TEST_F(MachinePrebake, ARecordingPastItsBudgetIsNotMadeAndSaysSoOnce) {
  // A recording frequency of 1e-38 s would step 10^38 times over the loop.
  OnceEffect(5, 0.0f);
  mp_pmpe->mpe_pbBaking.pb_fRecordingFrequency = 1e-38f;
  {
    CLogLines ll(LL_WARNING);
    Prebake(FALSE);
    Prebake(FALSE);
    const std::vector<std::string> astr = ll.Lines();
    ASSERT_EQ(astr.size(), 1u);
    EXPECT_NE(astr[0].find("can't be prebaked: recording"), std::string::npos) << astr[0];
    EXPECT_EQ(mp_pmpe->mpe_abfiFrameInfo.Count(), 0);
    EXPECT_EQ(mp_pmpe->mpe_pbBaking.pb_fLoopDuration, 0.0f);
  }
  // The longest recording (two periods of a minute) fits at the default
  // frequency; at less than half of it, it does not.
  mp_pmpe->mpe_bPrebakingReported = FALSE;
  mp_pef->ef_fxltLifeType = FXLT_LOOPING;
  mp_pef->ef_fEffectLifeTime = 60.0f;
  mp_pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 0.01f;
  mp_pmpe->mpe_pbBaking.pb_fRecordingFrequency = 0.04f;
  {
    CLogLines ll(LL_WARNING);
    Prebake();
    EXPECT_EQ(ll.Count(LL_WARNING, "can't be prebaked"), 1);
  }
  mp_pmpe->mpe_pbBaking.pb_fRecordingFrequency = 0.1f;
  {
    CLogLines ll(LL_WARNING);
    Prebake();
    EXPECT_EQ(ll.Count(LL_WARNING, "can't be prebaked"), 0);
    EXPECT_FLOAT_EQ(mp_pmpe->mpe_pbBaking.pb_fLoopDuration, 60.0f);
  }
  // Many living particles over many steps: the records' budget stops it.
  CMachineParticleEffectLife &mpel = mp_pmpe->mpe_mpelEffectLife;
  mpel.mpel_ghEmittingFreq.gh_fValue = 100000.0f;
  mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 60.0f;
  {
    CLogLines ll(LL_WARNING);
    Prebake();
    EXPECT_EQ(ll.Count(LL_WARNING, "particle records"), 1);
    EXPECT_EQ(mp_pmpe->mpe_abfiFrameInfo.Count(), 0);
    EXPECT_EQ(mp_pmpe->mpe_pbBaking.pb_fLoopDuration, 0.0f);
  }
}

TEST_F(MachinePrebake, QuantisersRoundBytesTruncateWordsAndGiveZeroForAnEmptyRange) {
  struct SCase {
    FLOAT fValue, fMin, fRange;
    UBYTE ubByte;
    UWORD uwWord;
  };
  // 127.5 rounds to the even 128; values outside the range are held to it.
  for (const SCase &c : {SCase{5.0f, 0.0f, 10.0f, 128, 32767}, SCase{0.0f, 0.0f, 10.0f, 0, 0},
                         SCase{10.0f, 0.0f, 10.0f, 255, 65535}, SCase{5.0f, 0.0f, 0.000005f, 0, 0},
                         SCase{5.0f, 0.0f, -0.000005f, 0, 0}, SCase{-1.0f, 0.0f, 10.0f, 0, 0},
                         SCase{11.0f, 0.0f, 10.0f, 255, 65535},
                         SCase{std::numeric_limits<FLOAT>::quiet_NaN(), 0.0f, 10.0f, 0, 0}}) {
    EXPECT_EQ(prtQuantizeToByte(c.fValue, c.fMin, c.fRange), c.ubByte) << c.fValue << " " << c.fRange;
    EXPECT_EQ(prtQuantizeToWord(c.fValue, c.fMin, c.fRange), c.uwWord) << c.fValue << " " << c.fRange;
  }
}

TEST_F(MachinePrebake, ForcedPrebakingNeedsAPastPlacementForEveryTwentiethOfItsLoop) {
  mp_pmpe->mpe_pbBaking.pb_fLoopDuration = 1.0f;
  EXPECT_EQ(mp_pmpe->GetPlacementsToRecord(), 21);
  mp_pmpe->mpe_pbBaking.pb_fLoopDuration = 0.5f;
  EXPECT_EQ(mp_pmpe->GetPlacementsToRecord(), 11);
  mp_pmpe->mpe_pbBaking.pb_bForcePrebaking = FALSE;
  EXPECT_EQ(mp_pmpe->GetPlacementsToRecord(), 0);
}

TEST_F(MachinePrebake, OnlyForcedSquaresAndLinesArePrebakedWhenTheEffectIsLoaded) {
  OnceEffect(5, 0.0f);
  struct SCase {
    BOOL bForced;
    ParticleShape pes;
    BOOL bBaked;
  };
  for (const SCase &c : {SCase{FALSE, PS_FACE_FORWARD_SQUARE, FALSE}, SCase{TRUE, PS_3D, FALSE},
                         SCase{TRUE, PS_CONTINUOUS_3D_LINE, FALSE}, SCase{TRUE, PS_LINE, TRUE},
                         SCase{TRUE, PS_FACE_FORWARD_SQUARE, TRUE}}) {
    mp_pmpe->mpe_pbBaking.pb_bForcePrebaking = c.bForced;
    mp_pmpe->mpe_pesShape = c.pes;
    // Stale baked data from before goes too.
    mp_pmpe->mpe_pbBaking.pb_fLoopDuration = 3.0f;
    mp_pmpe->mpe_pbBaking.pb_ulOccupiedMemory = 36;
    mp_pmpe->mpe_abpdBakedFrames.Clear();
    mp_pef->CheckAfterReading();
    const CParticleBaking &pb = mp_pmpe->mpe_pbBaking;
    EXPECT_EQ(mp_pmpe->mpe_abfiFrameInfo.Count() > 0, c.bBaked) << (INDEX)c.pes;
    EXPECT_EQ(pb.pb_fLoopDuration > 0.0f, c.bBaked) << (INDEX)c.pes;
    EXPECT_EQ(pb.pb_ulOccupiedMemory > 0, c.bBaked) << (INDEX)c.pes;
    EXPECT_EQ(mp_pmpe->GetOccupiedMemory(), pb.pb_ulOccupiedMemory);
    if (!c.bBaked) {
      EXPECT_EQ(mp_pmpe->mpe_abpdBakedFrames.Count(), 0);
      EXPECT_EQ(pb.pb_fLoopDuration, 0.0f);
      EXPECT_EQ(pb.pb_ulOccupiedMemory, 0u);
    }
  }
}
