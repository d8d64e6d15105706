// Effects from content and instances from saved games with hostile values:
// read back as their files are, prepared, instanced and played for two
// seconds of frames. Nothing crashes or hangs, every live particle count
// stays bounded and nothing comes out of nothing.
#include "Engine/Effects/Fuzz/EffectFuzzing.h"
#include "Engine/Effects/Emitters/BonesEmitterShape.h"
#include "Engine/Effects/Emitters/BoxEmitterShape.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Effects/Tests/Support/DamagedCopies.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/FuzzFinding.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Plays effects holding hostile values and checks that they stay bounded. HostileEffect builds a
// small effect, lets a case spoil it and returns the copy read back from its written form, which
// the tests then play. Other tests damage the bytes of whole effect files, replay a stored
// finding, build frame tables from impossible counts and swap the instances under a started
// effect. The fixture seeds the global random generator and gives its state back afterwards, and
// tests that change the global time restore it themselves.
constexpr FLOAT EBI_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT EBI_INF = std::numeric_limits<FLOAT>::infinity();

class EffectBadInput : public testing::Test {
protected:
  CCurrentDevice ebi_cd;
  // Initialised when the fixture is built, before SetUp seeds the generator, so it holds the state
  // TearDown has to give back.
  SRandomState ebi_rsSaved = mth_rsRandom;
  void SetUp() override {
    tstDeclareProbeParticleEffect();
    svcStartConsole();
    // A fixed seed makes every case draw the same numbers on each run.
    mthSetRandomSeed(0x1B873593u, 0xCC9E2D51u);
  }
  void TearDown() override {
    mthSetRandomSeed(ebi_rsSaved.rs_ulA, ebi_rsSaved.rs_ulB);
    svcStopConsole();
  }
  // A looping effect of one machine particle effect, changed by the case,
  // written and read back.
  static Ptr<CEffect> HostileEffect(const std::function<void(CEffect &, CMachineParticleEffect &)> &fnSpoil) {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fEffectLifeTime = 1.0f;
    CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
    // Gives the effect a working emission rate, so a case that spoils something else still emits
    // particles.
    pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 30.0f;
    pef->ef_cpeParticleEffects.Add(pmpe);
    // Spoiling comes before writing, so the hostile values pass through the file as values from
    // content would.
    fnSpoil(*pef, *pmpe);
    // The caller gets the copy that was read, which can be null, so callers check it before use.
    return fxtWrittenAndRead(pef.Get());
  }
};

