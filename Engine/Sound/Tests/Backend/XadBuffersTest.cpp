// Device buffers of every format the sound system hands over, and the
// rings of streams.

#include "Engine/Sound/Tests/Backend/BackendTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {

// Gives the tests a look at the mixer's own buffer record, so that they can check the decoded
// frames and not only the numbers the sound system returns.
class XadBuffers : public CXadBackendFixture {
protected:
  // Takes a buffer number and hides the fixture's function of the same name, which takes a voice
  // index; both are plain INDEX values, so the compiler does not tell them apart.
  static const SXadBuffer &Device(INDEX iBuffer) {
    return *static_cast<const SXadBuffer *>(sfxGetBuffer(iBuffer)->sb_pDeviceBuffer);
  }
  // The ADPCM format record and blocks of the mixer's tests.
  static INDEX ADPCMBuffer(const std::vector<UBYTE> &aubData) {
    const std::vector<UBYTE> aubFormat = attADPCMFormat();
    // The size is that of the whole record with its extra bytes, not of the 18-byte struct it is
    // cast to.
    return sfxCreateStaticBuffer(reinterpret_cast<const SfxWaveFormat *>(aubFormat.data()),
                                 (SLONG)aubFormat.size(), aubData.data(), (SLONG)aubData.size(), 0.0f);
  }
};

}  // namespace

TEST_F(XadBuffers, PCMIsCopiedInWholeBlocks) {
  StartOffline();
  const std::vector<SWORD> asw = {1, 2, 3, 4, 5, 6, 7};
  const SfxWaveFormat wf = xbtFormat(2, 44100);
  // 14 bytes of stereo: three frames, the last half frame dropped.
  const INDEX iBuffer = sfxCreateStaticBuffer(&wf, sizeof(wf), asw.data(), 14, 0.0f);
  // A stereo frame of 16-bit samples is 4 bytes, and 14 / 4 gives 3 whole frames; the seventh
  // sample is left out.
  ASSERT_NE(iBuffer, 0);
  const SXadBuffer &xb = Device(iBuffer);
  EXPECT_EQ(xb.xb_ctFrames, 3);
  EXPECT_EQ(xb.xb_ctChannels, 2);
  EXPECT_EQ(std::vector<SWORD>(xb.xb_pswFrames, xb.xb_pswFrames + 6), std::vector<SWORD>({1, 2, 3, 4, 5, 6}));
  // The frames are the buffer's own copy, so a caller need not keep its data.
  EXPECT_NE(xb.xb_pswFrames, asw.data());
  // An empty sound is a buffer all the same; playing it ends at once.
  const INDEX iEmpty = sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 0, 0.0f);
  ASSERT_NE(iEmpty, 0);
  const SFXHANDLE iVoice = sfxPlayBuffer(iEmpty, 0, -1);
  // The first pass runs at the voice's start time, the second a tenth of a second later, by which
  // time the voice must have ended.
  Pass(100.0);
  Pass(100.1);
  EXPECT_FALSE(sfxIsVoicePlaying(iVoice));
}

TEST_F(XadBuffers, ADPCMIsDecodedAndRefusedWhenItCannotBe) {
  StartOffline();
  std::vector<UBYTE> aubData = attADPCMBlock(-300, 1200);
  const INDEX iBuffer = ADPCMBuffer(aubData);
  ASSERT_NE(iBuffer, 0);
  const SXadBuffer &xb = Device(iBuffer);
  // One block decodes to 500 frames, and the two values it was built from show up as the first and
  // the last.
  ASSERT_EQ(xb.xb_ctFrames, 500);
  EXPECT_EQ(xb.xb_pswFrames[0], -300);
  EXPECT_EQ(xb.xb_pswFrames[499], 1200);
  // It plays as PCM, at its rate.
  const SFXHANDLE iVoice = sfxPlayBuffer(iBuffer, SVF_LOOPING, -1);
  Pass(100.0);
  EXPECT_EQ(Source(iVoice)->GetSourceSampleRate(), 22050u);
  // 100 output frames at 44100 Hz use about 50 of the 500 source frames. A sample of 1200 is about
  // 0.037 of full scale and -300 only 0.009, so the limit of 0.03 needs the louder part.
  EXPECT_GT(attPeak(Render(100)), 0.03f);
  // Data SDL refuses makes no buffer.
  CLogLines ll(LL_WARNING);
  // Three bytes are too few for a block. The buffer made above has its own decoded frames and is
  // not affected.
  aubData.resize(3);
  EXPECT_EQ(ADPCMBuffer(aubData), 0);
  EXPECT_TRUE(ll.Has("xadCreateStaticBuffer(): The ADPCM data cannot be decoded.\n"));
}

