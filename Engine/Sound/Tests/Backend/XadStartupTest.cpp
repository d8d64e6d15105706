// Starting the back end: the failures and their messages, the running
// state it reports, and a tone played end to end through SDL's disk driver.

#include "Engine/Sound/Tests/Backend/BackendTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/TempFolder.h"
#include <chrono>
#include <thread>

namespace {

class XadStartup : public CXadBackendFixture {
protected:
  // API 3 started; its error, empty when it ran.
  static std::string Start(void) {
    CExceptionContext ec;
    sfxStartSoundSystem_t(ec, SFX_API_XAD);
    return ec.HasException() ? std::string(ec.GetText()) : std::string();
  }
};

}  // namespace

TEST_F(XadStartup, WhenAPartOfTheOutputCannotBeMadeTheGameRunsSilent) {
  {
    CAttEnvironment aeDriver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_EQ(Start(), "SfxAPI error: (XAudio2) Cannot create main object.");
    EXPECT_TRUE(sfxIsSilentBackendInstalled());
    EXPECT_EQ(sfx_iCurrentAPI, SFX_API_NULL);
    EXPECT_EQ(Backend().xad_pae, nullptr);
  }
  // The reverb's lines need a rate of 8000 at least.
  xadSetOfflineOutput(2, 4000);
  EXPECT_EQ(Start(), "SfxAPI error: (XAudio2) Cannot create reverb object.");
  EXPECT_TRUE(sfxIsSilentBackendInstalled());
  EXPECT_EQ(Backend().xad_pae, nullptr);
  // A sound played meanwhile is silent and ends.
  const SfxWaveFormat wf = xbtFormat(1);
  const INDEX iBuffer = sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 0, 1.0f);
  const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, 0, -1);
  Pass(100.0);
  EXPECT_FALSE(sfxIsVoicePlaying(iVoice));
  // Shutting down the silent operations frees nothing: the buffer goes here.
  sfxReleaseVoice(iVoice);
  sfxReleaseBuffer(iBuffer);
}

TEST_F(XadStartup, ARunningBackEndReportsItselfAndShutsDownCompletely) {
  StartOffline(2, 44100);
  EXPECT_EQ(sfx_ctHardwareVoices, 64);
  EXPECT_TRUE(sfx_bEnvFXInitialized);
  EXPECT_TRUE(sfx_bEnvFXSupported);
  ASSERT_EQ(sfx_astrDeviceNames.Count(), 1);
  EXPECT_STREQ(sfx_astrDeviceNames[0].ConstData(), "Offline mixer");
  EXPECT_EQ(sfx_iCurrentDevice, 0);
  EXPECT_EQ(Backend().xad_iLastEnvironment, -1);
  EXPECT_TRUE(Backend().xad_bEngineStarted);
  const INDEX iBuffer = Buffer(attTone(440.0f, 44100, 4410), 1, 44100);
  const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, SVF_LOOPING | SVF_3D, -1);
  Place(iVoice, Vector3f(1, 0, -1));
  Pass(100.0);
  sfxReleaseVoice(iVoice);
  sfxShutdown();
  EXPECT_EQ(Backend().xad_pae, nullptr);
  EXPECT_EQ(Backend().xad_apvPool.Count(), 0);
  EXPECT_FALSE(sfx_bEnvFXInitialized);
  EXPECT_EQ(sfx_astrDeviceNames.Count(), 0);
  EXPECT_EQ(sfx_iCurrentDevice, -1);
}

TEST_F(XadStartup, AToneAtOneSideIsWrittenLouderOnThatSideByTheDiskDriver) {
  CTempFolder tf;
  ASSERT_TRUE(tf.IsValid());
  for (const FLOAT fSide : {-1.0f, 1.0f}) {
    const std::string strFile = tf.File(fSide < 0 ? "Left.raw" : "Right.raw");
    CAttEnvironment aeDriver("SDL_AUDIODRIVER", "disk");
    CAttEnvironment aeFile("SDL_DISKAUDIOFILE", strFile.c_str());
    StartAPI(100.0);
    EXPECT_EQ(Backend().xad_ddDevice.dd_ulRate, 44100u);
    const INDEX iBuffer = Buffer(attTone(440.0f, 44100, 22050), 1, 44100);
    const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, SVF_3D, -1);
    Place(iVoice, Vector3f(3.0f * fSide, 0, 0));
    DOUBLE dClock = 100.0;
    Pass(dClock);
    // The device plays it in real time; the list's clock follows along.
    for (INDEX i = 0; i < 300 && sfxIsVoicePlaying(iVoice); i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      dClock += 0.01;
      Pass(dClock);
    }
    EXPECT_FALSE(sfxIsVoicePlaying(iVoice));
    sfxShutdown();
    xbtExpectToneAtSide(strFile, fSide);
  }
}
