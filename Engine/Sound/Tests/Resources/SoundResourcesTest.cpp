// Sound resources from their files: the WAV reader's chunks and checks, the
// upload of static sounds, Ogg files through the file type the Vorbis codec
// module registers, the statistics row, the voice queue's clock and the
// movie ring's reads.

#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Resources/SoundFileTypes.h"
#include "Engine/Sound/Resources/SoundService.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Resources/WaveReader.h"
#include "Engine/Sound/Feeders/MovieSoundFeeder.h"
#include "Engine/Sound/System/SoundModules.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>

namespace {

// Each test writes its files under Temp and reads them back with a recording back end and test
// signing in place. Tests that need the sound service's own file types start and stop that service
// themselves; the Vorbis type comes from the codec module's startup here.
class SoundResources : public testing::Test {
protected:
  std::unique_ptr<CRecordingSoundSystem> sr_prss;
  std::unique_ptr<CSoundTestSigning> sr_psts;
  void SetUp() override {
    rttDeclareCore("Engine");
    // Makes this thread the main one, on which a loaded static sound is uploaded at once instead
    // of being left waiting.
    thrRegisterMainThread();
    CExceptionContext ec;
    // Registers the Ogg file type that AMonoOggLoadsThroughTheCodecModulesFileType later finds by
    // the file's header.
    CodecAudio_Vorbis_Startup_t(ec, nullptr);
    sr_prss = std::make_unique<CRecordingSoundSystem>();
    sr_psts = std::make_unique<CSoundTestSigning>();
  }
  void TearDown() override {
    sr_psts.reset();
    sr_prss.reset();
  }

