// The mixer of our own against OpenAL Soft: 64 positioned mono voices of
// 16-bit 22050 Hz sound, pitched 0.9 to 1.1, low-pass filtered, mixed to
// stereo at 44100 Hz for 10 s, offline on both sides. Ours are source
// voices with the filter on, panned by our panner; OpenAL Soft renders 64
// sources with the same buffers, gains, pitches and positions through its
// loopback device (ALC_SOFT_loopback), with linear resampling like ours
// and its low-pass as each source's direct filter. A round renders the ten
// seconds; the voices loop, so every round mixes all 64 throughout. The
// second pair of rows moves every voice each frame (a chunk of 1,024
// samples, 23 ms): the voices circle the listener, ours panned anew, each
// OpenAL source given its new position.
//
//   ./VimoBench --benchmark_filter=Mixer

#include "bench/Runner/BenchGoals.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPanner.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <vector>
#if VIMO_BENCH_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#endif

namespace {

constexpr SBenchGoal _abgMixer[] = {
  {"mixing 64 positioned voices for 10 s ÷ OpenAL Soft loopback", "BM_VimoMixer/0", "BM_OpenALMixer/0", 1.0},
  {"mixing 64 voices moving every frame for 10 s ÷ OpenAL Soft loopback", "BM_VimoMixer/1", "BM_OpenALMixer/1", 1.2},
};
BENCH_GOALS(_abgMixer);

#define MXB_VOICES 64
#define MXB_BUFFERS 8
#define MXB_SOURCE_RATE 22050
#define MXB_OUTPUT_RATE 44100
#define MXB_SECONDS 10
#define MXB_CHUNK 1024

// What both sides play: the buffers, and each voice's buffer, gain, pitch
// and position (the engine's axes, which are OpenAL's too: -z ahead).
struct SMixerScene {
  std::vector<SWORD> ms_aaswBuffers[MXB_BUFFERS];
  INDEX ms_aiBuffer[MXB_VOICES];
  FLOAT ms_afGain[MXB_VOICES];
  FLOAT ms_afPitch[MXB_VOICES];
  Vector3f ms_avPosition[MXB_VOICES];
  SMixerScene() {
    for (INDEX b = 0; b < MXB_BUFFERS; b++) {
      // A second of a tone with overtones, each buffer its own note.
      std::vector<SWORD> &asw = ms_aaswBuffers[b];
      asw.resize(MXB_SOURCE_RATE);
      const DOUBLE dHz = 110.0 * pow(2.0, b / 4.0);
      for (INDEX i = 0; i < MXB_SOURCE_RATE; i++) {
        const DOUBLE dT = 2.0 * 3.14159265358979 * dHz * i / MXB_SOURCE_RATE;
        asw[(size_t)i] = (SWORD)(6000.0 * (sin(dT) + 0.5 * sin(3.0 * dT) + 0.25 * sin(7.0 * dT)));
      }
    }
    for (INDEX v = 0; v < MXB_VOICES; v++) {
      ms_aiBuffer[v] = v % MXB_BUFFERS;
      ms_afGain[v] = 0.3f + 0.5f * (FLOAT)((v * 37) % 64) / 63.0f;
      ms_afPitch[v] = 0.9f + 0.2f * (FLOAT)((v * 23) % 64) / 63.0f;
      const FLOAT fAngle = 2.0f * 3.14159265f * (FLOAT)v / MXB_VOICES;
      ms_avPosition[v] = Vector3f(5.0f * sinf(fAngle), (FLOAT)(v % 5) - 2.0f, -5.0f * cosf(fAngle));
    }
  }
};

const SMixerScene &MxbScene(void) {
  static const SMixerScene ms;
  return ms;
}

// A voice's position after a number of frames of circling the listener
// (a turn in about 7 s, each voice at its own height and radius).
Vector3f MovedPosition(const SMixerScene &ms, INDEX v, INDEX iFrame) {
  const Vector3f &vStart = ms.ms_avPosition[v];
  const FLOAT fAngle = 0.02f * (FLOAT)iFrame;
  const FLOAT fSin = sinf(fAngle), fCos = cosf(fAngle);
  return Vector3f(vStart.x * fCos - vStart.z * fSin, vStart.y, vStart.x * fSin + vStart.z * fCos);
}

void BM_VimoMixer(benchmark::State &state) {
  const SMixerScene &ms = MxbScene();
  CAudioEngine *pae = CAudioEngine::CreateOffline(2, MXB_OUTPUT_RATE);
  CAudioMasteringVoice *pmv = pae->CreateMasteringVoice(0, 0);
  pae->StartEngine();
  const BOOL bMoving = state.range(0) != 0;
  CAudioPanner ap(2, 400.0f);
  SAudioFilterParams fp;
  fp.fp_fFrequency = 0.5f;
  std::vector<CAudioSourceVoice *> apsv;
  for (INDEX v = 0; v < MXB_VOICES; v++) {
    CAudioSourceVoice *psv = pae->CreateSourceVoice(1, MXB_SOURCE_RATE, AVF_USE_FILTER, 2.0f, nullptr);
    const std::vector<SWORD> &asw = ms.ms_aaswBuffers[ms.ms_aiBuffer[v]];
    SAudioBuffer ab;
    ab.ab_pswFrames = asw.data();
    ab.ab_ctFrames = (INDEX)asw.size();
    ab.ab_ctLoops = AUD_LOOP_INFINITE;
    psv->SubmitBuffer(ab);
    // The panner hears with +z ahead.
    SAudioEmitter ae;
    const Vector3f &vPos = ms.ms_avPosition[v];
    ae.ae_vPosition = Vector3f(vPos.x, vPos.y, -vPos.z);
    FLOAT afMatrix[2], fDoppler;
    ap.Calculate(SAudioListener(), ae, 1.0f, afMatrix, fDoppler);
    psv->SetOutputMatrix(pmv, 1, 2, afMatrix, TRUE);
    psv->SetVolume(ms.ms_afGain[v], TRUE);
    psv->SetFrequencyRatio(ms.ms_afPitch[v], TRUE);
    psv->SetFilterParameters(fp, TRUE);
    psv->Start(TRUE);
    apsv.push_back(psv);
  }
  pae->CommitChanges();
  std::vector<FLOAT> af(MXB_CHUNK * 2);
  DOUBLE dSum = 0.0;
  INDEX iFrame = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MXB_OUTPUT_RATE * MXB_SECONDS; i += MXB_CHUNK) {
      if (bMoving) {
        iFrame++;
        for (INDEX v = 0; v < MXB_VOICES; v++) {
          SAudioEmitter ae;
          const Vector3f vPos = MovedPosition(ms, v, iFrame);
          ae.ae_vPosition = Vector3f(vPos.x, vPos.y, -vPos.z);
          FLOAT afMatrix[2], fDoppler;
          ap.Calculate(SAudioListener(), ae, 1.0f, afMatrix, fDoppler);
          apsv[v]->SetOutputMatrix(pmv, 1, 2, afMatrix, TRUE);
        }
        pae->CommitChanges();
      }
      pae->Render(af.data(), MXB_CHUNK);
      dSum += af[0];
    }
  }
  benchmark::DoNotOptimize(dSum);
  state.SetItemsProcessed(state.iterations() * MXB_OUTPUT_RATE * MXB_SECONDS);
  delete pae;
}
BENCHMARK(BM_VimoMixer)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

