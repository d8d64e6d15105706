#include "Platform/PlatformSDL.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreVoice.h"
#include "Platform/Store/Voice/StoreVoiceCapture.h"
#include "Platform/Store/Voice/StoreVoiceCodec.h"
#include "Platform/Tests/Store/StoreVoiceFixture.h"
#include "Platform/Fuzz/StoreVoiceFuzzing.h"
#include "Engine/Base/Tests/TempFolder.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

// Samples handed to the capture hook a little at a time, as a microphone
// delivers them between two frames of the game.
struct SVoiceTestFeed {
  std::vector<SWORD> asw;
  size_t iNext = 0;
  INDEX ctStep = 267;
  BOOL IsDone(void) const { return iNext >= asw.size(); }
};

void VoiceTestInstallFeed(const std::shared_ptr<SVoiceTestFeed> &pfeed) {
  stoSetVoiceCaptureHook([pfeed](SWORD *psw, INDEX ctMax) {
    const INDEX ct = (INDEX)std::min<size_t>({(size_t)ctMax, (size_t)pfeed->ctStep, pfeed->asw.size() - pfeed->iNext});
    std::copy_n(pfeed->asw.begin() + (std::ptrdiff_t)pfeed->iNext, ct, psw);
    pfeed->iNext += (size_t)ct;
    return ct;
  });
}

// What one voice step after another sends and what the far side decodes.
struct SVoiceTestRun {
  std::vector<std::vector<UBYTE>> aaubBlocks;
  std::vector<SWORD> aswSent;     // GetVoice's samples at the output rate
  std::vector<SWORD> aswDecoded;  // DecompressVoice's
  ULONG ulBytes = 0;
  INDEX ctErrors = 0;
};

void VoiceTestDecode(CStoreVoice &voice, const std::vector<UBYTE> &aub, std::vector<SWORD> &aswOut, INDEX &ctErrors) {
  std::vector<SWORD> asw(0xB000 / 2);
  ULONG ulWritten = 0;
  if (voice.DecompressVoice(aub.data(), (ULONG)aub.size(), asw.data(), 0xB000, ulWritten) != STO_VOICE_OK) {
    ctErrors++;
    return;
  }
  aswOut.insert(aswOut.end(), asw.begin(), asw.begin() + ulWritten / 2);
}

SVoiceTestRun VoiceTestSpeak(CStoreVoice &voice, CStoreVoice &voiceFar, const std::vector<SWORD> &aswSpeech,
                             ULONG ulBuffer = 253) {
  auto pfeed = std::make_shared<SVoiceTestFeed>();
  pfeed->asw = aswSpeech;
  VoiceTestInstallFeed(pfeed);
  voice.StartVoiceRecording();
  SVoiceTestRun vtr;
  std::vector<UBYTE> aub(ulBuffer);
  std::vector<SWORD> aswSamples(0xB000 / 2);
  for (INDEX iStep = 0; iStep < 100000; iStep++) {
    // Released when the speech is over: the last frames are still read.
    if (pfeed->IsDone() && voice.IsRecording()) voice.StopVoiceRecording();
    ULONG ulAvailable = 0;
    if (voice.GetAvailableVoice(ulAvailable) != STO_VOICE_OK) {
      if (!voice.IsRecording()) break;
      continue;
    }
    ULONG ulWritten = 0, ulSamples = 0;
    if (voice.GetVoice(TRUE, aub.data(), ulBuffer, ulWritten, TRUE, aswSamples.data(), 0xB000, ulSamples) !=
        STO_VOICE_OK) {
      vtr.ctErrors++;
      continue;
    }
    vtr.ulBytes += ulWritten;
    vtr.aaubBlocks.emplace_back(aub.begin(), aub.begin() + ulWritten);
    vtr.aswSent.insert(vtr.aswSent.end(), aswSamples.begin(), aswSamples.begin() + ulSamples / 2);
    VoiceTestDecode(voiceFar, vtr.aaubBlocks.back(), vtr.aswDecoded, vtr.ctErrors);
  }
  stoSetVoiceCaptureHook({});
  return vtr;
}

