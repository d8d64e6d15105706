/*
 * Runs sound tests against a recording system and keeps the global sound settings from leaking
 * between them. SetUp copies the settings and then builds the system; TearDown destroys the system
 * and then writes the copies back. In between, a test drives time by hand: Pass converts seconds
 * to the fixed-point Time and hands it to the recording system, while Backend and List reach into
 * that same system for what was recorded and for the list's clock.
 */
#pragma once
// The sound system's tests: the recording back end installed and started
// with a list of its own, the settings the scheduler clamps kept and given
// back, and buffers of the usual formats.

#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundVoices.h"
#include <gtest/gtest.h>
#include <memory>

inline SfxWaveFormat sstFormat(UWORD uwChannels, ULONG ulRate = 44100, UWORD uwBits = 16) {
  SfxWaveFormat wf;
  wf.wf_uwFormatTag = SFX_WAVE_PCM;
  wf.wf_uwChannels = uwChannels;
  wf.wf_ulSamplesPerSec = ulRate;
  // Bytes per frame over all channels: 2 channels of 16 bits give 2 * 16 / 8 = 4, and at 44100 Hz
  // the next line makes 176400 bytes per second.
  wf.wf_uwBlockAlign = (UWORD)(uwChannels * uwBits / 8);
  wf.wf_ulAvgBytesPerSec = ulRate * wf.wf_uwBlockAlign;
  wf.wf_uwBitsPerSample = uwBits;
  wf.wf_uwExtraBytes = 0;
  return wf;
}

// Time counts in units of 2^-32 seconds, so 1.5 becomes 6442450944. Halves convert exactly, which
// lets tests compare differences for equality; 0.1 is truncated.
inline Time sstSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

class CSoundSystemFixture : public testing::Test {
protected:
  std::unique_ptr<CRecordingSoundSystem> ssf_prss;
  FLOAT ssf_fMaster = 0, ssf_fVoiceOver = 0, ssf_fEffects = 0, ssf_fMusic = 0, ssf_fVoiceComm = 0;
  INDEX ssf_ctMaxActive = 0, ssf_ctMaxSame = 0;
  SLONG ssf_slStreaming = 0;
  BOOL ssf_bAllowEAX = FALSE;
  INDEX ssf_iEnvironment = 0;

  void SetUp(void) override {
    ssf_fMaster = sfx_fMasterVolume;
    ssf_fVoiceOver = sfx_fAttenuationByVoiceOver;
    ssf_fEffects = snd_fEffectsVolume;
    ssf_fMusic = snd_fMusicVolume;
    ssf_fVoiceComm = snd_fVoiceCommVolume;
    ssf_ctMaxActive = sfx_iMaxActiveSounds;
    ssf_ctMaxSame = sfx_iMaxActiveSameSounds;
    ssf_slStreaming = sfx_iStreamingBufferSize;
    ssf_bAllowEAX = sfx_bAllowEAX;
    ssf_iEnvironment = sfx_iChosenEnvironment;
    ssf_prss = std::make_unique<CRecordingSoundSystem>();
  }
  void TearDown(void) override {
    ssf_prss.reset();
    sfx_fMasterVolume = ssf_fMaster;
    sfx_fAttenuationByVoiceOver = ssf_fVoiceOver;
    snd_fEffectsVolume = ssf_fEffects;
    snd_fMusicVolume = ssf_fMusic;
    snd_fVoiceCommVolume = ssf_fVoiceComm;
    sfx_iMaxActiveSounds = ssf_ctMaxActive;
    sfx_iMaxActiveSameSounds = ssf_ctMaxSame;
    sfx_iStreamingBufferSize = ssf_slStreaming;
    sfx_bAllowEAX = ssf_bAllowEAX;
    sfx_iChosenEnvironment = ssf_iEnvironment;
  }
  CRecordingSoundBackend &Backend(void) { return ssf_prss->rss_rsb; }
  CSoundSyncList &List(void) { return ssf_prss->rss_ssl; }
  void Pass(DOUBLE dSeconds) { ssf_prss->Pass(sstSeconds(dSeconds)); }
  // A static buffer of the duration (seconds) in the format's channels.
  static INDEX StaticBuffer(UWORD uwChannels = 1, FLOAT fDuration = 1.0f) {
    const SfxWaveFormat wf = sstFormat(uwChannels);
    return sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 0, fDuration);
  }
  // Dereferences the lookup unchecked, so the handle must lie inside the voice table.
  static SfxVoice &Voice(SFXHANDLE iVoice) { return *sfxGetVoice(iVoice); }
};
