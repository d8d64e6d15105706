// The scheduler: its limits, the order of importance, attenuation, the
// loudness budget of a buffer, environments, suspension and the voices
// that end.

#include "Engine/Sound/Tests/System/SoundSystemTestSupport.h"
#include <cmath>

namespace {

class SoundScheduler : public CSoundSystemFixture {
protected:
  // A voice on a buffer of its own (duration 10 s) at the volume.
  static SFXHANDLE Own(ULONG ulFlags, FLOAT fVolume) {
    const SFXHANDLE iVoice = sfxPlayBuffer(StaticBuffer(1, 10.0f), ulFlags, -1);
    sfxSetVoiceVolume(iVoice, fVolume, TRUE);
    return iVoice;
  }
  static BOOL Realised(SFXHANDLE iVoice) { return Voice(iVoice).sv_pDeviceVoice != nullptr; }
  static CRecordingSoundBackend::SDeviceVoice &Device(SFXHANDLE iVoice) {
    return CRecordingSoundBackend::Device(Voice(iVoice));
  }
};

}  // namespace

TEST_F(SoundScheduler, TheLimitsAreClampedAndStoredBack) {
  struct SCase {
    INDEX ctActive, ctSame, ctActiveOut, ctSameOut;
  } acase[] = {{5, 5, 10, 5}, {80, 5, 50, 5}, {25, 1, 25, 2}, {25, 40, 25, 25}, {12, 20, 12, 12}};
  for (const SCase &c : acase) {
    sfx_iMaxActiveSounds = c.ctActive;
    sfx_iMaxActiveSameSounds = c.ctSame;
    Pass(0.0);
    EXPECT_EQ(sfx_iMaxActiveSounds, c.ctActiveOut) << c.ctActive;
    EXPECT_EQ(sfx_iMaxActiveSameSounds, c.ctSameOut) << c.ctSame;
  }
  sfx_fMasterVolume = 1.5f;
  sfx_fAttenuationByVoiceOver = 0.0f;
  Pass(0.0);
  EXPECT_EQ(sfx_fMasterVolume, 1.0f);
  EXPECT_EQ(sfx_fAttenuationByVoiceOver, 0.1f);
  sfx_fMasterVolume = std::nanf("");
  Pass(0.0);
  EXPECT_EQ(sfx_fMasterVolume, 0.0f);
}

TEST_F(SoundScheduler, OfThirtyAudibleVoicesTheTwentyFiveMostImportantGetDeviceVoices) {
  // Louder first; among the quietest five one one-shot and one loop.
  std::vector<SFXHANDLE> aiVoices;
  for (INDEX i = 0; i < 30; i++) {
    const ULONG ulFlags = i == 27 ? SVF_CHANNEL : SVF_LOOPING | SVF_CHANNEL;
    aiVoices.push_back(Own(ulFlags, 1.0f - 0.01f * i));
  }
  const SFXHANDLE iOneShot = aiVoices[27], iLoop = aiVoices[28];
  Pass(0.0);
  EXPECT_EQ(Backend().Count("CreateDeviceVoice"), 25);
  for (INDEX i = 0; i < 30; i++) EXPECT_EQ(Realised(aiVoices[i]), i < 25) << i;
  // The other five keep playing virtually; the one-shot among them ends in
  // the next pass, the loop goes on.
  EXPECT_TRUE(sfxIsVoicePlaying(iOneShot));
  Pass(0.1);
  EXPECT_FALSE(sfxIsVoicePlaying(iOneShot));
  EXPECT_TRUE(sfxIsVoicePlaying(iLoop));
  EXPECT_FALSE(Realised(iLoop));
  // Louder than the rest, the loop is realised again, started from its
  // start time; the least important of the others gives its device voice up.
  sfxSetVoiceVolume(iLoop, 2.0f, TRUE);
  Pass(0.2);
  ASSERT_TRUE(Realised(iLoop));
  EXPECT_TRUE(Device(iLoop).dv_ulLastFlags & SVF_JUSTSTARTED);
  EXPECT_FALSE(Realised(aiVoices[24]));
  EXPECT_EQ(Backend().rsb_ctVoices, 25);
  EXPECT_EQ(Backend().rsb_ctCommits, 3);
}