  // Reads the bytes as a WAV file with the data; the context keeps a failure.
  static Ptr<CStaticSound> ReadWave(CExceptionContext &ec, const std::vector<UBYTE> &aub, SLONG &slOffset) {
    EXPECT_TRUE(stfWriteFile("Temp/Sounds/Test.wav", aub));
    Ptr<CStaticSound> pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
    // Runs the reader alone, without the upload that Load_t does, so the samples stay in
    // sts_pubData and a test that reads successfully frees them itself. The result is the data's
    // offset in the file, or 0 on failure.
    slOffset = sndReadWaveFile_t(ec, "Temp/Sounds/Test.wav", *pss, &pss->sts_pubData);
    return pss;
  }
  // Returns the failure's text for a file that must not load, and an empty text if it loads after
  // all. It also checks that a failed read reports offset 0.
  static CString WaveError(const std::vector<UBYTE> &aub) {
    CExceptionContext ec;
    SLONG slOffset = 0;
    Ptr<CStaticSound> pss = ReadWave(ec, aub, slOffset);
    EXPECT_EQ(slOffset, 0);
    return ec.GetText();
  }
};

TEST_F(SoundResources, AStereoPCMWaveLoadsItsLengthAndBlocksAndIsUploaded) {
  ASSERT_TRUE(stfWriteFile("Temp/Sounds/Stereo.wav",
                           stfWave({stfChunk("fmt ", stfPCMFormat(2, 44100)), stfChunk("data", 176400)})));
  Ptr<CStaticSound> pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
  CExceptionContext ec;
  pss->Load_t(ec, "Temp/Sounds/Stereo.wav");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_FLOAT_EQ(pss->bs_fDuration, 1.0f);
  EXPECT_EQ(pss->bs_slSize, 176400);
  EXPECT_EQ(pss->bs_slBlockSize, 2756);
  // The upload ran on this (the main) thread.
  EXPECT_EQ(pss->sts_pubData, nullptr);
  // Buffer numbers start at 1; 0 means no buffer, as the check after Unload shows.
  EXPECT_GE(pss->sts_iBuffer, 1);
  EXPECT_EQ(sfxGetBuffer(pss->sts_iBuffer)->sb_slSize, 176400);
  EXPECT_EQ(pss->bs_pssSubtitles, nullptr);
  CString astr[3];
  pss->GetStatistics(astr);
  EXPECT_STREQ(astr[2], "SoundRelated.csv");
  // 176400 / 1024 gives 172.27 KB, and 176400 * 8 / 1000 gives 1411 Kbps. The padding belongs to
  // the expected text, since the columns have to line up with the heading in astr[1].
  EXPECT_STREQ(astr[0], "   172.27,      44.10,           1411,   stereo,       0");
  EXPECT_STREQ(astr[1], "Size [KB], Freq [KHz], Bitrate [Kbps], Channels,   Played");
  // A ".srt" file beside it gives it a subtitles record; it goes with the
  // test, so a later load of the same sound finds none.
  struct SRemoveSubtitles {
    // A destructor does the removal so that it also happens when a failed ASSERT leaves the test
    // early.
    ~SRemoveSubtitles() { std::remove(filGetSystemPath("Temp/Sounds/Stereo.srt").ConstData()); }
  } rs;
  ASSERT_TRUE(stfWriteFile("Temp/Sounds/Stereo.srt", {'1', '\n'}));
  // Loads into the same object again, so a sound that already has a buffer must accept a second
  // load.
  pss->Load_t(ec, "Temp/Sounds/Stereo.wav");
  EXPECT_NE(pss->bs_pssSubtitles, nullptr);
  // Unloading keeps the record but not its fields.
  pss->Unload();
  EXPECT_EQ(pss->sts_iBuffer, 0);
  // The format pointer stays valid after unloading, but its contents are cleared; code that reads
  // it then finds 0 channels.
  ASSERT_NE(pss->bs_pwfFormat, nullptr);
  EXPECT_EQ(pss->bs_pwfFormat->wf_uwChannels, 0);
}

// The reader may not depend on "fmt " coming before "data". The LIST chunk has an odd size because
// RIFF aligns chunks to even offsets, which a reader has to allow for when it steps over one.
TEST_F(SoundResources, ChunksComeInAnyOrderAndUnknownOnesAreSkipped) {
  struct SCase {
    const char *strName;
    std::vector<std::vector<UBYTE>> aaubChunks;
  } acase[] = {
    {"16-byte format", {stfChunk("fmt ", stfPCMFormat(1, 22050)), stfChunk("data", 100)}},
    {"list between", {stfChunk("fmt ", stfPCMFormat(1, 22050)), stfChunk("LIST", 7), stfChunk("data", 100)}},
    {"data first", {stfChunk("data", 100), stfChunk("fmt ", stfPCMFormat(1, 22050))}},
  };
  for (const SCase &c : acase) {
    CExceptionContext ec;
    SLONG slOffset = 0;
    Ptr<CStaticSound> pss = ReadWave(ec, stfWave(c.aaubChunks), slOffset);
    ASSERT_FALSE(ec.HasException()) << c.strName << ": " << ec.GetText();
    EXPECT_GT(slOffset, 0) << c.strName;
    // A 16-byte format ends before the field for extra bytes, so the reader has to supply the 0
    // itself.
    EXPECT_EQ(pss->bs_pwfFormat->wf_uwExtraBytes, 0) << c.strName;
    EXPECT_EQ(pss->bs_slSize, 100) << c.strName;
    // 100 bytes of 16-bit mono are 50 samples.
    EXPECT_FLOAT_EQ(pss->bs_fDuration, 50.0f / 22050.0f) << c.strName;
    if (pss->sts_pubData != nullptr) memFree(pss->sts_pubData);
    // Cleared so that the sound does not keep a pointer to freed memory when its last reference
    // goes.
    pss->sts_pubData = nullptr;
  }
}

// 2048 bytes in blocks of 512 are 4 blocks, and 4 * 1017 samples give 4068, or 0.1845 seconds at
// 22050. Counting 4-bit samples straight from the bytes would give 4096, so the length must come
// from the samples per block in the format's extra field.
TEST_F(SoundResources, AnADPCMWaveCountsItsSamplesByBlocks) {
  CExceptionContext ec;
  SLONG slOffset = 0;
  Ptr<CStaticSound> pss =
    ReadWave(ec, stfWave({stfChunk("fmt ", stfFormat(2, 1, 22050, 4, 512, {1017})), stfChunk("data", 2048)}),
             slOffset);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_NEAR(pss->bs_fDuration, 4068.0f / 22050.0f, 1e-6f);
  EXPECT_NEAR(pss->bs_fDuration, 0.1845f, 1e-4f);
  // Equal to the format's block alignment, so that a cut never falls inside a compressed block.
  EXPECT_EQ(pss->bs_slBlockSize, 512);
  if (pss->sts_pubData != nullptr) memFree(pss->sts_pubData);
  pss->sts_pubData = nullptr;
}

TEST_F(SoundResources, AnXMA2ChunkBuildsItsFormatFromBigEndianNumbers) {
  // The 44-byte description, then 4 bytes the reader skips.
  std::vector<UBYTE> aubXMA2 = {4, 1, 0, 2};
  for (ULONG ul : {100u, 1100u, 44100u, 0u, 20000u, 2048u, 88200u, 0u, 0x00010003u}) {
    // Writes the highest byte first: 44100, which is 0xAC44, becomes 00 00 AC 44.
    for (INDEX i = 3; i >= 0; i--) aubXMA2.push_back((UBYTE)(ul >> (8 * i)));
  }
  aubXMA2.insert(aubXMA2.end(), {2, 0, 0x00, 0x03, 9, 9, 9, 9});
  CExceptionContext ec;
  SLONG slOffset = 0;
  Ptr<CStaticSound> pss = ReadWave(ec, stfWave({stfChunk("XMA2", aubXMA2), stfChunk("data", 100)}), slOffset);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // 18 bytes of common format fields plus the 34 extra bytes checked below.
  ASSERT_EQ(pss->bs_slFormatBytes, 52);
  const SfxWaveFormat &wf = *pss->bs_pwfFormat;
  EXPECT_EQ(wf.wf_uwFormatTag, SFX_WAVE_XMA2);
  EXPECT_EQ(wf.wf_uwChannels, 2);
  EXPECT_EQ(wf.wf_ulSamplesPerSec, 44100u);
  EXPECT_EQ(wf.wf_ulAvgBytesPerSec, 20000u);
  // 2 channels of 2 bytes each.
  EXPECT_EQ(wf.wf_uwBlockAlign, 4);
  EXPECT_EQ(wf.wf_uwBitsPerSample, 16);
  EXPECT_EQ(wf.wf_uwExtraBytes, 34);
  // Streams, channel mask, samples encoded, bytes per block, play begin and
  // length, loop begin and length, loop count, encoder version, block count.
  const UBYTE *pub = (const UBYTE *)&wf + SFX_WAVEFORMAT_BYTES;
  // Puts a little-endian number together from its last byte down. Reading bytewise is needed
  // because the extra fields are packed: the 4-byte field at offset 2, for one, is not aligned.
  auto Le = [pub](INDEX iAt, INDEX ctBytes) {
    ULONG ul = 0;
    for (INDEX i = ctBytes - 1; i >= 0; i--) ul = (ul << 8) | pub[iAt + i];
    return ul;
  };
  EXPECT_EQ(Le(0, 2), 1u);
  EXPECT_EQ(Le(2, 4), 3u);
  EXPECT_EQ(Le(6, 4), 88200u);
  EXPECT_EQ(Le(10, 4), 2048u);
  EXPECT_EQ(Le(14, 4), 0u);
  EXPECT_EQ(Le(18, 4), 88200u);
  EXPECT_EQ(Le(22, 4), 100u);
  // The description holds the loop's begin and end, 100 and 1100, but the format holds begin and
  // length, so the reader must store 1100 - 100.
  EXPECT_EQ(Le(26, 4), 1000u);
  EXPECT_EQ(pub[30], 2);
  EXPECT_EQ(pub[31], 4);
  // The last field: offset 32 plus 2 bytes gives the 34 extra bytes.
  EXPECT_EQ(Le(32, 2), 3u);
  // Both channels' samples at the rate: two seconds, in blocks of the
  // description's size.
  EXPECT_FLOAT_EQ(pss->bs_fDuration, 2.0f);
  EXPECT_EQ(pss->bs_slBlockSize, 2048);
  EXPECT_EQ(pss->bs_slSize, 100);
  if (pss->sts_pubData != nullptr) memFree(pss->sts_pubData);
  pss->sts_pubData = nullptr;
  // A description shorter than its fields is not a format.
  EXPECT_NE(strstr(WaveError(stfWave({stfChunk("XMA2", 40), stfChunk("data", 16)})), "Unsupported wave format."),
            nullptr);
}

// The cases also fix the order of the checks: six channels at 8 bits are wrong in two ways, and
// the message must be the one about channels. Formats of 12 and of 1100 bytes are refused for
// their size, and a rate, alignment or samples per block of 0 before it can be a divisor. A file
// with no "data" chunk is no wave file.
TEST_F(SoundResources, BadWavesFailWithTheirMessages) {
  const std::vector<UBYTE> aubData = stfChunk("data", 16);
  struct SCase {
    std::vector<UBYTE> aubFile;
    const char *strMessage;
  } acase[] = {
    {stfWave({stfChunk("fmt ", stfPCMFormat(1, 22050, 8)), aubData}), "Unsupported number of bits per sample."},
    {stfWave({stfChunk("fmt ", stfPCMFormat(6, 22050)), aubData}), "Not mono or stereo."},
    {stfWave({stfChunk("fmt ", stfPCMFormat(6, 22050, 8)), aubData}), "Not mono or stereo."},
    {stfWave({stfChunk("fmt ", stfFormat(3, 1, 22050, 16, 2)), aubData}), "Unsupported wave format."},
    // Sizes, rates and alignments that would be divided by.
    {stfWave({stfChunk("fmt ", std::vector<UBYTE>(12, 1)), aubData}), "Unsupported wave format."},
    {stfWave({stfChunk("fmt ", std::vector<UBYTE>(1100, 1)), aubData}), "Unsupported wave format."},
    {stfWave({stfChunk("fmt ", stfFormat(1, 1, 0, 16, 2)), aubData}), "Unsupported wave format."},
    {stfWave({stfChunk("fmt ", stfFormat(1, 1, 22050, 16, 0)), aubData}), "Unsupported wave format."},
    {stfWave({stfChunk("fmt ", stfFormat(2, 1, 22050, 4, 512, {0})), aubData}), "Unsupported wave format."},
    {stfWave({stfChunk("fmt ", stfFormat(2, 1, 22050, 4, 512, {}, TRUE)), aubData}), "Unsupported wave format."},
    {stfWave({stfChunk("fmt ", stfPCMFormat(1, 22050))}), "Not a wave file."},
  };
  for (const SCase &c : acase) {
    const CString strError = WaveError(c.aubFile);
    EXPECT_NE(strstr(strError, c.strMessage), nullptr) << strError;
    // The message has to name the file, or a failure among many sounds could not be traced.
    EXPECT_NE(strstr(strError, "Temp/Sounds/Test.wav"), nullptr) << strError;
  }
  // A chunk that claims more than the file holds fails as a read past the
  // end would, before anything is allocated for it.
  std::vector<UBYTE> aubLong = stfWave({stfChunk("fmt ", stfPCMFormat(1, 22050)), stfChunk("data", {1, 2}, 0x7FFFFFF0)});
  // The wording is left open here and below; the tests require just that there is an error.
  EXPECT_NE(WaveError(aubLong), CString(""));
  // Read as a signed 32-bit number, 0xFFFFFFF0 is -16. A reader that skipped by it would step back
  // in the file instead of on to the next chunk.
  std::vector<UBYTE> aubSkip = stfWave({stfChunk("LIST", {1, 2}, 0xFFFFFFF0), aubData});
  EXPECT_NE(WaveError(aubSkip), CString(""));
  // A RIFF file of another form: the first four bytes alone do not make it a wave.
  EXPECT_NE(WaveError({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}), CString(""));
}

TEST_F(SoundResources, FileTypesRecogniseTheirHeadersAndRefuseToSaveWaves) {
  // Registers the wave file type; without it the stream below would not be recognised.
  svcStartSound();
  CExceptionContext ec;
  ASSERT_TRUE(stfWriteFile("Temp/Sounds/Ok.wav", stfWave({stfChunk("fmt ", stfPCMFormat(1, 22050)), stfChunk("data", 64)})));
  CStream strm;
  strm.Open_t(ec, "Temp/Sounds/Ok.wav", "r");
  CResourceFileType *pft = resRecognizeFileType(strm);
  ASSERT_NE(pft, nullptr);
  CResourceFile *prf = pft->Load_t(ec, strm);
  ASSERT_NE(prf, nullptr) << ec.GetText();
  // CanSave says yes for a wave even though it cannot be written: the refusal comes from Save_t,
  // as an error in the context.
  EXPECT_TRUE(pft->CanSave(prf));
  CStream strmOut;
  strmOut.CreateMemoryStream();
  pft->Save_t(ec, strmOut, prf);
  EXPECT_NE(strstr(ec.GetText(), "Saving of wave files is not supported."), nullptr);
  // The context is used again below, and the expected error must not carry over.
  ec.ClearException();
  // The file goes before svcStopSound ends the service whose file type loaded it.
  obDeleteObject(prf);
  strm.Close();
  // "OggS" in any letter case is an Ogg file.
  CVorbisFileType vft;
  for (const char *strHead : {"OggS", "oggs"}) {
    CStream strmOgg;
    strmOgg.CreateMemoryStream_t(ec, strHead, 4);
    EXPECT_TRUE(vft.RecognizeHeaderForLoading_t(ec, strmOgg)) << strHead;
  }
  CStream strmShort;
  strmShort.CreateMemoryStream_t(ec, "Ogg", 3);
  // Three bytes are too few for the mark; the answer is a plain no.
  EXPECT_FALSE(vft.RecognizeHeaderForLoading_t(ec, strmShort));
  CWAVSoundFileType wft;
  CStream strmLower;
  // Exactly 16 bytes, with the first chunk's name last. That chunk is DATA and not "fmt ", in
  // keeping with the reader, which takes chunks in any order.
  const std::vector<UBYTE> aubLower = {'r', 'i', 'f', 'f', 0, 0, 0, 0, 'w', 'a', 'v', 'e', 'D', 'A', 'T', 'A'};
  strmLower.CreateMemoryStream_t(ec, aubLower.data(), 16);
  EXPECT_TRUE(wft.RecognizeHeaderForLoading_t(ec, strmLower));
  svcStopSound();
}

TEST_F(SoundResources, AWaveForTheXMAPlatformIsCompressedByTheEncoderWithoutAShell) {
  ASSERT_TRUE(stfWriteFile("Temp/Sounds/Xma.wav", stfWave({stfChunk("fmt ", stfPCMFormat(1, 22050)), stfChunk("data", 64)})));
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  // The name is all Finalize_t gets from the file object; nothing has been loaded into it.
  prf->SetName("Temp/Sounds/Xma.wav");
  CWAVSoundFileType wft;
  CExceptionContext ec;
  // Collects log lines from here on, so it has to exist before Finalize_t logs the encoder's
  // command line.
  CLogLines ll(LL_INFO);
  wft.Finalize_t(ec, prf, SND_FINALIZE_XMA, "Temp/Final/Xma.wav");
  // The encoder is not on this platform.
  EXPECT_STREQ(ec.GetText(), "Cannot compress wave, error code 127.");
  // The command holds system paths in place of the engine's own: encoder, switches, source,
  // target.
  EXPECT_TRUE(ll.Has(CString::PrintF("%1 %2 /S /T %3\n", filGetSystemPath(SND_XMA_ENCODER),
                                     filGetSystemPath("Temp/Sounds/Xma.wav"), filGetSystemPath("Temp/Final/Xma.wav"))
                       .str_pchText));
  obDeleteObject(prf);
}

TEST_F(SoundResources, AnOggForTheXMAPlatformShipsItsCompressedSibling) {
  // Only the ".xma" sibling is written. The six bytes are no real audio, so the test passes only
  // if the file is copied without being decoded, and no "Music.ogg" is needed.
  ASSERT_TRUE(stfWriteFile("Temp/Sounds/Music.xma", {'x', 'm', 'a', 1, 2, 3}));
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName("Temp/Sounds/Music.ogg");
  CVorbisFileType vft;
  CExceptionContext ec;
  CLogLines ll(LL_INFO);
  vft.Finalize_t(ec, prf, SND_FINALIZE_XMA, "Temp/Final/Music.ogg");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The extension changes on both sides: the source comes from the resource's name and the target
  // from the path asked for, each with ".ogg" turned into ".xma".
  EXPECT_TRUE(ll.Has("Copying 'Temp/Sounds/Music.xma' into 'Temp/Final/Music.xma' because its resource file type "
                     "does not support finalization.\n"));
  EXPECT_TRUE(filFileExists("Temp/Final/Music.xma"));
  obDeleteObject(prf);
}

TEST_F(SoundResources, AMonoOggLoadsThroughTheCodecModulesFileType) {
  ASSERT_TRUE(stfWriteFile("Temp/Sounds/Mono.ogg", stfOggTone(1, 22050, 0.5f)));
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, "Temp/Sounds/Mono.ogg", "r");
  CResourceFileType *pft = resRecognizeFileType(strm);
  ASSERT_NE(pft, nullptr);
  // The exact type matters, since the cast to COGGStreamingSound below relies on it.
  EXPECT_EQ(pft->mdGetDataType(), mdTypeOf<CVorbisFileType>());
  CResourceFile *prf = pft->Load_t(ec, strm);
  ASSERT_NE(prf, nullptr) << ec.GetText();
  Ptr<CResource> pres = prf->GetDefaultResource();
  ASSERT_NE(pres.Get(), nullptr);
  COGGStreamingSound *pogg = static_cast<COGGStreamingSound *>(pres.Get());
  EXPECT_EQ(pogg->GetChannels(), 1);
  EXPECT_EQ(pogg->GetSamplesPerSec(), 22050);
  // The tone lasts 0.5 seconds, yet the sound reports 100: a streaming sound's length is not
  // measured from its data, so callers cannot use it to tell when the sound ends.
  EXPECT_FLOAT_EQ(pogg->bs_fDuration, 100.0f);
  EXPECT_EQ(pogg->bs_slBlockSize, 8192);
  // The compressed size of the whole file, not that of the decoded samples.
  EXPECT_EQ(pogg->bs_slSize, strm.GetSize());
  // Lets the sound go before the file object that holds it is deleted.
  pres = nullptr;
  obDeleteObject(prf);
  // A file that is not there leaves its error and an empty name.
  Ptr<COGGStreamingSound> poggMissing = new (mdTypeOf<COGGStreamingSound>()) COGGStreamingSound;
  poggMissing->Open_t(ec, "Temp/Sounds/Missing.ogg");
  EXPECT_TRUE(ec.HasException());
  EXPECT_STREQ(poggMissing->stm_strFileName, "");
}

