// The commit of every scheduler pass: the clamped settings, the reverb's
// environment and its fall-back, the inactive application, and the report
// of the running back end.

#include "Engine/Sound/Tests/Backend/BackendTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Platform/Audio/AudioReverb.h"
#include "Platform/Audio/AudioReverbPresets.h"

namespace {

// The helpers compare whole parameter sets, so a test can tell which environment the reverb really
// runs and not just which one was asked for.
class XadCommit : public CXadBackendFixture {
protected:
  static SAudioReverbParams Preset(INDEX iEnvironment) {
    // The preset takes the same I3DL2 conversion that yields the reverb's native parameters, so
    // the results can be compared with ==.
    return pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(iEnvironment));
  }
  // Reads through the reverb object, so it may be called only while the back end runs, after
  // StartOffline.
  static const SAudioReverbParams &Applied(void) { return Backend().xad_prvReverb->GetAppliedParameters(); }
};

}  // namespace

TEST_F(XadCommit, TheReverbTakesTheChosenEnvironmentAndThePaddedCellWithoutEffects) {
  sfx_bAllowEAX = TRUE;
  StartOffline();
  EXPECT_TRUE(sfx_bEnvFXSupported);
  // No pass has run yet: starting alone already leaves the padded cell applied.
  EXPECT_EQ(Applied(), Preset(SFX_ENV_PADDEDCELL));
  sfxAddEnvironment(SFX_ENV_CAVE, 1.0f);
  Pass(100.0);
  EXPECT_EQ(Applied(), Preset(SFX_ENV_CAVE));
  EXPECT_EQ(Backend().xad_iLastEnvironment, SFX_ENV_CAVE);
  // "Stone hall" is the stone corridor.
  sfxAddEnvironment(SFX_ENV_STONEHALL, 1.0f);
  Pass(100.1);
  EXPECT_STREQ(pltGetI3DL2Preset(SFX_ENV_STONEHALL)->ip_strName, "Stone corridor");
  EXPECT_EQ(Applied(), Preset(SFX_ENV_STONEHALL));
  // Effects switched off: the padded cell at the next commit, and it stays.
  sfx_bAllowEAX = FALSE;
  Pass(100.2);
  EXPECT_FALSE(sfx_bEnvFXEnabled);
  EXPECT_EQ(Applied(), Preset(SFX_ENV_PADDEDCELL));
  // The stone hall is still the chosen environment here, and a second pass must not bring it back
  // while effects are off.
  Pass(100.3);
  EXPECT_EQ(Applied(), Preset(SFX_ENV_PADDEDCELL));
  // On again: the chosen one.
  sfx_bAllowEAX = TRUE;
  // No environment is added again, so the choice must have outlived the passes without effects.
  Pass(100.4);
  EXPECT_TRUE(sfx_bEnvFXEnabled);
  EXPECT_EQ(Applied(), Preset(SFX_ENV_STONEHALL));
}

TEST_F(XadCommit, EffectsThatAreNotAllowedStayOffWhateverTheEnvironment) {
  sfx_bAllowEAX = FALSE;
  StartOffline();
  // Set directly, without sfxAddEnvironment, so that an environment is chosen before the first
  // pass.
  sfx_iChosenEnvironment = SFX_ENV_HANGAR;
  Pass(100.0);
  EXPECT_FALSE(sfx_bEnvFXEnabled);
  EXPECT_EQ(Applied(), Preset(SFX_ENV_PADDEDCELL));
}

TEST_F(XadCommit, AnInactiveApplicationIsSilentAndActivationResumesWhereItWas) {
  CStdWndSystem sws;
  CWinSysImp_NULL *pwsi = new CWinSysImp_NULL;
  sws.sws_pwsi = pwsi;
  wnd_pWindowSystem = &sws;
  StartOffline();
  const INDEX iBuffer = Buffer(attTone(440.0f, 44100, 44100), 1, 44100);
  const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, SVF_LOOPING, -1);
  Pass(100.0);
  EXPECT_GT(attPeak(Render(1000)), 0.1f);
  pwsi->wsi_bApplicationActive = FALSE;
  Pass(100.1);
  EXPECT_FALSE(Backend().xad_pae->IsStarted());
  EXPECT_EQ(attPeak(Render(1000)), 0.0f);
  // The 1000 frames rendered before the stop count, the 1000 silent ones after it do not.
  EXPECT_EQ(Source(iVoice)->GetState().vs_iPosition, 1000);
  // Changes wait while nothing is heard.
  sfxSetVoiceVolume(iVoice, 0.5f, TRUE);
  Pass(100.2);
  EXPECT_EQ(Render(1)[0], 0.0f);
  pwsi->wsi_bApplicationActive = TRUE;
  Pass(100.3);
  EXPECT_TRUE(Backend().xad_pae->IsStarted());
  EXPECT_EQ(Source(iVoice)->GetState().vs_iPosition, 1000);
  const std::vector<FLOAT> af = Render(1);
  // Frame 1000 lies 9.977 turns into the tone, where the sine is about -0.142, so about -0.036 is
  // expected. At the old volume it would be twice that, well outside the tolerance.
  EXPECT_NEAR(af[0], 0.5f * 0.5f * sinf(2.0f * 3.14159265f * 440.0f * 1000.0f / 44100.0f), 1e-3f);
  sfxShutdown();
  // The window system is a local of this test, so the global pointer must be cleared before it
  // goes out of scope.
  wnd_pWindowSystem = nullptr;
}

TEST_F(XadCommit, TheCommitClampsTheBackEndsSettingsAndTheReportNamesIt) {
  StartOffline();
  sfx_fDopplerEffectBias = 20.0f;
  xad_fStereoSeparation = 0.0f;
  Pass(100.0);
  // The clamped value is written back to the setting itself. The bias is held to 0 to 10 and the
  // separation to 0.1 to 1, and the second pass tests the opposite end of both.
  EXPECT_EQ(sfx_fDopplerEffectBias, 10.0f);
  EXPECT_EQ(xad_fStereoSeparation, 0.1f);
  sfx_fDopplerEffectBias = -1.0f;
  xad_fStereoSeparation = 3.0f;
  Pass(100.1);
  EXPECT_EQ(sfx_fDopplerEffectBias, 0.0f);
  EXPECT_EQ(xad_fStereoSeparation, 1.0f);
  CLogLines ll;
  sfxInfo();
  const std::vector<std::string> astr = ll.Take();
  // Stops the test here if lines are missing, as the checks below index up to astr[4].
  ASSERT_GE(astr.size(), 5u);
  EXPECT_EQ(astr[1], "Sfx API: XAudio2\n");
  EXPECT_EQ(astr[2], "Device: Offline mixer\n");
  EXPECT_EQ(astr[3], "Mixer freq: 44100 Hz\n");
  EXPECT_EQ(astr[4], "HW voices: 64\n");
}
