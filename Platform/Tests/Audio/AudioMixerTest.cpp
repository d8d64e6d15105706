// The mixer rendered offline: source voices resampled at their rate and
// ratio, their buffers' play-begin, loops and loop exit, deferred changes
// and the commit, the stopped engine, submixes and their matrices and
// filters, and what creation and submission refuse.

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Tests/Audio/AudioTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives each test its own started engine, stereo at 44100 Hz, with a mastering voice. The engine
// is offline, so time passes only when a test calls Render, and positions and samples can be
// checked exactly. Play covers the common case of one voice with one buffer.
class AudioMixer : public testing::Test {
protected:
  CAudioEngine *am_pae = nullptr;
  CAudioMasteringVoice *am_pmv = nullptr;

  void SetUp(void) override { MakeEngine(2, 44100); }
  void TearDown(void) override { delete am_pae; }
  void MakeEngine(INDEX ctChannels, ULONG ulRate) {
    // Deleting the engine held so far lets a test call this again for another format; on the first
    // call the pointer is null.
    delete am_pae;
    am_pae = CAudioEngine::CreateOffline(ctChannels, ulRate);
    ASSERT_NE(am_pae, nullptr);
    am_pmv = am_pae->CreateMasteringVoice(0, 0);
    ASSERT_NE(am_pmv, nullptr);
    am_pae->StartEngine();
  }
  std::vector<FLOAT> Render(INDEX ctFrames) {
    // 7.0 lies outside the output's range of -1 to 1, so a sample that Render left unwritten would
    // show up in the checks.
    std::vector<FLOAT> af((size_t)ctFrames * am_pmv->GetChannelCount(), 7.0f);
    am_pae->Render(af.data(), ctFrames);
    return af;
  }
  // A started voice playing the frames once (or looping), committed.
  CAudioSourceVoice *Play(const std::vector<SWORD> &asw, INDEX ctChannels, ULONG ulRate, INDEX iBegin = 0,
                          INDEX ctLoops = 0, const SAudioSendList *psl = nullptr, ULONG ulFlags = 0) {
    CAudioSourceVoice *psv = am_pae->CreateSourceVoice(ctChannels, ulRate, ulFlags, 2.0f, psl);
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // hence EXPECT here.
    EXPECT_NE(psv, nullptr);
    SAudioBuffer ab;
    ab.ab_pswFrames = asw.data();
    // Samples are interleaved, so a stereo vector of 200 samples holds 100 frames.
    ab.ab_ctFrames = (INDEX)asw.size() / ctChannels;
    ab.ab_iPlayBegin = iBegin;
    ab.ab_ctLoops = ctLoops;
    EXPECT_TRUE(psv->SubmitBuffer(ab));
    // The start is deferred and takes effect with the commit on the next line, so the voice is
    // already running when the caller gets it.
    psv->Start(TRUE);
    am_pae->CommitChanges();
    return psv;
  }
};

// Frames 0, 1, 2 ... as samples, so that a rendered value names its frame.
std::vector<SWORD> AmRamp(INDEX ctFrames) {
  std::vector<SWORD> asw((size_t)ctFrames);
  for (INDEX i = 0; i < ctFrames; i++) asw[(size_t)i] = (SWORD)i;
  return asw;
}

// Undoes the scaling of 16-bit samples to floats: frame 80 is rendered as 80 / 32768 and comes
// back as 80. Frame 0 looks the same as silence.
INDEX AmFrameOf(FLOAT f) { return (INDEX)lrintf(f * 32768.0f); }

}  // namespace

