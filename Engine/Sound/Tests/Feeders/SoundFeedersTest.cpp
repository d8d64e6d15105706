// Feeders on the recording back end, which answers free blocks as the test
// says: streams refill their queue, end and loop; voice feeders wait;
// movie feeders follow the ring and give the played time.

#include "Engine/Sound/Feeders/MovieSoundFeeder.h"
#include "Engine/Sound/Feeders/VoiceSoundFeeder.h"
#include "Engine/Sound/Feeders/VorbisSoundFeeder.h"
#include "Engine/Sound/Feeders/WAVSoundFeeder.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSources.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <vorbis/vorbisfile.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Time counts in units of 2^32 a second, so 1.5 becomes 6442450944. The cast drops what is left of
// a unit.
Time SfdSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

// Holds a recording sound system and the signing of the test files for one test. rsb_ctFreeBlocks
// is the back end's answer to how much of a queue is free; it stays as set, however many blocks
// are submitted, so the tests move it by hand to play the part of the device.
class SoundFeeders : public testing::Test {
protected:
  std::unique_ptr<CRecordingSoundSystem> sf_prss;
  std::unique_ptr<CSoundTestSigning> sf_psts;
  FLOAT sf_fMusic = 0, sf_fMaster = 0;
  SLONG sf_slRing = 0;
  void SetUp() override {
    rttDeclareCore("Engine");
    // The settings are globals shared with other tests, so they are saved before anything changes
    // them.
    sf_fMusic = snd_fMusicVolume;
    sf_fMaster = sfx_fMasterVolume;
    sf_slRing = sfx_iStreamingBufferSize;
    // In units of 1024 bytes: 64 makes a queue of 8 blocks of 8192 bytes, the count the tests
    // below build on.
    sfx_iStreamingBufferSize = 64;
    sf_prss = std::make_unique<CRecordingSoundSystem>();
    sf_psts = std::make_unique<CSoundTestSigning>();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, and before the settings get their old values back.
    sf_psts.reset();
    sf_prss.reset();
    snd_fMusicVolume = sf_fMusic;
    sfx_fMasterVolume = sf_fMaster;
    sfx_iStreamingBufferSize = sf_slRing;
  }
  CRecordingSoundBackend &Backend(void) { return sf_prss->rss_rsb; }
  // The byte counts of the blocks submitted so far, in order.
  std::vector<SLONG> Submitted(void) {
    // Picks the sizes out of the recorded call texts. The list runs from the start of the test, so
    // a caller interested in one Feed must compare the counts before and after it.
    std::vector<SLONG> asl;
    for (const std::string &str : Backend().rsb_astrCalls) {
      // The name and its space are 18 characters; stol then reads the number that follows.
      if (str.compare(0, 18, "SubmitStreamBlock ") == 0) asl.push_back(std::stol(str.substr(18)));
    }
    return asl;
  }
  // The sound of a new Ogg file of a tone; the bytes it decodes to.
  static Ptr<COGGStreamingSound> OpenOgg(const char *strName, INDEX ctChannels, INDEX iRate, FLOAT fSeconds,
                                         SQUAD *psqDecoded = nullptr) {
    const std::vector<UBYTE> aubOgg = stfOggTone(ctChannels, iRate, fSeconds);
    if (psqDecoded != nullptr) *psqDecoded = stfDecodedBytes(aubOgg);
    EXPECT_TRUE(stfWriteFile(strName, aubOgg));
    Ptr<COGGStreamingSound> pogg = new (mdTypeOf<COGGStreamingSound>()) COGGStreamingSound;
    CExceptionContext ec;
    pogg->Open_t(ec, strName);
    // An ASSERT cannot be used in a function that returns a value, so a failed open is reported
    // and the test goes on.
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    return pogg;
  }
};