TEST_F(XadBuffers, XMA2HasNoDecoderAndEachSoundWarnsOnce) {
  StartOffline();
  SfxWaveFormat wf = xbtFormat(1, 44100);
  // Only the tag differs from a format the mixer takes, so the refusal rests on the tag alone.
  wf.wf_uwFormatTag = SFX_WAVE_XMA2;
  const std::vector<UBYTE> aub(512, 0);
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(sfxCreateStaticBuffer(&wf, sizeof(wf), aub.data(), 512, 0.0f), 0);
  EXPECT_EQ(sfxCreateStaticBuffer(&wf, sizeof(wf), aub.data(), 512, 0.0f), 0);
  // No ring can be made, so sfxPlayStream returns before it takes a voice slot.
  EXPECT_EQ(sfxPlayStream(&wf, sizeof(wf), 512, 0, -1), -1);
  const std::vector<std::string> astr = ll.Take();
  // One line for each attempt, two static and one stream: a repeated sound warns again.
  ASSERT_EQ(astr.size(), 3u);
  EXPECT_EQ(astr[0], "xadCreateStaticBuffer(): XMA2 sound data has no decoder here; the sound stays silent.\n");
  EXPECT_EQ(astr[2], "xadCreateStreamingBuffer(): XMA2 sound data has no decoder here; the sound stays silent.\n");
  // Formats the mixer does not take are refused the same way.
  SfxWaveFormat wfOdd = xbtFormat(1, 44100);
  // Mono 16-bit frames take 2 bytes, so a block of 3 does not match; the cases below change the
  // rate and then the tag, each from a fresh valid format.
  wfOdd.wf_uwBlockAlign = 3;
  EXPECT_EQ(sfxCreateStaticBuffer(&wfOdd, sizeof(wfOdd), aub.data(), 512, 0.0f), 0);
  wfOdd = xbtFormat(1, 500);
  EXPECT_EQ(sfxCreateStaticBuffer(&wfOdd, sizeof(wfOdd), aub.data(), 512, 0.0f), 0);
  wfOdd = xbtFormat(1, 44100);
  wfOdd.wf_uwFormatTag = 85;
  EXPECT_EQ(sfxCreateStaticBuffer(&wfOdd, sizeof(wfOdd), aub.data(), 512, 0.0f), 0);
  // The earlier lines were already taken, so these three belong to the three odd formats.
  EXPECT_EQ(ll.Take().size(), 3u);
}