TEST_F(AudioMixer, ASourceVoiceKeepsItsPitchAtTheOutputRateAndFollowsItsRatioUpToTwo) {
  const std::vector<SWORD> asw = attTone(441.0f, 22050, 22050);
  // The four renders use up 55125 source frames, two and a half times the buffer, hence the loop.
  // The buffer holds 441 whole periods of 50 frames, so the tone runs on smoothly across the seam.
  CAudioSourceVoice *psv = Play(asw, 1, 22050, 0, AUD_LOOP_INFINITE);
  const struct {
    FLOAT fRatio;
    // Play creates its voices with a highest ratio of 2, so asking for 3 gives 2 * 441 = 882 Hz.
    DOUBLE dHz;
  } acase[] = {{1.0f, 441.0}, {1.5f, 661.5}, {3.0f, 882.0}, {0.5f, 220.5}};
  for (const auto &c : acase) {
    psv->SetFrequencyRatio(c.fRatio, FALSE);
    const std::vector<FLOAT> af = Render(22050);
    const std::vector<FLOAT> afLeft = attChannel(af, 2, 0), afRight = attChannel(af, 2, 1);
    EXPECT_NEAR(attFrequency(afLeft, 44100), c.dHz, 1.0) << c.fRatio;
    // A mono voice plays on both front speakers at full level.
    EXPECT_EQ(afLeft, afRight);
    EXPECT_NEAR(attPeak(afLeft), 0.5f, 0.01f);
  }
  EXPECT_EQ(psv->GetFrequencyRatio(), 0.5f);
  psv->SetFrequencyRatio(-3.0f, FALSE);
  EXPECT_EQ(psv->GetFrequencyRatio(), AUD_MIN_FREQUENCY_RATIO);
}

TEST_F(AudioMixer, BetweenTwoFramesAVoiceIsOnTheStraightLineBetweenThem) {
  // Uneven frames at a ratio whose step has a long fraction, rendered in
  // pieces of odd lengths; each frame heard is the line between the two
  // frames around its position.
  for (const INDEX ctChannels : {1, 2}) {
    std::vector<SWORD> asw(2000 * (size_t)ctChannels);
    ULONG ulSeed = 777;
    for (SWORD &sw : asw) {
      ulSeed = ulSeed * 1664525u + 1013904223u;
      // Samples spread over -20000 to 20000, so neighbouring frames differ widely and a wrong
      // position or fraction shows.
      sw = (SWORD)((INDEX)(ulSeed >> 16) % 40001 - 20000);
    }
    const FLOAT fRatio = 0.7f;
    CAudioSourceVoice *psv = Play(asw, ctChannels, 22050);
    // Set before the first Render, so the new step applies from position 0.
    psv->SetFrequencyRatio(fRatio, FALSE);
    // The step is 32.32 fixed point, here 0.35 source frames per output frame. Output frame 3 is
    // at 1.05: source frame 1 in the upper half and a fraction of 0.05 in the lower.
    const UQUAD uqStep = (UQUAD)(22050.0 / 44100.0 * (DOUBLE)fRatio * 4294967296.0);
    INDEX iFrame = 0;
    // The pieces add up to 268 frames and iFrame runs on across them, so a position lost or
    // rounded between calls would fail the check.
    for (const INDEX ct : {1, 3, 5, 250, 7, 2}) {
      const std::vector<FLOAT> af = Render(ct);
      for (INDEX k = 0; k < ct; k++, iFrame++) {
        const UQUAD uqPos = (UQUAD)iFrame * uqStep;
        const size_t iAt = (size_t)(uqPos >> 32);
        const DOUBLE dFraction = (DOUBLE)(ULONG)uqPos / 4294967296.0;
        for (INDEX c = 0; c < 2; c++) {
          // A mono voice is expected on both outputs, a stereo voice's channels each on their own.
          const INDEX cSource = ctChannels == 1 ? 0 : c;
          const DOUBLE d0 = asw[iAt * ctChannels + cSource], d1 = asw[(iAt + 1) * ctChannels + cSource];
          ASSERT_NEAR(af[(size_t)k * 2 + c], (d0 + (d1 - d0) * dFraction) / 32768.0, 1e-5)
            << ctChannels << " " << iFrame << " " << c;
        }
      }
    }
    am_pae->DestroyVoice(psv);
  }
}

TEST_F(AudioMixer, AStereoVoiceKeepsItsSides) {
  const std::vector<SWORD> asw = attTone(1000.0f, 44100, 4410, 2, 0.5f, 0);
  Play(asw, 2, 44100);
  const std::vector<FLOAT> af = Render(4410);
  EXPECT_NEAR(attRMS(attChannel(af, 2, 0)), 0.3535, 0.01);
  // The tone is in the left channel alone, so the right one must be exactly silent, not merely
  // quiet.
  EXPECT_EQ(attPeak(attChannel(af, 2, 1)), 0.0f);
}