// How alike two signals are: the normalised correlation of each 1024-sample
// window of a with b shifted by at most ctLag either way (at its best),
// averaged by the windows' energy. Windows, because SDL's resampler runs a
// shade off the exact rate, so a fixed shift holds only for a while.
double VoiceTestCorrelation(const std::vector<SWORD> &aswA, const std::vector<SWORD> &aswB, INDEX ctLag) {
  constexpr size_t ctWindow = 1024;
  double dSum = 0, dWeight = 0;
  for (size_t iStart = (size_t)ctLag; iStart + ctWindow + (size_t)ctLag <= std::min(aswA.size(), aswB.size());
       iStart += ctWindow) {
    double dBest = -1.0, dEnergy = 0;
    for (INDEX iLag = -ctLag; iLag <= ctLag; iLag++) {
      double dAB = 0, dAA = 0, dBB = 0;
      for (size_t i = iStart; i < iStart + ctWindow; i++) {
        const double a = aswA[i], b = aswB[(size_t)((std::ptrdiff_t)i + iLag)];
        dAB += a * b;
        dAA += a * a;
        dBB += b * b;
      }
      dEnergy = dAA;
      if (dAA > 0 && dBB > 0) dBest = std::max(dBest, dAB / std::sqrt(dAA * dBB));
    }
    if (dEnergy < 1e6 * ctWindow) continue;  // a pause
    dSum += dBest * dEnergy;
    dWeight += dEnergy;
  }
  return dWeight > 0 ? dSum / dWeight : -1.0;
}

// The samples at 11025 Hz by plain linear interpolation: a reference that
// shares nothing with the resampler under test.
std::vector<SWORD> VoiceTestPlainResample(const std::vector<SWORD> &asw) {
  std::vector<SWORD> aswOut;
  const double dStep = (double)STO_VOICE_CAPTURE_RATE / STO_VOICE_OUTPUT_RATE;
  for (double d = 0; d + 1 < (double)asw.size(); d += dStep) {
    const size_t i = (size_t)d;
    aswOut.push_back((SWORD)std::lround(asw[i] + (asw[i + 1] - asw[i]) * (d - (double)i)));
  }
  return aswOut;
}

double VoiceTestEnergy(const std::vector<SWORD> &asw) {
  double d = 0;
  for (SWORD sw : asw) d += (double)sw * sw;
  return d;
}

class StoreVoiceTest : public ::testing::Test {
protected:
  void TearDown() override {
    stoSetVoiceCaptureHook({});
    ss.Voice().StopVoiceRecording();
    ssFar.Voice().StopVoiceRecording();
  }
  CStoreService ss;
  CStoreService ssFar;
};

}  // namespace

TEST_F(StoreVoiceTest, SpeechRoundTripKeepsItsShapeLengthAndFewBytes) {
  const std::vector<SWORD> aswSpeech = stvSpeechFixture(3.0);
  const SVoiceTestRun vtr = VoiceTestSpeak(ss.Voice(), ssFar.Voice(), aswSpeech);
  EXPECT_EQ(vtr.ctErrors, 0);
  for (const std::vector<UBYTE> &aub : vtr.aaubBlocks) EXPECT_LE(aub.size(), 253u);
  // The speech and the closing frame of silence, at 11025 Hz: every sample
  // comes out on both sides, give or take SDL's resampler (a shade fast).
  const double dExpected =
    (aswSpeech.size() + STO_VOICE_FRAME_SAMPLES) * (double)STO_VOICE_OUTPUT_RATE / STO_VOICE_CAPTURE_RATE;
  EXPECT_NEAR((double)vtr.aswSent.size(), dExpected, dExpected * 0.005);
  EXPECT_NEAR((double)vtr.aswDecoded.size(), dExpected, dExpected * 0.005);
  // The samples handed out are the speech; the decoded ones sound like it.
  EXPECT_GT(VoiceTestCorrelation(VoiceTestPlainResample(aswSpeech), vtr.aswSent, 80), 0.95);
  EXPECT_GT(VoiceTestCorrelation(vtr.aswSent, vtr.aswDecoded, 80), 0.9);
  const double dEnergy = VoiceTestEnergy(vtr.aswDecoded) / VoiceTestEnergy(vtr.aswSent);
  EXPECT_GT(dEnergy, 0.7);
  EXPECT_LT(dEnergy, 1.3);
  // At most 0.15 of the same speech as 16-bit samples at 11025 Hz.
  EXPECT_LE(vtr.ulBytes, 0.15 * dExpected * 2);
}

