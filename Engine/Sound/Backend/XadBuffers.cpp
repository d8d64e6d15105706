// Device buffers: the sample data as the mixer plays it, and the blocks
// that streams queue into their rings.

#include "Engine/Sound/Backend/XadBackend.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Platform/Audio/AudioADPCM.h"
#include <algorithm>
#include <cstring>

// The most bytes of frames one device buffer holds.
#define XAD_MAX_BUFFER_BYTES 0x40000000LL

// Samples per block of an ADPCM format (the first extra word); 0 when the
// record has none.
static INDEX XadADPCMSamplesPerBlock(const SfxWaveFormat &wf) {
  // The extra words lie in memory right behind the fixed header, so wf must refer to the head of
  // the full record; a plain copy of the structure would lose them.
  if (wf.wf_uwExtraBytes < 2) return 0;
  const UBYTE *pubExtra = reinterpret_cast<const UBYTE *>(&wf) + SFX_WAVEFORMAT_BYTES;
  // Low byte first: the bytes 0xF4 and 0x01 give 500.
  return (INDEX)(pubExtra[0] | (pubExtra[1] << 8));
}

// Whether the mixer plays the format, with one warning naming the function
// when it does not.
static BOOL XadCheckFormat(const char *strFunction, const SfxWaveFormat &wf) {
  const UWORD uwTag = wf.wf_uwFormatTag;
  if (uwTag == SFX_WAVE_XMA2) {
    conWarning("%1(): XMA2 sound data has no decoder here; the sound stays silent.\n", strFunction);
    return FALSE;
  }
  if (uwTag != SFX_WAVE_PCM && uwTag != SFX_WAVE_ADPCM) {
    conWarning("%1(): Refused sound data of format %2.\n", strFunction, (INDEX)uwTag);
    return FALSE;
  }
  const INDEX ctChannels = wf.wf_uwChannels;
  // Refusing a block size of 0 here protects the divisions by it in both creation methods.
  if (ctChannels < 1 || ctChannels > 2 || wf.wf_ulSamplesPerSec < AUD_MIN_RATE ||
      wf.wf_ulSamplesPerSec > AUD_MAX_RATE || wf.wf_uwBlockAlign == 0) {
    conWarning("%1(): Refused a format of %2 channels, %3 samples per second and blocks of %4 bytes.\n",
               strFunction, ctChannels, wf.wf_ulSamplesPerSec, (INDEX)wf.wf_uwBlockAlign);
    return FALSE;
  }
  // With this rule one PCM block is exactly one frame (4 bytes in stereo), so bytes divided by the
  // block size count frames.
  if (uwTag == SFX_WAVE_PCM && (wf.wf_uwBitsPerSample != 16 || wf.wf_uwBlockAlign != 2 * ctChannels)) {
    conWarning("%1(): Refused PCM of %2 bits in blocks of %3 bytes.\n", strFunction, (INDEX)wf.wf_uwBitsPerSample,
               (INDEX)wf.wf_uwBlockAlign);
    return FALSE;
  }
  if (uwTag == SFX_WAVE_ADPCM && XadADPCMSamplesPerBlock(wf) == 0) {
    conWarning("%1(): Refused ADPCM without samples per block.\n", strFunction);
    return FALSE;
  }
  return TRUE;
}

// A device buffer of the format's channels and rate, with room for the
// frames; null past the ceiling.
static SXadBuffer *XadNewBuffer(const SfxWaveFormat &wf, SQUAD sqFrames) {
  // The product is formed in SQUAD so that it cannot wrap before it meets the ceiling, which is
  // 268435456 frames of stereo.
  const SQUAD sqBytes = sqFrames * wf.wf_uwChannels * (SQUAD)sizeof(SWORD);
  if (sqFrames < 0 || sqBytes > XAD_MAX_BUFFER_BYTES) return nullptr;
  SXadBuffer *pxb = new SXadBuffer;
  pxb->xb_ctChannels = wf.wf_uwChannels;
  pxb->xb_ulRate = wf.wf_ulSamplesPerSec;
  // Zero frames give a valid buffer with a null frame pointer, so users of the memory must check
  // for it.
  if (sqBytes > 0) pxb->xb_pswFrames = (SWORD *)memAllocateRaw((size_t)sqBytes);
  return pxb;
}