TEST_F(AudioMixer, ABufferPlaysFromItsBeginThenLoopsFromItsStartAsOftenAsItsCountSays) {
  const std::vector<SWORD> asw = AmRamp(100);
  const struct {
    INDEX iBegin, ctLoops;
    INDEX ctHeard;  // frames before it ends
  } acase[] = {{0, 0, 100}, {40, 0, 60}, {40, 1, 160}, {99, 2, 201}};
  for (const auto &c : acase) {
    CAudioSourceVoice *psv = Play(asw, 1, 44100, c.iBegin, c.ctLoops);
    const std::vector<FLOAT> af = Render(400);
    const std::vector<FLOAT> afLeft = attChannel(af, 2, 0);
    for (INDEX i = 0; i < c.ctHeard; i++) {
      // The begin applies to the first pass only. From 40 with one loop, 60 frames are heard up to
      // frame 99, then 100 more from frame 0, 160 in all.
      const INDEX iExpected = (c.iBegin + i) % 100;
      ASSERT_EQ(AmFrameOf(afLeft[(size_t)i]), iExpected) << c.iBegin << " " << c.ctLoops << " " << i;
    }
    for (INDEX i = c.ctHeard; i < 400; i++) ASSERT_EQ(afLeft[(size_t)i], 0.0f) << i;
    const SAudioVoiceState vs = psv->GetState();
    EXPECT_EQ(vs.vs_ctQueuedBuffers, 0);
    // The count of samples played goes back to 0 once the last buffer has ended.
    EXPECT_EQ(vs.vs_uqSamplesPlayed, 0u);
    am_pae->DestroyVoice(psv);
  }
}

TEST_F(AudioMixer, AnEndlessLoopEndsAtTheEndOfThePassInWhichItIsExited) {
  const std::vector<SWORD> asw = AmRamp(100);
  CAudioSourceVoice *psv = Play(asw, 1, 44100, 30, AUD_LOOP_INFINITE);
  // The first pass has 70 frames (30 to 99), the second 100, which leaves 80 of the 250 for the
  // third.
  Render(250);  // two passes and a half: frame 80 is next
  SAudioVoiceState vs = psv->GetState();
  EXPECT_EQ(vs.vs_ctQueuedBuffers, 1);
  EXPECT_EQ(vs.vs_iPosition, 80);
  EXPECT_EQ(vs.vs_ctLoopsLeft, AUD_LOOP_INFINITE);
  EXPECT_EQ(vs.vs_uqSamplesPlayed, 250u);
  // Deferred: nothing changes before the commit.
  psv->ExitLoop(TRUE);
  EXPECT_EQ(psv->GetState().vs_ctLoopsLeft, AUD_LOOP_INFINITE);
  am_pae->CommitChanges();
  const std::vector<FLOAT> afLeft = attChannel(Render(40), 2, 0);
  // Frames 80 to 99 finish the pass, so index 19 is the last one heard and index 20 is silent.
  EXPECT_EQ(AmFrameOf(afLeft[19]), 99);
  EXPECT_EQ(afLeft[20], 0.0f);
  EXPECT_EQ(psv->GetState().vs_ctQueuedBuffers, 0);
}

TEST_F(AudioMixer, QueuedBuffersFollowEachOtherWithTheirOwnBegins) {
  const std::vector<SWORD> aswA = AmRamp(50), aswB = AmRamp(80);
  CAudioSourceVoice *psv = Play(aswA, 1, 44100);
  SAudioBuffer ab;
  ab.ab_pswFrames = aswB.data();
  ab.ab_ctFrames = 80;
  // Of the second buffer only frames 70 to 79 are heard. They fill outputs 50 to 59 straight after
  // the first buffer's 50 frames, with no gap.
  ab.ab_iPlayBegin = 70;
  ASSERT_TRUE(psv->SubmitBuffer(ab));
  EXPECT_EQ(psv->GetState().vs_ctQueuedBuffers, 2);
  const std::vector<FLOAT> afLeft = attChannel(Render(70), 2, 0);
  EXPECT_EQ(AmFrameOf(afLeft[49]), 49);
  EXPECT_EQ(AmFrameOf(afLeft[50]), 70);
  EXPECT_EQ(AmFrameOf(afLeft[59]), 79);
  EXPECT_EQ(afLeft[60], 0.0f);
}

