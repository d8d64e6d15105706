// Sound schemes: weighted choice of variations, base chains (also ones that
// loop), the limits of a variation's values, playing on a source, the terms
// of a model configuration's scheme, the per-platform optimisation and the
// scheme read back from its file.

#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Builds sound schemes in memory, asks them for the sound of a term and, in the tests that call
// Source, plays it on a recording back end. Random state and current time are global, so SetUp
// saves both and TearDown puts them back. AddTerm fills a scheme with weighted variations, and
// IndexOf turns a drawn variation back into its place in the term. Tests that play nothing leave
// ss_prss and ss_pss null.
class SoundScheme : public testing::Test {
protected:
  SRandomState ss_rsSaved{};
  Time ss_tmSaved{0};
  std::unique_ptr<CRecordingSoundSystem> ss_prss;
  CSoundSource *ss_pss = nullptr;

  void SetUp() override {
    rttDeclareCore("Engine");
    ss_rsSaved = mth_rsRandom;
    ss_tmSaved = tim_tmCurrentTime;
    // With a fixed seed the draws are the same on each run, so a test of proportions cannot fail
    // now and then by chance.
    mthSetRandomSeed(0x12345678u, 0x9ABCDEF0u);
  }
  void TearDown() override {
    // The source goes while the sound system it was set up on still exists; only then is the
    // system released.
    if (ss_pss != nullptr) ss_pss->DeleteSubtree();
    ss_prss.reset();
    timSetCurrentTime(ss_tmSaved);
    mthSetRandomSeed(ss_rsSaved.rs_ulA, ss_rsSaved.rs_ulB);
  }
  // A source on the recording back end.
  CSoundSource *Source(void) {
    // The clock is set to the same ten seconds the recording system is built with, so both start
    // from one time.
    timSetCurrentTime(Time{10 * TIM_ONESECOND});
    ss_prss = std::make_unique<CRecordingSoundSystem>(Time{10 * TIM_ONESECOND});
    ss_pss = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(ss_pss, nullptr, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
    return ss_pss;
  }
  // A term with variations of these weights, each with a sound of its own
  // when bSounds is set.
  static CSoundInScheme &AddTerm(CSoundScheme *pss, const char *strTerm, std::initializer_list<INDEX> aiWeights,
                                 BOOL bSounds = FALSE) {
    // Tests keep this reference while they add more terms, so they rely on a term staying in place
    // when ss_apsisSounds grows.
    CSoundInScheme &sis = pss->ss_apsisSounds.Push();
    sis.sis_idName = IDENT(strTerm);
    for (INDEX iWeight : aiWeights) {
      CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
      ws.ws_iWeight = iWeight;
      // Only playing needs a sound. The choice goes by weight, so the tests of drawing leave
      // ws_pbsSound empty.
      if (bSounds) ws.ws_pbsSound = sndtestStaticSound(1.0f).Get();
    }
    return sis;
  }
  static INDEX IndexOf(CSoundInScheme &sis, const CWeightedSound *pws) {
    // Gives -1 for no variation. Any other pointer must come from this very term, or the
    // subtraction has no meaning.
    return pws == nullptr ? -1 : (INDEX)(pws - &sis.sis_awsWeightedSounds[0]);
  }
};

}  // namespace

TEST_F(SoundScheme, VariationsAreDrawnInProportionToTheirWeights) {
  Ptr<CSoundScheme> pss = sndNewSoundScheme();
  // The weights add up to 4, so the shares expected are 1/4, 0 and 3/4.
  CSoundInScheme &sis = AddTerm(pss, "Fire", {1, 0, 3});
  INDEX actChosen[3] = {0, 0, 0};
  const INDEX ctDraws = 10000;
  for (INDEX i = 0; i < ctDraws; i++) {
    const INDEX iChosen = IndexOf(sis, CSoundScheme::GetSound(pss, IDENT("Fire")));
    // This has to be an ASSERT: an index of -1 would write outside actChosen on the next line.
    ASSERT_GE(iChosen, 0);
    actChosen[iChosen]++;
  }
  // The standard deviation of this share over 10000 draws is about 0.0043, so 0.02 leaves more
  // than four of them on either side.
  EXPECT_NEAR(actChosen[0] / (DOUBLE)ctDraws, 0.25, 0.02);
  EXPECT_EQ(actChosen[1], 0);
  EXPECT_NEAR(actChosen[2] / (DOUBLE)ctDraws, 0.75, 0.02);
}

