/*
 * Walks the chunks of a RIFF WAVE file and turns them into a sound's format record, sizes and
 * duration. sndReadWaveFile_t drives the walk, and SWaveChunks carries what each chunk tells from
 * one reader to the next. Both format readers build the same little-endian record and pass it
 * through WavCheckFormat, so WavDerive can divide by its fields. WavDerive runs last, because
 * format and data may come in either order. Failures travel in the exception context.
 */
#include "Engine/Sound/Resources/WaveReader.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include <algorithm>
#include <cstring>

namespace {

#define WAV_MIN_FORMAT_CHUNK 16
#define WAV_MAX_FORMAT_CHUNK 1024
#define WAV_XMA2_CHUNK 44
// The extension bytes after the common record: the last field written below is two bytes at offset
// 32, which ends at 34.
#define WAV_XMA2_EXTRA 34
#define WAV_XMA2_RECORD (SFX_WAVEFORMAT_BYTES + WAV_XMA2_EXTRA)

UWORD WavLE16(const UBYTE *pub) { return (UWORD)(pub[0] | (pub[1] << 8)); }
// Each byte is widened before its shift, so a top byte of 0x80 or more does not shift into the
// sign of an int.
ULONG WavLE32(const UBYTE *pub) {
  return (ULONG)pub[0] | ((ULONG)pub[1] << 8) | ((ULONG)pub[2] << 16) | ((ULONG)pub[3] << 24);
}
ULONG WavBE32(const UBYTE *pub) {
  return ((ULONG)pub[0] << 24) | ((ULONG)pub[1] << 16) | ((ULONG)pub[2] << 8) | (ULONG)pub[3];
}
void WavPut16(UBYTE *pub, UWORD uw) {
  pub[0] = (UBYTE)uw;
  pub[1] = (UBYTE)(uw >> 8);
}
void WavPut32(UBYTE *pub, ULONG ul) {
  for (INDEX i = 0; i < 4; i++) pub[i] = (UBYTE)(ul >> (8 * i));
}

// What the chunks told so far.
struct SWaveChunks {
  // Set once WavCheckFormat has passed the record, not when a format chunk is merely met.
  BOOL wc_bFormat = FALSE;
  // 0 stands for no data chunk yet; real data starts at byte 20 at the earliest, after the 12-byte
  // file header and an 8-byte chunk header.
  SLONG wc_slDataOffset = 0;
  SLONG wc_slDataSize = 0;
  DOUBLE wc_dSamples = 0;      // ADPCM: samples per block; XMA2: samples in all
  SLONG wc_slBlockSize = 0;    // ADPCM and XMA2
};

// The failure of a chunk whose size passes the end of the file: the stream's
// own end-of-file error, from a read just past the end.
void WavFailPastEnd(CExceptionContext &ec, CStream &strm) {
  UBYTE ub = 0;
  strm.SetPos_t(ec, strm.GetSize());
  strm.Read_t(ec, &ub, 1);
  if (!ec.HasException()) ec.SetFileError("Reading past the end of file.", strm.GetDescription());
}

// The checks of a format record, in the order their messages take
// precedence; each reader divides by what passes them.
BOOL WavCheckFormat(CExceptionContext &ec, const SfxWaveFormat &wf, SLONG slBytes, const char *strFile,
                    SWaveChunks &wc) {
  if (wf.wf_uwChannels != 1 && wf.wf_uwChannels != 2) {
    ec.SetFileError("Not mono or stereo.", strFile);
    return FALSE;
  }
  if (wf.wf_uwBitsPerSample != 16 && wf.wf_uwBitsPerSample != 4) {
    ec.SetFileError("Unsupported number of bits per sample.", strFile);
    return FALSE;
  }
  const UBYTE *pubExtra = (const UBYTE *)&wf + SFX_WAVEFORMAT_BYTES;
  const SLONG slExtra = std::min<SLONG>(wf.wf_uwExtraBytes, slBytes - SFX_WAVEFORMAT_BYTES);
  // WavDerive divides by the sample rate for the duration and by the block align for ADPCM, so a
  // zero in either is refused here.
  BOOL bSupported = wf.wf_ulSamplesPerSec != 0 && wf.wf_uwBlockAlign != 0;
  switch (wf.wf_uwFormatTag) {
    case SFX_WAVE_PCM: break;
    case SFX_WAVE_ADPCM:
      // The extra size is tested before the bytes are read, so a short record is not read past its
      // end.
      bSupported = bSupported && slExtra >= 2 && WavLE16(pubExtra) != 0;
      if (bSupported) {
        wc.wc_slBlockSize = wf.wf_uwBlockAlign;
        wc.wc_dSamples = WavLE16(pubExtra);
      }
      break;
    case SFX_WAVE_XMA2:
      // Offsets 6 (samples) and 10 (bytes per block) are those WavReadXMA2Chunk writes, so this
      // one check serves records from either chunk.
      bSupported = bSupported && slExtra >= WAV_XMA2_EXTRA && WavLE32(pubExtra + 10) != 0;
      if (bSupported) {
        // Counted over all channels, since WavDerive divides by rate times channels.
        wc.wc_dSamples = (DOUBLE)wf.wf_uwChannels * WavLE32(pubExtra + 6);
        // Capped because the field is signed: 0x80000000 would otherwise turn negative.
        wc.wc_slBlockSize = (SLONG)std::min<ULONG>(WavLE32(pubExtra + 10), 0x7FFFFFFF);
      }
      break;
    default: bSupported = FALSE; break;
  }
  if (!bSupported) {
    ec.SetFileError("Unsupported wave format.", strFile);
    return FALSE;
  }
  return TRUE;
}

void WavReadFormatChunk(CExceptionContext &ec, CStream &strm, SLONG slSize, CBaseSound &bs, SWaveChunks &wc) {
  const CString strFile = strm.GetDescription();
  // Bounds the allocation below, and ensures that the fields up to offset 15 come from the file.
  if (slSize < WAV_MIN_FORMAT_CHUNK || slSize > WAV_MAX_FORMAT_CHUNK) {
    ec.SetFileError("Unsupported wave format.", strFile);
    return;
  }
  // A 16-byte chunk ends before the extra size field, so the record is made large enough to hold
  // it anyway.
  const SLONG slRecord = std::max<SLONG>(slSize, SFX_WAVEFORMAT_BYTES);
  SfxWaveFormat *pwf = sndNewWaveFormat(slRecord);
  bs.SetFormat(pwf, slRecord);
  UBYTE *pub = (UBYTE *)pwf;
  strm.Read_t(ec, pub, slSize);
  if (ec.HasException()) return;
  // The fields are little-endian in the file and in memory alike; read them
  // as bytes so that no host order is assumed.
  pwf->wf_uwFormatTag = WavLE16(pub + 0);
  pwf->wf_uwChannels = WavLE16(pub + 2);
  pwf->wf_ulSamplesPerSec = WavLE32(pub + 4);
  pwf->wf_ulAvgBytesPerSec = WavLE32(pub + 8);
  pwf->wf_uwBlockAlign = WavLE16(pub + 12);
  pwf->wf_uwBitsPerSample = WavLE16(pub + 14);
  // A chunk of 16 bytes has no extra size; a larger one names no more extra
  // bytes than it holds.
  pwf->wf_uwExtraBytes = slSize <= WAV_MIN_FORMAT_CHUNK ? 0 : WavLE16(pub + 16);
  // WavCheckFormat and later readers of the record rely on this count: a chunk that claims 500
  // extra bytes but holds 32 gets 32.
  pwf->wf_uwExtraBytes = (UWORD)std::min<SLONG>(pwf->wf_uwExtraBytes, slRecord - SFX_WAVEFORMAT_BYTES);
  if (!WavCheckFormat(ec, *pwf, slRecord, strFile, wc)) return;
  wc.wc_bFormat = TRUE;
}

// Translates the big-endian XMA2 chunk into the record a "fmt " chunk would give, so that nothing
// after it needs to know which one the file had.
void WavReadXMA2Chunk(CExceptionContext &ec, CStream &strm, SLONG slSize, CBaseSound &bs, SWaveChunks &wc) {
  const CString strFile = strm.GetDescription();
  if (slSize < WAV_XMA2_CHUNK) {
    ec.SetFileError("Unsupported wave format.", strFile);
    return;
  }
  UBYTE aub[WAV_XMA2_CHUNK];
  strm.Read_t(ec, aub, WAV_XMA2_CHUNK);
  // Bytes beyond the 44 understood ones are skipped, which leaves the stream at the next chunk
  // header.
  strm.SeekRelative_t(ec, slSize - WAV_XMA2_CHUNK);
  if (ec.HasException()) return;
  SfxWaveFormat *pwf = sndNewWaveFormat(WAV_XMA2_RECORD);
  bs.SetFormat(pwf, WAV_XMA2_RECORD);
  const ULONG ulLoopBegin = WavBE32(aub + 4), ulLoopEnd = WavBE32(aub + 8);
  const ULONG ulSamplesEncoded = WavBE32(aub + 28);
  pwf->wf_uwFormatTag = SFX_WAVE_XMA2;
  pwf->wf_uwChannels = aub[40];
  pwf->wf_ulSamplesPerSec = WavBE32(aub + 12);
  pwf->wf_ulAvgBytesPerSec = WavBE32(aub + 20);
  pwf->wf_uwBlockAlign = (UWORD)(pwf->wf_uwChannels * 2);
  pwf->wf_uwBitsPerSample = 16;
  pwf->wf_uwExtraBytes = WAV_XMA2_EXTRA;
  UBYTE *pubExt = (UBYTE *)pwf + SFX_WAVEFORMAT_BYTES;
  WavPut16(pubExt + 0, aub[1]);                                     // streams
  WavPut32(pubExt + 2, (ULONG)((aub[42] << 8) | aub[43]));          // channel mask
  WavPut32(pubExt + 6, ulSamplesEncoded);
  WavPut32(pubExt + 10, WavBE32(aub + 24));                         // bytes per block
  WavPut32(pubExt + 14, 0);                                         // play begin
  WavPut32(pubExt + 18, ulSamplesEncoded);                          // play length
  WavPut32(pubExt + 22, ulLoopBegin);
  // The record holds a loop length where the chunk holds an end: begin 1000 and end 5000 give
  // 4000.
  WavPut32(pubExt + 26, ulLoopEnd - ulLoopBegin);
  pubExt[30] = aub[3];                                              // loop count
  pubExt[31] = aub[0];                                              // encoder version
  WavPut16(pubExt + 32, (UWORD)WavBE32(aub + 36));                  // block count, low 16 bits
  if (!WavCheckFormat(ec, *pwf, WAV_XMA2_RECORD, strFile, wc)) return;
  wc.wc_bFormat = TRUE;
}

// With ppubData given, *ppubData must be null or a memAllocate block on entry, because a block
// found there is freed. The new block stays with the caller even when the read or a later chunk
// fails.
void WavReadDataChunk(CExceptionContext &ec, CStream &strm, SLONG slSize, SWaveChunks &wc, UBYTE **ppubData) {
  wc.wc_slDataSize = slSize;
  // Noted before the stream moves on; this is the offset the caller gets back.
  wc.wc_slDataOffset = strm.GetPos();
  if (ppubData == nullptr) {
    strm.SeekRelative_t(ec, slSize);
    return;
  }
  // A second "data" chunk replaces what the first one read.
  if (*ppubData != nullptr) memFree(*ppubData);
  *ppubData = (UBYTE *)memAllocate((size_t)std::max<SLONG>(slSize, 1), nullptr);
  strm.Read_t(ec, *ppubData, slSize);
}

// Samples, block size and duration from the format and the data size.
void WavDerive(CBaseSound &bs, const SWaveChunks &wc) {
  const SfxWaveFormat &wf = *bs.bs_pwfFormat;
  DOUBLE dSamples = 0;
  if (wf.wf_uwFormatTag == SFX_WAVE_PCM) {
    // Two bytes a sample, over all channels: 176400 bytes of 44100 Hz stereo are 88200 samples,
    // which the division below makes 1 second.
    dSamples = (DOUBLE)(wc.wc_slDataSize / 2);
    // One 64th of a second, and never less than one block of samples.
    const SLONG slBlock = (SLONG)wf.wf_uwChannels * (SLONG)(wf.wf_ulSamplesPerSec / 64) * 2;
    // 44100 Hz stereo gives 2 * 689 * 2 = 2756 bytes. A rate below 64 Hz gives 0, and the block
    // align takes over.
    bs.bs_slBlockSize = std::max<SLONG>(slBlock, wf.wf_uwBlockAlign);
  } else if (wf.wf_uwFormatTag == SFX_WAVE_ADPCM) {
    // Blocks times samples per block times channels: 51200 mono bytes in blocks of 512 with 1012
    // samples each are 101200 samples.
    dSamples = (DOUBLE)wc.wc_slDataSize * wf.wf_uwChannels * wc.wc_dSamples / wf.wf_uwBlockAlign;
    bs.bs_slBlockSize = wc.wc_slBlockSize;
  } else {
    dSamples = wc.wc_dSamples;
    bs.bs_slBlockSize = wc.wc_slBlockSize;
  }
  bs.bs_slSize = wc.wc_slDataSize;
  bs.bs_fDuration = (FLOAT)(dSamples / ((DOUBLE)wf.wf_ulSamplesPerSec * wf.wf_uwChannels));
}

}  // namespace