TEST_F(StoreVoiceTest, EachReadsSamplesAreTheSpeechOfItsOwnFrames) {
  // Voice activation lets a read through by the peak of its samples: they
  // must be the frame's speech, not speech a few frames old, or every word
  // would lose its start. Silence, then a burst, then silence, by frames.
  const std::vector<bool> abLoud = {false, false, false, false, false, false, true, true, true,
                                    false, false, false, false, false, true, false, false, false};
  auto pfeed = std::make_shared<SVoiceTestFeed>();
  for (bool bLoud : abLoud) {
    for (INDEX i = 0; i < STO_VOICE_FRAME_SAMPLES; i++) {
      pfeed->asw.push_back(bLoud ? (SWORD)(12000 * std::sin(i * 2 * 3.14159265 * 300 / 16000)) : 0);
    }
  }
  pfeed->ctStep = STO_VOICE_FRAME_SAMPLES;
  VoiceTestInstallFeed(pfeed);
  CStoreVoice &voice = ss.Voice();
  voice.StartVoiceRecording();
  std::vector<UBYTE> aub(253);
  std::vector<SWORD> asw(0xB000 / 2);
  for (size_t iFrame = 0; iFrame < abLoud.size(); iFrame++) {
    ULONG ulAvailable = 0, ulWritten = 0, ulSamples = 0;
    ASSERT_EQ(voice.GetAvailableVoice(ulAvailable), STO_VOICE_OK) << iFrame;
    ASSERT_EQ(voice.GetVoice(TRUE, aub.data(), 253, ulWritten, TRUE, asw.data(), 0xB000, ulSamples), STO_VOICE_OK);
    EXPECT_EQ(ulWritten, ulAvailable) << iFrame;
    EXPECT_NEAR(ulSamples / 2.0, STO_VOICE_FRAME_SAMPLES * (double)STO_VOICE_OUTPUT_RATE / STO_VOICE_CAPTURE_RATE, 1.0)
      << iFrame;
    INDEX iPeak = 0;
    for (ULONG i = 0; i < ulSamples / 2; i++) iPeak = std::max<INDEX>(iPeak, std::abs((INDEX)asw[i]));
    EXPECT_EQ(iPeak > 0.05 * 32767, abLoud[iFrame]) << iFrame << ": peak " << iPeak;
  }
}

