// Where a realised static voice starts, and its transport on the device:
// late starts of loops and one-shots, pause and resume, leaving a loop.

#include "Engine/Sound/Tests/Backend/BackendTestSupport.h"

namespace {

class XadPlay : public CXadBackendFixture {};

// Frames 0, 1, 2 ... as samples.
std::vector<SWORD> XptRamp(INDEX ctFrames) {
  std::vector<SWORD> asw((size_t)ctFrames);
  for (INDEX i = 0; i < ctFrames; i++) asw[(size_t)i] = (SWORD)(i % 32768);
  return asw;
}

}  // namespace

TEST_F(XadPlay, AVoiceRealisedLateBeginsWhereItWouldBeAndALateOneShotNotAtAll) {
  StartOffline();
  // One second at 22051 Hz: half of it is 11025.5 frames, rounded down to
  // the block alignment of 2.
  const INDEX iBuffer = Buffer(XptRamp(22051), 1, 22051, 1.0f);
  ASSERT_NE(iBuffer, 0);
  const struct {
    BOOL bLooping;
    DOUBLE dElapsed;
    INDEX iBegin;  // -1: not started
  } acase[] = {{TRUE, 2.5, 11024}, {TRUE, 61.0, 0}, {TRUE, 0.08, 0}, {FALSE, 1.2, -1}, {FALSE, 0.05, 0},
               {FALSE, 0.5, 11024}};
  DOUBLE dClock = 100.0;
  for (const auto &c : acase) {
    const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, c.bLooping ? SVF_LOOPING : 0, -1);
    ASSERT_GE(iVoice, 0);
    // The voice gets its device voice this late on the list's clock.
    dClock += c.dElapsed;
    Pass(dClock);
    CAudioSourceVoice *psv = Source(iVoice);
    ASSERT_NE(psv, nullptr) << c.dElapsed;
    const SAudioVoiceState vs = psv->GetState();
    if (c.iBegin < 0) {
      EXPECT_EQ(vs.vs_ctQueuedBuffers, 0);
      EXPECT_FALSE(psv->IsStarted());
      // It ends in the next pass.
      Pass(dClock);
      EXPECT_FALSE(sfxIsVoicePlaying(iVoice));
    } else {
      EXPECT_EQ(vs.vs_ctQueuedBuffers, 1) << c.dElapsed;
      EXPECT_EQ(vs.vs_iPosition, c.iBegin) << c.dElapsed;
      EXPECT_EQ(vs.vs_ctLoopsLeft, c.bLooping ? AUD_LOOP_INFINITE : 0);
      EXPECT_TRUE(psv->IsStarted());
    }
    sfxReleaseVoice(iVoice);
  }
}

TEST_F(XadPlay, ALoopWithoutADurationStartsAtItsFirstFrame) {
  StartOffline();
  const INDEX iBuffer = Buffer(XptRamp(4410), 1, 44100);
  sfxGetBuffer(iBuffer)->sb_fDuration = 0.0f;
  const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, SVF_LOOPING, -1);
  Pass(102.5);
  const SAudioVoiceState vs = Source(iVoice)->GetState();
  EXPECT_EQ(vs.vs_ctQueuedBuffers, 1);
  EXPECT_EQ(vs.vs_iPosition, 0);
  // A duration given longer than the data still starts inside the data.
  sfxGetBuffer(iBuffer)->sb_fDuration = 10.0f;
  const SFXHANDLE iLong = sfxPlayBuffer(iBuffer, SVF_LOOPING, -1);
  // 3.05 s on: frame 134504 of a sound of 4410 frames.
  Pass(105.55);
  EXPECT_EQ(Source(iLong)->GetState().vs_iPosition, 2204);
}

TEST_F(XadPlay, APausedStreamHoldsWhereItIsAndResumingGoesOn) {
  StartOffline();
  const SfxWaveFormat wf = xbtFormat(1, 44100);
  const SFXHANDLE iVoice = sfxPlayStream(&wf, sizeof(wf), 8192, 0, -1);
  const std::vector<SWORD> asw = XptRamp(4096);
  ASSERT_TRUE(sfxSubmitStreamBlock(iVoice, asw.data(), 8192));
  Pass(100.0);
  Render(1000);
  EXPECT_EQ(Source(iVoice)->GetState().vs_iPosition, 1000);
  sfxPauseVoice(iVoice);
  Pass(100.1);
  EXPECT_FALSE(Source(iVoice)->IsStarted());
  EXPECT_EQ(attPeak(Render(500)), 0.0f);
  EXPECT_EQ(Source(iVoice)->GetState().vs_iPosition, 1000);
  EXPECT_TRUE(sfxIsVoicePaused(iVoice));
  sfxResumeVoice(iVoice);
  Pass(100.2);
  // The master volume is 1 and a mono voice plays on both sides.
  EXPECT_EQ((INDEX)lrintf(Render(1)[0] * 32768.0f), 1000);
  sfxReleaseVoice(iVoice);
}

TEST_F(XadPlay, LeavingTheLoopEndsTheSoundAtTheEndOfItsPass) {
  StartOffline();
  const SFXHANDLE iVoice = sfxPlayBuffer(Buffer(XptRamp(1000), 1, 44100), SVF_LOOPING, -1);
  Pass(100.0);
  Render(2500);
  sfxStopVoiceLooping(iVoice);
  Pass(100.1);
  // The loop exit was made: the voice no longer loops.
  EXPECT_FALSE(sfxGetVoice(iVoice)->sv_ulFlags & (SVF_LOOPING | SVF_LEAVELOOP));
  EXPECT_EQ(Source(iVoice)->GetState().vs_ctLoopsLeft, 0);
  const std::vector<FLOAT> afLeft = attChannel(Render(1000), 2, 0);
  EXPECT_EQ((INDEX)lrintf(afLeft[499] * 32768.0f), 999);
  EXPECT_EQ(afLeft[500], 0.0f);
  Pass(100.2);
  EXPECT_FALSE(sfxIsVoicePlaying(iVoice));
}

TEST_F(XadPlay, ALoopLeftBeforeItPlayedIsStartedAndLeftOnTheNextUpdate) {
  StartOffline();
  const SFXHANDLE iVoice = sfxPlayBuffer(Buffer(XptRamp(1000), 1, 44100), SVF_LOOPING, -1);
  sfxStopVoiceLooping(iVoice);
  Pass(100.0);
  CAudioSourceVoice *psv = Source(iVoice);
  // Submitted without its loop, and started all the same.
  EXPECT_EQ(psv->GetState().vs_ctLoopsLeft, 0);
  EXPECT_TRUE(psv->IsStarted());
  EXPECT_TRUE(sfxGetVoice(iVoice)->sv_ulFlags & SVF_LEAVELOOP);
  Render(100);
  Pass(100.01);
  EXPECT_FALSE(sfxGetVoice(iVoice)->sv_ulFlags & (SVF_LOOPING | SVF_LEAVELOOP));
  Render(1000);
  Pass(100.1);
  EXPECT_FALSE(sfxIsVoicePlaying(iVoice));
}