TEST_F(SoundResources, AVoiceQueueKnowsWhenItsAudioRunsOut) {
  // Static because the lambda captures nothing. The clock stands still at 500 seconds, so the end
  // times can be compared exactly.
  static Time _tmNow{(SQUAD)500 << 32};
  timSetRealTimeSource([]() { return _tmNow; });
  Ptr<CVoiceStreamingSound> pvss = new (mdTypeOf<CVoiceStreamingSound>()) CVoiceStreamingSound;
  EXPECT_EQ(pvss->bs_pwfFormat->wf_ulAvgBytesPerSec, 22050u);
  std::vector<UBYTE> aub(2205);
  for (size_t i = 0; i < aub.size(); i++) aub[i] = (UBYTE)i;
  pvss->AppendData(aub.data(), 2205);
  // 2205 bytes at 22050 a second last 0.1 seconds, counted from now because the queue was empty.
  EXPECT_EQ(pvss->vss_tmDataEnd.value, _tmNow.value + (SQUAD)llround(0.1 * 4294967296.0));
  pvss->AppendData(aub.data(), 2205);
  // The second piece is added to the end of the first, not to the present time. Each piece is
  // rounded by itself: 429496730 twice is 858993460, one unit more than rounding 0.2 seconds in
  // one go.
  EXPECT_EQ(pvss->vss_tmDataEnd.value, _tmNow.value + (SQUAD)llround(0.1 * 4294967296.0) * 2);
  EXPECT_EQ(pvss->vss_slDataSize, 4410);
  EXPECT_EQ(pvss->vss_slCapacity % 16, 0);
  // Reads take from the front.
  std::vector<UBYTE> aubOut(5000);
  // In and out: the bytes wanted on the way in, the bytes delivered on the way out.
  SLONG slBytes = 3;
  pvss->ReadData(aubOut.data(), slBytes);
  EXPECT_EQ(slBytes, 3);
  EXPECT_EQ(aubOut[2], 2);
  slBytes = 5000;
  pvss->ReadData(aubOut.data(), slBytes);
  // 4410 held less the 3 already read; asking for 5000 gives what there is, without padding.
  EXPECT_EQ(slBytes, 4407);
  EXPECT_EQ(aubOut[0], 3);
  // Puts the normal clock back, or later tests would run with time standing still.
  timSetRealTimeSource(nullptr);
}