TEST_F(AudioMixer, DeferredChangesWaitForTheCommitAndChangesAtOnceDoNot) {
  // A constant 16384 is 0.5 of full scale, so each rendered sample shows the gain directly.
  const std::vector<SWORD> asw(44100, 16384);
  CAudioSourceVoice *psv = Play(asw, 1, 44100);
  EXPECT_EQ(Render(1)[0], 0.5f);
  psv->SetVolume(0.5f, TRUE);
  // The getter reports the deferred volume at once, while the output keeps the old one until the
  // commit.
  EXPECT_EQ(psv->GetVolume(), 0.5f);
  EXPECT_EQ(Render(1)[0], 0.5f);
  am_pae->CommitChanges();
  EXPECT_EQ(Render(1)[0], 0.25f);
  psv->SetVolume(2.0f, FALSE);
  EXPECT_EQ(Render(1)[0], 1.0f);
  // A stop given deferred and a start given at once: the start holds now,
  // the stop comes with the commit.
  psv->Stop(TRUE);
  EXPECT_EQ(Render(1)[0], 1.0f);
  am_pae->CommitChanges();
  EXPECT_EQ(Render(1)[0], 0.0f);
  psv->Start(FALSE);
  EXPECT_EQ(Render(1)[0], 1.0f);
  // The mastering voice's volume, and the output never past full scale.
  am_pmv->SetVolume(4.0f, FALSE);
  // 0.5 * 2 * 4 would be 4, which is held to 1.
  EXPECT_EQ(Render(1)[0], 1.0f);
  psv->SetVolume(-4.0f, FALSE);
  // A negative volume is allowed and turns the signal over: 0.5 * -4 * 4 is -8, held to -1.
  EXPECT_EQ(Render(1)[0], -1.0f);
  // Gains that are not numbers are none; huge ones are held to 2^24.
  psv->SetVolume(NAN, FALSE);
  EXPECT_EQ(psv->GetVolume(), 0.0f);
  EXPECT_EQ(Render(1)[0], 0.0f);
  psv->SetVolume(1e30f, FALSE);
  EXPECT_EQ(psv->GetVolume(), AUD_MAX_GAIN);
  // The entries of a matrix are brought into range in the same way as volumes.
  const FLOAT afMatrix[2] = {NAN, INFINITY};
  ASSERT_TRUE(psv->SetOutputMatrix(am_pmv, 1, 2, afMatrix, FALSE));
  FLOAT afGot[2];
  ASSERT_TRUE(psv->GetOutputMatrix(am_pmv, afGot));
  EXPECT_EQ(afGot[0], 0.0f);
  EXPECT_EQ(afGot[1], AUD_MAX_GAIN);
}

TEST_F(AudioMixer, AStoppedEngineIsSilentAndEveryVoiceWaitsWhereItWas) {
  const std::vector<SWORD> asw = AmRamp(1000);
  CAudioSourceVoice *psv = Play(asw, 1, 44100);
  Render(100);
  am_pae->StopEngine();
  EXPECT_FALSE(am_pae->IsStarted());
  const std::vector<FLOAT> af = Render(300);
  // The stopped engine still fills the buffer it is given, with zeros.
  EXPECT_EQ(attPeak(af), 0.0f);
  EXPECT_EQ(psv->GetState().vs_iPosition, 100);
  am_pae->StartEngine();
  EXPECT_EQ(AmFrameOf(Render(1)[0]), 100);
}