TEST_F(StoreVoiceTest, StreamsDecodeAlikeWhateverComesBetweenTheirBlocks) {
  const std::vector<SWORD> aswSpeech = stvSpeechFixture(2.5);
  CStoreService ssNone;
  const SVoiceTestRun vtrA = VoiceTestSpeak(ss.Voice(), ssNone.Voice(), aswSpeech);
  const SVoiceTestRun vtrB =
    VoiceTestSpeak(ss.Voice(), ssNone.Voice(), std::vector<SWORD>(aswSpeech.begin() + 9000, aswSpeech.end()));
  ASSERT_GT(vtrA.aaubBlocks.size(), 50u);
  ASSERT_GT(vtrB.aaubBlocks.size(), 50u);
  // Each stream alone, by a listener of its own.
  std::vector<SWORD> aswAloneA, aswAloneB;
  INDEX ctErrors = 0;
  {
    CStoreService ssA, ssB;
    for (const std::vector<UBYTE> &aub : vtrA.aaubBlocks) VoiceTestDecode(ssA.Voice(), aub, aswAloneA, ctErrors);
    for (const std::vector<UBYTE> &aub : vtrB.aaubBlocks) VoiceTestDecode(ssB.Voice(), aub, aswAloneB, ctErrors);
  }
  EXPECT_EQ(ctErrors, 0);
  // Both through one listener, blocks interleaved, with damaged blocks
  // (refused) between them.
  std::vector<SWORD> aswA, aswB, aswDamaged;
  INDEX ctDamaged = 0;
  for (size_t i = 0; i < std::max(vtrA.aaubBlocks.size(), vtrB.aaubBlocks.size()); i++) {
    if (i < vtrA.aaubBlocks.size()) VoiceTestDecode(ssFar.Voice(), vtrA.aaubBlocks[i], aswA, ctErrors);
    std::vector<UBYTE> aubDamaged = vtrA.aaubBlocks[i % vtrA.aaubBlocks.size()];
    aubDamaged[3] = 0xFF;  // a frame longer than the block
    VoiceTestDecode(ssFar.Voice(), aubDamaged, aswDamaged, ctDamaged);
    if (i < vtrB.aaubBlocks.size()) VoiceTestDecode(ssFar.Voice(), vtrB.aaubBlocks[i], aswB, ctErrors);
  }
  EXPECT_EQ(ctErrors, 0);
  EXPECT_EQ(ctDamaged, (INDEX)std::max(vtrA.aaubBlocks.size(), vtrB.aaubBlocks.size()));
  EXPECT_TRUE(aswA == aswAloneA);
  EXPECT_TRUE(aswB == aswAloneB);
}

TEST_F(StoreVoiceTest, DamagedBlocksAreRefusedWithoutWriting) {
  // A real frame to damage: the closing frame of a short recording.
  const SVoiceTestRun vtr = VoiceTestSpeak(ss.Voice(), ssFar.Voice(), stvSpeechFixture(0.2));
  ASSERT_FALSE(vtr.aaubBlocks.empty());
  const std::vector<UBYTE> aubGood = vtr.aaubBlocks.back();
  std::vector<UBYTE> aubTrailing = aubGood;
  aubTrailing.push_back(7);
  std::vector<UBYTE> aubShort = aubGood;
  aubShort.pop_back();
  const struct {
    const char *strCase;
    std::vector<UBYTE> aub;
  } avc[] = {
    {"nothing", {}},
    {"a header without frames", {1, 0, 0}},
    {"a frame of no bytes", {1, 0, 0, 0}},
    {"a length past the end", {1, 0, 0, 5, 0x08, 0}},
    {"a byte after the last frame", aubTrailing},
    {"a cut frame", aubShort},
    {"a 40 ms packet", {1, 0, 0, 1, 0x10}},
    {"a 10 ms packet", {1, 0, 0, 1, 0x80}},
    {"a packet Opus refuses", {1, 0, 0, 2, 0x0B, 0x00}},
  };
  for (const auto &vc : avc) {
    std::vector<UBYTE> aubOut(0x100, 0xA5);
    ULONG ulWritten = 99;
    EXPECT_EQ(ssFar.Voice().DecompressVoice(vc.aub.data(), (ULONG)vc.aub.size(), aubOut.data(), 0x100, ulWritten),
              STO_VOICE_DATA_CORRUPTED)
      << vc.strCase;
    EXPECT_EQ(ulWritten, 0u) << vc.strCase;
    EXPECT_EQ(std::count(aubOut.begin(), aubOut.end(), 0xA5), 0x100) << vc.strCase;
  }
  std::vector<UBYTE> aubOut(0x1000);
  ULONG ulWritten = 0;
  EXPECT_EQ(ssFar.Voice().DecompressVoice(aubGood.data(), (ULONG)aubGood.size(), aubOut.data(), 0x1000, ulWritten),
            STO_VOICE_OK);
  EXPECT_GT(ulWritten, 0u);
}