TEST_F(SoundFeeders, AStreamSubmitsItsShortLastBlockThenDrainsAndEnds) {
  SQUAD sqBytes = 0;
  Ptr<COGGStreamingSound> pogg = OpenOgg("Temp/Sounds/Short.ogg", 1, 22050, 1.0f, &sqBytes);
  // More than three blocks, so whole ones come before the short one. A second of 22050 Hz mono is
  // 44100 bytes, which makes 6 blocks and fits the queue of 8: Start alone can submit it all.
  ASSERT_GT(sqBytes, 8192 * 3);
  CStreamingSoundFeeder *psf = static_cast<CStreamingSoundFeeder *>(pogg->CreateFeeder());
  // A queue of 8 blocks, all free: the start fills it.
  Backend().rsb_ctFreeBlocks = 8;
  const SFXHANDLE iVoice = psf->Start(-1, 0);
  ASSERT_GE(iVoice, 0);
  EXPECT_EQ(sfxGetStreamBlockCount(iVoice), 8);
  const std::vector<SLONG> aslFirst = Submitted();
  SQUAD sqSubmitted = 0;
  for (SLONG sl : aslFirst) sqSubmitted += sl;
  EXPECT_EQ(sqSubmitted, sqBytes);
  // Rounded up: 44100 bytes give 52291 / 8192, which is 6 blocks.
  ASSERT_EQ((SQUAD)aslFirst.size(), (sqBytes + 8191) / 8192);
  // What the whole blocks leave over: 44100 - 5 * 8192 = 3140 bytes. For an exact multiple this
  // comes to a full block.
  EXPECT_EQ(aslFirst.back(), (SLONG)(sqBytes - 8192 * (SQUAD)(aslFirst.size() - 1)));
  // The flag tells that reading is done, not that the sound was heard, so it is set while the
  // blocks are still queued.
  EXPECT_TRUE(psf->stf_ulFlags & STF_ENDOFDATA);
  // Queued blocks still play, then the stream ends.
  Backend().rsb_ctFreeBlocks = 7;
  // One of the 8 blocks is still queued, so the feeder must stay alive although it has nothing
  // more to submit.
  EXPECT_TRUE(psf->Feed(FALSE));
  Backend().rsb_ctFreeBlocks = 8;
  EXPECT_FALSE(psf->Feed(FALSE));
  sfxReleaseVoice(iVoice);
  obDeleteObject(psf);
}

TEST_F(SoundFeeders, ALoopingOggFillsTheRestOfItsLastBlockFromTheStart) {
  SQUAD sqBytes = 0;
  Ptr<COGGStreamingSound> pogg = OpenOgg("Temp/Sounds/Loop.ogg", 2, 44100, 0.3f, &sqBytes);
  CStreamingSoundFeeder *psf = static_cast<CStreamingSoundFeeder *>(pogg->CreateFeeder());
  // Must be set before Start, which makes the voice and its queue; 128 gives 16 blocks.
  sfx_iStreamingBufferSize = 128;
  Backend().rsb_ctFreeBlocks = 16;
  const SFXHANDLE iVoice = psf->Start(-1, SCF_LOOPING);
  const std::vector<SLONG> asl = Submitted();
  ASSERT_EQ(asl.size(), 16u);
  // 0.3 s of this format is about 52920 bytes, or 6.46 blocks. The seventh block thus takes the
  // last 3768 bytes and fills up with 4424 from the start. The 16 blocks hold about two and a half
  // rounds, so the wrap happens more than once within Start.
  for (SLONG sl : asl) EXPECT_EQ(sl, 8192);
  EXPECT_GT(16 * 8192, sqBytes) << "the queue holds more than the whole sound";
  EXPECT_FALSE(psf->stf_ulFlags & STF_ENDOFDATA);
  // Stereo at 44.1 kHz: the stream's own format.
  EXPECT_EQ(pogg->GetChannels(), 2);
  sfxReleaseVoice(iVoice);
  obDeleteObject(psf);
}

TEST_F(SoundFeeders, ALoopingOggWithoutAudioEndsInsteadOfRestartingForEver) {
  // Headers and the end of the stream, no samples.
  SQUAD sqBytes = -1;
  Ptr<COGGStreamingSound> pogg = OpenOgg("Temp/Sounds/Empty.ogg", 1, 22050, 0.0f, &sqBytes);
  ASSERT_EQ(sqBytes, 0);
  CStreamingSoundFeeder *psf = static_cast<CStreamingSoundFeeder *>(pogg->CreateFeeder());
  Backend().rsb_ctFreeBlocks = 8;
  // Start has to return here: with no samples, going back to the start yields nothing to fill a
  // block with, and the looping flag must give way to the end of the data.
  const SFXHANDLE iVoice = psf->Start(-1, SCF_LOOPING);
  EXPECT_TRUE(Submitted().empty());
  EXPECT_TRUE(psf->stf_ulFlags & STF_ENDOFDATA);
  // The whole queue is reported free, which together with the end of the data ends the feeder.
  Backend().rsb_ctFreeBlocks = sfxGetStreamBlockCount(iVoice);
  EXPECT_FALSE(psf->Feed(FALSE));
  sfxReleaseVoice(iVoice);
  obDeleteObject(psf);
}