TEST_F(AudioMixer, SubmixesFilterTheirInputAndSendItThroughTheirMatrix) {
  CAudioSubmixVoice *psmv = am_pae->CreateSubmixVoice(1, 44100, AVF_USE_FILTER, nullptr, nullptr);
  ASSERT_NE(psmv, nullptr);
  // One entry for each speaker of the mastering voice: the mono submix is sent to the left alone.
  const FLOAT afLeftOnly[2] = {1.0f, 0.0f};
  ASSERT_TRUE(psmv->SetOutputMatrix(am_pmv, 1, 2, afLeftOnly, FALSE));
  SAudioSendList sl;
  sl.sl_ct = 1;
  sl.sl_apav[0] = psmv;
  const std::vector<SWORD> asw = attTone(200.0f, 44100, 44100);
  // The send list names the submix alone, so what is heard has passed through its filter and
  // matrix.
  Play(asw, 1, 44100, 0, 0, &sl);
  std::vector<FLOAT> af = Render(4410);
  EXPECT_NEAR(attRMS(attChannel(af, 2, 0)), 0.3535, 0.01);
  EXPECT_EQ(attPeak(attChannel(af, 2, 1)), 0.0f);
  // A closed filter lets nothing through.
  SAudioFilterParams fp;
  fp.fp_fFrequency = 0.0f;
  ASSERT_TRUE(psmv->SetFilterParameters(fp, FALSE));
  af = Render(4410);
  EXPECT_EQ(attPeak(af), 0.0f);
  // A voice made without the filter flag takes no filter.
  EXPECT_FALSE(am_pmv->SetFilterParameters(fp, FALSE));
  // Its volume.
  fp.fp_fFrequency = 1.0f;
  psmv->SetFilterParameters(fp, FALSE);
  psmv->SetVolume(0.5f, FALSE);
  af = Render(4410);
  // Half the volume halves the RMS, from 0.3535 to 0.1768.
  EXPECT_NEAR(attRMS(attChannel(af, 2, 0)), 0.1768, 0.01);
}

TEST_F(AudioMixer, ADestroyedDestinationLeavesTheSendsOfTheVoicesThatFedIt) {
  CAudioSubmixVoice *psmv = am_pae->CreateSubmixVoice(1, 44100, 0, nullptr, nullptr);
  SAudioSendList sl;
  sl.sl_ct = 2;
  sl.sl_apav[0] = am_pmv;
  sl.sl_apav[1] = psmv;
  const std::vector<SWORD> asw(4410, 8192);
  CAudioSourceVoice *psv = Play(asw, 1, 44100, 0, AUD_LOOP_INFINITE, &sl);
  // 8192 is 0.25 of full scale, heard twice: directly and by way of the submix.
  EXPECT_EQ(Render(1)[0], 0.5f);
  ASSERT_EQ(psv->GetSendCount(), 2);
  am_pae->DestroyVoice(psmv);
  // Destroying the submix takes it out of the voice's list, and the direct send goes on at 0.25.
  EXPECT_EQ(psv->GetSendCount(), 1);
  EXPECT_EQ(psv->GetSend(0), am_pmv);
  EXPECT_EQ(Render(1)[0], 0.25f);
  // An empty list sends nowhere; none at all sends to the mastering voice.
  const SAudioSendList slNone;
  ASSERT_TRUE(psv->SetOutputVoices(&slNone));
  EXPECT_EQ(Render(1)[0], 0.0f);
  ASSERT_TRUE(psv->SetOutputVoices(nullptr));
  EXPECT_EQ(Render(1)[0], 0.25f);
}