TEST_F(SoundScheme, WeightsOfZeroOrLessAreNeverDrawnUnlessAlone) {
  Ptr<CSoundScheme> pss = sndNewSoundScheme();
  // A term with one variation gives it whatever its weight. With two or more, those of zero or
  // less drop out, and if none is left the answer is null.
  CSoundInScheme &sisSingle = AddTerm(pss, "Single", {0});
  CSoundInScheme &sisZeros = AddTerm(pss, "Zeros", {0, 0});
  AddTerm(pss, "Negative", {-5, -1, 0});
  // The sum is 6442450941, which does not fit in 32 bits. A wrapped sum could turn negative and
  // make the term look empty.
  CSoundInScheme &sisHuge = AddTerm(pss, "Huge", {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF});
  AddTerm(pss, "Empty", {});
  for (INDEX i = 0; i < 100; i++) {
    EXPECT_EQ(CSoundScheme::GetSound(pss, IDENT("Single")), &sisSingle.sis_awsWeightedSounds[0]);
    EXPECT_EQ(CSoundScheme::GetSound(pss, IDENT("Zeros")), nullptr);
    EXPECT_EQ(CSoundScheme::GetSound(pss, IDENT("Negative")), nullptr);
    EXPECT_EQ(CSoundScheme::GetSound(pss, IDENT("Empty")), nullptr);
    // Weights near the integer limit add up without wrapping round.
    EXPECT_GE(IndexOf(sisHuge, CSoundScheme::GetSound(pss, IDENT("Huge"))), 0);
  }
  (void)sisZeros;
}

TEST_F(SoundScheme, ATermIsFoundUpTheChainOfBaseSchemes) {
  // Three schemes in a row, the middle one without terms: "Creak" is found only if the search goes
  // on past an empty scheme.
  Ptr<CSoundScheme> pss = sndNewSoundScheme();
  pss->ss_pssBase = sndNewSoundScheme();
  pss->ss_pssBase->ss_pssBase = sndNewSoundScheme();
  CSoundInScheme &sisDeep = AddTerm(pss->ss_pssBase->ss_pssBase, "Creak", {1});
  CSoundInScheme &sisNear = AddTerm(pss, "Slam", {1});
  AddTerm(pss->ss_pssBase->ss_pssBase, "Slam", {1});
  EXPECT_EQ(CSoundScheme::GetSound(pss, IDENT("Creak")), &sisDeep.sis_awsWeightedSounds[0]);
  // The nearest scheme with the term wins.
  EXPECT_EQ(CSoundScheme::GetSound(pss, IDENT("Slam")), &sisNear.sis_awsWeightedSounds[0]);
  EXPECT_EQ(CSoundScheme::GetSound(pss, IDENT("Missing")), nullptr);
  // The empty term has no sound, even where a scheme lists it.
  AddTerm(pss, "", {1});
  // The term was just added to the nearest scheme, so the null comes from the empty name itself
  // and not from a failed search.
  EXPECT_EQ(CSoundScheme::GetSound(pss, IDENT()), nullptr);
  EXPECT_EQ(CSoundScheme::GetSound(nullptr, IDENT("Creak")), nullptr);
}

TEST_F(SoundScheme, AChainThatComesBackToASchemeEndsWithOneWarning) {
  // A loop of one is a scheme that is its own base; the longer ones come back to the start after
  // two and five steps.
  for (INDEX ctLoop : {1, 2, 5}) {
    std::vector<CSoundScheme *> apss;
    for (INDEX i = 0; i < ctLoop; i++) apss.push_back(sndNewSoundScheme());
    // Only the first scheme is held directly. Once the bases are set, each other scheme lives by
    // the ss_pssBase of the one before it.
    Ptr<CSoundScheme> pssHeld = apss[0];
    // The remainder closes the ring: with two schemes, 0 points to 1 and 1 back to 0.
    for (INDEX i = 0; i < ctLoop; i++) apss[i]->ss_pssBase = apss[(i + 1) % ctLoop];
    // The term sits in the last scheme before the ring closes, so finding it never comes back to a
    // visited scheme and gives no warning.
    AddTerm(apss[ctLoop - 1], "Last", {1});
    CLogLines ll(LL_WARNING);
    EXPECT_NE(CSoundScheme::GetSound(apss[0], IDENT("Last")), nullptr);
    EXPECT_EQ(CSoundScheme::GetSound(apss[0], IDENT("Missing")), nullptr);
    const std::vector<std::string> astr = ll.Lines();
    // The log covers both searches, so the single line must come from the one for "Missing".
    ASSERT_EQ(astr.size(), 1u) << ctLoop;
    EXPECT_NE(astr[0].find("CSoundScheme::GetSound(): Sound scheme"), std::string::npos) << astr[0];
    EXPECT_NE(astr[0].find("'Missing'"), std::string::npos) << astr[0];
    // Cut the loop so that the schemes go.
    apss[ctLoop - 1]->ss_pssBase = nullptr;
  }
}