TEST_F(SoundFeeders, ALoopingWaveOfWholeBlocksKeepsPlaying) {
  // A 64th of a second of 3200 Hz mono is a block of 100 bytes.
  ASSERT_TRUE(stfWriteFile("Temp/Sounds/Whole.wav",
                           stfWave({stfChunk("fmt ", stfPCMFormat(1, 3200)), stfChunk("data", 300)})));
  Ptr<CWAVStreamingSound> pwav = new (mdTypeOf<CWAVStreamingSound>()) CWAVStreamingSound;
  CExceptionContext ec;
  pwav->Open_t(ec, "Temp/Sounds/Whole.wav");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(pwav->bs_slBlockSize, 100);
  EXPECT_GT(pwav->stm_slDataOffset, 0);
  CStreamingSoundFeeder *psf = static_cast<CStreamingSoundFeeder *>(pwav->CreateFeeder());
  sfx_iStreamingBufferSize = 16;
  // Asked for and not written out, as the queue's count depends on the block size, here 100
  // instead of 8192.
  const INDEX ctBlocks = sfxGetStreamBlockCountFor(100);
  Backend().rsb_ctFreeBlocks = ctBlocks;
  const SFXHANDLE iVoice = psf->Start(-1, SCF_LOOPING | SCF_3D);
  const std::vector<SLONG> asl = Submitted();
  ASSERT_EQ((INDEX)asl.size(), ctBlocks);
  for (SLONG sl : asl) EXPECT_EQ(sl, 100);
  EXPECT_TRUE(psf->Feed(FALSE));
  EXPECT_FALSE(psf->stf_ulFlags & STF_ENDOFDATA);
  // A mono stream started positioned has a positioned voice.
  EXPECT_TRUE(sfxGetVoice(iVoice)->sv_ulFlags & SVF_3D);
  sfxReleaseVoice(iVoice);
  obDeleteObject(psf);
}

TEST_F(SoundFeeders, AStereoStreamIsNeverPositionedAndSilentMusicIsNotDecoded) {
  Ptr<COGGStreamingSound> pogg = OpenOgg("Temp/Sounds/Music.ogg", 2, 44100, 0.3f);
  CStreamingSoundFeeder *psf = static_cast<CStreamingSoundFeeder *>(pogg->CreateFeeder());
  snd_fMusicVolume = 0.0f;
  Backend().rsb_ctFreeBlocks = 8;
  // Taken after CreateFeeder, so whatever that read from the file does not count.
  const SLONG slRead = psf->stf_pstrmFile->GetPos();
  const SFXHANDLE iVoice = psf->Start(-1, SCF_3D | SCF_MUSIC);
  ASSERT_GE(iVoice, 0);
  EXPECT_FALSE(sfxGetVoice(iVoice)->sv_ulFlags & SVF_3D);
  // Returns TRUE although nothing was submitted: silent music stays alive and waits for its
  // volume.
  EXPECT_TRUE(psf->Feed(TRUE));
  EXPECT_EQ(Backend().Count("SubmitStreamBlock"), 0);
  EXPECT_EQ(psf->stf_pstrmFile->GetPos(), slRead) << "nothing was read";
  snd_fMusicVolume = 0.5f;
  // The same feeder picks up its work once the music can be heard, with no new Start.
  EXPECT_TRUE(psf->Feed(TRUE));
  EXPECT_GT(Backend().Count("SubmitStreamBlock"), 0);
  sfxReleaseVoice(iVoice);
  obDeleteObject(psf);
}