TEST_F(SoundScheduler, TheLoudnessOfOneBufferIsABudgetNotACount) {
  sfx_fMasterVolume = 1.0f;
  const INDEX iBuffer = StaticBuffer(1, 10.0f);
  std::vector<SFXHANDLE> aiCopies;
  for (INDEX i = 0; i < 6; i++) aiCopies.push_back(sfxPlayBuffer(iBuffer, SVF_LOOPING, -1));
  Pass(0.0);
  EXPECT_EQ(Backend().rsb_ctVoices, 5);
  EXPECT_FLOAT_EQ(sfxGetBuffer(iBuffer)->sb_fLoad, 5.0f);
  // Six realised; with the budget back at 5 one of them is stopped on the
  // device and, nothing draining, let go.
  sfx_iMaxActiveSameSounds = 6;
  Pass(0.1);
  EXPECT_EQ(Backend().rsb_ctVoices, 6);
  sfx_iMaxActiveSameSounds = 5;
  Pass(0.2);
  EXPECT_EQ(Backend().Count("StopVoice"), 1);
  EXPECT_EQ(Backend().rsb_ctVoices, 5);
  for (SFXHANDLE iVoice : aiCopies) EXPECT_TRUE(sfxIsVoicePlaying(iVoice));
  // Ten copies at half loudness fit the same budget.
  const INDEX iQuiet = StaticBuffer(1, 10.0f);
  for (INDEX i = 0; i < 10; i++) sfxSetVoiceVolume(sfxPlayBuffer(iQuiet, SVF_LOOPING, -1), 0.5f, TRUE);
  Pass(0.3);
  EXPECT_EQ(Backend().rsb_ctVoices, 15);
}

TEST_F(SoundScheduler, DistanceAndConeAttenuateAPositionedVoice) {
  sfx_fMasterVolume = 0.8f;
  const SFXHANDLE iVoice = Own(SVF_3D | SVF_LOOPING, 1.0f);
  sfxSetVoiceRange(iVoice, 2.0f, 10.0f, 1.0f, 360.0f, 360.0f);
  struct SCase {
    FLOAT fDistance, fEffective;
    BOOL bRealised;
  } acase[] = {{0.0f, 0.8f, TRUE}, {2.0f, 0.8f, TRUE}, {6.0f, 0.4f, TRUE}, {10.0f, 0.0f, FALSE}, {12.0f, 0.0f, FALSE}};
  for (const SCase &c : acase) {
    sfxSetVoicePlacement(iVoice, QuatVect(Quaternion::Identity(), Vector3f(0, 0, -c.fDistance)), Vector3f(0, 0, 0));
    Pass(0.0);
    EXPECT_FLOAT_EQ(Voice(iVoice).sv_fEffectiveVolume, c.fEffective) << c.fDistance;
    EXPECT_EQ(Realised(iVoice), c.bRealised) << c.fDistance;
  }
  // Not attenuated by the system: the master volume at any distance.
  sfxSetVoiceVolume(iVoice, 1.0f, FALSE);
  Pass(0.0);
  EXPECT_FLOAT_EQ(Voice(iVoice).sv_fEffectiveVolume, 0.8f);

  // A cone of 90 and 180 degrees with 0.2 outside, inside the hot spot.
  sfxSetVoiceVolume(iVoice, 1.0f, TRUE);
  sfxSetVoiceRange(iVoice, 5.0f, 10.0f, 0.2f, 90.0f, 180.0f);
  const FLOAT fCi = std::cos(3.1415927f / 4.0f), fCo = std::cos(3.1415927f / 2.0f);
  for (const FLOAT fX : {0.0f, 0.5701f, 1.0f}) {
    const Quaternion q{fX, 0, 0, std::sqrt(1.0f - fX * fX)};
    sfxSetVoicePlacement(iVoice, QuatVect(q, Vector3f(0, 0, -1)), Vector3f(0, 0, 0));
    Pass(0.0);
    const FLOAT fC = 1.0f - 2.0f * fX * fX;
    FLOAT fFactor = 1.0f;
    if (fC < fCo) {
      fFactor = 0.2f;
    } else if (fC <= fCi) {
      fFactor = 0.2f + 0.8f * (fCo - fC) / (fCo - fCi);
    }
    EXPECT_NEAR(Voice(iVoice).sv_fEffectiveVolume, 0.8f * fFactor, 1e-5f) << fX;
  }
}