TEST_F(XadBuffers, AStreamQueuesItsBlocksInItsRingAndTheMixerFreesThem) {
  StartOffline();
  const SfxWaveFormat wf = xbtFormat(1, 44100);
  // Must keep this value while the stream lives: sfxGetFreeStreamBlocks compares the ring with it
  // and would build a new ring after a change.
  sfx_iStreamingBufferSize = 16;
  // 4096-byte blocks: a ring of four.
  const SFXHANDLE iVoice = sfxPlayStream(&wf, sizeof(wf), 4096, 0, -1);
  ASSERT_GE(iVoice, 0);
  ASSERT_EQ(sfxGetStreamBlockCount(iVoice), 4);
  ASSERT_NE(Source(iVoice), nullptr);
  EXPECT_EQ(sfxGetFreeStreamBlocks(iVoice), 4);
  const std::vector<SWORD> asw = attTone(440.0f, 44100, 2048);
  // The blocks go in before any scheduler pass, which works because a stream has its device voice
  // from the start. Each holds 2048 mono frames.
  for (INDEX i = 0; i < 4; i++) ASSERT_TRUE(sfxSubmitStreamBlock(iVoice, asw.data(), 4096)) << i;
  EXPECT_EQ(sfxGetFreeStreamBlocks(iVoice), 0);
  // A full ring takes no more.
  EXPECT_FALSE(sfxSubmitStreamBlock(iVoice, asw.data(), 4096));
  Pass(100.0);
  const std::vector<FLOAT> af = Render(3000);
  EXPECT_NEAR(attFrequency(attChannel(af, 2, 0, 0, 2000), 44100), 440.0, 2.0);
  // 3000 frames use up the first block of 2048 and 952 frames of the second, so just one block is
  // free.
  EXPECT_EQ(sfxGetFreeStreamBlocks(iVoice), 1);
  // The next block goes where the first one was; a short one plays short.
  EXPECT_TRUE(sfxSubmitStreamBlock(iVoice, asw.data(), 1001));
  EXPECT_EQ(Source(iVoice)->GetState().vs_ctQueuedBuffers, 4);
  // Plays what is left of the three full blocks, 6144 - 952 = 5192 frames, so that only the short
  // block remains; the 500 frames rendered next finish it exactly.
  Render(2048 * 3 - 952);
  EXPECT_EQ(Source(iVoice)->GetState().vs_ctQueuedBuffers, 1);
  Render(500);
  EXPECT_EQ(Source(iVoice)->GetState().vs_ctQueuedBuffers, 0);
  EXPECT_FALSE(sfxSubmitStreamBlock(iVoice, asw.data(), 1));  // no whole frame
  sfxReleaseVoice(iVoice);
  // The fixture does not save this setting, so the test sets it itself, once the voice is gone.
  sfx_iStreamingBufferSize = 64;
}

TEST_F(XadBuffers, AnADPCMStreamDecodesEachBlock) {
  StartOffline();
  const std::vector<UBYTE> aubFormat = attADPCMFormat();
  const SfxWaveFormat *pwf = reinterpret_cast<const SfxWaveFormat *>(aubFormat.data());
  const SFXHANDLE iVoice = sfxPlayStream(pwf, (SLONG)aubFormat.size(), 512, 0, -1);
  ASSERT_GE(iVoice, 0);
  std::vector<UBYTE> aubData = attADPCMBlock(10, 20);
  const std::vector<UBYTE> aubSecond = attADPCMBlock(30, 40);
  // Two ADPCM blocks together fill one 512-byte block of the ring.
  aubData.insert(aubData.end(), aubSecond.begin(), aubSecond.end());
  ASSERT_TRUE(sfxSubmitStreamBlock(iVoice, aubData.data(), 512));
  // The ring is reached through the voice, as sfxPlayStream does not return a buffer number.
  const SXadBuffer &xb = *static_cast<const SXadBuffer *>(sfxGetVoiceBuffer(*sfxGetVoice(iVoice))->sb_pDeviceBuffer);
  // Two blocks of 500 frames each; the first frame, 10, and the last, 40, show that both were
  // decoded, and in order.
  EXPECT_EQ(xb.xb_ctBlockFrames, 1000);
  EXPECT_EQ(xb.xb_pswFrames[0], 10);
  EXPECT_EQ(xb.xb_pswFrames[999], 40);
  // Data too short to decode is refused for a stream block just as it is for a static buffer.
  EXPECT_FALSE(sfxSubmitStreamBlock(iVoice, aubData.data(), 3));
  sfxReleaseVoice(iVoice);
}