TEST_F(StoreVoiceTest, DecodedSamplesNeverPassTheBuffer) {
  const SVoiceTestRun vtr = VoiceTestSpeak(ss.Voice(), ssFar.Voice(), stvSpeechFixture(0.2));
  ASSERT_FALSE(vtr.aaubBlocks.empty());
  // A stream's last block alone lets all its samples out.
  const std::vector<UBYTE> &aubLast = vtr.aaubBlocks.back();
  std::vector<UBYTE> aubOut(0xB000 + 64, 0xA5);
  ULONG ulNeeded = 0;
  {
    CStoreService ssOne;
    ASSERT_EQ(ssOne.Voice().DecompressVoice(aubLast.data(), (ULONG)aubLast.size(), aubOut.data(), 0xB000, ulNeeded),
              STO_VOICE_OK);
    ASSERT_GT(ulNeeded, 100u);
  }
  // 125 frames of one byte each (253 bytes, as much as a message carries)
  // decode to more than the 0xB000 bytes of the voice chat's buffer.
  std::vector<UBYTE> aubMany = {1, 0x80, 0};
  for (INDEX i = 0; i < 125; i++) aubMany.insert(aubMany.end(), {1, 0x08});
  const struct {
    const char *strCase;
    const std::vector<UBYTE> &aub;
    ULONG ulSize;
    INDEX iResult;
  } abc[] = {
    {"exactly enough", aubLast, ulNeeded, STO_VOICE_OK},
    {"one sample short", aubLast, ulNeeded - 2, STO_VOICE_BUFFER_TOO_SMALL},
    {"an odd size", aubLast, ulNeeded - 1, STO_VOICE_BUFFER_TOO_SMALL},
    {"no buffer", aubLast, 0, STO_VOICE_BUFFER_TOO_SMALL},
    {"a message of tiny frames", aubMany, 0xB000, STO_VOICE_BUFFER_TOO_SMALL},
  };
  for (const auto &bc : abc) {
    CStoreService ssOne;
    std::fill(aubOut.begin(), aubOut.end(), 0xA5);
    ULONG ulWritten = 99;
    EXPECT_EQ(ssOne.Voice().DecompressVoice(bc.aub.data(), (ULONG)bc.aub.size(), aubOut.data(), bc.ulSize, ulWritten),
              bc.iResult)
      << bc.strCase;
    EXPECT_EQ(ulWritten, bc.iResult == STO_VOICE_OK ? bc.ulSize : 0u) << bc.strCase;
    const size_t ctUntouched = (size_t)std::count(aubOut.begin() + bc.ulSize, aubOut.end(), 0xA5);
    EXPECT_EQ(ctUntouched, aubOut.size() - bc.ulSize) << bc.strCase;
    if (bc.iResult != STO_VOICE_OK) {
      EXPECT_EQ(std::count(aubOut.begin(), aubOut.end(), 0xA5), (std::ptrdiff_t)aubOut.size()) << bc.strCase;
    }
  }
}