TEST_F(SoundScheme, AChangedVariationKeepsItsValuesInBounds) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  struct SCase {
    FLOAT fVolume, fPitch, fPitchRandom;
    FLOAT fVolumeOut, fPitchOut, fPitchRandomOut;
  } acase[] = {
    {0.5f, 20.0f, 12.0f, 0.5f, 10.0f, 9.0f},
    {-1.0f, 0.0f, -2.0f, 0.0f, 0.1f, 0.0f},
    {1.5f, 0.05f, 3.0f, 1.0f, 0.1f, 3.0f},
    {fNaN, fNaN, fNaN, 0.0f, 0.1f, 0.0f},
  };
  for (const SCase &c : acase) {
    CWeightedSound ws;
    ws.ws_fVolume = c.fVolume;
    ws.ws_fPitch = c.fPitch;
    ws.ws_fPitchRandom = c.fPitchRandom;
    // Writing the fields applies no bounds; this call does, so code that sets them directly has to
    // make it.
    ws.mdPostChange();
    EXPECT_EQ(ws.ws_fVolume, c.fVolumeOut);
    EXPECT_EQ(ws.ws_fPitch, c.fPitchOut);
    EXPECT_EQ(ws.ws_fPitchRandom, c.fPitchRandomOut);
  }
}

TEST_F(SoundScheme, AVariationPlaysWithItsFlagsAtAVolumeOfAtMostOne) {
  CSoundSource *pss = Source();
  CWeightedSound ws;
  EXPECT_EQ(ws.ws_ulSoundFlags, (ULONG)SCF_3D);
  // Nothing to play, or nowhere to play it.
  EXPECT_FALSE(ws.Play(pss));
  // The first call failed for want of a sound. With the sound set, the next fails only for want of
  // a source.
  ws.ws_pbsSound = sndtestStaticSound(2.0f).Get();
  EXPECT_FALSE(ws.Play(nullptr));
  EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
  // mdPostChange is not called, so the variation keeps 1.5 and Play itself has to bring the
  // channel down to 1.
  ws.ws_fVolume = 1.5f;
  ws.ws_fPitch = 2.0f;
  ws.ws_ulSoundFlags = SCF_3D | SCF_LOOPING;
  EXPECT_TRUE(ws.Play(pss));
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pss->ss_pscChannel->sc_fVolume, 1.0f);
  // The pitch arrives exactly as set, so the default ws_fPitchRandom must not shift it.
  EXPECT_EQ(pss->ss_pscChannel->sc_fPitch, 2.0f);
  EXPECT_EQ(pss->ss_pscChannel->sc_ulFlags & SCF_LOOPING, (ULONG)SCF_LOOPING);
  EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get(), ws.ws_pbsSound.Get());
  pss->ss_pscChannel->Stop();
}

TEST_F(SoundScheme, AModelPlaysTheTermsOfTheSchemeItsCustomDataNames) {
  CSoundSource *pss = Source();
  Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  // Without custom data, or data that names no scheme, nothing plays.
  EXPECT_EQ(sndGetSchemeSound(pmc, IDENT("Open")), nullptr);
  EXPECT_FALSE(sndPlaySchemeSound(pmc, IDENT("Open"), pss));
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd;
  // The custom data is now in place but names no scheme yet, which is a different way to end up
  // with nothing than having no custom data.
  EXPECT_FALSE(sndPlaySchemeSound(pmc, IDENT("Open"), pss));
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sisOpen = AddTerm(pcmd->jcmd_pssSoundScheme, "Open", {1}, TRUE);
  // These variations do have sounds, so "Zeros" fails by its weights alone. "Silent" is the
  // reverse: its variation is drawn but has nothing to play.
  AddTerm(pcmd->jcmd_pssSoundScheme, "Zeros", {0, 0}, TRUE);
  AddTerm(pcmd->jcmd_pssSoundScheme, "Silent", {1});
  EXPECT_EQ(sndGetSchemeSound(pmc, IDENT("Open")), &sisOpen.sis_awsWeightedSounds[0]);
  EXPECT_FALSE(sndPlaySchemeSound(pmc, IDENT("Zeros"), pss));
  // A variation without a sound plays nothing.
  EXPECT_FALSE(sndPlaySchemeSound(pmc, IDENT("Silent"), pss));
  // Checked before the call that succeeds, to show that none of the failed ones started the
  // channel.
  EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
  EXPECT_TRUE(sndPlaySchemeSound(pmc, IDENT("Open"), pss));
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  pss->ss_pscChannel->Stop();
  EXPECT_EQ(sndGetSchemeSound(nullptr, IDENT("Open")), nullptr);
}