TEST_F(SoundScheduler, VoicesAreOrderedByBufferPlayingStreamPositioningAndLoudness) {
  SfxVoice svFree, svStopped, svStatic, svStream, svPlain, svPositioned, svLoud, svQuiet;
  for (SfxVoice *psv : {&svFree, &svStopped, &svStatic, &svStream, &svPlain, &svPositioned, &svLoud, &svQuiet}) {
    sfxClearVoice(*psv);
    psv->sv_iBuffer = StaticBuffer();
    psv->sv_ulFlags = SVF_PLAYING;
    psv->sv_fEffectiveVolume = 1.0f;
  }
  const SfxWaveFormat wf = sstFormat(1);
  svFree.sv_iBuffer = 0;
  svStopped.sv_ulFlags = 0;
  svStream.sv_iBuffer = sfxCreateStreamingBuffer(4096, &wf, sizeof(wf));
  svPositioned.sv_ulFlags |= SVF_3D;
  svLoud.sv_fVolume = 0.9f;
  svQuiet.sv_fVolume = 0.1f;
  // Between two free slots the keys after the buffer still decide.
  SfxVoice svFreeStopped = svFree, svFreePositioned = svFree, svFreeQuiet = svFree;
  svFreeStopped.sv_ulFlags = 0;
  svFreePositioned.sv_ulFlags |= SVF_3D;
  svFreeQuiet.sv_fVolume = 0.1f;
  const struct {
    const SfxVoice &sv1, &sv2;
  } apair[] = {
    {svStatic, svFree}, {svStatic, svStopped}, {svStream, svStatic}, {svPlain, svPositioned}, {svLoud, svQuiet},
    {svFree, svFreeStopped}, {svFree, svFreePositioned}, {svFree, svFreeQuiet},
  };
  for (const auto &p : apair) {
    EXPECT_TRUE(sfxCompareVoices(p.sv1, p.sv2));
    EXPECT_FALSE(sfxCompareVoices(p.sv2, p.sv1));
  }
  EXPECT_FALSE(sfxCompareVoices(svFree, svFree));
  EXPECT_FALSE(sfxCompareVoices(svStatic, svPlain));
  // A loudness that is not a number counts as silence.
  svQuiet.sv_fVolume = std::nanf("");
  EXPECT_EQ(sfxGetVoiceLoudness(svQuiet), 0.0f);
}

TEST_F(SoundScheduler, TheHeaviestEnvironmentOfferOfAFrameIsChosen) {
  sfx_bEnvFXEnabled = TRUE;
  sfxAddEnvironment(SFX_ENV_STONEROOM, 1.0f);
  sfxAddEnvironment(SFX_ENV_CAVE, 1.0f);
  Pass(0.0);
  EXPECT_EQ(sfx_iChosenEnvironment, SFX_ENV_STONEROOM);
  EXPECT_EQ(sfxGetEnvironmentOfferCount(), 0);
  // A fifth offer in a frame is ignored.
  for (INDEX i = 0; i < 4; i++) sfxAddEnvironment(SFX_ENV_HALLWAY, 0.5f);
  sfxAddEnvironment(SFX_ENV_ARENA, 9.0f);
  EXPECT_EQ(sfxGetEnvironmentOfferCount(), 4);
  Pass(0.0);
  EXPECT_EQ(sfx_iChosenEnvironment, SFX_ENV_HALLWAY);
  // Without an offer above 0 the choice stays.
  sfxAddEnvironment(SFX_ENV_CAVE, 0.0f);
  Pass(0.0);
  EXPECT_EQ(sfx_iChosenEnvironment, SFX_ENV_HALLWAY);
  // With effects off nothing is chosen, but the offers still go.
  sfx_bEnvFXEnabled = FALSE;
  sfxAddEnvironment(SFX_ENV_CAVE, 1.0f);
  Pass(0.0);
  EXPECT_EQ(sfx_iChosenEnvironment, SFX_ENV_HALLWAY);
  EXPECT_EQ(sfxGetEnvironmentOfferCount(), 0);
}

