// Voices of the sound system: starting on buffers and streams, their
// setters, pausing, releasing and the stream blocks.

#include "Engine/Sound/Tests/System/SoundSystemTestSupport.h"
#include <cmath>

namespace {

class SoundVoices : public CSoundSystemFixture {};

}  // namespace

TEST_F(SoundVoices, PlayingTakesAFreeSlotOrTheOneAskedForAndMarksTheVoiceStarted) {
  const INDEX iBuffer = StaticBuffer();
  // Buffer index 0 stands for no buffer, as the free slot checked below also shows, and iBuffer +
  // 1 was never created. Both are refused with -1.
  EXPECT_EQ(sfxPlayBuffer(0, 0, -1), -1);
  EXPECT_EQ(sfxPlayBuffer(iBuffer + 1, 0, -1), -1);
  // A clock away from zero shows that the start time is taken from the list.
  List().ssl_tmListTime = sstSeconds(3.0);
  const SFXHANDLE iFirst = sfxPlayBuffer(iBuffer, SVF_LOOPING | SVF_3D, -1);
  EXPECT_EQ(iFirst, 0);
  const SfxVoice &sv = Voice(iFirst);
  EXPECT_EQ(sv.sv_iBuffer, iBuffer);
  // Compares the whole flag word, so a start that sets one flag more or less fails here.
  EXPECT_EQ(sv.sv_ulFlags, SVF_LOOPING | SVF_3D | SVF_PLAYING | SVF_JUSTSTARTED | SVF_ALLCHANGED);
  EXPECT_EQ(sv.sv_fVolume, 1.0f);
  EXPECT_EQ(sv.sv_fPitch, 1.0f);
  // The voice points at the list's clock instead of copying it, so its play time moves on whenever
  // the list time does.
  EXPECT_EQ(sv.sv_ptmList, &List().ssl_tmListTime);
  EXPECT_EQ(sv.sv_tmStart, sstSeconds(3.0));
  EXPECT_TRUE(sfxIsVoicePlaying(iFirst));
  // An index past the table grows it with free slots.
  EXPECT_EQ(sfxPlayBuffer(iBuffer, 0, 5), 5);
  // Slot 0 was taken and slot 5 asked for, so the table now holds 0 to 5 with 1 to 4 free. The
  // next call with -1 therefore gets 1, and SFX_MAX_VOICES itself is already out of range.
  EXPECT_EQ(sfxGetVoiceCount(), 6);
  EXPECT_EQ(Voice(3).sv_iBuffer, 0);
  EXPECT_EQ(sfxPlayBuffer(iBuffer, 0, -1), 1);
  EXPECT_EQ(sfxPlayBuffer(iBuffer, 0, SFX_MAX_VOICES), -1);
  // A slot that plays again loses its buffer's load.
  sfxGetBuffer(iBuffer)->sb_fLoad = 2.0f;
  EXPECT_EQ(sfxPlayBuffer(iBuffer, 0, iFirst), iFirst);
  EXPECT_EQ(sfxGetBuffer(iBuffer)->sb_fLoad, 0.0f);
  EXPECT_EQ(sfxGetVoicePlayTime(iFirst), Time{0});
  // The replay above started at 3.0 again, so a clock of 4.5 gives 1.5 seconds.
  List().ssl_tmListTime = sstSeconds(4.5);
  EXPECT_EQ(sfxGetVoicePlayTime(iFirst), sstSeconds(1.5));
}

TEST_F(SoundVoices, AVoiceOnATwoChannelBufferIsNeverPositioned) {
  const INDEX iStereo = StaticBuffer(2);
  const SFXHANDLE iVoice = sfxPlayBuffer(iStereo, SVF_3D, -1);
  EXPECT_FALSE(Voice(iVoice).sv_ulFlags & SVF_3D);
  const SfxWaveFormat wf = sstFormat(2);
  const SFXHANDLE iStream = sfxPlayStream(&wf, sizeof(wf), 4096, SVF_3D, -1);
  EXPECT_FALSE(Voice(iStream).sv_ulFlags & SVF_3D);
}