TEST_F(EffectBadInput, HostileSettingsPlayWithoutHarm) {
  // The cases sit in one table as functions, so each of them can change the effect, its particle
  // effect or both.
  typedef std::function<void(CEffect &, CMachineParticleEffect &)> FSpoil;
  const struct {
    const char *strCase;
    FSpoil fnSpoil;
  } aCases[] = {
    {"no life time", [](CEffect &ef, CMachineParticleEffect &) { ef.ef_fEffectLifeTime = 0.0f; }},
    {"life time not a number", [](CEffect &ef, CMachineParticleEffect &) { ef.ef_fEffectLifeTime = EBI_NAN; }},
    {"huge life time", [](CEffect &ef, CMachineParticleEffect &) { ef.ef_fEffectLifeTime = 3e38f; }},
    {"once with negative life", [](CEffect &ef, CMachineParticleEffect &) {
       // Playing once is set together with the negative life time, so the end of the effect lies
       // before its start.
       ef.ef_fxltLifeType = FXLT_ONCE;
       ef.ef_fEffectLifeTime = -5.0f;
     }},
    {"hot spot not a number", [](CEffect &ef, CMachineParticleEffect &) { ef.ef_fHotSpotDistance = EBI_NAN; }},
    {"fall-off infinite", [](CEffect &ef, CMachineParticleEffect &) { ef.ef_fFallOffDistance = EBI_INF; }},
    {"stretch not a number", [](CEffect &ef, CMachineParticleEffect &) {
       ef.ef_ghStretchOverLife.gh_fValue = EBI_NAN;
     }},
    {"frequency not a number", [](CEffect &, CMachineParticleEffect &mpe) {
       mpe.mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = EBI_NAN;
     }},
    {"huge frequency, endless particles", [](CEffect &, CMachineParticleEffect &mpe) {
       // Still a finite float, just below the largest one, so a check for finite numbers alone
       // would let it through.
       mpe.mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 3e38f;
       // Both ends of the life range are -1, the endless life of the case's name, so no particle
       // makes room for others by dying.
       mpe.mpe_mpelEffectLife.mpel_ghEmittedParticleLifeMin.gh_fValue = -1.0f;
       mpe.mpe_mpelEffectLife.mpel_ghEmittedParticleLifeMax.gh_fValue = -1.0f;
     }},
    {"negative frequency", [](CEffect &, CMachineParticleEffect &mpe) {
       mpe.mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = -30.0f;
     }},
    {"sizes and speeds not numbers", [](CEffect &, CMachineParticleEffect &mpe) {
       mpe.mpe_mpelEffectLife.mpel_ghBirthSizeMax.gh_fValue = EBI_NAN;
       mpe.mpe_mpelEffectLife.mpel_ghEmitVelocityMax.gh_fValue = EBI_INF;
       mpe.mpe_plParticleLife.pl_ghWeightMax.gh_fValue = EBI_NAN;
     }},
    {"negative and huge start delays", [](CEffect &ef, CMachineParticleEffect &mpe) {
       mpe.pe_fStartDelay = -1e30f;
       // The effect gets a second particle effect, so one with a far negative delay and one with a
       // huge delay play side by side.
       CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
       pmpe->pe_fStartDelay = 3e38f;
       ef.ef_cpeParticleEffects.Add(pmpe);
     }},
    {"no frames", [](CEffect &, CMachineParticleEffect &mpe) {
       mpe.pe_petEffectTexture.pet_ctXFrames = 0;
       mpe.pe_petEffectTexture.pet_ctYFrames = -3;
     }},
    {"too many frames", [](CEffect &, CMachineParticleEffect &mpe) {
       // 70000 times 70000 is 4.9e9, more than a 32-bit count can hold, so the product can't be
       // trusted as a number of frames.
       mpe.pe_petEffectTexture.pet_ctXFrames = 70000;
       mpe.pe_petEffectTexture.pet_ctYFrames = 70000;
       mpe.pe_petEffectTexture.pet_fFramePeriod = 0.0f;
     }},
    {"lines of no ratio, sorted", [](CEffect &, CMachineParticleEffect &mpe) {
       mpe.mpe_pesShape = PS_LINE;
       mpe.mpe_fLineRatio = 0.0f;
       mpe.pe_roRenderOrder = RO_SORTED;
     }},
    {"continuous lines joined to the emitter", [](CEffect &, CMachineParticleEffect &mpe) {
       mpe.mpe_pesShape = PS_CONTINUOUS_3D_LINE;
       mpe.mpe_bConnectContinuousLinesWithEmitter = TRUE;
       mpe.pe_roRenderOrder = RO_INVERT_ORDERED;
     }},
    {"no emitter shape", [](CEffect &, CMachineParticleEffect &mpe) {
       // A reference to the pointer inside the effect, so the assignment below changes the effect
       // itself.
       CEmitterShape *&pes = mpe.mpe_mpelEffectLife.mpel_pesEmitterShape;
       // The shape that came with the effect is deleted before its pointer is overwritten, which
       // would otherwise lose it.
       mdDeleteObject(pes->mdGetDataType(), pes);
       pes = nullptr;
     }},
    {"box of sizes not numbers, launch override out of range", [](CEffect &, CMachineParticleEffect &mpe) {
       CEmitterShape *&pes = mpe.mpe_mpelEffectLife.mpel_pesEmitterShape;
       mdDeleteObject(pes->mdGetDataType(), pes);
       CBoxEmitterShape *pbes = memNewTypedObject<CBoxEmitterShape>(mdTypeOf<CBoxEmitterShape>());
       pbes->bes_ghBoxW.gh_fValue = EBI_NAN;
       pbes->bes_ghBoxL.gh_fValue = EBI_INF;
       // No enumerator has this value; the cast carries it into the file as a damaged one might.
       pbes->es_ldoLaunchDirOverride = (LaunchDirOverride)77;
       pbes->es_ghOverrideRatio.gh_fValue = 3e38f;
       pes = pbes;
     }},
    {"bones without a model, randomization not a number", [](CEffect &, CMachineParticleEffect &mpe) {
       CEmitterShape *&pes = mpe.mpe_mpelEffectLife.mpel_pesEmitterShape;
       mdDeleteObject(pes->mdGetDataType(), pes);
       CBonesEmitterShape *pbes = memNewTypedObject<CBonesEmitterShape>(mdTypeOf<CBonesEmitterShape>());
       // The effect is played here without a model, so the shape has no bones to place on, besides
       // a randomization that is no number.
       pbes->bes_fRandomization = EBI_NAN;
       pes = pbes;
     }},
    {"huge emit count, once", [](CEffect &ef, CMachineParticleEffect &mpe) {
       ef.ef_fxltLifeType = FXLT_ONCE;
       // The largest signed 32-bit value: adding even one to it in that type would overflow.
       mpe.pe_ctMaxEmitCount = 0x7FFFFFFF;
       mpe.mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 1e9f;
     }},
    {"huge placement history", [](CEffect &ef, CMachineParticleEffect &mpe) {
       ef.ef_bMovableEmitter = TRUE;
       mpe.mpe_pbBaking.pb_bForcePrebaking = TRUE;
       // The number of kept placements can't be taken from these two as they stand: one is close
       // to the largest float and the other is no number.
       mpe.mpe_pbBaking.pb_fLoopDuration = 3e38f;
       mpe.mpe_pbBaking.pb_fRecordingFrequency = EBI_NAN;
     }},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Ptr<CEffect> pef = HostileEffect(c.fnSpoil);
    ASSERT_NE(pef.Get(), nullptr);
    // Holds for every case, but matters most for the huge placement history, which must not turn
    // into a huge allocation.
    EXPECT_LE(pef->ef_ctUsesLastPlacements, 4096);
    const INDEX ctDrawn = fxFuzzPlayEffect(*pef);
    // Only an upper bound, since several of these effects may rightly draw nothing.
    EXPECT_LE(ctDrawn, 60);
  }
}