TEST_F(SoundResources, MovieRingReadsPadWithZerosAndRefuseOutsideTheHeldBytes) {
  Ptr<CMovieSound> pms = new (mdTypeOf<CMovieSound>()) CMovieSound;
  // A ring of 256 bytes and a scratch block of 100, which is the longest single read.
  pms->InitBuffer(22050, 1, 256, 100);
  std::vector<UBYTE> aub(80);
  // The byte at position p is p + 1, so a read from 20 must begin with 21, and no sample can pass
  // for the zero padding.
  for (size_t i = 0; i < aub.size(); i++) aub[i] = (UBYTE)(i + 1);
  pms->WriteData(aub.data(), 80);
  EXPECT_EQ(pms->GetAvailable(20), 60);
  // 60 bytes are held from 20 on; the other 40 of the 100 are zeros.
  const UBYTE *pub = pms->ReadAt(20, 100);
  ASSERT_NE(pub, nullptr);
  for (INDEX i = 0; i < 60; i++) EXPECT_EQ(pub[i], (UBYTE)(21 + i)) << i;
  for (INDEX i = 60; i < 100; i++) EXPECT_EQ(pub[i], 0) << i;
  // Outside the held bytes, or more than the scratch block: nothing.
  EXPECT_EQ(pms->GetAvailable(81), 0);
  // Position 80 is the end itself. With not one byte held there the read fails, whereas a partly
  // covered read is padded.
  EXPECT_EQ(pms->ReadAt(80, 10), nullptr);
  EXPECT_EQ(pms->ReadAt(0, 101), nullptr);
  // A wrapped ring reads across its end.
  for (INDEX i = 0; i < 3; i++) pms->WriteData(aub.data(), 80);   // 320 written, 64 dropped
  EXPECT_EQ(pms->mvs_slStart, 64);
  // Positions count from the start of the stream and do not wrap, so 250 to 269 crosses the ring's
  // end at 256. The data repeats every 80 bytes: position 250 holds 250 % 80 + 1 = 11.
  pub = pms->ReadAt(250, 20);
  ASSERT_NE(pub, nullptr);
  for (INDEX i = 0; i < 20; i++) EXPECT_EQ(pub[i], (UBYTE)((250 + i) % 80 + 1)) << i;
  // Feeders made by the sound register with it and leave when deleted.
  CSoundFeeder *psf = pms->CreateFeeder();
  EXPECT_EQ(pms->mvs_apmsfFeeders.Count(), 1);
  EXPECT_FLOAT_EQ(pms->bs_fDuration, 100.0f);
  // Deleting the feeder takes it out of the sound's list, so the sound must still exist at that
  // point.
  obDeleteObject(psf);
  EXPECT_EQ(pms->mvs_apmsfFeeders.Count(), 0);
}

}  // namespace