TEST_F(SoundVoices, VolumePitchRangeAndPlacementSetTheirChangeFlags) {
  const SFXHANDLE iVoice = sfxPlayBuffer(StaticBuffer(), 0, -1);
  SfxVoice &sv = Voice(iVoice);
  // A fresh voice has its change flags set; they are cleared before a step so that a flag seen
  // afterwards comes from that step.
  sv.sv_ulFlags &= ~SVF_ALLCHANGED;
  sfxSetVoiceVolume(iVoice, 1.0f, TRUE);
  EXPECT_FALSE(sv.sv_ulFlags & SVF_VOLUMECHANGED);
  // The volume is the same as before, but turning attenuation off is a change in itself and has to
  // raise the volume flag.
  sfxSetVoiceVolume(iVoice, 1.0f, FALSE);
  EXPECT_TRUE(sv.sv_ulFlags & SVF_NOTATTENUATED);
  EXPECT_TRUE(sv.sv_ulFlags & SVF_VOLUMECHANGED);
  sv.sv_ulFlags &= ~SVF_ALLCHANGED;
  sfxSetVoiceVolume(iVoice, 0.5f, FALSE);
  EXPECT_TRUE(sv.sv_ulFlags & SVF_VOLUMECHANGED);
  EXPECT_EQ(sv.sv_fVolume, 0.5f);
  sv.sv_ulFlags &= ~SVF_ALLCHANGED;
  // Pitch has no flag of its own here: a real change raises SVF_VOLUMECHANGED, and setting the
  // present value raises nothing.
  sfxSetVoicePitch(iVoice, 1.0f);
  EXPECT_FALSE(sv.sv_ulFlags & SVF_VOLUMECHANGED);
  sfxSetVoicePitch(iVoice, 1.25f);
  EXPECT_TRUE(sv.sv_ulFlags & SVF_VOLUMECHANGED);

  // The range sets no flag; the scheduler reads it every pass.
  sv.sv_ulFlags &= ~SVF_ALLCHANGED;
  // Each value is out of range or made pointless by another. The hot spot rises to 0, the fall-off
  // is held 0.01 above it, and the cone volume drops to 1. With that volume both cosines are -1,
  // although 90 and 120 degrees would otherwise give about 0.71 and 0.5.
  sfxSetVoiceRange(iVoice, -2.0f, -1.0f, 1.5f, 90.0f, 120.0f);
  EXPECT_EQ(sv.sv_fHotSpot, 0.0f);
  EXPECT_FLOAT_EQ(sv.sv_fFallOff, 0.01f);
  EXPECT_EQ(sv.sv_fConeVolume, 1.0f);
  EXPECT_EQ(sv.sv_fInnerConeCos, -1.0f);
  EXPECT_EQ(sv.sv_fOuterConeCos, -1.0f);
  // The fall-off of 2 lies inside the hot spot of 5 and is moved to 5.01. The inner angle of 400
  // is cut to 360, and the outer one of 90 is raised to match it.
  sfxSetVoiceRange(iVoice, 5.0f, 2.0f, 0.25f, 400.0f, 90.0f);
  EXPECT_FLOAT_EQ(sv.sv_fFallOff, 5.01f);
  EXPECT_FLOAT_EQ(sv.sv_fInnerConeCos, -1.0f);  // 360 degrees
  EXPECT_FLOAT_EQ(sv.sv_fOuterConeCos, -1.0f);  // at least the inner angle
  // The angles are full cone widths, so the cosine is taken of half of each: 90 degrees gives cos
  // 45, about 0.707, and 180 gives cos 90, which is 0.
  sfxSetVoiceRange(iVoice, 1.0f, 10.0f, 0.25f, 90.0f, 180.0f);
  EXPECT_NEAR(sv.sv_fInnerConeCos, std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(sv.sv_fOuterConeCos, 0.0f, 1e-6f);
  EXPECT_EQ(sv.sv_ulFlags & SVF_ALLCHANGED, 0u);

  // Placement: only a change sets the flag; the velocity is kept in range.
  sfxSetVoicePlacement(iVoice, QuatVect::Identity(), Vector3f(0, 0, 0));
  EXPECT_FALSE(sv.sv_ulFlags & SVF_PLACEMENTCHANGED);
  sfxSetVoicePlacement(iVoice, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)), Vector3f(0, 0, 0));
  EXPECT_TRUE(sv.sv_ulFlags & SVF_PLACEMENTCHANGED);
  sv.sv_ulFlags &= ~SVF_ALLCHANGED;
  // Handing back the voice's own placement leaves the velocity as the sole change. Its components
  // are clamped one by one to 250 either way: 300 becomes 250, -1000 becomes -250, and 5 stays.
  sfxSetVoicePlacement(iVoice, sv.sv_qvPlacement, Vector3f(300, -1000, 5));
  EXPECT_TRUE(sv.sv_ulFlags & SVF_PLACEMENTCHANGED);
  EXPECT_EQ(sv.sv_vVelocity, Vector3f(250, -250, 5));
  EXPECT_EQ(sv.sv_qvPlacement.v, Vector3f(1, 2, 3));
}

