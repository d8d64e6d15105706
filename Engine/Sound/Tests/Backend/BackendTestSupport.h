#pragma once
// The device back end's tests: API 3 started as on a display, mixing
// offline (or on an SDL driver a test names), with a sync list of its own
// made current; the settings it reads kept and given back; tones as static
// buffers; the device voice of a voice.

#include "Engine/Sound/Backend/XadBackend.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Platform/Tests/Audio/AudioTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

inline SfxWaveFormat xbtFormat(UWORD uwChannels, ULONG ulRate = 44100) {
  SfxWaveFormat wf;
  wf.wf_uwFormatTag = SFX_WAVE_PCM;
  wf.wf_uwChannels = uwChannels;
  wf.wf_ulSamplesPerSec = ulRate;
  wf.wf_uwBlockAlign = (UWORD)(uwChannels * 2);
  wf.wf_ulAvgBytesPerSec = ulRate * wf.wf_uwBlockAlign;
  wf.wf_uwBitsPerSample = 16;
  wf.wf_uwExtraBytes = 0;
  return wf;
}

inline Time xbtSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

// What SDL's disk driver wrote of a 440 Hz tone heard at one side (-1 the
// left, 1 the right): 0.4 s from its onset, the tone on both channels,
// clearly louder on that side.
inline void xbtExpectToneAtSide(const std::string &strFile, FLOAT fSide) {
  const std::vector<FLOAT> af = attFromOnset(attReadRawFrames(strFile), 2, 0.01f, 17640);
  ASSERT_EQ(af.size(), 2u * 17640) << strFile;
  const std::vector<FLOAT> afLeft = attChannel(af, 2, 0), afRight = attChannel(af, 2, 1);
  EXPECT_NEAR(attFrequency(afLeft, 44100), 440.0, 2.0);
  EXPECT_NEAR(attFrequency(afRight, 44100), 440.0, 2.0);
  const DOUBLE dLeft = attRMS(afLeft), dRight = attRMS(afRight);
  if (fSide < 0) {
    EXPECT_GT(dLeft, 1.5 * dRight);
  } else {
    EXPECT_GT(dRight, 1.5 * dLeft);
  }
}

class CXadBackendFixture : public testing::Test {
protected:
  CSoundSyncList xbf_ssl;
  std::unique_ptr<CAttEnvironment> xbf_paeVideo;
  BOOL xbf_bWindowless = FALSE;
  CSoundSyncList *xbf_psslPrevious = nullptr;
  IWindowSystem *xbf_pwsPrevious = nullptr;
  FLOAT xbf_fMaster = 0, xbf_fDoppler = 0, xbf_fSeparation = 0;
  INDEX xbf_ctMaxActive = 0, xbf_ctMaxSame = 0, xbf_iEnvironment = 0;
  BOOL xbf_bAllowEAX = FALSE, xbf_bReuse = FALSE;

  void SetUp(void) override {
    xbf_paeVideo = std::make_unique<CAttEnvironment>("SDL_VIDEODRIVER", "offscreen");
    xbf_bWindowless = wnd_bWindowlessMode;
    wnd_bWindowlessMode = FALSE;
    xbf_psslPrevious = sfxGetCurrentList();
    xbf_pwsPrevious = wnd_pWindowSystem;
    wnd_pWindowSystem = nullptr;
    xbf_fMaster = sfx_fMasterVolume;
    xbf_fDoppler = sfx_fDopplerEffectBias;
    xbf_fSeparation = xad_fStereoSeparation;
    xbf_ctMaxActive = sfx_iMaxActiveSounds;
    xbf_ctMaxSame = sfx_iMaxActiveSameSounds;
    xbf_iEnvironment = sfx_iChosenEnvironment;
    xbf_bAllowEAX = sfx_bAllowEAX;
    xbf_bReuse = xad_bReuseVoices;
    sfx_fMasterVolume = 1.0f;
    sfx_iChosenEnvironment = SFX_ENV_UNDEFINED;
    xbf_ssl.ssl_tmListTime = xbtSeconds(100.0);
    sfxSetCurrentList(&xbf_ssl);
  }
  void TearDown(void) override {
    sfxShutdown();
    sfxInstallBackend(nullptr);
    xadSetOfflineOutput(0, 0);
    sfxSetCurrentList(xbf_psslPrevious);
    wnd_pWindowSystem = xbf_pwsPrevious;
    wnd_bWindowlessMode = xbf_bWindowless;
    xbf_paeVideo.reset();
    sfx_fMasterVolume = xbf_fMaster;
    sfx_fDopplerEffectBias = xbf_fDoppler;
    xad_fStereoSeparation = xbf_fSeparation;
    sfx_iMaxActiveSounds = xbf_ctMaxActive;
    sfx_iMaxActiveSameSounds = xbf_ctMaxSame;
    sfx_iChosenEnvironment = xbf_iEnvironment;
    sfx_bAllowEAX = xbf_bAllowEAX;
    xad_bReuseVoices = xbf_bReuse;
  }
  // API 3 mixing offline with the output's channels and rate; the list's
  // clock at the time.
  void StartOffline(INDEX ctChannels = 2, ULONG ulRate = 44100, DOUBLE dClock = 100.0) {
    xadSetOfflineOutput(ctChannels, ulRate);
    StartAPI(dClock);
  }
  void StartAPI(DOUBLE dClock = 100.0) {
    CExceptionContext ec;
    sfxStartSoundSystem_t(ec, SFX_API_XAD);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    ASSERT_EQ(sfx_iCurrentAPI, SFX_API_XAD);
    xbf_ssl.ssl_tmListTime = xbtSeconds(dClock);
    sfxSetCurrentList(&xbf_ssl);
  }
  // The list's clock reads the time; then one scheduler pass.
  void Pass(DOUBLE dClock) {
    xbf_ssl.ssl_tmListTime = xbtSeconds(dClock);
    sfxSetCurrentList(&xbf_ssl);
    sfxUpdateVoices();
  }
  static CXadSoundBackend &Backend(void) { return xadGetBackend(); }
  std::vector<FLOAT> Render(INDEX ctFrames) {
    std::vector<FLOAT> af((size_t)ctFrames * Backend().xad_ddDevice.dd_ctChannels);
    xadRenderOffline(af.data(), ctFrames);
    return af;
  }
  // A static buffer of 16-bit frames.
  static INDEX Buffer(const std::vector<SWORD> &asw, UWORD uwChannels, ULONG ulRate, FLOAT fDuration = 0.0f) {
    const SfxWaveFormat wf = xbtFormat(uwChannels, ulRate);
    return sfxCreateStaticBuffer(&wf, sizeof(wf), asw.data(), (SLONG)(asw.size() * sizeof(SWORD)), fDuration);
  }
  static SXadDeviceVoice *Device(SFXHANDLE iVoice) {
    return static_cast<SXadDeviceVoice *>(sfxGetVoice(iVoice)->sv_pDeviceVoice);
  }
  static CAudioSourceVoice *Source(SFXHANDLE iVoice) {
    SXadDeviceVoice *pdv = Device(iVoice);
    return pdv != nullptr ? pdv->xdv_psvSource : nullptr;
  }
  // A voice placed relative to the listener, heard up to 50 units away.
  static void Place(SFXHANDLE iVoice, const Vector3f &v, const Vector3f &vVelocity = Vector3f(0, 0, 0)) {
    sfxSetVoiceRange(iVoice, 10.0f, 50.0f, 1.0f, 360.0f, 360.0f);
    sfxSetVoicePlacement(iVoice, QuatVect(Quaternion{0, 0, 0, 1}, v), vVelocity);
  }
};