// The ADPCM data decoded into the frames; how many frames it gave, 0 when
// refused. At most ctMaxFrames are kept.
static INDEX XadDecodeADPCM(const SfxWaveFormat &wf, const void *pvData, SLONG slBytes, SWORD *pswOut,
                            INDEX ctMaxFrames) {
  SLONG slFrames = 0;
  SWORD *pswDecoded = pltDecodeADPCM(&wf, SFX_WAVEFORMAT_BYTES + wf.wf_uwExtraBytes, pvData, slBytes, slFrames);
  if (pswDecoded == nullptr) return 0;
  // The decoder fills memory of its own, so surplus frames are cut here and cannot run over the
  // caller's space.
  const INDEX ctFrames = slFrames < ctMaxFrames ? slFrames : ctMaxFrames;
  memcpy(pswOut, pswDecoded, (size_t)ctFrames * wf.wf_uwChannels * sizeof(SWORD));
  pltFreeDecodedAudio(pswDecoded);
  return ctFrames;
}

SXadBuffer *CXadSoundBackend::OwnBuffer(const SfxBuffer &sb) const {
  // The pointer is looked up before it is cast, so a foreign buffer is compared by address only.
  if (sb.sb_pDeviceBuffer == nullptr || xad_setBuffers.count(sb.sb_pDeviceBuffer) == 0) return nullptr;
  return static_cast<SXadBuffer *>(sb.sb_pDeviceBuffer);
}

void *CXadSoundBackend::KeepBuffer(SXadBuffer *pxb) {
  // Null passes through unregistered, which lets a failed creation return through here as well.
  if (pxb != nullptr) xad_setBuffers.insert(pxb);
  return pxb;
}

void *CXadSoundBackend::CreateStaticBuffer(const SfxWaveFormat &wf, const void *pvData, SLONG slBytes) {
  if (!XadCheckFormat("xadCreateStaticBuffer", wf)) return nullptr;
  // Null data is accepted with 0 bytes: PCM then gives an empty buffer, while ADPCM ends in the
  // warning below.
  if (slBytes < 0 || (slBytes > 0 && pvData == nullptr)) return nullptr;
  if (wf.wf_uwFormatTag == SFX_WAVE_PCM) {
    // A partial last block is dropped.
    SXadBuffer *pxb = XadNewBuffer(wf, slBytes / wf.wf_uwBlockAlign);
    if (pxb == nullptr) return nullptr;
    // 1001 bytes of 16-bit stereo give 1001 / 4 = 250 frames, and the last byte is left out.
    pxb->xb_ctFrames = slBytes / wf.wf_uwBlockAlign;
    if (pxb->xb_ctFrames > 0) memcpy(pxb->xb_pswFrames, pvData, (size_t)pxb->xb_ctFrames * wf.wf_uwBlockAlign);
    return KeepBuffer(pxb);
  }
  SLONG slFrames = 0;
  SWORD *pswDecoded = slBytes > 0 ? pltDecodeADPCM(&wf, SFX_WAVEFORMAT_BYTES + wf.wf_uwExtraBytes, pvData,
                                                   slBytes, slFrames)
                                  : nullptr;
  if (pswDecoded == nullptr) {
    conWarning("xadCreateStaticBuffer(): The ADPCM data cannot be decoded.\n");
    return nullptr;
  }
  // The size is known only after decoding. Past the ceiling pxb is null, yet the decoded data is
  // still freed below.
  SXadBuffer *pxb = XadNewBuffer(wf, slFrames);
  if (pxb != nullptr) {
    pxb->xb_ctFrames = slFrames;
    memcpy(pxb->xb_pswFrames, pswDecoded, (size_t)slFrames * wf.wf_uwChannels * sizeof(SWORD));
  }
  pltFreeDecodedAudio(pswDecoded);
  return KeepBuffer(pxb);
}

void *CXadSoundBackend::CreateStreamingBuffer(const SfxWaveFormat &wf, SLONG slBlockSize, INDEX ctBlocks) {
  if (!XadCheckFormat("xadCreateStreamingBuffer", wf)) return nullptr;
  // Frames one block of the ring holds: whole blocks of the format only.
  const INDEX ctFormatBlocks = slBlockSize / wf.wf_uwBlockAlign;
  // Blocks of 4096 bytes hold 1024 frames of stereo PCM. ADPCM in format blocks of 1024 bytes with
  // 500 samples each gives 4 * 500 = 2000.
  const INDEX ctBlockFrames =
    wf.wf_uwFormatTag == SFX_WAVE_PCM ? ctFormatBlocks : ctFormatBlocks * XadADPCMSamplesPerBlock(wf);
  if (ctBlockFrames <= 0 || ctBlocks <= 0) {
    conWarning("xadCreateStreamingBuffer(): Refused blocks of %1 bytes.\n", slBlockSize);
    return nullptr;
  }
  // One allocation holds the blocks of the ring back to back. xb_ctFrames stays 0, as the length
  // of a stream is not known here.
  SXadBuffer *pxb = XadNewBuffer(wf, (SQUAD)ctBlockFrames * ctBlocks);
  if (pxb == nullptr) return nullptr;
  pxb->xb_ctBlocks = ctBlocks;
  pxb->xb_ctBlockFrames = ctBlockFrames;
  return KeepBuffer(pxb);
}