TEST_F(SoundVoices, PausingResumingAndLeavingALoopFollowTheVoicesState) {
  const SFXHANDLE iVoice = sfxPlayBuffer(StaticBuffer(), SVF_LOOPING, -1);
  SfxVoice &sv = Voice(iVoice);
  sv.sv_ulFlags &= ~SVF_ALLCHANGED;
  // Resuming a voice that is not paused must leave the transport flag alone.
  sfxResumeVoice(iVoice);
  EXPECT_FALSE(sv.sv_ulFlags & SVF_TRANSPORTCHANGED);
  sfxPauseVoice(iVoice);
  EXPECT_TRUE(sfxIsVoicePaused(iVoice));
  EXPECT_FALSE(sfxIsVoicePlaying(iVoice));
  EXPECT_TRUE(sv.sv_ulFlags & SVF_TRANSPORTCHANGED);
  // A paused loop does not leave its loop.
  sfxStopVoiceLooping(iVoice);
  EXPECT_FALSE(sv.sv_ulFlags & SVF_LEAVELOOP);
  sfxResumeVoice(iVoice);
  EXPECT_TRUE(sfxIsVoicePlaying(iVoice));
  EXPECT_FALSE(sfxIsVoicePaused(iVoice));
  sfxStopVoiceLooping(iVoice);
  EXPECT_TRUE(sv.sv_ulFlags & SVF_LEAVELOOP);
  // A free slot is cleared; indices outside the table are ignored.
  SfxVoice &svFree = Voice(sfxAllocateVoiceSlot());
  // Slot 0 is in use, so the allocated slot is the last one and the count minus one finds it. It
  // has no buffer, and resuming it wipes the stale pause flag instead of starting anything.
  svFree.sv_ulFlags = SVF_PAUSED;
  sfxResumeVoice(sfxGetVoiceCount() - 1);
  EXPECT_EQ(svFree.sv_ulFlags, 0u);
  // One index below the table and one far past its two slots: setters must do nothing, and queries
  // must answer FALSE or zero.
  for (SFXHANDLE iBad : {-1, 99}) {
    sfxPauseVoice(iBad);
    sfxResumeVoice(iBad);
    sfxStopVoiceLooping(iBad);
    sfxReleaseVoice(iBad);
    sfxSetVoiceVolume(iBad, 1.0f, TRUE);
    sfxSetVoicePitch(iBad, 1.0f);
    sfxSetVoiceRange(iBad, 1, 2, 1, 360, 360);
    sfxSetVoicePlacement(iBad, QuatVect::Identity(), Vector3f(0, 0, 0));
    EXPECT_FALSE(sfxIsVoicePlaying(iBad));
    EXPECT_FALSE(sfxIsVoicePaused(iBad));
    EXPECT_EQ(sfxGetVoicePlayTime(iBad), Time{0});
    EXPECT_EQ(sfxGetStreamBlockCount(iBad), 0);
    EXPECT_EQ(sfxGetFreeStreamBlocks(iBad), 0);
    EXPECT_FALSE(sfxSubmitStreamBlock(iBad, nullptr, 0));
  }
}

TEST_F(SoundVoices, ReleasingAStaticVoiceStillDrainingKeepsItsSlotUntilTheDeviceIsDone) {
  const INDEX iBuffer = StaticBuffer();
  const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, SVF_CHANNEL, -1);
  // A static voice gets its device voice in a pass, not when it is played. The assertion guards
  // the rest, since without a device voice there would be nothing to drain.
  Pass(0.0);
  ASSERT_NE(Voice(iVoice).sv_pDeviceVoice, nullptr);
  // While this is set the back end counts as still draining, so the release below can stop the
  // voice but not free its slot.
  Backend().rsb_bDrain = TRUE;
  sfxReleaseVoice(iVoice);
  EXPECT_EQ(Voice(iVoice).sv_iBuffer, iBuffer);
  EXPECT_NE(Voice(iVoice).sv_pDeviceVoice, nullptr);
  EXPECT_FALSE(sfxIsVoicePlaying(iVoice));
  EXPECT_EQ(Backend().Count("StopVoice 0 flush"), 1);
  // The slot is no one's: a new voice takes another.
  EXPECT_NE(sfxPlayBuffer(iBuffer, 0, -1), iVoice);
  Pass(0.1);
  EXPECT_EQ(Voice(iVoice).sv_iBuffer, iBuffer);
  // The release is not called again: the next pass finds the drain over and frees the slot by
  // itself.
  Backend().rsb_bDrain = FALSE;
  Pass(0.2);
  EXPECT_EQ(Voice(iVoice).sv_iBuffer, 0);
  EXPECT_EQ(Voice(iVoice).sv_pDeviceVoice, nullptr);
  // Without draining the slot goes at once.
  const SFXHANDLE iOther = sfxPlayBuffer(iBuffer, SVF_CHANNEL, -1);
  Pass(0.3);
  sfxReleaseVoice(iOther);
  EXPECT_EQ(Voice(iOther).sv_iBuffer, 0);
}

