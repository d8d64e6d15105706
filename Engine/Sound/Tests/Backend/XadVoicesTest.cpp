// Device voices: which are split into ears and sent to the reverb, how a
// positioned voice is panned, filtered and pitched, and the pool of idle
// voices.

#include "Engine/Sound/Tests/Backend/BackendTestSupport.h"
#include "Platform/Audio/AudioPanner.h"
#include "Platform/Tests/Audio/AudioTestSupport.h"

namespace {

class XadVoices : public CXadBackendFixture {
protected:
  // A looping voice of a 440 Hz tone of the channels, positioned or not.
  SFXHANDLE Tone(UWORD uwChannels, BOOL bPositioned, const Vector3f &v = Vector3f(0, 0, -5)) {
    const INDEX iBuffer = Buffer(attTone(440.0f, 44100, 44100, uwChannels), uwChannels, 44100);
    const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, SVF_LOOPING | (bPositioned ? SVF_3D : 0), -1);
    Place(iVoice, v);
    return iVoice;
  }
};

}  // namespace

TEST_F(XadVoices, AStereoBufferIsNeverSplitAndAPositionedMonoOneGetsEarsAndAReverbSend) {
  StartOffline(2);
  const SFXHANDLE iStereo = Tone(2, TRUE), iMono = Tone(1, TRUE), iPlain = Tone(1, FALSE);
  Pass(100.0);
  CXadSoundBackend &xb = Backend();
  const SXadDeviceVoice &dvStereo = *Device(iStereo);
  EXPECT_EQ(dvStereo.xdv_psmvLeftEar, nullptr);
  ASSERT_EQ(dvStereo.xdv_psvSource->GetSendCount(), 1);
  EXPECT_EQ(dvStereo.xdv_psvSource->GetSend(0), xb.xad_pmvMaster);
  FLOAT afMatrix[4];
  ASSERT_TRUE(dvStereo.xdv_psvSource->GetOutputMatrix(xb.xad_pmvMaster, afMatrix));
  EXPECT_EQ(std::vector<FLOAT>(afMatrix, afMatrix + 4), std::vector<FLOAT>({0.9f, 0.0f, 0.0f, 0.9f}));

  const SXadDeviceVoice &dvMono = *Device(iMono);
  ASSERT_NE(dvMono.xdv_psmvLeftEar, nullptr);
  ASSERT_NE(dvMono.xdv_psmvRightEar, nullptr);
  CAudioSourceVoice *psv = dvMono.xdv_psvSource;
  ASSERT_EQ(psv->GetSendCount(), 3);
  EXPECT_EQ(psv->GetSend(0), dvMono.xdv_psmvLeftEar);
  EXPECT_EQ(psv->GetSend(1), dvMono.xdv_psmvRightEar);
  EXPECT_EQ(psv->GetSend(2), xb.xad_psmvReverb);
  EXPECT_EQ(psv->GetFlags() & AVF_USE_FILTER, 0u);
  EXPECT_TRUE(dvMono.xdv_psmvLeftEar->GetFlags() & AVF_USE_FILTER);
  ASSERT_TRUE(dvMono.xdv_psmvLeftEar->GetOutputMatrix(xb.xad_pmvMaster, afMatrix));
  EXPECT_EQ(std::vector<FLOAT>(afMatrix, afMatrix + 2), std::vector<FLOAT>({1.0f, 0.0f}));
  ASSERT_TRUE(dvMono.xdv_psmvRightEar->GetOutputMatrix(xb.xad_pmvMaster, afMatrix));
  EXPECT_EQ(std::vector<FLOAT>(afMatrix, afMatrix + 2), std::vector<FLOAT>({0.0f, 1.0f}));

  // Not positioned: straight into the mastering voice.
  const SXadDeviceVoice &dvPlain = *Device(iPlain);
  EXPECT_EQ(dvPlain.xdv_psmvLeftEar, nullptr);
  ASSERT_EQ(dvPlain.xdv_psvSource->GetSendCount(), 1);
  EXPECT_EQ(dvPlain.xdv_psvSource->GetSend(0), xb.xad_pmvMaster);
  // The reverb hears the positioned voice.
  Render(4410);
  EXPECT_GT(attRMS(Render(4410)), 0.1);
}