TEST_F(SoundFeeders, TheVorbisReadCallbackReadsWholeItemsOfWhatIsLeft) {
  // The content is no valid Ogg stream. The sound is therefore not opened; its name and size are
  // set by hand, and the feeder gets just the sound and the open file.
  std::vector<UBYTE> aub(3000, 7);
  ASSERT_TRUE(stfWriteFile("Temp/Sounds/Raw.ogg", aub));
  Ptr<COGGStreamingSound> pogg = new (mdTypeOf<COGGStreamingSound>()) COGGStreamingSound;
  pogg->stm_strFileName = "Temp/Sounds/Raw.ogg";
  pogg->bs_slSize = 3000;
  CVorbisSoundFeeder vsf;
  vsf.stf_psSound = pogg.Get();
  vsf.stf_pstrmFile = new CStream;
  CExceptionContext ec;
  vsf.stf_pstrmFile->Open_t(ec, "Temp/Sounds/Raw.ogg", "r");
  vsf.stf_pstrmFile->SetPos_t(ec, 2000);
  std::vector<UBYTE> aubOut(4096);
  EXPECT_EQ(sndReadVorbisData(aubOut.data(), 1, 4096, &vsf), 1000u);
  // The read before moved the position to the end, so it is set back for the next one.
  vsf.stf_pstrmFile->SetPos_t(ec, 2000);
  // The result is in bytes. 1000 bytes hold 333 whole items of 3, hence 999, and the last byte is
  // left out.
  EXPECT_EQ(sndReadVorbisData(aubOut.data(), 3, 1365, &vsf), 999u);
  vsf.stf_pstrmFile->SetPos_t(ec, 3000);
  EXPECT_EQ(sndReadVorbisData(aubOut.data(), 1, 4096, &vsf), 0u);
  // Never past the sound's size.
  pogg->bs_slSize = 2500;
  vsf.stf_pstrmFile->SetPos_t(ec, 2000);
  EXPECT_EQ(sndReadVorbisData(aubOut.data(), 1, 4096, &vsf), 500u);
}

TEST_F(SoundFeeders, AVoiceFeederWaitsOnAnEmptyQueue) {
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, nullptr, nullptr, QuatVect::Identity(), 1.0f, 10.0f);
  Ptr<CVoiceStreamingSound> pvss = new (mdTypeOf<CVoiceStreamingSound>()) CVoiceStreamingSound;
  // The queue is reported empty throughout. A file's stream at its end would stop on this, while a
  // voice may get more data later.
  Backend().rsb_ctFreeBlocks = sfxGetStreamBlockCountFor(8192);
  pss->Play(pvss.Get(), SCF_VOICECOMM);
  CSoundChannel &sc = *pss->ss_pscChannel;
  ASSERT_TRUE(sc.IsPlaying());
  for (INDEX i = 0; i < 3; i++) sf_prss->Update(SfdSeconds(1.0 + i));
  EXPECT_TRUE(sc.IsPlaying());
  EXPECT_EQ(Backend().Count("SubmitStreamBlock"), 0);
  std::vector<UBYTE> aub(1000, 3);
  pvss->AppendData(aub.data(), 1000);
  sf_prss->Update(SfdSeconds(5.0));
  // The 1000 bytes go out as a short block at once; the feeder does not wait to fill 8192.
  EXPECT_EQ(Submitted(), std::vector<SLONG>({1000}));
  EXPECT_TRUE(sc.IsPlaying());
  pss->DeleteSubtree();
}