TEST_F(EffectBadInput, DamagedEffectFilesAreRefusedOrPlayedWithoutHarm) {
  Ptr<CEffect> pefSeed = fxFuzzSeedEffect();
  std::vector<std::string> astrSeeds;
  // Written before the changes below, so the first seed keeps the effect as it was made and the
  // second holds the changed one.
  astrSeeds.push_back(mdlFuzzWrittenBytes(mdTypeOf<CEffect>(), pefSeed.Get()));
  // Once, with prebaked sparks that record the moving emitter's path.
  pefSeed->ef_fxltLifeType = FXLT_ONCE;
  // The cast relies on the seed's first particle effect being a machine one.
  static_cast<CMachineParticleEffect *>(pefSeed->ef_cpeParticleEffects[0])->mpe_pbBaking.pb_bForcePrebaking = TRUE;
  astrSeeds.push_back(mdlFuzzWrittenBytes(mdTypeOf<CEffect>(), pefSeed.Get()));
  // What a damaged file leaves for the main thread (objects to delete) is
  // done at once, as the program's frame does it.
  const auto Play = [](const std::string &strBytes, size_t ctBytes) {
    // The length comes separately from the string, so a copy can be played cut short.
    fxFuzzEffect((const uint8_t *)strBytes.data(), ctBytes);
    resRunPendingResourceTasks();
  };
  for (const std::string &strSeed : astrSeeds) {
    // The seed itself plays, warm and cold.
    Ptr<CEffect> pef = filFuzzReadObject<CEffect>((const uint8_t *)strSeed.data(), strSeed.size());
    ASSERT_NE(pef.Get(), nullptr);
    // A moving emitter's path needs at least two placements to have a direction or a length.
    if (pef->ef_fxltLifeType == FXLT_ONCE) EXPECT_GE(pef->ef_ctUsesLastPlacements, 2);
    // Shows that the undamaged seed really draws. Otherwise the damaged copies would start from an
    // effect that does nothing and prove little.
    EXPECT_GT(fxFuzzPlayEffect(*pef), 30);
    // Lets go of the intact effect before the damaged copies are read.
    pef = nullptr;
    fxtForEachDamagedCopy(strSeed, Play);
  }
}

