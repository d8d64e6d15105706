/*
 * Creates and frees the numbered buffers that voices play. Both create functions check the wave
 * format first, ask the installed back end for a device buffer, and fill a table slot with it and
 * a private copy of the format. Releasing goes the other way: voices on the buffer end first, then
 * the device buffer and the format copy go. A non-null device buffer marks a slot as taken.
 */
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundBackend.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include <algorithm>
#include <cstring>

// A block count is kept in 16 bits.
#define SFX_MAX_STREAM_BLOCKS 0x7FFF

FLOAT sfxGetSampleBytesDuration(const SfxWaveFormat &wf, SLONG slBytes) {
  // The 2.0 is the bytes of a 16-bit sample. Stereo at 44100 per second makes 176400 bytes a
  // second, so 88200 bytes last 0.5 seconds.
  const DOUBLE dBytesPerSecond = (DOUBLE)wf.wf_uwChannels * (DOUBLE)wf.wf_ulSamplesPerSec * 2.0;
  if (dBytesPerSecond <= 0.0 || slBytes <= 0) return 0.0f;
  return (FLOAT)((DOUBLE)slBytes / dBytesPerSecond);
}

INDEX sfxGetStreamBlockCountFor(SLONG slBlockSize) {
  sfx_iStreamingBufferSize = std::clamp<SLONG>(sfx_iStreamingBufferSize, 16, 256);
  if (slBlockSize <= 0) return 0;
  // With a setting of 64, blocks of 4096 bytes give 16, while blocks of 32768 give 2, which is
  // raised to 3. The upper limit keeps the count within the SWORD that stores it.
  const INDEX ctBlocks = (INDEX)((SQUAD)sfx_iStreamingBufferSize * 1024 / slBlockSize);
  return std::clamp<INDEX>(ctBlocks, 3, SFX_MAX_STREAM_BLOCKS);
}

// The bytes of the record to copy: the 18-byte header and the extra bytes
// it names, as far as the record holds them; -1 (with one warning) for a
// record the back ends cannot play.
static SLONG SfxCheckedFormatBytes(const char *strFunction, const SfxWaveFormat *pwf, SLONG slFormatBytes) {
  // The size is tested before a field is read, since a shorter record would be read past its end.
  if (pwf == nullptr || slFormatBytes < SFX_WAVEFORMAT_BYTES) {
    conWarning("%1(): Refused a wave format record of %2 bytes.\n", strFunction,
               pwf == nullptr ? 0 : slFormatBytes);
    return -1;
  }
  const SfxWaveFormat &wf = *pwf;
  const ULONG ulChannels = wf.wf_uwChannels;
  const ULONG ulRate = wf.wf_ulSamplesPerSec;
  const ULONG ulBits = wf.wf_uwBitsPerSample;
  if ((ulChannels != 1 && ulChannels != 2) || ulRate == 0 || ulRate > SFX_MAX_SAMPLES_PER_SEC ||
      (ulBits != 16 && ulBits != 4)) {
    conWarning("%1(): Refused a wave format of %2 channels, %3 samples per second and %4 bits.\n", strFunction,
               ulChannels, ulRate, ulBits);
    return -1;
  }
  // A record that names 32 extra bytes but is passed with 30 bytes in total has 12 after the
  // header, so 30 bytes are copied, not 50.
  return SFX_WAVEFORMAT_BYTES + std::min<SLONG>(wf.wf_uwExtraBytes, slFormatBytes - SFX_WAVEFORMAT_BYTES);
}

// A private copy of the record's first bytes; its extra-byte count says
// how many it holds.
static SfxWaveFormat *SfxCopyFormat(const SfxWaveFormat *pwf, SLONG slCopy) {
  SfxWaveFormat *pwfCopy = (SfxWaveFormat *)memAllocateRaw((size_t)slCopy);
  memcpy((void *)pwfCopy, (const void *)pwf, (size_t)slCopy);
  // The count is rewritten to match the bytes copied, so a reader of the copy cannot run past its
  // allocation.
  pwfCopy->wf_uwExtraBytes = (UWORD)(slCopy - SFX_WAVEFORMAT_BYTES);
  return pwfCopy;
}