void CXadSoundBackend::ReleaseBuffer(SfxBuffer &sb) {
  SXadBuffer *pxb = OwnBuffer(sb);
  if (pxb == nullptr) {
    // A buffer of another back end is only forgotten, not freed, as its layout is unknown here.
    sb.sb_pDeviceBuffer = nullptr;
    return;
  }
  // No voice reads the memory once it is freed.
  for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) {
    SfxVoice &sv = *sfxGetVoice(iVoice);
    if (sv.sv_pDeviceVoice == nullptr || sfxGetVoiceBuffer(sv) != &sb) continue;
    SXadDeviceVoice &dv = *static_cast<SXadDeviceVoice *>(sv.sv_pDeviceVoice);
    // The voice keeps its device voice; only its queue, which points into this memory, is emptied.
    dv.xdv_psvSource->Stop(FALSE);
    dv.xdv_psvSource->FlushBuffers();
  }
  sb.sb_pDeviceBuffer = nullptr;
  // A later allocation may get the same address, and an entry left behind would make OwnBuffer
  // accept it as a device buffer.
  xad_setBuffers.erase(pxb);
  memFree(pxb->xb_pswFrames);
  delete pxb;
}

INDEX CXadSoundBackend::GetFreeStreamBlocks(SfxVoice &sv) {
  const SfxBuffer *psb = sfxGetVoiceBuffer(sv);
  if (sv.sv_pDeviceVoice == nullptr || psb == nullptr) return 0;
  SXadDeviceVoice &dv = *static_cast<SXadDeviceVoice *>(sv.sv_pDeviceVoice);
  // A ring of 4 blocks with 3 queued has 1 free; the result never drops below 0.
  const INDEX ctFree = psb->sb_swBlockCount - dv.xdv_psvSource->GetState().vs_ctQueuedBuffers;
  return ctFree > 0 ? ctFree : 0;
}

BOOL CXadSoundBackend::SubmitStreamBlock(SfxVoice &sv, const void *pvData, SLONG slBytes) {
  const SfxBuffer *psb = sfxGetVoiceBuffer(sv);
  if (sv.sv_pDeviceVoice == nullptr || psb == nullptr || psb->sb_pwfFormat == nullptr) return FALSE;
  SXadBuffer *pxb = OwnBuffer(*psb);
  // A static buffer has 0 blocks and is refused here, which also keeps the modulo below from
  // dividing by 0.
  if (pxb == nullptr || pxb->xb_pswFrames == nullptr || pxb->xb_ctBlocks <= 0) return FALSE;
  SXadDeviceVoice &dv = *static_cast<SXadDeviceVoice *>(sv.sv_pDeviceVoice);
  // The write block's place is still being played while the ring is full.
  if (dv.xdv_psvSource->GetState().vs_ctQueuedBuffers >= pxb->xb_ctBlocks) return FALSE;
  // Write block 5 in a ring of 4 lands in place 1, and a negative one in place 0. The counter is
  // only read here, not advanced.
  const INDEX iBlock = psb->sb_swWriteBlock >= 0 ? psb->sb_swWriteBlock % pxb->xb_ctBlocks : 0;
  // The offset counts samples, not bytes: block 1 of 1024 stereo frames starts at 2048.
  SWORD *pswPlace = pxb->xb_pswFrames + (size_t)iBlock * pxb->xb_ctBlockFrames * pxb->xb_ctChannels;
  const SfxWaveFormat &wf = *psb->sb_pwfFormat;
  INDEX ctFrames = 0;
  if (wf.wf_uwFormatTag == SFX_WAVE_PCM) {
    // Data beyond one block is cut off. A short block still takes a whole place in the ring, and
    // ab_ctFrames tells how much of it to play.
    ctFrames = std::min<INDEX>(slBytes / wf.wf_uwBlockAlign, pxb->xb_ctBlockFrames);
    if (ctFrames > 0) memcpy(pswPlace, pvData, (size_t)ctFrames * wf.wf_uwBlockAlign);
  } else if (slBytes > 0) {
    ctFrames = XadDecodeADPCM(wf, pvData, slBytes, pswPlace, pxb->xb_ctBlockFrames);
  }
  if (ctFrames <= 0) return FALSE;
  SAudioBuffer ab;
  ab.ab_pswFrames = pswPlace;
  ab.ab_ctFrames = ctFrames;
  return dv.xdv_psvSource->SubmitBuffer(ab);
}