TEST_F(SoundScheme, OptimisingForAPlatformKeepsItsVariationsOrTheHeaviestOne) {
  // Finalize first drops variations for other platforms, then may cut the term to its heaviest
  // one. In the second case weight 1 goes and the last, 3, fills its place, giving 3, 2. A mask of
  // all ones does not cut the term to one, as that case shows, while PLA_PC alone does.
  struct SCase {
    const char *strCase;
    std::vector<INDEX> aiWeights;
    std::vector<ULONG> aulPlatforms;
    ULONG ulAutooptimized;
    std::vector<INDEX> aiWeightsLeft;  // in their order after the optimisation
  } acase[] = {
    {"all for other platforms", {1, 2}, {PLA_XBOX, PLA_CELL}, 0xFFFFFFFFUL, {}},
    {"one removed, the last takes its place", {1, 2, 3}, {PLA_XBOX, PLA_PC, PLA_PC}, 0xFFFFFFFFUL, {3, 2}},
    {"the heaviest, the first of equal ones, moves to the front", {1, 4, 2, 4},
     {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
     PLA_PC, {4}},
    {"not optimised for the platform", {1, 4}, {0xFFFFFFFFu, 0xFFFFFFFFu}, PLA_CELL, {1, 4}},
    {"a single variation", {7}, {PLA_PC}, PLA_PC, {7}},
  };
  for (const SCase &c : acase) {
    Ptr<CSoundScheme> pss = sndNewSoundScheme();
    CSoundInScheme &sis = pss->ss_apsisSounds.Push();
    sis.sis_ulAutooptimizedPlatforms = c.ulAutooptimized;
    for (size_t i = 0; i < c.aiWeights.size(); i++) {
      CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
      ws.ws_iWeight = c.aiWeights[i];
      ws.ws_ulPlatforms = (ULONG)c.aulPlatforms[i];
      // The second variation of equal weight is told apart by its pitch.
      ws.ws_fPitch = 1.0f + i;
    }
    pss->Finalize(PLA_PC);
    std::vector<INDEX> aiLeft;
    for (INDEX i = 0; i < sis.sis_awsWeightedSounds.Count(); i++) {
      aiLeft.push_back(sis.sis_awsWeightedSounds[i].ws_iWeight);
    }
    EXPECT_EQ(aiLeft, c.aiWeightsLeft) << c.strCase;
    // Only the case with two equal heaviest weights meets both conditions. A pitch of 2 shows that
    // the earlier one was kept.
    if (c.ulAutooptimized == PLA_PC && c.aiWeights.size() == 4) {
      EXPECT_EQ(sis.sis_awsWeightedSounds[0].ws_fPitch, 2.0f);
    }
  }
}

TEST_F(SoundScheme, ASchemeReadsBackFromItsFile) {
  Ptr<CSoundScheme> pss = sndNewSoundScheme();
  CSoundInScheme &sis = AddTerm(pss, "Fire", {2, 5});
  sis.sis_ulAutooptimizedPlatforms = PLA_XENON;
  // The default SCF_3D is left out on purpose of the check: reading must replace the default
  // flags, not add to them.
  sis.sis_awsWeightedSounds[1].ws_ulSoundFlags = SCF_LOOPING;
  sis.sis_awsWeightedSounds[1].ws_fVolume = 0.25f;
  sis.sis_awsWeightedSounds[1].ws_fPitch = 1.5f;
  sis.sis_awsWeightedSounds[1].ws_fPitchRandom = 0.5f;
  sis.sis_awsWeightedSounds[1].ws_ulPlatforms = PLA_PC | PLA_CELL;
  // Writes the scheme and reads it into a new object, so what is compared below has passed through
  // the file format.
  Ptr<CSoundScheme> pssRead = mftReadObject<CSoundScheme>(mftWrite(mdTypeOf<CSoundScheme>(), pss.Get()));
  ASSERT_NE(pssRead.Get(), nullptr);
  ASSERT_EQ(pssRead->ss_apsisSounds.Count(), 1);
  const CSoundInScheme &sisRead = pssRead->ss_apsisSounds[0];
  EXPECT_EQ(sisRead.sis_idName, IDENT("Fire"));
  EXPECT_EQ(sisRead.sis_ulAutooptimizedPlatforms, (ULONG)PLA_XENON);
  // The count is asserted because the checks below index the second variation, the one given
  // values of its own.
  ASSERT_EQ(sisRead.sis_awsWeightedSounds.Count(), 2);
  const CWeightedSound &ws = sisRead.sis_awsWeightedSounds[1];
  EXPECT_EQ(ws.ws_iWeight, 5);
  EXPECT_EQ(ws.ws_ulSoundFlags, (ULONG)SCF_LOOPING);
  EXPECT_EQ(ws.ws_fVolume, 0.25f);
  EXPECT_EQ(ws.ws_fPitch, 1.5f);
  EXPECT_EQ(ws.ws_fPitchRandom, 0.5f);
  EXPECT_EQ(ws.ws_ulPlatforms, (ULONG)(PLA_PC | PLA_CELL));
}