TEST_F(StoreVoiceTest, GetVoiceHandsWholeFramesThatFitTheBuffers) {
  const std::vector<SWORD> aswSpeech = stvSpeechFixture(1.0);
  const struct {
    ULONG ulCompressed;
    ULONG ulUncompressed;
  } abs[] = {{4, 0xB000}, {20, 0xB000}, {60, 0xB000}, {253, 0xB000}, {253, 500}, {0xB000, 0xB000}};
  for (const auto &bs : abs) {
    SCOPED_TRACE(testing::Message() << bs.ulCompressed << " and " << bs.ulUncompressed << " bytes");
    auto pfeed = std::make_shared<SVoiceTestFeed>();
    pfeed->asw = aswSpeech;
    pfeed->ctStep = (INDEX)aswSpeech.size();
    VoiceTestInstallFeed(pfeed);
    CStoreVoice &voice = ss.Voice();
    voice.StartVoiceRecording();
    ULONG ulAvailable = 0;
    ASSERT_EQ(voice.GetAvailableVoice(ulAvailable), STO_VOICE_OK);
    voice.StopVoiceRecording();
    ASSERT_EQ(voice.GetAvailableVoice(ulAvailable), STO_VOICE_OK);
    // One header per block read, every frame once.
    ULONG ulFrameBytes = ulAvailable - STO_VOICE_BLOCK_HEADER;
    std::vector<UBYTE> aub(bs.ulCompressed + 16, 0xA5);
    std::vector<UBYTE> aubSamples(bs.ulUncompressed + 16, 0xA5);
    INDEX ctFrames = 0;
    for (INDEX iRead = 0; iRead < 1000; iRead++) {
      ULONG ulWritten = 99, ulSamples = 99;
      const INDEX iResult = voice.GetVoice(TRUE, aub.data(), bs.ulCompressed, ulWritten, TRUE, aubSamples.data(),
                                           bs.ulUncompressed, ulSamples);
      EXPECT_EQ(std::count(aub.begin() + bs.ulCompressed, aub.end(), 0xA5), 16);
      EXPECT_EQ(std::count(aubSamples.begin() + bs.ulUncompressed, aubSamples.end(), 0xA5), 16);
      if (iResult == STO_VOICE_NOT_RECORDING) break;
      if (iResult == STO_VOICE_BUFFER_TOO_SMALL) {
        // Nothing was taken: the same bytes still wait.
        EXPECT_EQ(ulWritten, 0u);
        ULONG ulStill = 0;
        EXPECT_EQ(voice.GetAvailableVoice(ulStill), STO_VOICE_OK);
        EXPECT_EQ(ulStill, ulFrameBytes + STO_VOICE_BLOCK_HEADER);
        break;
      }
      ASSERT_EQ(iResult, STO_VOICE_OK);
      EXPECT_LE(ulWritten, bs.ulCompressed);
      EXPECT_LE(ulSamples, bs.ulUncompressed);
      // The block is whole frames, to its last byte.
      ULONG ul = STO_VOICE_BLOCK_HEADER;
      for (; ul < ulWritten; ul += 1 + aub[ul]) ctFrames++;
      EXPECT_EQ(ul, ulWritten);
      ulFrameBytes -= ulWritten - STO_VOICE_BLOCK_HEADER;
    }
    if (bs.ulCompressed >= STO_VOICE_BLOCK_HEADER + 1 + STO_VOICE_MAX_PACKET && bs.ulUncompressed == 0xB000) {
      // 50 frames of speech and the closing one.
      EXPECT_EQ(ctFrames, 51);
      EXPECT_EQ(ulFrameBytes, 0u);
    }
    if (bs.ulCompressed == 4) {
      EXPECT_EQ(ctFrames, 0);
    }
    stoSetVoiceCaptureHook({});
  }
}

TEST_F(StoreVoiceTest, TheHookStandsInForTheMicrophone) {
  BOOL bDevice = FALSE;
  {
    CSDLDriverAllocations sda;
    if (pltInitSDLSubSystem(SDL_INIT_AUDIO)) {
      bDevice = SDL_GetNumAudioDevices(1) > 0;
      pltQuitSDLSubSystem(SDL_INIT_AUDIO);
    }
  }
  auto pctCalls = std::make_shared<INDEX>(0);
  stoSetVoiceCaptureHook([pctCalls](SWORD *psw, INDEX ctMax) {
    (*pctCalls)++;
    const INDEX ct = std::min<INDEX>(ctMax, 400);
    for (INDEX i = 0; i < ct; i++) psw[i] = (SWORD)((i % 40) * 500 - 10000);
    return ct;
  });
  CStoreVoice &voice = ss.Voice();
  ULONG ulAvailable = 0;
  // Not recording: the hook is not asked.
  EXPECT_EQ(voice.GetAvailableVoice(ulAvailable), STO_VOICE_NOT_RECORDING);
  EXPECT_EQ(*pctCalls, 0);
  voice.StartVoiceRecording();
  EXPECT_TRUE(voice.IsRecording());
  EXPECT_EQ(voice.GetAvailableVoice(ulAvailable), STO_VOICE_OK);
  EXPECT_EQ(*pctCalls, 1);
  EXPECT_GT(ulAvailable, (ULONG)STO_VOICE_BLOCK_HEADER);
  std::vector<UBYTE> aub(0x1000);
  ULONG ulWritten = 0, ulSamples = 0;
  EXPECT_EQ(voice.GetVoice(TRUE, aub.data(), 0x1000, ulWritten, FALSE, nullptr, 0, ulSamples), STO_VOICE_OK);
  EXPECT_EQ(ulWritten, ulAvailable);
  // Without the hook (and without a capture device) recording runs and
  // records nothing.
  stoSetVoiceCaptureHook({});
  voice.StopVoiceRecording();
  voice.StartVoiceRecording();
  EXPECT_TRUE(voice.IsRecording());
  if (!bDevice) {
    for (INDEX i = 0; i < 3; i++) EXPECT_EQ(voice.GetAvailableVoice(ulAvailable), STO_VOICE_NO_DATA);
    EXPECT_EQ(ulAvailable, 0u);
  }
  EXPECT_EQ(*pctCalls, 1);
}