TEST_F(SoundFeeders, AMovieFeederSkipsWhatItLostAndWaitsForWholeBlocks) {
  Ptr<CMovieSound> pms = new (mdTypeOf<CMovieSound>()) CMovieSound;
  // A ring of 40000 bytes, read in blocks of 8192.
  pms->InitBuffer(22050, 1, 40000, 8192);
  std::vector<UBYTE> aub(20000, 1);
  // Two whole blocks and 3616 bytes over.
  pms->WriteData(aub.data(), 20000);
  CMovieSoundFeeder *pmsf = static_cast<CMovieSoundFeeder *>(pms->CreateFeeder());
  Backend().rsb_ctFreeBlocks = 1;
  const SFXHANDLE iVoice = pmsf->Start(-1, 0);
  ASSERT_GE(iVoice, 0);
  // The recording back end keeps answering one free block: whole blocks go
  // while two are held, then it waits for a whole one.
  EXPECT_EQ(Submitted(), std::vector<SLONG>({8192, 8192}));
  EXPECT_EQ(pmsf->msf_slPosition, 16384);
  // The 3616 bytes left are less than a block and the movie has no end yet, so the feeder waits
  // and stays alive.
  EXPECT_TRUE(pmsf->Feed(FALSE));
  EXPECT_EQ(Submitted().size(), 2u);
  // The ring drops 500 bytes the feeder did not read yet.
  pmsf->msf_slPosition = pms->mvs_slStart;
  std::vector<UBYTE> aubMore(20500, 2);
  pms->WriteData(aubMore.data(), 20500);
  // 40500 bytes were written in all and the ring holds 40000, so the oldest one left is at 500.
  ASSERT_EQ(pms->mvs_slStart, 500);
  CLogLines ll(LL_WARNING);
  EXPECT_TRUE(pmsf->Feed(FALSE));
  EXPECT_TRUE(ll.Has("Movie sound feeder is lagging behing movie source. Skipping 500 bytes\n"));
  // The end within the next block: the short last block goes; nothing held
  // of it yet makes the feeder wait.
  pmsf->msf_slPosition = pms->GetWrittenEnd();
  // The end lies 100 bytes past what is written, so the last block will be a short one that has
  // not arrived.
  pms->mvs_slEnd = pms->GetWrittenEnd() + 100;
  const size_t ctBefore = Submitted().size();
  EXPECT_TRUE(pmsf->Feed(FALSE));
  EXPECT_EQ(Submitted().size(), ctBefore);
  std::vector<UBYTE> aubTail(100, 3);
  pms->WriteData(aubTail.data(), 100);
  EXPECT_TRUE(pmsf->Feed(FALSE));
  EXPECT_EQ(Submitted().back(), 100);
  // At the end the queue plays out, then the feeder ends.
  Backend().rsb_ctFreeBlocks = 0;
  // All blocks are still queued, so the feeder goes on after its last byte.
  EXPECT_TRUE(pmsf->Feed(FALSE));
  Backend().rsb_ctFreeBlocks = sfxGetStreamBlockCount(iVoice);
  EXPECT_FALSE(pmsf->Feed(FALSE));
  sfxReleaseVoice(iVoice);
  obDeleteObject(pmsf);
  // Deleting the feeder takes it off the sound's list.
  EXPECT_EQ(pms->mvs_apmsfFeeders.Count(), 0);
}

TEST_F(SoundFeeders, AMovieChannelsPlayedTimeFollowsTheBytesItsVoiceTook) {
  // Without a movie playing the time is 0.
  ASSERT_EQ(sndGetSourcePlayedTime(0).value, 0);
  Ptr<CMovieSound> pms = new (mdTypeOf<CMovieSound>()) CMovieSound;
  pms->InitBuffer(22050, 1, 200000, 8192);
  // One second of 16-bit mono: 5 whole blocks of 8192, with 3140 bytes left in the ring.
  std::vector<UBYTE> aub(22050 * 2, 1);
  pms->WriteData(aub.data(), (SLONG)aub.size());
  CSoundChannel *psc = memNewTypedObject<CSoundChannel>(mdTypeOf<CSoundChannel>());
  // The channel is made without a sound source, so it is given its list by hand before Play.
  psc->sc_hsslList = Handle<CSoundSyncList>(&sf_prss->rss_ssl);
  const INDEX ctBlocks = sfxGetStreamBlockCountFor(8192);
  Backend().rsb_ctFreeBlocks = ctBlocks;
  psc->Play(pms.Get(), SCF_MOVIE);
  ASSERT_TRUE(psc->IsPlaying());
  // The time is looked up by voice, so the feeder and the channel must hold the same one.
  const SFXHANDLE iVoice = pms->mvs_apmsfFeeders[0]->msf_iVoice;
  ASSERT_EQ(iVoice, psc->sc_iVoice);
  // Nothing taken while every submitted block is still queued.
  Backend().rsb_ctFreeBlocks = ctBlocks - 5;
  EXPECT_EQ(sndGetSourcePlayedTime(iVoice).value, 0);
  // Two blocks taken: their bytes at 44100 bytes a second.
  Backend().rsb_ctFreeBlocks = ctBlocks - 3;
  // Blocks taken are those submitted less those still queued: 5 - 3 = 2, or 16384 bytes, about
  // 0.37 s.
  EXPECT_EQ(sndGetSourcePlayedTime(iVoice).value, timFromTicks(2 * 8192, 44100).value);
  Backend().rsb_ctFreeBlocks = ctBlocks;
  // With the queue empty all 5 count, 40960 bytes or about 0.93 s. The 3140 bytes still in the
  // ring were not submitted and add nothing.
  EXPECT_EQ(sndGetSourcePlayedTime(iVoice).value, timFromTicks(5 * 8192, 44100).value);
  obDeleteObject(psc);
}

}  // namespace