TEST_F(SoundScheduler, AChangedMasterVolumeMarksTheListsVoicesOnce) {
  const SFXHANDLE iVoice = Own(SVF_LOOPING, 1.0f);
  Pass(0.0);
  EXPECT_EQ(List().ssl_fAppliedMasterVolume, sfx_fMasterVolume);
  Pass(0.1);
  EXPECT_FALSE(Device(iVoice).dv_ulLastFlags & SVF_VOLUMECHANGED);
  sfx_fMasterVolume = 0.5f;
  Pass(0.2);
  EXPECT_TRUE(Device(iVoice).dv_ulLastFlags & SVF_VOLUMECHANGED);
  Pass(0.3);
  EXPECT_FALSE(Device(iVoice).dv_ulLastFlags & SVF_VOLUMECHANGED);
}

TEST_F(SoundScheduler, ASuspendedListsVoicesComeBackAtTheirNextPass) {
  const SFXHANDLE iOneShot = Own(SVF_CHANNEL, 1.0f);
  const SfxWaveFormat wf = sstFormat(1);
  const SFXHANDLE iStream = sfxPlayStream(&wf, sizeof(wf), 4096, 0, -1);
  Pass(0.0);
  ASSERT_TRUE(Realised(iOneShot));
  const INDEX ctCommits = Backend().rsb_ctCommits;
  sfxSuspendListVoices();
  EXPECT_EQ(Backend().rsb_ctCommits, ctCommits + 1);
  EXPECT_FALSE(Realised(iOneShot));
  EXPECT_TRUE(Voice(iOneShot).sv_ulFlags & SVF_SUSPENDED);
  // The stream keeps its device voice, updated once as paused.
  ASSERT_TRUE(Realised(iStream));
  EXPECT_TRUE(Device(iStream).dv_ulLastFlags & SVF_PAUSED);
  EXPECT_TRUE(sfxIsVoicePlaying(iStream));
  EXPECT_TRUE(Voice(iStream).sv_ulFlags & SVF_SUSPENDED);
  // Suspended, the one-shot without a device voice does not end.
  Pass(0.1);
  EXPECT_TRUE(sfxIsVoicePlaying(iOneShot));
  EXPECT_TRUE(Realised(iOneShot));
  EXPECT_FALSE(Voice(iOneShot).sv_ulFlags & SVF_SUSPENDED);
  EXPECT_FALSE(Voice(iStream).sv_ulFlags & SVF_SUSPENDED);
  EXPECT_FALSE(Device(iStream).dv_bStopped);
  // Nothing playing on the device: nothing to commit.
  sfxReleaseVoice(iOneShot);
  sfxReleaseVoice(iStream);
  const INDEX ctNow = Backend().rsb_ctCommits;
  sfxSuspendListVoices();
  EXPECT_EQ(Backend().rsb_ctCommits, ctNow);
}

TEST_F(SoundScheduler, ARefusedDeviceVoiceEndsTheVoiceInThatPass) {
  Backend().rsb_bRefuseVoices = TRUE;
  const SFXHANDLE iLoop = Own(SVF_LOOPING | SVF_CHANNEL, 1.0f);
  Pass(0.0);
  EXPECT_FALSE(sfxIsVoicePlaying(iLoop));
  EXPECT_FALSE(Voice(iLoop).sv_ulFlags & SVF_JUSTSTARTED);
  // Owned by a channel, the slot stays.
  EXPECT_NE(Voice(iLoop).sv_iBuffer, 0);
}