TEST_F(AudioMixer, WhatCreationSendsAndSubmissionRefuse) {
  EXPECT_EQ(CAudioEngine::CreateOffline(7, 44100), nullptr);
  EXPECT_EQ(CAudioEngine::CreateOffline(2, 100), nullptr);
  EXPECT_EQ(am_pae->CreateMasteringVoice(0, 0), nullptr);  // it has one
  EXPECT_EQ(am_pae->CreateSourceVoice(3, 44100, 0, 2.0f, nullptr), nullptr);
  EXPECT_EQ(am_pae->CreateSourceVoice(1, 500, 0, 2.0f, nullptr), nullptr);
  EXPECT_EQ(am_pae->CreateSubmixVoice(1, 22050, 0, nullptr, nullptr), nullptr);  // another rate
  // Made without a send list, this voice feeds the mastering voice, so further down the submix is
  // not among its destinations.
  CAudioSourceVoice *psvOther = am_pae->CreateSourceVoice(1, 44100, 0, 2.0f, nullptr);
  SAudioSendList sl;
  sl.sl_ct = 1;
  sl.sl_apav[0] = psvOther;  // a source voice is no destination
  EXPECT_EQ(am_pae->CreateSourceVoice(1, 44100, 0, 2.0f, &sl), nullptr);
  CAudioSubmixVoice *psmv = am_pae->CreateSubmixVoice(1, 44100, 0, nullptr, nullptr);
  sl.sl_apav[0] = psmv;  // a submix feeds the mastering voice only
  EXPECT_EQ(am_pae->CreateSubmixVoice(1, 44100, 0, &sl, nullptr), nullptr);
  EXPECT_FALSE(psvOther->SetOutputMatrix(psmv, 1, 1, nullptr, FALSE));
  const FLOAT af[2] = {1.0f, 1.0f};
  EXPECT_FALSE(psvOther->SetOutputMatrix(am_pmv, 1, 1, af, FALSE));  // two channels there
  const std::vector<SWORD> asw(10, 0);
  SAudioBuffer ab;
  // A buffer as constructed has no frames and is refused.
  EXPECT_FALSE(psvOther->SubmitBuffer(ab));
  ab.ab_pswFrames = asw.data();
  ab.ab_ctFrames = 10;
  // With 10 frames the begin may be 0 to 9.
  ab.ab_iPlayBegin = 10;
  EXPECT_FALSE(psvOther->SubmitBuffer(ab));
  ab.ab_iPlayBegin = 0;
  ab.ab_ctLoops = 256;
  EXPECT_FALSE(psvOther->SubmitBuffer(ab));
  ab.ab_ctLoops = 0;
  EXPECT_TRUE(psvOther->SubmitBuffer(ab));
  // The same buffer may be queued more than once, and each submission counts.
  EXPECT_TRUE(psvOther->SubmitBuffer(ab));
  EXPECT_EQ(psvOther->GetState().vs_ctQueuedBuffers, 2);
  // The voice was never started, so no buffer is in the middle of playing and the queue empties at
  // once.
  psvOther->FlushBuffers();
  EXPECT_EQ(psvOther->GetState().vs_ctQueuedBuffers, 0);
  EXPECT_FALSE(psvOther->SetSourceSampleRate(0));
  EXPECT_TRUE(psvOther->SetSourceSampleRate(48000));
  EXPECT_EQ(psvOther->GetSourceSampleRate(), 48000u);
  // The refused creations above left no voices behind.
  EXPECT_EQ(am_pae->CountSourceVoices(), 1);
  EXPECT_EQ(am_pae->CountSubmixVoices(), 1);
}

TEST_F(AudioMixer, TheDefaultMatricesFollowTheSpeakers) {
  const struct {
    INDEX ctSource, ctDestination;
    std::vector<FLOAT> afMatrix;
  } acase[] = {
    {1, 1, {1}},
    {1, 2, {1, 1}},
    {2, 2, {1, 0, 0, 1}},
    {2, 1, {0.5f, 0.5f}},
    {1, 6, {1, 1, 0, 0, 0, 0}},
    {2, 4, {1, 0, 0, 0, 0, 1, 0, 0}},
  };
  // A matrix has one row per source channel and one column per destination. For 2 to 4 the rows
  // are {1, 0, 0, 0} and {0, 1, 0, 0}: each side goes to its own front speaker.
  for (const auto &c : acase) {
    std::vector<FLOAT> af((size_t)(c.ctSource * c.ctDestination));
    pltDefaultAudioMatrix(c.ctSource, c.ctDestination, af.data());
    EXPECT_EQ(af, c.afMatrix) << c.ctSource << " " << c.ctDestination;
  }
  // Matrices by speaker laid onto outputs of fewer speakers.
  const FLOAT aafBySpeaker[1][AUD_MAX_CHANNELS] = {{0.9f, 0.8f, 0.1f, 0.7f, 0.5f, 0.4f}};
  FLOAT af[AUD_MAX_CHANNELS];
  pltLayAudioMatrix(aafBySpeaker, 1, 5, af);
  // Five outputs lack the speaker of the third entry, so 0.1 drops out and the later entries move
  // up.
  EXPECT_EQ(std::vector<FLOAT>(af, af + 5), std::vector<FLOAT>({0.9f, 0.8f, 0.7f, 0.5f, 0.4f}));
  pltLayAudioMatrix(aafBySpeaker, 1, 1, af);
  // A single output gets the mean of the first two entries, (0.9 + 0.8) / 2.
  EXPECT_FLOAT_EQ(af[0], 0.85f);
  EXPECT_EQ(pltGetSpeakerLayout(0), nullptr);
  EXPECT_EQ(pltGetSpeakerLayout(7), nullptr);
}