TEST_F(XadVoices, OnAWiderOutputAPositionedVoiceIsFilteredAndPannedItselfBesideItsReverbSend) {
  StartOffline(6);
  const SFXHANDLE iMono = Tone(1, TRUE, Vector3f(0, 0, -5)), iPlain = Tone(1, FALSE), iStereo = Tone(2, FALSE);
  Pass(100.0);
  CXadSoundBackend &xb = Backend();
  CAudioSourceVoice *psv = Source(iMono);
  EXPECT_EQ(Device(iMono)->xdv_psmvLeftEar, nullptr);
  EXPECT_TRUE(psv->GetFlags() & AVF_USE_FILTER);
  ASSERT_EQ(psv->GetSendCount(), 2);
  EXPECT_EQ(psv->GetSend(0), xb.xad_pmvMaster);
  EXPECT_EQ(psv->GetSend(1), xb.xad_psmvReverb);
  // Straight ahead: the centre speaker.
  FLOAT afMatrix[12];
  ASSERT_TRUE(psv->GetOutputMatrix(xb.xad_pmvMaster, afMatrix));
  EXPECT_NEAR(afMatrix[2], 1.0f, 1e-5f);
  EXPECT_EQ(psv->GetFilterParameters().fp_fFrequency, 1.0f);
  // The mono and stereo matrices on the six speakers.
  ASSERT_TRUE(Source(iPlain)->GetOutputMatrix(xb.xad_pmvMaster, afMatrix));
  EXPECT_EQ(std::vector<FLOAT>(afMatrix, afMatrix + 6), std::vector<FLOAT>({0.9f, 0.9f, 0.0f, 0.7f, 0.5f, 0.5f}));
  ASSERT_TRUE(Source(iStereo)->GetOutputMatrix(xb.xad_pmvMaster, afMatrix));
  EXPECT_EQ(std::vector<FLOAT>(afMatrix, afMatrix + 12),
            std::vector<FLOAT>({0.9f, 0.0f, 0.0f, 0.7f, 0.5f, 0.0f, 0.0f, 0.9f, 0.0f, 0.7f, 0.0f, 0.5f}));
  // Under water every filter is at half.
  sfx_iChosenEnvironment = SFX_ENV_UNDERWATER;
  Place(iMono, Vector3f(0, 0, -6));
  Pass(100.1);
  EXPECT_EQ(psv->GetFilterParameters().fp_fFrequency, 0.5f);
}

TEST_F(XadVoices, AVoiceAtTheLeftIsLouderInTheLeftEarAndDullerInTheRight) {
  StartOffline(2);
  const SFXHANDLE iVoice = Tone(1, TRUE, Vector3f(-5, 0, 0));
  Pass(100.0);
  const SXadDeviceVoice &dv = *Device(iVoice);
  // The panner's gains of a sound at the left, blended by the separation.
  CAudioPanner ap(2, 400.0f);
  SAudioEmitter ae;
  ae.ae_vPosition = Vector3f(-5, 0, 0);
  FLOAT afMatrix[2], fDoppler;
  ap.Calculate(SAudioListener(), ae, 1.0f, afMatrix, fDoppler);
  const FLOAT fS = xad_fStereoSeparation;
  EXPECT_FLOAT_EQ(dv.xdv_psmvLeftEar->GetVolume(), (1.0f - fS) + fS * afMatrix[0]);
  EXPECT_FLOAT_EQ(dv.xdv_psmvRightEar->GetVolume(), (1.0f - fS) + fS * afMatrix[1]);
  // Muffled by the distance (0.4 x 5 / 50), and the right ear by the side.
  EXPECT_FLOAT_EQ(dv.xdv_psmvLeftEar->GetFilterParameters().fp_fFrequency, 1.0f - 0.04f);
  EXPECT_FLOAT_EQ(dv.xdv_psmvRightEar->GetFilterParameters().fp_fFrequency, 1.0f - (0.04f + fS * 0.4f));
  // Within the hot spot the voice has the master volume.
  EXPECT_EQ(dv.xdv_psvSource->GetVolume(), 1.0f);
  Render(4410);
  const std::vector<FLOAT> af = Render(22050);
  EXPECT_GT(attRMS(attChannel(af, 2, 0)), 1.5 * attRMS(attChannel(af, 2, 1)));
  // Behind and below the muffle grows: 0.4 nz and 0.3 of -ny.
  Place(iVoice, Vector3f(0, -3, 4));
  Pass(100.1);
  EXPECT_NEAR(dv.xdv_psmvLeftEar->GetFilterParameters().fp_fFrequency,
              1.0f - (0.4f * 5.0f / 50.0f + 0.4f * 0.8f + 0.3f * 0.6f), 1e-5f);
  // Far beyond the fall-off the filters close instead of going below 0.
  Place(iVoice, Vector3f(0, 0, 400));
  sfxSetVoiceVolume(iVoice, 1.0f, FALSE);
  Pass(100.2);
  EXPECT_EQ(dv.xdv_psmvLeftEar->GetFilterParameters().fp_fFrequency, 0.0f);
}

