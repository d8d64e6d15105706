// The effect resource: its defaults, what reading and editing it prepare
// and check, its box and placement history from its particle effects, its
// existence time, fade-out distance and statistics row, and the file types
// of the effect and scheme services.
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// These tests drive CEffect through creation, writing and reading, editing, finalising and its
// queries, and compare the resulting fields with exact numbers. They build their effects largely
// from probe particle effects, whose box, existence time, placement count and fading the test sets
// by hand. The effect gathers those values when it is read, edited or updated, so a test changes a
// probe first and then runs the step that gathers it. The global LOD bias and the console are
// shared with other tests, so the fixture restores the one and starts and stops the other around
// each test.
class Effect : public testing::Test {
protected:
  // Taken while the fixture is constructed, before a test body can change the bias, so TearDown
  // puts back the value from before the test.
  FLOAT eft_fLODBias = ren_fLODBias;
  void SetUp() override {
    tstDeclareProbeParticleEffect();
    svcStartConsole();
  }
  void TearDown() override {
    svcStopConsole();
    ren_fLODBias = eft_fLODBias;
  }
  // The effect written and read back as its file is.
  Ptr<CEffect> WriteAndRead(CEffect &ef) { return fxtWrittenAndRead(&ef); }
};

TEST_F(Effect, ANewEffectLoopsTenSecondsAndFadesFromFiftyToAHundredMetres) {
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  EXPECT_EQ(pef->ef_fxltLifeType, FXLT_LOOPING);
  EXPECT_EQ(pef->ef_fEffectLifeTime, 10.0f);
  EXPECT_EQ(pef->ef_boxInitialBoundingBox, Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  EXPECT_EQ(pef->ef_fHotSpotDistance, 50.0f);
  EXPECT_EQ(pef->ef_fFallOffDistance, 100.0f);
  EXPECT_EQ(pef->ef_ghStretchOverLife.GetValueAt(0.3f), 1.0f);
  EXPECT_EQ(pef->ef_ghStretchOverDistance.GetValueAt(30.0f), 1.0f);
  EXPECT_EQ(pef->ef_cpeParticleEffects.sa_ctAllocationStep, 16);
  EXPECT_FALSE(pef->ef_bCastsShadows);
  EXPECT_FALSE(pef->ef_bMovableEmitter);
  EXPECT_EQ(pef->ef_ctUsesLastPlacements, 0);
  EXPECT_FALSE(pef->ef_bUsesCustomFading);
  // No particle effects: no existence.
  EXPECT_EQ(pef->GetExistanceTime(), 0.0f);
}

TEST_F(Effect, ReadingTurnsInfiniteIntoLoopingAndClampsABadHotSpotAfterWarningOnce) {
  // The braces hold one start delay per probe, so this effect has a single probe that starts at 0.
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_INFINITE, 2.0f, {0.0f});
  // The hot spot of 120 lies beyond the fall-off of 100. Reading keeps the hot spot and raises the
  // fall-off to 120, rather than lowering the hot spot.
  pef->ef_fHotSpotDistance = 120.0f;
  pef->ef_fFallOffDistance = 100.0f;
  CLogLines ll(LL_WARNING);
  Ptr<CEffect> pefRead = WriteAndRead(*pef);
  ASSERT_NE(pefRead.Get(), nullptr);
  EXPECT_EQ(pefRead->ef_fxltLifeType, FXLT_LOOPING);
  EXPECT_EQ(pefRead->ef_fHotSpotDistance, 120.0f);
  EXPECT_EQ(pefRead->ef_fFallOffDistance, 120.0f);
  ASSERT_EQ(pefRead->ef_cpeParticleEffects.Count(), 1);
  EXPECT_EQ(pefRead->ef_cpeParticleEffects[0]->mdGetDataType(), mdTypeOf<CProbeParticleEffect>());
  // The same file again is not reported twice.
  Ptr<CEffect> pefAgain = WriteAndRead(*pef);
  INDEX ct = 0;
  // A search with rfind from position 0 matches only at the start of the line, and the comparison
  // adds 1 for each line that begins with the warning.
  for (const std::string &str : ll.Lines()) ct += str.rfind("Invalid hot spot and fall off size is set in effect \"", 0) == 0;
  EXPECT_EQ(ct, 1);
  // A negative hot spot becomes 0.
  pef->ef_fHotSpotDistance = -5.0f;
  pefRead = WriteAndRead(*pef);
  // With the hot spot raised from -5 to 0, the fall-off of 100 is no longer below it and keeps its
  // value.
  EXPECT_EQ(pefRead->ef_fHotSpotDistance, 0.0f);
  EXPECT_EQ(pefRead->ef_fFallOffDistance, 100.0f);
}

