// One minute of synthetic speech through the voice step of the store's voice
// chat: the capture hook hands the samples as a microphone would between
// frames of a 60 Hz game, the voice is encoded, read with its 11025 Hz
// samples for voice activation (sensitivity 0, no push-to-talk, 0.5 s hold),
// packed into a CNMVoiceData message, unpacked, decoded, resampled and
// queued on a voice sound that the feeder drains. Its bytes are compared
// with the same speech as raw 16-bit 11025 Hz samples (goal: at most 0.15x),
// its time with libopus itself encoding and decoding the same audio in the
// same 20 ms frames at the same settings (goal: at most 1.1x).
//
//   ./VimoBench --benchmark_filter=VoiceChat

#include "bench/Runner/BenchGoals.h"
#include "Network/Messages/VoiceMessages.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreVoice.h"
#include "Platform/Store/Voice/StoreVoiceCodec.h"
#include "Platform/Tests/Store/StoreVoiceFixture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Base/Memory/Ptr.h"
#include <benchmark/benchmark.h>
#include <opus.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr SBenchGoal _abgVoiceChat[] = {
  {"voice step, 60 s of speech: bytes sent ÷ raw 16-bit 11025 Hz PCM", "VoiceChat/Engine#bytes",
   "VoiceChat/Engine#pcm_bytes", 0.15},
  {"voice step, 60 s of speech: time ÷ libopus encoding and decoding it", "VoiceChat/Engine", "VoiceChat/Opus", 1.1},
};
BENCH_GOALS(_abgVoiceChat);

#define VCB_SECONDS 60.0
#define VCB_STEPS_PER_SECOND 60

const std::vector<SWORD> &VoiceBenchSpeech(void) {
  static const std::vector<SWORD> asw = stvSpeechFixture(VCB_SECONDS);
  return asw;
}

void VoiceChatEngine(benchmark::State &state) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine"}) mdDeclareModuleBlocks(strModule);
    return true;
  }();
  (void)bDeclared;
  const std::vector<SWORD> &aswSpeech = VoiceBenchSpeech();
  CStoreService ssTalker, ssListener;
  CStoreVoice &voice = ssTalker.Voice();
  CStoreVoice &voiceFar = ssListener.Voice();
  // The microphone: what is due by the current step of the game.
  size_t iNext = 0, iDue = 0;
  stoSetVoiceCaptureHook([&](SWORD *psw, INDEX ctMax) {
    const INDEX ct = (INDEX)std::min<size_t>((size_t)ctMax, iDue - iNext);
    std::copy_n(aswSpeech.begin() + (std::ptrdiff_t)iNext, ct, psw);
    iNext += (size_t)ct;
    return ct;
  });
  std::vector<UBYTE> aubVoice(NMVD_MAX_BYTES), aubDropped(0xB000), aubArea(512);
  std::vector<SWORD> aswSamples(0xB000 / 2), aswDecoded(0xB000 / 2), aswFeeder(0xB000 / 2);
  double dBytes = 0, dPCMBytes = 0;
  INDEX ctErrors = 0;
  const INDEX ctSteps = (INDEX)(VCB_SECONDS * VCB_STEPS_PER_SECOND) + VCB_STEPS_PER_SECOND;
  for (auto _ : state) {
    Ptr<CVoiceStreamingSound> pvss = new (mdTypeOf<CVoiceStreamingSound>()) CVoiceStreamingSound;
    iNext = iDue = 0;
    dBytes = dPCMBytes = 0;
    double dSpeakingUntil = -1.0;
    voice.StartVoiceRecording();
    for (INDEX iStep = 0; iStep < ctSteps; iStep++) {
      const double dNow = (double)iStep / VCB_STEPS_PER_SECOND;
      iDue = std::min(aswSpeech.size(), (size_t)((iStep + 1) * (SQUAD)STO_VOICE_CAPTURE_RATE / VCB_STEPS_PER_SECOND));
      if (iNext == aswSpeech.size() && voice.IsRecording()) voice.StopVoiceRecording();
      ULONG ulAvailable = 0;
      if (voice.GetAvailableVoice(ulAvailable) != STO_VOICE_OK) continue;
      ULONG ulWritten = 0, ulSamples = 0;
      if (ulAvailable > NMVD_MAX_BYTES) {
        voice.GetVoice(TRUE, aubDropped.data(), 0xB000, ulWritten, FALSE, nullptr, 0, ulSamples);
        continue;
      }
      if (voice.GetVoice(TRUE, aubVoice.data(), NMVD_MAX_BYTES, ulWritten, TRUE, aswSamples.data(), 0xB000,
                         ulSamples) != STO_VOICE_OK) {
        continue;
      }
      // Voice activation on the samples' peak.
      SWORD swPeak = 0;
      for (ULONG i = 0; i < ulSamples / 2; i++) swPeak = std::max<SWORD>(swPeak, (SWORD)std::abs(aswSamples[i]));
      if (std::min(swPeak / 32767.0, 1.0) > 0.05) {
        dSpeakingUntil = dNow + 0.5;
      } else if (dNow >= dSpeakingUntil) {
        continue;
      }
      CNMVoiceData nmvd;
      nmvd.SetVoiceData(0, (INDEX)ulWritten, aubVoice.data());
      UBYTE *pub = aubArea.data();
      SLONG slLeft = (SLONG)aubArea.size();
      nmvd.Pack(pub, slLeft);
      dBytes += ulWritten;
      dPCMBytes += ulSamples;
      // The far side.
      const UBYTE *pubRead = aubArea.data();
      SLONG slRead = (SLONG)aubArea.size() - slLeft;
      CNMVoiceData nmvdIn;
      if (!nmvdIn.Unpack(pubRead, slRead)) {
        ctErrors++;
        continue;
      }
      ULONG ulDecoded = 0;
      if (voiceFar.DecompressVoice(nmvdIn.nmvd_aubData, nmvdIn.nmvd_ubSize, aswDecoded.data(), 0xB000, ulDecoded) !=
          STO_VOICE_OK) {
        ctErrors++;
        continue;
      }
      pvss->AppendData(reinterpret_cast<const UBYTE *>(aswDecoded.data()), (SLONG)ulDecoded);
      SLONG slFed = (SLONG)(aswFeeder.size() * sizeof(SWORD));
      pvss->ReadData(reinterpret_cast<UBYTE *>(aswFeeder.data()), slFed);
    }
    if (voice.IsRecording()) voice.StopVoiceRecording();
    benchmark::DoNotOptimize(aswFeeder.data());
  }
  stoSetVoiceCaptureHook({});
  if (ctErrors > 0) state.SkipWithError("the voice did not decode");
  state.counters["bytes"] = dBytes;
  state.counters["pcm_bytes"] = dPCMBytes;
  state.counters["ratio"] = dPCMBytes > 0 ? dBytes / dPCMBytes : 0;
}