TEST_F(XadVoices, AVoiceWithoutARangeIsNotMuffledByItsDistance) {
  StartOffline(2);
  const INDEX iBuffer = Buffer(attTone(440.0f, 44100, 4410), 1, 44100);
  const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, SVF_LOOPING | SVF_3D, -1);
  sfxSetVoiceVolume(iVoice, 1.0f, FALSE);
  sfxSetVoicePlacement(iVoice, QuatVect(Quaternion{0, 0, 0, 1}, Vector3f(0, 0, -30)), Vector3f(0, 0, 0));
  ASSERT_EQ(sfxGetVoice(iVoice)->sv_fFallOff, 0.0f);
  Pass(100.0);
  EXPECT_EQ(Device(iVoice)->xdv_psmvLeftEar->GetFilterParameters().fp_fFrequency, 1.0f);
}

TEST_F(XadVoices, AnApproachingVoiceIsPitchedUpByTheDopplerFactor) {
  StartOffline(2);
  // Ahead of the listener (the engine's -z) and coming closer at 40.
  const SFXHANDLE iVoice = Tone(1, TRUE);
  sfxSetVoicePitch(iVoice, 1.2f);
  Place(iVoice, Vector3f(0, 0, -20), Vector3f(0, 0, 40));
  Pass(100.0);
  EXPECT_FLOAT_EQ(Source(iVoice)->GetFrequencyRatio(), 1.2f * 400.0f / 360.0f);
  // A bias of 0 takes the effect away; the ratio never passes 2.
  sfx_fDopplerEffectBias = 0.0f;
  Place(iVoice, Vector3f(0, 0, -19), Vector3f(0, 0, 40));
  Pass(100.1);
  EXPECT_FLOAT_EQ(Source(iVoice)->GetFrequencyRatio(), 1.2f);
  sfx_fDopplerEffectBias = 8.0f;
  Place(iVoice, Vector3f(0, 0, -18), Vector3f(0, 0, 40));
  Pass(100.2);
  EXPECT_FLOAT_EQ(Source(iVoice)->GetFrequencyRatio(), 2.0f);
}

TEST_F(XadVoices, ReleasedPCMVoicesWaitInThePoolForAVoiceLikeThem) {
  StartOffline(2);
  CXadSoundBackend &xb = Backend();
  const SFXHANDLE iFirst = Tone(1, TRUE);
  Pass(100.0);
  CAudioSourceVoice *psvFirst = Source(iFirst);
  const INDEX ctSources = xb.xad_pae->CountSourceVoices();
  sfxReleaseVoice(iFirst);
  ASSERT_EQ(xb.xad_apvPool.Count(), 1);
  EXPECT_EQ(xb.xad_apvPool[0].xpv_ubPositioned, 1);
  EXPECT_EQ(psvFirst->GetState().vs_ctQueuedBuffers, 0);
  // Not alike: a voice that is not positioned gets a voice of its own.
  const SFXHANDLE iPlain = Tone(1, FALSE);
  Pass(100.1);
  EXPECT_NE(Source(iPlain), psvFirst);
  EXPECT_EQ(xb.xad_apvPool.Count(), 1);
  // Alike: the pooled voice with its ears, at the new rate.
  const INDEX iBuffer = Buffer(attTone(300.0f, 22050, 22050), 1, 22050);
  const SFXHANDLE iSecond = sfxPlayBuffer(iBuffer, SVF_3D, -1);
  Place(iSecond, Vector3f(1, 0, 0));
  Pass(100.2);
  EXPECT_EQ(Source(iSecond), psvFirst);
  EXPECT_EQ(psvFirst->GetSourceSampleRate(), 22050u);
  EXPECT_EQ(xb.xad_apvPool.Count(), 0);
  EXPECT_EQ(xb.xad_pae->CountSourceVoices(), ctSources + 1);
  // Without reuse the pool empties at the next commit.
  sfxReleaseVoice(iSecond);
  sfxReleaseVoice(iPlain);
  EXPECT_EQ(xb.xad_apvPool.Count(), 2);
  xad_bReuseVoices = FALSE;
  Pass(100.3);
  EXPECT_EQ(xb.xad_apvPool.Count(), 0);
  EXPECT_EQ(xb.xad_pae->CountSourceVoices(), 0);
  EXPECT_EQ(xb.xad_pae->CountSubmixVoices(), 1);  // the reverb's
}
