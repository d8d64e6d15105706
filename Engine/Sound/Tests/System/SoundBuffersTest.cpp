// Buffers of the sound system: format copies, durations, stream rings, the
// formats that are refused, and releasing.

#include "Engine/Sound/Tests/System/SoundSystemTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cstring>
#include <vector>

namespace {

// Runs the buffer calls of the sound system against the recording back end and compares three
// things: the returned slot number, the SfxBuffer record in that slot and the calls the back end
// saw. Slot numbers start at 1 and 0 stands for no buffer, so the tests with exact numbers need a
// table that starts empty. Refusals are checked through the 0 result, the warning in the log and a
// back-end call list that does not grow. Voices appear where a buffer is released under one that
// plays.
class SoundBuffers : public CSoundSystemFixture {};

// A record of 18 bytes followed by extra bytes, in one block.
struct SSbtFormatWithExtra {
  // The record has to end at byte 18 without padding, so that sizes of 22, 20 and 21 mean 4, 2 and
  // 3 extra bytes.
  SfxWaveFormat fe_wf;
  UBYTE fe_aubExtra[4];
};

}  // namespace

TEST_F(SoundBuffers, AStaticBufferKeepsItsBytesACopyOfItsFormatAndItsDuration) {
  const SfxWaveFormat wf = sstFormat(1);
  const UBYTE aubData[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // A duration above 0 is stored as given; the 8 bytes would last far less than 1.5 seconds.
  const INDEX iGiven = sfxCreateStaticBuffer(&wf, sizeof(wf), aubData, sizeof(aubData), 1.5f);
  EXPECT_EQ(iGiven, 1);
  const SfxBuffer &sb = *sfxGetBuffer(iGiven);
  EXPECT_EQ(sb.sb_slSize, 8);
  EXPECT_EQ(sb.sb_swBlockCount, 1);
  EXPECT_EQ(sb.sb_swWriteBlock, 0);
  EXPECT_EQ(sb.sb_fLoad, 0.0f);
  EXPECT_FLOAT_EQ(sb.sb_fDuration, 1.5f);
  ASSERT_NE(sb.sb_pwfFormat, nullptr);
  // The buffer must not point at the caller's record, which may be a local that is gone while the
  // buffer still plays.
  EXPECT_NE(sb.sb_pwfFormat, &wf);
  EXPECT_EQ(sb.sb_pwfFormat->wf_ulSamplesPerSec, 44100u);
  EXPECT_EQ(Backend().Count("CreateStaticBuffer 8"), 1);
  // Without a duration: the bytes as 16-bit samples; one second of stereo.
  const SfxWaveFormat wfStereo = sstFormat(2, 22050);
  // 22050 samples * 2 channels * 2 bytes = 88200 bytes for one second.
  const std::vector<UBYTE> aubSecond(88200, 0);
  const INDEX iComputed = sfxCreateStaticBuffer(&wfStereo, sizeof(wfStereo), aubSecond.data(), 88200, 0.0f);
  EXPECT_EQ(iComputed, 2);
  EXPECT_FLOAT_EQ(sfxGetBuffer(iComputed)->sb_fDuration, 1.0f);
  // 44100 bytes at 44100 * 1 * 2 = 88200 bytes a second give 0.5.
  EXPECT_FLOAT_EQ(sfxGetSampleBytesDuration(sstFormat(1, 44100), 44100), 0.5f);
}

TEST_F(SoundBuffers, TheFormatCopyHoldsOnlyTheExtraBytesTheRecordHolds) {
  SSbtFormatWithExtra fe;
  fe.fe_wf = sstFormat(1);
  memcpy(fe.fe_aubExtra, "\x11\x22\x33\x44", 4);
  // The record names 4 extra bytes and holds them.
  fe.fe_wf.wf_uwExtraBytes = 4;
  // Null sample data is accepted as long as its size is 0.
  const INDEX iWhole = sfxCreateStaticBuffer(&fe.fe_wf, 22, nullptr, 0, 1.0f);
  const SfxWaveFormat *pwfWhole = sfxGetBuffer(iWhole)->sb_pwfFormat;
  EXPECT_EQ(pwfWhole->wf_uwExtraBytes, 4);
  // One record past the pointer is where the extra bytes begin.
  EXPECT_EQ(memcmp(pwfWhole + 1, "\x11\x22\x33\x44", 4), 0);
  // It names 60000 but travels with 2 of them: the copy has those 2.
  fe.fe_wf.wf_uwExtraBytes = 60000;
  // 20 - 18 leaves 2 extra bytes. The count in the copy is lowered to match, so whoever trusts
  // wf_uwExtraBytes stays inside the copy.
  const INDEX iShort = sfxCreateStaticBuffer(&fe.fe_wf, 20, nullptr, 0, 1.0f);
  const SfxWaveFormat *pwfShort = sfxGetBuffer(iShort)->sb_pwfFormat;
  EXPECT_EQ(pwfShort->wf_uwExtraBytes, 2);
  EXPECT_EQ(memcmp(pwfShort + 1, "\x11\x22", 2), 0);
  // A stream keeps its copy the same way.
  const INDEX iStream = sfxCreateStreamingBuffer(4096, &fe.fe_wf, 21);
  // The record still names 60000 here; 21 - 18 leaves 3.
  EXPECT_EQ(sfxGetBuffer(iStream)->sb_pwfFormat->wf_uwExtraBytes, 3);
}

TEST_F(SoundBuffers, FormatsTheBackEndsCannotPlayAreRefusedWithOneWarningEach) {
  // The taken rows have 1 or 2 channels, a rate up to 192000, 4 or 16 bits and a record of 18
  // bytes. The refused ones step over one limit each: 0 or 3 channels, a rate of 0 or 192001, 8 or
  // 24 bits, a record shorter than 18 bytes or of negative size.
  struct SCase {
    UWORD uwChannels;
    ULONG ulRate;
    UWORD uwBits;
    SLONG slRecordBytes;
    BOOL bTaken;
  } acase[] = {
    {1, 44100, 16, 18, TRUE},   {2, 192000, 16, 18, TRUE}, {1, 44100, 4, 18, TRUE},
    {0, 44100, 16, 18, FALSE},  {3, 44100, 16, 18, FALSE}, {1, 0, 16, 18, FALSE},
    {1, 192001, 16, 18, FALSE}, {1, 44100, 8, 18, FALSE},  {2, 44100, 24, 18, FALSE},
    {1, 44100, 16, 17, FALSE},  {1, 44100, 16, 0, FALSE},  {1, 44100, 16, -4, FALSE},
  };
  for (const SCase &c : acase) {
    const SfxWaveFormat wf = sstFormat(c.uwChannels, c.ulRate, c.uwBits);
    // The call list grows over all rows, so each row compares against its own start: one static
    // and one streaming creation make 2.
    const INDEX ctCalls = (INDEX)Backend().rsb_astrCalls.size();
    CLogLines ll(LL_WARNING);
    const INDEX iStatic = sfxCreateStaticBuffer(&wf, c.slRecordBytes, nullptr, 0, 1.0f);
    EXPECT_EQ(iStatic != 0, c.bTaken) << c.uwChannels << " " << c.ulRate << " " << c.uwBits;
    EXPECT_EQ(ll.Count(LL_WARNING, "sfxCreateStaticBuffer(): Refused"), c.bTaken ? 0 : 1);
    const INDEX iStream = sfxCreateStreamingBuffer(4096, &wf, c.slRecordBytes);
    EXPECT_EQ(iStream != 0, c.bTaken);
    EXPECT_EQ(ll.Count(LL_WARNING, "sfxCreateStreamingBuffer(): Refused"), c.bTaken ? 0 : 1);
    // What is refused never reaches the back end.
    EXPECT_EQ((INDEX)Backend().rsb_astrCalls.size() - ctCalls, c.bTaken ? 2 : 0);
  }
  CLogLines ll(LL_WARNING);
  // A null record counts as 0 bytes whatever size comes with it, as the warning checked below
  // shows.
  EXPECT_EQ(sfxCreateStaticBuffer(nullptr, 18, nullptr, 0, 1.0f), 0);
  const SfxWaveFormat wf = sstFormat(1);
  // A size without data and a negative size with data are both refused.
  EXPECT_EQ(sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 16, 1.0f), 0);
  EXPECT_EQ(sfxCreateStaticBuffer(&wf, sizeof(wf), &wf, -1, 1.0f), 0);
  EXPECT_EQ(ll.Count(LL_WARNING, "Refused"), 3);
  EXPECT_TRUE(ll.Has("sfxCreateStaticBuffer(): Refused a wave format record of 0 bytes.\n"));
  EXPECT_TRUE(ll.Has("sfxCreateStaticBuffer(): Refused 16 bytes of sample data.\n"));
}