TEST_F(StoreVoiceTest, AFileFeedsTheVoiceInRealTime) {
  CTempFolder tf;
  ASSERT_TRUE(tf.IsValid());
  // 10 ms of samples, little-endian.
  std::vector<SWORD> aswFile(160);
  for (size_t i = 0; i < aswFile.size(); i++) aswFile[i] = (SWORD)(i * 300 - 24000);
  const std::string strPath = tf.File("Voice.raw");
  {
    FILE *pf = fopen(strPath.c_str(), "wb");
    ASSERT_NE(pf, nullptr);
    for (SWORD sw : aswFile) {
      fputc(sw & 0xFF, pf);
      fputc((sw >> 8) & 0xFF, pf);
    }
    fclose(pf);
  }
  for (BOOL bLoop : {FALSE, TRUE}) {
    SCOPED_TRACE(bLoop ? "looping" : "once");
    std::string strError;
    ASSERT_TRUE(stoFeedVoiceFromFile(strPath, bLoop, strError)) << strError;
    const FVoiceCaptureHook fHook = stoGetVoiceCaptureHook();
    ASSERT_TRUE(fHook);
    std::vector<SWORD> asw(4000);
    // The clock starts at the first call: nothing is due yet.
    EXPECT_EQ(fHook(asw.data(), 4000), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const INDEX ct = fHook(asw.data(), 4000);
    if (bLoop) {
      EXPECT_GE(ct, 60 * 16);
      EXPECT_LE(ct, 4000);
    } else {
      EXPECT_EQ(ct, 160);
    }
    for (INDEX i = 0; i < ct; i++) ASSERT_EQ(asw[i], aswFile[i % 160]) << i;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!bLoop) {
      EXPECT_EQ(fHook(asw.data(), 4000), 0);
    }
    stoSetVoiceCaptureHook({});
  }
  std::string strError;
  EXPECT_FALSE(stoFeedVoiceFromFile(tf.File("Missing.raw"), TRUE, strError));
  EXPECT_NE(strError.find("Missing.raw"), std::string::npos);
  EXPECT_FALSE(stoGetVoiceCaptureHook());
}

TEST_F(StoreVoiceTest, FuzzEntryTakesRealAndDamagedBlocks) {
  const SVoiceTestRun vtr = VoiceTestSpeak(ss.Voice(), ssFar.Voice(), stvSpeechFixture(0.5));
  for (size_t i = 0; i < vtr.aaubBlocks.size(); i++) {
    std::vector<UBYTE> aub = vtr.aaubBlocks[i];
    stofuzzVoiceBlock(aub.data(), aub.size());
    aub[i % aub.size()] ^= (UBYTE)(1 << (i % 8));
    stofuzzVoiceBlock(aub.data(), aub.size());
    aub.resize(i % aub.size());
    stofuzzVoiceBlock(aub.data(), aub.size());
  }
}
