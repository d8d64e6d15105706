#pragma once
// The mixer of our own: an engine with one mastering voice, source voices
// of 16-bit PCM, one-channel or wider submix voices, output matrices,
// low-pass filters and reverbs, and changes deferred to one commit.
//
// An engine renders either on the machine's sound output (SDL's audio
// layer, whose thread pulls the frames) or offline, where its owner calls
// Render; tests and benchmarks mix offline and exactly. Everything but
// Render is called on one thread (the main thread); the mixer takes the
// engine's lock while it renders, and every change made at once, every
// commit and every creation or destruction takes it too.
//
//   CAudioEngine *pae = CAudioEngine::CreateOffline(2, 44100);
//   CAudioMasteringVoice *pmv = pae->CreateMasteringVoice(0, 0);
//   CAudioSourceVoice *psv = pae->CreateSourceVoice(1, 22050, 0, 2.0f, nullptr);
//   psv->SubmitBuffer(ab); psv->Start(TRUE); pae->CommitChanges();
//   pae->Render(afFrames, 1024);
//   pae->DestroyVoice(psv); pae->DestroyVoice(pmv); delete pae;

#include "Engine/Base/Types.h"
#include "Platform/Audio/AudioMixVoices.h"
#include "Platform/Audio/AudioSourceVoice.h"
#include <vector>

class CAudioOutputDevice;
class CAudioReverb;

struct SAudioDeviceDetails {
  char dd_achName[128] = {};
  INDEX dd_ctChannels = 0;
  ULONG dd_ulRate = 0;
};

class CAudioEngine {
public:
  // An engine on the sound output, SDL's audio subsystem started; null
  // when it cannot start.
  static CAudioEngine *CreateOnDevice(void);
  // An engine rendered by its owner, whose output has the channels (1 to 6)
  // and rate; null for values out of range.
  static CAudioEngine *CreateOffline(INDEX ctChannels, ULONG ulRate);
  // Destroys what voices and reverbs are left, then closes the output.
  ~CAudioEngine();
  CAudioEngine(const CAudioEngine &) = delete;
  CAudioEngine &operator=(const CAudioEngine &) = delete;

  // The mastering voice, 0 channels and rate being the output's (on the
  // sound output: two channels or what the device gives, 44100 Hz); this
  // opens the device. Null when it cannot open, for values out of range,
  // or when the engine has one.
  CAudioMasteringVoice *CreateMasteringVoice(INDEX ctChannels, ULONG ulRate);
  CAudioMasteringVoice *GetMasteringVoice(void) const { return ae_pmvMaster; }
  // FALSE without a mastering voice.
  BOOL GetDeviceDetails(SAudioDeviceDetails &dd) const;
  BOOL IsOffline(void) const { return ae_paodDevice == nullptr; }

  // A source voice of 1 or 2 channels at a rate within AUD_MIN_RATE and
  // AUD_MAX_RATE, sped up at most by the ratio (up to
  // AUD_MAX_FREQUENCY_RATIO), stopped and empty; null for values out of
  // range or without a mastering voice.
  CAudioSourceVoice *CreateSourceVoice(INDEX ctChannels, ULONG ulRate, ULONG ulFlags, FLOAT fMaxRatio,
                                       const SAudioSendList *psl);
  // A submix voice at the mastering voice's rate, with the reverb (null:
  // none) on its first channel; null for other rates or channels out of
  // range, or without a mastering voice.
  CAudioSubmixVoice *CreateSubmixVoice(INDEX ctChannels, ULONG ulRate, ULONG ulFlags, const SAudioSendList *psl,
                                       CAudioReverb *prvEffect);
  // A reverb at the mastering voice's rate; null without one, or at a rate
  // it cannot work at.
  CAudioReverb *CreateReverb(void);
  // The reverb goes, and from the voices that ran it.
  void ReleaseReverb(CAudioReverb *prv);
  // The voice goes, and from the sends of the voices that sent to it.
  void DestroyVoice(CAudioVoice *pav);

  // A stopped engine renders silence and keeps every voice where it was.
  void StartEngine(void);
  void StopEngine(void);
  BOOL IsStarted(void) const { return ae_bStarted; }
  // Every deferred change comes into use at once.
  void CommitChanges(void);

  // Offline engines: renders interleaved frames of the output's channels.
  void Render(FLOAT *pfFrames, INDEX ctFrames);
  void Lock(void);
  void Unlock(void);

  INDEX CountSourceVoices(void) const { return (INDEX)ae_apsvSources.size(); }
  INDEX CountSubmixVoices(void) const { return (INDEX)ae_apsmvSubmixes.size(); }

private:
  CAudioEngine() = default;
  CAudioOutputDevice *ae_paodDevice = nullptr;  // null: offline
  INDEX ae_ctOfflineChannels = 0;
  ULONG ae_ulOfflineRate = 0;
  CAudioMasteringVoice *ae_pmvMaster = nullptr;
  ULONG ae_ulRate = 0;  // the mastering voice's
  std::vector<CAudioSourceVoice *> ae_apsvSources;
  std::vector<CAudioSubmixVoice *> ae_apsmvSubmixes;
  std::vector<CAudioReverb *> ae_aprvReverbs;
  BOOL ae_bStarted = FALSE;  // main thread
  BOOL ae_bRunning = FALSE;  // the mixer's, changed under the lock
  FLOAT ae_aafScratch[AUD_MAX_CHANNELS][AUD_CHUNK_FRAMES] = {};

  void RenderFrames(FLOAT *pfFrames, INDEX ctFrames);
  void RenderChunk(FLOAT *pfFrames, INDEX ctFrames);
  static void RenderForDevice(void *pvEngine, FLOAT *pfFrames, INDEX ctFrames);
};
