// The reverb and its presets: the twenty environments in the sound
// system's order, their levels in millibels, decays that follow the decay
// time, and parameters that wait for the engine's commit.

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioReverb.h"
#include "Platform/Audio/AudioReverbPresets.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The reverb's answer to one impulse, seconds long.
std::vector<FLOAT> ArtImpulseResponse(const SAudioReverbParams &rp, FLOAT fSeconds) {
  CAudioReverb rv(nullptr, 44100);
  rv.SetParameters(rp, FALSE);
  std::vector<FLOAT> af((size_t)(fSeconds * 44100.0f), 0.0f);
  af[0] = 1.0f;
  for (size_t i = 0; i < af.size(); i += 512) rv.Process(af.data() + i, (INDEX)std::min<size_t>(512, af.size() - i));
  return af;
}

// The energy of the response in a window of 50 ms from the time on, in dB.
DOUBLE ArtLevel(const std::vector<FLOAT> &af, DOUBLE dFrom) {
  const size_t iFirst = (size_t)(dFrom * 44100.0), ct = 2205;
  DOUBLE dSum = 1e-30;
  for (size_t i = iFirst; i < iFirst + ct && i < af.size(); i++) dSum += (DOUBLE)af[i] * af[i];
  return 10.0 * log10(dSum / (DOUBLE)ct);
}

// The time to fall 60 dB, from the slope of the level between two times.
DOUBLE ArtDecayTime(const std::vector<FLOAT> &af, DOUBLE dFrom, DOUBLE dTo) {
  const DOUBLE dSlope = (ArtLevel(af, dTo) - ArtLevel(af, dFrom)) / (dTo - dFrom);
  return -60.0 / dSlope;
}

}  // namespace

TEST(AudioReverb, TheTwentyPresetsComeInTheSoundSystemsOrder) {
  const char *const astrNames[AUD_I3DL2_PRESET_COUNT] = {
    "Padded cell", "Generic", "Living room", "Stone room", "Auditorium", "Hallway", "Arena",
    "Stone corridor", "Quarry", "Mountains", "Plain", "Cave", "Sewer pipe", "Hangar", "Forest",
    "Concert hall", "Underwater", "Bathroom", "City", "Parking lot"};
  for (INDEX i = 0; i < AUD_I3DL2_PRESET_COUNT; i++) {
    ASSERT_NE(pltGetI3DL2Preset(i), nullptr);
    EXPECT_STREQ(pltGetI3DL2Preset(i)->ip_strName, astrNames[i]);
  }
  EXPECT_EQ(pltGetI3DL2Preset(-1), nullptr);
  EXPECT_EQ(pltGetI3DL2Preset(20), nullptr);
  // Levels in millibels become gains; -10000 is silence.
  const SAudioReverbParams rpGeneric = pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(1));
  EXPECT_NEAR(rpGeneric.rp_fReflectionsGain, powf(10.0f, -3602.0f / 2000.0f), 1e-6f);
  EXPECT_NEAR(rpGeneric.rp_fLateGain, powf(10.0f, -800.0f / 2000.0f), 1e-6f);
  EXPECT_NEAR(rpGeneric.rp_fRoomHFGain, powf(10.0f, -100.0f / 2000.0f), 1e-6f);
  EXPECT_EQ(rpGeneric.rp_fDecayTime, 1.49f);
  EXPECT_EQ(pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(8)).rp_fReflectionsGain, 0.0f);
  EXPECT_EQ(pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(12)).rp_fDensity, 0.6f);
}

TEST(AudioReverb, TheLateReverbDecaysAtItsDecayTime) {
  SAudioReverbParams rp;
  rp.rp_fReflectionsGain = 0.5f;
  rp.rp_fLateGain = 0.5f;
  rp.rp_fDecayHFRatio = 1.0f;
  for (const FLOAT fDecay : {0.5f, 1.5f, 4.0f}) {
    rp.rp_fDecayTime = fDecay;
    const std::vector<FLOAT> af = ArtImpulseResponse(rp, 0.3f + fDecay);
    EXPECT_NEAR(ArtDecayTime(af, 0.15, 0.15 + 0.5 * fDecay), fDecay, 0.25 * fDecay) << fDecay;
  }
  // A padded cell is gone in a fraction of a second; a hangar rings on.
  const std::vector<FLOAT> afCell = ArtImpulseResponse(pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(0)), 1.0f);
  const std::vector<FLOAT> afHangar = ArtImpulseResponse(pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(13)), 1.0f);
  EXPECT_LT(ArtLevel(afCell, 0.5), -120.0);
  EXPECT_GT(ArtLevel(afHangar, 0.5), -60.0);
}

TEST(AudioReverb, EveryPresetGivesFiniteFramesAndParametersOutOfRangeComeIntoIt) {
  for (INDEX i = 0; i < AUD_I3DL2_PRESET_COUNT; i++) {
    const std::vector<FLOAT> af = ArtImpulseResponse(pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(i)), 0.5f);
    for (FLOAT f : af) ASSERT_TRUE(std::isfinite(f) && std::fabs(f) < 8.0f) << i;
  }
  CAudioReverb rv(nullptr, 22050);
  SAudioReverbParams rp;
  rp.rp_fDecayTime = 500.0f;
  rp.rp_fReflectionsDelay = -1.0f;
  rp.rp_fLateGain = NAN;
  rp.rp_fDensity = 3.0f;
  rv.SetParameters(rp, TRUE);
  EXPECT_EQ(rv.GetAppliedParameters().rp_fDecayTime, 20.0f);
  EXPECT_EQ(rv.GetAppliedParameters().rp_fReflectionsDelay, 0.0f);
  EXPECT_EQ(rv.GetAppliedParameters().rp_fLateGain, SAudioReverbParams().rp_fLateGain);
  EXPECT_EQ(rv.GetAppliedParameters().rp_fDensity, 1.0f);
}

TEST(AudioReverb, AnEnginesReverbTakesDeferredParametersAtTheCommit) {
  CAudioEngine *pae = CAudioEngine::CreateOffline(2, 44100);
  EXPECT_EQ(pae->CreateReverb(), nullptr);  // not without a mastering voice
  pae->CreateMasteringVoice(0, 0);
  CAudioReverb *prv = pae->CreateReverb();
  ASSERT_NE(prv, nullptr);
  EXPECT_EQ(prv->GetRate(), 44100u);
  const SAudioReverbParams rpCave = pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(11));
  prv->SetParameters(rpCave, TRUE);
  EXPECT_EQ(prv->GetParameters(), rpCave);
  EXPECT_FALSE(prv->GetAppliedParameters() == rpCave);
  pae->CommitChanges();
  EXPECT_EQ(prv->GetAppliedParameters(), rpCave);
  // A submix runs it on what reaches it, and loses it when it is released.
  CAudioSubmixVoice *psmv = pae->CreateSubmixVoice(1, 44100, 0, nullptr, prv);
  ASSERT_NE(psmv, nullptr);
  EXPECT_EQ(psmv->GetEffect(), prv);
  pae->ReleaseReverb(prv);
  EXPECT_EQ(psmv->GetEffect(), nullptr);
  delete pae;
  // Too low a rate for its lines.
  CAudioEngine *paeLow = CAudioEngine::CreateOffline(1, 4000);
  paeLow->CreateMasteringVoice(0, 0);
  EXPECT_EQ(paeLow->CreateReverb(), nullptr);
  delete paeLow;
}
