// The mixer on SDL's audio output: the dummy driver pulls frames on its own
// thread, the disk driver writes them to a file, and an audio layer that
// cannot start gives no engine.

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Tests/Audio/AudioTestSupport.h"
#include "Engine/Base/Tests/TempFolder.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

TEST(AudioDevice, TheDeviceThreadPullsFramesFromTheEngine) {
  // SDL reads the driver's name when its audio starts, so the variable has to be set before the
  // engine is created.
  CAttEnvironment aeDriver("SDL_AUDIODRIVER", "dummy");
  CAudioEngine *pae = CAudioEngine::CreateOnDevice();
  ASSERT_NE(pae, nullptr);
  EXPECT_FALSE(pae->IsOffline());
  CAudioMasteringVoice *pmv = pae->CreateMasteringVoice(0, 0);
  ASSERT_NE(pmv, nullptr);
  SAudioDeviceDetails dd;
  ASSERT_TRUE(pae->GetDeviceDetails(dd));
  EXPECT_EQ(dd.dd_ulRate, 44100u);
  EXPECT_GE(dd.dd_ctChannels, 1);
  EXPECT_LE(dd.dd_ctChannels, AUD_MAX_CHANNELS);
  EXPECT_NE(dd.dd_achName[0], 0);
  pae->StartEngine();
  const std::vector<SWORD> asw = attTone(440.0f, 44100, 4410);
  CAudioSourceVoice *psv = pae->CreateSourceVoice(1, 44100, 0, 2.0f, nullptr);
  SAudioBuffer ab;
  ab.ab_pswFrames = asw.data();
  ab.ab_ctFrames = (INDEX)asw.size();
  // The tone lasts 0.1 s. Looping keeps the voice busy however late the poll below looks; a voice
  // whose buffer has ended reports 0 samples played again.
  ab.ab_ctLoops = AUD_LOOP_INFINITE;
  ASSERT_TRUE(psv->SubmitBuffer(ab));
  psv->Start(TRUE);
  pae->CommitChanges();
  // Rendering goes on without the main thread.
  UQUAD uqPlayed = 0;
  // Waits up to 2 s (200 times 10 ms) and leaves as soon as the count moves, so a slow machine
  // does not fail the test.
  for (INDEX i = 0; i < 200 && uqPlayed == 0; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    uqPlayed = psv->GetState().vs_uqSamplesPlayed;
  }
  EXPECT_GT(uqPlayed, 0u);
  // Changes made while it runs are taken under its lock.
  psv->SetVolume(0.5f, FALSE);
  psv->ExitLoop(FALSE);
  pae->DestroyVoice(psv);
  delete pae;
}

TEST(AudioDevice, TheDiskDriverWritesWhatTheEngineRenders) {
  CTempFolder tf;
  ASSERT_TRUE(tf.IsValid());
  const std::string strFile = tf.File("Output.raw");
  CAttEnvironment aeDriver("SDL_AUDIODRIVER", "disk");
  CAttEnvironment aeFile("SDL_DISKAUDIOFILE", strFile.c_str());
  CAudioEngine *pae = CAudioEngine::CreateOnDevice();
  ASSERT_NE(pae, nullptr);
  CAudioMasteringVoice *pmv = pae->CreateMasteringVoice(2, 0);
  ASSERT_NE(pmv, nullptr);
  pae->StartEngine();
  // 6615 frames at 22050 Hz are 0.3 s, or 13230 frames at the output rate, enough for the 11025
  // compared below.
  const std::vector<SWORD> asw = attTone(440.0f, 22050, 6615);
  CAudioSourceVoice *psv = pae->CreateSourceVoice(1, 22050, 0, 2.0f, nullptr);
  SAudioBuffer ab;
  ab.ab_pswFrames = asw.data();
  ab.ab_ctFrames = (INDEX)asw.size();
  ASSERT_TRUE(psv->SubmitBuffer(ab));
  psv->Start(FALSE);
  // The buffer does not loop, so an empty queue means that the whole tone has been rendered. The
  // wait is capped at 3 s.
  for (INDEX i = 0; i < 300 && psv->GetState().vs_ctQueuedBuffers > 0; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(psv->GetState().vs_ctQueuedBuffers, 0);
  pae->DestroyVoice(psv);
  // The engine goes before the file is read, so rendering has ended by then.
  delete pae;
  // The file also holds the silence rendered before the voice started, so the comparison begins
  // where the sound does.
  const std::vector<FLOAT> af = attFromOnset(attReadRawFrames(strFile), 2, 0.01f, 11025);
  ASSERT_EQ(af.size(), 2u * 11025);
  EXPECT_NEAR(attFrequency(attChannel(af, 2, 0), 44100), 440.0, 2.0);
  // A sine with a peak of 0.5 has an RMS of 0.5 / sqrt(2), about 0.3535.
  EXPECT_NEAR(attRMS(attChannel(af, 2, 1)), 0.3535, 0.01);
}

TEST(AudioDevice, WithoutAnAudioLayerThereIsNoEngine) {
  CAttEnvironment aeDriver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(CAudioEngine::CreateOnDevice(), nullptr);
}