TEST_F(Effect, TheBoxComesFromTheParticleEffectsUnlessTheyGiveNone) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 2.0f, {0.0f, 0.0f});
  // Neither probe has been given a box yet, so the default of a quarter metre to each side
  // remains.
  pef->UpdateFromParticleEffects();
  EXPECT_EQ(pef->ef_boxInitialBoundingBox, Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  tstProbe(*pef, 0)->ppe_boxBaked = Box3f(0, 0, 0, 1, 1, 1);
  tstProbe(*pef, 1)->ppe_boxBaked = Box3f(-2, 0.5f, 0, 0, 3, 0.5f);
  pef->UpdateFromParticleEffects();
  // The union takes the smaller minimum and the larger maximum on each axis: x runs from min(0,
  // -2) to max(1, 0), y from min(0, 0.5) to max(1, 3), z from 0 to max(1, 0.5).
  EXPECT_EQ(pef->ef_boxInitialBoundingBox, Box3f(-2, 0, 0, 1, 3, 1));
  // Placements are kept only for movable emitters, as many as the most
  // demanding particle effect wants.
  tstProbe(*pef, 0)->ppe_ctPlacements = 5;
  tstProbe(*pef, 1)->ppe_ctPlacements = 9;
  pef->UpdateFromParticleEffects();
  // The wishes for 5 and 9 placements are ignored while the emitter is not movable.
  EXPECT_EQ(pef->ef_ctUsesLastPlacements, 0);
  pef->ef_bMovableEmitter = TRUE;
  pef->UpdateFromParticleEffects();
  EXPECT_EQ(pef->ef_ctUsesLastPlacements, 9);
}

TEST_F(Effect, ExistanceIsTheLongestParticleEffectsAndNeverBelowZero) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_ONCE, 3.0f, {0.5f, 2.0f});
  // Each probe lasts for its start delay plus the life time, here 0.5 + 3 = 3.5 and 2 + 3 = 5, and
  // the longer one counts.
  EXPECT_FLOAT_EQ(pef->GetExistanceTime(), 5.0f);
  tstProbe(*pef, 0)->ppe_fExistance = 0.0f;
  tstProbe(*pef, 1)->ppe_fExistance = 0.0f;
  EXPECT_EQ(pef->GetExistanceTime(), 0.0f);
}

TEST_F(Effect, ParticleEffectsThatEndBeforeTheStartExistForNoTime) {
  // The base rule, start delay plus life time, comes out negative.
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_ONCE, 1.0f, {-5.0f, -3.0f});
  // The probes come to -5 + 1 = -4 and -3 + 1 = -2. Even the greater of them is negative, so the
  // effect answers 0 and not -2.
  EXPECT_FLOAT_EQ(tstProbe(*pef, 1)->GetExistanceTime(FXLT_ONCE, 1.0f), -2.0f);
  EXPECT_EQ(pef->GetExistanceTime(), 0.0f);
}

TEST_F(Effect, ALifeTimeThatIsNotANumberCountsAsNone) {
  for (FLOAT fLife : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(),
                      -std::numeric_limits<FLOAT>::infinity()}) {
    Ptr<CEffect> pef = tstNewProbeEffect(FXLT_ONCE, fLife, {0.0f});
    Ptr<CEffect> pefRead = WriteAndRead(*pef);
    ASSERT_NE(pefRead.Get(), nullptr);
    // The value that is not finite is replaced on reading, so with a start delay of 0 the
    // existence time is 0 + 0 as well.
    EXPECT_EQ(pefRead->ef_fEffectLifeTime, 0.0f) << fLife;
    EXPECT_EQ(pefRead->GetExistanceTime(), 0.0f) << fLife;
  }
}

TEST_F(Effect, TheBadHotSpotWarningComesOncePerEffectName) {
  CLogLines ll(LL_WARNING);
  // Each round makes a new effect, so the third round stays silent because of its name and not
  // because of the object: three bad effects, two warnings.
  for (const char *strName : {"Sparks", "Smoke", "Sparks"}) {
    Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
    pef->rs_idName = IDENT(strName);
    pef->ef_fHotSpotDistance = 120.0f;
    // This check may log but leaves the fall-off at 100. The raise to 120 comes from mdPostChange.
    pef->CheckAfterReading();
    // Only the edit's rule changes the values.
    EXPECT_EQ(pef->ef_fFallOffDistance, 100.0f);
    pef->mdPostChange();
    EXPECT_EQ(pef->ef_fFallOffDistance, 120.0f);
  }
  INDEX ct = 0;
  for (const std::string &str : ll.Lines()) ct += str.find("Invalid hot spot and fall off size") != std::string::npos;
  EXPECT_EQ(ct, 2);
}

TEST_F(Effect, AnEditGoesThroughTheUpdateRulesOfItsType) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  pef->ef_fHotSpotDistance = -5.0f;
  pef->ef_fFallOffDistance = -10.0f;
  tstProbe(*pef, 0)->ppe_bCustomFading = TRUE;
  tstProbe(*pef, 0)->ppe_boxBaked = Box3f(0, 0, 0, 2, 2, 2);
  // The operation is applied through the type's metadata instead of calling mdPostChange directly,
  // so this also covers the link between the type and its update rule.
  mdApplyOperation(DTO_POSTCHANGE, pef->mdGetDataType(), pef.Get(), DTOB(DTO_POSTCHANGE), 0);
  EXPECT_EQ(pef->ef_fHotSpotDistance, 0.0f);
  // The fall-off has to end at the corrected hot spot: -10 raised to the old hot spot would have
  // stopped at -5.
  EXPECT_EQ(pef->ef_fFallOffDistance, 0.0f);
  EXPECT_TRUE(pef->ef_bUsesCustomFading);
  EXPECT_EQ(pef->ef_boxInitialBoundingBox, Box3f(0, 0, 0, 2, 2, 2));
}