INDEX sfxCreateStaticBuffer(const SfxWaveFormat *pwf, SLONG slFormatBytes, const void *pvData, SLONG slBytes,
                            FLOAT fDuration) {
  const SLONG slCopy = SfxCheckedFormatBytes("sfxCreateStaticBuffer", pwf, slFormatBytes);
  if (slCopy < 0) return 0;
  if (slBytes < 0 || (slBytes > 0 && pvData == nullptr)) {
    conWarning("sfxCreateStaticBuffer(): Refused %1 bytes of sample data.\n", slBytes);
    return 0;
  }
  // The device buffer comes before the slot, so a refusal takes no slot.
  void *pvDevice = sfx_pBackend->CreateStaticBuffer(*pwf, pvData, slBytes);
  if (pvDevice == nullptr) return 0;
  const INDEX iBuffer = sfxAllocateBufferSlot();
  SfxBuffer &sb = *sfxGetBuffer(iBuffer);
  sb.sb_pDeviceBuffer = pvDevice;
  sb.sb_slSize = slBytes;
  // One block of the full size, so block count times size gives the bytes held, as for a stream.
  sb.sb_swBlockCount = 1;
  sb.sb_swWriteBlock = 0;
  sb.sb_fLoad = 0.0f;
  sb.sb_pwfFormat = SfxCopyFormat(pwf, slCopy);
  sb.sb_fDuration = fDuration > 0.0f ? fDuration : sfxGetSampleBytesDuration(*pwf, slBytes);
  return iBuffer;
}

INDEX sfxCreateStreamingBuffer(SLONG slBlockSize, const SfxWaveFormat *pwf, SLONG slFormatBytes) {
  const SLONG slCopy = SfxCheckedFormatBytes("sfxCreateStreamingBuffer", pwf, slFormatBytes);
  if (slCopy < 0) return 0;
  if (slBlockSize <= 0) {
    conWarning("sfxCreateStreamingBuffer(): Refused a block size of %1 bytes.\n", slBlockSize);
    return 0;
  }
  const INDEX ctBlocks = sfxGetStreamBlockCountFor(slBlockSize);
  const INDEX iBuffer = sfxAllocateBufferSlot();
  void *pvDevice = sfx_pBackend->CreateStreamingBuffer(*pwf, slBlockSize, ctBlocks);
  // Nothing has been written to the slot when the back end refuses.
  if (pvDevice == nullptr) return 0;
  SfxBuffer &sb = *sfxGetBuffer(iBuffer);
  sb.sb_pDeviceBuffer = pvDevice;
  sb.sb_fLoad = 0.0f;
  // For a stream this is the size of one block, not of the ring.
  sb.sb_slSize = slBlockSize;
  sb.sb_swBlockCount = (SWORD)ctBlocks;
  sb.sb_swWriteBlock = 0;
  // A fixed value, not worked out from the ring's size.
  sb.sb_fDuration = 100.0f;
  sb.sb_pwfFormat = SfxCopyFormat(pwf, slCopy);
  return iBuffer;
}

void sfxFreeBuffer(SfxBuffer &sb) {
  if (sb.sb_pDeviceBuffer != nullptr) sfx_pBackend->ReleaseBuffer(sb);
  // A slot is free once its device buffer is null, whatever a back end did.
  sb.sb_pDeviceBuffer = nullptr;
  sfxFreeBufferFormat(sb);
}

void sfxReleaseBuffer(INDEX iBuffer) {
  SfxBuffer *psb = sfxGetBuffer(iBuffer);
  if (psb == nullptr) return;
  if (psb->sb_pDeviceBuffer != nullptr) {
    // Voices go before the buffer, so no device voice is left on a buffer that is being freed.
    // Clearing the record as well drops its reference to this number, which a new buffer may take
    // over.
    for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) {
      SfxVoice &sv = *sfxGetVoice(iVoice);
      if (sv.sv_iBuffer != iBuffer) continue;
      if (sv.sv_pDeviceVoice != nullptr) sfx_pBackend->ReleaseDeviceVoice(sv);
      sfxClearVoice(sv);
    }
  }
  sfxFreeBuffer(*psb);
}