TEST_F(SoundBuffers, ADurationOfSamplesWithoutChannelsOrRateIsZero) {
  // Without channels or a rate a second holds 0 bytes, which cannot serve as a divisor.
  EXPECT_EQ(sfxGetSampleBytesDuration(sstFormat(0), 1000), 0.0f);
  EXPECT_EQ(sfxGetSampleBytesDuration(sstFormat(1, 0), 1000), 0.0f);
  EXPECT_EQ(sfxGetSampleBytesDuration(sstFormat(1), 0), 0.0f);
}

TEST_F(SoundBuffers, AStreamRingHoldsTheKilobytesOfTheSettingInBlocksOfAtLeastThree) {
  const SfxWaveFormat wf = sstFormat(2);
  // 64 KB are 65536 bytes, and 65536 / 8192 = 8 blocks.
  sfx_iStreamingBufferSize = 64;
  const INDEX iStream = sfxCreateStreamingBuffer(8192, &wf, sizeof(wf));
  const SfxBuffer &sb = *sfxGetBuffer(iStream);
  EXPECT_EQ(sb.sb_swBlockCount, 8);
  EXPECT_EQ(sb.sb_slSize, 8192);
  // This is not the length of the ring, which holds only about 0.37 seconds of 16-bit stereo at
  // 44100 Hz.
  EXPECT_EQ(sb.sb_fDuration, 100.0f);
  EXPECT_TRUE(sb.IsStreaming());
  EXPECT_EQ(Backend().Count("CreateStreamingBuffer 8192 8"), 1);
  // The setting is clamped to 16..256 and stored back.
  struct SCase {
    // 8 becomes 16 KB, 16384 / 8192 = 2, raised to 3. 1000 becomes 256 KB, 262144 / 8192 = 32.
    // 65536 / 30000 = 2, raised to 3. Blocks of 1 byte would make 262144, cut to 0x7FFF, the most
    // a signed 16-bit count can hold.
    SLONG slSetting, slBlockSize;
    INDEX ctBlocks;
    SLONG slStored;
  } acase[] = {
    {8, 8192, 3, 16}, {1000, 8192, 32, 256}, {64, 30000, 3, 64}, {256, 1, 0x7FFF, 256},
  };
  for (const SCase &c : acase) {
    sfx_iStreamingBufferSize = c.slSetting;
    EXPECT_EQ(sfxGetStreamBlockCountFor(c.slBlockSize), c.ctBlocks) << c.slSetting << " " << c.slBlockSize;
    EXPECT_EQ(sfx_iStreamingBufferSize, c.slStored);
  }
}