TEST_F(SoundVoices, AStreamHasARingOfItsOwnThatItsVoiceFillsAndGivesBack) {
  const SfxWaveFormat wf = sstFormat(1);
  // The setting works as kilobytes: 64 * 1024 / 16384 gives the 4 blocks expected below, and 128
  // later gives 8. TearDown puts the old value back.
  sfx_iStreamingBufferSize = 64;
  const SFXHANDLE iVoice = sfxPlayStream(&wf, sizeof(wf), 16384, SVF_3D, -1);
  ASSERT_GE(iVoice, 0);
  SfxVoice &sv = Voice(iVoice);
  // Its device voice is asked for at once.
  EXPECT_NE(sv.sv_pDeviceVoice, nullptr);
  // The call passed SVF_3D alone; looping and the channel flag are added by the stream. The
  // positioning flag survives because the format has one channel.
  EXPECT_EQ(sv.sv_ulFlags & (SVF_LOOPING | SVF_CHANNEL | SVF_3D), SVF_LOOPING | SVF_CHANNEL | SVF_3D);
  const INDEX iRing = sv.sv_iBuffer;
  EXPECT_EQ(sfxGetStreamBlockCount(iVoice), 4);
  EXPECT_EQ(sfxGetFreeStreamBlocks(iVoice), 2);
  const std::vector<UBYTE> aubBlock(16384, 0);
  EXPECT_TRUE(sfxSubmitStreamBlock(iVoice, aubBlock.data(), 16384));
  // A short block still uses up a whole ring block, so the write index reaches 2, but the byte
  // total counts what was really sent: 16384 + 100 = 16484.
  EXPECT_TRUE(sfxSubmitStreamBlock(iVoice, aubBlock.data(), 100));
  EXPECT_EQ(sfxGetBuffer(iRing)->sb_swWriteBlock, 2);
  EXPECT_EQ(sv.sv_uqStreamedBytes, 16484u);
  // More than a block never reaches the ring.
  EXPECT_FALSE(sfxSubmitStreamBlock(iVoice, aubBlock.data(), 16385));
  EXPECT_FALSE(sfxSubmitStreamBlock(iVoice, nullptr, 16));
  // Still the two good submissions: the refused ones were turned away before the back end heard of
  // them.
  EXPECT_EQ(Backend().Count("SubmitStreamBlock"), 2);
  // A static voice has no ring.
  const SFXHANDLE iStatic = sfxPlayBuffer(StaticBuffer(), 0, -1);
  EXPECT_EQ(sfxGetFreeStreamBlocks(iStatic), 0);
  EXPECT_FALSE(sfxSubmitStreamBlock(iStatic, aubBlock.data(), 16));
  EXPECT_EQ(sfxGetStreamBlockCount(iStatic), 1);

  // A new ring size makes the ring anew, once.
  sfx_iStreamingBufferSize = 128;
  // The changed setting is noticed by this query, which replaces the ring and reports no free
  // blocks for that one call. The same query further down finds the size unchanged and answers
  // from the new ring.
  EXPECT_EQ(sfxGetFreeStreamBlocks(iVoice), 0);
  EXPECT_NE(Voice(iVoice).sv_iBuffer, iRing);
  EXPECT_EQ(sfxGetStreamBlockCount(iVoice), 8);
  EXPECT_NE(Voice(iVoice).sv_pDeviceVoice, nullptr);
  EXPECT_TRUE(Voice(iVoice).sv_ulFlags & SVF_JUSTSTARTED);
  EXPECT_EQ(sfxGetBuffer(iRing)->sb_pDeviceBuffer, nullptr);
  EXPECT_EQ(sfxGetFreeStreamBlocks(iVoice), 2);

  // Releasing the voice gives its ring back; so does playing a static
  // sound on its slot.
  const INDEX iSecondRing = Voice(iVoice).sv_iBuffer;
  sfxReleaseVoice(iVoice);
  EXPECT_EQ(sfxGetBuffer(iSecondRing)->sb_pDeviceBuffer, nullptr);
  EXPECT_EQ(Voice(iVoice).sv_iBuffer, 0);
  const SFXHANDLE iAgain = sfxPlayStream(&wf, sizeof(wf), 16384, 0, iVoice);
  EXPECT_EQ(iAgain, iVoice);
  const INDEX iThirdRing = Voice(iVoice).sv_iBuffer;
  EXPECT_EQ(sfxPlayBuffer(StaticBuffer(), SVF_CHANNEL, iVoice), iVoice);
  EXPECT_EQ(sfxGetBuffer(iThirdRing)->sb_pDeviceBuffer, nullptr);
  // The stream's device voice is gone and the static sound has had no pass yet to get one, so the
  // back end must count none at all.
  EXPECT_EQ(Voice(iVoice).sv_pDeviceVoice, nullptr);
  EXPECT_EQ(Backend().rsb_ctVoices, 0);
}