TEST_F(SoundScheduler, AnEndedVoiceNoChannelOwnsGivesItsSlotBack) {
  const SFXHANDLE iOwned = Own(SVF_CHANNEL, 1.0f);
  const SFXHANDLE iLoose = Own(0, 1.0f);
  const SFXHANDLE iVirtual = Own(0, 0.0f);
  Pass(0.0);
  EXPECT_FALSE(Realised(iVirtual));
  Pass(0.5);
  // Silent, the loose one-shot left virtual ended and its slot is free.
  EXPECT_EQ(Voice(iVirtual).sv_iBuffer, 0);
  Pass(10.0);
  Pass(10.1);
  EXPECT_FALSE(sfxIsVoicePlaying(iOwned));
  EXPECT_NE(Voice(iOwned).sv_iBuffer, 0);
  EXPECT_EQ(Voice(iLoose).sv_iBuffer, 0);
  EXPECT_EQ(Backend().rsb_ctVoices, 0);
}

TEST_F(SoundScheduler, AStreamLeftVirtualIsStartedAgainWhenItIsRealised) {
  const SfxWaveFormat wf = sstFormat(1);
  const SFXHANDLE iStream = sfxPlayStream(&wf, sizeof(wf), 4096, 0, -1);
  Pass(0.0);
  ASSERT_TRUE(Realised(iStream));
  sfxSetVoiceVolume(iStream, 0.0f, TRUE);
  Pass(0.1);
  // Kept on the device, stopped.
  ASSERT_TRUE(Realised(iStream));
  EXPECT_TRUE(Device(iStream).dv_bStopped);
  EXPECT_EQ(Backend().Count("StopVoice 0"), 1);
  EXPECT_EQ(Backend().Count("StopVoice 0 flush"), 0);
  sfxSetVoiceVolume(iStream, 1.0f, TRUE);
  Pass(0.2);
  EXPECT_FALSE(Device(iStream).dv_bStopped);
}

TEST_F(SoundScheduler, VoicesOfAnotherListAreLeftAlone) {
  CSoundSyncList sslOther;
  sfxSetCurrentList(&sslOther);
  const SFXHANDLE iOther = Own(SVF_LOOPING, 1.0f);
  sfxSetCurrentList(&List());
  const SFXHANDLE iOwn = Own(SVF_LOOPING, 1.0f);
  Pass(0.0);
  EXPECT_TRUE(Realised(iOwn));
  EXPECT_FALSE(Realised(iOther));
  EXPECT_TRUE(Voice(iOther).sv_ulFlags & SVF_JUSTSTARTED);
  EXPECT_EQ(Voice(iOther).sv_ptmList, &sslOther.ssl_tmListTime);
  // Its own pass realises it.
  sfxSetCurrentList(&sslOther);
  sfxUpdateVoices();
  EXPECT_TRUE(Realised(iOther));
  sfxSetCurrentList(&List());
}

TEST_F(SoundScheduler, AListThatGoesEndsItsVoicesAndIsNoLongerCurrent) {
  SFXHANDLE iOwned = -1, iLoose = -1;
  {
    CSoundSyncList sslGone;
    sfxSetCurrentList(&sslGone);
    iOwned = Own(SVF_LOOPING | SVF_CHANNEL, 1.0f);
    iLoose = Own(SVF_LOOPING, 1.0f);
    sfxUpdateVoices();
    ASSERT_TRUE(Realised(iOwned));
  }
  EXPECT_EQ(sfxGetCurrentList(), nullptr);
  EXPECT_EQ(Backend().rsb_ctVoices, 0);
  EXPECT_FALSE(sfxIsVoicePlaying(iOwned));
  EXPECT_EQ(Voice(iOwned).sv_ptmList, nullptr);
  EXPECT_NE(Voice(iOwned).sv_iBuffer, 0);
  EXPECT_EQ(Voice(iLoose).sv_iBuffer, 0);
  EXPECT_EQ(sfxGetVoicePlayTime(iOwned), Time{0});
  sfxReleaseVoice(iOwned);
}