void VoiceChatOpus(benchmark::State &state) {
  const std::vector<SWORD> &aswSpeech = VoiceBenchSpeech();
  int iError = OPUS_OK;
  OpusEncoder *penc = opus_encoder_create(STO_VOICE_CAPTURE_RATE, 1, OPUS_APPLICATION_VOIP, &iError);
  OpusDecoder *pdec = opus_decoder_create(STO_VOICE_CAPTURE_RATE, 1, &iError);
  if (penc == nullptr || pdec == nullptr) {
    state.SkipWithError("libopus cannot start");
    return;
  }
  opus_encoder_ctl(penc, OPUS_SET_BITRATE(STO_VOICE_BITRATE));
  opus_encoder_ctl(penc, OPUS_SET_VBR(1));
  opus_encoder_ctl(penc, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
  std::vector<unsigned char> aubPacket(STO_VOICE_MAX_PACKET);
  std::vector<opus_int16> aswOut(STO_VOICE_FRAME_SAMPLES);
  double dBytes = 0;
  INDEX ctErrors = 0;
  for (auto _ : state) {
    opus_encoder_ctl(penc, OPUS_RESET_STATE);
    opus_decoder_ctl(pdec, OPUS_RESET_STATE);
    dBytes = 0;
    for (size_t i = 0; i + STO_VOICE_FRAME_SAMPLES <= aswSpeech.size(); i += STO_VOICE_FRAME_SAMPLES) {
      const opus_int32 sl =
        opus_encode(penc, aswSpeech.data() + i, STO_VOICE_FRAME_SAMPLES, aubPacket.data(), STO_VOICE_MAX_PACKET);
      if (sl <= 0) continue;
      dBytes += sl;
      if (opus_decode(pdec, aubPacket.data(), sl, aswOut.data(), STO_VOICE_FRAME_SAMPLES, 0) < 0) ctErrors++;
    }
    benchmark::DoNotOptimize(aswOut.data());
  }
  opus_encoder_destroy(penc);
  opus_decoder_destroy(pdec);
  if (ctErrors > 0) state.SkipWithError("libopus did not decode its own packets");
  state.counters["bytes"] = dBytes;
}

}  // namespace

BENCHMARK(VoiceChatEngine)->Name("VoiceChat/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(VoiceChatOpus)->Name("VoiceChat/Opus")->Unit(benchmark::kMillisecond);