TEST_F(EffectBadInput, AFoundEffectWhosePrebakeWouldStepForMinutesPlaysLive) {
  // Its sparks record every 2e-39 s over a loop of 2.5 s.
  const std::string strFound = testReadFuzzFinding("Engine/Effects", "EffectFuzz", "prebake-on-read-runs-for-minutes");
  // Stops here if the finding can't be read, since empty input would exercise nothing.
  ASSERT_FALSE(strFound.empty());
  // Created before the effect is read, so that it is there to collect the warning.
  CLogLines ll(LL_WARNING);
  fxFuzzEffect((const uint8_t *)strFound.data(), strFound.size());
  resRunPendingResourceTasks();
  // 2.5 s in steps of 2e-39 s would be 1.25e39 recordings, more than a float can even hold. The
  // prebake is refused with exactly one warning.
  EXPECT_EQ(ll.Count(LL_WARNING, "can't be prebaked: recording"), 1);
}

TEST_F(EffectBadInput, ASheetOfNoOrTooManyFramesIsOneWholeFrame) {
  // No frames, a negative count and a count whose square passes 32 bits all have to end in the
  // same single frame.
  for (INDEX ct : {0, -3, 70000}) {
    CParticleEffectTexture pet;
    pet.pet_ctXFrames = pet.pet_ctYFrames = ct;
    pet.BuildFrameTable();
    // Fatal, because the next line reads the first entry. The table belongs to no single sheet, so
    // it is read right after it was built.
    ASSERT_EQ(texGetFrameTable().Count(), 1) << ct;
    EXPECT_EQ(texGetFrameTable()[0], Box2f(0, 0, 1, 1)) << ct;
  }
}

TEST_F(EffectBadInput, SavedInstancesOfTheWrongKindOrCountAreNotUsed) {
  Ptr<CEffect> pef = HostileEffect([](CEffect &ef, CMachineParticleEffect &) {
    // Nothing hostile is set here. The second machine particle effect makes two instances, one to
    // swap and one to remove.
    ef.ef_cpeParticleEffects.Add(new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect);
  });
  ASSERT_NE(pef.Get(), nullptr);
  CEffectInstance ei;
  ei.SetEffect(pef.Get(), 1.0f, 1.0f);
  ei.StartEffect(FALSE, QuatVect::Identity());
  // As a saved game might hold it: a probe's instance where a machine's
  // belongs, and the other one missing.
  CParticleEffectInstance *&ppei0 = ei.ei_cpeiParticleEffectInstances[0];
  // The reference stays bound to the slot in the list, so the old instance is deleted first and
  // the probe's then takes its place.
  mdDeleteObject(ppei0->mdGetDataType(), ppei0);
  ppei0 = new (mdTypeOf<CProbeParticleEffectInstance>()) CProbeParticleEffectInstance;
  // Pop takes the last instance off the list, which leaves one instance for two particle effects,
  // and the test deletes it.
  CParticleEffectInstance *ppei1 = ei.ei_cpeiParticleEffectInstances.Pop();
  mdDeleteObject(ppei1->mdGetDataType(), ppei1);
  const Time tmSaved = tim_tmCurrentTime;
  for (INDEX i = 0; i < 10; i++) {
    // Fixed-point time with 32 fractional bits: it starts at 5 and moves on by a thirtieth per
    // round, so i = 3 gives 5.1.
    timSetCurrentTime(Time{((SQUAD)5 << 32) + i * (((SQUAD)1 << 32) / 30)});
    Box3f box = Box3f::Empty();
    // Neither particle effect has an instance it can use, so every frame reports that nothing was
    // drawn.
    EXPECT_FALSE(ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 5.0f, 5.0f, nullptr));
  }
  timSetCurrentTime(tmSaved);
  // Asked directly with an instance of the wrong kind, the machine particle effect counts no
  // particles.
  EXPECT_EQ(pef->ef_cpeParticleEffects[0]->GetParticleCount(*ei.ei_cpeiParticleEffectInstances[0]), 0);
  // Setting the effect again makes instances of the right kinds.
  ei.Reset();
  // Follows Reset, so the mismatched list is replaced and not carried over.
  ei.SetEffect(pef.Get(), 1.0f, 1.0f);
  ASSERT_EQ(ei.ei_cpeiParticleEffectInstances.Count(), 2);
  // The dynamic cast tells a machine's instance from the probe's that stood in this slot before.
  EXPECT_NE(dynamic_cast<CMachineParticleEffectInstance *>(ei.ei_cpeiParticleEffectInstances[0]), nullptr);
  prtEmptyBatch();
}

}  // namespace