TEST_F(SoundBuffers, AStreamWithABlockSizeNotAboveZeroIsRefused) {
  const SfxWaveFormat wf = sstFormat(1);
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(sfxCreateStreamingBuffer(0, &wf, sizeof(wf)), 0);
  EXPECT_EQ(sfxCreateStreamingBuffer(-8192, &wf, sizeof(wf)), 0);
  EXPECT_TRUE(ll.Has("sfxCreateStreamingBuffer(): Refused a block size of 0 bytes.\n"));
  EXPECT_EQ(Backend().Count("CreateStreamingBuffer"), 0);
  // The refusal comes before a slot is taken, so the table stays empty.
  EXPECT_EQ(sfxGetBufferCount(), 0);
}

TEST_F(SoundBuffers, ARefusedDeviceBufferGivesNoBuffer) {
  Backend().rsb_bRefuseBuffers = TRUE;
  const SfxWaveFormat wf = sstFormat(1);
  EXPECT_EQ(sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 0, 1.0f), 0);
  EXPECT_EQ(sfxCreateStreamingBuffer(4096, &wf, sizeof(wf)), 0);
  // A failed voice is -1, whereas a failed buffer is 0.
  EXPECT_EQ(sfxPlayStream(&wf, sizeof(wf), 4096, 0, -1), -1);
}

TEST_F(SoundBuffers, ReleasingEndsTheVoicesOnItAndFreesTheHighestSlotFirst) {
  const INDEX i1 = StaticBuffer(), i2 = StaticBuffer(), i3 = StaticBuffer();
  ASSERT_EQ(i3, 3);
  const SFXHANDLE iVoice = sfxPlayBuffer(i2, SVF_CHANNEL, -1);
  // The voice gets its device voice in this pass; without it the count of 0 after the release
  // would prove nothing.
  Pass(0.0);
  ASSERT_NE(Voice(iVoice).sv_pDeviceVoice, nullptr);
  sfxReleaseBuffer(i2);
  // SVF_CHANNEL keeps a slot for its channel when a voice merely ends, but not when its buffer is
  // released.
  EXPECT_EQ(Voice(iVoice).sv_iBuffer, 0);
  EXPECT_EQ(Backend().rsb_ctVoices, 0);
  // The slot itself stays in the table and can still be looked up, only emptied.
  EXPECT_EQ(sfxGetBuffer(i2)->sb_pDeviceBuffer, nullptr);
  EXPECT_EQ(sfxGetBuffer(i2)->sb_pwfFormat, nullptr);
  sfxReleaseBuffer(i1);
  // Numbers that name no slot are ignored.
  sfxReleaseBuffer(0);
  sfxReleaseBuffer(-1);
  sfxReleaseBuffer(4);
  sfxReleaseBuffer(i1);
  // One call each for i2 and i1; the second release of i1 finds an empty slot and adds none.
  EXPECT_EQ(Backend().Count("ReleaseBuffer"), 2);
  // The highest free slot is taken first.
  EXPECT_EQ(StaticBuffer(), i2);
  EXPECT_EQ(StaticBuffer(), i1);
  // Slots 2 and 1 are taken again, so the table has to grow.
  EXPECT_EQ(StaticBuffer(), 4);
  EXPECT_EQ(sfxAllocateBufferSlot(), 5);
}
