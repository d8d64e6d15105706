// Starting and stopping the sound system, the back ends by API number, and
// the report.

#include "Engine/Sound/Tests/System/SoundSystemTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include <cstdlib>
#include <string>

namespace {

// As if the program ran on a display (or, asked for, without windows):
// the video driver named, given back when done.
class CSstDisplay {
public:
  explicit CSstDisplay(BOOL bWindowless) {
    sd_bWindowless = wnd_bWindowlessMode;
    // Read before setenv below replaces it, and copied into a string because the pointer from
    // getenv may not outlive that change.
    const char *strDriver = getenv("SDL_VIDEODRIVER");
    sd_bHadDriver = strDriver != nullptr;
    if (sd_bHadDriver) sd_strDriver = strDriver;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    wnd_bWindowlessMode = bWindowless;
  }
  ~CSstDisplay() {
    wnd_bWindowlessMode = sd_bWindowless;
    if (sd_bHadDriver) {
      // A variable that was not set is removed again; setting it to an empty text would leave a
      // different environment.
      setenv("SDL_VIDEODRIVER", sd_strDriver.c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }

private:
  BOOL sd_bWindowless = FALSE;
  BOOL sd_bHadDriver = FALSE;
  std::string sd_strDriver;
};

class SoundStartup : public testing::Test {
protected:
  // Runs after the test body's locals are destroyed, a CRecordingSoundSystem among them. The
  // shutdown comes first, while the operations of whatever still runs are installed; the next test
  // then begins with nothing running.
  void TearDown(void) override {
    sfxShutdown();
    sfxInstallBackend(nullptr);
  }
};

}  // namespace

TEST_F(SoundStartup, WithTheSilentOperationsTheReportSaysSoAndOnlyWhenAsked) {
  // The rest of the test holds only in the stopped state, so a test that left a back end running
  // shows up here.
  ASSERT_EQ(sfx_iCurrentAPI, SFX_API_NULL);
  CLogLines ll;
  // With TRUE the report keeps quiet while the silent operations are in; sfxInfo() prints even
  // then.
  sfxPrintInfo(TRUE);
  EXPECT_TRUE(ll.Lines().empty());
  sfxInfo();
  EXPECT_EQ(ll.Lines(), std::vector<std::string>({"\n", "Using dummy SfxWrapper.\n", "\n"}));
}

TEST_F(SoundStartup, BackEndsOutsideTheProgramFailToLoadAndLeaveTheSilentOperations) {
  // A display has to seem present, since without one the start never tries to load a module and no
  // error would come.
  CSstDisplay sd(FALSE);
  const struct {
    INDEX iAPI;
    const char *strError;
  } acase[] = {
    {SFX_API_OAL, "SfxAPI error: Failed to load dynamic module Bin/SfxOAL.module."},
    {SFX_API_DSD, "SfxAPI error: Failed to load dynamic module Bin/SfxDSD.module."},
    {SFX_API_SWM, "SfxAPI error: Failed to load dynamic module Bin/SfxSWM.module."},
  };
  for (const auto &c : acase) {
    // A context for each row, so that an error from the row before cannot pass for this one.
    CExceptionContext ec;
    sfxStartSoundSystem_t(ec, c.iAPI);
    EXPECT_STREQ(ec.GetText(), c.strError);
    EXPECT_TRUE(sfxIsSilentBackendInstalled());
    EXPECT_EQ(sfx_iCurrentAPI, SFX_API_NULL);
  }
  // "SfxXAD" is linked in: it loads, and its operations leave the silent ones.
  CLogLines ll;
  CExceptionContext ec;
  sfxStartSoundSystem_t(ec, SFX_API_XAD);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(ll.Has("Loaded Bin/SfxXAD.module.\n"));
  EXPECT_TRUE(sfxIsSilentBackendInstalled());
  // Nothing runs, so the start reports nothing.
  EXPECT_FALSE(ll.HasSubstring("SfxWrapper"));
  // Numbers without a module install the silent operations.
  for (INDEX iAPI : {(INDEX)SFX_API_NULL, (INDEX)SFX_API_DEFAULT, 5, 99}) {
    CExceptionContext ecOther;
    sfxStartSoundSystem_t(ecOther, iAPI);
    EXPECT_FALSE(ecOther.HasException()) << iAPI;
  }
}

TEST_F(SoundStartup, WithoutWindowsOrADisplayEveryAPIStartsSilent) {
  for (const BOOL bDisplay : {TRUE, FALSE}) {
    // Made anew in each turn, so the driver and the windowless flag are restored before the next
    // turn, also when the turn is left by continue. The first turn has a driver but is windowless;
    // the second has windows but no driver.
    CSstDisplay sd(TRUE);
    if (!bDisplay) {
      wnd_bWindowlessMode = FALSE;
      unsetenv("SDL_VIDEODRIVER");
      if (wndIsDisplayAvailable()) continue;  // a desktop session runs the tests
    }
    for (INDEX iAPI : {SFX_API_OAL, SFX_API_XAD, SFX_API_SWM, SFX_API_CURRENT}) {
      CLogLines ll;
      CExceptionContext ec;
      sfxStartSoundSystem_t(ec, iAPI);
      // With a display SFX_API_OAL fails to load its module. No error and no "Loaded" line
      // together show that loading was not even tried.
      EXPECT_FALSE(ec.HasException()) << iAPI << " " << ec.GetText();
      EXPECT_FALSE(ll.HasPrefix("Loaded Bin/Sfx")) << iAPI;
    }
  }
}

TEST_F(SoundStartup, TheFullReportGivesTheBackEndTheSettingsTheBuffersAndTheVoices) {
  CRecordingSoundSystem rss;
  // These settings are globals that outlive the test, so they are kept here and put back at the
  // end.
  const FLOAT fMaster = sfx_fMasterVolume, fEffects = snd_fEffectsVolume, fMusic = snd_fMusicVolume;
  const FLOAT fVoiceComm = snd_fVoiceCommVolume;
  const INDEX ctMax = sfx_iMaxActiveSounds, ctSame = sfx_iMaxActiveSameSounds;
  sfx_fMasterVolume = 0.9f;
  snd_fEffectsVolume = 0.8f;
  // Above full volume on purpose: the report shows 100%, not 170%.
  snd_fMusicVolume = 1.7f;
  snd_fVoiceCommVolume = 1.0f;
  // The report shows both limits as the scheduler would clamp them: 5 is raised to 10, and 30 is
  // then cut to those 10.
  sfx_iMaxActiveSounds = 5;
  sfx_iMaxActiveSameSounds = 30;
  sfx_astrDeviceNames.Push() = "Speakers";
  sfx_iCurrentDevice = 0;
  sfx_bEnvFXEnabled = TRUE;
  sfx_iChosenEnvironment = SFX_ENV_CAVE;

  const SfxWaveFormat wfMono = sstFormat(1), wfStereo = sstFormat(2);
  // Half a megabyte, the larger part of the 0.56 MB of PCM reported below.
  const std::vector<UBYTE> aubData(1048576 / 2, 0);
  sfxCreateStaticBuffer(&wfMono, sizeof(wfMono), aubData.data(), (SLONG)aubData.size(), 0.0f);
  SfxWaveFormat wfADPCM = sstFormat(1, 22050, 4);
  wfADPCM.wf_uwFormatTag = SFX_WAVE_ADPCM;
  sfxCreateStaticBuffer(&wfADPCM, sizeof(wfADPCM), aubData.data(), 1024, 0.0f);
  // 65536 / 10000 gives 6 whole blocks, a ring of 60000 bytes or 0.06 MB. With the static half
  // megabyte that is 584288 / 1048576 = 0.56 MB.
  sfx_iStreamingBufferSize = 64;
  const SFXHANDLE iStream = sfxPlayStream(&wfStereo, sizeof(wfStereo), 10000, 0, -1);
  // Slot 1 is the mono PCM buffer created first.
  const SFXHANDLE iStatic = sfxPlayBuffer(1, 0, -1);
  // Two voices exist and one is paused, which the report gives as 2 pending but 1 active and 1
  // playing.
  sfxPauseVoice(iStatic);
  ASSERT_GE(iStream, 0);

  CLogLines ll;
  sfxInfo();
  const std::vector<std::string> astrExpected = {
    "\n", "Sfx API: XAudio2\n", "Device: Speakers\n", "Mixer freq: 44100 Hz\n", "HW voices: 64\n",
    "Max sounds: 10 (10 same)\n", "Env FX: enabled\n", "Current environment: Cave\n", "\n",
    "* Volumes...\n", "Master: 90%\n", "Effects: 80%\n", "Music: 100%\n", "VoiceComm: 100%\n", "\n",
    "* Sound buffers...\n", "PCM: 2 (0.56 MB)\n", "XMA/ADPCM: 1 (0.00 MB)\n", "Mono: 2\n", "Stereo: 1\n",
    "Static: 2\n", "Stream: 1\n", "\n",
    "* Sound sources...\n", "Pending: 2\n", "Active: 1\n", "Playing: 1\n", "\n",
  };
  // Taking the lines also empties the log, which the exact line count in the loop below depends
  // on.
  EXPECT_EQ(ll.Take(), astrExpected);
  // The report only reads the settings.
  EXPECT_EQ(sfx_iMaxActiveSounds, 5);
  // The short form ends before the volumes; the other back-end names.
  const struct {
    INDEX iAPI;
    BOOL bEmulated;
    const char *strLine;
  } acase[] = {
    {SFX_API_OAL, FALSE, "Sfx API: OpenAL\n"},
    {SFX_API_DSD, FALSE, "Sfx API: DirectSound\n"},
    {SFX_API_DSD, TRUE, "Sfx API: DirectSound (emulated)\n"},
  };
  for (const auto &c : acase) {
    // Only the number changes, not the installed operations, so this affects the printed name and
    // nothing is started.
    sfx_iCurrentAPI = c.iAPI;
    sfx_bEmulatedAPI = c.bEmulated;
    sfxPrintInfo(TRUE);
    const std::vector<std::string> astr = ll.Take();
    // The blank line, seven lines from the API to the current environment, and the closing blank
    // line; the API is at index 1.
    ASSERT_EQ(astr.size(), 9u);
    EXPECT_EQ(astr[1], c.strLine);
  }
  // The flags are cleared one after another and stay cleared, which shows their precedence: not
  // initialized wins over not supported, and that over disabled.
  sfx_bEnvFXEnabled = FALSE;
  sfxPrintInfo(TRUE);
  EXPECT_TRUE(ll.Has("Env FX: disabled\n"));
  sfx_bEnvFXSupported = FALSE;
  sfxPrintInfo(TRUE);
  EXPECT_TRUE(ll.Has("Env FX: not supported\n"));
  sfx_bEnvFXInitialized = FALSE;
  sfxPrintInfo(TRUE);
  EXPECT_TRUE(ll.Has("Env FX: not initialized\n"));

  sfx_fMasterVolume = fMaster;
  snd_fEffectsVolume = fEffects;
  snd_fMusicVolume = fMusic;
  snd_fVoiceCommVolume = fVoiceComm;
  sfx_iMaxActiveSounds = ctMax;
  sfx_iMaxActiveSameSounds = ctSame;
  sfx_astrDeviceNames.Clear();
  sfx_iCurrentDevice = -1;
  sfx_iChosenEnvironment = SFX_ENV_UNDEFINED;
  // Back to the number the recording system ran under, before rss is destroyed.
  sfx_iCurrentAPI = SFX_API_XAD;
}

TEST_F(SoundStartup, ShutdownReleasesEverythingAndReturnsToTheStoppedState) {
  // Nothing runs: nothing happens.
  const SfxWaveFormat wf = sstFormat(1);
  // A slot is handed out even under the silent operations. The shutdown below leaves it alone
  // because no back end runs, so it is released by hand.
  const INDEX iSilent = sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 0, 1.0f);
  sfxShutdown();
  EXPECT_NE(sfxGetBuffer(iSilent), nullptr);
  sfxReleaseBuffer(iSilent);
  {
    CRecordingSoundSystem rss;
    CRecordingSoundBackend &rsb = rss.rss_rsb;
    const INDEX iBuffer = sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 0, 1.0f);
    // One looping voice and one stream, so that the shutdown meets both kinds of voice and both
    // kinds of buffer.
    sfxPlayBuffer(iBuffer, SVF_LOOPING | SVF_CHANNEL, -1);
    sfxPlayStream(&wf, sizeof(wf), 4096, 0, -1);
    sfxAddEnvironment(SFX_ENV_CAVE, 1.0f);
    rss.Pass(Time{0});
    // The pass has used up the first offer; this one is still waiting when the shutdown comes and
    // has to be dropped by it.
    sfxAddEnvironment(SFX_ENV_CAVE, 1.0f);
    ASSERT_EQ(rsb.rsb_ctVoices, 2);
    sfxShutdown();
    // The back end's own counts show that the device objects were released, not just the tables
    // emptied.
    EXPECT_EQ(rsb.rsb_ctVoices, 0);
    EXPECT_EQ(rsb.rsb_ctBuffers, 0);
    EXPECT_EQ(rsb.Count("Shutdown"), 1);
    EXPECT_TRUE(sfxIsSilentBackendInstalled());
    EXPECT_EQ(sfxGetVoiceCount(), 0);
    EXPECT_EQ(sfxGetBufferCount(), 0);
    EXPECT_EQ(sfxGetEnvironmentOfferCount(), 0);
    EXPECT_EQ(sfx_iCurrentAPI, SFX_API_NULL);
    EXPECT_EQ(sfx_ctHardwareVoices, 0);
    // A second one finds nothing running.
    sfxShutdown();
    EXPECT_EQ(rsb.Count("Shutdown"), 1);
  }
}

TEST_F(SoundStartup, StartingAgainFirstStopsTheBackEndThatRuns) {
  CRecordingSoundSystem rss;
  const SfxWaveFormat wf = sstFormat(1);
  sfxPlayBuffer(sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 0, 1.0f), SVF_LOOPING, -1);
  // The pass gives the voice its device voice, so there is something on the device to stop.
  rss.Pass(Time{0});
  ASSERT_EQ(rss.rss_rsb.rsb_ctVoices, 1);
  // Headless or not, what runs is shut down before the new operations go in.
  CExceptionContext ec;
  // This API needs no module, so the start cannot fail on loading one.
  sfxStartSoundSystem_t(ec, SFX_API_NULL);
  EXPECT_FALSE(ec.HasException());
  // The recording back end belongs to rss and can still be read after the silent operations have
  // replaced it.
  EXPECT_EQ(rss.rss_rsb.Count("Shutdown"), 1);
  EXPECT_EQ(rss.rss_rsb.rsb_ctVoices, 0);
  EXPECT_EQ(rss.rss_rsb.rsb_ctBuffers, 0);
  EXPECT_EQ(sfxGetBufferCount(), 0);
  EXPECT_TRUE(sfxIsSilentBackendInstalled());
}