#if VIMO_BENCH_OPENAL
void BM_OpenALMixer(benchmark::State &state) {
  const SMixerScene &ms = MxbScene();
  auto pfOpen = (LPALCLOOPBACKOPENDEVICESOFT)alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT");
  auto pfRender = (LPALCRENDERSAMPLESSOFT)alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
  if (pfOpen == nullptr || pfRender == nullptr) {
    state.SkipWithError("no ALC_SOFT_loopback");
    return;
  }
  ALCdevice *pDevice = pfOpen(nullptr);
  const ALCint aiAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, MXB_OUTPUT_RATE, ALC_HRTF_SOFT, ALC_FALSE, 0};
  ALCcontext *pContext = pDevice != nullptr ? alcCreateContext(pDevice, aiAttributes) : nullptr;
  if (pContext == nullptr) {
    if (pDevice != nullptr) alcCloseDevice(pDevice);
    state.SkipWithError("no loopback context");
    return;
  }
  alcMakeContextCurrent(pContext);
  alDistanceModel(AL_NONE);
  auto pfGenFilters = (LPALGENFILTERS)alGetProcAddress("alGenFilters");
  auto pfDeleteFilters = (LPALDELETEFILTERS)alGetProcAddress("alDeleteFilters");
  auto pfFilteri = (LPALFILTERI)alGetProcAddress("alFilteri");
  auto pfFilterf = (LPALFILTERF)alGetProcAddress("alFilterf");
  auto pfGetStringi = (LPALGETSTRINGISOFT)alGetProcAddress("alGetStringiSOFT");
  // Linear resampling, as ours.
  ALint iLinear = -1;
  if (pfGetStringi != nullptr) {
    const ALint ctResamplers = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    for (ALint i = 0; i < ctResamplers; i++) {
      if (strcmp(pfGetStringi(AL_RESAMPLER_NAME_SOFT, i), "Linear") == 0) iLinear = i;
    }
  }
  ALuint auiBuffers[MXB_BUFFERS];
  alGenBuffers(MXB_BUFFERS, auiBuffers);
  for (INDEX b = 0; b < MXB_BUFFERS; b++) {
    const std::vector<SWORD> &asw = ms.ms_aaswBuffers[b];
    alBufferData(auiBuffers[b], AL_FORMAT_MONO16, asw.data(), (ALsizei)(asw.size() * sizeof(SWORD)),
                 MXB_SOURCE_RATE);
  }
  ALuint uiFilter = 0;
  pfGenFilters(1, &uiFilter);
  pfFilteri(uiFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  pfFilterf(uiFilter, AL_LOWPASS_GAINHF, 0.3f);
  ALuint auiSources[MXB_VOICES];
  alGenSources(MXB_VOICES, auiSources);
  for (INDEX v = 0; v < MXB_VOICES; v++) {
    const ALuint uiSource = auiSources[v];
    alSourcei(uiSource, AL_BUFFER, (ALint)auiBuffers[ms.ms_aiBuffer[v]]);
    alSourcei(uiSource, AL_LOOPING, AL_TRUE);
    alSourcef(uiSource, AL_GAIN, ms.ms_afGain[v]);
    alSourcef(uiSource, AL_PITCH, ms.ms_afPitch[v]);
    const Vector3f &vPos = ms.ms_avPosition[v];
    alSource3f(uiSource, AL_POSITION, vPos.x, vPos.y, vPos.z);
    alSourcei(uiSource, AL_DIRECT_FILTER, (ALint)uiFilter);
    if (iLinear >= 0) alSourcei(uiSource, AL_SOURCE_RESAMPLER_SOFT, iLinear);
  }
  alSourcePlayv(MXB_VOICES, auiSources);
  const bool bMoving = state.range(0) != 0;
  std::vector<FLOAT> af(MXB_CHUNK * 2);
  DOUBLE dSum = 0.0;
  INDEX iFrame = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MXB_OUTPUT_RATE * MXB_SECONDS; i += MXB_CHUNK) {
      if (bMoving) {
        iFrame++;
        for (INDEX v = 0; v < MXB_VOICES; v++) {
          const Vector3f vPos = MovedPosition(ms, v, iFrame);
          alSource3f(auiSources[v], AL_POSITION, vPos.x, vPos.y, vPos.z);
        }
      }
      pfRender(pDevice, af.data(), MXB_CHUNK);
      dSum += af[0];
    }
  }
  benchmark::DoNotOptimize(dSum);
  state.SetItemsProcessed(state.iterations() * MXB_OUTPUT_RATE * MXB_SECONDS);
  if (iLinear < 0) state.SetLabel("default resampler");
  alSourceStopv(MXB_VOICES, auiSources);
  alDeleteSources(MXB_VOICES, auiSources);
  pfDeleteFilters(1, &uiFilter);
  alDeleteBuffers(MXB_BUFFERS, auiBuffers);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(pContext);
  alcCloseDevice(pDevice);
}
BENCHMARK(BM_OpenALMixer)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
#endif

}  // namespace