TEST_F(Effect, FinalisingBakesThePrebakedParticleEffects) {
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = FXLT_ONCE;
  pef->ef_fEffectLifeTime = 1.0f;
  CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 20.0f;
  // Forces the particle effect to be baked ahead. The frame count is checked on both sides of
  // Finalize to show that Finalize does the baking.
  pmpe->mpe_pbBaking.pb_bForcePrebaking = TRUE;
  pef->ef_cpeParticleEffects.Add(pmpe);
  EXPECT_EQ(pmpe->mpe_abpdBakedFrames.Count(), 0);
  pef->Finalize(0);
  EXPECT_GT(pmpe->mpe_abpdBakedFrames.Count(), 0);
}

TEST_F(Effect, TheStatisticsRowGoesToTheTextureReport) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f, 0.0f});
  CString astr[3];
  // Fills three strings: the row at 0, the column header at 1 and the name of the report at 2.
  pef->GetStatistics(astr);
  EXPECT_EQ(astr[2], "TextureRelated.csv");
  EXPECT_EQ(astr[1], "Size [KB], Width, Height,   Alpha,   Compr, MipMaps, Frames,  CubeMap,  Constant,  Resident");
  // The measured size, then nine empty columns of the header's widths.
  const std::string strRow = astr[0].ConstData();
  ASSERT_EQ(strRow.size(), std::string(astr[1].ConstData()).size());
  // The first column is as wide as its heading "Size [KB]", nine characters. The size itself is
  // only checked to be positive, while the rest of the row is compared exactly.
  const FLOAT fKB = std::stof(strRow.substr(0, 9));
  EXPECT_GT(fKB, 0.0f);
  EXPECT_EQ(strRow.substr(9), ",      ,       ,        ,        ,        ,       ,         ,          ,          ");
}

TEST_F(Effect, TheFadeOutDistanceFollowsScaleAndBiasAndCustomFading) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 2.0f, {0.0f, 0.0f});
  ren_fLODBias = 1.0f;
  // The fall-off of 100 times the scale of 2 times the bias of 1 gives 200, and half the bias
  // gives 100.
  EXPECT_FLOAT_EQ(pef->GetFadeOutDistance(2.0f), 200.0f);
  ren_fLODBias = 0.5f;
  EXPECT_FLOAT_EQ(pef->GetFadeOutDistance(2.0f), 100.0f);
  // Custom fading: at least every custom fading particle effect's distance.
  tstProbe(*pef, 1)->ppe_bCustomFading = TRUE;
  tstProbe(*pef, 1)->ppe_fVisibleDistance = 300.0f;
  tstProbe(*pef, 0)->ppe_fVisibleDistance = 9000.0f;
  // The probe already fades in its own way, but the effect works from its own flag, which is not
  // set until mdPostRead gathers it.
  EXPECT_FLOAT_EQ(pef->GetFadeOutDistance(2.0f), 100.0f);
  pef->mdPostRead();
  EXPECT_TRUE(pef->ef_bUsesCustomFading);
  // Probe 1 gives 300 times the scale of 2, which beats the plain 100. Probe 0 has no custom
  // fading, so its 9000 plays no part.
  EXPECT_FLOAT_EQ(pef->GetFadeOutDistance(2.0f), 600.0f);
}

TEST_F(Effect, TheServicesRegisterTheEffectAndSchemeFileTypes) {
  // The list of browse entries has to exist before the two services add to it, and is stopped only
  // after both have taken their entries out.
  svcStartResourceBrowseInfo();
  for (INDEX iService = 0; iService < 2; iService++) {
    const char *strPattern = iService == 0 ? "*.pfx" : "*.scp";
    const char *strClass = iService == 0 ? "CEffect" : "CParticleScheme";
    auto Registered = [&]() {
      const CStaticStackArray<SResourceBrowseInfo> *pabi = resGetBrowseInfo();
      INDEX ct = 0;
      // A missing list counts as no entries, so the check also holds when there is nothing to look
      // at.
      for (INDEX i = 0; pabi != nullptr && i < pabi->Count(); i++) {
        ct += (*pabi)[i].rbi_strFilter == strPattern && (*pabi)[i].rbi_strClass == strClass;
      }
      return ct;
    };
    if (iService == 0) svcStartEffect(); else svcStartParticleScheme();
    EXPECT_EQ(Registered(), 1) << strPattern;
    if (iService == 0) svcStopEffect(); else svcStopParticleScheme();
    EXPECT_EQ(Registered(), 0) << strPattern;
  }
  svcStopResourceBrowseInfo();
}

}  // namespace