SLONG sndReadWaveFile_t(CExceptionContext &ec, const char *strFileName, CBaseSound &bs, UBYTE **ppubData) {
  if (ec.HasException()) return 0;
  CStream strm;
  strm.Open_t(ec, strFileName, "r");
  strm.ExpectID_t(ec, "RIFF");
  UBYTE aubHeader[8];
  // The RIFF size is read past but not used; the stream's own size bounds the chunks.
  strm.Read_t(ec, aubHeader, 4);
  strm.ExpectID_t(ec, "WAVE");
  SWaveChunks wc;
  BOOL bData = FALSE;
  // Ends as soon as both parts are known, so chunks after them are not looked at.
  while (!ec.HasException() && !(wc.wc_bFormat && bData)) {
    const SLONG slLeft = strm.GetSize() - strm.GetPos();
    if (slLeft == 0) break;
    strm.Read_t(ec, aubHeader, 8);
    if (ec.HasException()) break;
    const ULONG ulSize = WavLE32(aubHeader + 4);
    // Compared unsigned, so a size of 0xFFFFFFFF counts as too large, not as -1. What passes also
    // fits the signed slSize.
    if (ulSize > (ULONG)(strm.GetSize() - strm.GetPos())) {
      WavFailPastEnd(ec, strm);
      break;
    }
    const SLONG slSize = (SLONG)ulSize;
    if (memcmp(aubHeader, "fmt ", 4) == 0) {
      WavReadFormatChunk(ec, strm, slSize, bs, wc);
    } else if (memcmp(aubHeader, "XMA2", 4) == 0) {
      WavReadXMA2Chunk(ec, strm, slSize, bs, wc);
    } else if (memcmp(aubHeader, "data", 4) == 0) {
      WavReadDataChunk(ec, strm, slSize, wc, ppubData);
      bData = TRUE;
    } else {
      strm.SeekRelative_t(ec, slSize);
    }
  }
  if (!ec.HasException() && (wc.wc_slDataOffset <= 0 || !wc.wc_bFormat)) {
    ec.SetFileError("Not a wave file.", strm.GetDescription());
  }
  if (ec.HasException()) return 0;
  WavDerive(bs, wc);
  strm.Close();
  return wc.wc_slDataOffset;
}
